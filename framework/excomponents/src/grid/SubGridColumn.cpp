/*
 * Shows the grid's rows as a stack of cells built from a template element, and handles clicks,
 * hover and selection on them. With a data source the cells are a window whose first cell stands
 * for row firstVisible_; without one, cell and row numbers are the same. Configure has to find the
 * template before cells can be created. Building cells, scrolling and removing a row lead to
 * PlaceCells, which sets the bounds and has SelectionChanged work out the strips that Draw fills.
 * Clicks change the selection through the grid's list, which passes the change on to its columns.
 */
#include "excomponents/grid/SubGridColumn.h"

#include <algorithm>
#include <cstring>

#include "core/attributes/AttributeValues.h"
#include "core/attributes/ElementNames.h"
#include "core/attributes/XmlElementBuilding.h"
#include "core/com/FaceOf.h"
#include "core/components/EventFunctors.h"
#include "core/components/SiteLookups.h"
#include "excomponents/elements/ElementHelpers.h"
#include "excomponents/grid/GridLookup.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/StaticControls.h"

namespace {

constexpr COLORREF kInactiveSelection = 0xC0C0C0;  // silver

using RowEnteredFunctor = EventCall<&IRowHoverListener::RowEntered, SenderHold::Identity>;
using RowLeftFunctor = EventCall<&IRowHoverListener::RowLeft, SenderHold::Identity>;

bool Is(const ShortString& text, const char* word) { return _stricmp(text.c_str(), word) == 0; }

long ChildElementInt(IKSOXmlElement* parent, const char* child, const char* attribute, long fallback) {
  InterfacePtr<IKSOXmlElement> found;
  long value = fallback;
  if (SUCCEEDED(FindChildElement(parent, child, false, found.Receive()))) found->GetAttributeInt(attribute, &value);
  return value;
}

}  // namespace

SubGridColumn::SubGridColumn() = default;

void SubGridColumn::Shutdown() {
  template_.Release();
  AreaBase::Shutdown();
}

// Works once: with a template already held it fails. The template's fonts are completed here,
// before any cell is built from it, and later attribute reads go over earlier ones.
HRESULT SubGridColumn::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  const InterfacePtr<IGrid> grid = ParentGrid();
  InterfacePtr<IKSOXmlElement> gridElement;
  if (grid.IsSet()) GetComponentElement(grid.Get(), gridElement.Receive());
  // HitTest takes this off the y it is given, because its points count from the column's top,
  // header included.
  if (gridElement.IsSet()) headerHeight_ = ChildElementInt(gridElement.Get(), "gridheader", "height", 0);

  // The template: the first child element that is not the channels' holder.
  if (template_.IsSet()) return E_FAIL;
  InterfacePtr<IComponentContainer> children;
  if (SUCCEEDED(children.QueryFrom(element))) {
    const long count = children->GetCount();
    for (long i = 0; i < count && !template_.IsSet(); ++i) {
      InterfacePtr<IUnknown> child;
      InterfacePtr<IKSOXmlElement> childElement;
      if (SUCCEEDED(children->GetAt(i, child.Receive())) && SUCCEEDED(childElement.QueryFrom(child.Get())) &&
          _stricmp(FrameworkLocalName(childElement.Get()).c_str(), "actors") != 0) {
        template_ = childElement;
      }
    }
  }
  if (!template_.IsSet()) return E_FAIL;
  template_->GetAttributeInt("width", &templateWidth_);
  template_->GetAttributeInt("height", &templateHeight_);

  if (gridElement.IsSet()) {
    ReadGridItems(gridElement.Get());
    GiveTemplateFonts(gridElement.Get());
  }
  // The column's alignment first, the subcolumn's own over it.
  InterfacePtr<IComponentContainer> parent;
  InterfacePtr<IKSOXmlElement> columnElement;
  if (SUCCEEDED(GetParent(parent.Receive())) && SUCCEEDED(GetComponentElement(parent.Get(), columnElement.Receive()))) {
    GetAttributeString(columnElement.Get(), "align", align_);
    GetAttributeString(columnElement.Get(), "valign", valign_);
  }
  AttributeReader reader = GetAttributeReader(element);
  reader.ReadBool("sortby", &sortBy_, false);
  reader.ReadInt("hspace", &hspace_, false);
  reader.ReadString("align", &align_, false);
  reader.ReadString("valign", &valign_, false);
  return AreaBase::Configure(element);
}

