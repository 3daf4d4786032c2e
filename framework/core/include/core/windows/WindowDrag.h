#pragma once
// Dragging a window by its client area: a press starts it (the cursor kept on
// the screen), moves carry the window along within the monitors, and the
// release or a lost capture ends it (the earlier cursor clip restored).
#include <windows.h>

#include "interfaces/Component.h"

class WindowDrag {
 public:
  // Starts a drag at the screen point when it lies on a monitor; the caller
  // captures the mouse. False when no drag starts.
  bool Begin(POINT screenPoint);
  // Moves `window` by the pointer's way since the last point; an axis on
  // which the window did not follow keeps its old reference point.
  void Move(POINT screenPoint, IOstrelComponent* window);
  // Ends the drag and restores the cursor clip; the caller releases the mouse.
  void End();

  bool IsDragging() const { return dragging_; }

 private:
  bool dragging_ = false;
  POINT last_{};
  RECT savedClip_{};
};
