#include "product/EndUnderWay.h"

#include <memory>
#include <set>
#include <utility>

#include "ComSupport.h"
#include "core/util/MoveSizeLoopEnd.h"
#include "core/util/ShutdownBlockReason.h"
#include "interfaces/SessionEndFace.h"
#include "interfaces/WindowFace.h"
#include "windows/ModalRunService.h"

namespace {

// Below the time the system gives a window's WM_ENDSESSION before it ends
// the program itself (5 s on Windows).
constexpr ULONGLONG kShutdownBoundMs = 4000;

constexpr wchar_t kAskingReason[] = L"Asking whether to save changed work.";
constexpr wchar_t kQuestionUpReason[] = L"A window of the program waits for an answer.";
constexpr wchar_t kLoopReason[] = L"A menu or a window's move was open; the program can end now.";

struct Run {
  IUnknown* product = nullptr;
  std::function<void()> end;
  // The windows asked in the end under way: a query to one of them again
  // begins another end.
  std::set<HWND> asked;
  // The product let the session end, for this end's outcome only.
  bool allowed = false;
  // The product was asked in this end: the outcome is its to hear.
  bool productAsked = false;
  // The product's questions wait for the user: the system's messages to the
  // other windows of the same end come meanwhile (Wine's session end sends
  // them to every window at once), and the asking window answers for them.
  bool asking = false;
  // The end was refused for a loop of the system's, which its query ended:
  // the windows it reaches after the loop is over are refused with it.
  bool loopEnded = false;
  // A query or outcome is handled: no question may begin but the product's.
  bool handling = false;
  bool ending = false;
  // Each end, and each outcome, counts one on: an answer given for an end
  // already over is not kept.
  unsigned number = 0;
  // The reason the system was given for keeping the session, until the
  // next query or the outcome.
  std::unique_ptr<ShutdownBlockReason> reason;
};

Run& Current() {
  static Run run;
  return run;
}

std::function<void()>& ProcessEnd() {
  static std::function<void()> end;
  return end;
}

std::function<void(const std::string&)>& AskedOutside() {
  static std::function<void(const std::string&)> report;
  return report;
}

HHOOK& DialogWatch() {
  static HHOOK hook = nullptr;
  return hook;
}

InterfacePtr<ISessionEnd> ProductFace() {
  InterfacePtr<ISessionEnd> face;
  if (Current().product) face.QueryFrom(Current().product);
  return face;
}

// The answer and the windows asked go with the end they belong to.
void DropEnd(Run& run) {
  run.allowed = false;
  run.loopEnded = false;
  run.asked.clear();
  ++run.number;
}

// Given at `window` for as long as the session is kept; one at a time.
BOOL Refuse(Run& run, HWND window, const wchar_t* reason) {
  run.reason.reset();
  run.reason = std::make_unique<ShutdownBlockReason>(window, reason);
  run.allowed = false;
  return FALSE;
}

BOOL CALLBACK FindClosingWindow(HWND window, LPARAM found) {
  if (!GetPropA(window, kWindowClosingProperty)) return TRUE;
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}

// A question waits for the user: a modal run (a dialog, a box), or a
// window's close, whose questions run below its handler.
bool AQuestionIsUp() {
  bool closing = false;
  EnumThreadWindows(GetCurrentThreadId(), &FindClosingWindow, reinterpret_cast<LPARAM>(&closing));
  return closing || ModalRunService::AnyRun();
}

constexpr DWORD kMenuLoops = GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE;

// Ends the system's loops on the thread (menus, moves and sizes), each as
// control returns to it, by the means each offers: false when none ran.
bool EndSystemLoops() {
  GUITHREADINFO info{sizeof info};
  const DWORD loops = GetGUIThreadInfo(GetCurrentThreadId(), &info) ? info.flags : 0;
  bool ended = false;
  if (loops & kMenuLoops) {
    EndMenu();
    ended = true;
  }
  // Wine says a move or size runs only while the loop holds the capture,
  // which the end takes from it at once, though the loop runs on until it
  // takes its key: the host's own count of the loop holds until the loop
  // is over, for the other windows' queries of the same end too.
  HWND moving = ModalRunService::MovingOrSizing();
  if (!moving && (loops & GUI_INMOVESIZE)) moving = info.hwndMoveSize;
  if (moving || (loops & GUI_INMOVESIZE)) {
    EndMoveSizeLoop(moving);
    ended = true;
  }
  return ended;
}

int& QuitCode() {
  static int code = 0;
  return code;
}

void CALLBACK PostQuitNow(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  PostQuitMessage(QuitCode());
}

// The shutdown's quit, handed on to the loops below this handler. A menu's
// loop that the end has ended goes as it takes its next message, though the
// thread no longer says it runs one, and Wine's drops a quit it takes where
// the system's hands it on: the quit comes from a timer, which fires only
// once the message posted before it has been taken.
void HandOnQuit(int code) {
  QuitCode() = code;
  PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
  SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &PostQuitNow);
}

BOOL CALLBACK CloseThreadWindow(HWND window, LPARAM) {
  if (IsWindow(window)) SendMessageA(window, WM_CLOSE, 0, 0);
  return TRUE;
}

