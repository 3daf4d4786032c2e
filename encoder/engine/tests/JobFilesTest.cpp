// Job files: opening (names, messages, unrecognized filters, failures),
// saving and the saved snapshot, on the real SDK stand-in.
#include "JobListFixture.h"
#include "engine/JobSnapshots.h"
#include "jobmodel/FilterChainFace.h"

namespace {

using JobFiles = JobListTest;

// The job is named after the file without its last extension, so the "whatever" handed to
// WriteJobFile does not show. A second open of the same file would repeat that name, and the
// number that tells them apart goes before the remaining dot: "clip.final" becomes "clip
// (2).final". Only the job's name changes, and its file name still points at the file that was
// opened.
TEST_F(JobFiles, AFileNamesItsJobAndASecondOpenIsMadeUniqueWithoutTouchingThePath) {
  WriteTextFile("talk.avi", "media");
  WriteJobFile("clip.final.ctjf", "whatever", folder_ + "talk.avi");
  LONG first = -1, second = -1;
  ASSERT_EQ(product_->OpenJobFile((folder_ + "clip.final.ctjf").c_str(), &first, 1, nullptr), S_OK);
  ASSERT_EQ(product_->OpenJobFile((folder_ + "clip.final.ctjf").c_str(), &second, 1, nullptr), S_OK);
  EXPECT_EQ(NameOf(first), "clip.final");
  EXPECT_EQ(NameOf(second), "clip (2).final");
  EXPECT_EQ(product_->GetJobFileName(second), folder_ + "clip.final.ctjf");
  EXPECT_EQ(heard_.Count("JobViews 1"), 2u) << "its file name, then the open's refresh";
  EXPECT_EQ(heard_.Count("Main.SetOutputs 1"), 0u) << "neither job is selected: the output tray shows neither";
  EXPECT_EQ(product_->GetInputCount(first), 1);

  // The empty text keeps the name; a bad index fails.
  EXPECT_EQ(product_->SetJobFileName(first, "", 0), S_OK);
  EXPECT_EQ(NameOf(first), "clip.final");
  // With two jobs open the valid indexes are 0 and 1, so 2 is the first one out of range.
  EXPECT_EQ(product_->SetJobFileName(2, "x.ctjf", 0), E_FAIL);
}

TEST_F(JobFiles, TheOutputTrayKeepsShowingTheSelectedJobWhenAnotherOpens) {
  WriteTextFile("talk.avi", "media");
  WriteJobFile("talk.ctjf", "talk", folder_ + "talk.avi");
  LONG first = -1, second = -1;
  ASSERT_EQ(product_->OpenJobFile("talk.ctjf", &first, 1, nullptr), S_OK);
  product_->SelectJobs({first});
  // Cleared after the first open and the selection, so that the count below covers just what the
  // second open sends.
  heard_.Clear();
  ASSERT_EQ(product_->OpenJobFile("talk.ctjf", &second, 1, nullptr), S_OK);
  EXPECT_EQ(heard_.Count("Main.SetOutputs 1"), 0u) << "the opened job's output would stand for the selected job's";
  EXPECT_EQ(Selected(), std::vector<LONG>{first});
  // The selected job's own change still reaches the tray.
  EXPECT_EQ(product_->RemoveDestination(0), S_OK);
  // RemoveDestination takes a destination's index and works on the selected job, which is job 0;
  // hence the 0 in the tray's message.
  EXPECT_EQ(heard_.Count("Main.SetOutputs 0"), 1u);
}

// Opening and saving both renew the snapshot that JobChangedSinceSnapshot compares with. The test
// walks through unchanged after open, unchanged after save, changed after an edit, and unchanged
// again after a second save.
TEST_F(JobFiles, AJobOpenedAndSavedIsUnchangedUntilAClipFieldChanges) {
  WriteTextFile("talk.avi", "media");
  WriteJobFile("talk.ctjf", "talk", folder_ + "talk.avi");
  LONG job = -1;
  ASSERT_EQ(product_->OpenJobFile("talk.ctjf", &job, 0, nullptr), S_OK);
  JobRecord* record = product_->Job(job);
  EXPECT_FALSE(JobChangedSinceSnapshot(*record)) << "just opened";
  ASSERT_EQ(product_->SerializeJob(job), S_OK);
  EXPECT_FALSE(JobChangedSinceSnapshot(*record)) << "just saved";
  InterfacePtr<ITypedPropertyBag> clip;
  ASSERT_EQ(record->sdkJob->GetClipInformation(clip.Receive()), S_OK);
  // The title is set straight on the SDK job's clip bag and not through product_, so the
  // comparison has to find the change in the job's own contents.
  clip->SetString("title", "Evening talk");
  EXPECT_TRUE(JobChangedSinceSnapshot(*record));
  ASSERT_EQ(product_->SerializeJob(job), S_OK);
  EXPECT_FALSE(JobChangedSinceSnapshot(*record));
  EXPECT_EQ(product_->SerializeJob(1), E_FAIL) << "no job there";
  // Job 0 was saved twice; the refused call for index 1 adds no line to this count.
  EXPECT_EQ(LogLines("Product class Serializing Job #0"), 2u);
}

TEST_F(JobFiles, AnInputThatWentAwayAndOneThatHoldsNoMediaGetTheirOwnMessages) {
  WriteTextFile("talk.avi", "media");
  WriteTextFile("notes.txt", "plain text");
  WriteJobFile("gone.ctjf", "gone", folder_ + "talk.avi");
  WriteJobFile("text.ctjf", "text", folder_ + "notes.txt");
  // Deleted after the job file is written, so the file names an input that is missing by the time
  // it opens.
  DeleteFileA("talk.avi");
  ASSERT_EQ(product_->OpenJobFile("gone.ctjf", nullptr, 0, nullptr), S_OK);
  ASSERT_EQ(product_->OpenJobFile("text.ctjf", nullptr, 0, nullptr), S_OK);
  // A missing or unreadable input does not fail the open: both calls return S_OK and the trouble
  // arrives as a job message. The cast matters because the code is heard as a signed number:
  // 0x80000001 reads as -2147483647, while the unsigned constant would print as 2147483649 and
  // match nothing.
  EXPECT_EQ(heard_.Count("Main.AddJobMessage " + std::to_string(static_cast<LONG>(0x80000001)) + " The file \"" +
                         folder_ + "talk.avi\" could not be found.  Please select a different input file."),
            1u);
  EXPECT_EQ(heard_.Count("Main.AddJobMessage " + std::to_string(static_cast<LONG>(0x80000000)) + " The file \"" +
                         folder_ + "notes.txt\" does not contain recognized data for encoding.  Please select a "
                         "different input file."),
            1u);
  // One message for each of the two jobs opened.
  EXPECT_EQ(heard_.Count("Main.RemoveJobMessages " + std::to_string(static_cast<LONG>(0x80000002))), 2u)
      << "their destinations are fine";
}

// The wording depends on how many different names are unrecognized, not on how many references
// there are. "acme-sharpen" twice gives the singular text with the name in it; "acme-sharpen" and
// "acme-glow" give the plural text without names. Each open asks one question.
TEST_F(JobFiles, UnrecognizedPrefiltersAreNamedOnceAndNoAbandonsTheOpen) {
  WriteTextFile("talk.avi", "media");
  WriteJobFile("one.ctjf", "one", folder_ + "talk.avi", {"acme-sharpen", "qm-prefilter-deinterlace", "acme-sharpen"});
  WriteJobFile("two.ctjf", "two", folder_ + "talk.avi", {"acme-sharpen", "acme-glow"});
  boxAnswer_ = IDYES;
  LONG kept = -1;
  ASSERT_EQ(product_->OpenJobFile("one.ctjf", &kept, 0, nullptr), S_OK);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0],
            "Unrecognized pre-filter|'one' contains unrecognized prefilter 'acme-sharpen'.  The filter reference will "
            "be ignored when you open this job, and will not be included if you later save it. Do you still want to "
            "open this job?");
  InterfacePtr<ITypedPropertyBag> input;
  InterfacePtr<IKVFilterChain> chain;
  ASSERT_EQ(product_->Job(kept)->sdkJob->GetInput(input.Receive()), S_OK);
  ASSERT_EQ(chain.QueryFrom(input.Get()), S_OK);
  // Three references were written and two of them named the unknown filter, which leaves one.
  EXPECT_EQ(chain->GetFilterCount(), 1u) << "both references dropped, the deinterlacing kept";

  boxAnswer_ = IDNO;
  heard_.Clear();
  EXPECT_EQ(product_->OpenJobFile("two.ctjf", nullptr, 0, nullptr), E_FAIL);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1],
            "Unrecognized pre-filters|'two' contains unrecognized prefilters.  The filter references will be ignored "
            "when you open this job, and will not be included if you later save it. Do you still want to open this "
            "job?");
  // The one job left is the first file's; answering no makes the open fail before a second job
  // joins the list.
  EXPECT_EQ(product_->JobCount(), 1);
  EXPECT_EQ(LogLines("Failed to load the job file two.ctjf."), 1u);
}

