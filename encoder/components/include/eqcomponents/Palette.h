#pragma once
// "palette": the framework's window as a floating tool window that does not
// swallow the keys meant for the window it belongs to. A key it does not
// handle goes to the component of its container whose window is the
// palette's parent window; Alt with a key activates that window and hands it
// the key as a system key (menus open as if the key were pressed there). A
// palette without the tool-window style handles keys as any window does.
// Registered with its window's focus manager while it lives. Attributes: the
// window's.
#include "core/windows/Window.h"
#include "interfaces/FocusManager.h"
#include "interfaces/Input.h"

OSTREL_GUID(CLSID_Palette, 0x74D344C3, 0xED6A, 0x4C94, 0x8C, 0x15, 0xC1, 0x7E, 0xD5, 0xBA, 0xA2, 0x5F);

class Palette final : public AddFaces<Window, IKeyboardInput> {
 public:
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  void STDMETHODCALLTYPE Shutdown() override;

  // IKeyboardInput: only key presses are forwarded; the rest are not handled
  // (E_FAIL).
  HRESULT STDMETHODCALLTYPE OnKeyDown(const KeyEvent* key) override;
  HRESULT STDMETHODCALLTYPE OnKeyPress(const KeyEvent*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE OnKeyUp(const KeyEvent*) override { return E_FAIL; }

  // The long parameter of the system key sent for Alt with a key: context
  // bit 29 (Alt held) and scan code 0x21, plus the repeat count.
  static constexpr LPARAM kSystemKeyBits = 0x20210000;

 private:
  HWND ParentWindow();
  bool IsToolWindow();
  HRESULT ForwardKey(const KeyEvent* key);
  HRESULT ForwardAltKey(const KeyEvent* key);

  InterfacePtr<IFocusManager> focusManager_;
};
