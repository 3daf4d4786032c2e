#pragma once
// One item of a check-list box, made from its "checklistitem" element: the
// list item's text and a checked state ("initialcheckedstate", default off)
// that it keeps in step with the box. A change the box refuses is turned
// back. Toggle events go to its IToggleListener listeners.
#include "core/collections/ListenerList.h"
#include "core/components/ListItem.h"
#include "interfaces/ControlState.h"
#include "interfaces/ExtendedFaces.h"

class CheckListItem final : public AddFaces<ListItem, IToggleState> {
 public:
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;

  // IToggleState: a new state is handed to the owning box at the item's
  // index; when the box fails, the old state is kept and the failure given.
  long STDMETHODCALLTYPE GetState() override { return state_; }
  HRESULT STDMETHODCALLTYPE SetState(long state) override;

  // IEventSource: the toggle listeners.
  HRESULT STDMETHODCALLTYPE AddListener(IUnknown* listener) override { return toggleListeners_.AddListener(listener); }
  HRESULT STDMETHODCALLTYPE RemoveListener(IUnknown* listener) override {
    return toggleListeners_.RemoveListener(listener);
  }

  // The box that shows the item (not held: the box holds its items); none
  // once the item leaves it.
  void SetBox(ICheckListBox* box) { box_ = box; }
  // Unchecked, telling nobody: an item added by code starts so.
  void ClearState() { state_ = 0; }

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  ICheckListBox* box_ = nullptr;
  long state_ = 0;
  ListenerList toggleListeners_;
};
