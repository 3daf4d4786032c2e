// Prints how long a window holding the self-drawn list box of
// layouts/text-and-ranges.xml (its attributes and scroll-bar images) takes
// to show with 8,000 and with 32,000 items: the layout file loaded, the
// window built, and the window painted. Four times the items should take
// about four times as long; a ratio above 4, or a list that was not built
// with all its items, makes the exit code 1.
//
//   listbox_benchmark [runs per size, default 3]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BrokerObjects.h"
#include "ComSupport.h"
#include "SourceTree.h"
#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "core/dll/OwnModule.h"
#include "core/util/MessageBoxSeam.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/LayoutFactoryFaces.h"
#include "interfaces/ListItems.h"
#include "interfaces/NativeWindow.h"
#include "product/Host.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr long kSmall = 8000;
constexpr long kLarge = 32000;
// Equal to kLarge / kSmall, 32000 / 8000 = 4, which is the ratio of linear growth. Whoever changes
// a size has to change this too.
constexpr double kLimit = 4.0;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class LoadTarget final : public MultiInterfaceObject<ILayoutLoadTarget> {
 public:
  HRESULT STDMETHODCALLTYPE OnLayoutFileLoaded(HRESULT loadStatus, IUnknown* loaded) override {
    status = loadStatus;
    document = InterfacePtr<IUnknown>(loaded);
    return S_OK;
  }
  // A failure code until the loader reports, so Show treats a load that has not reported by the
  // time Load returns as failed.
  HRESULT status = E_PENDING;
  InterfacePtr<IUnknown> document;
};

