#include "windows/ModalRunService.h"

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "core/windows/HostWindow.h"
#include "product/EndUnderWay.h"
#include "routing/RoutedWindows.h"
#include "windows/HostedWindow.h"

namespace {

struct KeptClose {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

struct ModalRun {
  HWND window;
  bool ended;
  long result;
  std::vector<KeptClose> kept;
  // A loop of the system's (a move, a size, a menu), which keeps every
  // close, the window's own too.
  bool systemLoop = false;
  // A dialog of the system's, or a menu, whose end a timer watches for.
  bool watched = false;
  bool menu = false;
};

std::function<void(IUnknown*, HWND)>& RunObserver() {
  static std::function<void(IUnknown*, HWND)> observer;
  return observer;
}

// The runs on the GUI thread, innermost last.
std::vector<ModalRun*>& Runs() {
  static std::vector<ModalRun*> runs;
  return runs;
}

// The system loops under way, which are no stack frames of the host's.
std::list<ModalRun>& SystemLoops() {
  static std::list<ModalRun> loops;
  return loops;
}

void PostKeptCloses(const ModalRun& run) {
  for (const KeptClose& close : run.kept) PostMessageA(close.window, close.message, close.wParam, close.lParam);
}

ModalRun& BeginSystemLoop(const ModalRun& run) {
  ModalRun& loop = SystemLoops().emplace_back(run);
  Runs().push_back(&loop);
  return loop;
}

void EndSystemLoop(const ModalRun* run) {
  auto& loops = SystemLoops();
  const auto loop = std::find_if(loops.begin(), loops.end(), [run](const ModalRun& each) { return &each == run; });
  if (loop == loops.end()) return;
  std::erase(Runs(), &*loop);
  const ModalRun ended = std::move(*loop);
  loops.erase(loop);
  PostKeptCloses(ended);
}

// A dialog of the system's that runs modally on this thread (a file dialog,
// a message box): shown, no window of the host's, and of the dialog class.
BOOL CALLBACK FindSystemDialog(HWND window, LPARAM found) {
  char className[16] = {};
  if (!IsWindowVisible(window) || RoutedWindows::Instance().HostingOf(window) ||
      !GetClassNameA(window, className, sizeof className) || std::string(className) != "#32770") {
    return TRUE;
  }
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// Owned by a window of the host's or by none, the dialog runs its own loop,
// and the caller that opened it waits in it.
HWND RunningSystemDialog() {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &FindSystemDialog, reinterpret_cast<LPARAM>(&dialog));
  return dialog;
}

bool InMenuMode() {
  GUITHREADINFO info{sizeof info};
  return GetGUIThreadInfo(GetCurrentThreadId(), &info) &&
         (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE)) != 0;
}

bool WatchedLoopOver(const ModalRun& loop) {
  if (loop.menu) return !InMenuMode();
  return !IsWindow(loop.window) || !IsWindowVisible(loop.window);
}

// The system's dialogs and menus tell nobody of their end: a thread timer
// looks until each is gone. It runs in the dialog's own loop, which returns to its caller
// as soon as the dialog goes, so the closes posted then reach the loop around
// the caller after the caller has returned.
void CALLBACK WatchSystemLoops(HWND, UINT, UINT_PTR timer, DWORD) {
  std::vector<const ModalRun*> gone;
  for (const ModalRun& loop : SystemLoops()) {
    if (loop.watched && WatchedLoopOver(loop)) gone.push_back(&loop);
  }
  for (const ModalRun* dialog : gone) EndSystemLoop(dialog);
  const bool watching = std::any_of(SystemLoops().begin(), SystemLoops().end(), [](const ModalRun& loop) { return loop.watched; });
  if (!watching) KillTimer(nullptr, timer);
}

constexpr UINT kSystemLoopWatchMs = 100;

}  // namespace

