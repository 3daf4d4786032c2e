// Every road by which an end meets the editor part-way: a state the user
// opened by real input through the editor's own loop (a question, work under
// the progress window, a loop of the system's), and an end that comes then.
// The states are the user's roads, listed here and not read from the end's
// owner. A CBT hook counts the questions as they are activated; one that
// starts while the owner knows of no question fails the row with its text.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "ModalScript.h"
#include "RealInput.h"
#include "qvgui/QVWindow.h"

namespace {
using app_test::InBatch;
using testsupport::PressKeys;

// What the user has up when the end comes, and how it was opened.
enum class State {
  kCloseQuestion,    // Alt+F4 over a changed document
  kCutByCtrlS,       // Ctrl+S with the marks short of the clip
  kCutByClosesYes,   // Alt+F4, Yes, with the marks short of the clip
  kSaveAsByYes,      // Alt+F4, Yes, over a temporary document
  kSave,             // Ctrl+S: the save under the progress window
  kAppend,           // File > Append: a clip chosen and appended
  kMerge,            // Tools > Merge Events: a list chosen and merged
  kFileMenu,         // Alt+F
  kSystemMenu,       // Alt+Space
  kMoveLoop,         // Alt+Space, Move
  kLogOffQuestion,   // the question of a log-off in Wine's order
  kQueryGivenUp,     // a log-off's question whose end never comes
};

// The end that comes while the state is up.
enum class End {
  kNone,
  kWine,          // the query to every window, then WM_ENDSESSION with their answer
  kWindows,       // the query; WM_ENDSESSION(TRUE) only where every window allowed it
  kEndAlone,      // WM_ENDSESSION(TRUE) alone
  kCritical,      // a critical query, then WM_ENDSESSION(TRUE)
  kPostedClose,   // WM_CLOSE posted, as taskkill without /F sends it
  kSystemClose,   // SC_CLOSE posted
  kTwoEnds,       // Wine's order twice
  kPostedSaveAs,  // File > Save As posted to the main window from outside
};

// What the user does once the state has its answers.
enum class After { kNothing, kAltF4, kLogOff, kEscape };

// One window the row answers, in order: a message box, a file dialog, or the
// progress window (which only brings the end). `end`: the row's end comes
// while this window is up.
struct Step {
  enum Kind { kBox, kFile, kProgress } kind;
  int button = IDCANCEL;
  std::wstring path;
  bool end = false;
};
Step Box(int button, bool end = false) { return {Step::kBox, button, L"", end}; }
Step File(const std::wstring& path, bool end = false) { return {Step::kFile, IDOK, path, end}; }
Step Progress() { return {Step::kProgress, 0, L"", true}; }

struct Row {
  const char* what;
  State state;
  End end;
  std::vector<Step> steps;
  After after = After::kNothing;
  // A title typed before what comes after.
  bool change = false;
  std::vector<Step> later = {};
  // Questions activated in the whole row: message boxes and file dialogs.
  int questions = 0;
  // The editor told its loop to quit by itself.
  bool ends = false;
  // The user's clip was written.
  bool saved = false;
};

bool OpensALoop(State state) {
  return state == State::kFileMenu || state == State::kSystemMenu || state == State::kMoveLoop;
}

// The system's loops on the thread's windows, as their enter and exit
// messages tell them. Not the thread's GUI flags: Wine clears those with the
// capture, while its move loop runs on until it takes a key.
class LoopWatch {
 public:
  LoopWatch() : hook_(SetWindowsHookExA(WH_CALLWNDPROC, &OnCall, nullptr, GetCurrentThreadId())) {
    menu_ = moveSize_ = false;
  }
  ~LoopWatch() { UnhookWindowsHookEx(hook_); }
  LoopWatch(const LoopWatch&) = delete;
  LoopWatch& operator=(const LoopWatch&) = delete;
  static bool Any() { return menu_ || moveSize_; }
  // The loop the state opens is up; false for a state that opens none.
  static bool In(State state) {
    switch (state) {
      case State::kFileMenu:
      case State::kSystemMenu: return menu_;
      case State::kMoveLoop: return moveSize_;
      default: return false;
    }
  }

