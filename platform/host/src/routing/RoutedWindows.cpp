#include "routing/RoutedWindows.h"

#include "core/com/FaceOf.h"
#include "core/com/InterfacePtr.h"
#include "core/com/Result.h"
#include "interfaces/ComponentContainer.h"
#include "input/MouseCapture.h"
#include "input/Tooltips.h"
#include "interfaces/NativeWindow.h"
#include "windows/ChildNotifications.h"
#include "routing/MenuMessages.h"
#include "routing/OpenPopups.h"
#include "windows/WindowService.h"

namespace {

bool IsHostClass(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return lstrcmpiA(name, WindowService::kClassName) == 0;
}

// A class of the system's controls (a button, an edit, a list...), which
// draw themselves.
bool IsSystemClass(HWND window) {
  const auto module = reinterpret_cast<HMODULE>(GetClassLongPtrA(window, GCLP_HMODULE));
  return !module || module == GetModuleHandleA("user32.dll") || module == GetModuleHandleA("comctl32.dll");
}

// Windows of the host's class, and native containers of classes of their
// own (a placeholder), paint and route input for the windowless components
// inside them.
bool HostsWindowless(HWND window, IUnknown* component) {
  if (IsHostClass(window)) return true;
  return FaceOf<IComponentContainer>(component).IsSet() && !IsSystemClass(window);
}

}  // namespace

HRESULT DeliverNativeMessage(IUnknown* component, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto handler = FaceOf<INativeMessageHandler>(component);
  if (!handler.IsSet()) return E_NOINTERFACE;
  NativeMessage record{message, wParam, lParam, 0};
  const HRESULT hr = handler->HandleMessage(&record);
  *result = record.result;
  return hr;
}

RoutedWindows& RoutedWindows::Instance() {
  static RoutedWindows windows;
  return windows;
}

void RoutedWindows::Add(HWND window, IUnknown* component) {
  auto found = routes_.find(window);
  if (found == routes_.end()) {
    const auto original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RoutedWindows::Procedure)));
    found = routes_.emplace(window, Route{nullptr, original, nullptr}).first;
  }
  found->second.component = component;
  found->second.hosting =
      HostsWindowless(window, component) ? std::make_shared<HostedWindow>(window, component) : nullptr;
}

RoutedWindows::Routes::iterator RoutedWindows::Unroute(Routes::iterator route) {
  const HWND window = route->first;
  SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(route->second.original));
  // A message being handled may still hold the hosting: it must find
  // nothing of the components left to call.
  if (route->second.hosting) route->second.hosting->LetGo();
  MouseCapture::Instance().WindowGone(window);
  Tooltips::Instance().WindowGone(window);
  return routes_.erase(route);
}

bool RoutedWindows::Remove(HWND window) {
  const auto found = routes_.find(window);
  if (found == routes_.end()) return false;
  Unroute(found);
  return true;
}

void RoutedWindows::RemoveComponent(IUnknown* component) {
  for (auto route = routes_.begin(); route != routes_.end();) {
    route = route->second.component == component ? Unroute(route) : std::next(route);
  }
}

void RoutedWindows::RemoveAll() {
  while (!routes_.empty()) Unroute(routes_.begin());
}

IUnknown* RoutedWindows::ComponentOf(HWND window) const {
  const auto found = routes_.find(window);
  return found != routes_.end() ? found->second.component : nullptr;
}

std::shared_ptr<HostedWindow> RoutedWindows::HostingOf(HWND window) const {
  const auto found = routes_.find(window);
  return found != routes_.end() ? found->second.hosting : nullptr;
}

LRESULT CALLBACK RoutedWindows::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Instance().Dispatch(window, message, wParam, lParam);
}

LRESULT RoutedWindows::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto found = routes_.find(window);
  if (found == routes_.end()) return DefWindowProcA(window, message, wParam, lParam);
  IUnknown* component = found->second.component;
  // Held while its message is handled: a handler may run a modal loop (a
  // menu, a message box) in which the window is closed and taken down, and
  // comes back to a tree that must still be whole. It goes when the
  // handling is over.
  const InterfacePtr<IUnknown> handling(component);
  const WNDPROC original = found->second.original;
  const bool plainControl = !found->second.hosting;

  if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) Tooltips::Instance().Relay(window, message, wParam, lParam);
  OpenPopups& popups = OpenPopups::Instance();
  popups.Mouse(window, message, lParam);
  if ((message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) || (message == WM_ACTIVATEAPP && !wParam)) {
    popups.Deactivated(window);
  }
  // A click into an open popup leaves the activation with its owner, which
  // would close the popup on losing it.
  if (message == WM_MOUSEACTIVATE && popups.IsOpen(GetAncestor(window, GA_ROOT))) return MA_NOACTIVATE;

  LRESULT result = 0;
  // A framework menu's entry names its component: it comes first, as a
  // child's notification does.
  if (RouteMenuMessage(window, message, wParam, lParam, &result)) return result;
  const HWND child = NotifyingChild(window, message, wParam, lParam);
  if (child && child != window && IsRouted(child)) {
    const HRESULT reflected = DeliverNativeMessage(ComponentOf(child), message, wParam, lParam, &result);
    if (SUCCEEDED(reflected) && reflected != OSTREL_S_PASSON) return result;
  }
  // The parts of a system control (the list and the edit field of a combo
  // box) notify the control itself. Their codes overlap the control's own
  // (a list's selection change is a combo box's), so its component, which
  // hears its own notifications reflected from its parent, would take them
  // for those and keep them from the control: a combo box would never close
  // its list.
  if ((message == WM_COMMAND || message == WM_NOTIFY) && child && child != window && !IsRouted(child) &&
      IsSystemClass(window)) {
    return CallWindowProcA(original, window, message, wParam, lParam);
  }

  // A click gives a native control the system focus without the host:
  // the window's record follows, so that Tab goes on from there.
  if (message == WM_SETFOCUS && plainControl) {
    if (FocusState* focus = HostedWindow::FocusOf(window)) focus->NativeFocusTaken(component);
  }

  const HRESULT hr = DeliverNativeMessage(component, message, wParam, lParam, &result);
  if (SUCCEEDED(hr) && hr != OSTREL_S_PASSON) return result;
  if (hr != OSTREL_S_PASSON) {
    if (message == WM_NCDESTROY) {
      // Destroyed without the window service (with its parent): stop routing.
      Remove(window);
      return CallWindowProcA(original, window, message, wParam, lParam);
    }
    // Looked up again: the handler may have detached the window.
    if (const auto hosting = HostingOf(window)) {
      if (hosting->Handle(message, wParam, lParam, &result)) return result;
    }
  }
  return CallWindowProcA(original, window, message, wParam, lParam);
}
