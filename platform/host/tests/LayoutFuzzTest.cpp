// Mutated copies of the shipped layouts go through the host's own loading and
// building, with every plug-in of a default host: whatever a file holds, the
// host must not crash or hang, must stay within a memory bound, and must
// report each load or build that fails. A fixed seed and a bounded count keep
// the run short; LAYOUT_FUZZ_SEEDS and LAYOUT_FUZZ_ITERATIONS make it longer.
// A crash leaves no failure message: LAYOUT_FUZZ_TRACE=1 prints each case
// before it runs, with the windows and private memory the process holds (a
// slow build-up shows there), and LAYOUT_FUZZ_FIRST_SEED starts the run at
// that seed (LAYOUT_FUZZ_SEEDS then counts from it).
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "BrokerObjects.h"
#include "FakeObject.h"
#include "HostTestSupport.h"
#include "building/LayoutFactory.h"
#include "LayoutParser.h"
#include "ProcessFigures.h"
#include "RecordingErrorSink.h"
#include "LayoutBuilding.h"
#include "SourceTree.h"
#include "TestStage.h"
#include "core/components/SiteLookups.h"
#include "interfaces/ComponentBuilderFaces.h"

using hosttest::RecordedReports;
using hosttest::TempFile;

namespace {

// What loading and building one layout may add to the most memory the
// process ever held: well above what the largest shipped layout takes, and
// what a few hundred repeated native controls cost under Wine.
constexpr SIZE_T kMemoryBound = SIZE_T{256} * 1024 * 1024;

const char* const kShippedLayouts[] = {"actors.xml", "actors-night.xml", "buttons.xml",         "demo.xml",
                                       "extended.xml", "grid.xml",         "meters.xml",          "stag-demo.xml",
                                       "text-and-ranges.xml", "values.xml", "video-filters.xml"};

// Pieces a hand edit or a faulty tool leaves in a layout: elements opened or
// closed out of place, stray markup, entities.
const char* const kFragments[] = {
    "<o:horizontallayout>",
    "</o:horizontallayout>",
    "<o:verticallayout>",
    "<o:window>",
    "</o:window>",
    "<o:statictext text=\"x\"/>",
    "<o:pushbutton/>",
    "<layoutdefinition name=\"primarylayout\">",
    "</layoutdefinition>",
    "<actors>",
    "<o:menu>",
    "<o:popupmenu/>",
    "<o:staticlayout>",
    "<o:gridcolumn>",
    "</o:gridcolumn>",
    "<celldataentry>",
    "<gridrow height=\"0\"/>",
    "<o:tablecell>",
    "&lt;",
    "&#0;",
    "&#x110000;",
    "<!--",
    "-->",
    "<![CDATA[",
    "]]>",
    "\"",
    "'",
    ">",
    "<",
    "/",
    "=",
};

// Attributes the components read, and values that are not what they expect.
const char* const kAttributeNames[] = {
    "width", "height",  "left",     "top",   "minsize",       "maxsize",   "visible", "enabled",
    "text",  "label",   "title",    "id",    "layoutmanager", "hexpand",   "vexpand", "background",
    "image", "bgcolor", "fontsize", "align", "valign",        "userframe", "tooltip", "autowidth",
    "min",   "max",     "value",    "name",  "resizeable",    "fontstyle", "actors",  "page",
    "rowcolors", "divider", "resizewidth", "selecttype", "sortimg", "minwidth", "hspace", "border",
};
const char* const kValues[] = {
    "",
    "-1",
    "0",
    "abc",
    "12abc",
    "10,",
    "big",
    "auto",
    "2147483648",
    "-2147483649",
    "1e308",
    "nan",
    "#GGGGGG",
    "true",
    "1,1",
    "30000,30000",
    "-30000",
    "0,0",
    "primarylayout",
    "no-such-one",
    "&amp;&lt;",
    "100%",
    " 5",
    "5 ",
    "0x10",
    "-0",
    "4294967295",
    "dynamic",
};

long EnvironmentCount(const char* name, long fallback) {
  const char* text = std::getenv(name);
  const long value = text != nullptr ? std::atol(text) : 0;
  return value > 0 ? value : fallback;
}

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A random place of `token` in the text, or npos.
size_t RandomPlaceOf(const std::string& text, const std::string& token, std::mt19937& random) {
  if (text.empty()) return std::string::npos;
  const size_t from = std::uniform_int_distribution<size_t>(0, text.size() - 1)(random);
  size_t at = text.find(token, from);
  if (at == std::string::npos) at = text.find(token);
  return at;
}

// One to four random edits of the text. Most keep it well-formed, so that
// the builder and the components see hostile content, not only the parser.
std::string Mutate(std::string text, std::mt19937& random) {
  const auto below = [&random](size_t bound) {
    return bound == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, bound - 1)(random);
  };
  const size_t edits = 1 + below(4);
  for (size_t edit = 0; edit < edits && !text.empty(); ++edit) {
    const size_t at = below(text.size());
    const size_t length = std::min(text.size() - at, 1 + below(256));
    switch (below(10)) {
      case 0: {  // an attribute's value replaced
        const size_t value = RandomPlaceOf(text, "=\"", random);
        const size_t close = value == std::string::npos ? value : text.find('"', value + 2);
        if (close != std::string::npos) text.replace(value + 2, close - value - 2, kValues[below(std::size(kValues))]);
        break;
      }
      case 1: {  // an attribute added to an element
        const size_t tag = RandomPlaceOf(text, "<o:", random);
        const size_t name = tag == std::string::npos ? tag : text.find_first_of(" />", tag);
        if (name != std::string::npos) {
          text.insert(name, std::string(" ") + kAttributeNames[below(std::size(kAttributeNames))] + "=\"" +
                                kValues[below(std::size(kValues))] + "\"");
        }
        break;
      }
      case 2:  // an empty element repeated many times, moved, or wrapped deep
      case 3: {
        const size_t open = RandomPlaceOf(text, "<o:", random);
        const size_t close = open == std::string::npos ? open : text.find('>', open);
        if (close == std::string::npos || text[close - 1] != '/') break;
        const std::string element = text.substr(open, close + 1 - open);
        const size_t kind = below(3);
        if (kind == 0) {
          std::string copies;
          for (size_t times = 1 + below(300); times > 0; --times) copies += element;
          text.insert(open, copies);
        } else if (kind == 1) {
          text.erase(open, element.size());
          const size_t elsewhere = RandomPlaceOf(text, "<o:", random);
          text.insert(elsewhere == std::string::npos ? 0 : elsewhere, element);
        } else {
          const size_t levels = 1 + below(300);
          std::string opened;
          std::string closed;
          for (size_t level = 0; level < levels; ++level) {
            opened += level % 2 ? "<o:horizontallayout>" : "<o:verticallayout>";
            closed = (level % 2 ? "</o:horizontallayout>" : "</o:verticallayout>") + closed;
          }
          text.replace(open, element.size(), opened + element + closed);
        }
        break;
      }
      case 4:  // an element lost
      {
        const size_t open = RandomPlaceOf(text, "<o:", random);
        const size_t close = open == std::string::npos ? open : text.find("/>", open);
        if (close != std::string::npos && text.find('<', open + 1) > close) text.erase(open, close + 2 - open);
        break;
      }
      case 5:  // a byte flipped
        text[at] = static_cast<char>(text[at] ^ (1 << below(8)));
        break;
      case 6:  // a stretch lost
        text.erase(at, length);
        break;
      case 7:  // a stretch copied from elsewhere
        text.insert(below(text.size()), text.substr(at, length));
        break;
      case 8:  // a fragment put in
        text.insert(at, kFragments[below(std::size(kFragments))]);
        break;
      default:  // a fragment repeated many times
        for (size_t times = 1 + below(300); times > 0; --times) {
          text.insert(at, kFragments[below(std::size(kFragments))]);
        }
        break;
    }
  }
  return text;
}

