// The job list: new jobs and their names, duplicates, removal, the
// selection and its queries, on the real SDK stand-in.
#include "JobListFixture.h"

#include <atomic>

#include "StagedLogSystem.h"
#include "encsdk/EncodeRunKeys.h"
#include "engine/AudioPrefilters.h"
#include "engine/JobMedia.h"
#include "engine/JobSnapshots.h"
#include "engine/PrefilterRecords.h"
#include "engine/PrefilterSettings.h"
#include "foundation/LogBinding.h"

namespace {

using JobList = JobListTest;

TEST_F(JobList, NewJobsAreUntitledAndTheCounterAdvancesThroughTheDefaultJobFile) {
  ASSERT_EQ(product_->CreateDefaultJob(1), S_OK);
  ASSERT_EQ(product_->CreateDefaultJob(0), S_OK);
  EXPECT_EQ(NameOf(0), "Untitled 1");
  EXPECT_EQ(NameOf(1), "Untitled 2");
  EXPECT_EQ(LogLines("Couldn't find default job file .\\default.ctjf. Using defaults."), 2u);
  EXPECT_EQ(Selected(), std::vector<LONG>{1});

  WriteJobFile("default.ctjf", "Template", folder_ + "missing.avi");
  ASSERT_EQ(product_->CreateDefaultJob(1), S_OK);
  EXPECT_EQ(NameOf(2), "Untitled 3");
  EXPECT_EQ(Selected(), std::vector<LONG>{2}) << "the job from the default file is selected too";
  EXPECT_STREQ(product_->GetJobFileName(2), "") << "a job from the default file is untitled";
  EXPECT_EQ(product_->GetJobState(2), kJobNew);
  EXPECT_EQ(product_->GetJobState(3), 0);
  EXPECT_STREQ(product_->GetJobFileName(3), "");
}

// An input added with no job selected goes into the job made for it, also
// when that job comes from the default job file (it was added to none).
TEST_F(JobList, AnInputWithNoJobSelectedGoesIntoTheNewJobFromTheDefaultFile) {
  WriteJobFile("default.ctjf", "Template", folder_ + "missing.avi");
  WriteTextFile("talk.avi", "media");
  ASSERT_TRUE(Selected().empty());
  ASSERT_EQ(product_->AddInputFile((folder_ + "talk.avi").c_str(), 0), S_OK);
  ASSERT_EQ(product_->JobCount(), 1);
  EXPECT_EQ(Selected(), std::vector<LONG>{0});
  InterfacePtr<ITypedPropertyBag> input;
  ASSERT_EQ(product_->Job(0)->sdkJob->GetInput(input.Receive()), S_OK);
  const char* filename = nullptr;
  ASSERT_EQ(input->GetString("filename", &filename), S_OK);
  EXPECT_EQ(std::string(filename), folder_ + "talk.avi");
}

TEST_F(JobList, DuplicatesAreNamedCopyThenCopyNAndLeaveNoTemporaryFile) {
  WriteJobFile("clip.ctjf", "Clip", folder_ + "clip.avi");
  LONG clip = -1;
  ASSERT_EQ(product_->OpenJobFile("clip.ctjf", &clip, 0, nullptr), S_OK);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(product_->DuplicateJob(clip), S_OK);
  EXPECT_EQ(NameOf(1), "clip copy");
  EXPECT_EQ(NameOf(2), "clip copy 2");
  EXPECT_EQ(NameOf(3), "clip copy 3");
  EXPECT_STREQ(product_->GetJobFileName(1), "");
  EXPECT_EQ(CountMatchingFiles("*.tmp"), 0);
  EXPECT_EQ(product_->DuplicateJob(4), E_FAIL);
  EXPECT_EQ(product_->JobCount(), 4);
}

TEST_F(JobList, RemovingJobsTakesEachListedJobOnceAndSelectsTheFirstPlace) {
  for (int i = 0; i < 5; ++i) product_->CreateDefaultJob(0);
  ASSERT_EQ(product_->RemoveJobs(2, std::vector<LONG>{1, 3}.data(), 0, 1), S_OK);
  ASSERT_EQ(product_->JobCount(), 3);
  EXPECT_EQ(NameOf(0), "Untitled 1");
  EXPECT_EQ(NameOf(1), "Untitled 3");
  EXPECT_EQ(NameOf(2), "Untitled 5");
  EXPECT_EQ(Selected(), std::vector<LONG>{1});

  // A repeated index used to remove the job that moved into its place.
  ASSERT_EQ(product_->RemoveJobs(3, std::vector<LONG>{1, 1, 7}.data(), 0, 0), S_OK);
  ASSERT_EQ(product_->JobCount(), 2);
  EXPECT_EQ(NameOf(1), "Untitled 5");

  heard_.Clear();
  ASSERT_EQ(product_->RemoveJobs(2, std::vector<LONG>{1, 0}.data(), 0, 1), S_OK);
  EXPECT_EQ(product_->JobCount(), 0);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(heard_.Count("Main.ShowJobs 0"), 1u) << "the job display is cleared";
  EXPECT_EQ(heard_.Count("Main.SetJobList 0"), 1u);
}

TEST_F(JobList, AQueuedJobIsNotRemovedAndADequeuedOneLeavesNoQueueEntry) {
  const LONG running = AddJob({.name = "running", .stepMs = 400});
  const LONG waiting = AddJob({.name = "waiting"});
  product_->StartEncoding(running);
  ASSERT_TRUE(WaitForState(running, kJobEncoding));
  product_->QueueJob(waiting);
  EXPECT_EQ(product_->RemoveJobs(1, &waiting, 0, 0), E_FAIL);
  EXPECT_EQ(product_->RemoveJobs(1, &running, 0, 0), E_FAIL);
  EXPECT_EQ(product_->JobCount(), 2);

  product_->DequeueJob(waiting);
  ASSERT_EQ(product_->RemoveJobs(1, &waiting, 0, 0), S_OK);
  {
    std::lock_guard<std::mutex> guard(product_->Queue().Mutex());
    EXPECT_EQ(product_->Queue().Size(), 1u) << "only the running job's entry";
  }
  EXPECT_TRUE(WaitForRunEnd(running));
}

TEST_F(JobList, ChangedJobsAreAskedAboutBeforeTheyGo) {
  for (int i = 0; i < 3; ++i) product_->CreateDefaultJob(0);
  const std::vector<LONG> all{0, 1, 2};
  // No close warning registered: nobody can be asked, nothing is removed.
  EXPECT_EQ(product_->RemoveJobs(3, all.data(), 1, 0), E_FAIL);
  EXPECT_EQ(product_->JobCount(), 3);

  ASSERT_EQ(product_->RegisterManager(closeWarning_.Get(), "CloseWarn"), S_OK);
  warning_->answers = {kCloseSave};
  savePath_.clear();  // the save dialog is cancelled
  EXPECT_EQ(product_->RemoveJobs(3, all.data(), 1, 0), E_FAIL);
  EXPECT_EQ(product_->JobCount(), 3);

  // Save this and all later ones: one question, three files.
  heard_.Clear();
  warning_->answers = {kCloseSaveAll};
  savePath_ = folder_ + "saved.ctjf";
  ASSERT_EQ(product_->RemoveJobs(3, all.data(), 1, 0), S_OK);
  EXPECT_EQ(heard_.Count("CloseWarn.Ask 1"), 1u);
  EXPECT_EQ(heard_.Count("SaveDialog.title Save Job File"), 3u);
  EXPECT_EQ(heard_.Count("SaveDialog.file Untitled 1"), 1u);
  EXPECT_EQ(heard_.Count("SaveDialog.filter Morvane Kestrin Job Files (*.ctjf):*.ctjf:0"), 3u);
  EXPECT_EQ(heard_.Count("Main.AddRecentJob " + savePath_), 3u);
  EXPECT_TRUE(Exists(savePath_));
  EXPECT_EQ(product_->JobCount(), 0);
}

TEST_F(JobList, ClosingEveryJobAsksOnceForAllAndThenShutsDown) {
  product_->CreateDefaultJob(0);
  product_->CreateDefaultJob(0);
  ASSERT_EQ(product_->RegisterManager(closeWarning_.Get(), "CloseWarn"), S_OK);
  warning_->answers = {kCloseDontSave, kCloseCancel};
  EXPECT_EQ(product_->CloseAllJobs(), E_FAIL);
  EXPECT_EQ(heard_.Count("CloseWarn.Ask 1"), 2u);
  EXPECT_EQ(product_->JobCount(), 2);
  EXPECT_EQ(heard_.Count("Main.ShutdownComplete"), 0u);

  heard_.Clear();
  warning_->answers = {kCloseDontSaveAll};
  ASSERT_EQ(product_->CloseAllJobs(), S_OK);
  EXPECT_EQ(heard_.Count("CloseWarn.Ask 1"), 1u);
  EXPECT_TRUE(Selected().empty());
  EXPECT_TRUE(host_->PumpUntil([&] { return heard_.Count("Main.ShutdownComplete") == 1; }));
}

// A run stores what the job was run with; closing still asks about a job
// that was never saved, and not about one opened and run unchanged.
TEST_F(JobList, ARunLeavesANeverSavedJobChangedAndAnOpenedOneUnchanged) {
  WriteJobFile("clip.ctjf", "Clip", folder_ + "clip.avi");
  LONG opened = -1;
  ASSERT_EQ(product_->OpenJobFile("clip.ctjf", &opened, 0, nullptr), S_OK);
  const LONG fresh = AddJob({.name = "fresh"});
  for (LONG job : {opened, fresh}) {
    ASSERT_EQ(product_->StartEncoding(job), S_OK);
    ASSERT_TRUE(WaitForRunEnd(job));
  }
  // The worker lets the record go once the queue is empty.
  ASSERT_TRUE(host_->PumpUntil([&] {
    std::lock_guard<std::mutex> guard(product_->Queue().Mutex());
    return product_->Queue().Size() == 0;
  }));
  ASSERT_EQ(product_->RegisterManager(closeWarning_.Get(), "CloseWarn"), S_OK);
  warning_->answers = {kCloseCancel};
  EXPECT_EQ(product_->RemoveJobs(1, &fresh, 1, 0), E_FAIL);
  EXPECT_EQ(heard_.Count("CloseWarn.Ask 0"), 1u);
  EXPECT_EQ(product_->RemoveJobs(1, &opened, 1, 0), S_OK);
  EXPECT_EQ(heard_.Count("CloseWarn.Ask 0"), 1u) << "the opened job was asked about";
  EXPECT_EQ(product_->JobCount(), 1);
}

// A job of runs that last until they are stopped, saved so: "clip.ctjf" of
// a media file, with the audio gain and deinterlace prefilters.
class LongRunJob : public JobListTest {
 protected:
  LONG OpenLongRunJob() { return OpenClipJob(60000); }
  // The same job with encode steps of `stepMs`.
  LONG OpenClipJob(ULONG stepMs) {
    WriteTextFile("clip.avi", "media");
    WriteJobFile("clip.ctjf", "Clip", folder_ + "clip.avi", {kAudioGainName, kDeinterlaceName});
    LONG job = -1;
    EXPECT_EQ(product_->OpenJobFile("clip.ctjf", &job, 0, nullptr), S_OK);
    product_->Job(job)->sdkJob->SetUInt32(kEncodeStepKey, stepMs);
    EXPECT_EQ(product_->SerializeJob(job), S_OK);
    return job;
  }
  // The run is wholly over once its queue entry has gone.
  bool PumpUntilTheRunIsOver() {
    return host_->PumpUntil([&] {
      std::lock_guard<std::mutex> guard(product_->Queue().Mutex());
      return product_->Queue().Size() == 0;
    });
  }
};

// What a run does to its job for itself is no change: here it drops the
// limiter that does nothing, puts the level meters around where it stood
// and takes them away again. A change of the user's during a run still
// counts after it.
TEST_F(LongRunJob, TheRunsOwnPrefiltersAreNoChangeWhileItRunsNorAfterIt) {
  const LONG job = OpenLongRunJob();
  JobRecord* record = product_->Job(job);
  auto chain = InputChainOf(*record);
  ASSERT_TRUE(chain.IsSet());

  for (const bool renamed : {false, true}) {
    SCOPED_TRACE(renamed ? "renamed during the run" : "run unchanged");
    ASSERT_FALSE(JobChangedSinceSnapshot(*record));
    ASSERT_EQ(product_->StartEncoding(job), S_OK);
    ASSERT_TRUE(host_->PumpUntil([&] { return CountPrefilters(chain.Get(), kLevelMeterName) == 2; }));
    EXPECT_FALSE(JobChangedSinceSnapshot(*record)) << "the run's level meters count as a change";
    if (renamed) {
      record->sdkJob->SetString("name", "Renamed");
      EXPECT_TRUE(JobChangedSinceSnapshot(*record));
    }
    product_->StopJob(job);
    ASSERT_TRUE(PumpUntilTheRunIsOver());
    EXPECT_EQ(CountPrefilters(chain.Get(), kLevelMeterName), 0u);
    EXPECT_EQ(CountPrefilters(chain.Get(), kAudioGainName), 0u);
    EXPECT_EQ(JobChangedSinceSnapshot(*record), renamed);
  }
}

// The run's own prefilters, with the user's edit of the job coming in while
// the run changes them: a change on the worker holds after its prefilters
// until the GUI thread has made the edit; a change that the GUI thread runs
// cannot be held there, and the edit comes right after it.
class EditWhileTheRunChangesIt final : public PrefiltersSeam {
 public:
  EditWhileTheRunChangesIt(CKestrinProduct& product, bool atFinish) : run_(product), atFinish_(atFinish) {}
  ~EditWhileTheRunChangesIt() override { CloseHandle(edited_); }