// The start tag of the demo layout's list box; empty when the layout has
// none.
std::string DemoListBoxTag() {
  // A file that cannot be opened leaves the text empty, and the search below then ends in the same
  // empty result as a layout without a list box.
  std::ifstream file(SourceTreePath("layouts/text-and-ranges.xml"), std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  const std::string layout = text.str();
  // The blank after the name keeps out longer element names that begin the same way. The tag ends
  // at the next '>', so none of its attribute values may contain one.
  const size_t start = layout.find("<o:listbox ");
  const size_t end = start == std::string::npos ? std::string::npos : layout.find('>', start);
  if (end == std::string::npos) return "";
  return layout.substr(start, end - start + 1);
}

// Puts the given start tag into a minimal window and closes it itself, so the tag must not be
// self-closing. The items are numbered from 1: "Audience 1" to "Audience 8000" for the small size.
std::string ListLayout(const std::string& listTag, long items) {
  std::string text = "<layouts xmlns:o=\"http://ns.zelvik.example/ui/ostrel.v1\"><images folder=\"" +
                     SourceTreePath("layouts/images/values") +
                     "\"/><layoutdefinition name=\"main\"><o:window title=\"list box benchmark\" width=\"560\""
                     " height=\"330\"><o:staticlayout left=\"0\" top=\"0\" width=\"560\" height=\"300\">" +
                     listTag;
  for (long i = 0; i < items; ++i) text += "<o:listitem text=\"Audience " + std::to_string(i + 1) + "\"/>";
  return text + "</o:listbox></o:staticlayout></o:window></layoutdefinition></layouts>";
}

InterfacePtr<IUnknown> FirstChild(IUnknown* parent) {
  InterfacePtr<IUnknown> child;
  if (const auto children = FaceOf<IComponentContainer>(parent); children.IsSet()) children->GetFirst(child.Receive());
  return child;
}

// Dispatches what is queued, then paints what is left to paint.
void ShowPending(HWND window) {
  // No window is given as a filter, so messages for every window of this thread are taken, child
  // windows included.
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  // RDW_UPDATENOW paints before the call returns, so the time taken around ShowPending includes
  // the painting.
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The defaults describe a failure: when Show returns early, the stages not reached count 0 ms and
// built stays false.
struct Figures {
  double load = 0;
  double build = 0;
  double paint = 0;
  bool built = false;
  double Total() const { return load + build + paint; }
};

class Bench {
 public:
  // The host comes first because the builder and the layout factory are created on its application
  // site.
  bool Start() {
    if (FAILED(host_.Start(HostConfiguration::Defaults(ProgramFolder())))) return false;
    return SUCCEEDED(CreateSiteObject(host_.ApplicationSite(), CLSID_ComponentBuilder, builder_.Receive())) &&
           SUCCEEDED(CreateSiteObject(host_.ApplicationSite(), CLSID_LayoutFactory, factory_.Receive()));
  }

  // Runs the three timed stages once, each with its own start time, so preparing the file and
  // cleaning up are not counted.
  Figures Show(const std::string& layout, long items) {
    Figures figures;
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    // The process id in the name keeps two benchmarks running at once from overwriting each
    // other's file.
    const std::string path = std::string(folder) + "listbox-benchmark-" + std::to_string(GetCurrentProcessId()) + ".xml";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the factory loads it.
    std::ofstream(path, std::ios::binary) << layout;
    InterfacePtr<IKSOBuffer> name;
    MakeTextBuffer(path, name.Receive());
    InterfacePtr<LoadTarget> target;
    MakeObject(target);

    Clock::time_point start = Clock::now();
    factory_->Load(0, name.Get(), target.Get());
    figures.load = MillisecondsSince(start);
    // Removed before the status is looked at, so a failed load leaves no file behind either.
    std::remove(path.c_str());
    InterfacePtr<IKSOXmlElement> definition;
    if (FAILED(target->status) ||
        FAILED(factory_->FindLayout(target->document.Get(), "main", definition.Receive()))) {
      return figures;
    }
    InterfacePtr<IUnknown> window;
    start = Clock::now();
    builder_->Build(host_.Services(), definition.Get(), window.Receive());
    figures.build = MillisecondsSince(start);
    // The result of Build is not looked at; a window without this face counts as not built.
    const auto native = FaceOf<INativeWindow>(window.Get());
    if (!native.IsSet()) return figures;
    start = Clock::now();
    ShowPending(native->GetWindow());
    figures.paint = MillisecondsSince(start);

    // The list box is two levels down, the window's first child being the static layout and that
    // one's first child the list. The count is taken before the window is destroyed.
    const auto list = FaceOf<IListItems>(FirstChild(FirstChild(window.Get()).Get()).Get());
    figures.built = list.IsSet() && list->GetItemCount() == items;
    DestroyWindow(native->GetWindow());
    // Empties the host's services after each window, as the same host serves all the runs.
    host_.Services()->RemoveAll();
    return figures;
  }

 private:
  Host host_;
  InterfacePtr<IComponentBuilder> builder_;
  InterfacePtr<ILayoutFactory> factory_;
};

// Takes a copy because it sorts. The values must not be empty, which main ensures by demanding at
// least one run. For an even count it gives the upper of the middle two: of 10 and 12 it returns
// 12.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  char* end = nullptr;
  const long runs = argc > 1 ? std::strtol(argv[1], &end, 10) : 3;
  // end is set only when there is an argument, so it is read only behind the argc check. "3x"
  // fails because end stops at the x, and "0" or an empty argument because runs is below 1.
  if (argc > 2 || (argc > 1 && (*end != '\0' || runs < 1))) {
    std::fprintf(stderr, "usage: listbox_benchmark [runs per size, a positive number]\n");
    return 2;
  }
  // Message boxes are printed and answered by default, so a run does not stop to wait for a click.
  SetMessageBoxHandler([](HWND, const char* message, const char*, UINT flags) {
    std::printf("report: %s\n", message);
    return DefaultMessageBoxAnswer(flags);
  });
  const std::string listTag = DemoListBoxTag();
  if (listTag.empty()) {
    std::printf("layouts/text-and-ranges.xml holds no list box\n");
    return 1;
  }
  Bench bench;
  if (!bench.Start()) {
    std::printf("the host did not start\n");
    return 1;
  }
  const std::string small = ListLayout(listTag, kSmall);
  const std::string large = ListLayout(listTag, kLarge);
  std::vector<double> smallTotals;
  std::vector<double> largeTotals;
  bool built = true;
  // The sizes in turns, so that a busy machine slows both alike.
  for (long run = 0; run < runs; ++run) {
    for (const long items : {kSmall, kLarge}) {
      const Figures figures = bench.Show(items == kSmall ? small : large, items);
      std::printf("%6ld items  load %8.1f ms  build %8.1f ms  paint %7.1f ms  total %8.1f ms%s\n", items,
                  figures.load, figures.build, figures.paint, figures.Total(), figures.built ? "" : "  (not built)");
      std::fflush(stdout);
      // One list that was not built is enough to fail the whole benchmark, even if later runs
      // succeed.
      built = built && figures.built;
      (items == kSmall ? smallTotals : largeTotals).push_back(figures.Total());
    }
  }
  // Medians keep a single slow run from deciding the result: with totals of 100, 104 and 300 ms
  // the 104 counts.
  const double ratio = Median(largeTotals) / Median(smallTotals);
  std::printf("median  %ld items %.1f ms  %ld items %.1f ms  ratio %.2f (at most %.1f)\n", kSmall,
              Median(smallTotals), kLarge, Median(largeTotals), ratio, kLimit);
  return built && ratio <= kLimit ? 0 : 1;
}
