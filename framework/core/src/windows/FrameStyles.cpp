/*
 * Looks up a window object's native handle and edits that window's style bits. Each change starts
 * from the current style and touches just its own bits, so the window's other styles survive.
 */
#include "core/windows/FrameStyles.h"

#include "core/com/InterfacePtr.h"
#include "interfaces/NativeWindow.h"

namespace {

constexpr LONG_PTR kCaptionAndSizingFrame = WS_CAPTION | WS_THICKFRAME;

}  // namespace

// Null for a null object or one without INativeWindow.
HWND WindowHandleOf(IUnknown* window) {
  InterfacePtr<INativeWindow> native;
  if (!window || FAILED(native.QueryFrom(window))) return nullptr;
  return native->GetWindow();
}

void MakeFrameless(HWND window) {
  SetClientEdge(window, false);
  const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
  SetWindowLongPtrA(window, GWL_STYLE, style & ~kCaptionAndSizingFrame);
}

void SetClientEdge(HWND window, bool on) {
  const LONG_PTR exStyle = GetWindowLongPtrA(window, GWL_EXSTYLE);
  SetWindowLongPtrA(window, GWL_EXSTYLE, on ? exStyle | WS_EX_CLIENTEDGE : exStyle & ~LONG_PTR{WS_EX_CLIENTEDGE});
}
