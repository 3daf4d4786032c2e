/*
 * Changes column widths, mainly by dragging the dividers in the grid's header. OnButtonDown finds
 * the divider under the pointer and stores the two columns beside it with their widths,
 * OnMouseMove derives new widths from those stored values, and OnButtonUp ends the drag. With
 * fixedWidth_ set, a drag trades width between the two neighbours; otherwise only the left one
 * changes. Drags and outside size requests both go through SizeColumnTo, which applies the
 * column's limits.
 */
#include "excomponents/grid/Grid.h"

#include <algorithm>

#include "core/com/FaceOf.h"
#include "core/components/EventFunctors.h"

// ---- Header drag: column widths by their dividers

bool Grid::IsResizable(IUnknown* column) {
  const auto limits = FaceOf<ISizeConstraints>(column);
  SIZE minimum{};
  SIZE maximum{};
  return limits.IsSet() && SUCCEEDED(limits->GetMinSize(&minimum)) && SUCCEEDED(limits->GetMaxSize(&maximum)) &&
         minimum.cx != maximum.cx;
}

// Strip i lies to the left of column i, so it is divider i - 1, and the strip before the first
// column gives -1. Only the header band reacts, and resizeWidth_ widens the target on both sides:
// a strip from 100 to 102 with a margin of 3 is hit from 97 to 105.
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

// Clamps the width to the column's limits and keeps its height. With refuseClamped, a width
// outside the limits fails and changes nothing. Passing false for layOut lets a caller change
// several columns before one common layout.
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

HRESULT Grid::ChildSizeRequested(IUnknown* child, SIZE size) {
  if (!child) return E_INVALIDARG;
  // A negative width is accepted but changes nothing.
  if (size.cx < 0) return S_OK;
  return SizeColumn(child, size.cx);
}

HRESULT Grid::OnButtonDown(const MouseEvent* event) {
  if (!event || (event->flags & kMouseRight)) return E_FAIL;
  const POINT point{event->x, event->y};
  if (event->flags & kMouseDoubleClick) {
    const auto columns = Columns();
    InterfacePtr<ISubGridColumn> sub;
    if (!columns.empty() && SUCCEEDED(columns[0]->GetSubColumn(0, sub.Receive()))) {
      POINT position{};
      if (const auto placed = FaceOf<IOstrelComponent>(columns[0].Get()); placed.IsSet()) placed->GetPosition(&position);
      // The point is moved into the first column's coordinates before the hit test, and the row
      // found there stands for the whole grid row.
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
  // A drag needs a column on each side, so with three columns dividers 0 and 1 can start one and
  // divider 2 cannot.
  if (divider < 0 || (fixedWidth_ && divider == count - 1) || divider + 1 >= count) return E_FAIL;
  const auto columns = Columns();
  dragLeft_ = FaceOf<IOstrelComponent>(columns[divider].Get());
  dragRight_ = FaceOf<IOstrelComponent>(columns[divider + 1].Get());
  if (!dragLeft_.IsSet() || !dragRight_.IsSet()) {
    // One of the two pointers may already be set, so both are cleared.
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
      // The cursor appears only where both neighbours can change width, and an existing one is
      // kept while the pointer stays on a divider.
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
    // What one side lacks to reach the minimum is taken from the other, so the sum stays the same.
    // With widths 100 and 80, a minimum of 20 and dx = 70, the first result 170 and 10 becomes 160
    // and 20.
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
  // Read before EndDrag clears the flag, since the result tells whether this release ended a drag.
  const bool wasDragging = dragging_;
  if (dragging_) {
    ReleaseMouse();
    EndDrag();
  }
  if (DividerAt({event->x, event->y}) < 0) hoverCursor_.reset();
  return wasDragging ? S_OK : E_FAIL;
}

HRESULT Grid::OnMouseLeave(const MouseEvent*) {
  // The cursor stays during a drag, when the pointer may leave the grid.
  if (!dragging_) hoverCursor_.reset();
  return S_OK;
}
