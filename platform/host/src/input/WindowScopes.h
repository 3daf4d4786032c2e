#pragma once
// The input listeners of each window built from a layout. Key handlers and
// focus-manager clients registered through the sites of a window's
// components hear only that window's keys, focus changes and activation;
// those registered through the application's site hear every window's.
// A scope lives as long as the sites of its window's components (which hold
// it); the registry only finds it. GUI thread.
#include <windows.h>

#include <map>
#include <memory>
#include <vector>

#include "input/InputListeners.h"

struct WindowScope {
  InputListeners listeners;
};

class WindowScopes {
 public:
  static WindowScopes& Instance();

  // A new scope for the window component, in place of an earlier one.
  std::shared_ptr<WindowScope> Open(IUnknown* window);
  // The scope of the component's window: its own, or its nearest
  // ancestor's; null when it is in no window that has one.
  std::shared_ptr<WindowScope> Find(IUnknown* component);
  // Drops the listeners of every scope (host shutdown).
  void Clear();

 private:
  std::map<IUnknown*, std::weak_ptr<WindowScope>> scopes_;  // by identity
};

// Who hears the keys and focus of the top-level window that `window` is
// part of: its own listeners first, then the application's.
std::vector<InterfacePtr<IKeyHandler>> KeyHandlersOf(HWND window);
std::vector<InterfacePtr<IFocusManagerClient>> ClientsOf(HWND window);
