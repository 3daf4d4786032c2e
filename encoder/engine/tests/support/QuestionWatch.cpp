/*
 * Tracks windows through three containers. Creation puts a non-child window in made_; activation,
 * destruction or a call to Counted sends it to Classify, which adds a match to counted_ and its
 * title to asked_. The static hook procedure finds the object through current_, so the watch
 * constructed last gets the events. Nothing is noted until Start is called.
 */
#include "QuestionWatch.h"

#include <utility>

QuestionWatch::QuestionWatch(std::string questionTitle) : questionTitle_(std::move(questionTitle)) {
  current_ = this;
  // Hooks the constructing thread only, so the watch has to be made on the thread whose questions
  // it counts.
  hook_ = SetWindowsHookExA(WH_CBT, &QuestionWatch::Hook, nullptr, GetCurrentThreadId());
}

QuestionWatch::~QuestionWatch() {
  if (hook_) UnhookWindowsHookEx(hook_);
  if (current_ == this) current_ = nullptr;
}

void QuestionWatch::Start() {
  made_.clear();
  counted_.clear();
  asked_.clear();
  started_ = true;
}

std::string QuestionWatch::Said() const {
  if (asked_.empty()) return "none";
  std::string said;
  for (const std::string& title : asked_) said += (said.empty() ? "\"" : ", \"") + title + "\"";
  return said;
}

LRESULT CALLBACK QuestionWatch::Hook(int code, WPARAM wParam, LPARAM lParam) {
  if (current_ && code >= 0) current_->Note(code, reinterpret_cast<HWND>(wParam), lParam);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void QuestionWatch::Note(int code, HWND window, LPARAM lParam) {
  if (!started_) return;
  if (code == HCBT_CREATEWND) {
    const CREATESTRUCTA* made = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
    if (!(made->style & WS_CHILD)) made_.insert(window);
    return;
  }
  // A message box has its title once it is activated; a question that never
  // is (over a loop that keeps the activation) still has it when it goes.
  if (code == HCBT_ACTIVATE || code == HCBT_DESTROYWND) Classify(window);
  // Erased only after Classify has run, since Classify ignores a window that is not in made_.
  if (code == HCBT_DESTROYWND) made_.erase(window);
}

bool QuestionWatch::Counted(HWND window) {
  Classify(window);
  return counted_.count(window) != 0;
}

void QuestionWatch::Classify(HWND window) {
  // The second test keeps a window that is activated, looked at and then destroyed to one entry in
  // asked_.
  if (!made_.count(window) || counted_.count(window)) return;
  char className[64] = {};
  char title[256] = {};
  GetClassNameA(window, className, sizeof className);
  GetWindowTextA(window, title, sizeof title);
  const bool systemDialog = std::string(className) == "#32770";
  const bool layoutQuestion = questionTitle_ == title && GetWindow(window, GW_OWNER) != nullptr;
  if (systemDialog || layoutQuestion) {
    counted_.insert(window);
    asked_.push_back(title);
  }
}
