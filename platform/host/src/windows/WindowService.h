#pragma once
// The native windows of components: registers the host's window class
// "OstrelWindowClass" and creates, destroys, attaches and detaches the windows
// that RoutedWindows routes. A window is created as the child of the nearest
// ancestor component that owns a window; a top-level window (no WS_CHILD) is
// owned by that window when there is one. GUI thread only.
#include <windows.h>

#include <unknwn.h>

#include <functional>

class WindowService {
 public:
  static constexpr char kClassName[] = "OstrelWindowClass";

  // Registers the host's class unless the module has it already.
  static HRESULT RegisterHostClass();

  // A null or empty class name means the host's class. `value1` is the
  // child window's id (the menu of a top-level window), `value2` the
  // creation parameter. The window starts with no size; the component places it.
  static HRESULT Create(DWORD exStyle, const char* className, DWORD style, ULONG_PTR value1, ULONG_PTR value2,
                        IUnknown* component, HWND* window);
  static HRESULT Destroy(HWND window);
  // Told of every top-level window made for a component (null: nobody).
  static void SetTopLevelObserver(std::function<void(IUnknown* component, HWND window)> observer);
  static HRESULT Attach(HWND window, IUnknown* component);
  static HRESULT Detach(HWND window);
};
