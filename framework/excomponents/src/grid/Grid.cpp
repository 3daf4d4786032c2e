#include "excomponents/grid/Grid.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/attributes/AttributeValues.h"
#include "core/attributes/ColorParsing.h"
#include "core/attributes/ElementNames.h"
#include "core/com/FaceOf.h"
#include "core/components/EventFunctors.h"
#include "controls/common/FocusMarker.h"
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
    if (c == ')' && depth > 0) --depth;
    if (c == ',' && depth == 0) {
      entries.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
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
      if (IsNamed(childElement.Get(), "gridcolumn")) columns.push_back(childElement);
      if (IsNamed(childElement.Get(), "celldataentry")) rows.push_back(childElement);
    }
  }
  for (const auto& column : columns) {
    long index = -1;
    if (FAILED(AddColumn(column.Get(), &index))) {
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

template <class Interface, class Call>
HRESULT Grid::ForEachColumn(Call call) {
  const auto columns = Columns();
  if (columns.empty()) return E_FAIL;
  for (const auto& column : columns) {
    const auto face = FaceOf<Interface>(column.Get());
    if (!face.IsSet()) return E_FAIL;
    const HRESULT hr = call(face.Get());
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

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

void Grid::RefreshRowCount() { rowCount_ = std::max(0L, ColumnsRowCount()); }

InterfacePtr<IListControl> Grid::FirstColumnList() {
  const auto columns = Columns();
  return columns.empty() ? InterfacePtr<IListControl>() : FaceOf<IListControl>(columns[0].Get());
}

long Grid::DividerWidth(long column) const {
  return column >= 0 && column < static_cast<long>(dividers_.size()) ? dividers_[column] : 0;
}

long Grid::RowAreaTop() const { return Border() + headerHeight_ + headerDivider_ + DividerWidth(0); }

long Grid::RowAreaHeight() {
  SIZE size{};
  GetSize(&size);
  return size.cy - 2 * Border() - DividerWidth(0) - headerHeight_ - headerDivider_;
}

bool Grid::IsResizable(IUnknown* column) {
  const auto limits = FaceOf<ISizeConstraints>(column);
  SIZE minimum{};
  SIZE maximum{};
  return limits.IsSet() && SUCCEEDED(limits->GetMinSize(&minimum)) && SUCCEEDED(limits->GetMaxSize(&maximum)) &&
         minimum.cx != maximum.cx;
}

// ---- Layout

HRESULT Grid::LayOut() {
  if (configuring_) return S_OK;
  RefreshRowCount();
  SIZE size{};
  GetSize(&size);
  const long b = Border();
  std::vector<InterfacePtr<IOstrelComponent>> columns;
  for (const auto& column : Columns()) {
    if (const auto placed = FaceOf<IOstrelComponent>(column.Get()); placed.IsSet()) columns.push_back(placed);
  }
  const long count = static_cast<long>(columns.size());
  std::vector<long> widths(count);
  std::vector<bool> resizable(count, false);
  for (long i = 0; i < count; ++i) {
    SIZE current{};
    columns[i]->GetSize(&current);
    widths[i] = current.cx;
  }
  if (fixedWidth_) {
    long sum = 0;
    long n = 0;
    for (long i = 0; i < count; ++i) {
      sum += DividerWidth(i) + widths[i];
      const auto limits = FaceOf<ISizeConstraints>(columns[i].Get());
      SIZE minimum{};
      SIZE maximum{};
      if (limits.IsSet() && SUCCEEDED(limits->GetMinSize(&minimum)) && SUCCEEDED(limits->GetMaxSize(&maximum)) &&
          widths[i] != minimum.cx && widths[i] != maximum.cx) {
        resizable[i] = true;
        ++n;
      }
    }
    if (n > 0) {
      const long spare = size.cx - 2 * b - sum;
      const long share = spare / n;
      long extra = std::labs(spare % n);
      for (long i = 0; i < count; ++i) {
        if (!resizable[i]) continue;
        widths[i] += share;
        if (extra > 0) {
          widths[i] += spare < 0 ? -1 : 1;
          --extra;
        }
      }
    }
  }
  strips_.clear();
  long total = 0;
  const long top = b + DividerWidth(0);
  const long height = std::max(0L, size.cy - 2 * b - DividerWidth(0));
  long x = b;
  long width = 0;
  for (long i = 0; i < count; ++i) {
    x = b + DividerWidth(i) + total - scrollX_;
    width = std::max(0L, widths[i]);
    columns[i]->SetBounds({x, top}, {width, height});
    columns[i]->SetVisible(width >= 1 && x <= size.cx - 2 * b);
    total += width + DividerWidth(i);
    strips_.push_back({x - DividerWidth(i), top, x, top + height});
  }
  if (count > 0) strips_.push_back({x + width, top, x + width + DividerWidth(0), top + height});
  UpdateVerticalBar(false);
  UpdateHorizontalBar();
  return S_OK;
}

void Grid::OnSized() {
  const long available = RowAreaHeight();
  const long visible = available > 0 && rowHeight_ > 0 ? (available + rowHeight_ - 1) / rowHeight_ : 0;
  const bool changed = visible != visibleRows_;
  visibleRows_ = visible;
  if (changed && visible >= 1 && source_.IsSet()) {
    KeepCellsForWindow(visible);
    RefreshRows(GetFirstVisibleRow(), GetFirstVisibleRow() + visible, false);
  }
  LayOut();
  if (changed) UpdateVerticalBar(true);
  Invalidate(0);
}

void Grid::KeepCellsForWindow(long count) {
  for (const auto& sub : AllSubColumns()) {
    if (const auto keeper = FaceOf<IGridCellKeeper>(sub.Get()); keeper.IsSet()) keeper->KeepCells(count);
  }
}

// ---- Painting

HRESULT Grid::Draw(IDrawingSurface* surface, const RECT* rect) {
  const HRESULT hr = AreaBase::Draw(surface, rect);
  if (FAILED(hr)) return hr;
  SIZE size{};
  GetSize(&size);
  const long b = Border();
  if (!rowColours_.empty() && rowHeight_ > 0) {
    long k = 0;
    for (long y = RowAreaTop(); y < size.cy - b; y += rowHeight_, ++k) {
      const RECT band{b, y, size.cx - b, std::min(y + rowHeight_, size.cy - b)};
      surface->FillRectangle(&band, rowColours_[k % rowColours_.size()]);
    }
  }
  if (headerDivider_ > 0) {
    const long y = b + DividerWidth(0) + headerHeight_;
    const RECT band{b, y, size.cx - b, y + headerDivider_};
    surface->FillRectangle(&band, dividerColour_);
  }
  const RECT line{b, b, size.cx - b, b + DividerWidth(0)};
  if (line.bottom > line.top) surface->FillRectangle(&line, dividerColour_);
  for (const RECT& strip : strips_) {
    if (strip.right > size.cx - b) break;
    if (strip.right > strip.left) surface->FillRectangle(&strip, dividerColour_);
  }
  // The grid itself focused (by Tab): its border shows it, since its rows
  // and columns cover the rest.
  if (VisualComponent::HasFocus() && b > 0) DrawFocusMarker(surface, RECT{0, 0, size.cx, size.cy});
  return S_OK;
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
    const HRESULT hr = subs[sub++]->CreateCells(childElement.Get(), &range);
    if (FAILED(hr)) return hr;
    *index = range.last - 1;
  }
  RefreshRowCount();
  LayOut();
  Invalidate(0);
  return S_OK;
}

HRESULT Grid::AddColumn(IKSOXmlElement* column, long* index) {
  if (!column || !index) return E_INVALIDARG;
  InterfacePtr<IComponentBuilder> builder;
  HRESULT hr = CreateSiteObject(site(), CLSID_ComponentBuilder, builder.Receive());
  if (FAILED(hr)) return hr;
  long divider = 0;
  column->GetAttributeInt("divider", &divider);
  InterfacePtr<IUnknown> built;
  if (FAILED(hr = builder->Build(Children(), column, built.Receive()))) return hr;
  dividers_.resize(GetColumnCount(), 0);
  dividers_.back() = divider;
  *index = GetColumnCount() - 1;
  if (source_.IsSet() && visibleRows_ > 0) KeepCellsForWindow(visibleRows_ + 2);
  LayOut();
  Invalidate(0);
  return S_OK;
}

HRESULT Grid::GetColumn(long index, IGridColumn** column) {
  if (index < 0 || index >= GetColumnCount() || !column) return E_INVALIDARG;
  const auto columns = Columns();
  if (index >= static_cast<long>(columns.size())) return E_FAIL;
  return columns[index].CopyTo(column);
}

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

// ---- Rows and scrolling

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

HRESULT Grid::ScrollToRow(long* row) {
  if (!row) return E_INVALIDARG;
  if (GetFirstVisibleRow() == *row) return S_OK;
  const long wanted = *row;
  const HRESULT hr = ForEachColumn<IGridElement>([&](IGridElement* column) {
    *row = wanted;
    return column->ScrollToRow(row);
  });
  if (FAILED(hr)) return hr;
  RefreshRowCount();
  UpdateVerticalBar(false);
  Invalidate(0);
  if (source_.IsSet()) RefreshRows(*row, *row + visibleRows_ - 1, true);
  return S_OK;
}

HRESULT Grid::ScrollColumnsTo(long row) { return ScrollToRow(&row); }

void Grid::ScrollRowsBy(long rows) {
  if (!vertical_.IsSet()) return;
  double minimum = 0;
  double maximum = 0;
  vertical_->GetRange(&minimum, &maximum);
  const double value = vertical_->GetValue();
  vertical_->SetValue(std::clamp(value + rows, minimum, maximum));
  ScrollColumnsTo(static_cast<long>(vertical_->GetValue()));
}

void Grid::PageBy(int direction) {
  if (!vertical_.IsSet() || !verticalRange_.IsSet()) return;
  double minimum = 0;
  double maximum = 0;
  vertical_->GetRange(&minimum, &maximum);
  const double value = vertical_->GetValue();
  const double page = verticalRange_->GetPageIncrement();
  if (direction < 0 && value > minimum) vertical_->SetValue(std::max(minimum, value - page));
  if (direction > 0 && value < maximum) vertical_->SetValue(std::min(maximum, value + page));
  ScrollColumnsTo(static_cast<long>(vertical_->GetValue()));
}

void Grid::ScrollIntoView(long row) {
  const long first = GetFirstVisibleRow();
  if (row > first + visibleRows_ - 1) ScrollRowsBy(row - (first + visibleRows_) + 2);
  else if (row < first) ScrollRowsBy(-(first - row));
}

HRESULT Grid::RefreshRows(long from, long to, bool reset) {
  if (!source_.IsSet()) return E_FAIL;
  if (visibleRows_ <= 0) return S_OK;
  const long first = GetFirstVisibleRow();
  if (from == -1) from = first - 1;
  if (to == -1) to = first + visibleRows_ + 1;
  if (to < from) return E_INVALIDARG;
  from = std::max(0L, from);
  to = std::min(GetRowCount() - 1, to);
  if (to < from) return S_OK;
  if (reset) source_->ResetRows();
  GridRowRange range{from, to};
  return source_->GetRows(&range);
}

void Grid::UpdateVerticalBar(bool pageChanged) {
  if (!vertical_.IsSet()) return;
  const long available = RowAreaHeight();
  const long fit = available > 0 && rowHeight_ > 0 ? available / rowHeight_ : 0;
  const long highest = std::max(0L, GetRowCount() - fit);
  if (visibleRows_ != 0 && highest > 0) {
    vertical_->SetRange(0, highest);
    if (vertical_->GetValue() > highest) vertical_->SetValue(highest);
    else vertical_->SetValue(std::max(0L, GetFirstVisibleRow()));
    if (pageChanged && verticalRange_.IsSet()) verticalRange_->SetPageIncrement(fit);
  } else {
    vertical_->SetRange(0, 0);
    if (GetFirstVisibleRow() > 0) ScrollColumnsTo(0);
  }
  if (model_) model_->UpdateVerticalBar();
}

void Grid::UpdateHorizontalBar() {
  if (!horizontal_.IsSet()) return;
  SIZE size{};
  GetSize(&size);
  long total = 0;
  long index = 0;
  for (const auto& column : Columns()) {
    SIZE columnSize{};
    if (const auto placed = FaceOf<IOstrelComponent>(column.Get()); placed.IsSet()) placed->GetSize(&columnSize);
    total += DividerWidth(index++) + columnSize.cx;
  }
  const long over = total - (size.cx - 2 * Border());
  if (over > 0) {
    if (horizontal_->GetValue() > over) horizontal_->SetValue(over);
    horizontal_->SetRange(0, over);
    if (horizontalRange_.IsSet()) {
      horizontalRange_->SetPageIncrement(100);
      horizontalRange_->SetIncrement(5);
    }
  } else {
    horizontal_->SetRange(0, 0);
    scrollX_ = 0;
  }
  if (model_) model_->UpdateHorizontalBar();
}

HRESULT Grid::TakeBar(IScrollModel* model, IRangeControl* bar, InterfacePtr<IValueControl>* value,
                      InterfacePtr<IRangeControl>* range) {
  if (!model) return E_INVALIDARG;
  if (!bar) {
    model_ = nullptr;
    value->Release();
    range->Release();
    return S_OK;
  }
  InterfacePtr<IValueControl> control;
  if (FAILED(control.QueryFrom(bar))) return E_FAIL;
  model_ = model;
  *value = control;
  *range = InterfacePtr<IRangeControl>(bar);
  return S_FALSE;
}

HRESULT Grid::SetVerticalScrollBar(IScrollModel* model, IRangeControl* bar) {
  const HRESULT hr = TakeBar(model, bar, &vertical_, &verticalRange_);
  if (hr == S_FALSE) UpdateVerticalBar(true);
  return FAILED(hr) ? hr : S_OK;
}

HRESULT Grid::SetHorizontalScrollBar(IScrollModel* model, IRangeControl* bar) {
  const HRESULT hr = TakeBar(model, bar, &horizontal_, &horizontalRange_);
  if (hr == S_FALSE) UpdateHorizontalBar();
  return FAILED(hr) ? hr : S_OK;
}

HRESULT Grid::ValueChanged(IValueControl* sender, double value) {
  const auto from = FaceOf<IUnknown>(sender);
  if (vertical_.IsSet() && from.Get() == FaceOf<IUnknown>(vertical_.Get()).Get()) {
    ScrollColumnsTo(static_cast<long>(value));
    Invalidate(0);
  } else if (horizontal_.IsSet() && from.Get() == FaceOf<IUnknown>(horizontal_.Get()).Get()) {
    scrollX_ = static_cast<long>(value);
    LayOut();
    Invalidate(0);
  }
  return S_OK;
}

// ---- Selection

BOOL Grid::IsSelectable() {
  const auto list = FirstColumnList();
  return list.IsSet() ? list->IsSelectable() : FALSE;
}

BOOL Grid::IsMultiSelect() {
  const auto list = FirstColumnList();
  return list.IsSet() ? list->IsMultiSelect() : FALSE;
}

BOOL Grid::IsItemSelected(long row) {
  if (row < 0 || row >= GetRowCount()) return FALSE;
  const auto list = FirstColumnList();
  return list.IsSet() ? list->IsItemSelected(row) : FALSE;
}

long Grid::GetSelectedCount() {
  const auto list = FirstColumnList();
  return list.IsSet() ? list->GetSelectedCount() : 0;
}

HRESULT Grid::GetSelectedItems(long* rows, long* count) {
  const auto list = FirstColumnList();
  return list.IsSet() ? list->GetSelectedItems(rows, count) : E_FAIL;
}

void Grid::FireSelectionEvent() {
  SelectionFunctor changed(Identity());
  NotifyListeners(changed);
}

HRESULT Grid::SetItemSelected(long row, BOOL on) {
  if (row < 0 || row >= GetRowCount()) return E_INVALIDARG;
  const HRESULT hr = ForEachColumn<IListControl>([&](IListControl* column) { return column->SetItemSelected(row, on); });
  if (FAILED(hr)) return hr;
  cursor_ = row;
  anchor_ = -1;
  ScrollIntoView(row);
  return S_OK;
}

HRESULT Grid::SelectItem(long row, BOOL on) {
  if (row < 0 || row >= GetRowCount()) return E_INVALIDARG;
  const HRESULT hr = ForEachColumn<IListControl>([&](IListControl* column) { return column->SelectItem(row, on); });
  if (FAILED(hr)) return hr;
  cursor_ = row;
  anchor_ = -1;
  ScrollIntoView(row);
  FireSelectionEvent();
  return S_OK;
}

HRESULT Grid::ClearSelection() {
  const HRESULT hr = ForEachColumn<IListControl>([](IListControl* column) { return column->ClearAllSelected(); });
  if (SUCCEEDED(hr)) FireSelectionEvent();
  return hr;
}

HRESULT Grid::ClearAllSelected() {
  return ForEachColumn<IListControl>([](IListControl* column) { return column->ClearAllSelected(); });
}

// ---- Keys

void Grid::SelectOnly(long row) {
  ForEachColumn<IListControl>([&](IListControl* column) { return column->SelectItem(row, TRUE); });
  FireSelectionEvent();
}

void Grid::MoveCursor(bool down, bool shift) {
  const long rows = GetRowCount();
  if (GetSelectedCount() == 0) {
    if (rows > 0) SelectItem(0, TRUE);
    return;
  }
  const long from = cursor_;
  bool moved = false;
  if (!down && cursor_ > 0) {
    --cursor_;
    moved = true;
  } else if (down && cursor_ < rows - 1) {
    ++cursor_;
    moved = true;
  }
  const long first = GetFirstVisibleRow();
  if (cursor_ < first) ScrollColumnsTo(cursor_);
  else if (cursor_ >= first + visibleRows_) ScrollColumnsTo(cursor_ - visibleRows_ + 1);
  if (!moved) return;
  if (shift) {
    if (anchor_ == -1) anchor_ = from;
    if ((down && from < anchor_) || (!down && from > anchor_)) {
      ForEachColumn<IListControl>([&](IListControl* column) { return column->SelectItem(from, FALSE); });
      FireSelectionEvent();
    }
    SelectOnly(cursor_);
    return;
  }
  ClearAllSelected();
  anchor_ = -1;
  SelectOnly(cursor_);
}

HRESULT Grid::OnKeyPress(const KeyEvent* key) {
  if (!key) return E_FAIL;
  const bool shift = (key->modifiers & kModifierShift) != 0;
  const long rows = GetRowCount();
  switch (key->code) {
    case kKeyUp:
      MoveCursor(false, shift);
      break;
    case kKeyDown:
      MoveCursor(true, shift);
      break;
    case kKeyPageUp:
      PageBy(-1);
      break;
    case kKeyPageDown:
      PageBy(1);
      break;
    case kKeyHome:
      ScrollColumnsTo(0);
      ClearAllSelected();
      SelectItem(0, TRUE);
      break;
    case kKeyEnd:
      ScrollColumnsTo(std::max(0L, rows - 1));
      ClearAllSelected();
      SelectItem(rows - 1, TRUE);
      break;
    default:
      break;
  }
  return E_FAIL;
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
  if (!source || *source) return E_INVALIDARG;
  if (!source_.IsSet()) return E_FAIL;
  return source_.CopyTo(source);
}

HRESULT Grid::RowInserted(IKestrinLogRecordSource* source, long row) {
  if (!source || row == -1) return S_OK;
  RefreshRowCount();
  const long first = GetFirstVisibleRow();
  if (row >= first && row <= first + visibleRows_) RefreshRows(row, std::min(first + visibleRows_, rowCount_ - 1), false);
  for (const auto& column : Columns()) {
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

HRESULT Grid::RowsChanged(IKestrinLogRecordSource* source) {
  if (!source) return S_OK;
  RefreshRowCount();
  const long first = GetFirstVisibleRow();
  RefreshRows(first, first + visibleRows_, false);
  long selected = 0;
  long count = 1;
  if (GetSelectedCount() == 0 || FAILED(GetSelectedItems(&selected, &count)) || count == 0) selected = 0;
  ClearAllSelected();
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
  if (row >= first && row <= first + visibleRows_) RefreshRows(row, row, false);
  return S_OK;
}

HRESULT Grid::SetInitialFocus(BOOL on) {
  if (!site()) return E_FAIL;
  if (!on) return S_OK;
  InterfacePtr<IFocusManager> focus;
  const HRESULT hr = CreateSiteObject(site(), IID_IHostServices, focus.Receive());
  if (FAILED(hr)) return hr;
  return focus->SetInitialFocus(Identity());
}

HRESULT Grid::SetFocusState(BOOL focused) {
  focused_ = focused != FALSE;
  Invalidate(0);
  return S_OK;
}

// ---- Header drag

long Grid::DividerAt(POINT point) {
  if (strips_.empty()) return -1;
  const long top = Border() + DividerWidth(0);
  if (point.y < top + 1 || point.y > top + headerHeight_ - 1) return -1;
  for (size_t i = 0; i < strips_.size(); ++i) {
    if (strips_[i].left - resizeWidth_ <= point.x && point.x <= strips_[i].right + resizeWidth_) {
      const long divider = static_cast<long>(i) - 1;
      return divider >= 0 && divider < GetColumnCount() ? divider : -1;
    }
  }
  return -1;
}

HRESULT Grid::SizeColumnTo(IUnknown* column, long width, bool refuseClamped, bool layOut) {
  const auto placed = FaceOf<IOstrelComponent>(column);
  if (!placed.IsSet()) return E_FAIL;
  SIZE size{};
  placed->GetSize(&size);
  long clamped = width;
  if (const auto limits = FaceOf<ISizeConstraints>(column); limits.IsSet()) {
    SIZE minimum{};
    SIZE maximum{};
    limits->GetMinSize(&minimum);
    limits->GetMaxSize(&maximum);
    clamped = std::max(minimum.cx, std::min(maximum.cx, width));
  }
  if (refuseClamped && clamped != width) return E_FAIL;
  placed->SetSize({clamped, size.cy});
  if (layOut) {
    LayOut();
    Invalidate(0);
  }
  return S_OK;
}

HRESULT Grid::SizeColumn(IUnknown* column, long width) { return SizeColumnTo(column, width, fixedWidth_ != FALSE); }

HRESULT Grid::OnButtonDown(const MouseEvent* event) {
  if (!event || (event->flags & kMouseRight)) return E_FAIL;
  const POINT point{event->x, event->y};
  if (event->flags & kMouseDoubleClick) {
    const auto columns = Columns();
    InterfacePtr<ISubGridColumn> sub;
    if (!columns.empty() && SUCCEEDED(columns[0]->GetSubColumn(0, sub.Receive()))) {
      POINT position{};
      if (const auto placed = FaceOf<IOstrelComponent>(columns[0].Get()); placed.IsSet()) placed->GetPosition(&position);
      POINT at{point.x - position.x, point.y - position.y};
      long row = -1;
      if (SUCCEEDED(sub->HitTest(&at, &row)) && row >= 0 && row < GetRowCount()) {
        ListItemFunctor activated(Identity(), row);
        NotifyListeners(activated);
      }
    }
  }
  const long divider = DividerAt(point);
  const long count = GetColumnCount();
  if (divider < 0 || (fixedWidth_ && divider == count - 1) || divider + 1 >= count) return E_FAIL;
  const auto columns = Columns();
  dragLeft_ = FaceOf<IOstrelComponent>(columns[divider].Get());
  dragRight_ = FaceOf<IOstrelComponent>(columns[divider + 1].Get());
  if (!dragLeft_.IsSet() || !dragRight_.IsSet()) {
    EndDrag();
    return E_FAIL;
  }
  CaptureMouse();
  dragging_ = true;
  dragStart_ = point;
  dragLeft_->GetSize(&leftStart_);
  dragRight_->GetSize(&rightStart_);
  bothResizable_ = IsResizable(dragLeft_.Get()) && IsResizable(dragRight_.Get());
  return S_OK;
}

HRESULT Grid::OnMouseMove(const MouseEvent* event) {
  if (!event || (event->flags & kMouseRight)) return E_FAIL;
  const POINT point{event->x, event->y};
  if (!dragging_) {
    const long divider = DividerAt(point);
    if (divider < 0) {
      hoverCursor_.reset();
      return E_FAIL;
    }
    if (divider < GetColumnCount() - 1 && cursorId_ != -1 && !hoverCursor_) {
      const auto columns = Columns();
      if (IsResizable(columns[divider].Get()) && IsResizable(columns[divider + 1].Get())) {
        hoverCursor_ = std::make_unique<ScopedCursor>(site(), 0, cursorId_);
      }
    }
    return S_OK;
  }
  const long dx = point.x - dragStart_.x;
  const long m = minWidth_;
  if (fixedWidth_) {
    if (!bothResizable_) return S_OK;
    long left = leftStart_.cx + dx;
    long right = rightStart_.cx - dx;
    if (left < m) {
      right -= m - left;
      left = m;
    }
    if (right < m) {
      left -= m - right;
      right = m;
    }
    // Both widths change before the layout, which would otherwise share
    // out the difference of the first change over every column.
    if (SUCCEEDED(SizeColumnTo(dragLeft_.Get(), left, true, false)) &&
        FAILED(SizeColumnTo(dragRight_.Get(), right, true, false))) {
      SizeColumnTo(dragLeft_.Get(), leftStart_.cx, true, false);
    }
    LayOut();
    Invalidate(0);
  } else {
    SizeColumnTo(dragLeft_.Get(), std::max(m, leftStart_.cx + dx), false);
  }
  return S_OK;
}

void Grid::EndDrag() {
  dragging_ = false;
  dragLeft_.Release();
  dragRight_.Release();
  bothResizable_ = false;
}

HRESULT Grid::OnButtonUp(const MouseEvent* event) {
  if (!event) return E_FAIL;
  const bool wasDragging = dragging_;
  if (dragging_) {
    ReleaseMouse();
    EndDrag();
  }
  if (DividerAt({event->x, event->y}) < 0) hoverCursor_.reset();
  return wasDragging ? S_OK : E_FAIL;
}

HRESULT Grid::OnMouseLeave(const MouseEvent*) {
  if (!dragging_) hoverCursor_.reset();
  return S_OK;
}
