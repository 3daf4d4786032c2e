// How long a whole paint of the timeline view takes (every painter, drawn
// off screen and copied to the window) for clips of a minute, an hour and a
// day, at zoom 1 and zoomed in as far as the view allows, with the view at
// the clip's start, middle and end. Each case is painted once per round;
// its figures are the median and the least of its paints, and the last line
// compares the slowest median with the fastest.
//
//   view_benchmark [paints per case]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/EventBridge.h"
#include "app/Propagation.h"
#include "HeldViewValues.h"
#include "app/ViewNetwork.h"
#include "qvgui/QVControls.h"
#include "qvgui/QVDialog.h"

namespace {

constexpr UINT kDialog = 400;
constexpr int kViewWidth = 450;

struct NoSeek : CActionElement {
  void Invoke(int) override {}
};

void Drain() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

double Microseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  return (to.QuadPart - from.QuadPart) * 1e6 / frequency.QuadPart;
}

}  // namespace

int main(int argc, char** argv) {
  const int paints = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
  QVGuiInitialize(GetModuleHandleA(nullptr));
  CQVDialog dialog(kDialog, nullptr);
  if (!dialog.DoModeless()) {
    std::printf("the benchmark's window cannot be made\n");
    return 1;
  }
  dialog.Show(TRUE);
  CQVControl view;
  CQVButton zoomIn, zoomOut;
  view.AttachWindowItem(1232, &dialog);
  zoomIn.AttachWindowItem(1275, &dialog);
  zoomOut.AttachWindowItem(1276, &dialog);
  view.MoveAndSize(POINT{0, 0}, SIZE{kViewWidth, 60});

  HeldViewValues values;
  values.currentFile.SetValue("clip.kv");
  NoSeek noSeek;
  CDataflowElementList owner;
  const HRESULT built = BuildViewNetwork(values.Sources(owner, noSeek, view, zoomIn, zoomOut));
  if (FAILED(built)) {
    std::printf("the view network cannot be built: 0x%08lx\n", static_cast<unsigned long>(built));
    return 1;
  }
  CQVEvent ready;
  ready.type = kQVWindowEvent;
  ready.code = kWindowReady;
  view.NotifyObservers(ready);
  Drain();

  struct Clip {
    const char* name;
    int length;
  };
  struct Case {
    const Clip* clip;
    double zoom;
    int place;
    std::vector<double> times;
  };
  const Clip clips[] = {{"1 minute", 60000}, {"1 hour", 3600000}, {"24 hours", 86400000}};
  const char* places[] = {"start", "middle", "end"};
  std::vector<Case> cases;
  for (const Clip& clip : clips) {
    for (bool zoomed : {false, true}) {
      for (int place = 0; place < 3; ++place)
        cases.push_back(Case{&clip, zoomed ? static_cast<double>(clip.length) / kViewWidth : 1.0, place, {}});
    }
  }
  // The cases take turns, so that a busy machine slows them alike.
  for (int round = 0; round < paints; ++round) {
    for (Case& c : cases) {
      const int length = c.clip->length;
      const double span = length / c.zoom;
      const double origin = (length - span) * c.place / 2.0;
      BeginPropagationBatch();
      values.duration.SetValue(length);
      values.markIn.SetValue(length / 4);
      values.markOut.SetValue(length / 4 * 3);
      values.viewScale.SetValue(c.zoom);
      values.viewOrigin.SetValue(origin);
      values.position.SetValue(static_cast<int>(origin + span / 2));
      EndPropagationBatch();
      Drain();
      LARGE_INTEGER start, end;
      QueryPerformanceCounter(&start);
      RedrawWindow(view.GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      GdiFlush();
      QueryPerformanceCounter(&end);
      c.times.push_back(Microseconds(start, end));
    }
  }
  double fastest = 1e300, slowest = 0.0;
  std::printf("%-9s %-9s %-7s %12s %12s\n", "clip", "zoom", "view", "median (us)", "least (us)");
  for (Case& c : cases) {
    std::sort(c.times.begin(), c.times.end());
    const double median = c.times[c.times.size() / 2];
    fastest = std::min(fastest, median);
    slowest = std::max(slowest, median);
    char zoomText[32];
    std::snprintf(zoomText, sizeof zoomText, "%.1f", c.zoom);
    std::printf("%-9s %-9s %-7s %12.1f %12.1f\n", c.clip->name, zoomText, places[c.place], median, c.times.front());
  }
  std::printf("slowest / fastest median: %.2f (target at most 1.5)\n", slowest / fastest);
  dialog.Destroy();
  return slowest / fastest <= 1.5 ? 0 : 1;
}
