#pragma once
// Tooltips of components: one tooltip control per top-level host window,
// one tool per target (held until unregistered): the target's own window
// when it has one, else its rectangle in its host window, kept up to date as
// the pointer moves. The routed windows relay their mouse messages to it.
// Registering a target again replaces its text. GUI thread.
#include <windows.h>

#include <string>
#include <vector>

#include "core/com/InterfacePtr.h"
#include "interfaces/TextObject.h"

class Tooltips {
 public:
  static Tooltips& Instance();

  HRESULT Register(IUnknown* target, ITextObject* text);
  HRESULT Unregister(IUnknown* target);
  // A mouse message of a routed window.
  void Relay(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The tooltip control of a top-level window, or null.
  HWND ControlOf(HWND topLevel) const;
  // `window` is no longer routed: its tools and, for a top-level window, its
  // tooltip control go, without calling into their targets.
  void WindowGone(HWND window);
  // Drops every tool (host shutdown).
  void Clear();

 private:
  struct Tool {
    InterfacePtr<IUnknown> target;
    HWND window;   // the window the tool belongs to
    UINT_PTR id;   // the native window for a native target
    bool native;
    HWND control;
    std::wstring text;
  };

  HWND ControlFor(HWND window);
  // The next tool. The tool's target moves to `removed`: it may hold the last
  // reference to its component, whose release can come back here (a child
  // unregistering), so the caller lets go of it once the list is whole again.
  std::vector<Tool>::iterator Remove(std::vector<Tool>::iterator tool, std::vector<InterfacePtr<IUnknown>>& removed);

  std::vector<Tool> tools_;
  std::vector<std::pair<HWND, HWND>> controls_;  // top-level window, tooltip control
  UINT_PTR nextId_ = 1;
};
