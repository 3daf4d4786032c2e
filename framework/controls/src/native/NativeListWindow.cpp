/*
 * Gives list controls their item operations by handing each call, with the window handle, to
 * items_. SetItemText adds a step of its own, carrying the selection across the change, and
 * NotifySelection sends the listeners the selection event.
 */
#include "controls/native/NativeListWindow.h"

#include "core/components/EventFunctors.h"

void NativeListWindow::NotifySelection() {
  SelectionFunctor changed(Identity());
  NotifyListeners(changed);
}

HRESULT NativeListWindow::InsertItem(IKSOXmlElement* item, long index) {
  return items_.Insert(GetWindow(), item, index);
}

HRESULT NativeListWindow::RemoveItem(long index) { return items_.Remove(GetWindow(), index); }

HRESULT NativeListWindow::RemoveAllItems() { return items_.RemoveAll(GetWindow()); }

long NativeListWindow::FindItem(ITextObject* text, long start, BOOL exact, BOOL backward) {
  return items_.Find(GetWindow(), text, start, exact, backward);
}

long NativeListWindow::GetTopIndex() { return items_.TopIndex(GetWindow()); }

HRESULT NativeListWindow::SetTopIndex(long index) { return items_.SetTopIndex(GetWindow(), index); }

long NativeListWindow::GetItemCount() { return items_.Count(GetWindow()); }

HRESULT NativeListWindow::GetItemText(long index, ITextObject** text) {
  return items_.Text(GetWindow(), index, text);
}

long NativeListWindow::GetItemTextLength(long index) { return items_.TextLength(GetWindow(), index); }

HRESULT NativeListWindow::SetItemText(ITextObject* text, long index) {
  // Read before the text is replaced, because the answer may differ afterwards; a selected item is
  // selected again once SetText succeeds.
  const bool selected = IsSelected(index);
  const HRESULT hr = items_.SetText(GetWindow(), text, index);
  if (SUCCEEDED(hr) && selected) Reselect(index);
  return hr;
}