// The system's dialogs run no run of the host's: they are seen as they
// become active.
LRESULT CALLBACK WatchDialogs(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    char className[16] = {};
    const HWND window = reinterpret_cast<HWND>(wParam);
    if (GetClassNameA(window, className, sizeof className) && std::string(className) == "#32770") {
      EndUnderWay::QuestionBegins(window);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Runs `handle` as the handling of a query or outcome.
template <typename Handle>
auto Handling(Run& run, Handle handle) {
  const bool outer = run.handling;
  run.handling = true;
  const auto result = handle();
  run.handling = outer;
  return result;
}

BOOL HandleQuery(Run& run, HWND window, LPARAM flags) {
  run.reason.reset();
  // The system waits for no user.
  if (run.ending || (flags & ENDSESSION_CRITICAL)) return TRUE;
  // A window asked again: the end it was asked for is over (given up, or
  // answered and never told), and this is another.
  if (!run.asked.insert(window).second) {
    DropEnd(run);
    run.asked.insert(window);
    // The first end's question is still up.
    if (run.asking) return Refuse(run, window, kAskingReason);
  }
  // The window whose question waits answers for the product in this end,
  // and so does its answer, unless the work changed after it.
  if (run.asking) return TRUE;
  if (run.allowed) {
    BOOL changed = TRUE;
    const InterfacePtr<ISessionEnd> product = ProductFace();
    if (!product.IsSet() || FAILED(product->ChangedSinceAllowed(&changed)) || !changed) return TRUE;
    run.allowed = false;
  }
  if (EndSystemLoops() || run.loopEnded) {
    run.loopEnded = true;
    return Refuse(run, window, kLoopReason);
  }
  // Asked again over the question up, the user would answer two at once;
  // waiting for that one could wait for good.
  if (AQuestionIsUp()) return Refuse(run, window, kQuestionUpReason);
  const InterfacePtr<ISessionEnd> face = ProductFace();
  if (!face.IsSet()) return TRUE;
  const unsigned number = run.number;
  IUnknown* const asked = run.product;
  run.asking = true;
  run.productAsked = true;
  run.reason = std::make_unique<ShutdownBlockReason>(window, kAskingReason);
  BOOL allow = TRUE;
  face->QueryEndSession(&allow);
  run.asking = false;
  if (!allow) return Refuse(run, window, kAskingReason);
  run.reason.reset();
  // Kept only for the end asked, by the run asked: the question runs a
  // loop, in which the end may be over and another run set in its place.
  run.allowed = run.number == number && run.product == asked;
  return TRUE;
}

}  // namespace

void EndUnderWay::SetRun(IUnknown* product, std::function<void()> endRun) {
  Current() = Run{product, std::move(endRun)};
}

void EndUnderWay::SetProcessEnd(std::function<void()> endProcess) { ProcessEnd() = std::move(endProcess); }

bool EndUnderWay::KeepsClose(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Run& run = Current();
  // A close after the answer: the run may go on well past this end.
  if (!run.ending) run.allowed = false;
  // Asked while the window's own close is under way (posted while its
  // save question is up, File > Exit's too), it is that close: kept for
  // later, it would ask the user who had just cancelled once more.
  if (GetPropA(window, kWindowClosingProperty)) return true;
  // The session ends: its runs and loops are ended, and the closes taken.
  if (run.ending) return false;
  return ModalRunService::KeepCloseUntilRunEnds(window, message, wParam, lParam);
}

BOOL EndUnderWay::Query(HWND window, LPARAM flags) {
  Run& run = Current();
  return Handling(run, [&] { return HandleQuery(run, window, flags); });
}

void EndUnderWay::End(BOOL ending) {
  Run& run = Current();
  run.reason.reset();
  if (run.ending) return;
  const bool told = run.productAsked || ending;
  run.productAsked = false;
  DropEnd(run);
  // Told FALSE, only a product asked has to hear it; told TRUE, the run
  // ends also without a query before it (a forced end), or after the
  // product kept the session (a critical end).
  const InterfacePtr<ISessionEnd> face = ProductFace();
  if (!told || !face.IsSet()) return;
  if (!ending) {
    face->EndSession(FALSE);
    return;
  }
  run.ending = true;
  // The system ends the process once this returns: no dialog or loop may
  // wait for the user, and the closes are taken under them.
  ModalRunService::EndEveryRun();
  EndSystemLoops();
  Handling(run, [&] {
    // The product's own shutdown starts here, whatever close may be under
    // way; the windows then close as they close for the user.
    face->EndSession(TRUE);
    EnumThreadWindows(GetCurrentThreadId(), &CloseThreadWindow, 0);
    return true;
  });
  // The shutdown waits for the work under way (a save being stopped, the
  // encode's worker) and ends in the application's quit, which this loop
  // sees first and hands on.
  const ULONGLONG bound = GetTickCount64() + kShutdownBoundMs;
  MSG message{};
  bool quit = false;
  for (ULONGLONG now = GetTickCount64(); !quit && now < bound; now = GetTickCount64()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(bound - now), QS_ALLINPUT);
    while (!quit && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      quit = message.message == WM_QUIT;
      if (quit) break;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  // The loop above took the key that ends a move or size loop under Wine,
  // which would run on, holding the quit: it is given again, for the loop
  // to take as this handler returns.
  EndSystemLoops();
  // Past the bound the work still runs: the system ends the process once
  // this returns.
  if (!quit) return;
  HandOnQuit(static_cast<int>(message.wParam));
  const std::function<void()> end = std::move(run.end);
  end();
  // The frames below this handler (a dialog's caller, the host's own loops)
  // would run on with their product gone; the system ends the process once
  // this returns anyway.
  if (ProcessEnd()) ProcessEnd()();
}

void EndUnderWay::QuestionBegins(HWND window) {
  const Run& run = Current();
  if (!AskedOutside() || !run.handling || run.asking) return;
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  AskedOutside()(std::string("asked outside the owner: ") + text);
}

void EndUnderWay::SetAskedOutsideReport(std::function<void(const std::string& text)> report) {
  AskedOutside() = std::move(report);
  HHOOK& hook = DialogWatch();
  if (hook) UnhookWindowsHookEx(hook);
  hook = AskedOutside() ? SetWindowsHookExA(WH_CBT, &WatchDialogs, nullptr, GetCurrentThreadId()) : nullptr;
}
