// Prints how long a grid bound to a record source of 100,000 generated rows
// takes to scroll and repaint its 20-row window near the first, the middle
// and the last row, and to page down; and how long building a grid of 1,000
// static rows takes. Cells exist for the visible rows only, so a step at the
// end should cost what a step at the start costs. The scrolling figures are
// taken again with a text channel in each column, which fills each cell of a
// fetched row from the source.
//
//   grid_benchmark [steps per figure, default 200]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BrokerObjects.h"
#include "LayoutLoadTarget.h"
#include "ComSupport.h"
#include "GeneratedRecordSource.h"
#include "SourceTree.h"
#include "core/components/SiteLookups.h"
#include "core/dll/OwnModule.h"
#include "core/util/MessageBoxSeam.h"
#include "excomponents/elements/ElementHelpers.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/GridFamily.h"
#include "interfaces/Input.h"
#include "interfaces/LayoutFactoryFaces.h"
#include "interfaces/ServiceRegistry.h"
#include "excomponents/channels/GridChannel.h"
#include "product/Host.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr long kRows = 100000;
constexpr char kTitle[] = "grid benchmark";

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A window holding a scrollable area with a vertical bar and a grid of two
// columns, rows 15 pixels high, 20 rows tall, and `staticRows` static rows;
// with `channels` each column's cells show its field through a text channel.
std::string GridLayout(long staticRows, bool channels) {
  const std::string images = SourceTreePath("layouts/images");
  std::string text = "<layouts xmlns:o=\"http://ns.zelvik.example/ui/ostrel.v1\"><images folder=\"" + images +
                     "/values\"/><layoutdefinition name=\"main\"><o:window title=\"" + kTitle +
                     "\" width=\"420\" height=\"360\"><o:staticlayout left=\"0\" top=\"0\" width=\"420\" height=\"360\">"
                     "<o:scrollablearea left=\"0\" top=\"0\" width=\"416\" height=\"320\">"
                     "<o:scrollbar orientation=\"vertical\" width=\"16\" minvalue=\"0\" maxvalue=\"0\" initialvalue=\"0\""
                     " trackenabledimg=\"sb_vtrack\" thumbenabledimg=\"sb_vthumb\" sbdecenabledimg=\"sb_up\""
                     " sbincenabledimg=\"sb_down\"/>"
                     "<o:grid id=\"g\" width=\"400\" height=\"320\" bgcolor=\"#FFFFFF\" rowcolors=\"#FFFFFF,#EEF2F7\""
                     " selecttype=\"multiline\"><gridheader height=\"20\"/><gridrow height=\"15\"/>";
  for (const char* label : {"Time", "Message"}) {
    const std::string channel = channels ? std::string("<actors><o:gridtextfieldchannel><field name=\"") + label +
                                               "\" table=\"bench\"/></o:gridtextfieldchannel></actors>"
                                         : "";
    text += std::string("<o:gridcolumn width=\"190\" height=\"320\" headerlabel=\"") + label +
            "\"><o:subgridcolumn><o:statictext height=\"15\" text=\"cell\"/>" + channel +
            "</o:subgridcolumn></o:gridcolumn>";
  }
  for (long r = 0; r < staticRows; ++r) {
    text += "<celldataentry><o:statictext text=\"" + std::to_string(r) + "\"/><o:statictext text=\"row " +
            std::to_string(r) + "\"/></celldataentry>";
  }
  return text + "</o:grid></o:scrollablearea></o:staticlayout></o:window></layoutdefinition></layouts>";
}

class Bench {
 public:
  bool Start() {
    if (FAILED(host_.Start(HostConfiguration::Defaults(ProgramFolder())))) return false;
    return SUCCEEDED(CreateSiteObject(host_.ApplicationSite(), CLSID_ComponentBuilder, builder_.Receive())) &&
           SUCCEEDED(CreateSiteObject(host_.ApplicationSite(), CLSID_LayoutFactory, factory_.Receive()));
  }

  // The window of the layout, built; its grid in `grid`.
  InterfacePtr<IUnknown> Build(long staticRows, bool channels, InterfacePtr<IUnknown>* grid, double* milliseconds) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "grid-benchmark-" + std::to_string(GetCurrentProcessId()) + ".xml";
    std::ofstream(path, std::ios::binary) << GridLayout(staticRows, channels);
    InterfacePtr<IKSOBuffer> name;
    MakeTextBuffer(path, name.Receive());
    InterfacePtr<LayoutLoadTarget> target;
    MakeObject(target);
    InterfacePtr<IUnknown> window;
    const Clock::time_point start = Clock::now();
    factory_->Load(0, name.Get(), target.Get());
    InterfacePtr<IKSOXmlElement> definition;
    if (SUCCEEDED(target->status) && SUCCEEDED(factory_->FindLayout(target->document.Get(), "main", definition.Receive()))) {
      builder_->Build(host_.Services(), definition.Get(), window.Receive());
    }
    *milliseconds = MillisecondsSince(start);
    std::remove(path.c_str());
    InterfacePtr<IOstrelComponent> found;
    if (window.IsSet() && SUCCEEDED(FindDescendantByAttribute("id", "g", window.Get(), found.Receive()))) {
      grid->QueryFrom(found.Get());
    }
    documents_.push_back(target->document);
    return window;
  }

  void Clear() { host_.Services()->RemoveAll(); }
  IUnknown* Site() { return host_.ApplicationSite(); }

 private:
  // The documents go after the host, which keeps their elements.
  std::vector<InterfacePtr<IUnknown>> documents_;
  Host host_;
  InterfacePtr<IComponentBuilder> builder_;
  InterfacePtr<ILayoutFactory> factory_;
};

