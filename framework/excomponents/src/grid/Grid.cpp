
/*
 * Holds a grid's columns, rows and data source together. Configure reads the layout, adds the
 * columns and then the rows; AddCellDataEntry deals a row's children out over the subcolumns of
 * the columns. The cells live in the columns, so row counts, scrolling and selection are asked of
 * or passed on to them, and rowCount_ is a copy refreshed after changes. A data source reports
 * through RowInserted, RowsChanged and RowChanged, which refresh the visible rows.
 */
#include "excomponents/grid/Grid.h"

#include <algorithm>
#include <cstring>

#include "core/attributes/AttributeValues.h"
#include "core/attributes/ColorParsing.h"
#include "core/attributes/ElementNames.h"
#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "excomponents/elements/ElementHelpers.h"
#include "interfaces/ChildCollections.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/FocusManager.h"
#include "interfaces/HostServices.h"
#include "interfaces/WindowFrame.h"

namespace {

// "rowcolors" entries, split at the commas that are not inside "rgb(...)".
std::vector<std::string> SplitColourList(const std::string& text) {
  std::vector<std::string> entries;
  std::string current;
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    // The test against 0 ignores a stray closing bracket. A negative depth would keep the commas
    // after it from splitting.
    if (c == ')' && depth > 0) --depth;
    if (c == ',' && depth == 0) {
      entries.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  // The last entry has no comma behind it. "rgb(1,2,3), red" gives "rgb(1,2,3)" and "red"; an
  // empty text gives one empty entry.
  entries.push_back(current);
  for (std::string& entry : entries) {
    const size_t first = entry.find_first_not_of(" \t");
    const size_t last = entry.find_last_not_of(" \t");
    entry = first == std::string::npos ? std::string() : entry.substr(first, last - first + 1);
  }
  return entries;
}

bool IsNamed(IKSOXmlElement* element, const char* name) {
  return _stricmp(FrameworkLocalName(element).c_str(), name) == 0;
}

}  // namespace

void Grid::Shutdown() {
  // Goes first: it takes the grid off the source's listeners and clears the rows, which needs the
  // columns and the layout members released further down.
  SetDataSource(nullptr);
  EndDrag();
  hoverCursor_.reset();
  vertical_.Release();
  horizontal_.Release();
  verticalRange_.Release();
  horizontalRange_.Release();
  model_ = nullptr;
  AreaBase::Shutdown();
}

// Reads the sizes of header and rows from two optional children. Without the child, its members
// keep their present values.
void Grid::ReadHeader(IKSOXmlElement* element) {
  InterfacePtr<IKSOXmlElement> header;
  if (SUCCEEDED(FindChildElement(element, "gridheader", false, header.Receive()))) {
    AttributeReader reader = GetAttributeReader(header.Get());
    reader.ReadInt("height", &headerHeight_, false);
    reader.ReadInt("divider", &headerDivider_, false);
    reader.ReadInt("resizewidth", &resizeWidth_, false);
    reader.ReadBool("fixedwidth", &fixedWidth_, false);
    reader.ReadInt("minwidth", &minWidth_, false);
    cursorId_ = ReadCursorAttribute(site(), header.Get(), "cursor");
  }
  InterfacePtr<IKSOXmlElement> row;
  if (SUCCEEDED(FindChildElement(element, "gridrow", false, row.Receive()))) {
    GetAttributeReader(row.Get()).ReadInt("height", &rowHeight_, false);
  }
}

// A missing attribute keeps the earlier colours, while a present one replaces them. Entries that
// do not parse leave no gap: with a bad second entry of three, the third becomes the second
// colour. Colours beyond kMaxRowColours are dropped.
void Grid::ReadRowColours(IKSOXmlElement* element) {
  ShortString text;
  if (FAILED(GetAttributeString(element, "rowcolors", text))) return;
  rowColoursText_ = text.c_str();
  rowColours_.clear();
  for (const std::string& entry : SplitColourList(rowColoursText_)) {
    COLORREF colour = 0;
    if (static_cast<long>(rowColours_.size()) < kMaxRowColours && SUCCEEDED(ParseColor(entry.c_str(), &colour))) {
      rowColours_.push_back(colour);
    }
  }
}

HRESULT Grid::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  GetAttributeReader(element).ReadColor("dividercolor", &dividerColour_, false);
  ReadRowColours(element);
  // Read ahead of the columns, so that their layout finds the header and row sizes in place.
  ReadHeader(element);
  if (FAILED(AreaBase::Configure(element))) return E_INVALIDARG;
  // The columns are laid out once they are all there: the fixed-width
  // sharing would otherwise hand the first columns what the later ones need.
  configuring_ = true;

