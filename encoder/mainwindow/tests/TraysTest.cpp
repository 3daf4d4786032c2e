// The job tray and the output tray on real grids of ostx3201 built by the
// host, registered with stag3290's "Main" manager: what their rows show.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FakeObject.h"
#include "HostedGrid.h"
#include "RecordingActor.h"
#include "SourceTree.h"
#include "StagedEncoderSdk.h"
#include "TestElements.h"
#include "core/com/FaceOf.h"
#include "core/windows/ComponentPlacement.h"
#include "excomponents/elements/ElementHelpers.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/GridFamily.h"
#include "interfaces/ListItems.h"
#include "jobmodel/DestinationFace.h"
#include "mainwindow/DisplayTexts.h"
#include "mainwindow/JobTrayActor.h"
#include "mainwindow/MainWindowManager.h"
#include "mainwindow/OutputTrayActor.h"

using testsupport::MakeFake;

namespace {

class TraysTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    grids_ = std::make_unique<HostedGrid>();
    ASSERT_TRUE(grids_->Start());
  }
  static void TearDownTestSuite() { grids_.reset(); }
  void TearDown() override { grids_->Clear(); }

  // The actor attached to a new grid of the columns, as the layout does.
  template <class Actor>
  InterfacePtr<Actor> Attach(const std::vector<int>& columns, const char* role) {
    return AttachTo<Actor>(grids_->Build(columns), role);
  }
  template <class Actor>
  InterfacePtr<Actor> AttachTo(const InterfacePtr<IUnknown>& grid, const char* role) {
    grid_ = grid;
    auto actor = MakeFake<Actor>();
    EXPECT_EQ(actor->SetSite(grids_->Site()), S_OK);
    auto element = testsupport::Element("actor", {{"role", role}, {"manager", "Main"}});
    EXPECT_EQ(actor->ListenTo(grid_.Get(), element), S_OK);
    detach_.push_back([actor, grid = grid_] { actor->StopListening(grid.Get()); });
    return actor;
  }
  std::string Row(long row, long columns) {
    auto grid = FaceOf<IGrid>(grid_.Get());
    std::string text;
    for (long column = 1; column < columns; ++column) {
      InterfacePtr<IComponentContainer> cells;
      InterfacePtr<IUnknown> cell;
      InterfacePtr<ITextProperty> property;
      InterfacePtr<ITextObject> value;
      if (FAILED(grid->GetRow(row, cells.Receive())) || FAILED(cells->GetAt(column, cell.Receive())) ||
          FAILED(property.QueryFrom(cell.Get())) || FAILED(property->GetText(value.Receive()))) {
        return "<no row>";
      }
      text += (column > 1 ? "|" : "") + NarrowText(value.Get());
    }
    return text;
  }
  long Rows() { return FaceOf<IGrid>(grid_.Get())->GetRowCount(); }
  // The grid `id` of layouts/kestrin.xml, alone in a window at its place
  // there, without its actors (the test attaches them).
  InterfacePtr<IUnknown> ShippedGrid(const char* id) {
    std::ifstream file(SourceTreePath("layouts\\kestrin.xml"), std::ios::binary);
    const std::string layout((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t start = layout.find(std::string("<o:grid id=\"") + id + "\"");
    const size_t end = layout.find("</o:grid>", start);
    if (start == std::string::npos || end == std::string::npos) return {};
    std::string grid = layout.substr(start, end + 9 - start);
    const size_t actors = grid.find("<actors>");
    if (actors != std::string::npos) grid.erase(actors, grid.find("</actors>") + 9 - actors);
    const InterfacePtr<IUnknown> window = grids_->BuildWindow(
        "<layouts xmlns:o=\"http://ns.zelvik.example/ui/ostrel.v1\"><layoutdefinition name=\"main\">"
        "<o:window title=\"tray\" width=\"800\" height=\"580\"><o:staticlayout left=\"0\" top=\"0\" width=\"800\" "
        "height=\"580\">" + grid + "</o:staticlayout></o:window></layoutdefinition></layouts>");
    InterfacePtr<IOstrelComponent> found;
    InterfacePtr<IUnknown> built;
    if (window.IsSet() && SUCCEEDED(FindDescendantByAttribute("id", id, window.Get(), found.Receive()))) {
      built.QueryFrom(found.Get());
    }
    return built;
  }
  // A press and release of the left button on row `row` of the grid, as
  // Windows sends them to its window (`keys`: MK_CONTROL, MK_SHIFT).
  void ClickRow(long row, WPARAM keys = 0) {
    HWND window = nullptr;
    RECT bounds{};
    ASSERT_TRUE(LocateInHostWindow(grid_.Get(), &window, &bounds));
    // Inside the second column, below the border and the 20-pixel header.
    const LPARAM point = MAKELPARAM(bounds.left + 60, bounds.top + 1 + 20 + 18 * row + 9);
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON | keys, point);
    SendMessageA(window, WM_LBUTTONUP, keys, point);
  }
  std::vector<long> SelectedRows() {
    long rows[16];
    long count = 16;
    EXPECT_EQ(FaceOf<IListControl>(grid_.Get())->GetSelectedItems(rows, &count), S_OK);
    std::vector<long> sorted(rows, rows + count);
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }
  void TearDownActors() {
    for (auto& detach : detach_) detach();
    detach_.clear();
  }

  static std::unique_ptr<HostedGrid> grids_;
  testsupport::StagedEncoderSdk sdk_;
  InterfacePtr<IUnknown> grid_;
  std::vector<std::function<void()>> detach_;
};

