/*
 * Keeps one list item's check state in step with the box that draws it and tells toggle listeners
 * of changes.
 */
#include "excomponents/native/CheckListItem.h"

#include "core/components/EventFunctors.h"

HRESULT CheckListItem::Configure(IKSOXmlElement* element) {
  const HRESULT hr = ListItem::Configure(element);
  if (FAILED(hr)) return hr;
  BOOL checked = FALSE;
  element->GetAttributeBool("initialcheckedstate", &checked);
  state_ = checked ? 1 : 0;
  return S_OK;
}

HRESULT CheckListItem::SetState(long state) {
  if (state == state_) return S_OK;
  const long previous = state_;
  // Stored before the call, because the box compares the item's state and would otherwise call
  // back here without end.
  state_ = state;
  const HRESULT hr = box_ ? box_->SetChecked(GetIndex(), state) : E_FAIL;
  // Without a box, or if it refuses, the old state returns and listeners hear nothing.
  if (FAILED(hr)) {
    state_ = previous;
    return hr;
  }
  ToggleFunctor toggled(static_cast<IToggleState*>(this));
  toggleListeners_.NotifyListeners(toggled);
  return S_OK;
}

void CheckListItem::Shutdown() {
  box_ = nullptr;
  ListItem::Shutdown();
}