  std::vector<InterfacePtr<IKSOXmlElement>> columns;
  std::vector<InterfacePtr<IKSOXmlElement>> rows;
  InterfacePtr<IComponentContainer> children;
  if (SUCCEEDED(children.QueryFrom(element))) {
    const long count = children->GetCount();
    for (long i = 0; i < count; ++i) {
      InterfacePtr<IUnknown> child;
      InterfacePtr<IKSOXmlElement> childElement;
      if (FAILED(children->GetAt(i, child.Receive())) || FAILED(childElement.QueryFrom(child.Get()))) continue;
      // Columns and rows are sorted apart first, because a row entry needs its subcolumns to
      // exist. The layout may therefore list them in mixed order.
      if (IsNamed(childElement.Get(), "gridcolumn")) columns.push_back(childElement);
      if (IsNamed(childElement.Get(), "celldataentry")) rows.push_back(childElement);
    }
  }
  for (const auto& column : columns) {
    long index = -1;
    if (FAILED(AddColumn(column.Get(), &index))) {
      // Each way out after the flag was set has to clear it again, or the grid would go on as if
      // it were still being configured.
      configuring_ = false;
      return E_INVALIDARG;
    }
  }
  for (const auto& row : rows) {
    long index = -1;
    const HRESULT hr = AddCellDataEntry(row.Get(), &index);
    if (FAILED(hr)) {
      configuring_ = false;
      return hr;
    }
  }
  configuring_ = false;
  // The window of rows for the configured size.
  OnSized();
  return S_OK;
}

std::vector<InterfacePtr<IGridColumn>> Grid::Columns() { return ChildrenAs<IGridColumn>(); }

// Lists the subcolumns from the first column to the last. AddCellDataEntry and GetRow both rely on
// this order to match a row's cells to their places.
std::vector<InterfacePtr<ISubGridColumn>> Grid::AllSubColumns() {
  std::vector<InterfacePtr<ISubGridColumn>> subs;
  for (const auto& column : Columns()) {
    const long count = column->GetSubColumnCount();
    for (long i = 0; i < count; ++i) {
      InterfacePtr<ISubGridColumn> sub;
      if (SUCCEEDED(column->GetSubColumn(i, sub.Receive()))) subs.push_back(sub);
    }
  }
  return subs;
}


// Asks the first column and, if it answers 0, the second, so a first column without rows does not
// hide the rows of its neighbour: answers of 0 and 12 give 12. Without columns, or when the first
// lacks the grid face, the answer is none.
long Grid::AnswerOfColumns(long (STDMETHODCALLTYPE IGridElement::*query)(), long none) {
  const auto columns = Columns();
  if (columns.empty()) return none;
  const auto first = FaceOf<IGridElement>(columns[0].Get());
  const long answer = first.IsSet() ? (first.Get()->*query)() : none;
  if (answer != 0 || columns.size() < 2) return answer;
  const auto second = FaceOf<IGridElement>(columns[1].Get());
  return second.IsSet() ? (second.Get()->*query)() : answer;
}

