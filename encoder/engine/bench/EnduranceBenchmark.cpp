// endurance_benchmark: the encoder run by the real host with
// layouts/kestrin.xml and its configuration, as kshost runs it, driven with
// the real keyboard and pointer: each tool window opened and closed round
// after round (menu accelerators, a click on a button, the close box),
// then a job opened and closed from the File menu. Prints, per
// case, the USER, GDI and kernel handles and the memory after round 5 and
// after the last, and the times of round 6 and the last; exit code 1 when a
// case leaves more handles, keeps memory or slows down (EnduranceLog's
// bounds). The encoder runs from an install folder and preferences of the
// run's own: the stage's are the user's.
//   endurance_benchmark.exe [rounds, 100 if not given]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "EnduranceLog.h"
#include "InstallFolder.h"
#include "KestrinRun.h"
#include "RealInput.h"
#include "SessionDriver.h"
#include "SourceTree.h"
#include "TemporaryFolder.h"
#include "TestStage.h"
#include "ThreadWindows.h"
#include "WineDesktop.h"
#include "kestrin/ProductFaces.h"
#include "product/CommandLineOptions.h"
#include "product/Host.h"
#include "product/HostConfiguration.h"

namespace {

constexpr char kOutputSettings[] = "Output Settings";
constexpr char kStartJob[] = "news.ctjf";
constexpr char kOpenedJob[] = "sports.ctjf";
// A step that waits longer than this ends the run: a window did not open
// or close.
constexpr DWORD kStallLimitMs = 30000;
// The run's preferences: the log viewer shows the levels it shows by
// default and keeps the last 10 messages. Each case logs, so the viewer's
// store is full before a case's first figures and what it keeps stays put;
// with the default's 1,000 messages the store went on filling through the
// first hundreds of rounds, and its growth counted as what a round keeps
// (1.1 KB per job opened and closed, 3.9 KB with diagnostic messages shown:
// the figures followed the user's preferences).
constexpr char kPreferences[] =
    "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><preferences version=\"0.5\">"
    "<screenLogging category=\"error,warning,informational\"/>"
    "<applicationState><Log ViewerCacheSize=\"10\"/></applicationState></preferences>";

// How a tool window is opened and closed by the user.
struct ToolWindow {
  const char* title;
  WORD menu;   // Alt+menu, then the item's letter
  WORD item;
  bool fromOutputSettings = false;  // its Edit... button, in Output Settings
};

const ToolWindow kToolWindows[] = {
    {kOutputSettings, 'J', 'T'},
    {"Audience Settings", 0, 0, true},
    {"Audience Templates", 'T', 'A'},
    {"Server Destination", 'J', 'S'},
    {"Server Templates", 'T', 'S'},
    {"Log Viewer", 'V', 'W'},
    {"Preferences", 'T', 'P'},
    {"Configuration Statistics", 'V', 'S'},
    {"Audio Gain", 'V', 'G'},
    {"Video Filters", 'V', 'V'},
    {"Clip Information", 'V', 'C'},
    {"Source Properties", 'V', 'P'},
    {"About Zelvik Kestrin Plus", 'H', 'A'},
};

// The first row of the job tray, in the main window's client area.
constexpr POINT kFirstJobRow{10 + 100, 28 + 20 + 9};
// The Edit... button under the job's audiences in Output Settings, in its
// client area (layouts/kestrin.xml).
constexpr POINT kEditAudienceButton{12 + 42, 394 + 13};

using testsupport::KestrinMainWindow;

HWND Shown(const char* title) { return testsupport::ShownThreadWindow(title); }

HWND OutputSettingsWindow() { return Shown(kOutputSettings); }

using testsupport::InFront;

// Alt+menu letter, then the item's letter.
void ChooseMenuItem(WORD menu, WORD item) {
  testsupport::PressKeys({VK_MENU, menu});
  testsupport::PressKeys({item});
}

class Session {
 public:
  Session(IKSOObjectFactory* factory, std::string openedJob, testsupport::EnduranceLog& log)
      : factory_(factory), openedJob_(std::move(openedJob)), log_(log) {}

