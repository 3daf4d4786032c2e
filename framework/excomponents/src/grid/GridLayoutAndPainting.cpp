/*
 * Places the grid's columns side by side and paints what lies between and behind them. A size
 * change runs through OnSized, which works out how many rows the window shows, has the subcolumns
 * keep that many cells and then calls LayOut. LayOut sets the column bounds and records the
 * divider strips that Draw fills later, so the painted strips are those of the last layout.
 */
#include "excomponents/grid/Grid.h"

#include <algorithm>
#include <cstdlib>

#include "controls/common/FocusMarker.h"
#include "core/com/FaceOf.h"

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
  // Spreads the spare width over the columns that stand at neither their minimum nor their
  // maximum. With 11 pixels spare and three such columns, each gets 3 and the first two one more;
  // with -11 each loses 3 and the first two one more, since division rounds toward zero.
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
    // total holds the columns so far with their left dividers. With a border of 1, dividers of 2,
    // no scrolling and a first column 50 wide, the columns start at 3 and 55.
    x = b + DividerWidth(i) + total - scrollX_;
    width = std::max(0L, widths[i]);
    columns[i]->SetBounds({x, top}, {width, height});
    columns[i]->SetVisible(width >= 1 && x <= size.cx - 2 * b);
    total += width + DividerWidth(i);
    strips_.push_back({x - DividerWidth(i), top, x, top + height});
  }
  if (count > 0) strips_.push_back({x + width, top, x + width + DividerWidth(0), top + height});
  // Every change of the row count or of the height lays out: the one place
  // the first visible row is kept within the rows.
  KeepFirstRowWithinRows();
  UpdateVerticalBar(false);
  UpdateHorizontalBar();
  return S_OK;
}

void Grid::OnSized() {
  const long available = RowAreaHeight();
  // Rounds up, so a row cut off at the bottom counts: 105 pixels with rows of 20 give 6.
  const long visible = available > 0 && rowHeight_ > 0 ? (available + rowHeight_ - 1) / rowHeight_ : 0;
  const bool changed = visible != visibleRows_;
  // Stored before the refresh below, because RefreshRows asks for nothing while this is 0.
  visibleRows_ = visible;
  if (changed && visible >= 1 && source_.IsSet()) {
    KeepCellsForWindow(visible);
    RefreshRows(GetFirstVisibleRow(), GetFirstVisibleRow() + visible, false);
  }
  LayOut();
  // LayOut updates the bar without its page increment, so a changed window needs this second call.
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
    // k counts from the top of the window and not from row 0, so the colours stay in place while
    // the rows scroll.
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
    // The strips run from left to right, so the first one past the right border ends the loop.
    if (strip.right > size.cx - b) break;
    if (strip.right > strip.left) surface->FillRectangle(&strip, dividerColour_);
  }
  // The grid itself focused (by Tab): its border shows it, since its rows
  // and columns cover the rest.
  if (VisualComponent::HasFocus() && b > 0) DrawFocusMarker(surface, RECT{0, 0, size.cx, size.cy});
  return S_OK;
}