long Grid::ColumnsRowCount() { return AnswerOfColumns(&IGridElement::GetRowCount, -1); }
long Grid::GetFirstVisibleRow() { return AnswerOfColumns(&IGridElement::GetFirstVisibleRow, -1); }

// Without columns the answer is -1; the lower bound turns it into an empty grid.
void Grid::RefreshRowCount() { rowCount_ = std::max(0L, ColumnsRowCount()); }

InterfacePtr<IListControl> Grid::FirstColumnList() {
  const auto columns = Columns();
  return columns.empty() ? InterfacePtr<IListControl>() : FaceOf<IListControl>(columns[0].Get());
}

// Columns outside the list count as having no divider, so callers may ask for column 0 of an empty
// grid.
long Grid::DividerWidth(long column) const {
  return column >= 0 && column < static_cast<long>(dividers_.size()) ? dividers_[column] : 0;
}

// With a border of 1, a header of 20, a header divider of 2 and a first column divider of 1, the
// rows start at 24.
long Grid::RowAreaTop() const { return Border() + headerHeight_ + headerDivider_ + DividerWidth(0); }

long Grid::RowAreaHeight() {
  SIZE size{};
  GetSize(&size);
  // The border counts twice, for top and bottom. With the numbers above and a height of 200 this
  // leaves 175. The result is not held at 0, so a grid lower than its header gives a negative
  // height.
  return size.cy - 2 * Border() - DividerWidth(0) - headerHeight_ - headerDivider_;
}

// ---- IGrid

HRESULT Grid::AddCellDataEntry(IKSOXmlElement* entry, long* index) {
  if (!entry || !index) return E_INVALIDARG;
  if (!FaceOf<IWindowFrame>(entry).IsSet()) return E_FAIL;
  const auto subs = AllSubColumns();
  InterfacePtr<IComponentContainer> children;
  if (FAILED(children.QueryFrom(entry))) return E_FAIL;
  const long count = children->GetCount();
  long sub = 0;
  for (long i = 0; i < count; ++i) {
    InterfacePtr<IUnknown> child;
    InterfacePtr<IKSOXmlElement> childElement;
    if (FAILED(children->GetAt(i, child.Receive())) || FAILED(childElement.QueryFrom(child.Get()))) continue;
    if (sub >= static_cast<long>(subs.size())) return E_FAIL;
    GridRowRange range{0, 0};
    // The range's last is one past the new cells, so a last of 5 means row index 4.
    const HRESULT hr = subs[sub++]->CreateCells(childElement.Get(), &range);
    if (FAILED(hr)) return hr;
    *index = range.last - 1;
  }
  RefreshRowCount();
  LayOut();
  Invalidate(0);
  return S_OK;
}

// Builds a column from its element under the grid's child container and reports its index, which
// is that of the last column.
HRESULT Grid::AddColumn(IKSOXmlElement* column, long* index) {
  if (!column || !index) return E_INVALIDARG;
  InterfacePtr<IComponentBuilder> builder;
  HRESULT hr = CreateSiteObject(site(), CLSID_ComponentBuilder, builder.Receive());
  if (FAILED(hr)) return hr;
  long divider = 0;
  column->GetAttributeInt("divider", &divider);
  InterfacePtr<IUnknown> built;
  if (FAILED(hr = builder->Build(Children(), column, built.Receive()))) return hr;
  // A column whose build failed was reported and left out of the grid.
  if (!built.IsSet()) return E_FAIL;
  // Relies on the build having put the column among the children: the count then includes it, and
  // the new last entry is its divider.
  dividers_.resize(GetColumnCount(), 0);
  dividers_.back() = divider;
  *index = GetColumnCount() - 1;
  // A column added while a source is connected needs cells for the rows in view. With 10 visible
  // rows, 12 are asked for.
  if (source_.IsSet() && visibleRows_ > 0) KeepCellsForWindow(visibleRows_ + 2);
  LayOut();
  Invalidate(0);
  return S_OK;
}