 private:
  static LRESULT CALLBACK OnCall(int code, WPARAM sent, LPARAM message) {
    if (code == HC_ACTION) {
      switch (reinterpret_cast<const CWPSTRUCT*>(message)->message) {
        case WM_ENTERMENULOOP: menu_ = true; break;
        case WM_EXITMENULOOP: menu_ = false; break;
        case WM_ENTERSIZEMOVE: moveSize_ = true; break;
        case WM_EXITSIZEMOVE: moveSize_ = false; break;
      }
    }
    return CallNextHookEx(nullptr, code, sent, message);
  }
  HHOOK hook_;
  inline static bool menu_ = false;
  inline static bool moveSize_ = false;
};

// Counts the message boxes and file dialogs of the thread as each is first
// activated, and notes one that the end's owner did not know was up, and one
// asked inside a loop of the system's, where under Wine it takes no click.
class QuestionCount {
 public:
  explicit QuestionCount(App& app) : app_(app) {
    current_ = this;
    hook_ = SetWindowsHookExA(WH_CBT, &OnCbt, nullptr, GetCurrentThreadId());
  }
  ~QuestionCount() {
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  QuestionCount(const QuestionCount&) = delete;
  QuestionCount& operator=(const QuestionCount&) = delete;

  // The text of each, in order.
  std::vector<std::string> asked;
  // What was wrong with any of them.
  std::vector<std::string> outside;

 private:
  static LRESULT CALLBACK OnCbt(int code, WPARAM window, LPARAM detail) {
    if (code == HCBT_ACTIVATE && current_) current_->Look(reinterpret_cast<HWND>(window));
    return CallNextHookEx(nullptr, code, window, detail);
  }
  void Look(HWND window) {
    char kind[16] = {};
    GetClassNameA(window, kind, sizeof kind);
    // The program's own dialogs and the progress window are library windows.
    if (std::string(kind) != "#32770" || CQVWindow::FromHandle(window)) return;
    for (HWND known : seen_) {
      if (known == window) return;
    }
    seen_.push_back(window);
    char text[1024] = {};
    if (!GetDlgItemTextA(window, 0xFFFF, text, sizeof text)) GetWindowTextA(window, text, sizeof text);
    asked.push_back(text);
    if (!app_.EndOwner().QuestionUp()) outside.push_back(std::string("asked outside the owner: ") + text);
    if (LoopWatch::Any()) outside.push_back(std::string("asked inside a loop of the system's: ") + text);
  }

  App& app_;
  HHOOK hook_ = nullptr;
  std::vector<HWND> seen_;
  inline static QuestionCount* current_ = nullptr;
};

// The editor on its own loop, on the staged folders.
class RoadApp : public App {
 public:
  HRESULT Init() override {
    app_test::UseStagedEditorFolders();
    return App::Init();
  }
};

// One row run through the editor's loop: a thread timer opens the state once
// the clip is open, brings a loop's end, then what comes after, and quits a
// loop left running once everything is answered.
class Road {
 public:
  Road(const Row& row, const std::string& clip) : row_(row), clip_(clip) {}

  void Run() {
    ASSERT_EQ(app_.Init(), S_OK);
    for (const std::vector<Step>* steps : {&row_.steps, &row_.later}) {
      for (const Step& step : *steps) Add(step);
    }
    // A window a fault brings up is answered all the same.
    script_.Dismiss().Dismiss().Dismiss();
    QuestionCount questions(app_);
    LoopWatch loops;
    current_ = this;
    deadline_ = GetTickCount64() + 20000;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, &Road::OnTimer);
    app_.Start(clip_.c_str());
    KillTimer(nullptr, timer);
    endedByItself = !quitByRow_;
    current_ = nullptr;
    asked = questions.asked;
    outside = questions.outside;
    InBatch([this] {
      app_.CloseDocument();
      app_.DeleteTemporaryDocument();
    });
  }

  std::vector<std::string> asked;
  std::vector<std::string> outside;
  bool endedByItself = false;
  std::string unfinished;
  std::string before;

 private:
  enum Stage { kOpening, kInState, kAfter, kDone };

  void Add(const Step& step) {
    const auto end = [this, step](HWND) {
      if (step.end) Bring(row_.end);
    };
    switch (step.kind) {
      case Step::kBox: script_.Answer(step.button, end); break;
      case Step::kFile: script_.Choose(step.path, end); break;
      case Step::kProgress:
        script_.In(app_.LoadAppString(IDS_PRODUCT_NAME).c_str(), end, [] { return true; });
        break;
    }
    ++toAnswer_;
  }

