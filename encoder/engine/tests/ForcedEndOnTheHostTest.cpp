// The encoder as the user runs it: kshost.exe with layouts/kestrin.cfg and
// kestrin.xml in a process of its own, brought to each state with the real
// keyboard, then told WM_ENDSESSION(TRUE) at every top-level window of the
// process at once, as Wine's session end tells it, with no query before it
// or after a query the user cancelled (a forced or critical end). The system
// ends the process once the handler returns and waits for no question: the
// host must end by itself, asking nothing, as a close whose user declined to
// save (a question already up goes unanswered, and no second one comes),
// with exit code 0, kestrin.pref written and the job file as it was.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "InstallFolder.h"
#include "JobSteps.h"
#include "KestrinRun.h"
#include "RealInput.h"
#include "ProcessWindows.h"
#include "SentReplies.h"
#include "SourceTree.h"
#include "TemporaryFolder.h"
#include "TestStage.h"
#include "ThreadWindows.h"
#include "core/util/AnsiPath.h"

namespace {

constexpr char kMainTitle[] = "Zelvik Kestrin Plus";
constexpr char kStillEncodingTitle[] = "Job Still Encoding";
// Far beyond a step on a loaded machine; the end itself gets less.
constexpr DWORD kStepLimitMs = 60000;
constexpr DWORD kEndLimitMs = 20000;

// What comes before the end.
enum class Before {
  kNothing,
  // The end asked of every window at once: the question comes once, and the
  // user cancels it.
  kCancelledQuery,
  // The main window's close, its question up and unanswered: the save
  // question over a changed job, "Job Still Encoding" over an encoding one.
  kCloseAsking,
};

struct ForcedEndRow {
  const char* what;
  bool changed;   // another clip chosen as the job's input
  bool encoding;  // the job encoding at the end
  Before before;
};

std::string TitleOf(HWND window) {
  char title[256] = {};
  GetWindowTextA(window, title, sizeof title);
  return title;
}

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// The main window once shown (the splash and the close warning of its title
// are narrower).
HWND MainWindowOf(DWORD process) {
  for (HWND window : WindowsOf(process)) {
    RECT bounds{};
    if (IsWindowVisible(window) && TitleOf(window).rfind(kMainTitle, 0) == 0 && GetWindowRect(window, &bounds) &&
        bounds.right - bounds.left >= 780) {
      return window;
    }
  }
  return nullptr;
}

// The questions shown: the system's dialogs (message boxes such as "Job
// Still Encoding", file dialogs) and the close warning, a window of the
// main window's bare title that the main window owns.
std::vector<HWND> QuestionsOf(DWORD process) {
  const HWND main = MainWindowOf(process);
  std::vector<HWND> questions;
  for (HWND window : WindowsOf(process)) {
    if (!IsWindowVisible(window)) continue;
    if (ClassOf(window) == "#32770" || (main && TitleOf(window) == kMainTitle && GetWindow(window, GW_OWNER) == main)) {
      questions.push_back(window);
    }
  }
  return questions;
}

class ForcedEndOnTheHost : public testing::TestWithParam<ForcedEndRow> {
 protected:
  void SetUp() override {
    std::string output;
    ASSERT_TRUE(testsupport::MakeClipAndJobs(folder_, {"news.ctjf"}, output)) << output;
    ASSERT_TRUE(CopyFileA(folder_.File("clip.avi").c_str(), folder_.File("second.avi").c_str(), FALSE));
    const std::string sdk = testsupport::MakeInstallFolder(folder_);
    ASSERT_FALSE(sdk.empty());
    // The encoder's own configuration, its SDK the install folder's: what the
    // run writes (kestrin.pref, the window places) goes beside it.
    std::string configuration = testsupport::ReadWholeFile(SourceTreePath("layouts\\kestrin.cfg"));
    ASSERT_FALSE(configuration.empty());
    testsupport::WriteWholeFile(folder_.File("encoder.cfg"),
                                configuration + "\nfolder DT_EncSDK " + sdk.substr(0, sdk.size() - 1) + "\n");
  }

  void TearDown() override {
    if (process_.hProcess) {
      TerminateProcess(process_.hProcess, 99);
      WaitForSingleObject(process_.hProcess, kStepLimitMs);
      CloseHandle(process_.hThread);
      CloseHandle(process_.hProcess);
    }
  }

  // Its five steps a pass take `stepMs` each, as the job stores it.
  void SetStepMilliseconds(unsigned stepMs) {
    ASSERT_TRUE(SetJobStepMilliseconds(folder_.File("news.ctjf"), stepMs)) << "the job file stores no step length";
  }

