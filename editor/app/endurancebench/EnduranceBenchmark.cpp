// trimdesk_endurance_benchmark: the editor program run whole in this
// process, as trimdesk runs it, with a file open; round after round the user
// opens the other of two files with Ctrl+O, types its path into the open
// dialog and presses Enter, which closes the file open before. Prints the
// USER, GDI and kernel handles and the memory after round 5 and after the
// last, and the times of round 6 and the last; exit code 1 when the rounds
// leave more handles, keep memory or slow down (EnduranceLog's bounds).
//   trimdesk_endurance_benchmark.exe [rounds, 100 if not given]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EnduranceLog.h"
#include "RealInput.h"
#include "SessionDriver.h"
#include "TemporaryFolder.h"
#include "TestStage.h"
#include "ThreadWindows.h"
#include "WineDesktop.h"
#include "app/App.h"
#include "app/ProgramEntry.h"

namespace {

constexpr char kProduct[] = "TaviMedia Editor";
constexpr char kOpenTitle[] = "Open TaviMedia File";
constexpr DWORD kStallLimitMs = 30000;

// The main dialog; its title names the open file after the product.
HWND MainDialog() {
  const HWND window = testsupport::ShownThreadWindow(kProduct);
  return window && !testsupport::ShownThreadWindow(kOpenTitle) ? window : nullptr;
}

bool TitleNames(HWND window, const std::string& name) {
  char title[MAX_PATH] = "";
  GetWindowTextA(window, title, sizeof title);
  return std::string(title).find(name) != std::string::npos;
}

class Session {
 public:
  Session(std::string folder, testsupport::EnduranceLog& log) : folder_(std::move(folder)), log_(log) {}

  std::vector<testsupport::SessionStep> Steps() {
    log_.BeginCase("open and close a file");
    Step([] { return testsupport::InFront(MainDialog()) && TitleNames(MainDialog(), kFiles[0]); });
    for (int round = 1; round <= log_.Rounds(); ++round) {
      const std::string name = kFiles[round % 2];
      Step([this, round] {
        if (!testsupport::InFront(MainDialog())) return false;
        log_.RoundStarted(round);
        testsupport::PressKeys({VK_CONTROL, 'O'});
        return true;
      });
      Step([this, name] {
        if (!testsupport::InFront(testsupport::ShownThreadWindow(kOpenTitle))) return false;
        const std::string path = folder_ + name;
        testsupport::TypeText(std::wstring(path.begin(), path.end()));
        testsupport::PressKeys({VK_RETURN});
        return true;
      });
      Step([this, round, name] {
        const HWND main = MainDialog();
        if (!testsupport::InFront(main) || !TitleNames(main, name)) return false;
        log_.RoundEnded(round);
        return true;
      });
      log_.AddMeasureSteps(round, steps_);
    }
    Step([] {
      if (!testsupport::InFront(MainDialog())) return false;
      testsupport::PressKeys({VK_MENU, 'F'});
      testsupport::PressKeys({'X'});
      return true;
    });
    return std::move(steps_);
  }

  static inline const char* const kFiles[] = {"first.kv", "second.kv"};

 private:
  void Step(std::function<bool()> run) { steps_.push_back({std::move(run), false}); }

  std::string folder_;
  testsupport::EnduranceLog& log_;
  std::vector<testsupport::SessionStep> steps_;
};

// The two files, of video and audio, in the folder.
bool MakeFiles(const testsupport::TemporaryFolder& folder) {
  for (const char* name : Session::kFiles) {
    std::string output;
    if (testsupport::RunProgram(testsupport::StagedProgram("kvgen.exe") + " \"" + folder.File(name) +
                                    "\" 6000 video/x-qv-tavivideo,40,1400,25,TV10:320x240 "
                                    "audio/x-qv-taviaudio,100,600,1,tvau:0",
                                output) != 0) {
      std::fprintf(stderr, "trimdesk_endurance_benchmark: kvgen failed: %s\n", output.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int exitCode = testsupport::RunAgainInWineDesktop(); exitCode >= 0) return exitCode;
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 100;
  if (rounds <= testsupport::EnduranceLog::kWarmUpRounds + 1) {
    std::fprintf(stderr, "trimdesk_endurance_benchmark: at least %d rounds\n",
                 testsupport::EnduranceLog::kWarmUpRounds + 2);
    return 2;
  }
  testsupport::TemporaryFolder folder;
  if (!MakeFiles(folder)) return 1;
  testsupport::EnduranceLog log(rounds);
  Session session(folder.Path(), log);
  testsupport::SessionDriver driver(kStallLimitMs, [] {
    if (const HWND window = MainDialog()) PostMessageA(window, WM_CLOSE, 0, 0);
    PostQuitMessage(0);
  });
  driver.Start(session.Steps(), 10);
  EditorMain(GetModuleHandleA(nullptr), folder.File(Session::kFiles[0]).c_str(), SW_SHOWNORMAL,
             [] { return std::make_unique<App>(); });
  const bool stalled = driver.Stalled();
  const size_t stepsRan = driver.StepsRan();
  driver.Stop();

  const bool kept = log.Report(stdout);
  if (stalled) std::printf("FAILED: the session stalled at step %zu\n", stepsRan);
  return kept && !stalled ? 0 : 1;
}
