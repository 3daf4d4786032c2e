// The job tray and the output tray on real grids of ostx3201 built by the
// host, registered with stag3290's "Main" manager: what their rows show.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeObject.h"
#include "HostedGrid.h"
#include "StagedEncoderSdk.h"
#include "TestElements.h"
#include "core/com/FaceOf.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/GridFamily.h"
#include "jobmodel/DestinationFace.h"
#include "mainwindow/DisplayTexts.h"
#include "mainwindow/JobTrayActor.h"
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
    grid_ = grids_->Build(columns);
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

}  // namespace