  void StartHost() {
    const std::string host = testsupport::StagedFolder("bin") + "kshost.exe";
    std::string commandLine = "\"" + host + "\" -hostconfig \"" + folder_.File("encoder.cfg") + "\" -x \"" +
                              SourceTreePath("layouts\\kestrin.xml") + "\" -JOBFILE \"" + folder_.File("news.ctjf") +
                              "\"";
    // Its boxes wait for the user, as they do for a user (an unattended run
    // would answer them itself); its log file goes to the test's folder.
    const std::string temp = folder_.Path();
    const std::pair<const char*, const char*> variables[] = {
        {"OSTREL_UNATTENDED", "0"}, {"TEMP", temp.c_str()}, {"TMP", temp.c_str()}};
    std::vector<std::pair<const char*, std::string>> kept;
    for (const auto& [name, value] : variables) {
      char old[MAX_PATH] = {};
      if (GetEnvironmentVariableA(name, old, sizeof old) > 0) kept.emplace_back(name, old);
      SetEnvironmentVariableA(name, value);
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    const BOOL started = CreateProcessA(host.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                        folder_.Path().c_str(), &startup, &process_);
    const DWORD error = GetLastError();
    for (const auto& variable : variables) SetEnvironmentVariableA(variable.first, nullptr);
    for (const auto& [name, value] : kept) SetEnvironmentVariableA(name, value.c_str());
    ASSERT_TRUE(started) << "kshost.exe could not be started: error " << error;
  }

  bool Ended() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; }

  // Runs `done` every 10 ms, taking the replies to this thread's sends
  // meanwhile, until it is true (true) or `limitMs` have passed (false).
  bool Await(const std::function<bool()>& done, DWORD limitMs) {
    const ULONGLONG since = GetTickCount64();
    while (!done()) {
      if (GetTickCount64() - since >= limitMs) return false;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      MSG message{};
      while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }
    return true;
  }

  // One step of the session: `done` awaited, or the test fails with `what`.
  void Step(const char* what, const std::function<bool()>& done) {
    ASSERT_FALSE(Ended()) << "the host ended before " << what;
    ASSERT_TRUE(Await([&] { return Ended() || done(); }, kStepLimitMs)) << "timed out: " << what;
    ASSERT_FALSE(Ended()) << "the host ended before " << what;
  }

  // Whether the host's log file (the log system's, in its temporary
  // folder) holds `text`.
  bool Logged(const char* text) const {
    const std::string log = "eqlo3290-" + std::to_string(process_.dwProcessId) + ".log";
    return testsupport::ReadWholeFile(folder_.File(log.c_str())).find(text) != std::string::npos;
  }

  // A menu's item chosen by its keys, the main window in front; the item's
  // key goes with the menu's, before the menu has opened: a foreground asked
  // for in between would close it.
  void MenuItem(const char* what, WORD menu, WORD item) {
    Step(what, [&] {
      if (!testsupport::InFront(Main())) return false;
      testsupport::PressKeys({VK_MENU, menu});
      testsupport::PressKeys({item});
      return true;
    });
  }

  // `message` sent to every top-level window of the host at once; the
  // replies are counted into `replies_` as they come.
  void SendToEveryWindow(UINT message, WPARAM wParam) {
    SendToEvery(WindowsOf(process_.dwProcessId), message, wParam, ENDSESSION_LOGOFF, replies_);
  }

  HWND Main() const { return MainWindowOf(process_.dwProcessId); }
  std::vector<HWND> Questions() const { return QuestionsOf(process_.dwProcessId); }
  // The one question shown, once its title is set.
  HWND Question() const {
    const std::vector<HWND> shown = Questions();
    return shown.size() == 1 && !TitleOf(shown.front()).empty() ? shown.front() : nullptr;
  }

