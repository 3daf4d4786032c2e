#pragma once
// The one place that decides whether the editor may end now: which end is
// under way (a close, the session's query, or an end that asks nothing),
// whether a question is up (every message box, file dialog and dialog of
// the editor runs inside a Question), the work that refuses an end (a save,
// an Append, a merge, under the progress window) and the system's loops on
// the main window (its menus, its move or size loop).
//
// The rules:
// - A close while a question, work or a loop is up asks nothing. It is
//   dropped when an end is under way already (that end's question answers
//   it too); otherwise it is kept and posted again once nothing is up.
// - A query while a question or work is up is refused at once with the
//   question's text or the work's as the reason. A query in a loop ends the
//   loop and is refused, so that no question is asked where the system's
//   loop takes the user's input; the next query finds no loop and asks.
// - A critical query, and WM_ENDSESSION(TRUE), end without asking.
// - Nothing is kept of an answer: WM_ENDSESSION(TRUE) ends as a forced end,
//   and every later close or query asks from the document as it stands.
// - Commands wait for no work: they are refused while work runs.
#include <windows.h>

#include <memory>
#include <string>

#include "core/util/ShutdownBlockReason.h"

class CQVWindow;

class AppEndUnderWay {
 public:
  enum class End { kNone, kClose, kQuery, kForced };
  enum class Verdict { kAsk, kAllow, kRefuse };

  // The main window, to which the system's loops belong and a kept close
  // is posted.
  void SetWindow(CQVWindow* main) { main_ = main; }

  // A close (File > Exit, WM_CLOSE, SC_CLOSE): true when it runs now, as
  // the end under way until FinishEnd.
  bool BeginClose();
  // WM_QUERYENDSESSION with its flags; on kAsk the query is the end under
  // way until FinishEnd.
  Verdict BeginQuery(LPARAM flags);
  // The close or the query has its answer.
  void FinishEnd();
  // WM_ENDSESSION: TRUE ends without asking, FALSE drops what the refused
  // or critical query left.
  void Outcome(BOOL ending);
  // The reason the query refused last, while the refusal stands; else null.
  const ShutdownBlockReason* Refusal() const { return refusal_.get(); }

  bool QuestionUp() const { return questions_ > 0; }
  // A command from the main window's menu, accelerators or buttons: false
  // while work runs, whose progress window the command would replace.
  bool AdmitCommand() const { return !working_; }

  // The work under the progress window, with the text it shows.
  void BeginWork();
  void SetWorkText(const std::wstring& text) { workText_ = text; }
  void EndWork();

  // The main window's WM_ENTERMENULOOP, WM_EXITMENULOOP, WM_ENTERSIZEMOVE
  // and WM_EXITSIZEMOVE; other messages are not looked at.
  void OnWindowMessage(UINT message);

  // A modal run (a message box, a file dialog, a dialog of the editor's)
  // for as long as it lives; `text` says what it asks.
  class Question {
   public:
    Question(AppEndUnderWay& owner, std::wstring text);
    ~Question();
    Question(const Question&) = delete;
    Question& operator=(const Question&) = delete;

   private:
    AppEndUnderWay& owner_;
    std::wstring outer_;
  };

 private:
  bool Busy() const { return questions_ > 0 || working_ || inMenu_ || inMoveSize_; }
  void Refuse(const std::wstring& reason);
  void EndLoops();
  // Posts the kept close once nothing holds it any more.
  void TakeKeptClose();

  CQVWindow* main_ = nullptr;
  End end_ = End::kNone;
  int questions_ = 0;
  std::wstring questionText_;
  bool working_ = false;
  std::wstring workText_;
  bool inMenu_ = false;
  bool inMoveSize_ = false;
  bool closeKept_ = false;
  std::unique_ptr<ShutdownBlockReason> refusal_;
};
