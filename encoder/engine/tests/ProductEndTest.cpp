// The encoder's product run by the real host with layouts/kestrin.xml and
// its configuration, as kshost runs it, and ended each way a user ends it,
// and as another thread or taskkill closes it while a dialog runs modally,
// and by a log-off.
// However the run ends, the product is gone when RunProduct returns, so
// before the host unloads any plug-in: none of its threads runs on, and the
// SDK it loaded (from an install folder of the test's own, which nothing
// else in the process loads) is unloaded, its objects let go first.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AskedOutsideTheOwner.h"
#include "JobSteps.h"
#include "KestrinDrivenRun.h"
#include "KestrinHostStart.h"
#include "KestrinQuestions.h"
#include "KestrinRun.h"
#include "ProcessFigures.h"
#include "RealInput.h"
#include "ProcessWindows.h"
#include "SentReplies.h"
#include "SessionDriver.h"
#include "SourceTree.h"
#include "TemporaryFolder.h"
#include "TestStage.h"
#include "ThreadWindows.h"
#include "core/components/SiteLookups.h"
#include "interfaces/WindowFace.h"
#include "jobmodel/BagString.h"
#include "kestrin/ProductFaces.h"
#include "product/CommandLineOptions.h"
#include "product/Host.h"
#include "routing/RoutedWindows.h"

namespace {

using testsupport::KestrinMainWindow;

// Answers the shown message box of that caption with OK, as the user does.
bool PressOk(const char* caption) {
  const HWND box = FindWindowA("#32770", caption);
  return box && IsWindowVisible(box) && PostMessageA(box, WM_COMMAND, IDOK, 0);
}

// The close box's message to a shown window.
bool CloseByCloseBox(HWND window) {
  return window && IsWindowVisible(window) && PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// WM_CLOSE posted to each top-level window of this process, as taskkill
// without /F posts it: to the hidden ones and the dialogs too.
BOOL CALLBACK PostCloseToProcessWindow(HWND window, LPARAM) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == GetCurrentProcessId()) PostMessageA(window, WM_CLOSE, 0, 0);
  return TRUE;
}

// The main window's close asked from another thread; true once asked.
bool AskCloseFromAnotherThread(HWND mainWindow) {
  InterfacePtr<IWindow> window;
  IUnknown* component = RoutedWindows::Instance().ComponentOf(mainWindow);
  if (!component || FAILED(window.QueryFrom(component))) return false;
  HRESULT asked = E_UNEXPECTED;
  std::thread([&] {
    BOOL allow = TRUE;
    asked = window->QueryClose(&allow);
  }).join();
  return SUCCEEDED(asked);
}

// How a row ends its run.
// kQuitWithWindowsOpen: the host's loop is told to quit while the main
// window stands, as when the product's shutdown thread unlocks the run just
// before it asks the main window to close.
// kCloseFromAnotherThread: the main window's QueryClose from a thread of
// its own, as the product's shutdown thread asks it. kCloseAsTaskkill: a
// WM_CLOSE posted to every top-level window of the process, as taskkill
// without /F and task managers close a program. kCloseInMoveLoop: WM_CLOSE
// posted to the main window while the system's loop moves it (Alt+Space,
// Move), the loop then ended by Escape. kCloseMainWindowAlone: WM_CLOSE
// posted to the main window alone while a dialog runs modally over it; the
// user then ends the dialog by its close box.
enum class Ending {
  kFileExit,
  kCloseBox,
  kCloseWhileEncoding,
  kQuitWithWindowsOpen,
  kFailedStart,
  kCloseFromAnotherThread,
  kCloseAsTaskkill,
  kCloseInMoveLoop,
  kCloseMainWindowAlone
};

// The dialog that runs modally when the row's ending comes.
enum class Modal { kNone, kAbout, kPreferences };

const char* TitleOf(Modal modal) { return modal == Modal::kAbout ? "About Zelvik Kestrin Plus" : "Preferences"; }

struct EndingRow {
  const char* what;
  std::vector<std::string> arguments;  // after "-x <kestrin.xml>"
  bool toolWindows;                    // every window type opened first
  bool encodeFirst;                    // a whole run of the job first
  unsigned stepMs;                     // the job's run: five steps a pass
  Ending ending;
  int exitCode;
  Modal modal = Modal::kNone;
};

class ProductRun : public testing::Test {
 protected:
  void SetUp() override {
    // A box must be answered as the user answers it: the test presses its
    // button, where an unattended run would answer its default one.
    _putenv_s("OSTREL_UNATTENDED", "0");
    sdkPath_ = KestrinSdkPath(folder_);
    // A short clip and a job of it, written by the tools as a user writes them.
    std::string output;
    ASSERT_TRUE(testsupport::MakeClipAndJobs(folder_, {"news.ctjf"}, output)) << output;
    jobPath_ = folder_.File("news.ctjf");
    ASSERT_NO_FATAL_FAILURE(StartKestrinHost(folder_, host_, &productClass_, &factory_));
    askedOutside_.emplace();
  }

  void TearDown() override {
    askedOutside_.reset();
    factory_.Release();
    host_.Shutdown();
    _putenv_s("OSTREL_UNATTENDED", "1");
  }

  // The steps of the row's session, from the main window's showing on.
  std::vector<testsupport::SessionStep> Steps(const EndingRow& row) {
    std::vector<testsupport::SessionStep> steps;
    auto step = [&steps](std::function<bool()> run) { steps.push_back({std::move(run), false}); };
    IKSOObjectFactory* factory = factory_.Get();
    auto product = [factory] { return testsupport::RunningKestrinProduct<IKestrinProduct>(factory); };
    if (row.ending == Ending::kFailedStart) {
      step([] { return PressOk("Error"); });
      return steps;
    }
    step([this] {
      if (!KestrinMainWindow()) return false;
      sdkLoadedInRun_ = GetModuleHandleA(sdkPath_.c_str()) != nullptr;
      return true;
    });
    step([product] {
      const LONG first = 0;
      return product().IsSet() && SUCCEEDED(product()->SelectJobs(&first, 1, 1));
    });
    if (row.toolWindows) {
      // The tool windows stay open; each dialog is opened and closed as the
      // user does, from within its modal loop.
      step([factory, product] {
        auto outputs = testsupport::RunningKestrinProduct<IKestrinJobOutputs>(factory);
        return product().IsSet() && outputs.IsSet() && SUCCEEDED(product()->ShowLog()) &&
               SUCCEEDED(product()->ShowStatistics()) && SUCCEEDED(product()->ShowAudioLimiter()) &&
               SUCCEEDED(product()->ShowSourceProperties()) && SUCCEEDED(product()->ShowJobSettings()) &&
               SUCCEEDED(outputs->ShowOutputs());
      });
      const std::pair<std::function<void()>, const char*> dialogs[] = {
          {[product] { product()->ShowPreferences(0); }, "Preferences"},
          {[product] { product()->ShowAudienceTemplates(0); }, "Audience Templates"},
          {[product] { product()->ShowServerTemplates(0); }, "Server Templates"},
          {[product] { product()->ShowAbout(0); }, "About Zelvik Kestrin Plus"},
      };
      for (const auto& [open, title] : dialogs) {
        steps.push_back({[open = open] {
                           open();
                           return true;
                         },
                         true});
        step([title = title] { return CloseByCloseBox(FindWindowA(nullptr, title)); });
        step([title = title] { return !IsWindowVisible(FindWindowA(nullptr, title)); });
      }
    }
    if (row.encodeFirst || row.ending == Ending::kCloseWhileEncoding) {
      step([product] { return product().IsSet() && SUCCEEDED(product()->StartEncoding(0)); });
    }
    if (row.encodeFirst) {
      // The run is awaited by what it leaves, the job done and the queue
      // idle: a run of short steps may begin and end between two ticks, so
      // that its encoding is never seen.
      step([product] {
        return product().IsSet() && product()->GetJobState(0) == kJobDone && !product()->IsQueueBusy();
      });
    }
    if (row.ending == Ending::kCloseWhileEncoding) {
      step([product] { return product().IsSet() && product()->IsEncoding() != 0; });
    }
    if (row.modal != Modal::kNone) {
      const bool about = row.modal == Modal::kAbout;
      steps.push_back({[product, about] {
                         if (about) {
                           product()->ShowAbout(0);
                         } else {
                           product()->ShowPreferences(0);
                         }
                         return true;
                       },
                       true});
      step([modal = row.modal] { return IsWindowVisible(FindWindowA(nullptr, TitleOf(modal))); });
    }
    switch (row.ending) {
      case Ending::kFileExit:
        step([] {
          if (!testsupport::InFront(KestrinMainWindow())) return false;
          testsupport::PressKeys({VK_MENU, 'F'});
          testsupport::PressKeys({'X'});
          return true;
        });
        break;
      case Ending::kCloseBox:
        step([] { return CloseByCloseBox(KestrinMainWindow()); });
        break;
      case Ending::kCloseWhileEncoding:
        step([] { return CloseByCloseBox(KestrinMainWindow()); });
        step([] { return PressOk("Job Still Encoding"); });
        // The job was only encoded: the run ends with its window and no
        // question whether to save it, before this last step gets done. A
        // question that comes is answered Don't Save, so that the run ends.
        step([this] {
          const HWND main = KestrinMainWindow();
          const HWND warning = main ? ShownCloseWarning(main) : nullptr;
          if (!warning || !testsupport::InFront(warning)) return false;
          askedToSave_ = true;
          testsupport::PressKeys({VK_MENU, 'D'});
          return true;
        });
        break;
      case Ending::kQuitWithWindowsOpen:
        step([factory] {
          InterfacePtr<IApplicationControl> application;
          return SUCCEEDED(CreateSiteObject(factory, IID_IHostServices, application.Receive())) &&
                 SUCCEEDED(application->Quit());
        });
        break;
      case Ending::kFailedStart:
        break;
      case Ending::kCloseFromAnotherThread:
        step([] { return AskCloseFromAnotherThread(KestrinMainWindow()); });
        // The close waits for the dialog, which the user ends.
        if (row.modal != Modal::kNone) {
          step([modal = row.modal] { return CloseByCloseBox(FindWindowA(nullptr, TitleOf(modal))); });
        }
        break;
      case Ending::kCloseAsTaskkill:
        step([] { return EnumWindows(&PostCloseToProcessWindow, 0) != FALSE; });
        break;
      case Ending::kCloseMainWindowAlone:
        step([] { return PostMessageA(KestrinMainWindow(), WM_CLOSE, 0, 0) != FALSE; });
        // The close waits for the dialog: a tick later both stand.
        step([modal = row.modal] {
          return IsWindowVisible(KestrinMainWindow()) && CloseByCloseBox(FindWindowA(nullptr, TitleOf(modal)));
        });
        break;
      case Ending::kCloseInMoveLoop: {
        const auto inMoveLoop = [] {
          GUITHREADINFO info{sizeof info};
          return GetGUIThreadInfo(GetCurrentThreadId(), &info) && (info.flags & GUI_INMOVESIZE) != 0;
        };
        step([] { return PostMessageA(KestrinMainWindow(), WM_SYSCOMMAND, SC_MOVE, 0) != FALSE; });
        step([inMoveLoop] { return inMoveLoop() && PostMessageA(KestrinMainWindow(), WM_CLOSE, 0, 0) != FALSE; });
        // The close waits while the loop runs: a tick later the window stands.
        step([] { return true; });
        step([] {
          if (!IsWindowVisible(KestrinMainWindow())) return false;
          testsupport::PressKeys({VK_ESCAPE});
          return true;
        });
        break;
      }
    }
    return steps;
  }