  testsupport::TemporaryFolder folder_;
  PROCESS_INFORMATION process_{};
  Replies replies_;
};

TEST_P(ForcedEndOnTheHost, EndsByItselfAskingNothingAndSavingNothing) {
  const ForcedEndRow& row = GetParam();
  if (row.encoding) {
    // Ten seconds a step: the run is still encoding at the end. Without a
    // question before it, the end comes as soon as the start is taken,
    // while the run still waits for the windows before its encode.
    ASSERT_NO_FATAL_FAILURE(SetStepMilliseconds(10000));
  }
  const std::string jobPath = folder_.File("news.ctjf");
  const std::string job = testsupport::ReadWholeFile(jobPath);
  const std::string preferences = folder_.File("kestrin.pref");
  ASSERT_NO_FATAL_FAILURE(StartHost());
  const auto main = [this] { return Main(); };
  ASSERT_NO_FATAL_FAILURE(Step("the main window showing", main));
  ASSERT_NO_FATAL_FAILURE(MenuItem("Job > Select All", 'J', 'A'));
  ASSERT_NO_FATAL_FAILURE(Step("the job selected", [&] { return TitleOf(Main()) == std::string(kMainTitle) + " - news"; }));
  if (row.changed) {
    // Job > Add Input File..., another clip typed into its dialog.
    ASSERT_NO_FATAL_FAILURE(MenuItem("Job > Add Input File", 'J', 'I'));
    const auto dialog = [this] { return FindWindowA("#32770", "Open Input File"); };
    ASSERT_NO_FATAL_FAILURE(Step("the input file's dialog", [&] {
      if (!testsupport::InFront(dialog())) return false;
      testsupport::TypeText(WidenAnsi(folder_.File("second.avi")));
      testsupport::PressKeys({VK_RETURN});
      return true;
    }));
    ASSERT_NO_FATAL_FAILURE(Step("the input file's dialog gone", [&] { return !dialog(); }));
    ASSERT_NO_FATAL_FAILURE(Step("the other clip taken as the input", [&] { return Logged("second.avi"); }));
  }
  if (row.encoding) {
    ASSERT_NO_FATAL_FAILURE(MenuItem("Encode > Start Encoding", 'E', 'S'));
    ASSERT_NO_FATAL_FAILURE(Step("the run started", [&] { return Logged("Start Encode message received"); }));
  }
  // What the end writes is seen written anew.
  DeleteFileA(preferences.c_str());
  std::vector<HWND> asked;
  // The question the row's state asks, once shown.
  const auto awaitQuestion = [&](const char* what) {
    ASSERT_FALSE(Ended()) << "inconclusive: the host ended before " << what;
    ASSERT_TRUE(Await([&] { return Ended() || Question() != nullptr; }, kStepLimitMs))
        << "inconclusive: no question within " << kStepLimitMs / 1000 << " s: " << what;
    ASSERT_FALSE(Ended()) << "inconclusive: the host ended, asking nothing, before " << what;
    asked = {Question()};
    ASSERT_EQ(TitleOf(asked.front()), row.encoding ? kStillEncodingTitle : kMainTitle)
        << "inconclusive: not the question the row's state asks";
  };
  switch (row.before) {
    case Before::kNothing:
      break;
    case Before::kCancelledQuery:
      SendToEveryWindow(WM_QUERYENDSESSION, 0);
      ASSERT_NO_FATAL_FAILURE(awaitQuestion("the query's question"));
      ASSERT_NO_FATAL_FAILURE(Step("the question cancelled", [&] {
        if (!testsupport::InFront(Question())) return false;
        testsupport::PressKeys({VK_ESCAPE});
        return true;
      }));
      ASSERT_NO_FATAL_FAILURE(Step("every window's answer", [&] { return replies_.pending == 0; }));
      EXPECT_LT(replies_.trueAnswers, static_cast<int>(WindowsOf(process_.dwProcessId).size()))
          << "the cancelled question let the session end";
      // A question asked again waits for the user.
      ASSERT_NO_FATAL_FAILURE(Step("the question gone after Cancel", [&] { return Questions().empty(); }));
      replies_ = {};
      break;
    case Before::kCloseAsking:
      PostMessageA(Main(), WM_CLOSE, 0, 0);
      ASSERT_NO_FATAL_FAILURE(awaitQuestion("the close's question"));
      break;
  }

  // The end told; any question not up before it counts as asked within it.
  SendToEveryWindow(WM_ENDSESSION, TRUE);
  std::vector<std::string> askedAtTheEnd;
  const bool ended = Await(
      [&] {
        for (HWND question : Questions()) {
          if (std::find(asked.begin(), asked.end(), question) != asked.end()) continue;
          asked.push_back(question);
          askedAtTheEnd.push_back(TitleOf(question));
        }
        return Ended();
      },
      kEndLimitMs);
  EXPECT_TRUE(askedAtTheEnd.empty()) << "asked within the end: \"" << askedAtTheEnd.front() << "\"";
  ASSERT_TRUE(ended) << "the host ran on " << kEndLimitMs / 1000 << " s after the end was told";
  DWORD exitCode = 0;
  GetExitCodeProcess(process_.hProcess, &exitCode);
  EXPECT_EQ(exitCode, 0u);
  EXPECT_EQ(testsupport::ReadWholeFile(jobPath), job) << "the job file changed";
  const std::string written = testsupport::ReadWholeFile(preferences);
  EXPECT_FALSE(written.empty()) << "kestrin.pref was not written";
}

INSTANTIATE_TEST_SUITE_P(Rows, ForcedEndOnTheHost,
                         testing::Values(ForcedEndRow{"Changed", true, false, Before::kNothing},
                                         ForcedEndRow{"Encoding", false, true, Before::kNothing},
                                         ForcedEndRow{"ChangedAndEncoding", true, true, Before::kNothing},
                                         ForcedEndRow{"ChangedAfterACancelledQuery", true, false,
                                                      Before::kCancelledQuery},
                                         ForcedEndRow{"EncodingAfterACancelledQuery", false, true,
                                                      Before::kCancelledQuery},
                                         ForcedEndRow{"SaveQuestionUp", true, false, Before::kCloseAsking},
                                         ForcedEndRow{"StillEncodingUp", false, true, Before::kCloseAsking}),
                         [](const testing::TestParamInfo<ForcedEndRow>& info) { return std::string(info.param.what); });

}  // namespace
