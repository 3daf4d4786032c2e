/*
 * Scrolls the rows by whole rows and the columns by pixels, and keeps the scroll bars in step.
 * Every row scroll ends in ScrollToRow, which passes the row to each column, updates the bar and
 * asks the data source for the rows now shown. ValueChanged brings bar movements into the same
 * path, while a horizontal change stores scrollX_ and lays out again. Scrolling by steps, by pages
 * or into view goes through the vertical bar and does nothing without it.
 */
#include "excomponents/grid/Grid.h"

#include <algorithm>

#include "core/com/FaceOf.h"

// ---- Scrolling: the rows by the vertical bar, the columns by the horizontal one

HRESULT Grid::ScrollToRow(long* row) {
  if (!row) return E_INVALIDARG;
  // A bar that reports a row already shown stops here instead of starting another round.
  if (GetFirstVisibleRow() == *row) return S_OK;
  const long wanted = *row;
  // A column may write back a different row, so each one gets the wanted row afresh; afterwards
  // *row holds the last column's answer.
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
  // visibleRows_ may count a cut row, so the row is brought one slot further up than the last.
  // With first row 0 and 10 visible rows, row 10 scrolls by 2 and becomes the next to last of rows
  // 2 to 11.
  if (row > first + visibleRows_ - 1) ScrollRowsBy(row - (first + visibleRows_) + 2);
  else if (row < first) ScrollRowsBy(-(first - row));
}

HRESULT Grid::RefreshRows(long from, long to, bool reset) {
  if (!source_.IsSet()) return E_FAIL;
  if (visibleRows_ <= 0) return S_OK;
  const long first = GetFirstVisibleRow();
  // -1 widens that end beyond the window: with first row 5 and 10 visible rows, -1 for both asks
  // for rows 4 to 16.
  if (from == -1) from = first - 1;
  if (to == -1) to = first + visibleRows_ + 1;
  if (to < from) return E_INVALIDARG;
  from = std::max(0L, from);
  // Cut to the existing rows the range may come out empty, as it does without rows. That is a
  // success, and the source is then not reset.
  to = std::min(GetRowCount() - 1, to);
  if (to < from) return S_OK;
  if (reset) source_->ResetRows();
  GridRowRange range{from, to};
  return source_->GetRows(&range);
}

// Rounds down, unlike visibleRows_: 105 pixels with rows of 20 hold 5 whole rows, so the highest
// first row of 100 is 95.
long Grid::WholeRowsInView() {
  const long available = RowAreaHeight();
  return available > 0 && rowHeight_ > 0 ? available / rowHeight_ : 0;
}

long Grid::HighestFirstRow() { return std::max(0L, GetRowCount() - WholeRowsInView()); }

void Grid::KeepFirstRowWithinRows() {
  // Here and not through the bar's range: a grid without a bar would go on
  // showing empty slots past the rows left.
  const long highest = HighestFirstRow();
  if (GetFirstVisibleRow() > highest) ScrollColumnsTo(highest);
}

void Grid::UpdateVerticalBar(bool pageChanged) {
  if (!vertical_.IsSet()) return;
  const long fit = WholeRowsInView();
  const long highest = HighestFirstRow();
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

// Answers S_FALSE when a bar was taken, which tells the callers to update it, and S_OK when a null
// bar took the old one away. A bar without IValueControl leaves the previous one in place.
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
  // COM promises equal pointers for one object only through IUnknown, so both sides are compared
  // by that interface.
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
