#pragma once
// "radiobutton" and "radiobox": a toggle button in the radio group of its
// container. The user can only switch it on; the group then switches the
// member that was on off, quietly.
#include "controls/buttons/ToggleButton.h"
#include "core/containers/RadioGroupMember.h"
#include "interfaces/ControlClasses.h"

class RadioButton : public ToggleButton {
 public:
  RadioButton();

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  void STDMETHODCALLTYPE Shutdown() override;

  // Switching on tells the group.
  HRESULT STDMETHODCALLTYPE SetState(long state) override;
  // E_FAIL for off; S_OK without effect when already on.
  HRESULT STDMETHODCALLTYPE ChangeState(long state) override;

 private:
  RadioGroupMember member_;
};