  // The job's run takes `stepMs` a step (five steps a pass), as the job stores it.
  void SetStepMilliseconds(unsigned stepMs) {
    ASSERT_TRUE(SetJobStepMilliseconds(jobPath_, stepMs)) << "the job file stores no step length";
  }

  // The product run with kestrin.xml on the test's job, driven by `steps`,
  // each of which must get done without the run hanging; its exit code.
  int RunDriven(std::vector<testsupport::SessionStep> steps) {
    CommandLineOptions options;
    std::string error;
    EXPECT_EQ(options.Parse({"-x", SourceTreePath("layouts\\kestrin.xml"), "-JOBFILE", jobPath_}, error), S_OK)
        << error;
    return RunKestrinSession(host_, productClass_, options, std::move(steps));
  }

  testsupport::TemporaryFolder folder_;
  std::string sdkPath_;
  std::string jobPath_;
  CLSID productClass_{};
  Host host_;
  InterfacePtr<IKSOObjectFactory> factory_;
  bool sdkLoadedInRun_ = false;
  bool askedToSave_ = false;
  std::optional<AskedOutsideTheOwner> askedOutside_;
};

class ProductEnd : public ProductRun, public testing::WithParamInterface<EndingRow> {};

TEST_P(ProductEnd, TheProductIsGoneWhenTheRunReturns) {
  const EndingRow& row = GetParam();
  CommandLineOptions options;
  std::vector<std::string> arguments{"-x", SourceTreePath("layouts\\kestrin.xml"), "-JOBFILE", jobPath_};
  arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
  std::string error;
  ASSERT_EQ(options.Parse(arguments, error), S_OK) << error;

  ASSERT_NO_FATAL_FAILURE(SetStepMilliseconds(row.stepMs));

  std::vector<testsupport::SessionStep> steps = Steps(row);
  // The close while encoding ends the run before its watch for a question.
  const size_t stepsToRun = steps.size() - (row.ending == Ending::kCloseWhileEncoding ? 1 : 0);
  const KestrinDrivenRun run = RunKestrinDriven(host_, productClass_, options, std::move(steps));

  EXPECT_FALSE(askedToSave_) << "the close asked to save the job that was only encoded";
  EXPECT_FALSE(run.stalled) << "the run hung after step " << run.stepsRan;
  EXPECT_EQ(run.stepsRan, stepsToRun) << "the session stopped after step " << run.stepsRan;
  EXPECT_EQ(run.exitCode, row.exitCode);
  if (row.ending != Ending::kFailedStart) {
    EXPECT_TRUE(sdkLoadedInRun_) << "the product's SDK was not the install folder's";
  }
  // The plug-ins are still loaded: the product went before them.
  const HMODULE engine = GetModuleHandleA("kest3290.dll");
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(testsupport::ThreadsStartedIn(engine), 0u) << "a thread of the product runs on";
  EXPECT_EQ(GetModuleHandleA(sdkPath_.c_str()), nullptr) << "the product's SDK is still loaded";
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ProductEnd,
    testing::Values(EndingRow{"FileExitAfterARun", {}, false, true, 100, Ending::kFileExit, 0},
                    EndingRow{"CloseBoxWithEveryWindowOpen", {}, true, false, 100, Ending::kCloseBox, 0},
                    EndingRow{"CloseWhileEncoding", {}, true, false, 10000, Ending::kCloseWhileEncoding, 0},
                    EndingRow{"QuitWithEveryWindowOpen", {}, true, false, 100, Ending::kQuitWithWindowsOpen, 0},
                    EndingRow{"FailedStart", {"-layout", "NoSuchLayout"}, false, false, 100, Ending::kFailedStart, 1},
                    // A close that comes while a dialog runs modally over the
                    // main window.
                    EndingRow{"CloseFromAnotherThreadInAbout", {}, false, false, 100, Ending::kCloseFromAnotherThread,
                              0, Modal::kAbout},
                    EndingRow{"CloseFromAnotherThreadInPreferences", {}, false, false, 100,
                              Ending::kCloseFromAnotherThread, 0, Modal::kPreferences},
                    EndingRow{"CloseAsTaskkillInAbout", {}, false, false, 100, Ending::kCloseAsTaskkill, 0,
                              Modal::kAbout},
                    EndingRow{"CloseAsTaskkillInPreferences", {}, false, false, 100, Ending::kCloseAsTaskkill, 0,
                              Modal::kPreferences},
                    EndingRow{"CloseToTheMainWindowAloneInAbout", {}, false, false, 100,
                              Ending::kCloseMainWindowAlone, 0, Modal::kAbout},
                    EndingRow{"CloseToTheMainWindowAloneInPreferences", {}, false, false, 100,
                              Ending::kCloseMainWindowAlone, 0, Modal::kPreferences},
                    EndingRow{"CloseInTheMoveLoop", {}, false, false, 100, Ending::kCloseInMoveLoop, 0}),
    [](const testing::TestParamInfo<EndingRow>& info) { return std::string(info.param.what); });

// A close posted to the main window alone while a dialog of the system's runs
// over it (File > Open Job's file dialog, a message box), with the job
// changed: the dialog's caller returns first, then the close asks its save
// question once, also when closed again while it asks. Cancel keeps the host
// running; the next close, answered Don't Save, ends it.
enum class SystemDialog { kOpenJobFile, kMessageBox };


// The first job selected once the main window shows; its record, or null.
JobRecord* SelectFirstJob(IKSOObjectFactory* factory) {
  const auto product = testsupport::RunningKestrinProduct<IKestrinProduct>(factory);
  const LONG first = 0;
  JobRecord* record = nullptr;
  if (!KestrinMainWindow() || !product.IsSet() || FAILED(product->SelectJobs(&first, 1, 1)) ||
      FAILED(product->GetJobRecord(0, &record))) {
    return nullptr;
  }
  return record;
}

// The first job changed as the user changes it, once the main window shows.
bool RenameFirstJob(IKSOObjectFactory* factory) {
  JobRecord* record = SelectFirstJob(factory);
  return record && SUCCEEDED(record->sdkJob->SetString("name", "Renamed"));
}

// The close's question, once it comes (`asked` runs then), answered Cancel
// while the main window is closed again (taskkill once more): that close. A
// close kept twice, or kept from the question, would be handled before the
// next tick and ask again (each question counted). A last close, answered
// Don't Save, ends the run.
void AddCancelWhileClosedAgain(std::vector<testsupport::SessionStep>& steps, int& questions,
                               std::function<void()> asked) {
  steps.push_back({[&questions, asked] {
    const HWND warning = ShownSaveQuestion();
    if (!warning || !testsupport::InFront(warning)) return false;
    asked();
    ++questions;
    PostMessageA(KestrinMainWindow(), WM_CLOSE, 0, 0);
    testsupport::PressKeys({VK_ESCAPE});
    return true;
  }});
  steps.push_back({[&questions] {
    if (ShownSaveQuestion()) ++questions;
    return PostMessageA(KestrinMainWindow(), WM_CLOSE, 0, 0) != FALSE;
  }});
  steps.push_back({[] {
    const HWND warning = ShownSaveQuestion();
    if (!warning || !testsupport::InFront(warning)) return false;
    testsupport::PressKeys({VK_MENU, 'D'});
    return true;
  }});
}

