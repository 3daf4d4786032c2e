#pragma once
// "nativepushbutton": a BUTTON window that tells its listeners when it is
// pressed, released and clicked; its "style" makes it the default or the
// cancel button of its window.
#include "controls/native/NativeControl.h"
#include "interfaces/ControlClasses.h"

class NativePushButton : public NativeControl {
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

 private:
  void Activate();

  Role role_ = kPlainButton;
  bool pressed_ = false;
};
