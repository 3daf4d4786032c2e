#pragma once
// "nativeradiobutton": a radio BUTTON window in the radio group of its
// container. The user turns it on (never off); the group turns the one that
// was on off.
#include "controls/NativeToggleBase.h"
#include "core/RadioGroupMember.h"

OSTREL_GUID(CLSID_NativeRadioButton, 0xED805E43, 0xEE3B, 0x11D3, 0x95, 0x0C, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);

class NativeRadioButton : public NativeToggleBase {
 public:
  NativeRadioButton() : member_(Identity()) {}

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  // "initialstate", the tooltips and the common native attributes.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE HandleMessage(NativeMessage* message) override;
  // Turning on tells the group, which turns the member that was on off.
  HRESULT STDMETHODCALLTYPE SetState(long state) override;
  // The user turns a radio button on, never off (E_FAIL).
  HRESULT STDMETHODCALLTYPE ChangeState(long state) override;
  // Leaves the group before the window goes.
  HRESULT STDMETHODCALLTYPE ReleaseResources() override;

 private:
  RadioGroupMember member_;
};
