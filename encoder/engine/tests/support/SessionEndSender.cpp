/*
 * Plays one session end on a worker thread, which sends the messages its order asks for and stores
 * the results in atomics. Start makes the event and the thread, Run fills in the results, and
 * done_ and the event then mark them complete. Join belongs on the windows' thread, since it lets
 * the worker's messages in while it waits.
 */
#include "SessionEndSender.h"

#include <vector>

#include "ProcessWindows.h"
#include "SentReplies.h"

SessionEndSender::~SessionEndSender() {
  // Bounded all the same: each of the thread's sends is.
  Join(INFINITE);
  if (finished_) CloseHandle(finished_);
}

void SessionEndSender::Start(Order order, LPARAM flags, DWORD replyLimitMs) {
  finished_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  thread_ = std::thread([this, order, flags, replyLimitMs] {
    Run(order, flags, replyLimitMs);
    // Set before the event, so a thread woken by the event already finds Done true.
    done_ = true;
    SetEvent(finished_);
  });
}

bool SessionEndSender::Join(DWORD limitMs) {
  if (!thread_.joinable()) return true;
  const ULONGLONG since = GetTickCount64();
  while (MsgWaitForMultipleObjects(1, &finished_, FALSE, 10, QS_SENDMESSAGE) != WAIT_OBJECT_0) {
    if (limitMs != INFINITE && GetTickCount64() - since >= limitMs) return false;
    MSG message{};
    // The peek delivers pending sent messages to their windows and leaves posted ones in the
    // queue. Without it the worker would wait for this thread's windows while this thread waits
    // for the worker.
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  thread_.join();
  return true;
}

bool SessionEndSender::SendToAll(UINT message, WPARAM wParam, LPARAM flags, DWORD limitMs) {
  // Kept with the thread: a reply that comes after the bound still finds it.
  static thread_local Replies replies;
  replies = {};
  SendToEvery(WindowsOf(GetCurrentProcessId()), message, wParam, flags, replies);
  // Taken before the replies are, since each of them lowers pending.
  const int sent = replies.pending;
  const bool answered = TakeReplies(replies, limitMs);
  if (message == WM_QUERYENDSESSION) {
    windows_ = sent;
    trueAnswers_ = replies.trueAnswers;
  }
  return answered;
}

void SessionEndSender::Run(Order order, LPARAM flags, DWORD replyLimitMs) {
  switch (order) {
    case Order::kAllAtOnce: {
      const bool answered = SendToAll(WM_QUERYENDSESSION, 0, flags, replyLimitMs);
      // Takes a true answer from each window asked: with 3 asked and 2 true answers, WM_ENDSESSION
      // goes out with FALSE.
      allowed_ = answered && trueAnswers_ == windows_;
      timedOut_ = !answered || !SendToAll(WM_ENDSESSION, allowed_, flags, replyLimitMs);
      outcomeSent_ = true;
      break;
    }
    case Order::kWindowByWindow: {
      const std::vector<HWND> all = WindowsOf(GetCurrentProcessId());
      windows_ = static_cast<int>(all.size());
      bool refused = false;
      for (HWND window : all) {
        DWORD_PTR answer = 0;
        if (!SendMessageTimeoutA(window, WM_QUERYENDSESSION, 0, flags, SMTO_NORMAL, replyLimitMs, &answer)) {
          // A window gone meanwhile has nothing to refuse.
          if (!IsWindow(window)) continue;
          timedOut_ = true;
        }
        if (timedOut_ || !answer) {
          refused = true;
          break;
        }
        ++trueAnswers_;
      }
      // A window gone before it answered is in windows_ but not in trueAnswers_: of 3 windows, one
      // gone and two agreeing leave 3 and 2, and the end is still allowed.
      allowed_ = !refused;
      if (!refused) {
        for (HWND window : all) {
          DWORD_PTR ignored = 0;
          if (!SendMessageTimeoutA(window, WM_ENDSESSION, TRUE, flags, SMTO_NORMAL, replyLimitMs, &ignored) &&
              IsWindow(window)) {
            timedOut_ = true;
          }
        }
        outcomeSent_ = true;
      }
      break;
    }
    case Order::kGivenUp:
      timedOut_ = !SendToAll(WM_QUERYENDSESSION, 0, flags, replyLimitMs);
      break;
    case Order::kOutcomeAlone:
    case Order::kRefusalAlone:
      allowed_ = order == Order::kOutcomeAlone;
      timedOut_ = !SendToAll(WM_ENDSESSION, allowed_, flags, replyLimitMs);
      outcomeSent_ = true;
      break;
  }
}
