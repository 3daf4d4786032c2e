#include "product/SessionEnd.h"

#include <optional>
#include <utility>

#include "ComSupport.h"
#include "core/dll/SystemFunction.h"
#include "interfaces/SessionEndFace.h"
#include "windows/ModalRunService.h"

namespace {

struct Run {
  IUnknown* product = nullptr;
  std::function<void()> end;
  // The product's answer for the session under way.
  std::optional<BOOL> answer;
  // The window the system was given a reason for keeping the session.
  HWND reasonGiven = nullptr;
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

// What the system shows the user for a program that keeps the session from
// ending. Offered by user32 from Windows Vista on, so looked up where it is.
using ReasonCreate = BOOL(WINAPI*)(HWND, LPCWSTR);
using ReasonDestroy = BOOL(WINAPI*)(HWND);

void GiveReason(HWND window) {
  static const auto create = SystemFunction<ReasonCreate>("user32.dll", "ShutdownBlockReasonCreate");
  if (create) create(window, L"Asking whether to save changed work.");
}

void WithdrawReason(HWND window) {
  static const auto destroy = SystemFunction<ReasonDestroy>("user32.dll", "ShutdownBlockReasonDestroy");
  if (destroy && window) destroy(window);
}

BOOL CALLBACK CloseThreadWindow(HWND window, LPARAM) {
  if (IsWindow(window)) SendMessageA(window, WM_CLOSE, 0, 0);
  return TRUE;
}

}  // namespace

void SessionEnd::SetRun(IUnknown* product, std::function<void()> endRun) {
  Current() = Run{product, std::move(endRun), std::nullopt};
}

void SessionEnd::SetProcessEnd(std::function<void()> endProcess) { ProcessEnd() = std::move(endProcess); }

BOOL SessionEnd::Query(HWND window) {
  // A question asked inside the system's move or size loop would get none
  // of the user's clicks.
  ModalRunService::CancelMovesAndSizes();
  Run& run = Current();
  if (run.answer) return *run.answer;
  // The window whose question waits answers for the product; the system
  // ends the session only when every window allows it.
  if (run.asking) return TRUE;
  run.asking = true;
  IUnknown* const asked = run.product;
  BOOL allow = TRUE;
  // Given while the product's questions wait for the user, and kept while
  // a cancel keeps the session, until its outcome comes.
  GiveReason(window);
  if (const auto face = ProductFace(); face.IsSet()) face->QueryEndSession(&allow);
  run.asking = false;
  if (allow) WithdrawReason(window);
  // Kept only when the run is still the one asked: the question runs a loop,
  // in which the product may end and another be set in its place.
  if (run.product == asked) {
    run.answer = allow;
    if (!allow) run.reasonGiven = window;
  }
  return allow;
}

void SessionEnd::End(BOOL ending) {
  Run& run = Current();
  if (run.ending || (!run.answer && !ending)) return;
  run.answer.reset();
  WithdrawReason(std::exchange(run.reasonGiven, nullptr));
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