// The most memory the process has held so far.
SIZE_T PeakBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return std::max(counters.PeakPagefileUsage, counters.PeakWorkingSetSize);
}

// The private memory the process holds now.
SIZE_T PrivateBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PagefileUsage;
}

// What the process holds now, for the trace.
std::string Holdings() {
  return std::to_string(static_cast<long>(testsupport::WindowsOfProcess())) + " windows, " + std::to_string(PrivateBytes() >> 20) + " MB private";
}

class LayoutFuzzTest : public testing::Test {
 protected:
  void SetUp() override { Restart(); }

  // A fresh host: the host keeps every document it loaded (for its frames),
  // which a long run would pile up.
  void Restart() {
    builder.Release();
    factory.Release();
    host = std::make_unique<Host>();
    ASSERT_NO_FATAL_FAILURE(hosttest::StartBuildingHost(
        *host, HostConfiguration::Defaults(testsupport::StagedFolder("bin")), builder, errors));
    ASSERT_EQ(S_OK, CreateSiteObject(host->ApplicationSite(), CLSID_LayoutFactory, factory.Receive()));
  }

  size_t ReportCount() const { return errors->reports.size() + boxes.Lines().size(); }
  // Every report so far, for the message of a failed expectation.
  std::string Reports() const {
    std::string all;
    for (const std::string& message : errors->Messages()) all += message + "\n";
    for (const std::string& line : boxes.Lines()) all += line + "\n";
    return all;
  }

