/*
 * Enables and disables windows, dialog items and menu items as Boolean conditions change. The
 * three public ways of adding build an entry, which Add checks, connects to its condition and
 * applies. Refresh later reapplies the entries whose condition changed, or the whole list when
 * onlyChanged is zero.
 */
#include "app/EnableElement.h"

#include <algorithm>

#include "app/ValueReference.h"
#include "qvgui/QVResources.h"

CEnableElement::~CEnableElement() {
  for (const Entry& entry : entries_) Forget(entry.window);
}

HRESULT CEnableElement::AddWindow(CBooleanValue* condition, CQVWindow* window) {
  return Add({condition, kWindow, window, -1});
}

HRESULT CEnableElement::AddDialogItem(CBooleanValue* condition, CQVWindow* parent, int item) {
  return Add({condition, kDialogItem, parent, item});
}

HRESULT CEnableElement::AddMenuItem(CBooleanValue* condition, CQVWindow* window, int command) {
  return Add({condition, kMenuItem, window, command});
}

HRESULT CEnableElement::Add(const Entry& entry) {
  if (!entry.condition || !entry.window) return E_INVALIDARG;
  // A target takes one condition, since two would override each other. Kind, window and item
  // together make the target: items 5 and 6 of one dialog are two entries, but item 5 twice is
  // refused.
  const bool known = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.kind == entry.kind && e.window == entry.window && e.item == entry.item;
  });
  if (known) return E_INVALIDARG;
  HRESULT hr = ConnectAndKeep(*this, entry.condition, entries_, entry);
  if (FAILED(hr)) return hr;
  // Observed only once the entry is connected, so a failed Add leaves no observer behind.
  Observe(entry.window, kQVWindowEvent, 0);
  Refresh(0);
  return S_OK;
}

void CEnableElement::Refresh(int onlyChanged) {
  BeginSuppressEvents();
  for (const Entry& entry : entries_) {
    if (!onlyChanged || entry.condition->IsChanged()) Apply(entry);
  }
  EndSuppressEvents();
}

void CEnableElement::Apply(const Entry& entry) {
  // The entry is kept, and a later full Refresh applies it when the window is usable.
  if (!IsUsable(entry.window)) return;
  const BOOL enable = entry.condition->GetValue();
  switch (entry.kind) {
    case kWindow:
      entry.window->Enable(enable);
      break;
    case kDialogItem: {
      CQVWindow item;
      if (item.AttachWindowItem(entry.item, entry.window)) item.Enable(enable);
      // The wrapper lives only for this case, so it lets go of the item before it goes out of
      // scope.
      item.DetachWindowItem();
      break;
    }
    case kMenuItem: {
      // The window's menu is borrowed: detached before the wrapper goes, or
      // the wrapper would destroy it.
      CQVMenu menu;
      entry.window->GetMenu(menu);
      if (menu.GetHandle()) menu.EnableItem(entry.item, enable);
      menu.Detach();
      break;
    }
  }
}