// The index is tested twice because the count and the list are obtained differently: Columns()
// holds just the children with the column face.
HRESULT Grid::GetColumn(long index, IGridColumn** column) {
  if (index < 0 || index >= GetColumnCount() || !column) return E_INVALIDARG;
  const auto columns = Columns();
  if (index >= static_cast<long>(columns.size())) return E_FAIL;
  return columns[index].CopyTo(column);
}

// Collects a row's cells in subcolumn order in a new container. *cells must be null on entry, or
// the call is refused.
HRESULT Grid::GetRow(long row, IComponentContainer** cells) {
  if (!cells || *cells || row < 0 || row >= GetRowCount()) return E_INVALIDARG;
  HRESULT hr = CreateSiteObject(site(), CLSID_ChildContainer, cells);
  if (FAILED(hr)) return hr;
  for (const auto& sub : AllSubColumns()) {
    InterfacePtr<IUnknown> cell;
    if (FAILED(sub->GetCell(row, cell.Receive()))) {
      (*cells)->RemoveAll();
      return E_FAIL;
    }
    (*cells)->Append(cell.Get());
  }
  return S_OK;
}

HRESULT Grid::RemoveColumn(long index) {
  InterfacePtr<IGridColumn> column;
  HRESULT hr = GetColumn(index, column.Receive());
  if (FAILED(hr)) return hr;
  if (const auto placed = FaceOf<IOstrelComponent>(column.Get()); placed.IsSet()) placed->SetParent(nullptr);
  // dividers_ runs parallel to the columns, so the entry goes with its column; otherwise later
  // columns would take over their neighbour's divider.
  if (index < static_cast<long>(dividers_.size())) dividers_.erase(dividers_.begin() + index);
  LayOut();
  Invalidate(0);
  return S_OK;
}

HRESULT Grid::RemoveAllColumns() {
  DisposeChildren(site(), Children(), false);
  dividers_.clear();
  strips_.clear();
  RefreshRowCount();
  return S_OK;
}

// ---- Rows

HRESULT Grid::RemoveRow(long row) {
  if (row < 0 || row >= GetRowCount()) return E_INVALIDARG;
  const HRESULT hr = ForEachColumn<IGridElement>([&](IGridElement* column) { return column->RemoveRow(row); });
  if (FAILED(hr)) return hr;
  RefreshRowCount();
  LayOut();
  Invalidate(0);
  if (anchor_ == row) anchor_ = -1;
  return S_OK;
}

HRESULT Grid::RemoveAllRows() {
  ForEachColumn<IGridElement>([](IGridElement* column) { return column->RemoveAllRows(); });
  RefreshRowCount();
  LayOut();
  Invalidate(0);
  return S_OK;
}

// ---- Data source

HRESULT Grid::SetDataSource(IKestrinLogRecordSource* source) {
  if (source_.IsSet()) {
    if (const auto events = FaceOf<IEventSource>(source_.Get()); events.IsSet()) {
      events->RemoveListener(static_cast<IGridDataListener*>(this));
    }
    source_.Release();
    if (!source) {
      RemoveAllRows();
      return S_OK;
    }
  }
  if (!source) return S_OK;
  source_ = InterfacePtr<IKestrinLogRecordSource>(source);
  if (!source_.IsSet()) return E_FAIL;
  if (const auto events = FaceOf<IEventSource>(source); events.IsSet()) {
    events->AddListener(static_cast<IGridDataListener*>(this));
  }
  // The old source's rows must be gone before cells for the new window are made. Scrolling to 0
  // comes before the refresh, which reads the first visible row: with 10 visible rows it covers 0
  // to 9.
  RemoveAllRows();
  KeepCellsForWindow(visibleRows_ + 2);
  ScrollColumnsTo(0);
  RefreshRowCount();
  LayOut();
  RefreshRows(GetFirstVisibleRow(), GetFirstVisibleRow() + visibleRows_ - 1, true);
  Invalidate(0);
  return S_OK;
}

