/*
 * Finds and ends the encoder's window run, and prepares its input by running the staged
 * command-line tools.
 */
#include "KestrinRun.h"

#include "TestStage.h"
#include "ThreadWindows.h"

namespace testsupport {

namespace {
constexpr char kMainTitle[] = "Zelvik Kestrin Plus";
}  // namespace

HWND KestrinMainWindow() { return ShownThreadWindow(kMainTitle, 780); }

void EndHungKestrinRun() {
  if (const HWND window = KestrinMainWindow()) PostMessageA(window, WM_CLOSE, 0, 0);
  // WM_QUIT is delivered after messages already posted, so the window gets WM_CLOSE first. This
  // must run on the thread whose message loop should end.
  PostQuitMessage(0);
}

bool MakeClipAndJobs(const TemporaryFolder& folder, std::initializer_list<const char*> jobs, std::string& output) {
  const std::string clip = folder.File("clip.avi");
  if (RunProgram(StagedProgram("kvgen.exe") + " \"" + clip + "\" 4000 video/x-qv-tavivideo,40,1400,25,TV10:320x240",
                 output) != 0) {
    return false;
  }
  // The jobs name the clip as input, so it is made first. A failing tool stops the loop, leaving
  // earlier files in place.
  for (const char* name : jobs) {
    const std::string job = folder.File(name);
    if (RunProgram(StagedProgram("kvjob.exe") + " \"" + job + "\" --input \"" + clip + "\" --output \"" + job +
                       ".kv\"",
                   output) != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace testsupport