  HWND Main() { return app_.GetControls()->GetMainDialog()->GetHWND(); }

  void Bring(End end) {
    switch (end) {
      case End::kNone: break;
      case End::kWine: app_test::TellEnd(app_test::QueryEnd(ENDSESSION_LOGOFF), ENDSESSION_LOGOFF); break;
      case End::kWindows:
        if (app_test::QueryEnd(ENDSESSION_LOGOFF)) app_test::TellEnd(TRUE, ENDSESSION_LOGOFF);
        break;
      case End::kEndAlone: app_test::TellEnd(TRUE, ENDSESSION_LOGOFF); break;
      case End::kCritical:
        app_test::TellEnd(app_test::QueryEnd(ENDSESSION_CRITICAL), ENDSESSION_CRITICAL);
        break;
      case End::kPostedClose: PostMessageA(Main(), WM_CLOSE, 0, 0); break;
      case End::kSystemClose: PostMessageA(Main(), WM_SYSCOMMAND, SC_CLOSE, 0); break;
      case End::kTwoEnds:
        Bring(End::kWine);
        Bring(End::kWine);
        break;
      case End::kPostedSaveAs: PostMessageA(Main(), WM_COMMAND, ID_FILE_SAVE_AS, 0); break;
    }
  }

  // The row's document: the clip opened, changed as its state needs.
  void Prepare() {
    InBatch([this] {
      DocumentValues& values = app_.Values();
      if (row_.state == State::kSaveAsByYes) {
        const std::string temporary = testsupport::FixturePath("end-road-temporary.kv");
        CopyFileA(clip_.c_str(), temporary.c_str(), FALSE);
        app_.CloseDocument();
        app_.OpenFile(editor::CFileSpec(temporary.c_str()), true);
      }
      values.title.SetValue("Typed on the road");
      if (row_.state == State::kCutByCtrlS || row_.state == State::kCutByClosesYes) values.markIn.SetValue(1000);
    });
  }

  void OpenState() {
    switch (row_.state) {
      case State::kCloseQuestion:
      case State::kCutByClosesYes:
      case State::kSaveAsByYes: PressKeys({VK_MENU, VK_F4}); break;
      case State::kCutByCtrlS:
      case State::kSave: PressKeys({VK_CONTROL, 'S'}); break;
      case State::kAppend:
        PressKeys({VK_MENU, 'F'});
        PressKeys({'F'});
        break;
      case State::kMerge:
        PressKeys({VK_MENU, 'O'});
        PressKeys({'E'});
        break;
      case State::kFileMenu: PressKeys({VK_MENU, 'F'}); break;
      case State::kSystemMenu: PressKeys({VK_MENU, VK_SPACE}); break;
      case State::kMoveLoop:
        PressKeys({VK_MENU, VK_SPACE});
        PressKeys({'M'});
        break;
      case State::kLogOffQuestion: Bring(End::kWine); break;
      case State::kQueryGivenUp: app_test::QueryEnd(ENDSESSION_LOGOFF); break;
    }
  }

  // Every window of `answers` steps answered, nothing of the thread's up
  // but the main window, and no loop of the system's (unless `loopKept`).
  bool Settled(size_t answers, bool loopKept) {
    const size_t answered = script_.messages.size() + script_.fileDialogs.size() + script_.dialogs.size();
    if (answered < answers) return false;
    if (!loopKept && LoopWatch::Any()) return false;
    bool others = false;
    EnumThreadWindows(GetCurrentThreadId(), &FindOwnedDialog, reinterpret_cast<LPARAM>(&others));
    return !others;
  }
  // A box, file dialog or progress window up over the main window.
  static BOOL CALLBACK FindOwnedDialog(HWND window, LPARAM found) {
    char kind[16] = {};
    GetClassNameA(window, kind, sizeof kind);
    if (std::string(kind) != "#32770" || !IsWindowVisible(window) || !GetWindow(window, GW_OWNER)) return TRUE;
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
  }

