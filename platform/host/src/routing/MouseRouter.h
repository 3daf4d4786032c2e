#pragma once
// The mouse messages of a window that hosts windowless components: the
// context-menu handlers see each first; then the capture holder gets it, or
// else the topmost component that takes the point (enter and leave as the
// pointer moves on; a press focuses a focusable one). A component that does
// not take the event passes it to its ancestors up to the window's own
// component. The wheel goes to the component under the pointer the same way.
// GUI thread.
#include <windows.h>

#include <vector>

#include "core/com/InterfacePtr.h"

struct PlacedComponent;

class MouseRouter {
 public:
  // The component is not held (it owns the window).
  MouseRouter(HWND window, IUnknown* component);
  MouseRouter(const MouseRouter&) = delete;
  MouseRouter& operator=(const MouseRouter&) = delete;

  // Button and move messages; true when a component took the event.
  bool Mouse(UINT message, WPARAM wParam, LPARAM lParam);
  bool Wheel(WPARAM wParam, LPARAM lParam);
  // The pointer left the window.
  void Left();
  // Forgets the hovered component without telling it (its window goes).
  void Drop();

 private:
  enum class MouseKind { kDown, kUp, kMove };

  // Offers the event to the component and then each ancestor up to the
  // window's component, each in its own coordinates; true once one takes it.
  bool Bubble(IUnknown* component, MouseKind kind, POINT point, ULONG flags,
              const std::vector<PlacedComponent>& placed);
  void SetHover(IUnknown* component, POINT point, const std::vector<PlacedComponent>& placed);

  HWND window_;
  IUnknown* component_;
  InterfacePtr<IUnknown> hover_;
  bool trackingLeave_ = false;
};
