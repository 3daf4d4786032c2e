// The encoder's product on the real host, brought by real input to each
// state a user reaches (a question, a dialog, a menu, a loop of the
// system's, work under way), then ended each way a program is ended: a
// session's end in Wine's order and in Windows', one given up and then
// answered, WM_ENDSESSION alone, a critical end, a close posted once and
// twice, a second session's end over the first. The questions are counted
// as the windows come (a hook on the thread), and each row names how many
// it expects from the end on: a new end while a question or a dialog of the
// program's is up asks nothing (a close is kept, a query refused at once,
// and the dialog's own answer is none to the end); no question comes
// inside a loop of the system's (the query ends the loop and is refused);
// an answer lasts only for its own end; a forced or critical end asks
// nothing. The run must end exactly when the answers say so, by itself,
// with kestrin.pref written and the job file as it was unless saved; a run
// that goes on is closed afterwards and must ask again over a changed job.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AskedOutsideTheOwner.h"
#include "JobSteps.h"
#include "KestrinHostStart.h"
#include "KestrinQuestions.h"
#include "KestrinRun.h"
#include "QuestionWatch.h"
#include "RealInput.h"
#include "SessionDriver.h"
#include "SessionEndSender.h"
#include "SourceTree.h"
#include "TemporaryFolder.h"
#include "ThreadWindows.h"
#include "kestrin/JobRecord.h"
#include "kestrin/ProductFaces.h"
#include "product/CommandLineOptions.h"
#include "product/Host.h"

