#pragma once
// "nativeradiobutton": a radio BUTTON window in the radio group of its
// container. The user turns it on (never off); the group turns the one that
// was on off.
#include "controls/native/NativeToggleBase.h"
#include "core/containers/RadioGroupMember.h"
#include "interfaces/ControlClasses.h"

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