std::unique_ptr<HostedGrid> TraysTest::grids_;

TEST_F(TraysTest, TheJobTrayShowsEachJobAndNamesTheUnnamed) {
  auto tray = Attach<JobTrayActor>({24, 230, 170, 110, 110}, "JobTray");
  std::vector<std::unique_ptr<JobRecord>> owned;
  for (const char* name : {"Evening news", "", "", "Sports"}) {
    owned.push_back(std::make_unique<JobRecord>());
    owned.back()->sdkJob = sdk_.Create<IKVJob>(CLSID_KVJob);
    if (*name) owned.back()->sdkJob->SetString("name", name);
  }
  owned[0]->state = kJobReady;
  owned[1]->state = kJobEncoding;
  owned[2]->state = kJobQueued;
  owned[3]->state = kJobDone;
  std::vector<JobRecord*> jobs;
  for (auto& job : owned) jobs.push_back(job.get());

  ASSERT_EQ(tray->SetJobs(jobs.data(), jobs.data() + jobs.size()), S_OK);
  EXPECT_EQ(Rows(), 4);
  EXPECT_EQ(Row(0, 5), "Evening news|Ready|--|--");
  EXPECT_EQ(Row(1, 5), "Untitled 1|Encoding|--|--");
  EXPECT_EQ(Row(2, 5), "Untitled 2|Queued|--|--");
  EXPECT_EQ(JobName(*owned[2]), "Untitled 2");  // kept by the job

  // A progress record refills every row: the changed cells follow, and a
  // state without a text of its own keeps the cell's text.
  owned[1]->statusText = "Encoding...40%";
  owned[2]->state = kJobState7;
  ASSERT_EQ(tray->SetJobs(jobs.data(), jobs.data() + jobs.size()), S_OK);
  EXPECT_EQ(Row(1, 5), "Untitled 1|Encoding...40%|--|--");
  EXPECT_EQ(Row(2, 5), "Untitled 2|Queued|--|--");

  // Fewer jobs: the rows beyond them go, and the others are right.
  owned[2]->state = kJobQueued;
  ASSERT_EQ(tray->SetJobs(jobs.data() + 2, jobs.data() + 4), S_OK);
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(Row(0, 5), "Untitled 2|Queued|--|--");
  EXPECT_EQ(Row(1, 5), "Sports|Done|--|--");
  TearDownActors();
}

// The shipped job tray under real mouse messages: a click on the selected
// job keeps it selected (the grid would otherwise deselect it), and a plain
// click on one of two selected jobs selects that one alone.
TEST_F(TraysTest, AClickOnASelectedJobKeepsItSelected) {
  auto tray = AttachTo<JobTrayActor>(ShippedGrid("jobs"), "JobTray");
  ASSERT_TRUE(grid_.IsSet());
  std::vector<std::unique_ptr<JobRecord>> owned;
  std::vector<JobRecord*> jobs;
  for (const char* name : {"News", "Sports", "Weather"}) {
    owned.push_back(std::make_unique<JobRecord>());
    owned.back()->sdkJob = sdk_.Create<IKVJob>(CLSID_KVJob);
    owned.back()->sdkJob->SetString("name", name);
    jobs.push_back(owned.back().get());
  }
  ASSERT_EQ(tray->SetJobs(jobs.data(), jobs.data() + jobs.size()), S_OK);
  struct Click {
    long row;
    WPARAM keys;
    std::vector<long> selected;
  };
  const Click clicks[] = {
      {1, 0, {1}}, {1, 0, {1}}, {2, MK_CONTROL, {1, 2}}, {2, 0, {2}}, {0, MK_CONTROL, {0, 2}}, {0, 0, {0}},
  };
  for (const Click& click : clicks) {
    ClickRow(click.row, click.keys);
    EXPECT_EQ(SelectedRows(), click.selected) << "row " << click.row << (click.keys ? " with Ctrl" : "");
  }
  TearDownActors();
}

