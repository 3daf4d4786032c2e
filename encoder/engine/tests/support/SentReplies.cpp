/*
 * Raises pending for each send and lowers it in the callback, which the system runs on the sending
 * thread as it takes messages, so plain ints are enough.
 */
#include "SentReplies.h"

void CALLBACK CountReply(HWND, UINT, ULONG_PTR replies, LRESULT result) {
  auto* counted = reinterpret_cast<Replies*>(replies);
  --counted->pending;
  if (result) ++counted->trueAnswers;
}

void SendToEvery(const std::vector<HWND>& windows, UINT message, WPARAM wParam, LPARAM flags, Replies& replies) {
  for (HWND window : windows) {
    // A send that fails is not counted, as no reply would come for it.
    if (SendMessageCallbackA(window, message, wParam, flags, &CountReply, reinterpret_cast<ULONG_PTR>(&replies))) {
      ++replies.pending;
    }
  }
}

bool TakeReplies(const Replies& replies, DWORD limitMs) {
  const ULONGLONG since = GetTickCount64();
  while (replies.pending > 0) {
    const ULONGLONG spent = GetTickCount64() - since;
    // Tested before the subtraction below, which could otherwise wrap: with a limit of 1000 and
    // 300 spent, the wait is 700.
    if (limitMs != INFINITE && spent >= limitMs) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, limitMs == INFINITE ? INFINITE : static_cast<DWORD>(limitMs - spent),
                              QS_ALLINPUT);
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  }
  return true;
}
