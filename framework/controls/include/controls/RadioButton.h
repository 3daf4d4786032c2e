#pragma once
// "radiobutton" and "radiobox": a toggle button in the radio group of its
// container. The user can only switch it on; the group then switches the
// member that was on off, quietly.
#include "controls/ToggleButton.h"
#include "core/RadioGroupMember.h"

OSTREL_GUID(CLSID_RadioButton, 0xED805E41, 0xEE3B, 0x11D3, 0x95, 0x0C, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);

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