HRESULT ModalRunService::RunModal(IUnknown* window, long* result) {
  const HWND native = NativeWindowOf(window);
  if (!native || !IsWindow(native)) return E_INVALIDARG;
  if (RunObserver()) RunObserver()(window, native);
  EndUnderWay::QuestionBegins(native);
  ModalRun run{native, false, 2, {}};
  Runs().push_back(&run);
  HRESULT hr = S_OK;
  MSG message{};
  while (!run.ended && IsWindow(native) && IsWindowVisible(native)) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got <= 0) {
      // The application's loop must see the quit too.
      if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
      hr = got == 0 ? S_OK : E_FAIL;
      break;
    }
    if (HostedWindow::TakeNativeControlKey(message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  std::erase(Runs(), &run);
  // The closes the run kept go to the loop around it.
  PostKeptCloses(run);
  if (result) *result = run.result;
  return hr;
}

bool ModalRunService::KeepCloseUntilRunEnds(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto& loops = SystemLoops();
  if (const HWND dialog = RunningSystemDialog()) {
    if (std::none_of(loops.begin(), loops.end(), [dialog](const ModalRun& run) { return run.window == dialog; })) {
      BeginSystemLoop(ModalRun{.window = dialog, .watched = true});
      SetTimer(nullptr, 0, kSystemLoopWatchMs, &WatchSystemLoops);
    }
  }
  // A menu's loop dispatches the close inside it, where a question would get
  // none of the user's clicks (the system holds the pointer for the menu).
  if (InMenuMode() && std::none_of(loops.begin(), loops.end(), [](const ModalRun& run) { return run.menu; })) {
    BeginSystemLoop(ModalRun{.window = window, .systemLoop = true, .watched = true, .menu = true});
    SetTimer(nullptr, 0, kSystemLoopWatchMs, &WatchSystemLoops);
  }
  if (std::all_of(Runs().begin(), Runs().end(), [](const ModalRun* run) { return run->ended; })) return false;
  ModalRun& innermost = *Runs().back();
  if (!innermost.systemLoop) {
    for (HWND owner = window; owner; owner = GetWindow(owner, GW_OWNER)) {
      if (owner == innermost.window) return false;
    }
    // A window the run or the system's dialog leaves in use, shown and
    // enabled beside it (a sub-window the dialog opened, a tool window),
    // closes at once, as it does for the user: only the windows held
    // disabled below it, or hidden, wait.
    if (IsWindowVisible(window) && IsWindowEnabled(window)) return false;
  }
  // Taken now, the close would take down windows, and the managers and
  // dialogs that the run returns into: its caller would go on in what is
  // gone. A window asked to close twice, by either message, closes once.
  const auto kept = std::find_if(innermost.kept.begin(), innermost.kept.end(),
                                 [window](const KeptClose& close) { return close.window == window; });
  if (kept == innermost.kept.end()) innermost.kept.push_back({window, message, wParam, lParam});
  return true;
}

HRESULT ModalRunService::EndModal(IUnknown* window, long result) {
  const HWND native = NativeWindowOf(window);
  for (ModalRun* run : Runs()) {
    if (run->window != native || run->ended) continue;
    run->ended = true;
    run->result = result;
    // Wakes the loop, which may be waiting for a message.
    PostMessageA(native, WM_NULL, 0, 0);
    return S_OK;
  }
  return E_FAIL;
}

bool ModalRunService::MoveOrSize(HWND window, WPARAM command, LPARAM lParam, LRESULT* result) {
  const WPARAM kind = command & 0xFFF0;
  if (kind != SC_MOVE && kind != SC_SIZE) return false;
  // Counted by the call that runs the loop, which returns only as the loop
  // ends: not by WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE, since a window
  // destroyed in its loop hears no exit (and Wine's loop runs on until it
  // takes a key or a button's release), and an enter may come with no loop
  // behind it.
  const ModalRun& loop = BeginSystemLoop(ModalRun{.window = window, .systemLoop = true});
  *result = DefWindowProcA(window, WM_SYSCOMMAND, command, lParam);
  EndSystemLoop(&loop);
  return true;
}

HWND ModalRunService::MovingOrSizing() {
  const auto& runs = Runs();
  // Ended or not: a run ended for the session's end still runs the loop.
  const auto loop =
      std::find_if(runs.rbegin(), runs.rend(), [](const ModalRun* run) { return run->systemLoop && !run->menu; });
  return loop == runs.rend() ? nullptr : (*loop)->window;
}

bool ModalRunService::AnyRun() {
  const auto& runs = Runs();
  return RunningSystemDialog() ||
         std::any_of(runs.begin(), runs.end(), [](const ModalRun* run) { return !run->ended && !run->systemLoop; });
}

void ModalRunService::EndEveryRun() {
  for (ModalRun* run : Runs()) {
    run->ended = true;
    run->kept.clear();
  }
}

void ModalRunService::SetRunObserver(std::function<void(IUnknown* window, HWND native)> observer) {
  RunObserver() = std::move(observer);
}