void SubGridColumn::ReadGridItems(IKSOXmlElement* gridElement) {
  AttributeReader reader = GetAttributeReader(gridElement);
  ShortString type;
  if (reader.ReadString("selecttype", &type, false)) {
    if (Is(type, "noselect")) {
      selectType_ = kNoSelect;
    } else if (Is(type, "singleline")) {
      selectType_ = kSingleSelect;
    } else if (Is(type, "multiline")) {
      selectType_ = kMultiSelect;
    } else {
      // An unknown word is reported and leaves selectType_ as it was; configuring goes on.
      ReportComponentError(site(), "Selecttype option not recognized ", type.c_str());
    }
  }
  reader.ReadColor("selectioncolor", &selectionColour_, false);
  // Draw overwrites selectionColour_ with the system colour, so the configured one is kept apart
  // here.
  storedSelectionColour_ = selectionColour_;
  reader.ReadBool("systemselectioncolor", &systemSelectionColour_, false);
  reader.ReadBool("maintainselection", &maintainSelection_, false);
  reader.ReadBool("deselectifselected", &deselectIfSelected_, false);
  // Without a gridrow element the height is 0; then no row counts as visible and PlaceCells hides
  // every cell.
  rowHeight_ = ChildElementInt(gridElement, "gridrow", "height", 0);
  vspace_ = ChildElementInt(gridElement, "gridrow", "vspace", 0);
}

// Fills in only the font attributes the template lacks, so its own win over the grid's. They are
// written into the template element itself, from which every later build starts.
void SubGridColumn::GiveTemplateFonts(IKSOXmlElement* gridElement) {
  for (const char* name : {"font", "fontsize", "fontstyle", "fontcolor"}) {
    if (template_->HasAttribute(name) != S_OK) CopyAttribute(gridElement, name, template_.Get(), name);
  }
}

// Looked up on each call and not stored, so a new parent or data source takes effect at once.
// Outside a grid the pointer comes back empty.
InterfacePtr<IGrid> SubGridColumn::ParentGrid() {
  InterfacePtr<IGrid> grid;
  FindParentGrid(Identity(), grid.Receive());
  return grid;
}

InterfacePtr<IKestrinLogRecordSource> SubGridColumn::DataSource() {
  InterfacePtr<IKestrinLogRecordSource> source;
  const auto binding = FaceOf<IGridDataBinding>(ParentGrid().Get());
  if (binding.IsSet()) binding->GetDataSource(source.Receive());
  return source;
}

bool SubGridColumn::HasDataSource() { return DataSource().IsSet(); }

// With firstVisible_ at 20, row 23 is cell 3 under a data source and cell 23 without one. The
// result can be negative or past the last cell, so it needs a check before use as an index.
long SubGridColumn::PositionOf(long row) { return HasDataSource() ? row - firstVisible_ : row; }
long SubGridColumn::RowOfPosition(long position) { return HasDataSource() ? position + firstVisible_ : position; }

long SubGridColumn::GetRowCount() {
  const InterfacePtr<IKestrinLogRecordSource> source = DataSource();
  return source.IsSet() ? std::max(0L, source->GetRowCount()) : CellCount();
}

// Pairs the children of both elements by index, at every depth, and appends the merged ones to
// merged. Both sides must have the same number of children at each level; a difference anywhere
// fails the whole merge, even after some children were appended. Elements without children end the
// recursion.
HRESULT SubGridColumn::MergeChildren(IKSOXmlElement* templateElement, IKSOXmlElement* entry, IKSOXmlElement* merged) {
  InterfacePtr<IComponentContainer> fromTemplate;
  InterfacePtr<IComponentContainer> fromEntry;
  InterfacePtr<IComponentContainer> into;
  if (FAILED(fromTemplate.QueryFrom(templateElement)) || FAILED(fromEntry.QueryFrom(entry)) ||
      FAILED(into.QueryFrom(merged))) {
    return E_FAIL;
  }
  const long count = fromTemplate->GetCount();
  if (count != fromEntry->GetCount()) return E_FAIL;
  for (long i = 0; i < count; ++i) {
    InterfacePtr<IUnknown> a;
    InterfacePtr<IUnknown> b;
    InterfacePtr<IKSOXmlElement> templateChild;
    InterfacePtr<IKSOXmlElement> entryChild;
    InterfacePtr<IKSOXmlElement> mergedChild;
    if (FAILED(fromTemplate->GetAt(i, a.Receive())) || FAILED(fromEntry->GetAt(i, b.Receive())) ||
        FAILED(templateChild.QueryFrom(a.Get())) || FAILED(entryChild.QueryFrom(b.Get())) ||
        FAILED(CreateMergedElement(site(), templateChild.Get(), entryChild.Get(), mergedChild.Receive())) ||
        FAILED(MergeChildren(templateChild.Get(), entryChild.Get(), mergedChild.Get()))) {
      return E_FAIL;
    }
    mergedChild->SetSecondLink(nullptr);
    into->Append(mergedChild.Get());
  }
  return S_OK;
}

