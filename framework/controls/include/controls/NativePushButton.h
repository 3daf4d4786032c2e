#pragma once
// "nativepushbutton": a BUTTON window that tells its listeners when it is
// pressed, released and clicked; its "style" makes it the default or the
// cancel button of its window.
#include "controls/NativeControl.h"

OSTREL_GUID(CLSID_NativePushButton, 0x60B63BE0, 0xCD12, 0x11D3, 0x94, 0xE8, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);

class NativePushButton : public NativeControl {
 public:
  enum Role : long { kPlainButton = 0, kDefaultButton = 1, kCancelButton = 2 };

  // "focusable", "style" ("default" or "cancel", any case), the tooltips and
  // the common native attributes; "icon" is reported as not implemented.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE HandleMessage(NativeMessage* message) override;
  BOOL STDMETHODCALLTYPE UsesMnemonicMarkup() override { return TRUE; }

  BOOL STDMETHODCALLTYPE IsDefaultButton() override { return role_ == kDefaultButton; }
  BOOL STDMETHODCALLTYPE IsCancelButton() override { return role_ == kCancelButton; }

 private:
  void Activate();

  Role role_ = kPlainButton;
  bool pressed_ = false;
};