  void PrepareAudioPrefilters(JobRecord* job) override {
    run_.PrepareAudioPrefilters(job);
    if (!atFinish_) Hold();
  }
  void FinishAudioPrefilters(JobRecord* job) override {
    run_.FinishAudioPrefilters(job);
    if (atFinish_) Hold();
  }
  bool Reached() const { return reached_; }
  void Edited() { SetEvent(edited_); }

 private:
  void Hold() {
    reached_ = true;
    if (GetCurrentThreadId() != gui_) WaitForSingleObject(edited_, INFINITE);
  }

  AudioPrefilters run_;
  const bool atFinish_;
  const DWORD gui_ = GetCurrentThreadId();
  HANDLE edited_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::atomic<bool> reached_{false};
};

struct EditRow {
  const char* name;
  bool atFinish;  // else as the run adds its level meters
};

void PrintTo(const EditRow& row, std::ostream* out) { *out << row.name; }

class EditDuringTheRunsChange : public LongRunJob, public testing::WithParamInterface<EditRow> {
 protected:
  ~EditDuringTheRunsChange() override {
    // The worker may still be held: it lets go before the seam goes.
    prefilters_.Edited();
    ReleaseProduct();
  }
  EditWhileTheRunChangesIt prefilters_{*product_, GetParam().atFinish};
};

// The edit stays a change, and the exit asks about the job, where the run's
// store after its change took the edit for saved.
TEST_P(EditDuringTheRunsChange, IsNotTakenForSaved) {
  const LONG job = OpenLongRunJob();
  JobRecord* record = product_->Job(job);
  ASSERT_FALSE(JobChangedSinceSnapshot(*record));
  auto chain = InputChainOf(*record);
  ASSERT_TRUE(chain.IsSet());
  product_->SetSeams(&views_, nullptr, &prefilters_, nullptr);

  ASSERT_EQ(product_->StartEncoding(job), S_OK);
  if (GetParam().atFinish) {
    ASSERT_TRUE(host_->PumpUntil([&] { return CountPrefilters(chain.Get(), kLevelMeterName) == 2; }));
    product_->StopJob(job);
  }
  ASSERT_TRUE(host_->PumpUntil([&] { return prefilters_.Reached(); }));
  record->sdkJob->SetString("name", "Renamed");
  prefilters_.Edited();
  if (!GetParam().atFinish) product_->StopJob(job);
  ASSERT_TRUE(PumpUntilTheRunIsOver());
  EXPECT_EQ(CountPrefilters(chain.Get(), kLevelMeterName), 0u);
  EXPECT_TRUE(JobChangedSinceSnapshot(*record));
  ASSERT_EQ(product_->RegisterManager(closeWarning_.Get(), "CloseWarn"), S_OK);
  warning_->answers = {kCloseCancel};
  EXPECT_EQ(product_->CloseAllJobs(), E_FAIL);
  EXPECT_EQ(heard_.Count("CloseWarn.Ask 0"), 1u);
}

INSTANTIATE_TEST_SUITE_P(JobList, EditDuringTheRunsChange,
                         testing::Values(EditRow{"AsTheRunAddsItsMeters", false},
                                         EditRow{"AsTheRunTakesThemAway", true}),
                         [](const testing::TestParamInfo<EditRow>& row) { return std::string(row.param.name); });

enum class EditMoment { kNone, kAsTheEncodeBegins, kWhileItEncodes, kAsTheJobShowsDone };

// The user's edit of the selected job, made once on the GUI thread in a step
// that the run waits for: as its encoding previews start, just before its
// encode; as the encode's start is shown (its run-started record, handled
// before the run may end); or as its previews stop, once the job shows done
// and before the run takes its audio prefilters away.
class EditAtTheRunsViews final : public JobViewsSeam {
 public:
  EditAtTheRunsViews(CKestrinProduct& product, EditMoment moment) : product_(product), moment_(moment) {}