// Named, since a test program compiles its sources in groups, where the
// other sources' own helpers of the same names stand beside these.
namespace endroads {
namespace {

constexpr char kMainTitle[] = "Zelvik Kestrin Plus";
constexpr char kOpenJobTitle[] = "Open Job File";
constexpr char kAboutTitle[] = "About Zelvik Kestrin Plus";
constexpr char kPreferencesTitle[] = "Preferences";
constexpr char kInvalidValueTitle[] = "Invalid Value";
// A step takes well under a second on a quiet machine and a few on a loaded
// one, but for the first, which waits for the product's start; a window
// that answers the end no sooner than kReplyLimitMs is taken as hung.
constexpr DWORD kStepLimitMs = 12000;
constexpr DWORD kStartLimitMs = 60000;
constexpr DWORD kReplyLimitMs = 8000;
// A close posted or kept comes within a tick or two of the last question.
constexpr ULONGLONG kQuietMs = 300;

// The user's roads, each reached by real input.
enum class State {
  kIdle,
  kChanged,
  kCloseQuestion,     // Alt+F4 over the changed job: its save question up
  kCloseJobQuestion,  // File > Close Job over it: the same question, for the job alone
  kOpenOverChanged,   // File > Open Job... over it: the file dialog up
  kStillEncoding,     // Alt+F4 while the job encodes
  kInvalidValue,      // Preferences' OK with a folder left empty
  kFileDialog,        // File > Open Job...
  kAbout,             // Help > About
  kFileMenu,          // Alt+F over the changed job
  kMenuByMouse,       // the File menu held open by the mouse button, over it
  kSystemMenu,        // Alt+Space over it, nothing chosen
  kPopupMenu,         // the job list's menu by the right button, over it
  kMoveLoop,          // Alt+Space, Move over it
  kSizeLoop,          // Alt+Space, Size over it
  kEncoding,          // Encode > Start Encoding
  kChangedEncoding,   // the changed job encoding
};

enum class End {
  kWine,                 // the query to every window at once, then the outcome to each
  kWindows,              // window by window; after a refusal no window is asked or told
  kGivenUpThenAltF4,     // the query given up (no outcome), answered, then Alt+F4
  kGivenUpThenLogOff,    // the same, then Wine's session end again
  kRefusedThenLogOff,    // WM_ENDSESSION(FALSE) as its question waits, then a log-off
  kEndSessionAlone,      // WM_ENDSESSION(TRUE) with no query
  kCritical,             // Wine's order with ENDSESSION_CRITICAL
  kPostedClose,          // WM_CLOSE posted to the main window
  kSecondClose,          // WM_CLOSE posted twice
  kSecondSessionEnd,     // Wine's session end, and another while its question is up
};

// What the user gives every question until the run is closed at the last:
// Don't Save stands for OK at "Job Still Encoding", Save too; kOkThenCancel
// is OK there and Cancel at the save question.
enum class Answer { kNone, kCancel, kDontSave, kSave, kOkThenCancel };

struct Row {
  const char* what;
  State state;
  End end;
  Answer answer;
  // The questions from the end on, the later close's included.
  int questions;
  // The run ends by the end and its answers, before any later close.
  bool ends;
  // The job changed again after the given-up end's answer.
  bool changeAfter = false;
};

bool StateChanges(State state) {
  return state != State::kIdle && state != State::kStillEncoding && state != State::kInvalidValue &&
         state != State::kFileDialog && state != State::kAbout && state != State::kEncoding;
}
bool StateEncodes(State state) {
  return state == State::kStillEncoding || state == State::kEncoding || state == State::kChangedEncoding;
}
// A question or a dialog of the program's runs modally when the end comes.
bool StateRunsModally(State state) {
  return state == State::kCloseQuestion || state == State::kCloseJobQuestion || state == State::kStillEncoding ||
         state == State::kOpenOverChanged || state == State::kInvalidValue || state == State::kFileDialog ||
         state == State::kAbout;
}
bool StateLoops(State state) {
  return state == State::kFileMenu || state == State::kMenuByMouse || state == State::kSystemMenu ||
         state == State::kPopupMenu || state == State::kMoveLoop || state == State::kSizeLoop;
}
bool EndQueries(End end) {
  return end != End::kEndSessionAlone && end != End::kPostedClose && end != End::kSecondClose;
}

const char* StateName(State state) {
  static const char* const names[] = {"idle", "a changed job", "the close's save question", "Close Job's save question",
                                      "Open over a changed job", "\"Job Still Encoding\"", "\"Invalid Value\"",
                                      "a file dialog", "About", "the File menu open", "a menu held by the mouse",
                                      "the system menu", "a popup menu", "the move loop", "the size loop",
                                      "an encode running", "the changed job encoding"};
  return names[static_cast<int>(state)];
}

GUITHREADINFO ThreadInfo() {
  GUITHREADINFO info{sizeof info};
  GetGUIThreadInfo(GetCurrentThreadId(), &info);
  return info;
}

HWND ShownWindow(const char* className, const char* title) {
  const HWND window = FindWindowA(className, title);
  return IsWindowVisible(window) ? window : nullptr;
}

bool InMenu() {
  return (ThreadInfo().flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE)) != 0 ||
         ShownWindow("#32768", nullptr);
}
bool InMoveOrSize() { return (ThreadInfo().flags & GUI_INMOVESIZE) != 0; }

HWND ShownQuestion() {
  const HWND encoding = ShownStillEncoding();
  return encoding ? encoding : ShownSaveQuestion();
}

std::string TitleOf(HWND window) {
  char title[256] = {};
  GetWindowTextA(window, title, sizeof title);
  return title;
}

// The mouse's buttons as the user presses them, at a screen point.
UINT MouseAt(POINT point, std::initializer_list<DWORD> buttons) {
  std::vector<INPUT> input;
  for (DWORD button : buttons) {
    INPUT event{};
    event.type = INPUT_MOUSE;
    event.mi.dx = MulDiv(point.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    event.mi.dy = MulDiv(point.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    event.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | button;
    input.push_back(event);
  }
  return SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}

// Where the question takes `answer`, on the screen: a message box's button
// of that text, or the save question's button where kestrin.xml lays it for
// one job.
bool AnswerPoint(HWND question, Answer answer, POINT& point) {
  if (TitleOf(question) == kStillEncodingTitle) {
    RECT bounds{};
    const bool cancel = answer == Answer::kCancel;
    const HWND button = FindWindowExA(question, nullptr, "Button", cancel ? "Cancel" : "OK");
    if (!button || !GetWindowRect(button, &bounds)) return false;
    point = {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    return true;
  }
  const LONG left = answer == Answer::kSave ? 90 : answer == Answer::kDontSave ? 172 : 254;  // else Cancel
  point = {left + 76 / 2, 80 + 26 / 2};
  return ClientToScreen(question, &point) != FALSE;
}

// A visible control of that class under the dialog, found at `place` in
// its client area (a point inside it) or by its text.
struct ControlSearch {
  const char* className;
  HWND dialog;
  POINT place;
  const char* text;
  HWND found;
};

BOOL CALLBACK MatchControl(HWND control, LPARAM searching) {
  auto& search = *reinterpret_cast<ControlSearch*>(searching);
  char className[32] = {};
  GetClassNameA(control, className, sizeof className);
  if (!IsWindowVisible(control) || lstrcmpiA(className, search.className) != 0) return TRUE;
  RECT bounds{};
  GetWindowRect(control, &bounds);
  MapWindowPoints(nullptr, search.dialog, reinterpret_cast<POINT*>(&bounds), 2);
  if (search.text ? TitleOf(control) == search.text : PtInRect(&bounds, search.place) != FALSE) {
    search.found = control;
    return FALSE;
  }
  return TRUE;
}

HWND ControlOf(HWND dialog, const char* className, POINT place, const char* text = nullptr) {
  ControlSearch search{className, dialog, place, text, nullptr};
  if (dialog) EnumChildWindows(dialog, &MatchControl, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The Preferences' field of the audience templates' folder, where
// kestrin.xml lays it.
HWND TemplatesFolderField(HWND preferences) { return ControlOf(preferences, "Edit", {176 + 12 + 20, 10 + 160 + 10}); }

class EndRoads : public testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    // A box must be answered as the user answers it.
    _putenv_s("OSTREL_UNATTENDED", "0");
    std::string output;
    ASSERT_TRUE(testsupport::MakeClipAndJobs(folder_, {"news.ctjf"}, output)) << output;
    jobPath_ = folder_.File("news.ctjf");
    ASSERT_NO_FATAL_FAILURE(StartKestrinHost(folder_, host_, &productClass_, &factory_));
    askedOutside_.emplace();
  }

  void TearDown() override {
    if (buttonHeld_) MouseAt({0, 0}, {MOUSEEVENTF_LEFTUP});
    for (auto& sender : senders_) EXPECT_TRUE(sender->Join(kReplyLimitMs * 3)) << "a session's end still sending";
    askedOutside_.reset();
    factory_.Release();
    host_.Shutdown();
    _putenv_s("OSTREL_UNATTENDED", "1");
  }

  // A step, done once `run` is true; one that is not done within the
  // limit fails the row with `what` and ends the run.
  void Step(std::string what, std::function<bool()> run, DWORD limitMs = kStepLimitMs) {
    steps_.push_back({[this, what = std::move(what), run = std::move(run), limitMs, since = ULONGLONG{0}]() mutable {
      if (!failure_.empty()) {
        testsupport::EndHungKestrinRun();
        return false;
      }
      if (!since) since = GetTickCount64();
      if (run()) return true;
      if (GetTickCount64() - since > limitMs) {
        failure_ = "timed out waiting for " + what + Shown();
        testsupport::EndHungKestrinRun();
      }
      return false;
    }});
  }

  // What stands, for a failure's message.
  std::string Shown() {
    std::string shown;
    if (const HWND question = ShownQuestion()) {
      watch_.Counted(question);
      shown += " (question up: \"" + TitleOf(question) + "\")";
    }
    if (InMenu()) shown += " (in a menu)";
    if (InMoveOrSize()) shown += " (in the move or size loop)";
    return shown + "; asked: " + watch_.Said();
  }

  InterfacePtr<IKestrinProduct> Product() const {
    return testsupport::RunningKestrinProduct<IKestrinProduct>(factory_.Get());
  }

  bool RenameJob(const char* name) const {
    JobRecord* record = nullptr;
    const auto product = Product();
    return product.IsSet() && SUCCEEDED(product->GetJobRecord(0, &record)) && record &&
           SUCCEEDED(record->sdkJob->SetString("name", name));
  }

  // Alt with `key`, then `item` alone (none when 0), the main window in
  // front: the item's key goes with the menu's, before a foreground asked
  // for between them could close the menu.
  void MenuKeys(const char* what, WORD key, WORD item) {
    Step(what, [key, item] {
      if (!testsupport::InFront(testsupport::KestrinMainWindow())) return false;
      testsupport::PressKeys({VK_MENU, key});
      if (item) testsupport::PressKeys({item});
      return true;
    });
  }

  void StartSender(SessionEndSender::Order order, LPARAM flags) {
    senders_.push_back(std::make_unique<SessionEndSender>());
    senders_.back()->Start(order, flags, kReplyLimitMs);
  }

  bool SendersDone() const {
    for (const auto& sender : senders_) {
      if (!sender->Done()) return false;
    }
    return true;
  }

  // The steps that bring the run to the row's state.
  void Reach(State state) {
    Step("the main window in front", [] { return testsupport::InFront(testsupport::KestrinMainWindow()); },
         kStartLimitMs);
    MenuKeys("Job > Select All", 'J', 'A');
    Step("the job selected",
         [] { return TitleOf(testsupport::KestrinMainWindow()) == std::string(kMainTitle) + " - news"; });
    if (StateChanges(state)) Step("the job renamed", [this] { return RenameJob("Renamed"); });
    if (StateEncodes(state)) {
      MenuKeys("Encode > Start Encoding", 'E', 'S');
      Step("the job encoding", [this] { return Product().IsSet() && Product()->IsEncoding() != 0; });
    }
    const auto openBy = [this](const char* what, WORD key, WORD item, std::string shown, std::function<bool()> up) {
      MenuKeys(what, key, item);
      Step(std::move(shown), std::move(up));
    };
    const auto shown = [](const char* className, const char* title) {
      return [className, title] { return ShownWindow(className, title) != nullptr; };
    };
    switch (state) {
      case State::kIdle:
      case State::kChanged:
      case State::kEncoding:
      case State::kChangedEncoding:
        break;
      case State::kCloseQuestion:
        openBy("Alt+F4", VK_F4, 0, "the close's save question", [] { return ShownSaveQuestion() != nullptr; });
        break;
      case State::kCloseJobQuestion:
        openBy("File > Close Job", 'F', 'C', "Close Job's save question",
               [] { return ShownSaveQuestion() != nullptr; });
        break;
      case State::kStillEncoding:
        openBy("Alt+F4", VK_F4, 0, "\"Job Still Encoding\"", shown("#32770", kStillEncodingTitle));
        break;
      case State::kOpenOverChanged:
      case State::kFileDialog:
        openBy("File > Open Job", 'F', 'O', "the Open Job File dialog", shown("#32770", kOpenJobTitle));
        break;
      case State::kAbout:
        openBy("Help > About", 'H', 'A', "About", shown(nullptr, kAboutTitle));
        break;
      case State::kInvalidValue:
        openBy("Tools > Preferences", 'T', 'P', "Preferences", shown(nullptr, kPreferencesTitle));
        // The audience templates' folder emptied, then OK: the box says
        // the folder is missing.
        Step("the audience templates' folder emptied", [] {
          const HWND dialog = ShownWindow(nullptr, kPreferencesTitle);
          const HWND edit = TemplatesFolderField(dialog);
          RECT bounds{};
          if (!edit || !testsupport::InFront(dialog) || !GetWindowRect(edit, &bounds)) return false;
          MouseAt({bounds.left + 10, (bounds.top + bounds.bottom) / 2}, {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
          testsupport::PressKeys({VK_END});
          testsupport::PressKeys({VK_SHIFT, VK_HOME});
          testsupport::PressKeys({VK_DELETE});
          return true;
        });
        Step("the folder empty, then OK", [] {
          const HWND dialog = ShownWindow(nullptr, kPreferencesTitle);
          const HWND edit = TemplatesFolderField(dialog);
          const HWND ok = ControlOf(dialog, "Button", {}, "OK");
          RECT bounds{};
          if (!edit || GetWindowTextLengthA(edit) != 0 || !ok || !GetWindowRect(ok, &bounds)) return false;
          return MouseAt({(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2},
                         {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) == 2;
        });
        Step("\"Invalid Value\"", shown("#32770", kInvalidValueTitle));
        break;
      case State::kFileMenu:
        openBy("Alt+F", 'F', 0, "the File menu open", [] { return InMenu(); });
        break;
      case State::kMenuByMouse:
        Step("the File menu pressed and held", [this] {
          const HWND main = testsupport::KestrinMainWindow();
          RECT item{};
          if (!testsupport::InFront(main) || !GetMenuItemRect(main, GetMenu(main), 0, &item)) return false;
          buttonHeld_ = true;
          return MouseAt({(item.left + item.right) / 2, (item.top + item.bottom) / 2}, {MOUSEEVENTF_LEFTDOWN}) == 1;
        });
        Step("the File menu open under the held button", [] { return InMenu(); });
        break;
      case State::kSystemMenu:
        openBy("Alt+Space", VK_SPACE, 0, "the system menu open", [] { return InMenu(); });
        break;
      case State::kPopupMenu:
        Step("the job list's right click", [] {
          const HWND main = testsupport::KestrinMainWindow();
          POINT inList{300, 100};
          if (!testsupport::InFront(main) || !ClientToScreen(main, &inList)) return false;
          return MouseAt(inList, {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP}) == 2;
        });
        Step("the job list's menu open", [] { return InMenu(); });
        break;
      case State::kMoveLoop:
        openBy("Alt+Space, Move", VK_SPACE, 'M', "the move loop", [] { return InMoveOrSize(); });
        break;
      case State::kSizeLoop:
        Step("a sizable main window", [] {
          return (GetWindowLongA(testsupport::KestrinMainWindow(), GWL_STYLE) & WS_THICKFRAME) != 0;
        });
        openBy("Alt+Space, Size", VK_SPACE, 'S', "the size loop", [] { return InMoveOrSize(); });
        break;
    }
  }

  // Answers each question shown as `answer` says (a new one at once, the
  // state's own once the end's sends have returned: the end must not wait
  // for it), until the sends have returned and no question has come for a
  // moment. A click that a loop of the system's took is given again, as the
  // user gives it, a second later.
  void Settle(const char* what, Answer answer) {
    Step(what, [this, answer, quietSince = ULONGLONG{0}, clickedAt = ULONGLONG{0}]() mutable {
      const HWND question = ShownQuestion();
      if (question) {
        quietSince = 0;
        const bool counted = watch_.Counted(question);
        if (counted && (InMenu() || InMoveOrSize())) askedInLoop_ = true;
        const bool again = clicked_.count(question) && GetTickCount64() - clickedAt >= 1000;
        POINT point{};
        if (answer != Answer::kNone && (!clicked_.count(question) || again) && (counted || SendersDone()) &&
            testsupport::InFront(question) && AnswerPoint(question, answer, point)) {
          if (counted && clicked_.insert(question).second) ++answered_;
          clicked_.insert(question);
          clickedAt = GetTickCount64();
          MouseAt(point, {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
        }
        return false;
      }
      if (!SendersDone()) return false;
      if (!quietSince) quietSince = GetTickCount64();
      return GetTickCount64() - quietSince >= kQuietMs;
    });
  }

  // The state's menus, loops and dialogs ended as the user ends them.
  void Leave() {
    Step("the state's menus, loops and dialogs left", [this, first = true]() mutable {
      const bool inLoop = InMenu() || InMoveOrSize();
      if (first) loopStood_ = inLoop;
      first = false;
      if (buttonHeld_) {
        buttonHeld_ = false;
        POINT away{20, 300};
        ClientToScreen(testsupport::KestrinMainWindow(), &away);
        MouseAt(away, {MOUSEEVENTF_LEFTUP});
        return false;
      }
      if (inLoop) {
        testsupport::PressKeys({VK_ESCAPE});
        return false;
      }
      if (const HWND box = ShownWindow("#32770", kInvalidValueTitle)) {
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        return false;
      }
      if (const HWND dialog = ShownWindow("#32770", kOpenJobTitle)) {
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return false;
      }
      for (const char* title : {kAboutTitle, kPreferencesTitle}) {
        if (const HWND window = ShownWindow(nullptr, title)) {
          PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
          return false;
        }
      }
      return true;
    });
  }

  // The end, as the row's kind sends it.
  void SendEnd(End end) {
    using Order = SessionEndSender::Order;
    const auto send = [this](Order order, LPARAM flags) {
      Step("the end sent", [this, order, flags] {
        StartSender(order, flags);
        return true;
      });
    };
    const auto post = [this] {
      Step("the close posted", [] { return PostMessageA(testsupport::KestrinMainWindow(), WM_CLOSE, 0, 0) != FALSE; });
    };
    switch (end) {
      case End::kWine: send(Order::kAllAtOnce, ENDSESSION_LOGOFF); break;
      case End::kWindows: send(Order::kWindowByWindow, ENDSESSION_LOGOFF); break;
      case End::kGivenUpThenAltF4:
      case End::kGivenUpThenLogOff: send(Order::kGivenUp, ENDSESSION_LOGOFF); break;
      case End::kRefusedThenLogOff:
        send(Order::kGivenUp, ENDSESSION_LOGOFF);
        Step("the query's question", [this] {
          const HWND question = ShownQuestion();
          return question && watch_.Counted(question);
        });
        send(Order::kRefusalAlone, ENDSESSION_LOGOFF);
        Step("the refusal's sends returned", [this] { return senders_.back()->Done(); });
        break;
      case End::kEndSessionAlone: send(Order::kOutcomeAlone, ENDSESSION_LOGOFF); break;
      case End::kCritical: send(Order::kAllAtOnce, ENDSESSION_CRITICAL); break;
      case End::kPostedClose: post(); break;
      case End::kSecondClose:
        post();
        post();
        break;
      case End::kSecondSessionEnd:
        send(Order::kAllAtOnce, ENDSESSION_LOGOFF);
        // The second comes while the first one's question is up (or once
        // the first has been refused with none).
        Step("the first end's question, or its sends returned", [this] {
          const HWND question = ShownQuestion();
          questionUpAtSecondEnd_ = question && watch_.Counted(question);
          return questionUpAtSecondEnd_ || SendersDone();
        });
        send(Order::kAllAtOnce, ENDSESSION_LOGOFF);
        // Refused at once over the first one's question; with none up, its
        // own question waits for the user's answer below.
        Step("the second end's sends returned",
             [this] { return !questionUpAtSecondEnd_ || senders_.back()->Done(); });
        break;
    }
  }

  // The run closed at the last, as the row's later end closes it.
  void EndAtTheLast(const Row& row) {
    if (row.changeAfter) Step("the job renamed again", [this] { return RenameJob("Renamed again"); });
    Step("the later end", [this, &row] {
      laterEndCame_ = true;
      preferencesBeforeLaterEnd_ = GetFileAttributesA(folder_.File("kestrin.pref").c_str()) != INVALID_FILE_ATTRIBUTES;
      if (row.end == End::kGivenUpThenAltF4) {
        if (!testsupport::InFront(testsupport::KestrinMainWindow())) return false;
        testsupport::PressKeys({VK_MENU, VK_F4});
      } else if (row.end == End::kGivenUpThenLogOff || row.end == End::kRefusedThenLogOff) {
        StartSender(SessionEndSender::Order::kAllAtOnce, ENDSESSION_LOGOFF);
      } else {
        PostMessageA(testsupport::KestrinMainWindow(), WM_CLOSE, 0, 0);
      }
      return true;
    });
    Settle("the later end's questions answered", Answer::kDontSave);
    Step("the run to end after the later end", [] { return false; });
  }

  int Run(const Row& row) {
    Reach(row.state);
    Step("the count started", [this] {
      DeleteFileA(folder_.File("kestrin.pref").c_str());
      watch_.Start();
      return true;
    });
    SendEnd(row.end);
    Settle("the end's questions answered and its sends returned", row.answer);
    Leave();
    Settle("the questions kept for the loop's end answered", row.answer);
    EndAtTheLast(row);

    CommandLineOptions options;
    std::string error;
    EXPECT_EQ(options.Parse({"-x", SourceTreePath("layouts\\kestrin.xml"), "-JOBFILE", jobPath_}, error), S_OK)
        << error;
    testsupport::SessionDriver driver(testsupport::kKestrinStepLimitMs, &testsupport::EndHungKestrinRun);
    driver.Start(std::move(steps_));
    const int exitCode = host_.RunProduct(productClass_, options);
    driver.Stop();
    return exitCode;
  }

  testsupport::TemporaryFolder folder_;
  std::string jobPath_;
  CLSID productClass_{};
  Host host_;
  std::optional<AskedOutsideTheOwner> askedOutside_;
  InterfacePtr<IKSOObjectFactory> factory_;
  std::vector<testsupport::SessionStep> steps_;
  QuestionWatch watch_{kMainTitle};
  std::vector<std::unique_ptr<SessionEndSender>> senders_;
  std::set<HWND> clicked_;
  std::string failure_;
  int answered_ = 0;
  bool buttonHeld_ = false;
  bool loopStood_ = false;
  bool askedInLoop_ = false;
  bool questionUpAtSecondEnd_ = false;
  bool laterEndCame_ = false;
  bool preferencesBeforeLaterEnd_ = false;
};

TEST_P(EndRoads, AsksExactlyAndEndsWhenTheAnswerSays) {
  const Row& row = GetParam();
  SCOPED_TRACE(std::string("state: ") + StateName(row.state));
  if (StateEncodes(row.state)) {
    // Ten seconds a step: the job is still encoding when the end comes.
    ASSERT_TRUE(SetJobStepMilliseconds(jobPath_, 10000));
  }
  const std::string job = testsupport::ReadWholeFile(jobPath_);
  const int exitCode = Run(row);

  EXPECT_EQ(failure_, "");
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(static_cast<int>(watch_.Asked().size()), row.questions) << "asked: " << watch_.Said();
  EXPECT_EQ(answered_, static_cast<int>(watch_.Asked().size()))
      << "the run ended under a question the user had not answered; asked: " << watch_.Said();
  EXPECT_FALSE(askedInLoop_) << "a question came inside a loop of the system's";
  EXPECT_EQ(laterEndCame_, !row.ends) << (row.ends ? "the end and its answers did not end the run by themselves"
                                                   : "the run ended before the later end came");
  if (!row.ends && laterEndCame_) {
    EXPECT_FALSE(preferencesBeforeLaterEnd_) << "kestrin.pref was written by an end that did not come";
  }
  EXPECT_NE(GetFileAttributesA(folder_.File("kestrin.pref").c_str()), INVALID_FILE_ATTRIBUTES)
      << "kestrin.pref was not written";
  const std::string kept = testsupport::ReadWholeFile(jobPath_);
  if (row.answer == Answer::kSave) {
    EXPECT_NE(kept.find("Renamed"), std::string::npos) << "Save did not write the change";
  } else {
    EXPECT_EQ(kept, job) << "the job file changed unsaved";
  }
  if (senders_.empty()) return;
  const SessionEndSender& first = *senders_.front();
  EXPECT_FALSE(first.TimedOut()) << "a window left the end unanswered for " << kReplyLimitMs / 1000 << " s";
  if (row.end == End::kWine || row.end == End::kWindows || row.end == End::kCritical) {
    const bool allowed = row.end == End::kCritical || (row.ends && !StateRunsModally(row.state));
    EXPECT_EQ(first.Allowed(), allowed) << first.TrueAnswers() << " of " << first.Windows() << " windows answered TRUE";
  }
  if (questionUpAtSecondEnd_ && senders_.size() > 1) {
    EXPECT_FALSE(senders_[1]->Allowed()) << "the second session's end was let through while a question was up";
  }
  if (StateLoops(row.state) && EndQueries(row.end) && row.end != End::kCritical) {
    EXPECT_FALSE(loopStood_) << "the query left the loop running";
  }
}

// Each state under Wine's session end; then every end over a changed job,
// over the close's save question and over the File menu open. A product run
// a row takes some seconds: the rows come in tables of at most eight, each
// an entry of its own.
const Row kWine[] = {
    {"IdleWine", State::kIdle, End::kWine, Answer::kDontSave, 0, true},
    {"ChangedWineDontSave", State::kChanged, End::kWine, Answer::kDontSave, 1, true},
    {"ChangedWineSave", State::kChanged, End::kWine, Answer::kSave, 1, true},
    // Cancel refuses the end; the later close asks again.
    {"ChangedWineCancel", State::kChanged, End::kWine, Answer::kCancel, 2, false},
    // A query while a question is up is refused at once, asking nothing;
    // the question's own answer then stands.
    {"CloseQuestionWineDontSave", State::kCloseQuestion, End::kWine, Answer::kDontSave, 0, true},
    {"CloseQuestionWineSave", State::kCloseQuestion, End::kWine, Answer::kSave, 0, true},
    {"CloseQuestionWineCancel", State::kCloseQuestion, End::kWine, Answer::kCancel, 1, false},
    // Don't Save closes the job alone: the run goes on with no job to ask about.
    {"CloseJobQuestionWineDontSave", State::kCloseJobQuestion, End::kWine, Answer::kDontSave, 0, false},
};

const Row kWineInDialogs[] = {
    {"CloseJobQuestionWineCancel", State::kCloseJobQuestion, End::kWine, Answer::kCancel, 1, false},
    // A dialog up refuses the query as a question does; the later close
    // asks over the changed job.
    {"OpenOverChangedWine", State::kOpenOverChanged, End::kWine, Answer::kDontSave, 1, false},
    {"StillEncodingWineOk", State::kStillEncoding, End::kWine, Answer::kDontSave, 0, true},
    {"StillEncodingWineCancel", State::kStillEncoding, End::kWine, Answer::kCancel, 1, false},
    {"InvalidValueWine", State::kInvalidValue, End::kWine, Answer::kDontSave, 0, false},
    {"FileDialogWine", State::kFileDialog, End::kWine, Answer::kDontSave, 0, false},
    {"AboutWine", State::kAbout, End::kWine, Answer::kDontSave, 0, false},
    {"EncodingWineOk", State::kEncoding, End::kWine, Answer::kDontSave, 1, true},
};

const Row kWineInLoops[] = {
    // In a loop of the system's the query ends the loop and is refused,
    // asking nothing: the later close asks.
    {"FileMenuWine", State::kFileMenu, End::kWine, Answer::kDontSave, 1, false},
    {"MenuByMouseWine", State::kMenuByMouse, End::kWine, Answer::kDontSave, 1, false},
    {"SystemMenuWine", State::kSystemMenu, End::kWine, Answer::kDontSave, 1, false},
    {"PopupMenuWine", State::kPopupMenu, End::kWine, Answer::kDontSave, 1, false},
    {"MoveLoopWine", State::kMoveLoop, End::kWine, Answer::kDontSave, 1, false},
    {"SizeLoopWine", State::kSizeLoop, End::kWine, Answer::kDontSave, 1, false},
    {"EncodingWineCancel", State::kEncoding, End::kWine, Answer::kCancel, 2, false},
    // The session's end with no query ends the move loop and the run.
    {"MoveLoopEndSessionAlone", State::kMoveLoop, End::kEndSessionAlone, Answer::kNone, 0, true},
};

// Windows' order with each answer.
const Row kWindows[] = {
    {"ChangedWindowsDontSave", State::kChanged, End::kWindows, Answer::kDontSave, 1, true},
    {"ChangedWindowsSave", State::kChanged, End::kWindows, Answer::kSave, 1, true},
    {"ChangedWindowsCancel", State::kChanged, End::kWindows, Answer::kCancel, 2, false},
    {"EncodingWindowsOk", State::kEncoding, End::kWindows, Answer::kDontSave, 1, true},
    {"EncodingWindowsCancel", State::kEncoding, End::kWindows, Answer::kCancel, 2, false},
    // The refusal drops the OK given to "Job Still Encoding": the later
    // close asks both again.
    {"ChangedEncodingWindowsOkThenCancel", State::kChangedEncoding, End::kWindows, Answer::kOkThenCancel, 4, false},
};

const Row kOverChanged[] = {
    // An answer lasts only for its own end: Don't Save leaves the job
    // changed, and the later end asks again.
    {"ChangedGivenUpThenAltF4", State::kChanged, End::kGivenUpThenAltF4, Answer::kDontSave, 2, false},
    {"ChangedGivenUpThenAltF4Changed", State::kChanged, End::kGivenUpThenAltF4, Answer::kDontSave, 2, false, true},
    {"ChangedGivenUpThenLogOff", State::kChanged, End::kGivenUpThenLogOff, Answer::kDontSave, 2, false},
    {"ChangedGivenUpThenLogOffChanged", State::kChanged, End::kGivenUpThenLogOff, Answer::kDontSave, 2, false, true},
    {"ChangedRefusedThenLogOffChanged", State::kChanged, End::kRefusedThenLogOff, Answer::kDontSave, 2, false, true},
    // A forced or critical end asks nothing.
    {"ChangedEndSessionAlone", State::kChanged, End::kEndSessionAlone, Answer::kNone, 0, true},
    {"ChangedCritical", State::kChanged, End::kCritical, Answer::kNone, 0, true},
};

const Row kOverTheCloseQuestion[] = {
    {"CloseQuestionWindowsDontSave", State::kCloseQuestion, End::kWindows, Answer::kDontSave, 0, true},
    {"CloseQuestionWindowsCancel", State::kCloseQuestion, End::kWindows, Answer::kCancel, 1, false},
    {"CloseQuestionGivenUpThenAltF4", State::kCloseQuestion, End::kGivenUpThenAltF4, Answer::kCancel, 1, false},
    {"CloseQuestionGivenUpThenAltF4Changed", State::kCloseQuestion, End::kGivenUpThenAltF4, Answer::kCancel, 1, false,
     true},
    {"CloseQuestionGivenUpThenLogOff", State::kCloseQuestion, End::kGivenUpThenLogOff, Answer::kCancel, 1, false},
    {"CloseQuestionGivenUpThenLogOffChanged", State::kCloseQuestion, End::kGivenUpThenLogOff, Answer::kCancel, 1,
     false, true},
    {"CloseQuestionEndSessionAlone", State::kCloseQuestion, End::kEndSessionAlone, Answer::kNone, 0, true},
    {"CloseQuestionCritical", State::kCloseQuestion, End::kCritical, Answer::kNone, 0, true},
};

const Row kOverTheFileMenu[] = {
    {"FileMenuWindows", State::kFileMenu, End::kWindows, Answer::kDontSave, 1, false},
    {"FileMenuGivenUpThenAltF4", State::kFileMenu, End::kGivenUpThenAltF4, Answer::kDontSave, 1, false},
    {"FileMenuGivenUpThenAltF4Changed", State::kFileMenu, End::kGivenUpThenAltF4, Answer::kDontSave, 1, false, true},
    {"FileMenuGivenUpThenLogOff", State::kFileMenu, End::kGivenUpThenLogOff, Answer::kDontSave, 1, false},
    {"FileMenuGivenUpThenLogOffChanged", State::kFileMenu, End::kGivenUpThenLogOff, Answer::kDontSave, 1, false, true},
    {"FileMenuEndSessionAlone", State::kFileMenu, End::kEndSessionAlone, Answer::kNone, 0, true},
    {"FileMenuCritical", State::kFileMenu, End::kCritical, Answer::kNone, 0, true},
    // The first end, refused, has ended the menu: the second, with no loop
    // left, asks.
    {"FileMenuSecondSessionEnd", State::kFileMenu, End::kSecondSessionEnd, Answer::kDontSave, 1, true},
};

// A close posted once or twice, and a second session's end, over each.
const Row kSecondEnds[] = {
    {"ChangedPostedClose", State::kChanged, End::kPostedClose, Answer::kDontSave, 1, true},
    {"ChangedSecondClose", State::kChanged, End::kSecondClose, Answer::kDontSave, 1, true},
    {"ChangedSecondSessionEnd", State::kChanged, End::kSecondSessionEnd, Answer::kDontSave, 1, true},
    {"CloseQuestionPostedClose", State::kCloseQuestion, End::kPostedClose, Answer::kDontSave, 0, true},
    {"CloseQuestionSecondClose", State::kCloseQuestion, End::kSecondClose, Answer::kDontSave, 0, true},
    {"CloseQuestionSecondSessionEnd", State::kCloseQuestion, End::kSecondSessionEnd, Answer::kDontSave, 0, true},
    // A close in a loop is kept until the loop ends, then asks.
    {"FileMenuPostedClose", State::kFileMenu, End::kPostedClose, Answer::kDontSave, 1, true},
    {"FileMenuSecondClose", State::kFileMenu, End::kSecondClose, Answer::kDontSave, 1, true},
};

std::string RowName(const testing::TestParamInfo<Row>& info) { return info.param.what; }

INSTANTIATE_TEST_SUITE_P(Wine, EndRoads, testing::ValuesIn(kWine), RowName);
INSTANTIATE_TEST_SUITE_P(WineInDialogs, EndRoads, testing::ValuesIn(kWineInDialogs), RowName);
INSTANTIATE_TEST_SUITE_P(WineInLoops, EndRoads, testing::ValuesIn(kWineInLoops), RowName);
INSTANTIATE_TEST_SUITE_P(Windows, EndRoads, testing::ValuesIn(kWindows), RowName);
INSTANTIATE_TEST_SUITE_P(OverChanged, EndRoads, testing::ValuesIn(kOverChanged), RowName);
INSTANTIATE_TEST_SUITE_P(OverTheCloseQuestion, EndRoads, testing::ValuesIn(kOverTheCloseQuestion), RowName);
INSTANTIATE_TEST_SUITE_P(OverTheFileMenu, EndRoads, testing::ValuesIn(kOverTheFileMenu), RowName);
INSTANTIATE_TEST_SUITE_P(SecondEnds, EndRoads, testing::ValuesIn(kSecondEnds), RowName);

}  // namespace
}  // namespace endroads
