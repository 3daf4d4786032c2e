#pragma once
// "nativepushbutton": a BUTTON window that tells its listeners when it is
// pressed, released and clicked; its "style" makes it the default or the
// cancel button of its window. It is activatable as the self-drawn button
// is, so that the same actors (closing its window) attach to either kind.
#include "controls/native/NativeControl.h"
#include "interfaces/Activatable.h"
#include "interfaces/ControlClasses.h"

class NativePushButton : public AddFaces<NativeControl, IActivatable> {
 public:
  enum Role : long { kPlainButton = 0, kDefaultButton = 1, kCancelButton = 2 };

  // "focusable", "style" ("default" or "cancel", any case), the tooltips and
  // the common native attributes; "icon" is reported as not implemented.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE HandleMessage(NativeMessage* message) override;
  BOOL STDMETHODCALLTYPE UsesMnemonicMarkup() override { return TRUE; }
  // On the window's face, not in a field: the face colour behind it.
  HBRUSH STDMETHODCALLTYPE CtlColor(HDC deviceContext) override;

  BOOL STDMETHODCALLTYPE IsDefaultButton() override { return role_ == kDefaultButton; }
  BOOL STDMETHODCALLTYPE IsCancelButton() override { return role_ == kCancelButton; }

  // IActivatable: E_FAIL while hidden or disabled; else tells the listeners.
  HRESULT STDMETHODCALLTYPE Activate() override;

 private:
  // The window's click or key: tells the listeners.
  void Activated();


  Role role_ = kPlainButton;
  bool pressed_ = false;
};