// Without an entry the cell is built straight from the template; with one, from an element merged
// out of both.
HRESULT SubGridColumn::BuildCell(IKSOXmlElement* entry) {
  InterfacePtr<IComponentBuilder> builder;
  HRESULT hr = CreateSiteObject(site(), CLSID_ComponentBuilder, builder.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<IKSOXmlElement> source = template_;
  if (entry) {
    if (FAILED(CreateMergedElement(site(), template_.Get(), entry, source.Receive())) ||
        FAILED(MergeChildren(template_.Get(), entry, source.Get()))) {
      return E_FAIL;
    }
    source->SetSecondLink(nullptr);
  }
  InterfacePtr<IUnknown> cell;
  return builder->Build(Children(), source.Get(), cell.Receive());
}

// The range says only how many cells to build, last included: 0 to 1 means two. On return first is
// the number of cells before and last the number after, so with 3 cells already there it reads 3
// and 5. A failed build leaves the range unchanged and the cells built before it in place.
HRESULT SubGridColumn::CreateCells(IKSOXmlElement* entry, GridRowRange* range) {
  if (!range || range->last < range->first) return E_INVALIDARG;
  if (!ParentGrid().IsSet() || !template_.IsSet()) return E_FAIL;
  const long wanted = range->last - range->first + 1;
  const long before = CellCount();
  for (long i = 0; i < wanted; ++i) {
    const HRESULT hr = BuildCell(entry);
    if (FAILED(hr)) return hr;
  }
  range->first = before;
  range->last = CellCount();
  PlaceCells();
  return S_OK;
}

// Builds from the bare template or drops cells from the end until there are count of them. Both
// loops test CellCount() again, so they rely on a build adding a cell to Children() and on a cell
// leaving it when its parent is set to null.
HRESULT SubGridColumn::KeepCells(long count) {
  if (count < 0) return E_INVALIDARG;
  while (CellCount() < count) {
    const HRESULT hr = BuildCell(nullptr);
    if (FAILED(hr)) return hr;
  }
  while (CellCount() > count) {
    InterfacePtr<IUnknown> last;
    if (FAILED(Children()->GetLast(last.Receive()))) break;
    if (const auto cell = FaceOf<IOstrelComponent>(last.Get()); cell.IsSet()) cell->SetParent(nullptr);
    else Children()->RemoveLast();
  }
  partialRow_ = -1;
  return PlaceCells();
}

// *cell must come in empty. A row that exists but has no cell now, as when it is scrolled away,
// gives E_FAIL and not E_INVALIDARG.
HRESULT SubGridColumn::GetCell(long row, IUnknown** cell) {
  if (row < 0 || row >= GetRowCount() || !cell || *cell) return E_INVALIDARG;
  const long position = PositionOf(row);
  if (position < 0 || position >= CellCount()) return E_FAIL;
  return Children()->GetAt(position, cell);
}

// Tries each cell in turn and climbs from the component upwards, so something nested deep in a
// cell is found too. Both results stay -1 when nothing matches.
HRESULT SubGridColumn::GetCellRow(IUnknown* component, long* row, long* subcolumn) {
  if (!component || !row || !subcolumn) return E_INVALIDARG;
  *row = -1;
  *subcolumn = -1;
  const auto wanted = FaceOf<IUnknown>(component);
  const long count = CellCount();
  for (long i = 0; i < count; ++i) {
    InterfacePtr<IUnknown> cell;
    if (FAILED(Children()->GetAt(i, cell.Receive()))) continue;
    const auto cellIdentity = FaceOf<IUnknown>(cell.Get());
    // The component, or one of its ancestors, is the cell.
    for (InterfacePtr<IUnknown> current = wanted; current.IsSet();) {
      if (current.Get() == cellIdentity.Get()) {
        *row = RowOfPosition(i);
        *subcolumn = GetSubColumnIndex();
        return S_OK;
      }
      const auto placed = FaceOf<IOstrelComponent>(current.Get());
      InterfacePtr<IComponentContainer> parent;
      if (!placed.IsSet() || FAILED(placed->GetParent(parent.Receive())) || !parent.IsSet()) break;
      current = FaceOf<IUnknown>(parent.Get());
    }
  }
  return E_FAIL;
}

long SubGridColumn::GetSubColumnIndex() {
  const auto column = ParentAs<IGridColumn>();
  if (!column.IsSet()) return -1;
  const long count = column->GetSubColumnCount();
  const auto self = FaceOf<IUnknown>(Identity());
  for (long i = 0; i < count; ++i) {
    InterfacePtr<ISubGridColumn> sub;
    if (SUCCEEDED(column->GetSubColumn(i, sub.Receive())) && FaceOf<IUnknown>(sub.Get()).Get() == self.Get()) return i;
  }
  return -1;
}

// Takes a point in the column's coordinates and changes it: the header height comes off y. With a
// header of 20, rows of 18 and firstVisible_ 5, y 60 becomes 40 and hits row 7. The row may lie
// past the last one, so callers compare it with GetRowCount. Outside a grid the width stays 0 and
// every point misses.
HRESULT SubGridColumn::HitTest(POINT* point, long* row) {
  if (!row) return E_INVALIDARG;
  *row = -1;
  if (!point) return E_INVALIDARG;
  point->y -= headerHeight_;
  SIZE size{};
  GetSize(&size);
  SIZE gridSize{};
  if (const auto grid = FaceOf<IOstrelComponent>(ParentGrid().Get()); grid.IsSet()) grid->GetSize(&gridSize);
  if (point->y < 0 || rowHeight_ <= 0 || point->x <= 0 || point->x >= gridSize.cx) return E_FAIL;
  const long visible = (size.cy + rowHeight_ - 1) / rowHeight_;
  const long hit = firstVisible_ + point->y / rowHeight_;
  if (hit >= firstVisible_ + visible) return E_FAIL;
  *row = hit;
  return S_OK;
}

// Gives each cell in the window its slot and hides the others. y0 moves on only for rows within
// the window, so the first visible row lies at the top.
HRESULT SubGridColumn::PlaceCells() {
  SIZE size{};
  GetSize(&size);
  const long W = size.cx;
  const long H = size.cy;
  const long R = rowHeight_;
  const long hs = hspace_;
  const long vs = vspace_;
  const long rows = GetRowCount();
  const long visible = R > 0 ? (H + R - 1) / R : 0;
  const long count = CellCount();
  // Comes before the loop because top, middle and bottom keep the cell's present height, which
  // would otherwise be the shortened one.
  if (partialRow_ != -1) {
    const long position = PositionOf(partialRow_);
    InterfacePtr<IUnknown> cell;
    if (position >= 0 && position < count && SUCCEEDED(Children()->GetAt(position, cell.Receive()))) {
      if (const auto shortened = FaceOf<IOstrelComponent>(cell.Get()); shortened.IsSet()) shortened->SetSize(partialSize_);
    }
    partialRow_ = -1;
  }
  long y0 = 0;
  bool stopped = false;
  for (long i = 0; i < count; ++i) {
    InterfacePtr<IUnknown> child;
    if (FAILED(Children()->GetAt(i, child.Receive()))) continue;
    const auto cell = FaceOf<IOstrelComponent>(child.Get());
    if (!cell.IsSet()) continue;
    const long row = RowOfPosition(i);
    if (stopped || row >= rows || row < firstVisible_ || row >= firstVisible_ + visible) {
      cell->SetVisible(FALSE);
      continue;
    }
    SIZE current{};
    cell->GetSize(&current);
    const long tw = templateWidth_;
    // A negative or too large template width means all the room between the margins. With W 100,
    // hs 4 and a width of 40, left starts at 4, center at 30 and right at 56; any other word
    // stretches the cell to 92.
    long width = tw < 0 || tw >= W - 2 * hs ? W - 2 * hs : tw;
    long x = hs;
    if (Is(align_, "right")) {
      x = W - hs - width;
    } else if (Is(align_, "center")) {
      x = (W - width) / 2;
    } else if (!Is(align_, "left")) {
      width = W - 2 * hs;
    }
    long height = current.cy;
    long y = y0 + vs;
    // With R 20, vs 2 and a cell 12 high, top starts 2 below the slot's upper edge, middle 4 and
    // bottom 6; any other word makes the cell 16 high.
    if (Is(valign_, "bottom")) {
      y = y0 + R - vs - height;
    } else if (Is(valign_, "middle")) {
      y = y0 + (R - height) / 2;
    } else if (!Is(valign_, "top")) {
      height = R - 2 * vs;
    }
    if (y0 >= H || W - 2 * hs < width) {
      cell->SetVisible(FALSE);
      if (H < y0 + R) stopped = true;
      y0 += R;
      continue;
    }
    cell->SetBounds({std::max(0L, x), std::max(0L, y)}, {std::max(0L, width), std::max(0L, height)});
    cell->SetVisible(TRUE);
    if (H < y0 + R) {
      // The slot runs past the bottom: the cell is shortened until the next
      // placing gives its height back.
      partialRow_ = row;
      partialSize_ = {std::max(0L, width), std::max(0L, height)};
      // With H 50, R 20 and vs 2 the third slot starts at 40, and its cell is cut to a height of
      // 8.
      cell->SetSize({std::max(0L, width), std::max(0L, H - vs - y0)});
    }
    y0 += R;
  }
  // The strips depend on the size and the scroll position too, so each placing works them out
  // again.
  SelectionChanged();
  return S_OK;
}

// *row goes in as the wish and comes back as the row taken. The call fails while not even one
// whole row fits, and when all rows fit the answer is 0.
HRESULT SubGridColumn::ScrollToRow(long* row) {
  if (!row) return E_INVALIDARG;
  SIZE size{};
  GetSize(&size);
  const long fit = size.cy > 0 && rowHeight_ > 0 ? size.cy / rowHeight_ : 0;
  if (fit == 0) return E_FAIL;
  const long rows = GetRowCount();
  long first = 0;
  if (rows > fit) {
    // A negative row turns into a huge unsigned number and so ends at the highest one. With 100
    // rows and 10 fitting, that is 91.
    const unsigned long highest = static_cast<unsigned long>(rows - fit + 1);
    first = static_cast<long>(std::min(static_cast<unsigned long>(*row), highest));
  }
  if (first != firstVisible_) {
    firstVisible_ = first;
    PlaceCells();
    Invalidate(0);
  }
  *row = firstVisible_;
  return S_OK;
}

HRESULT SubGridColumn::RemoveRow(long row) {
  if (row < 0 || row >= GetRowCount()) return E_INVALIDARG;
  // Deselected while its number still means this row: left in the list, it would pass to the row
  // that moves up. Removing row 5 from a selection of 2, 5 and 7 leaves 2 and 6.
  SetItemSelected(row, FALSE);
  const long position = PositionOf(row);
  // partialRow_ is a row number, so it moves up with its row and is forgotten when that row goes.
  if (partialRow_ > row) --partialRow_;
  else if (partialRow_ == row) partialRow_ = -1;
  InterfacePtr<IUnknown> cell;
  if (position < 0 || FAILED(Children()->GetAt(position, cell.Receive()))) return E_FAIL;
  if (const auto placed = FaceOf<IOstrelComponent>(cell.Get()); placed.IsSet()) placed->SetParent(nullptr);
  // Rows after it move up one.
  for (long& selected : selection_) {
    if (selected > row) --selected;
  }
  return PlaceCells();
}

HRESULT SubGridColumn::RemoveAllRows() {
  selection_.clear();
  partialRow_ = -1;
  while (CellCount() > 0) {
    InterfacePtr<IUnknown> cell;
    if (FAILED(Children()->GetFirst(cell.Receive()))) break;
    if (const auto placed = FaceOf<IOstrelComponent>(cell.Get()); placed.IsSet()) placed->SetParent(nullptr);
    else Children()->RemoveFirst();
  }
  SelectionChanged();
  return S_OK;
}

// Raises no event. A row already in the wanted state is left alone, so selection_ holds no
// duplicates; it keeps the order of selecting, not that of the rows.
HRESULT SubGridColumn::SetItemSelected(long row, BOOL on) {
  if (row < 0 || row >= GetRowCount()) return E_INVALIDARG;
  const auto found = std::find(selection_.begin(), selection_.end(), row);
  const bool selected = found != selection_.end();
  if (selected == (on != FALSE)) return S_OK;
  if (on) selection_.push_back(row);
  else selection_.erase(found);
  SelectionChanged();
  return S_OK;
}

void SubGridColumn::FireSelectionEvent() {
  SelectionFunctor changed(Identity());
  NotifyListeners(changed);
}

// Notifies even when the row was already in the wanted state.
HRESULT SubGridColumn::SelectItem(long row, BOOL on) {
  const HRESULT hr = SetItemSelected(row, on);
  if (SUCCEEDED(hr)) FireSelectionEvent();
  return hr;
}

HRESULT SubGridColumn::ClearSelection() {
  ClearAllSelected();
  FireSelectionEvent();
  return S_OK;
}

HRESULT SubGridColumn::ClearAllSelected() {
  selection_.clear();
  SelectionChanged();
  return S_OK;
}

BOOL SubGridColumn::IsItemSelected(long row) {
  return std::find(selection_.begin(), selection_.end(), row) != selection_.end();
}

// *count goes in as the room in rows and comes back as the number copied; a longer selection is
// cut off without an error.
HRESULT SubGridColumn::GetSelectedItems(long* rows, long* count) {
  if (!rows || !count) return E_INVALIDARG;
  if (*count == 0) return S_OK;
  const long copied = std::min(*count, static_cast<long>(selection_.size()));
  std::copy_n(selection_.begin(), copied, rows);
  *count = copied;
  return S_OK;
}

HRESULT SubGridColumn::RowInserted(IKestrinLogRecordSource*, long) {
  PlaceCells();
  return S_OK;
}

// Turns the selected rows within the window into strips, and repaints only when they differ from
// the last ones. With firstVisible_ 5 and rows of 18, row 7 covers 36 to 54.
void SubGridColumn::SelectionChanged() {
  SIZE size{};
  GetSize(&size);
  const long R = rowHeight_;
  const long visible = R > 0 && size.cy > 0 ? (size.cy + R - 1) / R : 0;
  const long rows = GetRowCount();
  std::vector<RECT> strips;
  for (long row : selection_) {
    if (row < firstVisible_ || row >= firstVisible_ + visible || row >= rows) continue;
    const long top = (row - firstVisible_) * R;
    strips.push_back({0, top, size.cx, top + R});
  }
  if (strips.size() != strips_.size() ||
      !std::equal(strips.begin(), strips.end(), strips_.begin(),
                  [](const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; })) {
    strips_ = std::move(strips);
    Invalidate(0);
  }
}

HRESULT SubGridColumn::Draw(IDrawingSurface* surface, const RECT* rect) {
  const HRESULT hr = AreaBase::Draw(surface, rect);
  if (FAILED(hr)) return hr;
  COLORREF fill = storedSelectionColour_;
  if (systemSelectionColour_) {
    fill = gridFocused_ ? GetSysColor(COLOR_HIGHLIGHT) : kInactiveSelection;
    selectionColour_ = fill;
    const COLORREF windowText = GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    const long count = CellCount();
    for (long i = 0; i < count; ++i) {
      InterfacePtr<IUnknown> cell;
      if (FAILED(Children()->GetAt(i, cell.Receive()))) continue;
      const auto colours = FaceOf<ITextColors>(cell.Get());
      COLORREF current = 0;
      if (!colours.IsSet() || FAILED(colours->GetFontColor(&current))) continue;
      // Only text in one of the two system colours is changed, so a cell with a colour of its own
      // keeps it. Both are accepted because an earlier pass may have set either.
      if (current != windowText && current != highlightText) continue;
      const bool lit = gridFocused_ && IsItemSelected(RowOfPosition(i));
      colours->SetFontColor(lit ? highlightText : windowText);
    }
  }
  for (const RECT& strip : strips_) surface->FillRectangle(&strip, fill);
  return S_OK;
}

// Reaches the grid in two steps, through the column, and hands it the state. The repaint is needed
// because Draw picks the system colours by gridFocused_.
void SubGridColumn::FocusChanged(bool focused) {
  gridFocused_ = focused;
  InterfacePtr<IComponentContainer> column;
  if (SUCCEEDED(GetParent(column.Receive())) && column.IsSet()) {
    const auto placed = FaceOf<IOstrelComponent>(column.Get());
    InterfacePtr<IComponentContainer> grid;
    if (placed.IsSet() && SUCCEEDED(placed->GetParent(grid.Receive())) && grid.IsSet()) {
      if (const auto state = FaceOf<IGridFocusState>(grid.Get()); state.IsSet()) state->SetFocusState(focused);
    }
  }
  Invalidate(0);
}

InterfacePtr<IListControl> SubGridColumn::SelectionOwner() {
  // The grid keeps every column's selection alike; a subcolumn outside a
  // grid has its column's.
  if (const InterfacePtr<IGrid> grid = ParentGrid(); grid.IsSet()) return FaceOf<IListControl>(grid.Get());
  return ParentAs<IListControl>();
}

HRESULT SubGridColumn::OnButtonDown(const MouseEvent* event) {
  if (!event) return E_INVALIDARG;
  if (event->flags & kMouseRight) return E_FAIL;
  if (selectType_ == kNoSelect) return S_OK;
  // Clicks arrive in the subcolumn's coordinates; the hit test takes the
  // column's.
  POINT at{event->x, event->y};
  POINT position{};
  GetPosition(&position);
  at.x += position.x;
  at.y += position.y;
  long row = -1;
  HitTest(&at, &row);
  const long rows = GetRowCount();
  // A double click only reports the row and leaves the selection alone.
  if (event->flags & kMouseDoubleClick) {
    if (row >= 0 && row < rows) {
      ListItemFunctor activated(Identity(), row);
      NotifyListeners(activated);
    }
    return E_FAIL;
  }
  const InterfacePtr<IListControl> list = SelectionOwner();
  if (!list.IsSet()) return S_OK;
  if (row < 0 || row >= rows) {
    if (!maintainSelection_) list->ClearSelection();
    anchor_ = -1;
    return S_OK;
  }
  const bool range = (event->flags & kMouseShift) != 0;
  const bool toggle = (event->flags & kMouseCtrl) != 0;
  // Only the last row goes through SelectItem, so its event comes when the whole range is set:
  // with anchor 3 and a click on 6, rows 3 to 5 go in by SetItemSelected. anchor_ stays, and the
  // next shift click spans from the same row.
  if (selectType_ == kMultiSelect && range) {
    list->ClearAllSelected();
    if (anchor_ < 0) {
      list->SelectItem(row, TRUE);
    } else {
      const long low = std::min(anchor_, row);
      const long high = std::max(anchor_, row);
      for (long r = low; r < high; ++r) list->SetItemSelected(r, TRUE);
      list->SelectItem(high, TRUE);
    }
    return S_OK;
  }
  if (selectType_ == kMultiSelect && toggle) {
    list->SelectItem(row, !IsItemSelected(row));
    anchor_ = row;
    return S_OK;
  }
  // Read before the clearing, which empties the list it looks at. With single selection, shift and
  // control clicks end up here too, and they select the row even if it was selected before.
  const bool wasSelected = IsItemSelected(row) != FALSE;
  list->ClearAllSelected();
  if (wasSelected && deselectIfSelected_ && !range && !toggle) {
    // The selection is already empty; this call adds the event.
    list->ClearSelection();
  } else {
    list->SelectItem(row, TRUE);
  }
  anchor_ = row;
  return S_OK;
}

// -1 stands for no row. The row left is reported before the one entered, and a move within one row
// reports nothing.
void SubGridColumn::ChangeHover(long row) {
  if (row == hoverRow_) return;
  if (hoverRow_ != -1) {
    RowLeftFunctor left(Identity(), hoverRow_);
    NotifyListeners(left);
  }
  hoverRow_ = row;
  if (row != -1) {
    RowEnteredFunctor entered(Identity(), row);
    NotifyListeners(entered);
  }
}

// The result of HitTest is not needed, because a miss leaves row at -1, which ChangeHover takes as
// no row.
HRESULT SubGridColumn::OnMouseMove(const MouseEvent* event) {
  if (!event) return E_INVALIDARG;
  POINT position{};
  GetPosition(&position);
  POINT at{event->x + position.x, event->y + position.y};
  long row = -1;
  HitTest(&at, &row);
  // The hit test answers window rows; below the last row the mouse is over
  // none, and a listener must never hear of a row that does not exist.
  ChangeHover(row < GetRowCount() ? row : -1);
  return S_OK;
}

HRESULT SubGridColumn::OnMouseLeave(const MouseEvent*) {
  ChangeHover(-1);
  return S_OK;
}
