// The encoder's product run by the real host with layouts/kestrin.xml and
// its configuration, as kshost runs it, and ended each way a user ends it.
// However the run ends, the product is gone when RunProduct returns, so
// before the host unloads any plug-in: none of its threads runs on, and the
// SDK it loaded (from an install folder of the test's own, which nothing
// else in the process loads) is unloaded, its objects let go first.
#include <gtest/gtest.h>

#include <windows.h>
// After windows.h, which they need.
#include <psapi.h>
#include <tlhelp32.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "SourceTree.h"
#include "TemporaryFolder.h"
#include "TestStage.h"
#include "kestrin/ProductFaces.h"
#include "product/CommandLineOptions.h"
#include "product/Host.h"
#include "product/HostConfiguration.h"

namespace {

constexpr char kMainTitle[] = "Zelvik Kestrin Plus";
constexpr DWORD kRunLimitMs = 60000;

// The threads of this process whose routine lies in `module`'s image.
size_t ThreadsStartedIn(HMODULE module) {
  MODULEINFO image{};
  if (!module || !GetModuleInformation(GetCurrentProcess(), module, &image, sizeof image)) return 0;
  using QueryThread = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  const auto query =
      reinterpret_cast<QueryThread>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationThread"));
  constexpr int kStartAddress = 9;  // ThreadQuerySetWin32StartAddress
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (!query || snapshot == INVALID_HANDLE_VALUE) return 0;
  size_t count = 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID != GetCurrentProcessId()) continue;
    const HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID);
    if (!thread) continue;
    char* start = nullptr;
    if (query(thread, kStartAddress, &start, sizeof start, nullptr) == 0) {
      const auto* base = static_cast<char*>(image.lpBaseOfDll);
      if (start >= base && start < base + image.SizeOfImage) ++count;
    }
    CloseHandle(thread);
  }
  CloseHandle(snapshot);
  return count;
}

