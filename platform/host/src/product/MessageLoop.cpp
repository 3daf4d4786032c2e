/*
 * Pumps the GUI thread's messages; Quit posts to the message window so that PostQuitMessage runs
 * on the looping thread.
 */
#include "product/MessageLoop.h"

#include "core/com/Result.h"
#include "windows/HostedWindow.h"

HRESULT MessageLoop::Run() {
  if (running_.exchange(true)) return KSO_E_WRONGSTATE;
  MSG message = {};
  // GetMessageA returns 0 for WM_QUIT and -1 on failure.
  BOOL got;
  while ((got = GetMessageA(&message, nullptr, 0, 0)) > 0) {
    if (HostedWindow::TakeNativeControlKey(message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  running_ = false;
  return got < 0 ? ResultFromWin32(GetLastError()) : static_cast<HRESULT>(message.wParam);
}

HRESULT MessageLoop::Quit() {
  return window_.Post(kQuitMessage);
}

void MessageLoop::OnQuitMessage() {
  PostQuitMessage(0);
}