const char* TitleOf(SystemDialog dialog) {
  return dialog == SystemDialog::kOpenJobFile ? "Open Job File" : "A question of the program's";
}

class CloseInASystemDialog : public ProductRun, public testing::WithParamInterface<SystemDialog> {
 protected:
  // The steps that open the row's dialog over the main window as the user
  // opens it (File > Open Job File) or as the program's caller does (a
  // message box, noted in `boxReturned` once it has returned).
  void OpenDialog(std::vector<testsupport::SessionStep>& steps, bool& boxReturned) {
    if (GetParam() == SystemDialog::kOpenJobFile) {
      steps.push_back({[] {
        if (!testsupport::InFront(KestrinMainWindow())) return false;
        testsupport::PressKeys({VK_MENU, 'F'});
        testsupport::PressKeys({'O'});
        return true;
      }});
    } else {
      steps.push_back({[&boxReturned] {
                         MessageBoxA(KestrinMainWindow(), "Go on?", TitleOf(SystemDialog::kMessageBox), MB_OKCANCEL);
                         boxReturned = true;
                         return true;
                       },
                       true});
    }
  }
};

TEST_P(CloseInASystemDialog, WaitsForTheDialogsCallerAndAsksOnce) {
  const SystemDialog dialog = GetParam();
  const char* title = TitleOf(dialog);
  IKSOObjectFactory* factory = factory_.Get();
  bool callerReturned = false;
  bool boxReturned = false;
  bool closedUnderTheDialog = false;
  int questions = 0;
  std::vector<testsupport::SessionStep> steps;
  auto step = [&steps](std::function<bool()> run) { steps.push_back({std::move(run), false}); };
  step([factory] { return RenameFirstJob(factory); });
  OpenDialog(steps, boxReturned);
  step([title] {
    const HWND shown = FindWindowA("#32770", title);
    return shown && IsWindowVisible(shown) && PostMessageA(KestrinMainWindow(), WM_CLOSE, 0, 0) != FALSE;
  });
  // A tick comes after the posted close has been handled: the main window
  // still stands under the dialog, which the user then cancels.
  step([&closedUnderTheDialog, title] {
    closedUnderTheDialog = !IsWindowVisible(KestrinMainWindow());
    const HWND shown = FindWindowA("#32770", title);
    if (closedUnderTheDialog || !shown || !testsupport::InFront(shown)) return closedUnderTheDialog;
    testsupport::PressKeys({VK_ESCAPE});
    return true;
  });
  AddCancelWhileClosedAgain(steps, questions, [&] {
    // Judged as the question comes: a close taken under the dialog asks
    // inside the dialog's loop, and its caller returns only afterwards.
    callerReturned =
        dialog == SystemDialog::kOpenJobFile ? !IsWindowVisible(FindWindowA("#32770", title)) : boxReturned;
  });
  EXPECT_EQ(RunDriven(std::move(steps)), 0);
  EXPECT_FALSE(closedUnderTheDialog) << "the close took the product down under the dialog";
  EXPECT_TRUE(callerReturned) << "the close was asked before the dialog's caller returned";
  EXPECT_EQ(questions, 1);
}

// The close box of a window that the dialog leaves in use, shown and enabled
// beside it (Output Settings), closes that window at once, as it does for
// the user; it did nothing until the dialog had ended.
TEST_P(CloseInASystemDialog, AWindowLeftInUseBesideItClosesAtOnce) {
  const char* title = TitleOf(GetParam());
  IKSOObjectFactory* factory = factory_.Get();
  HWND outputs = nullptr;
  bool inUseBeside = false;
  bool closedAtOnce = false;
  bool boxReturned = false;
  ULONGLONG closedAt = 0;
  std::vector<testsupport::SessionStep> steps;
  auto step = [&steps](std::function<bool()> run) { steps.push_back({std::move(run), false}); };
  step([factory] {
    auto product = testsupport::RunningKestrinProduct<IKestrinJobOutputs>(factory);
    return KestrinMainWindow() && product.IsSet() && SUCCEEDED(product->ShowOutputs());
  });
  step([&outputs] { return (outputs = testsupport::ShownThreadWindow("Output Settings")) != nullptr; });
  OpenDialog(steps, boxReturned);
  step([&, title] {
    const HWND shown = FindWindowA("#32770", title);
    if (!shown || !IsWindowVisible(shown)) return false;
    inUseBeside = IsWindowVisible(outputs) && IsWindowEnabled(outputs);
    closedAt = GetTickCount64();
    return CloseByCloseBox(outputs);
  });
  // Kept, the window would stand until the dialog ends: it is given 10 s,
  // after which the user cancels the dialog.
  step([&, title] {
    closedAtOnce = !IsWindowVisible(outputs);
    if (!closedAtOnce && GetTickCount64() - closedAt < 10000) return false;
    return PostMessageA(FindWindowA("#32770", title), WM_COMMAND, IDCANCEL, 0) != FALSE;
  });
  step([title] { return !FindWindowA("#32770", title) && CloseByCloseBox(KestrinMainWindow()); });
  EXPECT_EQ(RunDriven(std::move(steps)), 0);
  EXPECT_TRUE(inUseBeside) << "Output Settings was not shown and enabled beside the dialog";
  EXPECT_TRUE(closedAtOnce) << "Output Settings' close box did nothing while the dialog stood";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, CloseInASystemDialog,
                         testing::Values(SystemDialog::kOpenJobFile, SystemDialog::kMessageBox),
                         [](const testing::TestParamInfo<SystemDialog>& info) {
                           return std::string(info.param == SystemDialog::kOpenJobFile ? "OpenJobFile" : "MessageBox");
                         });

// File > Exit over a changed job asks the host's own question (its close
// runs from the menu, not from a message to the window): a close posted to
// the main window meanwhile is that close too.
class CloseInTheExitsQuestion : public ProductRun {};

TEST_F(CloseInTheExitsQuestion, IsThatCloseAndAsksOnce) {
  IKSOObjectFactory* factory = factory_.Get();
  int questions = 0;
  std::vector<testsupport::SessionStep> steps{
      {[factory] { return RenameFirstJob(factory); }},
      {[] {
        if (!testsupport::InFront(KestrinMainWindow())) return false;
        testsupport::PressKeys({VK_MENU, 'F'});
        testsupport::PressKeys({'X'});
        return true;
      }}};
  AddCancelWhileClosedAgain(steps, questions, [] {});
  EXPECT_EQ(RunDriven(std::move(steps)), 0);
  EXPECT_EQ(questions, 1);
}

// Output Settings kept maximised in kestrin.pref, as a user left it when the
// window still had a maximise box: the start with a job file makes the
// window (hidden) but never shows it; Job > Output Settings opens it at its
// size, since it can no longer be maximised nor brought back from it, and
// the close keeps it unmaximised.
class KeptMaximised : public ProductRun {};

TEST_F(KeptMaximised, OutputSettingsWaitsForTheUserAndOpensAtItsFixedSize) {
  testsupport::WriteWholeFile(folder_.File("kestrin.pref"),
                              "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><preferences version=\"0.5\">"
                              "<applicationState><Output XPosition=\"100\" YPosition=\"100\" XSize=\"560\" "
                              "YSize=\"500\" Maximized=\"true\"/></applicationState></preferences>");
  IKSOObjectFactory* factory = factory_.Get();
  const auto outputs = [] { return testsupport::ShownThreadWindow("Output Settings"); };
  bool shownByItself = true;
  bool zoomed = false;
  const int exitCode = RunDriven({{[&] {
                                    if (!KestrinMainWindow()) return false;
                                    shownByItself = outputs() != nullptr;
                                    return true;
                                  }},
                                  {[factory] {
                                    auto product = testsupport::RunningKestrinProduct<IKestrinJobOutputs>(factory);
                                    return product.IsSet() && SUCCEEDED(product->ShowOutputs());
                                  }},
                                  {[&] {
                                    if (!outputs()) return false;
                                    zoomed = IsZoomed(outputs()) != FALSE;
                                    return true;
                                  }},
                                  {[] { return CloseByCloseBox(KestrinMainWindow()); }}});
  EXPECT_EQ(exitCode, 0);
  EXPECT_FALSE(shownByItself) << "Output Settings showed itself at the start";
  EXPECT_FALSE(zoomed) << "Output Settings, which has no maximise box, opened maximised";
  const std::string kept = testsupport::ReadWholeFile(folder_.File("kestrin.pref"));
  const size_t section = kept.find("<Output ");
  ASSERT_NE(section, std::string::npos) << kept;
  EXPECT_NE(kept.substr(section, kept.find('>', section) - section).find("Maximized=\"false\""), std::string::npos)
      << kept;
}