// The encoder's main window once it shows (the splash and the close
// warning are narrower); its title names the selected job after the
// product's own.
BOOL CALLBACK FindMain(HWND window, LPARAM found) {
  char title[128] = "";
  RECT bounds{};
  GetWindowTextA(window, title, sizeof title);
  if (std::strncmp(title, kMainTitle, std::strlen(kMainTitle)) != 0 || !IsWindowVisible(window) ||
      !GetWindowRect(window, &bounds) || bounds.right - bounds.left < 780) {
    return TRUE;
  }
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

HWND MainWindow() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &FindMain, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Answers the shown message box of that caption with OK, as the user does.
bool PressOk(const char* caption) {
  const HWND box = FindWindowA("#32770", caption);
  return box && IsWindowVisible(box) && PostMessageA(box, WM_COMMAND, IDOK, 0);
}

// The close box's message to a shown window.
bool CloseByCloseBox(HWND window) {
  return window && IsWindowVisible(window) && PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// Presses and lets go of each key in turn, Alt held for the first when asked.
void PressKeys(std::initializer_list<WORD> keys, bool altFirst) {
  std::vector<INPUT> input;
  auto add = [&input](WORD key, bool up) {
    INPUT event{};
    event.type = INPUT_KEYBOARD;
    event.ki.wVk = key;
    event.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    input.push_back(event);
  };
  bool first = true;
  for (WORD key : keys) {
    if (first && altFirst) add(VK_MENU, false);
    add(key, false);
    add(key, true);
    if (first && altFirst) add(VK_MENU, true);
    first = false;
  }
  SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}

// How a row ends its run.
enum class Ending { kFileExit, kCloseBox, kCloseWhileEncoding, kFailedStart };

struct EndingRow {
  const char* what;
  std::vector<std::string> arguments;  // after "-x <kestrin.xml>"
  bool toolWindows;                    // every window type opened first
  bool encodeFirst;                    // a whole run of the job first
  unsigned stepMs;                     // the job's run: five steps a pass
  Ending ending;
  int exitCode;
};

// A step of a session: true once it has done its work. A step that runs a
// modal loop (a dialog the user opens) counts as done before it runs, so
// that the next steps run inside the loop and close the dialog.
struct SessionStep {
  std::function<bool()> run;
  bool modal = false;
};

// Drives a run from the GUI thread's timer, one step a tick.
class RunDriver {
 public:
  explicit RunDriver(IKSOObjectFactory* factory) : factory_(factory) {}
  ~RunDriver() { Stop(); }

  void Start(std::vector<SessionStep> steps) {
    steps_ = std::move(steps);
    started_ = GetTickCount();
    current_ = this;
    timer_ = SetTimer(nullptr, 0, 50, &RunDriver::Tick);
  }
  void Stop() {
    if (timer_) KillTimer(nullptr, timer_);
    timer_ = 0;
    current_ = nullptr;
  }
  bool AllStepsRan() const { return next_ == steps_.size(); }
  size_t StepsRan() const { return next_; }

  // The running product's face, held only for the call.
  template <class Face>
  InterfacePtr<Face> Product() {
    InterfacePtr<IUnknown> made;
    InterfacePtr<Face> face;
    if (SUCCEEDED(factory_->CreateInstance(CLSID_KestrinProduct, made.Receive()))) face.QueryFrom(made.Get());
    return face;
  }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (current_) current_->Step();
  }
  void Step() {
    if (busy_) return;
    busy_ = true;
    if (next_ < steps_.size()) {
      if (steps_[next_].modal) {
        const auto run = steps_[next_++].run;
        busy_ = false;
        run();
        return;
      }
      if (steps_[next_].run()) ++next_;
    }
    // A run that hangs is ended so that the test can fail, not wait.
    if (GetTickCount() - started_ > kRunLimitMs) {
      if (const HWND window = MainWindow()) PostMessageA(window, WM_CLOSE, 0, 0);
      PostQuitMessage(0);
    }
    busy_ = false;
  }

  static inline RunDriver* current_ = nullptr;
  IKSOObjectFactory* factory_;
  std::vector<SessionStep> steps_;
  size_t next_ = 0;
  bool busy_ = false;
  UINT_PTR timer_ = 0;
  DWORD started_ = 0;
};

class ProductEnd : public testing::TestWithParam<EndingRow> {
 protected:
  void SetUp() override {
    // A box must be answered as the user answers it: the test presses its
    // button, where an unattended run would answer its default one.
    _putenv_s("OSTREL_UNATTENDED", "0");
    const std::string sdk = folder_.File("EncSDK\\");
    CreateDirectoryA(sdk.c_str(), nullptr);
    for (const char* dll : {"kvse3290.dll", "eqlo3290.dll", "file3290.dll"}) {
      ASSERT_TRUE(CopyFileA((testsupport::StagedFolder("EncSDK") + dll).c_str(), (sdk + dll).c_str(), FALSE)) << dll;
    }
    sdkPath_ = sdk + "kvse3290.dll";
    // A short clip and a job of it, written by the tools as a user writes them.
    std::string output;
    ASSERT_EQ(testsupport::RunProgram(testsupport::StagedProgram("kvgen.exe") + " \"" + folder_.File("clip.avi") +
                                          "\" 4000 video/x-qv-tavivideo,40,1400,25,TV10:320x240",
                                      output),
              0)
        << output;
    jobPath_ = folder_.File("news.ctjf");
    ASSERT_EQ(testsupport::RunProgram(testsupport::StagedProgram("kvjob.exe") + " \"" + jobPath_ + "\" --input \"" +
                                          folder_.File("clip.avi") + "\" --output \"" + folder_.File("out.kv") + "\"",
                                      output),
              0)
        << output;

    HostConfiguration configuration = HostConfiguration::Defaults(testsupport::StagedFolder("bin"));
    std::string error;
    ASSERT_EQ(configuration.ApplyFile(SourceTreePath("layouts\\kestrin.cfg"), error), S_OK) << error;
    for (auto& entry : configuration.folders) {
      if (entry.first == "DT_EncSDK") entry.second = sdk;
    }
    productClass_ = configuration.product;
    ASSERT_EQ(host_.Start(configuration), S_OK);
    ASSERT_EQ(factory_.QueryFrom(host_.ApplicationSite()), S_OK);
  }

  void TearDown() override {
    factory_.Release();
    host_.Shutdown();
    _putenv_s("OSTREL_UNATTENDED", "1");
  }

  // The steps of the row's session, from the main window's showing on.
  std::vector<SessionStep> Steps(const EndingRow& row, RunDriver& driver) {
    std::vector<SessionStep> steps;
    auto step = [&steps](std::function<bool()> run) { steps.push_back({std::move(run), false}); };
    auto product = [&driver] { return driver.Product<IKestrinProduct>(); };
    if (row.ending == Ending::kFailedStart) {
      step([] { return PressOk("Error"); });
      return steps;
    }
    step([this] {
      if (!MainWindow()) return false;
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
      step([&driver, product] {
        auto outputs = driver.Product<IKestrinJobOutputs>();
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
      step([product] { return product().IsSet() && product()->IsEncoding() != 0; });
    }
    if (row.encodeFirst) {
      step([product] { return product().IsSet() && !product()->IsEncoding() && !product()->IsQueueBusy(); });
    }
    switch (row.ending) {
      case Ending::kFileExit:
        step([] {
          const HWND main = MainWindow();
          SetForegroundWindow(main);
          if (GetForegroundWindow() != main) return false;
          PressKeys({'F', 'X'}, true);
          return true;
        });
        break;
      case Ending::kCloseBox:
        step([] { return CloseByCloseBox(MainWindow()); });
        break;
      case Ending::kCloseWhileEncoding:
        step([] { return CloseByCloseBox(MainWindow()); });
        step([] { return PressOk("Job Still Encoding"); });
        // The question whether to save the job, where the run counts as a
        // change: Don't Save.
        step([] {
          const HWND warning = FindWindowA(nullptr, kMainTitle);
          if (!MainWindow()) return true;
          if (!warning || !IsWindowVisible(warning)) return false;
          SetForegroundWindow(warning);
          if (GetForegroundWindow() != warning) return false;
          PressKeys({'D'}, true);
          return true;
        });
        break;
      case Ending::kFailedStart:
        break;
    }
    return steps;
  }

  testsupport::TemporaryFolder folder_;
  std::string sdkPath_;
  std::string jobPath_;
  CLSID productClass_{};
  Host host_;
  InterfacePtr<IKSOObjectFactory> factory_;
  bool sdkLoadedInRun_ = false;
};

TEST_P(ProductEnd, TheProductIsGoneWhenTheRunReturns) {
  const EndingRow& row = GetParam();
  CommandLineOptions options;
  std::vector<std::string> arguments{"-x", SourceTreePath("layouts\\kestrin.xml"), "-JOBFILE", jobPath_};
  arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
  std::string error;
  ASSERT_EQ(options.Parse(arguments, error), S_OK) << error;

  // The run's length, as the job stores it.
  std::string job = testsupport::ReadWholeFile(jobPath_);
  const size_t step = job.find("value=\"", job.find("\"stepMilliseconds\""));
  ASSERT_NE(step, std::string::npos);
  job.replace(step + 7, job.find('"', step + 7) - step - 7, std::to_string(row.stepMs));
  testsupport::WriteWholeFile(jobPath_, job);

  RunDriver driver(factory_.Get());
  driver.Start(Steps(row, driver));
  const int exitCode = host_.RunProduct(productClass_, options);
  const size_t stepsRan = driver.StepsRan();
  const bool allRan = driver.AllStepsRan();
  driver.Stop();

  EXPECT_TRUE(allRan) << "the session stopped after step " << stepsRan;
  EXPECT_EQ(exitCode, row.exitCode);
  if (row.ending != Ending::kFailedStart) {
    EXPECT_TRUE(sdkLoadedInRun_) << "the product's SDK was not the install folder's";
  }
  // The plug-ins are still loaded: the product went before them.
  const HMODULE engine = GetModuleHandleA("kest3290.dll");
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(ThreadsStartedIn(engine), 0u) << "a thread of the product runs on";
  EXPECT_EQ(GetModuleHandleA(sdkPath_.c_str()), nullptr) << "the product's SDK is still loaded";
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ProductEnd,
    testing::Values(EndingRow{"FileExitAfterARun", {}, false, true, 100, Ending::kFileExit, 0},
                    EndingRow{"CloseBoxWithEveryWindowOpen", {}, true, false, 100, Ending::kCloseBox, 0},
                    EndingRow{"CloseWhileEncoding", {}, true, false, 10000, Ending::kCloseWhileEncoding, 0},
                    EndingRow{"FailedStart", {"-layout", "NoSuchLayout"}, false, false, 100, Ending::kFailedStart, 1}),
    [](const testing::TestParamInfo<EndingRow>& info) { return std::string(info.param.what); });

}  // namespace