// Paints what the steps left to paint, now.
void Repaint(HWND window) { RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

double ScrollStep(IGridElement* grid, HWND window, long row, long steps) {
  const Clock::time_point start = Clock::now();
  for (long i = 0; i < steps; ++i) {
    long wanted = row + (i % 2);
    grid->ScrollToRow(&wanted);
    Repaint(window);
  }
  return MillisecondsSince(start) / steps;
}

// Prints the scrolling and paging figures of a grid bound to the source.
void TimeScrolling(Bench& bench, GeneratedRecordSource* source, bool channels, long steps) {
  InterfacePtr<IUnknown> grid;
  double built = 0;
  InterfacePtr<IUnknown> window = bench.Build(0, channels, &grid, &built);
  const HWND hwnd = FindWindowA(nullptr, kTitle);
  if (!grid.IsSet() || !hwnd) {
    std::printf("the grid window was not built\n");
    return;
  }
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  InterfacePtr<IGridDataBinding> binding;
  InterfacePtr<IGridElement> rows;
  InterfacePtr<IKeyboardInput> keys;
  binding.QueryFrom(grid.Get());
  rows.QueryFrom(grid.Get());
  keys.QueryFrom(grid.Get());
  if (!binding.IsSet() || FAILED(binding->SetDataSource(source))) {
    std::printf("the source could not be bound\n");
    return;
  }
  std::printf("%ld rows bound, %ld steps per figure\n", kRows, steps);
  // Rounds of every row in turn, and the median of each row's steps: the
  // machine's other load then falls on all rows alike.
  constexpr long kRounds = 5;
  const long rowsToTime[] = {0L, 50000L, 99980L};
  std::vector<double> times[3];
  ScrollStep(rows.Get(), hwnd, 10, steps / kRounds);  // the first paints' set-up
  for (long round = 0; round < kRounds; ++round) {
    for (int i = 0; i < 3; ++i) times[i].push_back(ScrollStep(rows.Get(), hwnd, rowsToTime[i], steps / kRounds));
  }
  double median[3];
  for (int i = 0; i < 3; ++i) {
    std::sort(times[i].begin(), times[i].end());
    median[i] = times[i][kRounds / 2];
    std::printf("ScrollToRow + repaint at %6ld: %8.3f ms (median of %ld rounds)\n", rowsToTime[i], median[i], kRounds);
  }
  long wanted = 0;
  rows->ScrollToRow(&wanted);
  const KeyEvent pageDown{kKeyPageDown, 0, kKeyFlagDown, 1};
  const Clock::time_point start = Clock::now();
  for (long i = 0; i < steps; ++i) {
    keys->OnKeyPress(&pageDown);
    Repaint(hwnd);
  }
  std::printf("Page Down + repaint:           %8.3f ms (now at row %ld)\n", MillisecondsSince(start) / steps,
              rows->GetFirstVisibleRow());
  std::printf("end step / start step:         %8.2f (within 1.5: %s)\n", median[2] / median[0],
              median[2] <= 1.5 * median[0] ? "yes" : "no");
  binding->SetDataSource(nullptr);
  binding.Release();
  rows.Release();
  keys.Release();
  window.Release();
  grid.Release();
  bench.Clear();
}

}  // namespace

int main(int argc, char** argv) {
  const long steps = argc > 1 ? std::max(2L, std::atol(argv[1])) : 200;
  SetMessageBoxHandler([](HWND, const char* message, const char*, UINT flags) {
    std::printf("report: %s\n", message);
    return DefaultMessageBoxAnswer(flags);
  });
  Bench bench;
  if (!bench.Start()) {
    std::printf("the host did not start\n");
    return 1;
  }
  InterfacePtr<GeneratedRecordSource> source;
  MakeObject(source);
  source->rows = kRows;
  source->site = bench.Site();
  // The channels' record source (the log receiver in the encoder) is the
  // generated one.
  InterfacePtr<IServiceRegistry> services;
  if (SUCCEEDED(services.QueryFrom(bench.Site()))) {
    services->RegisterInstance(CLSID_GridRecordSource, static_cast<IKestrinLogRecordSource*>(source.Get()));
  }
  for (const bool channels : {false, true}) {
    std::printf("%s\n", channels ? "with a text channel per column:" : "plain cells:");
    TimeScrolling(bench, source.Get(), channels, steps);
  }
  double built = 0;
  InterfacePtr<IUnknown> grid;
  InterfacePtr<IUnknown> window;
  window = bench.Build(1000, false, &grid, &built);
  std::printf("building a grid of 1000 static rows: %8.1f ms\n", built);
  std::fflush(stdout);
  grid.Release();
  window.Release();
  bench.Clear();
  std::printf("cleared\n");
  std::fflush(stdout);
  return 0;
}