// A log-off as the system runs it: WM_QUERYENDSESSION sent to every
// top-level window of the process, then WM_ENDSESSION with their combined
// answer (in Windows' order, after a refusal no window is asked or told).
// The close's questions (a job still encoding, a changed job) come once for
// all the windows while the end is asked, and close nothing; a refusal is
// not kept, so the next query asks again. A dialog left open over the main
// window is a question up: the query is refused at once, asking nothing, and
// the dialog stays; the user closes it, and then the main window. The
// session's end asks nothing and waits for nobody, a dialog left open
// included, also unasked: it ends the run as a close whose user declined to
// save ends it before its WM_ENDSESSION returns, since the system ends the
// process then. A critical end asks nothing either.
enum class LeftOpen { kNothing, kAbout, kPreferences, kMessageBox, kOpenJobFile };

struct LogOffRow {
  const char* what;
  bool changed;   // the job renamed first
  bool encoding;  // the job encoding at the log-off
  bool cancel;    // the user cancels the first question
  LeftOpen open = LeftOpen::kNothing;
  // Sent as Wine's session end sends them: each message to every window at
  // once, so that each handler runs within the loops of the one before.
  bool allAtOnce = false;
  // WM_ENDSESSION(TRUE) with no query before it (a forced end).
  bool forced = false;
  // The query and the outcome say ENDSESSION_CRITICAL.
  bool critical = false;
};

constexpr char kProgramsQuestion[] = "A question of the program's";


// `message` sent to every window at once from this thread, which waits for
// every reply; how many answered TRUE.
int SendToAllAtOnce(const std::vector<HWND>& windows, UINT message, WPARAM wParam,
                    LPARAM flags = ENDSESSION_LOGOFF) {
  Replies replies;
  SendToEvery(windows, message, wParam, flags, replies);
  TakeReplies(replies, INFINITE);
  return replies.trueAnswers;
}