HRESULT Grid::GetDataSource(IKestrinLogRecordSource** source) {
  // *source must be null on entry; a pointer already set is refused, so its reference cannot be
  // overwritten.
  if (!source || *source) return E_INVALIDARG;
  if (!source_.IsSet()) return E_FAIL;
  return source_.CopyTo(source);
}

HRESULT Grid::RowInserted(IKestrinLogRecordSource* source, long row) {
  if (!source || row == -1) return S_OK;
  // Refreshed first, because the range below is cut at the last row.
  RefreshRowCount();
  const long first = GetFirstVisibleRow();
  // An insertion moves the rows under it down, so the refresh runs to the end of the window. With
  // first row 10, 8 visible and 40 rows, an insertion at 12 refreshes 12 to 18; one outside the
  // window refreshes nothing.
  if (row >= first && row <= first + visibleRows_) RefreshRows(row, std::min(first + visibleRows_, rowCount_ - 1), false);
  for (const auto& column : Columns()) {
    // The insertion is passed on to the column and then to its subcolumns, where they have the
    // listener face.
    if (const auto listener = FaceOf<IGridDataListener>(column.Get()); listener.IsSet()) listener->RowInserted(source, row);
    const long count = column->GetSubColumnCount();
    for (long i = 0; i < count; ++i) {
      InterfacePtr<ISubGridColumn> sub;
      if (FAILED(column->GetSubColumn(i, sub.Receive()))) continue;
      if (const auto listener = FaceOf<IGridDataListener>(sub.Get()); listener.IsSet()) listener->RowInserted(source, row);
    }
  }
  LayOut();
  Invalidate(0);
  return S_OK;
}

// Handles a change of the whole content: refreshes the window, restores the selection and has the
// cells placed anew.
HRESULT Grid::RowsChanged(IKestrinLogRecordSource* source) {
  if (!source) return S_OK;
  RefreshRowCount();
  const long first = GetFirstVisibleRow();
  RefreshRows(first, first + visibleRows_, false);
  long selected = 0;
  // On entry the room for one index, so of several selected rows one is kept. With nothing
  // selected, row 0 is taken.
  long count = 1;
  if (GetSelectedCount() == 0 || FAILED(GetSelectedItems(&selected, &count)) || count == 0) selected = 0;
  ClearAllSelected();
  // After the change the index may lie past the end: with row 5 selected and 3 rows left, nothing
  // is selected. An empty grid fails the test as well.
  if (selected < rowCount_) {
    ForEachColumn<IListControl>([&](IListControl* column) { return column->SetItemSelected(selected, TRUE); });
  }
  for (const auto& sub : AllSubColumns()) {
    if (const auto keeper = FaceOf<IGridCellKeeper>(sub.Get()); keeper.IsSet()) keeper->PlaceCells();
  }
  LayOut();
  return S_OK;
}

HRESULT Grid::RowChanged(IKestrinLogRecordSource* source, long row) {
  if (!source || row == -1) return S_OK;
  const long first = GetFirstVisibleRow();
  // The bound is inclusive: with first row 10 and 8 visible, rows 10 to 18 are refreshed. A
  // changed row outside needs no work now.
  if (row >= first && row <= first + visibleRows_) RefreshRows(row, row, false);
  return S_OK;
}

HRESULT Grid::SetInitialFocus(BOOL on) {
  if (!site()) return E_FAIL;
  // Switching off is accepted without effect; the focus manager is not told.
  if (!on) return S_OK;
  InterfacePtr<IFocusManager> focus;
  const HRESULT hr = CreateSiteObject(site(), IID_IHostServices, focus.Receive());
  if (FAILED(hr)) return hr;
  return focus->SetInitialFocus(Identity());
}

HRESULT Grid::SetFocusState(BOOL focused) {
  focused_ = focused != FALSE;
  // Repaints at once, since the focus state may change how the grid is drawn.
  Invalidate(0);
  return S_OK;
}
