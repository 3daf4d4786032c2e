/*
 * Lets a palette with the tool-window style pass its key presses to the window it floats over.
 * OnKeyDown chooses the road: plain keys go to the component in the parent container that has that
 * native window, and Alt keys are sent to the window itself as a system key message. Configure and
 * Shutdown enter the palette with the host's focus manager and take it out again.
 */
#include "eqcomponents/Palette.h"

#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "core/windows/HostWindow.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/HostServices.h"

HRESULT Palette::Configure(IKSOXmlElement* element) {
  const HRESULT hr = Window::Configure(element);
  if (FAILED(hr)) return hr;
  InterfacePtr<IHostServices> services;
  // Registration is optional: without a focus manager Configure still succeeds, and Shutdown finds
  // the pointer empty.
  if (SUCCEEDED(CreateSiteObject(site(), IID_IHostServices, services.Receive())) &&
      SUCCEEDED(focusManager_.QueryFrom(services.Get()))) {
    focusManager_->RegisterWindow(static_cast<IWindow*>(this));
  }
  return hr;
}

void Palette::Shutdown() {
  if (focusManager_.IsSet()) focusManager_->UnregisterWindow(static_cast<IWindow*>(this));
  focusManager_.Release();
  Window::Shutdown();
}

HWND Palette::ParentWindow() {
  // A floating palette is owned by its window rather than parented.
  const HWND window = GetWindow();
  if (!window) return nullptr;
  const HWND owner = ::GetWindow(window, GW_OWNER);
  return owner ? owner : ::GetParent(window);
}

bool Palette::IsToolWindow() {
  const HWND window = GetWindow();
  return window && (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
}

HRESULT Palette::OnKeyDown(const KeyEvent* key) {
  if (!key) return E_INVALIDARG;
  if (!IsToolWindow()) return E_FAIL;
  return (key->flags & kKeyFlagAlt) ? ForwardAltKey(key) : ForwardKey(key);
}

HRESULT Palette::ForwardKey(const KeyEvent* key) {
  const HWND parentWindow = ParentWindow();
  InterfacePtr<IComponentContainer> container;
  if (!parentWindow || FAILED(GetParent(container.Receive())) || !container.IsSet()) return E_FAIL;
  const long count = container->GetCount();
  for (long index = 0; index < count; ++index) {
    InterfacePtr<IUnknown> child;
    // The component wanted is the one whose native window is the parent window; siblings with
    // another window are passed over.
    if (FAILED(container->GetAt(index, child.Receive())) || NativeWindowOf(child.Get()) != parentWindow) continue;
    const auto keyboard = FaceOf<IKeyboardInput>(child.Get());
    return keyboard.IsSet() ? keyboard->OnKeyDown(key) : E_FAIL;
  }
  return E_FAIL;
}

HRESULT Palette::ForwardAltKey(const KeyEvent* key) {
  const HWND parentWindow = ParentWindow();
  if (!parentWindow) return E_FAIL;
  SetActiveWindow(parentWindow);
  SetFocus(parentWindow);
  // The character the Alt key made here would beep in the palette.
  MSG pending{};
  PeekMessageA(&pending, nullptr, WM_SYSCHAR, WM_SYSCHAR, PM_REMOVE);
  // The repeat count fills the low bits of lParam: with a count of 2 the message carries
  // 0x20210002.
  SendMessageA(parentWindow, WM_SYSKEYDOWN, key->code, kSystemKeyBits + static_cast<LPARAM>(key->repeat));
  return S_OK;
}
