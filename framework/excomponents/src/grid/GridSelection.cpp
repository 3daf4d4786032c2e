/*
 * Keeps one row selection across the grid's columns: changes go to every column, and questions are
 * answered by the first. SetItemSelected and ClearAllSelected raise no event of the grid, while
 * SelectItem and ClearSelection do, so a larger change is made quietly and finished with one of
 * the latter. cursor_ is the row the arrow keys move from, and anchor_ is the fixed end of a shift
 * range, -1 when there is none.
 */
#include "excomponents/grid/Grid.h"

#include <algorithm>

#include "core/components/EventFunctors.h"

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
  // Done even when the cursor stands at an end and did not move, so a view scrolled away comes
  // back to it. Further down, the cursor takes the last slot: row 12 with 10 visible rows makes 3
  // the first row.
  if (cursor_ < first) ScrollColumnsTo(cursor_);
  else if (cursor_ >= first + visibleRows_) ScrollColumnsTo(cursor_ - visibleRows_ + 1);
  if (!moved) return;
  if (shift) {
    if (anchor_ == -1) anchor_ = from;
    // Moving back toward the anchor gives up the row being left: with anchor 3 and cursor 5, up
    // deselects 5 and goes to 4, while down would add 6.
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
      // Without rows this asks for row -1, which SelectItem refuses.
      SelectItem(rows - 1, TRUE);
      break;
    default:
      break;
  }
  // Handled keys answer E_FAIL too, so the result does not tell whether a key was used.
  return E_FAIL;
}
