/*
 * Puts a manager on a site that offers fakes, so a test can drive it and read the outcome from
 * recorded calls. SetUp provides both services before SetSite. After that a test registers actors
 * by role, fills the product's job list and passes it to the manager with ShowJobs.
 */
#pragma once
// The main window manager with a recording product, recording preferences
// and one recording actor per role a test registers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeObject.h"
#include "FakeSite.h"
#include "RecordingActor.h"
#include "RecordingPreferences.h"
#include "RecordingProduct.h"
#include "StagedBroker.h"
#include "StagedEncoderSdk.h"
#include "kestrin/KestrinPreferences.h"
#include "mainwindow/MainWindowManager.h"

class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseStagedBroker();
    site_->Provide(CLSID_KestrinProduct, product_);
    site_->Provide(CLSID_PreferencesHandler, preferences_);
    // A failed ASSERT ends SetUp here, and GoogleTest then skips the test body.
    ASSERT_EQ(manager_->SetSite(site_), S_OK);
  }

  testsupport::FakeRef<RecordingActor> Register(const char* role) {
    auto actor = testsupport::MakeFake<RecordingActor>();
    EXPECT_EQ(manager_->RegisterActor(actor, role), S_OK);
    return actor;
  }
  // The reference stays good while more jobs are added, since the product's list holds pointers to
  // the records.
  JobRecord& AddJob(LONG state, const char* name = nullptr) {
    JobRecord& job = product_->AddJob(state);
    job.sdkJob = sdk_.Create<IKVJob>(CLSID_KVJob);
    if (name) job.sdkJob->SetString("name", name);
    return job;
  }
  std::vector<JobRecord*> Jobs() {
    std::vector<JobRecord*> jobs;
    for (auto& job : product_->jobs) jobs.push_back(job.get());
    return jobs;
  }
  void ShowJobs() {
    // Gathered afresh for each call, so jobs added since the last one are included; with no jobs
    // both ends are equal.
    const std::vector<JobRecord*> jobs = Jobs();
    manager_->ShowJobs(jobs.data(), jobs.data() + jobs.size(), -1);
  }
  InterfacePtr<ITypedPropertyBag> Bag() { return sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag); }

  testsupport::StagedEncoderSdk sdk_;
  testsupport::FakeRef<testsupport::FakeSite> site_ = testsupport::MakeFake<testsupport::FakeSite>();
  testsupport::FakeRef<RecordingProduct> product_ = testsupport::MakeFake<RecordingProduct>();
  testsupport::FakeRef<RecordingPreferences> preferences_ = testsupport::MakeFake<RecordingPreferences>();
  testsupport::FakeRef<MainWindowManager> manager_ = testsupport::MakeFake<MainWindowManager>();
};