// The shipped trays registered with the main window manager: after a
// layout change each tray's context menu takes the tray's own rectangle in
// the window as its region.
TEST_F(TraysTest, EachTraysMenuTakesTheTraysRectangle) {
  auto manager = MakeFake<MainWindowManager>();
  const auto expectRegion = [&](const char* menuRole) {
    auto menu = MakeFake<RecordingActor>();
    ASSERT_EQ(manager->RegisterActor(menu, menuRole), S_OK);
    ASSERT_EQ(manager->LayoutChanged(), S_OK);
    HWND window = nullptr;
    RECT tray{};
    ASSERT_TRUE(LocateInHostWindow(grid_.Get(), &window, &tray));
    EXPECT_EQ(menu->Last("SetRegion"), "SetRegion " + std::to_string(tray.left) + " " + std::to_string(tray.top) +
                                           " " + std::to_string(tray.right) + " " + std::to_string(tray.bottom))
        << menuRole;
  };
  auto jobs = AttachTo<JobTrayActor>(ShippedGrid("jobs"), "JobTray");
  ASSERT_EQ(manager->RegisterActor(static_cast<IKestrinJobTrayActor*>(jobs.Get()), "JobTray"), S_OK);
  expectRegion("JobContextMenu");
  auto outputs = AttachTo<OutputTrayActor>(ShippedGrid("outputs"), "OutputTray");
  ASSERT_EQ(manager->RegisterActor(static_cast<IKestrinOutputTrayActor*>(outputs.Get()), "OutputTray"), S_OK);
  expectRegion("OutputContextMenu");
  TearDownActors();
}

TEST_F(TraysTest, TheOutputTrayShowsFileNamesAndMarksADuplicateFile) {
  auto tray = Attach<OutputTrayActor>({24, 300, 224}, "OutputTray");
  std::vector<InterfacePtr<ITypedPropertyBag>> outputs;
  for (const char* file : {"C:\\out\\clip.kv", "C:\\out\\clip.kv", "D:\\other.kv"}) {
    outputs.push_back(sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag));
    outputs.back()->SetString("pluginType", "fileDestination");
    outputs.back()->SetString("filename", file);
  }
  std::vector<ITypedPropertyBag*> bags;
  for (auto& output : outputs) bags.push_back(output.Get());
  const JobOutputState states[] = {{1, 0}, {0, 0}, {2, 35}};
  ASSERT_EQ(tray->SetOutputs(bags.data(), bags.data() + bags.size(), states), S_OK);
  EXPECT_EQ(Row(0, 3), "clip.kv| Writing...");
  EXPECT_EQ(Row(1, 3), "clip.kv| Duplicate File Destination");
  EXPECT_EQ(Row(2, 3), "other.kv| Merging... 35%");
  ASSERT_EQ(tray->SetOutputs(bags.data(), bags.data() + 1, states), S_OK);
  EXPECT_EQ(Rows(), 1);
  TearDownActors();
}

// The job keeps a selected output whatever the tray says (the product puts
// it back without a word to the tray's manager, which had disabled Edit and
// Remove), so a click below the last output row keeps the selection.
TEST_F(TraysTest, AClickBelowTheLastOutputKeepsItSelected) {
  auto tray = AttachTo<OutputTrayActor>(ShippedGrid("outputs"), "OutputTray");
  ASSERT_TRUE(grid_.IsSet());
  std::vector<InterfacePtr<ITypedPropertyBag>> outputs;
  for (const char* file : {"C:\\out\\clip.kv", "D:\\other.kv"}) {
    outputs.push_back(sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag));
    outputs.back()->SetString("pluginType", "fileDestination");
    outputs.back()->SetString("filename", file);
  }
  std::vector<ITypedPropertyBag*> bags;
  for (auto& output : outputs) bags.push_back(output.Get());
  const JobOutputState states[] = {{0, 0}, {0, 0}};
  ASSERT_EQ(tray->SetOutputs(bags.data(), bags.data() + bags.size(), states), S_OK);
  ASSERT_EQ(tray->SelectOutput(1), S_OK);
  ClickRow(3);
  EXPECT_EQ(SelectedRows(), std::vector<long>{1});
  TearDownActors();
}

}  // namespace