  void Advance() {
    if (GetTickCount64() > deadline_) {
      unfinished = "the row did not finish, stage " + std::to_string(stage_);
      // A menu or a move loop left up ends, so that the editor's loop can.
      EndMenu();
      PostThreadMessageA(GetCurrentThreadId(), WM_KEYDOWN, VK_ESCAPE, 0);
      QuitLeftRunning();
      stage_ = kDone;
      return;
    }
    switch (stage_) {
      case kOpening:
        if (!app_.Values().currentFile.IsSet() || !IsWindowVisible(Main())) return;
        before = app_test::ReadBytes(clip_);
        Prepare();
        SetForegroundWindow(Main());
        stage_ = kInState;
        OpenState();
        return;
      case kInState:
        if (OpensALoop(row_.state) && !fired_) {
          if (!LoopWatch::In(row_.state)) return;
          fired_ = true;
          Bring(row_.end);
        }
        if (!Settled(row_.steps.size(), row_.after == After::kEscape)) return;
        stage_ = kAfter;
        if (row_.change) InBatch([this] { app_.Values().title.SetValue("Changed after the answer"); });
        switch (row_.after) {
          case After::kNothing: break;
          case After::kAltF4: PressKeys({VK_MENU, VK_F4}); break;
          case After::kLogOff: Bring(End::kWine); break;
          case After::kEscape:
            PressKeys({VK_ESCAPE});
            PressKeys({VK_ESCAPE});
            break;
        }
        return;
      case kAfter:
        if (!Settled(toAnswer_, false)) return;
        // A row whose editor is to end waits for it: the keys that end it
        // may still be on their way.
        if (row_.ends && !app_.GetMainLoop()->IsDone()) return;
        stage_ = kDone;
        QuitLeftRunning();
        return;
      case kDone: return;
    }
  }

  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    Road* road = current_;
    if (!road || road->busy_) return;
    road->busy_ = true;
    road->Advance();
    road->busy_ = false;
  }
  // Ends the loop of an editor that did not end by itself.
  void QuitLeftRunning() {
    if (app_.GetMainLoop()->IsDone()) return;
    quitByRow_ = true;
    app_.GetMainLoop()->Quit();
  }

  const Row& row_;
  std::string clip_;
  RoadApp app_;
  ModalScript script_;
  size_t toAnswer_ = 0;
  Stage stage_ = kOpening;
  bool fired_ = false;
  bool busy_ = false;
  bool quitByRow_ = false;
  ULONGLONG deadline_ = 0;
  inline static Road* current_ = nullptr;
};

// Runs each row on a fresh editor with a copy of the clip and checks what it
// asked and left.
class EndRoadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source_ = app_test::MakeClip("end-road-source.kv", 20000);
    more_ = app_test::MakeClip("end-road-more.kv", 4000);
    events_ = testsupport::FixturePath("end-road-events.txt");
    std::ofstream(events_) << "1000\tfirst\n3000\tsecond\n";
  }
  template <size_t N>
  void RunRows(const Row (&rows)[N]) {
    const std::string clip = testsupport::FixturePath("end-road.kv");
    for (const Row& row : rows) {
      SCOPED_TRACE(row.what);
      ASSERT_TRUE(CopyFileA(source_.c_str(), clip.c_str(), FALSE));
      Road road(row, clip);
      ASSERT_NO_FATAL_FAILURE(road.Run());
      EXPECT_EQ(road.unfinished, "");
      EXPECT_EQ(road.outside, std::vector<std::string>{});
      std::string asked;
      for (const std::string& text : road.asked) asked += "\n  " + text;
      EXPECT_EQ(road.asked.size(), static_cast<size_t>(row.questions)) << "questions asked:" << asked;
      EXPECT_EQ(road.endedByItself, row.ends) << (row.ends ? "the editor did not end" : "the editor ended");
      EXPECT_EQ(app_test::ReadBytes(clip) != road.before, row.saved) << "the clip";
      EXPECT_EQ(app_test::WritesBeside(clip), std::set<std::string>{}) << "unfinished writes left";
    }
  }
  std::wstring More() const { return WidenAnsi(more_); }
  std::wstring Events() const { return WidenAnsi(events_); }

  std::string source_, more_, events_;
};

