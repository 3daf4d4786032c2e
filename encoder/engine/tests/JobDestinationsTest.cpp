// File destinations and clip information on the real product and SDK
// stand-in: the selection after a removal, an edited output keeping its
// place, extensions that follow the audiences, the clip setters.
#include <gtest/gtest.h>

#include <memory>

#include "JobPartsFixture.h"
#include "ScriptedSaveDialog.h"
#include "TestText.h"
#include "engine/JobQueries.h"

namespace {

// Runs the product's destination and clip operations on jobs made by the fixture, then reads the
// results back from the job's own state, the log lines and the calls recorded in heard_. Most
// operations name no job and work on the selected one, so a test selects its job before calling
// them. The job's fields[3] holds the index of its selected output, which removals and edits must
// keep valid.
class JobDestinations : public JobPartsTest {
 protected:
  // A selected job with three file destinations a.kv, b.kv, c.kv.
  LONG JobWithThreeOutputs() {
    const LONG job = NewJob();
    // The null index below means the selected job; with none selected, each call would go to a new
    // job instead.
    Select({job});
    for (const char* name : {"a.kv", "b.kv", "c.kv"}) {
      EXPECT_EQ(product_->AddDestinationFile((Folder() + name).c_str(), nullptr), S_OK);
    }
    return job;
  }
  // Cuts the folder off by its length, so every output must lie directly under Folder(), which
  // ends in a separator.
  std::vector<std::string> Files(LONG job) {
    std::vector<std::string> names;
    for (const std::string& path : OutputFiles(job)) names.push_back(path.substr(Folder().size()));
    return names;
  }
};

TEST_F(JobDestinations, RemovingKeepsTheSelectedOutputWhileItExists) {
  struct Case {
    LONG selected;
    // Output 2, c.kv, is removed each time. Selections 0 and 1 still exist and stay; selection 2
    // is gone and falls back to 1, the new last output.
    LONG expected;
  } cases[] = {{1, 1}, {2, 1}, {0, 0}};
  for (const Case& c : cases) {
    const LONG job = JobWithThreeOutputs();
    EXPECT_EQ(product_->SelectDestination(c.selected), S_OK);
    EXPECT_EQ(product_->RemoveDestination(2), S_OK);
    EXPECT_EQ(JobAt(job)->fields[3], c.expected) << c.selected;
    EXPECT_EQ(Files(job), (std::vector<std::string>{"a.kv", "b.kv"}));
    // The states are kept in step with the outputs, one for each.
    EXPECT_EQ(JobAt(job)->outputStates.size(), 2u);
  }
  // Out of range, nothing is removed.
  const LONG job = JobWithThreeOutputs();
  // Three outputs have indexes 0 to 2, so 3 is the first one out of range; the call still returns
  // S_OK.
  EXPECT_EQ(product_->RemoveDestination(3), S_OK);
  EXPECT_EQ(Files(job).size(), 3u);
}

TEST_F(JobDestinations, AnEditedOutputKeepsItsPlaceAndItsName) {
  const LONG job = JobWithThreeOutputs();
  JobAt(job)->outputs[1]->SetString("name", "b.kv");
  // Selects another output than the one edited, to show that the edit leaves the selection alone.
  // Removing and appending would give a.kv, c.kv, new.kv instead.
  product_->SelectDestination(2);
  // Stands in for the user: it answers with new.kv and records in heard_ what the product asks of
  // it. It must be provided before the edit starts.
  auto dialog = MakeRef<IFileDialogResult, ScriptedSaveDialog>(heard_, Folder() + "new.kv");
  host_->Provide(CLSID_OutputFileDialog, dialog.Get());
  heard_.Clear();
  EXPECT_EQ(product_->EditDestination(1, 0), S_OK);
  EXPECT_EQ(Files(job), (std::vector<std::string>{"a.kv", "new.kv", "c.kv"}));
  // The stored name equalled the old file's name, and it follows the file to the new one.
  EXPECT_EQ(BagString(JobAt(job)->outputs[1].Get(), "name"), "new.kv");
  EXPECT_EQ(JobAt(job)->fields[3], 2);
  EXPECT_EQ(heard_.Count("SaveDialog.title Select Output File"), 1u);
  EXPECT_EQ(heard_.Count("SaveDialog.filter TaviMedia Files (*.kv, *.kvvb):*.kv;*.kvvb:0"), 1u);
  EXPECT_EQ(heard_.Count("SaveDialog.file b.kv"), 1u);
  // The dialog gets the folder without its trailing separator.
  EXPECT_EQ(heard_.Count("SaveDialog.folder " + Folder().substr(0, Folder().size() - 1)), 1u);
  EXPECT_EQ(heard_.Count("SaveDialog.lookup"), 1u);
  // The destination under edit may keep its own file; another's is refused.
  EXPECT_EQ(product_->HasFileDestination((Folder() + "a.kv").c_str()), E_FAIL);
}

TEST_F(JobDestinations, EditFailuresLogAndChangeNothing) {
  // No job exists yet, so the missing selection, logged as -1, fails the edit before any index
  // matters.
  EXPECT_EQ(product_->EditDestination(0, 0), E_FAIL);
  EXPECT_EQ(LogLines("Couldn't get media profile for job (SelectedJob: -1)"), 1u);
  const LONG job = JobWithThreeOutputs();
  EXPECT_EQ(product_->EditDestination(3, 0), E_FAIL);
  EXPECT_EQ(LogLines("Trying to Edit a non-existant destination (Index passed: 3, SelectedJob: 0)"), 1u);
  // Without this value the output's type can't be read, so even a valid index fails.
  JobAt(job)->outputs[0]->Remove("pluginType");
  EXPECT_EQ(product_->EditDestination(0, 0), E_FAIL);
  EXPECT_EQ(LogLines("Couldn't get type for output destination (Output Index: 0)"), 1u);
  EXPECT_EQ(Files(job).size(), 3u);
}

TEST_F(JobDestinations, AFileAddedWithNoJobSelectedGoesToANewJob) {
  // Named by no index at all, and by the main window's -1.
  for (LONG* index : {static_cast<LONG*>(nullptr), new LONG(-1)}) {
    // Frees the heap-made -1 after its pass; for the null pointer it does nothing.
    const std::unique_ptr<LONG> owned(index);
    // New jobs are appended, so the count before the call is also the new job's index.
    const LONG before = product_->JobCount();
    // Needed on the second pass too, since the first leaves its new job selected.
    Select({});
    ASSERT_EQ(product_->AddDestinationFile((Folder() + "news.kv").c_str(), index), S_OK);
    ASSERT_EQ(product_->JobCount(), before + 1);
    EXPECT_EQ(Files(before), std::vector<std::string>{"news.kv"});
    EXPECT_EQ(product_->IsJobSelected(before), TRUE) << "the new job is the one worked on";
  }
}

TEST_F(JobDestinations, OutputFilesFollowTheAudiences) {
  const LONG job = NewJob();
  AddAudience(job, true);
  Select({job});
  ASSERT_EQ(product_->AddDestinationFile((Folder() + "clip.kv").c_str(), nullptr), S_OK);
  ASSERT_EQ(product_->AddDestinationFile((Folder() + "clip.mpg").c_str(), nullptr), S_OK);
  // The .kv extension is replaced, while .mpg is kept as part of the name and the new extension
  // added after it.
  EXPECT_EQ(Files(job), (std::vector<std::string>{"clip.kvvb", "clip.mpg.kvvb"}));
  EXPECT_EQ(heard_.Count("Output.slot15"), 2u);
}

TEST_F(JobDestinations, AClipFieldEqualToItsValueChangesNothing) {
  const LONG job = NewJob();
  Select({job});
  auto title = testsupport::MakeText("Talk");
  product_->SetTitle(title.Get());
  EXPECT_EQ(LogLines("Setting encoding title to Talk."), 1u);
  // Drops what the first, real change recorded, so the count below covers only the repeated title.
  heard_.Clear();
  product_->SetTitle(title.Get());
  EXPECT_EQ(LogLines("Setting encoding title to Talk."), 1u);
  EXPECT_EQ(heard_.Count("Statistics.slot7"), 0u);  // no readiness run
  InterfacePtr<ITypedPropertyBag> clip;
  ASSERT_EQ(JobAt(job)->sdkJob->GetClipInformation(clip.Receive()), S_OK);
  EXPECT_EQ(BagString(clip.Get(), "Title"), "Talk");

  product_->SetContentRating(3);
  product_->SetContentRating(3);
  // Two equal calls leave one line: the first changed the rating, the second found it already set.
  EXPECT_EQ(LogLines("Setting encoding content rating to 3."), 1u);
  product_->SetCopyright(testsupport::MakeText("(c) Us").Get());
  EXPECT_EQ(LogLines("Setting encoding copyright to (c) Us"), 1u);
}

}  // namespace
