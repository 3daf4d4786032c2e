#pragma once
// A session's end sent to every top-level window of this process from a
// thread of its own, as the system sends it while the windows' thread runs
// on (and asks its questions in loops of its own). Every wait is bounded: a
// window that does not answer within the bound leaves the end given up, as
// the user gives it up at "Waiting for Program".
#include <windows.h>

#include <atomic>
#include <thread>

class SessionEndSender {
 public:
  enum class Order {
    // Wine's: the query to every window at once, then WM_ENDSESSION with
    // the combined answer to every window at once.
    kAllAtOnce,
    // Windows': the query window by window, none after a refusal; then
    // WM_ENDSESSION(TRUE) window by window, only when none refused.
    kWindowByWindow,
    // The query to every window at once, given up: its replies are taken
    // as they come, but no WM_ENDSESSION follows (the user cancelled
    // "Waiting for Program" while a question was up).
    kGivenUp,
    // WM_ENDSESSION(TRUE) alone, with no query before it.
    kOutcomeAlone,
    // WM_ENDSESSION(FALSE) alone: the end given up after its query.
    kRefusalAlone,
  };

  SessionEndSender() = default;
  ~SessionEndSender();
  SessionEndSender(const SessionEndSender&) = delete;
  SessionEndSender& operator=(const SessionEndSender&) = delete;

  // `flags` is both messages' lParam (ENDSESSION_LOGOFF, ENDSESSION_CRITICAL).
  void Start(Order order, LPARAM flags, DWORD replyLimitMs);
  bool Started() const { return thread_.joinable(); }
  bool Done() const { return done_; }
  // Waits for the thread, taking the messages it sends meanwhile; false
  // when it is still sending after `limitMs`.
  bool Join(DWORD limitMs);

  // What the end found, once Done.
  int Windows() const { return windows_; }
  int TrueAnswers() const { return trueAnswers_; }
  // Every window answered within the bound and none refused.
  bool Allowed() const { return allowed_; }
  bool OutcomeSent() const { return outcomeSent_; }
  // A window left the query or the outcome unanswered past the bound.
  bool TimedOut() const { return timedOut_; }

 private:
  void Run(Order order, LPARAM flags, DWORD replyLimitMs);
  // `message` to every window at once; false when a reply is still missing
  // after `limitMs`.
  bool SendToAll(UINT message, WPARAM wParam, LPARAM flags, DWORD limitMs);

  std::thread thread_;
  HANDLE finished_ = nullptr;
  std::atomic<bool> done_ = false;
  std::atomic<int> windows_ = 0;
  std::atomic<int> trueAnswers_ = 0;
  std::atomic<bool> allowed_ = false;
  std::atomic<bool> outcomeSent_ = false;
  std::atomic<bool> timedOut_ = false;
};