TEST_F(EndRoadsTest, OverAQuestionOrWorkAnEndAsksNothingMoreAndTheAnswerDecides) {
  const std::wstring moreW = More(), eventsW = Events();
  const Row rows[] = {
      // The close's question: a query is refused with no second question, a
      // close is dropped (the question up answers it), an end that asks
      // nothing ends it.
      {"close question, Wine's order, Cancel", State::kCloseQuestion, End::kWine, {Box(IDCANCEL, true)}, After::kNothing,
       false, {}, 1, false, false},
      {"close question, Wine's order, No", State::kCloseQuestion, End::kWine, {Box(IDNO, true)}, After::kNothing, false,
       {}, 1, true, false},
      {"close question, Windows' order, Yes", State::kCloseQuestion, End::kWindows, {Box(IDYES, true)},
       After::kNothing, false, {}, 1, true, true},
      {"close question, WM_ENDSESSION alone", State::kCloseQuestion, End::kEndAlone, {Box(IDYES, true)},
       After::kNothing, false, {}, 1, true, false},
      {"close question, critical", State::kCloseQuestion, End::kCritical, {Box(IDYES, true)}, After::kNothing, false,
       {}, 1, true, false},
      {"close question, posted close, Cancel", State::kCloseQuestion, End::kPostedClose, {Box(IDCANCEL, true)},
       After::kNothing, false, {}, 1, false, false},
      {"close question, SC_CLOSE, No", State::kCloseQuestion, End::kSystemClose, {Box(IDNO, true)}, After::kNothing,
       false, {}, 1, true, false},
      {"close question, two session ends, Cancel", State::kCloseQuestion, End::kTwoEnds, {Box(IDCANCEL, true)},
       After::kNothing, false, {}, 1, false, false},
      // The cut question of Ctrl+S: refused alike; a close is kept and taken
      // once it is answered, asking the close's own question.
      {"cut by Ctrl+S, Wine's order, No", State::kCutByCtrlS, End::kWine, {Box(IDNO, true)}, After::kNothing, false,
       {}, 1, false, false},
      {"cut by Ctrl+S, Windows' order, Yes", State::kCutByCtrlS, End::kWindows, {Box(IDYES, true)}, After::kNothing,
       false, {}, 1, false, true},
      {"cut by Ctrl+S, WM_ENDSESSION alone", State::kCutByCtrlS, End::kEndAlone, {Box(IDYES, true)}, After::kNothing,
       false, {}, 1, true, false},
      {"cut by Ctrl+S, critical", State::kCutByCtrlS, End::kCritical, {Box(IDYES, true)}, After::kNothing, false, {},
       1, true, false},
      {"cut by Ctrl+S, posted close, No", State::kCutByCtrlS, End::kPostedClose, {Box(IDNO, true), Box(IDNO)},
       After::kNothing, false, {}, 2, true, false},
      {"cut by Ctrl+S, posted close, Yes", State::kCutByCtrlS, End::kPostedClose, {Box(IDYES, true)}, After::kNothing,
       false, {}, 1, true, true},
      // The cut question of the close's Yes, and Save As's dialog from it.
      {"cut by the close's Yes, Wine's order, No", State::kCutByClosesYes, End::kWine, {Box(IDYES), Box(IDNO, true)},
       After::kNothing, false, {}, 2, false, false},
      {"cut by the close's Yes, Wine's order, Yes", State::kCutByClosesYes, End::kWine,
       {Box(IDYES), Box(IDYES, true)}, After::kNothing, false, {}, 2, true, true},
      {"cut by the close's Yes, WM_ENDSESSION alone", State::kCutByClosesYes, End::kEndAlone,
       {Box(IDYES), Box(IDYES, true)}, After::kNothing, false, {}, 2, true, false},
      {"cut by the close's Yes, posted close", State::kCutByClosesYes, End::kPostedClose, {Box(IDYES), Box(IDNO, true)},
       After::kNothing, false, {}, 2, false, false},
      {"Save As by the close's Yes, Wine's order", State::kSaveAsByYes, End::kWine, {Box(IDYES), File(L"", true)},
       After::kNothing, false, {}, 2, false, false},
      {"Save As by the close's Yes, WM_ENDSESSION alone", State::kSaveAsByYes, End::kEndAlone,
       {Box(IDYES), File(L"", true)}, After::kNothing, false, {}, 2, true, false},
      {"Save As by the close's Yes, SC_CLOSE", State::kSaveAsByYes, End::kSystemClose, {Box(IDYES), File(L"", true)},
       After::kNothing, false, {}, 2, false, false},
      // Work: refused with its progress text, a close kept until it ends, a
      // command refused, an end that asks nothing stops it.
      {"save, Wine's order", State::kSave, End::kWine, {Progress()}, After::kNothing, false, {}, 0, false, true},
      {"save, WM_ENDSESSION alone", State::kSave, End::kEndAlone, {Progress()}, After::kNothing, false, {}, 0, true,
       false},
      {"save, critical", State::kSave, End::kCritical, {Progress()}, After::kNothing, false, {}, 0, true, false},
      {"save, posted close", State::kSave, End::kPostedClose, {Progress()}, After::kNothing, false, {}, 0, true, true},
      {"save, Save As posted", State::kSave, End::kPostedSaveAs, {Progress()}, After::kNothing, false, {}, 0, false,
       true},
      {"append, Windows' order", State::kAppend, End::kWindows, {File(moreW), Progress()}, After::kNothing, false, {},
       1, false, false},
      {"append, WM_ENDSESSION alone", State::kAppend, End::kEndAlone, {File(moreW), Progress()}, After::kNothing,
       false, {}, 1, true, false},
      {"append, posted close", State::kAppend, End::kPostedClose, {File(moreW), Progress(), Box(IDNO)},
       After::kNothing, false, {}, 2, true, false},
      {"merge, Wine's order", State::kMerge, End::kWine, {File(eventsW), Progress()}, After::kNothing, false, {}, 1,
       false, false},
      {"merge, critical", State::kMerge, End::kCritical, {File(eventsW), Progress()}, After::kNothing, false, {}, 1,
       true, false},
  };
  RunRows(rows);
}

