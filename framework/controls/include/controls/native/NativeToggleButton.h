#pragma once
// "nativetogglebutton" and "nativecheckbox": one class; the element's local
// name chooses a push-like button or a check box. A click flips the state and
// tells the listeners.
#include "controls/native/NativeToggleBase.h"
#include "interfaces/ControlClasses.h"

class NativeToggleButton : public NativeToggleBase {
 public:
  // "initialstate", the four on/off tooltips and the common native
  // attributes; "icon" is reported as not implemented.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE HandleMessage(NativeMessage* message) override;

 protected:
  // The tooltip of the enabled state and the on/off state.
  void UpdateTooltip() override;
};