  std::vector<testsupport::SessionStep> Steps() {
    // The job selected, as the user selects it: a click on its row in the
    // job tray, so that the windows of the selected job show it.
    Step([] {
      const HWND main = KestrinMainWindow();
      if (!InFront(main)) return false;
      POINT at = kFirstJobRow;
      ClientToScreen(main, &at);
      testsupport::ClickAtScreenPoint(at);
      return true;
    });
    Step([this] { return Product().IsSet() && Product()->GetSelectedJobCount() == 1; });
    for (const ToolWindow& window : kToolWindows) AddToolWindow(window);
    AddJob();
    Step([] {
      if (!InFront(KestrinMainWindow())) return false;
      ChooseMenuItem('F', 'X');
      return true;
    });
    return std::move(steps_);
  }

 private:
  void Step(std::function<bool()> run) { steps_.push_back({std::move(run), false}); }

  // A round ends once the window it started from has the keyboard again.
  void EndRound(int round, HWND (*home)()) {
    Step([this, round, home] {
      if (!InFront(home())) return false;
      log_.RoundEnded(round);
      return true;
    });
    log_.AddMeasureSteps(round, steps_);
  }

  void AddToolWindow(const ToolWindow& window) {
    Step([this, &window] {
      log_.BeginCase(window.title);
      return true;
    });
    if (window.fromOutputSettings) OpenOutputSettings();
    for (int round = 1; round <= log_.Rounds(); ++round) {
      Step([this, &window, round] {
        if (window.fromOutputSettings) {
          const HWND settings = OutputSettingsWindow();
          if (!InFront(settings)) return false;
          log_.RoundStarted(round);
          POINT at = kEditAudienceButton;
          ClientToScreen(settings, &at);
          testsupport::ClickAtScreenPoint(at);
          return true;
        }
        if (!InFront(KestrinMainWindow())) return false;
        log_.RoundStarted(round);
        ChooseMenuItem(window.menu, window.item);
        return true;
      });
      Step([&window] {
        if (!InFront(Shown(window.title))) return false;
        return testsupport::ClickCloseBox(Shown(window.title));
      });
      Step([&window] { return !Shown(window.title); });
      EndRound(round, window.fromOutputSettings ? &OutputSettingsWindow : &KestrinMainWindow);
    }
    if (window.fromOutputSettings) CloseOutputSettings();
  }

  void OpenOutputSettings() {
    Step([] {
      if (!InFront(KestrinMainWindow())) return false;
      ChooseMenuItem('J', 'T');
      return true;
    });
    Step([] { return Shown(kOutputSettings) != nullptr; });
    // The job's first audience selected, so that Edit... edits it.
    Step([] {
      const HWND settings = Shown(kOutputSettings);
      if (!InFront(settings)) return false;
      POINT at{12 + 80, 236 + 30};
      ClientToScreen(settings, &at);
      testsupport::ClickAtScreenPoint(at);
      return true;
    });
  }

  void CloseOutputSettings() {
    Step([] {
      return InFront(Shown(kOutputSettings)) && testsupport::ClickCloseBox(Shown(kOutputSettings));
    });
    Step([] { return !Shown(kOutputSettings); });
  }

  // A second job opened with File > Open Job (its path typed into the
  // open dialog) and closed with File > Close Job; the run's own job stays,
  // so that the list never empties (the product would make a new job).
  void AddJob() {
    Step([this] {
      log_.BeginCase("job");
      return true;
    });
    for (int round = 1; round <= log_.Rounds(); ++round) {
      Step([this, round] {
        if (!InFront(KestrinMainWindow())) return false;
        log_.RoundStarted(round);
        ChooseMenuItem('F', 'O');
        return true;
      });
      Step([this] {
        const HWND dialog = FindWindowA("#32770", nullptr);
        if (!dialog || !IsWindowVisible(dialog) || !InFront(dialog)) return false;
        testsupport::TypeText(std::wstring(openedJob_.begin(), openedJob_.end()));
        testsupport::PressKeys({VK_RETURN});
        return true;
      });
      Step([this] { return JobCount() == 2; });
      Step([] {
        if (!InFront(KestrinMainWindow())) return false;
        ChooseMenuItem('F', 'C');
        return true;
      });
      Step([this] { return JobCount() == 1; });
      EndRound(round, &KestrinMainWindow);
    }
  }