TEST_F(EndRoadsTest, InTheSystemsLoopsAndAfterALogOffsAnswerAnEndAsksWhatTheDocumentNeeds) {
  const Row rows[] = {
      // The system's loops: a query ends the loop and is refused, and the
      // next log-off asks once; a close is kept until the user ends the loop.
      {"File menu, Wine's order, then a log-off", State::kFileMenu, End::kWine, {}, After::kLogOff, false,
       {Box(IDNO)}, 1, true, false},
      {"File menu, WM_ENDSESSION alone", State::kFileMenu, End::kEndAlone, {}, After::kNothing, false, {}, 0, true,
       false},
      {"File menu, posted close, then Escape", State::kFileMenu, End::kPostedClose, {}, After::kEscape, false,
       {Box(IDCANCEL)}, 1, false, false},
      {"system menu, Windows' order, then a log-off", State::kSystemMenu, End::kWindows, {}, After::kLogOff, false,
       {Box(IDCANCEL)}, 1, false, false},
      {"system menu, critical", State::kSystemMenu, End::kCritical, {}, After::kNothing, false, {}, 0, true, false},
      {"move loop, Wine's order, then a log-off", State::kMoveLoop, End::kWine, {}, After::kLogOff, false,
       {Box(IDYES)}, 1, true, true},
      {"move loop, WM_ENDSESSION alone", State::kMoveLoop, End::kEndAlone, {}, After::kNothing, false, {}, 0, true,
       false},
      // The log-off's own question: a second end or a close over it asks
      // nothing; the first end's answer stands for that end alone.
      {"log-off question, second session end, No", State::kLogOffQuestion, End::kWine, {Box(IDNO, true)},
       After::kNothing, false, {}, 1, true, false},
      {"log-off question, posted close, Cancel", State::kLogOffQuestion, End::kPostedClose, {Box(IDCANCEL, true)},
       After::kNothing, false, {}, 1, false, false},
      // A query whose end was given up, answered, then Alt+F4 or a log-off,
      // with and without a change after the answer.
      {"given up, No, Alt+F4", State::kQueryGivenUp, End::kNone, {Box(IDNO)}, After::kAltF4, false, {Box(IDNO)}, 2,
       true, false},
      {"given up, Yes, Alt+F4", State::kQueryGivenUp, End::kNone, {Box(IDYES)}, After::kAltF4, false, {}, 1, true,
       true},
      {"given up, Yes, a change, Alt+F4", State::kQueryGivenUp, End::kNone, {Box(IDYES)}, After::kAltF4, true,
       {Box(IDNO)}, 2, true, true},
      {"given up, Yes, a log-off", State::kQueryGivenUp, End::kNone, {Box(IDYES)}, After::kLogOff, false, {}, 1, true,
       true},
      {"given up, No, a change, a log-off", State::kQueryGivenUp, End::kNone, {Box(IDNO)}, After::kLogOff, true,
       {Box(IDCANCEL)}, 2, false, false},
  };
  RunRows(rows);
}

}  // namespace
