#pragma once
// The questions a program asks on the calling thread, as the system sees
// them come: a CBT hook on the thread notes each top-level window made after
// Start, and counts it as a question once it is activated or destroyed as a
// dialog of the system's class (message boxes, file dialogs) or as a window
// of `questionTitle` that another window owns (a layout's question over its
// owner). Counting as the windows come, not by looking at the shown ones, a
// question that comes and goes between two looks is counted too.
#include <windows.h>

#include <set>
#include <string>
#include <vector>

class QuestionWatch {
 public:
  explicit QuestionWatch(std::string questionTitle);
  ~QuestionWatch();
  QuestionWatch(const QuestionWatch&) = delete;
  QuestionWatch& operator=(const QuestionWatch&) = delete;

  // Forgets what came before: only windows made from now on count.
  void Start();
  // The titles of the questions counted since Start, in the order they came.
  const std::vector<std::string>& Asked() const { return asked_; }
  // Whether `window`, seen shown, is a question made since Start: counted
  // then if it was not yet.
  bool Counted(HWND window);
  // "a", "b" (or "none"), for a failure message.
  std::string Said() const;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
  void Note(int code, HWND window, LPARAM lParam);
  void Classify(HWND window);

  static inline QuestionWatch* current_ = nullptr;
  std::string questionTitle_;
  HHOOK hook_ = nullptr;
  bool started_ = false;
  std::set<HWND> made_;
  std::set<HWND> counted_;
  std::vector<std::string> asked_;
};
