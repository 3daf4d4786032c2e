#include "product/SessionEnd.h"

#include <optional>
#include <utility>

#include "ComSupport.h"
#include "interfaces/SessionEndFace.h"

namespace {

struct Run {
  IUnknown* product = nullptr;
  std::function<void()> end;
  // The product's answer for the session under way.
  std::optional<BOOL> answer;
};

Run& Current() {
  static Run run;
  return run;
}

InterfacePtr<ISessionEnd> ProductFace() {
  InterfacePtr<ISessionEnd> face;
  if (Current().product) face.QueryFrom(Current().product);
  return face;
}

BOOL CALLBACK CloseThreadWindow(HWND window, LPARAM) {
  if (IsWindow(window)) SendMessageA(window, WM_CLOSE, 0, 0);
  return TRUE;
}

}  // namespace

void SessionEnd::SetRun(IUnknown* product, std::function<void()> endRun) {
  Current() = Run{product, std::move(endRun), std::nullopt};
}

BOOL SessionEnd::Query() {
  Run& run = Current();
  if (run.answer) return *run.answer;
  BOOL allow = TRUE;
  if (const auto face = ProductFace(); face.IsSet()) face->QueryEndSession(&allow);
  // Kept only when the run is still the one asked (the question runs a loop).
  if (&run == &Current()) run.answer = allow;
  return allow;
}

void SessionEnd::End(BOOL ending) {
  Run& run = Current();
  if (!run.answer && !ending) return;
  run.answer.reset();
  if (const auto face = ProductFace(); face.IsSet()) face->EndSession(ending);
  if (!ending || !run.end) return;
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
}