  // Loads the layout and builds each of its definitions as the product
  // does; every failure must have been reported. The windows go again.
  void LoadAndBuild(const std::string& text, const std::string& what) {
    const SIZE_T peakBefore = PeakBytes();
    TempFile file(".xml", text);
    InterfacePtr<IKSOBuffer> name;
    MakeTextBuffer(file.Path(), name.Receive());
    InterfacePtr<hosttest::RecordingLoadTarget> target;
    MakeObject(target);
    size_t reported = ReportCount();
    ASSERT_EQ(S_OK, factory->Load(0, name.Get(), target.Get())) << what;
    ++tally.files;
    if (FAILED(target->status)) {
      ++tally.refused;
      EXPECT_GT(ReportCount(), reported) << what << ": a failed load is not reported";
      return;
    }
    LayoutDocument* document = AsLayoutDocument(target->document.Get());
    ASSERT_NE(nullptr, document) << what;
    for (LayoutElement* definition : document->Root()->ChildElements()) {
      const std::string* definitionName = definition->FindAttribute("name");
      if (definitionName == nullptr) continue;
      InterfacePtr<IKSOXmlElement> element;
      if (FAILED(factory->FindLayout(target->document.Get(), definitionName->c_str(), element.Receive()))) continue;
      reported = ReportCount();
      const HRESULT built = hosttest::BuildAndTakeDown(*host, builder.Get(), element.Get());
      ++tally.definitions;
      if (FAILED(built)) {
        ++tally.failedBuilds;
        EXPECT_GT(ReportCount(), reported) << what << ": building \"" << *definitionName << "\" failed unreported";
      }
    }
    // Wine's peak figures can step back a page; that is no growth.
    const SIZE_T peakAfter = PeakBytes();
    EXPECT_LT(peakAfter > peakBefore ? peakAfter - peakBefore : 0, kMemoryBound) << what;
  }

  // What the mutations led to, printed so that a long run shows how deep it
  // reached.
  struct {
    long files = 0;
    long refused = 0;
    long definitions = 0;
    long failedBuilds = 0;
  } tally;
  RecordedReports boxes;
  testsupport::FakeRef<testsupport::RecordingErrorSink> errors =
      testsupport::MakeFake<testsupport::RecordingErrorSink>();
  std::unique_ptr<Host> host;
  InterfacePtr<IComponentBuilder> builder;
  InterfacePtr<ILayoutFactory> factory;
};

}  // namespace

TEST_F(LayoutFuzzTest, MutatedShippedLayoutsLoadAndBuildOrAreReported) {
  const long seeds = EnvironmentCount("LAYOUT_FUZZ_SEEDS", 1);
  const long iterations = EnvironmentCount("LAYOUT_FUZZ_ITERATIONS", 24);
  const long firstSeed = EnvironmentCount("LAYOUT_FUZZ_FIRST_SEED", 1);
  const bool trace = EnvironmentCount("LAYOUT_FUZZ_TRACE", 0) > 0;
  for (const char* layout : kShippedLayouts) {
    const std::string original = FileText(SourceTreePath("layouts/") + layout);
    ASSERT_FALSE(original.empty()) << layout;
    LoadAndBuild(original, layout);
    for (long seed = firstSeed; seed < firstSeed + seeds; ++seed) {
      Restart();
      if (HasFatalFailure()) return;
      std::mt19937 random(static_cast<unsigned>(seed));
      for (long iteration = 0; iteration < iterations; ++iteration) {
        const std::string mutated = Mutate(original, random);
        const std::string what =
            std::string(layout) + " seed " + std::to_string(seed) + " iteration " + std::to_string(iteration);
        if (trace) {
          std::printf("%s (%s)\n", what.c_str(), Holdings().c_str());
          std::fflush(stdout);
        }
        LoadAndBuild(mutated, what);
        if (HasFatalFailure()) return;
      }
    }
  }
  std::printf("%ld layouts: %ld refused; %ld definitions built, %ld of them failed\n", tally.files, tally.refused,
              tally.definitions, tally.failedBuilds);
}

