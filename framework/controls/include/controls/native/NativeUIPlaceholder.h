#pragma once
// "nativeuiplaceholder": a plain window of its own class that holds the place
// of native UI made elsewhere (its windows go inside it). With "bgcolor" it
// paints its background in that colour.
#include "core/components/NativeControlBase.h"
#include "interfaces/ControlClasses.h"

class NativeUIPlaceholder : public NativeControlBase {
 public:
  static constexpr char kWindowClass[] = "VYNUIPlaceholderClass";

  // "bgcolor" and the common native attributes. E_FAIL when the window does
  // not exist after its creation.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE HandleMessage(NativeMessage* message) override;

  bool HasBackground() const { return background_ <= 0xFFFFFF; }
  COLORREF Background() const { return background_; }

 private:
  COLORREF background_ = 0xFFFFFFFF;  // none
};

// Registers the placeholder's window class once per process, with the
// default window procedure, under this module's own instance handle (a class
// every module of the process can use). S_OK when it is registered.
HRESULT RegisterPlaceholderClass();
