#include "windows/ModalRunService.h"

#include <algorithm>
#include <list>
#include <vector>

#include "core/windows/HostWindow.h"
#include "windows/HostedWindow.h"

namespace {

struct KeptClose {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const KeptClose&) const = default;
};

struct ModalRun {
  HWND window;
  bool ended;
  long result;
  std::vector<KeptClose> kept;
  // The system's own loop of the window (moving or sizing it), which keeps
  // every close, the window's own too.
  bool systemLoop = false;
};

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

}  // namespace

HRESULT ModalRunService::RunModal(IUnknown* window, long* result) {
  const HWND native = NativeWindowOf(window);
  if (!native || !IsWindow(native)) return E_INVALIDARG;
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
  if (Runs().empty()) return false;
  ModalRun& innermost = *Runs().back();
  if (!innermost.systemLoop) {
    for (HWND owner = window; owner; owner = GetWindow(owner, GW_OWNER)) {
      if (owner == innermost.window) return false;
    }
    // A window the run leaves in use, shown and enabled beside its dialog (a
    // sub-window the dialog opened), closes at once: only the windows the
    // run holds disabled below it, or hidden, wait.
    if (IsWindowVisible(window) && IsWindowEnabled(window)) return false;
  }
  // Taken now, the close would take down windows, and the managers and
  // dialogs that the run returns into: its caller would go on in what is
  // gone. A close asked twice is kept once.
  const KeptClose close{window, message, wParam, lParam};
  if (std::find(innermost.kept.begin(), innermost.kept.end(), close) == innermost.kept.end()) {
    innermost.kept.push_back(close);
  }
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

void ModalRunService::SystemLoopBegins(HWND window) {
  ModalRun& loop = SystemLoops().emplace_back(ModalRun{window, false, 0, {}, true});
  Runs().push_back(&loop);
}

void ModalRunService::SystemLoopEnds(HWND window) {
  auto& loops = SystemLoops();
  const auto loop = std::find_if(loops.begin(), loops.end(), [window](const ModalRun& run) { return run.window == window; });
  if (loop == loops.end()) return;
  std::erase(Runs(), &*loop);
  const ModalRun ended = std::move(*loop);
  loops.erase(loop);
  PostKeptCloses(ended);
}
