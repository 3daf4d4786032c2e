#include "product/SessionEnd.h"

#include <memory>
#include <utility>

#include "ComSupport.h"
#include "core/util/ShutdownBlockReason.h"
#include "interfaces/SessionEndFace.h"
#include "interfaces/WindowFace.h"
#include "windows/ModalRunService.h"

namespace {

struct Run {
  IUnknown* product = nullptr;
  std::function<void()> end;
  // The product let the session end: kept until the outcome comes. A
  // refusal is not kept: the system tells no outcome after it, and the
  // next query must ask again.
  bool allowed = false;
  // The product was asked: whatever it answered, an outcome that comes is
  // its to hear (Wine's session end tells a refusing program too).
  bool asked = false;
  // The reason the system was given for keeping the session, until the
  // next query or the outcome.
  std::unique_ptr<ShutdownBlockReason> reason;
  // The product's questions wait for the user, or the end runs its loop:
  // the system's messages to the other windows come meanwhile (Wine's sends
  // them to every window at once) and must not start either again.
  bool asking = false;
  bool ending = false;
};

Run& Current() {
  static Run run;
  return run;
}

// What ends the process once the session's end is written (unset: the
// handler returns).
std::function<void()>& ProcessEnd() {
  static std::function<void()> end;
  return end;
}

InterfacePtr<ISessionEnd> ProductFace() {
  InterfacePtr<ISessionEnd> face;
  if (Current().product) face.QueryFrom(Current().product);
  return face;
}

// Given at `window` for as long as the product keeps the session from
// ending; one at a time, the last withdrawn before the next is given.
void GiveReason(std::unique_ptr<ShutdownBlockReason>& reason, HWND window) {
  reason.reset();
  reason = std::make_unique<ShutdownBlockReason>(window, L"Asking whether to save changed work.");
}

BOOL CALLBACK FindClosingWindow(HWND window, LPARAM found) {
  if (!GetPropA(window, kWindowClosingProperty)) return TRUE;
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}

// A window's close runs below: its questions wait for the user.
bool ACloseAsks() {
  bool found = false;
  EnumThreadWindows(GetCurrentThreadId(), &FindClosingWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

BOOL CALLBACK CloseThreadWindow(HWND window, LPARAM) {
  if (IsWindow(window)) SendMessageA(window, WM_CLOSE, 0, 0);
  return TRUE;
}

}  // namespace

void SessionEnd::SetRun(IUnknown* product, std::function<void()> endRun) {
  Current() = Run{product, std::move(endRun)};
}

void SessionEnd::SetProcessEnd(std::function<void()> endProcess) { ProcessEnd() = std::move(endProcess); }

BOOL SessionEnd::Query(HWND window) {
  Run& run = Current();
  run.reason.reset();
  if (run.allowed) return TRUE;
  // The window whose question waits answers for the product (the system
  // ends the session only when every window allows it), and so does the
  // end under way.
  if (run.asking || run.ending) return TRUE;
  // The system wants the answer at once, and the user answers a close's
  // question in a loop below this handler: asking again would put a second
  // question over it, and waiting for it could wait for good.
  if (ACloseAsks()) {
    GiveReason(run.reason, window);
    return FALSE;
  }
  run.asking = true;
  run.asked = true;
  // A question asked inside the system's move or size loop would get none
  // of the user's clicks.
  ModalRunService::CancelMovesAndSizes();
  IUnknown* const asked = run.product;
  BOOL allow = TRUE;
  // Given while the product's questions wait for the user, and kept after a
  // refusal until the next query or the outcome.
  GiveReason(run.reason, window);
  if (const auto face = ProductFace(); face.IsSet()) face->QueryEndSession(&allow);
  run.asking = false;
  if (!allow) return FALSE;
  run.reason.reset();
  // Kept only when the run is still the one asked: the question runs a loop,
  // in which the product may end and another be set in its place.
  if (run.product == asked) run.allowed = true;
  return TRUE;
}

void SessionEnd::End(BOOL ending) {
  Run& run = Current();
  run.reason.reset();
  // Told FALSE, only a product asked has to hear it; told TRUE, the run
  // ends also without a query before it (a forced end), or after the
  // product kept the session (a critical end).
  if (run.ending || (!run.asked && !ending)) return;
  run.allowed = false;
  run.asked = false;
  if (const auto face = ProductFace(); face.IsSet()) face->EndSession(ending);
  if (!ending || !run.end) return;
  run.ending = true;
  // The system ends the process once this returns: no dialog may wait for
  // the user, and the closes are taken under them.
  ModalRunService::EndEveryRun();
  // The windows close as they close for the user, which starts the product's
  // shutdown; its end quits the application's loop, which this loop sees
  // first and hands on.
  EnumThreadWindows(GetCurrentThreadId(), &CloseThreadWindow, 0);
  MSG message{};
  BOOL got;
  while ((got = GetMessageA(&message, nullptr, 0, 0)) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
  const std::function<void()> end = std::move(run.end);
  end();
  // The frames below this handler (a dialog's caller, the host's own loops)
  // would run on with their product gone; the system ends the process once
  // this returns anyway.
  if (ProcessEnd()) ProcessEnd()();
}