TEST_F(LayoutFuzzTest, LayoutContainersNestedToTheDeepestAcceptedLevelBuild) {
  // The root, the definition, the window and the static text take four of
  // the levels.
  std::string text =
      "<layouts xmlns:o=\"http://ns.zelvik.example/ui/ostrel.v1\"><layoutdefinition name=\"deep\">"
      "<o:window width=\"100\" height=\"100\">";
  const int containers = kMaxLayoutDepth - 4;
  for (int level = 0; level < containers; ++level) text += level % 2 ? "<o:horizontallayout>" : "<o:verticallayout>";
  text += "<o:statictext text=\"deep\"/>";
  for (int level = containers - 1; level >= 0; --level) {
    text += level % 2 ? "</o:horizontallayout>" : "</o:verticallayout>";
  }
  text += "</o:window></layoutdefinition></layouts>";
  const size_t reported = ReportCount();
  LoadAndBuild(text, "deep");
  EXPECT_EQ(reported, ReportCount()) << Reports();
}

TEST_F(LayoutFuzzTest, BuiltWindowsGoWithTheirCase) {
  const std::string text =
      "<layouts xmlns:o=\"http://ns.zelvik.example/ui/ostrel.v1\"><layoutdefinition name=\"small\">"
      "<o:window width=\"100\" height=\"100\"><o:statictext text=\"small\"/></o:window>"
      "</layoutdefinition></layouts>";
  const long before = static_cast<long>(testsupport::WindowsOfProcess());
  for (int round = 0; round < 3; ++round) LoadAndBuild(text, "small");
  EXPECT_EQ(before, static_cast<long>(testsupport::WindowsOfProcess()));
}


TEST_F(LayoutFuzzTest, BuildingALayoutAgainAndAgainGivesItsMemoryBack) {
  // Each of these paints through an image of its own size (8 MB here): one
  // kept per build shows at once against the bound.
  const struct {
    const char* what;
    const char* content;
  } cases[] = {
      {"static layout, coloured", "<o:staticlayout width=\"2048\" height=\"1024\" bgcolor=\"#F3F4F7\"/>"},
      {"static layout, default colour", "<o:staticlayout width=\"2048\" height=\"1024\"/>"},
      {"vertical layout, coloured", "<o:verticallayout width=\"2048\" height=\"1024\" bgcolor=\"#F3F4F7\"/>"},
      {"edit text", "<o:edittext width=\"2048\" height=\"1024\"/>"},
      {"spinner edit text",
       "<o:spinneredittext width=\"2048\" height=\"1024\"><o:edittext/><o:nativespinner width=\"18\"/>"
       "</o:spinneredittext>"},
  };
  constexpr int kWarmUp = 3;
  constexpr int kCycles = 30;
  constexpr SIZE_T kGrowthBound = SIZE_T{48} * 1024 * 1024;
  for (const auto& layout : cases) {
    const std::string text =
        std::string("<layouts xmlns:o=\"http://ns.zelvik.example/ui/ostrel.v1\"><layoutdefinition name=\"big\">"
                    "<o:window width=\"2048\" height=\"1024\">") +
        layout.content + "</o:window></layoutdefinition></layouts>";
    for (int cycle = 0; cycle < kWarmUp; ++cycle) LoadAndBuild(text, layout.what);
    const SIZE_T before = PrivateBytes();
    for (int cycle = 0; cycle < kCycles; ++cycle) LoadAndBuild(text, layout.what);
    const SIZE_T after = PrivateBytes();
    EXPECT_LT(after > before ? after - before : 0, kGrowthBound) << layout.what;
  }
}