// Waits for a thread that sends to the run's windows to be done: the
// messages still to come reach windows gone with the run, and their replies
// go out as this thread takes them.
void JoinSender(std::thread& sender, HANDLE sentEvent) {
  if (sender.joinable()) {
    while (MsgWaitForMultipleObjects(1, &sentEvent, FALSE, INFINITE, QS_SENDMESSAGE) != WAIT_OBJECT_0) {
      MSG message{};
      PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    sender.join();
  }
  CloseHandle(sentEvent);
}

class LogOffEnd : public ProductRun, public testing::WithParamInterface<LogOffRow> {};

TEST_P(LogOffEnd, AsksOnceAndEndsBeforeTheEndSessionReturns) {
  const LogOffRow& row = GetParam();
  // The dialog left open refuses the query.
  const bool dialogUp = row.open != LeftOpen::kNothing && !row.forced;
  const bool ends = (!row.cancel && !dialogUp) || row.forced;
  const LPARAM flags = row.critical ? ENDSESSION_CRITICAL : ENDSESSION_LOGOFF;
  if (row.encoding) {
    ASSERT_NO_FATAL_FAILURE(SetStepMilliseconds(10000));
  }
  const std::string job = testsupport::ReadWholeFile(jobPath_);
  IKSOObjectFactory* factory = factory_.Get();
  auto product = [factory] { return testsupport::RunningKestrinProduct<IKestrinProduct>(factory); };
  const std::string preferences = folder_.File("kestrin.pref");
  size_t windows = 0;
  int questions = 0;
  int trueAnswers = 0;
  std::atomic<bool> sent = false;
  std::atomic<bool> ending = false;
  bool askedAtTheEnd = false;
  bool preferencesWritten = false;
  bool sdkLoaded = true;
  size_t productThreads = 1;
  bool mainWindowStands = false;
  bool stillEncoding = false;
  bool askedAgain = false;
  // The queries after a refusal that were refused, and when the first came.
  int requeries = 0;
  ULONGLONG since = 0;
  // Each question shown is answered as the row's user answers it: the first
  // one by `cancel`, any later one to go on.
  const auto answer = [&](bool cancel) {
    const HWND encodingBox = ShownStillEncoding();
    const HWND warning = encodingBox ? encodingBox : ShownSaveQuestion();
    if (!warning || !testsupport::InFront(warning)) return false;
    if (ending) askedAtTheEnd = true;
    if (cancel) {
      testsupport::PressKeys({VK_ESCAPE});
    } else if (encodingBox) {
      PressOk(kStillEncodingTitle);
    } else {
      testsupport::PressKeys({VK_MENU, 'D'});
    }
    return true;
  };

  std::vector<testsupport::SessionStep> steps;
  auto step = [&steps](std::function<bool()> run) { steps.push_back({std::move(run), false}); };
  step([&] {
    JobRecord* record = SelectFirstJob(factory);
    if (!record) return false;
    // What the close writes is seen written anew.
    DeleteFileA(preferences.c_str());
    return !row.changed || SUCCEEDED(record->sdkJob->SetString("name", "Renamed"));
  });
  if (row.encoding) {
    step([product] { return product().IsSet() && SUCCEEDED(product()->StartEncoding(0)); });
    step([product] { return product().IsSet() && product()->IsEncoding() != 0; });
  }
  // The dialog left open, as the user opens it: the log-off comes inside its loop.
  const char* openTitle = nullptr;
  const auto byMenu = [&step](char menu, char item) {
    step([menu, item] {
      if (!testsupport::InFront(KestrinMainWindow())) return false;
      testsupport::PressKeys({VK_MENU, static_cast<WORD>(menu)});
      testsupport::PressKeys({static_cast<WORD>(item)});
      return true;
    });
  };
  switch (row.open) {
    case LeftOpen::kNothing:
      break;
    case LeftOpen::kAbout:
      openTitle = TitleOf(Modal::kAbout);
      byMenu('H', 'A');
      break;
    case LeftOpen::kPreferences:
      openTitle = TitleOf(Modal::kPreferences);
      byMenu('T', 'P');
      break;
    case LeftOpen::kOpenJobFile:
      openTitle = "Open Job File";
      byMenu('F', 'O');
      break;
    case LeftOpen::kMessageBox:
      openTitle = kProgramsQuestion;
      steps.push_back({[] {
                         MessageBoxA(KestrinMainWindow(), "Go on?", kProgramsQuestion, MB_OKCANCEL);
                         return true;
                       },
                       true});
      break;
  }
  if (openTitle) step([openTitle] { return IsWindowVisible(FindWindowA(nullptr, openTitle)) != FALSE; });
  bool dialogStands = false;
  // The questions run their loops inside the first WM_QUERYENDSESSION. Sent
  // all at once, the messages come from a thread of their own, and what the
  // end left is seen once every window has replied.
  std::thread sender;
  const HANDLE sentEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  const auto logOff = [&] {
    const std::vector<HWND> all = WindowsOf(GetCurrentProcessId());
    windows = all.size();
    if (row.allAtOnce) {
      trueAnswers = SendToAllAtOnce(all, WM_QUERYENDSESSION, 0, flags);
    } else if (!row.forced) {
      // Windows asks no window after a refusal.
      for (HWND window : all) {
        if (!SendMessageA(window, WM_QUERYENDSESSION, 0, flags)) break;
        ++trueAnswers;
      }
    }
    const BOOL allow = trueAnswers == static_cast<int>(all.size());
    ending = true;
    if (row.allAtOnce) {
      SendToAllAtOnce(all, WM_ENDSESSION, allow, flags);
    } else if (allow || row.forced) {
      for (HWND window : all) SendMessageA(window, WM_ENDSESSION, TRUE, flags);
    }
    ending = false;
    // Nor does it tell a refusing program the outcome: the next log-off's
    // query may come as soon as the question has gone.
    if (!ends && !row.allAtOnce) {
      requeries += SendMessageA(KestrinMainWindow(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF) ? 0 : 1;
    }
    preferencesWritten = GetFileAttributesA(preferences.c_str()) != INVALID_FILE_ATTRIBUTES;
    sdkLoaded = GetModuleHandleA(sdkPath_.c_str()) != nullptr;
    productThreads = testsupport::ThreadsStartedIn(GetModuleHandleA("kest3290.dll"));
    dialogStands = openTitle && IsWindowVisible(FindWindowA(nullptr, openTitle));
    sent = true;
    SetEvent(sentEvent);
  };
  if (row.allAtOnce) {
    step([&] {
      sender = std::thread(logOff);
      return true;
    });
  } else {
    steps.push_back({[&] {
                       logOff();
                       return true;
                     },
                     true});
  }
  // One step a question the row's user is asked; a question that comes
  // within WM_ENDSESSION is answered too, and counted against it.
  // A forced end asks nothing: a question within it stalls the run.
  // A critical end asks nothing, nor does one refused for a dialog left open.
  const int asksOnce = row.forced || row.critical || dialogUp
                           ? 0
                           : (row.encoding ? 1 : 0) + (row.changed && !(row.encoding && row.cancel) ? 1 : 0);
  // The two queries that follow a refusal in Windows' order ask once more each.
  const int expected = asksOnce + (!ends && !row.allAtOnce && !dialogUp ? 2 : 0);
  for (int asked = 0; asked < asksOnce; ++asked) {
    step([&, first = asked == 0] {
      if (!answer(first && row.cancel)) return false;
      ++questions;
      return true;
    });
  }
  if (dialogUp) {
    // Asked again while the dialog stays, the log-off is refused at once
    // again; the user closes the dialog, then the main window.
    step([&] {
      if (!sent.load()) return false;
      if (!row.allAtOnce) {
        requeries += SendMessageA(KestrinMainWindow(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF) ? 0 : 1;
      }
      return PostMessageA(FindWindowA(nullptr, openTitle), WM_CLOSE, 0, 0) != FALSE;
    });
  } else if (!ends && row.allAtOnce) {
    // A question asked again for another window is counted and answered
    // alike. (Where the session ends, the loop ends within the sends: a
    // second question there stalls the run.)
    step([&] {
      if (answer(true)) ++questions;
      return sent.load();
    });
  } else if (!ends) {
    // The refusal is not kept: the query that came as soon as the question
    // went asks again, and so does another 3 s later; each is cancelled.
    step([&] {
      if (!answer(true)) return false;
      ++questions;
      return true;
    });
    step([&] {
      if (!sent.load()) return false;
      if (!since) since = GetTickCount64();
      return GetTickCount64() - since >= 3000;
    });
    steps.push_back({[&] {
                       requeries += SendMessageA(KestrinMainWindow(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF) ? 0 : 1;
                       return true;
                     },
                     true});
    step([&] {
      if (!answer(true)) return false;
      ++questions;
      return true;
    });
  }
  if (!ends) {
    // The host runs on as it was, the job still changed or encoding: its
    // close asks again.
    step([&] {
      if (openTitle && IsWindowVisible(FindWindowA(nullptr, openTitle))) return false;
      mainWindowStands = IsWindowVisible(KestrinMainWindow()) != FALSE;
      stillEncoding = product().IsSet() && product()->IsEncoding() != 0;
      return PostMessageA(KestrinMainWindow(), WM_CLOSE, 0, 0) != FALSE;
    });
    if (row.changed || row.encoding) {
      step([&] {
        if (!answer(false)) return false;
        askedAgain = true;
        return true;
      });
    }
  }
  const int exitCode = RunDriven(std::move(steps));
  JoinSender(sender, sentEvent);
  EXPECT_TRUE(sent.load());
  EXPECT_EQ(exitCode, 0);
  EXPECT_GT(windows, 10u) << "the log-off reached too few windows";
  EXPECT_EQ(questions, expected);
  EXPECT_FALSE(askedAtTheEnd) << "a question came within WM_ENDSESSION";
  // Windows of the system's classes answer TRUE; the host's answer for all its own.
  if (!row.forced) {
    EXPECT_EQ(trueAnswers == static_cast<int>(windows), ends) << trueAnswers << " of " << windows << " answered TRUE";
  }
  EXPECT_EQ(testsupport::ReadWholeFile(jobPath_), job) << "the job file changed";
  if (ends) {
    EXPECT_TRUE(preferencesWritten) << "kestrin.pref was not written before WM_ENDSESSION returned";
    EXPECT_FALSE(sdkLoaded) << "the product was not released before WM_ENDSESSION returned";
    EXPECT_EQ(productThreads, 0u) << "a thread of the product ran on after WM_ENDSESSION returned";
    EXPECT_FALSE(dialogStands) << "the dialog left open stood after WM_ENDSESSION returned";
  } else if (dialogUp) {
    EXPECT_TRUE(dialogStands) << "the refused log-off closed the dialog left open";
    EXPECT_FALSE(preferencesWritten) << "a log-off that did not come wrote kestrin.pref";
    EXPECT_TRUE(row.allAtOnce || requeries == 2) << "a log-off was let through over the dialog left open";
    EXPECT_EQ(askedAgain, row.changed || row.encoding) << "the close after the refusal did not ask";
  } else {
    EXPECT_FALSE(preferencesWritten) << "a log-off that did not come wrote kestrin.pref";
    EXPECT_TRUE(sdkLoaded) << "a log-off that did not come let the product go";
    EXPECT_TRUE(mainWindowStands);
    EXPECT_EQ(stillEncoding, row.encoding) << "a log-off that did not come changed the run";
    EXPECT_TRUE(askedAgain) << "the job kept by Cancel was no longer changed or encoding";
    if (!row.allAtOnce) {
      EXPECT_EQ(requeries, 2) << "a later log-off's query was let through";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LogOffEnd,
    testing::Values(LogOffRow{"NothingChanged", false, false, false}, LogOffRow{"ChangedDontSave", true, false, false},
                    LogOffRow{"ChangedCancel", true, false, true},
                    // A job encoding: "Job Still Encoding" while the end is
                    // asked, and no question when it comes.
                    LogOffRow{"EncodingExit", false, true, false}, LogOffRow{"EncodingCancel", false, true, true},
                    LogOffRow{"ChangedAndEncodingExit", true, true, false},
                    // A dialog of the program's left open.
                    LogOffRow{"InAbout", false, false, false, LeftOpen::kAbout},
                    LogOffRow{"InPreferences", false, false, false, LeftOpen::kPreferences},
                    LogOffRow{"InAMessageBox", false, false, false, LeftOpen::kMessageBox},
                    LogOffRow{"InTheOpenJobFileDialog", false, false, false, LeftOpen::kOpenJobFile},
                    LogOffRow{"ChangedInPreferencesDontSave", true, false, false, LeftOpen::kPreferences},
                    // Every window told at once: one question for all, one end.
                    LogOffRow{"AllAtOnceNothingChanged", false, false, false, LeftOpen::kNothing, true},
                    LogOffRow{"AllAtOnceInAbout", false, false, false, LeftOpen::kAbout, true},
                    LogOffRow{"AllAtOnceChangedDontSave", true, false, false, LeftOpen::kNothing, true},
                    LogOffRow{"AllAtOnceChangedCancel", true, false, true, LeftOpen::kNothing, true},
                    // Told the end unasked: nothing asked, nothing saved.
                    LogOffRow{"ForcedChanged", true, false, false, LeftOpen::kNothing, false, true},
                    LogOffRow{"ForcedEncoding", false, true, false, LeftOpen::kNothing, false, true},
                    LogOffRow{"ForcedChangedAndEncoding", true, true, false, LeftOpen::kNothing, false, true},
                    LogOffRow{"CriticalChanged", true, false, false, LeftOpen::kNothing, false, false, true},
                    LogOffRow{"AllAtOnceCriticalChangedAndEncoding", true, true, false, LeftOpen::kNothing, true, false,
                              true}),
    [](const testing::TestParamInfo<LogOffRow>& info) { return std::string(info.param.what); });

// A changed job whose file the user made read-only, saved at the close's
// question (Alt+F4, Save) and at a log-off's: the save fails, and a box over
// the main window says so (Enter or Escape ends it); the job keeps its name
// and stays changed, and the host runs on. Inside the log-off the query is
// refused first and the box comes once its handler has returned. The box
// is one of the close's questions: a log-off while it waits is refused
// without a question, and a close while it waits is the close under way
// (at the close) or waits for the box to go (after the log-off), then asks
// once; answered Don't Save, it ends the run. The file is as it was, with
// nothing left beside it.
class SaveFailsAtTheEnd : public ProductRun {};

constexpr char kNotSavedTitle[] = "Save Job";

HWND ShownNotSaved() {
  const HWND box = FindWindowA("#32770", kNotSavedTitle);
  return IsWindowVisible(box) ? box : nullptr;
}

// What the shown box over the main window says, or why it is not such a box.
std::string NotSavedBox(HWND box) {
  if (GetWindow(box, GW_OWNER) != KestrinMainWindow()) return "<not owned by the main window>";
  if (IsWindowEnabled(KestrinMainWindow())) return "<the main window stays enabled under it>";
  char text[512] = {};
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  return text;
}

TEST_F(SaveFailsAtTheEnd, TheBoxSaysSoAndTheHostRunsOnWithTheJobChanged) {
  const std::string job = testsupport::ReadWholeFile(jobPath_);
  IKSOObjectFactory* factory = factory_.Get();
  JobRecord* record = nullptr;
  int questions = 0;
  std::vector<std::string> said;  // each box's text, as it first shows
  std::vector<std::string> names;  // the job's name once each box has gone
  bool inTheQuery = false;
  BOOL logOffAnswer = TRUE;
  int refusedWhileShown = 0;
  const auto question = [&](WORD key) {
    const HWND warning = ShownSaveQuestion();
    if (!warning || !testsupport::InFront(warning)) return false;
    ++questions;
    testsupport::PressKeys({VK_MENU, key});
    return true;
  };
  // The box, once shown: its text kept, closed and logged off again while
  // it waits, then ended by `key`.
  const auto box = [&](WORD key) {
    const HWND shown = ShownNotSaved();
    if (!shown || !testsupport::InFront(shown)) return false;
    said.push_back(inTheQuery ? "<inside the log-off's query>" : NotSavedBox(shown));
    PostMessageA(KestrinMainWindow(), WM_CLOSE, 0, 0);
    refusedWhileShown += SendMessageA(KestrinMainWindow(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF) ? 0 : 1;
    testsupport::PressKeys({key});
    return true;
  };
  // The box gone; at the close, no question come from the close or the
  // log-off sent while it waited.
  ULONGLONG since = 0;
  const auto gone = [&](bool settle) {
    if (ShownNotSaved() || (settle && ShownSaveQuestion())) return false;
    if (!since) since = GetTickCount64();
    if (settle && GetTickCount64() - since < 500) return false;
    since = 0;
    names.push_back(BagString(record->sdkJob.Get(), "name"));
    return true;
  };
  std::vector<testsupport::SessionStep> steps;
  auto step = [&steps](std::function<bool()> run) { steps.push_back({std::move(run), false}); };
  step([&] {
    record = SelectFirstJob(factory);
    return record && SUCCEEDED(record->sdkJob->SetString("name", "Renamed")) &&
           SetFileAttributesA(jobPath_.c_str(), FILE_ATTRIBUTE_READONLY);
  });
  step([] {
    if (!testsupport::InFront(KestrinMainWindow())) return false;
    testsupport::PressKeys({VK_MENU, VK_F4});
    return true;
  });
  step([&] { return question('S'); });
  step([&] { return box(VK_RETURN); });
  step([&] { return gone(true); });
  steps.push_back({[&] {
                     inTheQuery = true;
                     logOffAnswer = static_cast<BOOL>(
                         SendMessageA(KestrinMainWindow(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
                     inTheQuery = false;
                     return true;
                   },
                   true});
  step([&] { return question('S'); });
  step([&] { return box(VK_ESCAPE); });
  step([&] { return gone(false); });
  step([&] { return question('D'); });
  EXPECT_EQ(RunDriven(std::move(steps)), 0);

  const std::string expected = "The job could not be saved to " + jobPath_ + ".\n\nThe file is read-only.";
  EXPECT_EQ(said, (std::vector<std::string>{expected, expected}));
  EXPECT_EQ(logOffAnswer, FALSE) << "the log-off whose save failed was let through";
  EXPECT_EQ(refusedWhileShown, 2) << "a log-off was let through while the box waited";
  EXPECT_EQ(questions, 3) << "a close or log-off while a box waited asked at once, or the job was no longer changed";
  EXPECT_EQ(names, (std::vector<std::string>{"Renamed", "Renamed"}));
  EXPECT_EQ(testsupport::ReadWholeFile(jobPath_), job);
  EXPECT_NE(GetFileAttributesA(jobPath_.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  for (const std::string& name : testsupport::FileNamesIn(folder_.File(""))) {
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name << " left beside the job file";
  }
  SetFileAttributesA(jobPath_.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A log-off while a loop of the system's runs: a window moved (Alt+Space,
// Move), a menu opened by its keys (File, the system menu). A question asked
// inside the loop gets none of the user's clicks under Wine, whose pointer
// stays grabbed for the loop, and the handler must not wait: the query ends
// the loop and is refused at once, asking nothing. The next log-off, with no
// loop, asks once; the question is answered with the mouse: Don't Save or OK
// ends the run before the end's WM_ENDSESSION returns; Cancel keeps the job
// changed or encoding and the host running, and the next close asks at once.
// The in-process clicks go through the system's input queue, which Wine's
// grab does not stop: what these rows show is that nothing is asked inside
// the loop, and that the loop ends.
enum class Loop { kMove, kFileMenu, kSystemMenu };

struct LoopRow {
  const char* what;
  Loop loop;
  bool toolWindow;  // Output Settings moved, left open beside the main window; else the main window
  bool encoding;    // the job encoding and unchanged; else changed and idle
  bool ends;        // Don't Save or OK; else Cancel
};

// Each window asked in turn until one refuses, and told the end only when
// none did, as Windows does: whether the session may end.
bool LogOffInWindowsOrder() {
  const std::vector<HWND> all = WindowsOf(GetCurrentProcessId());
  bool allowed = true;
  for (HWND window : all) {
    if (allowed) allowed = SendMessageA(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF) != 0;
  }
  for (HWND window : all) {
    if (allowed) SendMessageA(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  }
  return allowed;
}

DWORD LoopFlags() {
  GUITHREADINFO info{sizeof info};
  if (!GetGUIThreadInfo(GetCurrentThreadId(), &info)) return 0;
  return info.flags & (GUI_INMOVESIZE | GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE);
}

class LogOffInALoop : public ProductRun, public testing::WithParamInterface<LoopRow> {};

TEST_P(LogOffInALoop, EndsTheLoopAsksNothingAndTheNextLogOffAsksOnce) {
  const LoopRow& row = GetParam();
  if (row.encoding) {
    ASSERT_NO_FATAL_FAILURE(SetStepMilliseconds(10000));
  }
  IKSOObjectFactory* factory = factory_.Get();
  auto product = [factory] { return testsupport::RunningKestrinProduct<IKestrinProduct>(factory); };
  const std::string preferences = folder_.File("kestrin.pref");
  const auto question = [&row] { return row.encoding ? ShownStillEncoding() : ShownSaveQuestion(); };
  const auto looped = [&row] {
    return row.toolWindow ? testsupport::ShownThreadWindow("Output Settings") : KestrinMainWindow();
  };
  bool refusedInTheLoop = false;
  bool queried = false;
  int askedInTheLoop = 0;
  DWORD loopAfterTheQuery = 0;
  HWND asked = nullptr;
  bool allowed = !row.ends;
  bool preferencesWritten = !row.ends;
  bool askedAgain = false;
  std::vector<testsupport::SessionStep> steps;
  auto step = [&steps](std::function<bool()> run) { steps.push_back({std::move(run), false}); };
  step([&] {
    JobRecord* record = SelectFirstJob(factory);
    if (!record) return false;
    DeleteFileA(preferences.c_str());
    return row.encoding || SUCCEEDED(record->sdkJob->SetString("name", "Renamed"));
  });
  if (row.encoding) {
    step([product] { return product().IsSet() && SUCCEEDED(product()->StartEncoding(0)); });
    step([product] { return product().IsSet() && product()->IsEncoding() != 0; });
  }
  if (row.toolWindow) {
    step([factory] {
      auto outputs = testsupport::RunningKestrinProduct<IKestrinJobOutputs>(factory);
      return outputs.IsSet() && SUCCEEDED(outputs->ShowOutputs());
    });
  }
  step([&] {
    if (!looped() || !testsupport::InFront(looped())) return false;
    switch (row.loop) {
      case Loop::kMove: return PostMessageA(looped(), WM_SYSCOMMAND, SC_MOVE, 0) != FALSE;
      case Loop::kFileMenu: testsupport::PressKeys({VK_MENU, 'F'}); return true;
      case Loop::kSystemMenu: testsupport::PressKeys({VK_MENU, VK_SPACE}); return true;
    }
    return false;
  });
  step([] { return LoopFlags() != 0; });
  // The user brings the window a step right with the keys, where the loop
  // shows it at once; the end keeps it there.
  RECT movedFrom{};
  RECT movedTo{};
  RECT placeAfter{};
  if (row.loop == Loop::kMove) {
    step([&] {
      if (!GetWindowRect(looped(), &movedFrom)) return false;
      testsupport::PressKeys({VK_RIGHT});
      return true;
    });
    step([&] { return GetWindowRect(looped(), &movedTo) && movedTo.left > movedFrom.left; });
  }
  steps.push_back({[&] {
                     refusedInTheLoop = !LogOffInWindowsOrder();
                     queried = true;
                     return true;
                   },
                   true});
  // A question asked inside the query is counted and cancelled, so that the
  // query returns.
  step([&] {
    if (!queried) {
      if (question() && testsupport::InFront(question())) {
        ++askedInTheLoop;
        testsupport::PressKeys({VK_ESCAPE});
      }
      return false;
    }
    loopAfterTheQuery = LoopFlags();
    return true;
  });
  // Ended as the handler returned: nothing of the loop is left.
  step([&] { return LoopFlags() == 0 && GetWindowRect(looped(), &placeAfter); });
  steps.push_back({[&] {
                     allowed = LogOffInWindowsOrder();
                     preferencesWritten = GetFileAttributesA(preferences.c_str()) != INVALID_FILE_ATTRIBUTES;
                     return true;
                   },
                   true});
  step([&] {
    asked = question();
    return asked && testsupport::InFront(asked);
  });
  // One click on the middle of the row's button; its effect is awaited.
  step([&] {
    POINT button{};
    if (row.encoding) {
      RECT bounds{};
      const HWND pressed = FindWindowExA(asked, nullptr, "Button", row.ends ? "OK" : "Cancel");
      if (!pressed || !GetWindowRect(pressed, &bounds)) return false;
      button = {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    } else {
      // Don't Save or Cancel, where kestrin.xml lays them in the question for one job.
      button = {(row.ends ? 172 : 254) + 76 / 2, 80 + 26 / 2};
      if (!ClientToScreen(asked, &button)) return false;
    }
    return testsupport::ClickAtScreenPoint(button) == 2;
  });
  if (!row.ends) {
    step([&] { return !IsWindowVisible(asked) && PostMessageA(KestrinMainWindow(), WM_CLOSE, 0, 0) != FALSE; });
    step([&] {
      const HWND again = question();
      if (!again || !testsupport::InFront(again)) return false;
      askedAgain = true;
      if (row.encoding) return PressOk(kStillEncodingTitle);
      testsupport::PressKeys({VK_MENU, 'D'});
      return true;
    });
  }
  EXPECT_EQ(RunDriven(std::move(steps)), 0);
  EXPECT_EQ(askedInTheLoop, 0) << "a question was asked inside the system's loop";
  EXPECT_TRUE(refusedInTheLoop) << "the log-off in the loop was let through";
  EXPECT_EQ(loopAfterTheQuery & GUI_INMOVESIZE, 0u) << "the move loop ran on after the refusal";
  if (row.loop == Loop::kMove) {
    EXPECT_EQ(placeAfter.left, movedTo.left) << "the end of the loop put the window back from where the user moved it";
    EXPECT_EQ(placeAfter.top, movedTo.top) << "the end of the loop put the window back from where the user moved it";
  }
  EXPECT_EQ(allowed, row.ends);
  EXPECT_EQ(preferencesWritten, row.ends)
      << "kestrin.pref was not written by the log-off's end, or written by its cancel";
  EXPECT_TRUE(row.ends || askedAgain) << "the close after the cancel did not ask";
}

INSTANTIATE_TEST_SUITE_P(Answers, LogOffInALoop,
                         testing::Values(LoopRow{"MoveDontSave", Loop::kMove, false, false, true},
                                         LoopRow{"MoveCancel", Loop::kMove, false, false, false},
                                         LoopRow{"ToolWindowMoveEncodingOk", Loop::kMove, true, true, true},
                                         LoopRow{"FileMenuDontSave", Loop::kFileMenu, false, false, true},
                                         LoopRow{"SystemMenuEncodingCancel", Loop::kSystemMenu, false, true, false}),
                         [](const testing::TestParamInfo<LoopRow>& info) { return std::string(info.param.what); });

// A log-off, sent as Wine's session end sends it, while a question or dialog
// the user opened is up over the main window: Close Job's save question over
// a changed job, the Open Job File dialog, About. The query is refused at
// once and asks nothing (a second save question over the first would take
// a Yes meant for the first); the state's own question is all there is.
// The user then cancels it, and the main window's close ends the run.
struct QuestionUpRow {
  const char* what;
  WORD menu;
  WORD item;
  const char* title;  // the window the item opens
  bool changed;
};

// The shown windows of the process that bear `title`.
int ShownWindowsTitled(const char* title) {
  int count = 0;
  for (HWND window : WindowsOf(GetCurrentProcessId())) {
    char text[128] = {};
    if (IsWindowVisible(window) && GetWindowTextA(window, text, sizeof text) && std::string(text) == title &&
        window != KestrinMainWindow()) {
      ++count;
    }
  }
  return count;
}

class LogOffOverAQuestion : public ProductRun, public testing::WithParamInterface<QuestionUpRow> {};

TEST_P(LogOffOverAQuestion, IsRefusedAtOnceAskingNothing) {
  const QuestionUpRow& row = GetParam();
  const std::string job = testsupport::ReadWholeFile(jobPath_);
  IKSOObjectFactory* factory = factory_.Get();
  std::atomic<bool> sent = false;
  size_t windows = 0;
  int trueAnswers = 0;
  int shownOverIt = 0;
  int askedWithin = 0;
  std::thread sender;
  const HANDLE sentEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::vector<testsupport::SessionStep> steps;
  auto step = [&steps](std::function<bool()> run) { steps.push_back({std::move(run), false}); };
  step([&] { return row.changed ? RenameFirstJob(factory) : SelectFirstJob(factory) != nullptr; });
  step([&] {
    if (!testsupport::InFront(KestrinMainWindow())) return false;
    testsupport::PressKeys({VK_MENU, row.menu});
    testsupport::PressKeys({row.item});
    return true;
  });
  step([&] {
    if (ShownWindowsTitled(row.title) != 1) return false;
    sender = std::thread([&] {
      const std::vector<HWND> all = WindowsOf(GetCurrentProcessId());
      windows = all.size();
      trueAnswers = SendToAllAtOnce(all, WM_QUERYENDSESSION, 0);
      SendToAllAtOnce(all, WM_ENDSESSION, trueAnswers == static_cast<int>(all.size()));
      sent = true;
      SetEvent(sentEvent);
    });
    return true;
  });
  // A second window of the title while the query runs was asked within it:
  // counted and cancelled, so that the query returns.
  step([&] {
    const int shown = ShownWindowsTitled(row.title);
    if (!sent.load()) {
      if (shown > 1) {
        ++askedWithin;
        testsupport::PressKeys({VK_ESCAPE});
      }
      return false;
    }
    shownOverIt = shown;
    return true;
  });
  step([&] {
    const HWND up = FindWindowA(nullptr, row.title);
    if (!up || !testsupport::InFront(up) || up == KestrinMainWindow()) return false;
    testsupport::PressKeys({VK_ESCAPE});
    return true;
  });
  step([&] { return ShownWindowsTitled(row.title) == 0 && PostMessageA(KestrinMainWindow(), WM_CLOSE, 0, 0); });
  if (row.changed) {
    step([] {
      const HWND warning = ShownSaveQuestion();
      if (!warning || !testsupport::InFront(warning)) return false;
      testsupport::PressKeys({VK_MENU, 'D'});
      return true;
    });
  }
  const int exitCode = RunDriven(std::move(steps));
  JoinSender(sender, sentEvent);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(askedWithin, 0) << "the log-off asked over the question up";
  EXPECT_GT(windows, 10u) << "the log-off reached too few windows";
  EXPECT_LT(trueAnswers, static_cast<int>(windows)) << "the log-off was let through over the question up";
  EXPECT_EQ(shownOverIt, 1) << "the question up went with the refused log-off";
  EXPECT_EQ(testsupport::ReadWholeFile(jobPath_), job) << "the job file changed";
}

INSTANTIATE_TEST_SUITE_P(Answers, LogOffOverAQuestion,
                         testing::Values(QuestionUpRow{"CloseJobsSaveQuestion", 'F', 'C', kSaveQuestionTitle, true},
                                         QuestionUpRow{"OpenJobFile", 'F', 'O', "Open Job File", false},
                                         QuestionUpRow{"About", 'H', 'A', "About Zelvik Kestrin Plus", false}),
                         [](const testing::TestParamInfo<QuestionUpRow>& info) { return std::string(info.param.what); });

// A log-off that comes while the main window's close asks (the save question
// over a changed job, "Job Still Encoding" over an encoding one), sent as
// Wine's session end sends it, to every window at once and then the outcome:
// the host refuses at once and asks nothing more, the question left up, and
// the user's answer to it then stands as it would without the log-off. Told
// the end unasked while either question waits (kUnanswered), the run ends
// as a close whose user declined to save; under the save question the end
// waited for good, the question's window still locking the application.
enum class CloseAnswer { kCancel, kDontSave, kSave, kOk, kUnanswered };

struct CloseLogOffRow {
  const char* what;
  bool encoding;  // the job encoding and unchanged, else changed
  CloseAnswer answer;
};

// The close's questions shown: the close warnings and "Job Still Encoding".
BOOL CALLBACK CountQuestion(HWND window, LPARAM count) {
  char title[64] = {};
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId() || !IsWindowVisible(window) || window == KestrinMainWindow() ||
      !GetWindowTextA(window, title, sizeof title)) {
    return TRUE;
  }
  if (std::string(title) == kSaveQuestionTitle || std::string(title) == kStillEncodingTitle) ++*reinterpret_cast<int*>(count);
  return TRUE;
}

int ShownQuestions() {
  int count = 0;
  EnumWindows(&CountQuestion, reinterpret_cast<LPARAM>(&count));
  return count;
}

class LogOffInAClose : public ProductRun, public testing::WithParamInterface<CloseLogOffRow> {};

TEST_P(LogOffInAClose, IsRefusedAtOnceAndTheClosesAnswerStands) {
  const CloseLogOffRow& row = GetParam();
  if (row.encoding) {
    ASSERT_NO_FATAL_FAILURE(SetStepMilliseconds(10000));
  }
  const std::string job = testsupport::ReadWholeFile(jobPath_);
  const std::string preferences = folder_.File("kestrin.pref");
  IKSOObjectFactory* factory = factory_.Get();
  auto product = [factory] { return testsupport::RunningKestrinProduct<IKestrinProduct>(factory); };
  const auto question = [&row] { return row.encoding ? ShownStillEncoding() : ShownSaveQuestion(); };
  std::atomic<bool> sent = false;
  size_t windows = 0;
  int trueAnswers = 0;
  int questions = 0;
  bool keptAsItWas = false;
  std::thread sender;
  const HANDLE sentEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);

  std::vector<testsupport::SessionStep> steps;
  auto step = [&steps](std::function<bool()> run) { steps.push_back({std::move(run), false}); };
  step([&] {
    JobRecord* record = SelectFirstJob(factory);
    if (!record) return false;
    DeleteFileA(preferences.c_str());
    return row.encoding ? SUCCEEDED(product()->StartEncoding(0)) : SUCCEEDED(record->sdkJob->SetString("name", "Renamed"));
  });
  if (row.encoding) step([product] { return product().IsSet() && product()->IsEncoding() != 0; });
  step([] { return PostMessageA(KestrinMainWindow(), WM_CLOSE, 0, 0) != FALSE; });
  step([&] {
    if (!question()) return false;
    sender = std::thread([&] {
      const std::vector<HWND> all = WindowsOf(GetCurrentProcessId());
      windows = all.size();
      if (row.answer != CloseAnswer::kUnanswered) trueAnswers = SendToAllAtOnce(all, WM_QUERYENDSESSION, 0);
      SendToAllAtOnce(all, WM_ENDSESSION,
                      row.answer == CloseAnswer::kUnanswered || trueAnswers == static_cast<int>(all.size()));
      sent = true;
      SetEvent(sentEvent);
    });
    return true;
  });
  // Judged once every window has answered and been told: a question asked
  // again within the query keeps the sends from returning, and stalls.
  const auto answer = [&](CloseAnswer given) {
    const HWND shown = question();
    if (!sent.load() || !shown || !testsupport::InFront(shown)) return false;
    switch (given) {
      case CloseAnswer::kCancel: testsupport::PressKeys({VK_ESCAPE}); break;
      case CloseAnswer::kDontSave: testsupport::PressKeys({VK_MENU, 'D'}); break;
      case CloseAnswer::kSave: testsupport::PressKeys({VK_MENU, 'S'}); break;
      case CloseAnswer::kOk: PressOk(kStillEncodingTitle); break;
      case CloseAnswer::kUnanswered: break;
    }
    return true;
  };
  if (row.answer != CloseAnswer::kUnanswered) {
    step([&] {
      if (!sent.load()) return false;
      questions = ShownQuestions();
      return answer(row.answer);
    });
  }
  if (row.answer == CloseAnswer::kCancel) {
    // The host runs on as it was (the job still encoding), and its close
    // asks again (the job still changed).
    step([&] {
      if (question()) return false;
      keptAsItWas = IsWindowVisible(KestrinMainWindow()) &&
                    GetFileAttributesA(preferences.c_str()) == INVALID_FILE_ATTRIBUTES &&
                    (!row.encoding || product()->IsEncoding() != 0);
      return PostMessageA(KestrinMainWindow(), WM_CLOSE, 0, 0) != FALSE;
    });
    step([&] { return answer(row.encoding ? CloseAnswer::kOk : CloseAnswer::kDontSave); });
  }
  const int exitCode = RunDriven(std::move(steps));
  JoinSender(sender, sentEvent);
  EXPECT_EQ(exitCode, 0);
  EXPECT_GT(windows, 10u) << "the log-off reached too few windows";
  if (row.answer != CloseAnswer::kUnanswered) {
    EXPECT_LT(trueAnswers, static_cast<int>(windows)) << "the log-off was let through while the close asked";
    EXPECT_EQ(questions, 1) << "the log-off asked again over the close's question";
  }
  if (row.answer == CloseAnswer::kCancel) {
    EXPECT_TRUE(keptAsItWas) << "the refused log-off or the cancelled close changed the run";
  }
  EXPECT_NE(GetFileAttributesA(preferences.c_str()), INVALID_FILE_ATTRIBUTES) << "kestrin.pref was not written";
  const std::string saved = testsupport::ReadWholeFile(jobPath_);
  if (row.answer == CloseAnswer::kSave) {
    EXPECT_NE(saved.find("Renamed"), std::string::npos) << "Save did not write the change";
  } else {
    EXPECT_EQ(saved, job) << "the job file changed";
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, LogOffInAClose,
                         testing::Values(CloseLogOffRow{"ChangedCancel", false, CloseAnswer::kCancel},
                                         CloseLogOffRow{"ChangedDontSave", false, CloseAnswer::kDontSave},
                                         CloseLogOffRow{"ChangedSave", false, CloseAnswer::kSave},
                                         CloseLogOffRow{"EncodingCancel", true, CloseAnswer::kCancel},
                                         CloseLogOffRow{"EncodingOk", true, CloseAnswer::kOk},
                                         CloseLogOffRow{"EncodingEndsUnanswered", true, CloseAnswer::kUnanswered},
                                         CloseLogOffRow{"ChangedEndsUnanswered", false, CloseAnswer::kUnanswered}),
                         [](const testing::TestParamInfo<CloseLogOffRow>& info) { return std::string(info.param.what); });

// An answer to a log-off lasts only as long as its end. The end is asked at
// the main window, its save question answered Don't Save, and no outcome
// comes (the user gave the end up at the system's "Waiting for Program", or
// another program refused it). Then a close, or another log-off after a
// change, asks again, also when it begins at a window the first did not ask
// (Windows asks no more windows once another program refused). Within the
// question, a second log-off at the same
// window (Wine runs two at once) is refused at once with no second question,
// and a WM_ENDSESSION(FALSE) ends that end: the answer given after either is
// kept for no end.
enum class Between { kNothing, kSecondQuery, kEndSessionFalse };

struct AnswerRow {
  const char* what;
  Between between;
  bool changedAfter;  // the job renamed again after the answer
  bool closeAfter;    // a close after the answer; else another log-off
  bool laterElsewhere = false;  // the later log-off at a window the first did not ask
};

struct RunWindowSearch {
  HWND main;
  HWND found;
};

BOOL CALLBACK FindAnotherRunWindow(HWND window, LPARAM searching) {
  auto& search = *reinterpret_cast<RunWindowSearch*>(searching);
  if (window == search.main || !RoutedWindows::Instance().HostingOf(window)) return TRUE;
  search.found = window;
  return FALSE;
}

// A top-level window of the run's other than the main window.
HWND AnotherRunWindow() {
  RunWindowSearch search{KestrinMainWindow(), nullptr};
  EnumThreadWindows(GetCurrentThreadId(), &FindAnotherRunWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class AnAnswerLastsItsEnd : public ProductRun, public testing::WithParamInterface<AnswerRow> {};

TEST_P(AnAnswerLastsItsEnd, AndTheNextEndAsksAgain) {
  const AnswerRow& row = GetParam();
  const std::string job = testsupport::ReadWholeFile(jobPath_);
  IKSOObjectFactory* factory = factory_.Get();
  std::atomic<bool> sent = false;
  BOOL firstAnswer = FALSE;
  BOOL secondAnswer = TRUE;
  int shownWithTheSecond = 0;
  BOOL laterAnswer = TRUE;
  bool askedAgain = false;
  std::thread sender;
  const HANDLE sentEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  const auto inFront = [] { return ShownSaveQuestion() && testsupport::InFront(ShownSaveQuestion()); };
  std::vector<testsupport::SessionStep> steps;
  auto step = [&steps](std::function<bool()> run) { steps.push_back({std::move(run), false}); };
  step([&] {
    if (!RenameFirstJob(factory)) return false;
    sender = std::thread([&, main = KestrinMainWindow()] {
      firstAnswer = static_cast<BOOL>(SendMessageA(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
      sent = true;
      SetEvent(sentEvent);
    });
    return true;
  });
  step([&] {
    if (!inFront()) return false;
    if (row.between == Between::kSecondQuery) {
      secondAnswer = static_cast<BOOL>(SendMessageA(KestrinMainWindow(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
      shownWithTheSecond = ShownQuestions();
    } else if (row.between == Between::kEndSessionFalse) {
      SendMessageA(KestrinMainWindow(), WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
    }
    testsupport::PressKeys({VK_MENU, 'D'});
    return true;
  });
  step([&] {
    if (!sent.load() || ShownSaveQuestion()) return false;
    if (!row.changedAfter) return true;
    JobRecord* record = SelectFirstJob(factory);
    return record && SUCCEEDED(record->sdkJob->SetString("name", "Again"));
  });
  if (row.closeAfter) {
    step([] { return PostMessageA(KestrinMainWindow(), WM_CLOSE, 0, 0) != FALSE; });
  } else {
    steps.push_back({[&] {
                       const HWND window = row.laterElsewhere ? AnotherRunWindow() : KestrinMainWindow();
                       if (!window) return false;
                       laterAnswer = static_cast<BOOL>(SendMessageA(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
                       return true;
                     },
                     true});
  }
  step([&] {
    if (!inFront()) return false;
    askedAgain = true;
    if (row.closeAfter) {
      testsupport::PressKeys({VK_MENU, 'D'});
    } else {
      testsupport::PressKeys({VK_ESCAPE});
    }
    return true;
  });
  if (!row.closeAfter) {
    step([&] { return !ShownSaveQuestion() && PostMessageA(KestrinMainWindow(), WM_CLOSE, 0, 0); });
    step([&] {
      if (!inFront()) return false;
      testsupport::PressKeys({VK_MENU, 'D'});
      return true;
    });
  }
  const int exitCode = RunDriven(std::move(steps));
  JoinSender(sender, sentEvent);
  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(firstAnswer) << "Don't Save did not let the first end through";
  if (row.between == Between::kSecondQuery) {
    EXPECT_FALSE(secondAnswer) << "a second log-off was let through while the first one's question was up";
    EXPECT_EQ(shownWithTheSecond, 1) << "the second log-off asked over the first one's question";
  }
  EXPECT_TRUE(askedAgain) << "the answer of an end that was over stood for a later one";
  if (!row.closeAfter) {
    EXPECT_FALSE(laterAnswer) << "the later log-off was let through unasked";
  }
  EXPECT_EQ(testsupport::ReadWholeFile(jobPath_), job) << "the job file changed";
}

INSTANTIATE_TEST_SUITE_P(Answers, AnAnswerLastsItsEnd,
                         testing::Values(AnswerRow{"GivenUpThenClose", Between::kNothing, false, true},
                                         AnswerRow{"GivenUpThenChangedLogOff", Between::kNothing, true, false},
                                         AnswerRow{"GivenUpThenChangedLogOffElsewhere", Between::kNothing, true, false,
                                                   true},
                                         AnswerRow{"SecondLogOffWhileAsking", Between::kSecondQuery, false, true},
                                         AnswerRow{"EndSessionFalseWhileAsking", Between::kEndSessionFalse, false,
                                                   false}),
                         [](const testing::TestParamInfo<AnswerRow>& info) { return std::string(info.param.what); });

}  // namespace
