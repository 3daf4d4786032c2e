// The readiness rule on the real product and SDK stand-in: what makes a job
// ready, and the states it may change (never a queued or encoding job's).
#include <gtest/gtest.h>

#include "JobPartsFixture.h"
#include "TestText.h"
#include "engine/JobSnapshots.h"
#include "jobmodel/DestinationFace.h"

namespace {

class JobReadiness : public JobPartsTest {
 protected:
  // A selected job with a usable input, one file destination and one
  // constant-bit-rate audience: ready.
  LONG ReadyJob() {
    const LONG job = NewJob();
    Select({job});
    GiveInput(job, MakeInput({{"filename", MakeFile("in.avi").c_str()}, {"pluginType", "avFileInput"}}).Get());
    AddAudience(job, false);
    EXPECT_EQ(product_->AddDestinationFile((Folder() + "out.kv").c_str(), nullptr), S_OK);
    return job;
  }
  void AddLegacyPush(LONG index) {
    auto settings = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
    settings->SetString("pluginType", "k4PushServer");
    InterfacePtr<IUnknown> made;
    InterfacePtr<ITypedPropertyBag> destination;
    sdk_.Factory()->CreateFromProperties(CLSID_KVDestination, settings.Get(), made.Receive(), 1, 0);
    destination.QueryFrom(made.Get());
    InterfacePtr<IKVMediaProfile> profile;
    JobAt(index)->sdkJob->GetMediaProfile(0, profile.Receive());
    profile->AppendDestination(destination.Get());
  }
  LONG Reevaluate(LONG index, LONG state) {
    JobAt(index)->state = state;
    product_->Views().ReevaluateJobReadiness(index, true);
    return StateOf(index);
  }
};

TEST_F(JobReadiness, WhatMakesAJobReady) {
  struct Case {
    const char* what;
    std::function<void(LONG)> spoil;
    LONG expected;
  } cases[] = {
      {"ready", [](LONG) {}, kJobReady},
      {"a failed output", [this](LONG job) { JobAt(job)->outputStates[0].state = 6; }, kJobNew},
      {"VBR with legacy push",
       [this](LONG job) {
         AddAudience(job, true);
         AddLegacyPush(job);
       },
       kJobNew},
      {"legacy push alone", [this](LONG job) { AddLegacyPush(job); }, kJobReady},
      {"no input", [this](LONG job) { JobAt(job)->inputs.clear(); }, kJobNew},
      {"an unusable input",
       [this](LONG job) { GiveInput(job, MakeInput({{"pluginType", "avFileInput"}}).Get()); },
       kJobNew},
  };
  for (const Case& c : cases) {
    const LONG job = ReadyJob();
    c.spoil(job);
    EXPECT_EQ(Reevaluate(job, kJobNew), c.expected) << c.what;
  }
  // No audience, no readiness.
  const LONG job = NewJob();
  Select({job});
  GiveInput(job, MakeInput({{"filename", MakeFile("in.avi").c_str()}, {"pluginType", "avFileInput"}}).Get());
  ASSERT_EQ(product_->AddDestinationFile((Folder() + "out.kv").c_str(), nullptr), S_OK);
  EXPECT_EQ(Reevaluate(job, kJobReady), kJobNew);
}

TEST_F(JobReadiness, OnlyNewReadyDoneAndFailedJobsChangeState) {
  const LONG job = ReadyJob();
  JobAt(job)->inputs.clear();  // not ready
  for (LONG state : {kJobQueued, kJobEncoding, kJobPaused, kJobState7}) {
    heard_.Clear();
    EXPECT_EQ(Reevaluate(job, state), state);
    EXPECT_EQ(heard_.Count("Main.SetEncodeState 3,1"), 0u) << state;
  }
  for (LONG state : {kJobNew, kJobReady, kJobDone, kJobError}) {
    heard_.Clear();
    EXPECT_EQ(Reevaluate(job, state), kJobNew);
    EXPECT_GE(heard_.Count("Main.SetEncodeState 3,1"), 1u) << state;
  }
  // A failed job that is ready again keeps its state until it is run.
  const LONG ready = ReadyJob();
  EXPECT_EQ(Reevaluate(ready, kJobError), kJobError);
}

TEST_F(JobReadiness, ADoneJobStaysDoneUntilItsSettingsChange) {
  // Done stays until the settings change since the run, whatever was saved.
  const LONG job = ReadyJob();
  StoreRunSnapshot(*JobAt(job));
  EXPECT_EQ(Reevaluate(job, kJobDone), kJobDone);
  product_->SetTitle(testsupport::MakeText("Changed").Get());
  EXPECT_EQ(StateOf(job), kJobReady);
  // Without a run's snapshot a done job counts as changed.
  JobAt(job)->RunSnapshot().Release();
  EXPECT_EQ(Reevaluate(job, kJobDone), kJobReady);
}

}  // namespace