TEST_F(JobFiles, AFileThatDoesNotLoadIsShownAndAddsNothing) {
  WriteTextFile("notes.ctjf", "plain text");
  for (const char* path : {"notes.ctjf", "missing.ctjf"}) {
    // Any failing HRESULT will do here, since failure codes are negative; what is fixed is the
    // error text, which repeats the path just as the caller gave it.
    EXPECT_LT(product_->OpenJobFile(path, nullptr, 1, nullptr), 0) << path;
    EXPECT_EQ(heard_.Count(std::string("Main.ShowErrorText Failed to load the job file ") + path + "."), 1u);
  }
  // The default job file too: nothing is made of a damaged one.
  WriteTextFile("default.ctjf", "damaged");
  EXPECT_LT(product_->CreateDefaultJob(1), 0);
  EXPECT_EQ(heard_.Count("Main.ShowErrorText Failed to load the job file .\\default.ctjf."), 1u);
  EXPECT_EQ(product_->JobCount(), 0);
}

TEST_F(JobFiles, SavedAsDefaultTheJobLosesItsInputFileAndDestinations) {
  WriteTextFile("talk.avi", "media");
  WriteJobFile("talk.ctjf", "talk", folder_ + "talk.avi", {"qm-prefilter-deinterlace"});
  LONG job = -1;
  ASSERT_EQ(product_->OpenJobFile("talk.ctjf", &job, 0, nullptr), S_OK);
  // SaveAsDefaultJob and RestoreDefaultJob answer 1 for success and 0 for failure, whereas
  // CreateDefaultJob returns an HRESULT, where 0 is S_OK.
  EXPECT_EQ(product_->SaveAsDefaultJob(), 0) << "no job selected";
  product_->SelectJobs(&job, 1, 0);
  ASSERT_EQ(product_->SaveAsDefaultJob(), 1);
  // The saved default is checked by making a job from it, which lands at index 1 behind the job it
  // was saved from.
  ASSERT_EQ(product_->CreateDefaultJob(0), S_OK);
  JobRecord* made = product_->Job(1);
  EXPECT_EQ(NameOf(1), "Untitled 1");
  EXPECT_TRUE(made->outputs.empty());
  InterfacePtr<ITypedPropertyBag> input;
  InterfacePtr<IKVFilterChain> chain;
  ASSERT_EQ(made->sdkJob->GetInput(input.Receive()), S_OK);
  const char* filename = nullptr;
  // The setting has to be absent, not merely empty: the read itself fails. The prefilter on the
  // same input survives, as the chain shows below.
  EXPECT_TRUE(FAILED(input->GetString("filename", &filename)));
  ASSERT_EQ(chain.QueryFrom(input.Get()), S_OK);
  EXPECT_EQ(chain->GetFilterCount(), 1u);

  CreateDirectoryA("backup", nullptr);
  EXPECT_EQ(product_->RestoreDefaultJob(), 0) << "no backup";
  WriteTextFile("backup\\default.ctjf", "backup");
  EXPECT_EQ(product_->RestoreDefaultJob(), 1);
  // The backup holds plain text that is no job file. CreateDefaultJob succeeded before the
  // restore, so its failure now shows that the default file was really replaced.
  EXPECT_LT(product_->CreateDefaultJob(0), 0) << "the restored file is the backup's";
}

}  // namespace
