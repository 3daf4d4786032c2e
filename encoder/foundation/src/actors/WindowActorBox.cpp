/*
 * Shows a message box owned by the top window of the actor's window, or by none when the actor is
 * null or yields no window.
 */
#include "kestrin/WindowActorBox.h"

#include "core/com/InterfacePtr.h"
#include "core/util/MessageBoxSeam.h"
#include "core/windows/HostWindow.h"
#include "interfaces/WindowFace.h"

int ShowBoxOverWindow(IKestrinBasicWindowActor* window, const char* text, const char* caption, UINT flags) {
  InterfacePtr<IWindow> shown;
  const HWND owner = window && SUCCEEDED(window->GetWindow(shown.Receive())) ? TopWindowOf(shown.Get()) : nullptr;
  return ShowMessageBox(owner, text, caption, flags);
}