  void SelectedJobStartedEncoding(JobRecord* job) override {
    if (moment_ == EditMoment::kAsTheEncodeBegins) Edit(job);
  }
  void EncodeStateDisplay() override {
    JobRecord* job = product_.SelectedJob();
    if (moment_ == EditMoment::kWhileItEncodes && product_.Queue().StateOf(job) == kJobEncoding) Edit(job);
  }
  void SelectedJobFinishedEncoding(JobRecord* job) override {
    if (moment_ == EditMoment::kAsTheJobShowsDone) Edit(job);
  }
  LONG stateAtTheEdit = 0;

 private:
  void Edit(JobRecord* job) {
    if (stateAtTheEdit != 0) return;
    stateAtTheEdit = product_.Queue().StateOf(job);
    job->sdkJob->SetString("name", "Renamed");
  }

  CKestrinProduct& product_;
  const EditMoment moment_;
};

struct RunEditRow {
  const char* name;
  EditMoment moment;
  LONG stateAtTheEdit;  // 0: no edit
  LONG afterwards;      // the state readiness gives the job after the run
};

void PrintTo(const RunEditRow& row, std::ostream* out) { *out << row.name; }

class EditAroundTheEncode : public LongRunJob, public testing::WithParamInterface<RunEditRow> {
 protected:
  // The product, which may still hold the seam, goes before it.
  ~EditAroundTheEncode() override { ReleaseProduct(); }
  EditAtTheRunsViews edits_{*product_, GetParam().moment};
};

// A done job is ready again when its settings changed since what its run
// encoded: an edit that the encode was given leaves it done, one made while
// it encoded or once the run showed done is to be encoded yet, where the
// worker's store after the run took it for encoded; the run's own audio
// prefilters are no change.
TEST_P(EditAroundTheEncode, MakesTheDoneJobReadyOnlyWhenTheEncodeDidNotHaveIt) {
  const LONG job = OpenClipJob(1);
  AddAudience(job, false);
  ASSERT_EQ(product_->SerializeJob(job), S_OK);
  JobRecord* record = product_->Job(job);
  auto chain = InputChainOf(*record);
  ASSERT_TRUE(chain.IsSet());
  product_->SelectJobs(&job, 1, 0);
  product_->SetSeams(&edits_, nullptr, nullptr, nullptr);

  ASSERT_EQ(product_->StartEncoding(job), S_OK);
  ASSERT_TRUE(WaitForRunEnd(job));
  ASSERT_EQ(StateOf(job), kJobDone);
  ASSERT_EQ(CountPrefilters(chain.Get(), kLevelMeterName), 0u);
  EXPECT_EQ(edits_.stateAtTheEdit, GetParam().stateAtTheEdit);

  // The job's next refresh, as the user's next click or edit brings it.
  product_->SetSeams(nullptr, nullptr, nullptr, nullptr);
  product_->Views().ReevaluateJobReadiness(job, false);
  EXPECT_EQ(StateOf(job), GetParam().afterwards);
  EXPECT_EQ(JobChangedSinceSnapshot(*record), GetParam().moment != EditMoment::kNone);
}

INSTANTIATE_TEST_SUITE_P(
    JobList, EditAroundTheEncode,
    testing::Values(RunEditRow{"Untouched", EditMoment::kNone, 0, kJobDone},
                    RunEditRow{"AsTheEncodeBegins", EditMoment::kAsTheEncodeBegins, kJobEncoding, kJobDone},
                    RunEditRow{"WhileItEncodes", EditMoment::kWhileItEncodes, kJobEncoding, kJobReady},
                    RunEditRow{"AsTheJobShowsDone", EditMoment::kAsTheJobShowsDone, kJobDone, kJobReady}),
    [](const testing::TestParamInfo<RunEditRow>& row) { return std::string(row.param.name); });

TEST_F(JobList, ADroppedFileBecomesACopyOfTheSelectedJobOrIsRefusedWithoutTrace) {
  WriteTextFile("talk.avi", "media");
  WriteTextFile("notes.txt", "plain text");
  WriteJobFile("clip.ctjf", "clip", folder_ + "talk.avi");
  LONG clip = -1;
  ASSERT_EQ(product_->OpenJobFile("clip.ctjf", &clip, 0, nullptr), S_OK);
  product_->SelectJobs(&clip, 1, 0);

  ASSERT_EQ(product_->AddInputFileAsJob((folder_ + "talk.avi").c_str(), 5, 1, 0), S_OK);
  ASSERT_EQ(product_->JobCount(), 2);
  EXPECT_EQ(NameOf(1), "Untitled 1");
  EXPECT_STREQ(product_->GetJobFileName(1), "");
  JobRecord* copy = product_->Job(1);
  ASSERT_EQ(copy->outputs.size(), 1u);
  const char* output = nullptr;
  ASSERT_EQ(copy->outputs[0]->GetString("filename", &output), S_OK);
  EXPECT_EQ(std::string(output), folder_ + "talk.kv");
  EXPECT_EQ(CountMatchingFiles("*.ctjf"), 1) << "the clone's file is gone";

  // A file without media: the job made for it goes again, the selection stays.
  heard_.Clear();
  EXPECT_EQ(product_->AddInputFileAsJob((folder_ + "notes.txt").c_str(), 2, 1, 0), E_FAIL);
  EXPECT_EQ(product_->JobCount(), 2);
  EXPECT_EQ(Selected(), std::vector<LONG>{clip});
  EXPECT_EQ(heard_.Count("Main.ShowErrorText The file " + folder_ +
                         "notes.txt does not contain recognized data for encoding.  See log for details."),
            1u);
  // Without a single selected job the new job is a default one.
  product_->SelectJobs(nullptr, 0, 0);
  ASSERT_EQ(product_->AddInputFileAsJob((folder_ + "talk.avi").c_str(), 7, 0, 0), S_OK);
  EXPECT_EQ(NameOf(2), "Untitled 3");
  EXPECT_EQ(product_->GetInputCount(2), 1);
  // The copy of a job with a VBR audience writes the VBR kind of file.
  AddAudience(clip, true);
  product_->SelectJobs(&clip, 1, 0);
  ASSERT_EQ(product_->AddInputFileAsJob((folder_ + "talk.avi").c_str(), 9, 1, 0), S_OK);
  ASSERT_EQ(product_->Job(3)->outputs.size(), 1u);
  ASSERT_EQ(product_->Job(3)->outputs[0]->GetString("filename", &output), S_OK);
  EXPECT_EQ(std::string(output), folder_ + "talk.kvvb");
}

TEST_F(JobList, SelectingTwoJobsOutOfOrderSortsThemAndShowsNoSingleJob) {
  for (int i = 0; i < 4; ++i) product_->CreateDefaultJob(0);
  heard_.Clear();
  product_->SelectJobs(std::vector<LONG>{3, 1}.data(), 2, 0);
  EXPECT_EQ(product_->GetSelectedJobCount(), 2);
  EXPECT_EQ(Selected(), (std::vector<LONG>{3, 1})) << "the first selected job last";
  EXPECT_TRUE(product_->IsJobSelected(1));
  EXPECT_FALSE(product_->IsJobSelected(2));
  // Room for one gets the first selected job only.
  LONG one = -1;
  LONG room = 1;
  EXPECT_EQ(product_->GetSelectedJobs(&one, &room), S_OK);
  EXPECT_EQ(room, 1);
  EXPECT_EQ(one, 1);

  EXPECT_EQ(heard_.Count("ShowSelection 2 0"), 1u);
  EXPECT_EQ(heard_.Count("Main.SetOutputs 0"), 1u);
  EXPECT_EQ(heard_.Count("Readiness 1 0"), 1u);
  EXPECT_EQ(heard_.Count("Readiness 3 0"), 0u);
  EXPECT_EQ(heard_.Count("SelectionViews"), 0u) << "no view refresh without notify";
  KSO_LOG(kLogDiagnostic1, "after selecting two");
  auto lines = testsupport::RecordsStartingWith(testsupport::LogRecords().Get(), "after selecting two");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_STREQ(lines[0].threadName, "Unknown");

  // The same single job again changes and refreshes nothing.
  const LONG two = 2;
  product_->SelectJobs(&two, 1, 1);
  heard_.Clear();
  product_->SelectJobs(&two, 1, 1);
  EXPECT_TRUE(heard_.Entries().empty());
}

}  // namespace