  // The running product, only read: the session changes nothing but
  // through input.
  InterfacePtr<IKestrinProduct> Product() { return testsupport::RunningKestrinProduct<IKestrinProduct>(factory_); }

  LONG JobCount() {
    const auto product = Product();
    JobRecord* job = nullptr;
    LONG count = 0;
    while (product.IsSet() && SUCCEEDED(product->GetJobRecord(count, &job))) ++count;
    return count;
  }

  IKSOObjectFactory* factory_;
  std::string openedJob_;
  testsupport::EnduranceLog& log_;
  std::vector<testsupport::SessionStep> steps_;
};

}  // namespace

int main(int argc, char** argv) {
  if (const int exitCode = testsupport::RunAgainInWineDesktop(); exitCode >= 0) return exitCode;
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 100;
  if (rounds <= testsupport::EnduranceLog::kWarmUpRounds + 1) {
    std::fprintf(stderr, "endurance_benchmark: at least %d rounds\n", testsupport::EnduranceLog::kWarmUpRounds + 2);
    return 2;
  }
  testsupport::TemporaryFolder folder;
  const std::string sdk = testsupport::MakeInstallFolder(folder);
  if (sdk.empty()) {
    std::fprintf(stderr, "endurance_benchmark: the install folder could not be made\n");
    return 1;
  }
  testsupport::WriteWholeFile(folder.File("kestrin.pref"), kPreferences);
  // The job the run starts with and the one opened and closed, of one clip.
  std::string output;
  if (!testsupport::MakeClipAndJobs(folder, {kStartJob, kOpenedJob}, output)) {
    std::fprintf(stderr, "endurance_benchmark: the jobs could not be made: %s\n", output.c_str());
    return 1;
  }

  HostConfiguration configuration = HostConfiguration::Defaults(testsupport::StagedFolder("bin"));
  for (auto& entry : configuration.folders) {
    if (entry.first == "DT_EncSDK") entry.second = sdk;
  }
  std::string error;
  CommandLineOptions options;
  if (configuration.ApplyFile(SourceTreePath("layouts\\kestrin.cfg"), error) != S_OK ||
      options.Parse({"-x", SourceTreePath("layouts\\kestrin.xml"), "-JOBFILE", folder.File(kStartJob)}, error) != S_OK) {
    std::fprintf(stderr, "endurance_benchmark: %s\n", error.c_str());
    return 1;
  }
  Host host;
  InterfacePtr<IKSOObjectFactory> factory;
  if (host.Start(configuration) != S_OK || factory.QueryFrom(host.ApplicationSite()) != S_OK) {
    std::fprintf(stderr, "endurance_benchmark: the host did not start\n");
    return 1;
  }
  testsupport::EnduranceLog log(rounds);
  Session session(factory.Get(), folder.File(kOpenedJob), log);
  testsupport::SessionDriver driver(kStallLimitMs, &testsupport::EndHungKestrinRun);
  driver.Start(session.Steps(), 10);
  host.RunProduct(configuration.product, options);
  const bool stalled = driver.Stalled();
  const size_t stepsRan = driver.StepsRan();
  driver.Stop();
  factory.Release();
  host.Shutdown();

  const bool kept = log.Report(stdout);
  if (stalled) std::printf("FAILED: the session stalled at step %zu\n", stepsRan);
  return kept && !stalled ? 0 : 1;
}
