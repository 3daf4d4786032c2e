/*
 * Finds the encoder's closing questions among the desktop's top-level windows by title, and counts
 * them only when visible.
 */
#include "KestrinQuestions.h"

#include "KestrinRun.h"

HWND ShownCloseWarning(HWND main) {
  HWND window = nullptr;
  // Several windows can bear this title, so each search resumes after the last hit until one is
  // visible and owned by `main`. A null `main` skips the loop.
  while (main && (window = FindWindowExA(nullptr, window, nullptr, kSaveQuestionTitle)) != nullptr) {
    if (IsWindowVisible(window) && GetWindow(window, GW_OWNER) == main) return window;
  }
  return nullptr;
}

HWND ShownSaveQuestion() { return ShownCloseWarning(testsupport::KestrinMainWindow()); }

HWND ShownStillEncoding() {
  const HWND box = FindWindowA("#32770", kStillEncodingTitle);
  // With no such box the handle is null, IsWindowVisible is false for it, and null is returned.
  return IsWindowVisible(box) ? box : nullptr;
}
