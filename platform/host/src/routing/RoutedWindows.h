#pragma once
// Every window the host routes: the windows its window service created or
// attached, each subclassed so that its messages go first to its component's
// INativeMessageHandler. The handler's answer decides what follows:
//  - S_OK (any success but OSTREL_S_PASSON): handled, its result returned;
//  - OSTREL_S_PASSON: the window's own procedure, as it stands;
//  - a failure: the host's handling of windows that host windowless
//    components (HostedWindow: windows of the host's class, and native
//    containers of a class of their own), then the window's own procedure.
// Framework menu messages go to the menu's components, and notifications of
// child windows are reflected to the child's handler, before all that.
// Components are not held: a component owns its window and gives it back
// before it goes; only while one of its messages is handled is it held. A
// window that stops being routed (given back, destroyed, or still open when
// the host ends) takes with it everything the host holds of its components:
// the hovered one, the focus, a pressed button, the mouse capture and the
// tooltips. GUI thread only.
#include <windows.h>

#include <map>
#include <memory>

#include "windows/HostedWindow.h"

class RoutedWindows {
 public:
  static RoutedWindows& Instance();

  // Subclasses the window for the component; routing an already routed
  // window changes its component.
  void Add(HWND window, IUnknown* component);
  // Gives the window its own procedure back; false when it was not routed.
  bool Remove(HWND window);
  // Removes every route to `component`, which is going away while windows
  // routed to it may live on: a message posted to them later (a mouse
  // leaving) must not reach the freed object.
  void RemoveComponent(IUnknown* component);
  bool IsRouted(HWND window) const { return routes_.count(window) != 0; }
  // The component of a routed window, or null (not AddRef'd).
  IUnknown* ComponentOf(HWND window) const;
  // The host's state of a window that hosts windowless components, or null.
  std::shared_ptr<HostedWindow> HostingOf(HWND window) const;
  // Stops routing every window (host shutdown): a window still open then
  // must not route its next message, nor release what the host holds of its
  // components, into libraries that are unloaded next.
  void RemoveAll();

 private:
  struct Route {
    IUnknown* component;
    WNDPROC original;
    // Shared with a message being handled, which may outlive the route.
    std::shared_ptr<HostedWindow> hosting;  // null for plain native controls
  };

  using Routes = std::map<HWND, Route>;

  // Gives the window its own procedure back and lets go of what the host
  // holds of its components, without calling into them; the next route.
  Routes::iterator Unroute(Routes::iterator route);
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  Routes routes_;
};

// Hands one message to the component's INativeMessageHandler; E_NOINTERFACE
// when it has none.
HRESULT DeliverNativeMessage(IUnknown* component, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
