// The selection hands capture devices from the job left to the job
// selected, through the device registry and the stand-in's capture inputs.
#include "JobListFixture.h"
#include "jobmodel/FilterChainFace.h"

namespace {

// Builds jobs that all name the same camera and microphone, so selecting one after another makes
// them compete for the devices. The tests then read three results: the status of each job's input,
// the owner the registry names for a device, and the calls the main window heard.
class CaptureHandOver : public JobListTest {
 protected:
  // A job whose input captures from the stand-in's camera and microphone;
  // with `asleep` the input gives its devices back at once.
  LONG CaptureJob(const char* name, bool asleep) {
    auto settings = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
    settings->SetString("pluginType", "captureInput");
    settings->SetString("audioDeviceID", "Stand-in Microphone");
    settings->SetString("videoDeviceID", "Stand-in Camera");
    InterfacePtr<IUnknown> made;
    InterfacePtr<ITypedPropertyBag> input;
    EXPECT_EQ(sdk_.Factory()->CreateFromProperties(CLSID_KVInput, settings.Get(), made.Receive(), 1, 0), S_OK);
    // The same input object seen through its property bag, which both the encoder job and the
    // record take below.
    input.QueryFrom(made.Get());
    if (asleep) {
      InterfacePtr<IKVCaptureInput> capture;
      EXPECT_EQ(capture.QueryFrom(made.Get()), S_OK);
      capture->GiveBackDevices();
    }
    auto record = std::make_unique<JobRecord>();
    record->sdkJob = sdk_.Create<IKVJob>(CLSID_KVJob);
    record->sdkJob->SetString("name", name);
    record->sdkJob->SetInput(input.Get());
    record->inputs.push_back(input);
    return product_->AddJob(std::move(record));
  }
  // Asks the encoder job for its input each time, so the status is the present one; a failed read
  // gives an empty string.
  std::string StatusOf(LONG index) {
    InterfacePtr<ITypedPropertyBag> input;
    const char* status = nullptr;
    product_->Job(index)->sdkJob->GetInput(input.Receive());
    return SUCCEEDED(input->GetString("Status", &status)) ? status : "";
  }
  // The registry knows owners by their encoder job, not by the JobRecord, so the two are compared
  // as IUnknown pointers.
  bool Owns(LONG index, const char* device) {
    return product_->Devices().OwnerOf(device).Get() == static_cast<IUnknown*>(product_->Job(index)->sdkJob.Get());
  }
};

TEST_F(CaptureHandOver, TheLeftJobGivesItsDevicesToTheSleepingJobSelected) {
  const LONG sleeping = CaptureJob("second", true);
  const LONG awake = CaptureJob("first", false);
  ASSERT_EQ(StatusOf(awake), "Okay");
  product_->SelectJobs(&awake, 1, 1);
  ASSERT_TRUE(Owns(awake, "Stand-in Camera"));
  // Drops the calls of the first selection, so the counts below cover the hand-over alone.
  heard_.Clear();

  product_->SelectJobs(&sleeping, 1, 1);
  EXPECT_EQ(StatusOf(awake), "Hibernating");
  EXPECT_EQ(StatusOf(sleeping), "Okay") << "started again";
  EXPECT_TRUE(Owns(sleeping, "Stand-in Camera"));
  EXPECT_TRUE(Owns(sleeping, "Stand-in Microphone"));
  EXPECT_EQ(heard_.Count("ClearCaptureMenus"), 1u) << "the left job's";
  EXPECT_EQ(heard_.Count("ShowCaptureMenus"), 1u) << "the selected job's";
  EXPECT_EQ(heard_.Count("Main.SetCaptureDeviceUnavailable 1"), 0u);
  EXPECT_EQ(heard_.Count("Main.SetCaptureDeviceUnavailable 0"), 2u);
}

// The camera's holder is an encoder job outside the product's list, so no change of selection can
// make it give the device up.
TEST_F(CaptureHandOver, ACameraHeldByAnotherJobKeepsTheSelectedInputAsleep) {
  const LONG sleeping = CaptureJob("second", true);
  auto encoder = sdk_.Create<IKVJob>(CLSID_KVJob);
  encoder->AddRef();  // taken over by the registry
  ASSERT_EQ(product_->Devices().Acquire("Stand-in Camera", encoder.Get(), 1), S_OK);
  heard_.Clear();
  product_->SelectJobs(&sleeping, 1, 1);
  EXPECT_EQ(StatusOf(sleeping), "Hibernating");
  // The failed wake-up must leave the holder in place, not push it out.
  EXPECT_TRUE(product_->Devices().OwnerOf("Stand-in Camera").Get() == static_cast<IUnknown*>(encoder.Get()));
  EXPECT_EQ(heard_.Count("ClearCaptureMenus"), 1u);
  EXPECT_EQ(heard_.Count("Main.SetCaptureDeviceUnavailable 1"), 1u);
}

// The counterpart of the first test: there the job left falls asleep and its menus are cleared; a
// queued job keeps its input awake and its devices owned.
TEST_F(CaptureHandOver, AQueuedCaptureJobKeepsItsDevicesWhenLeft) {
  const LONG capture = CaptureJob("queued", false);
  const LONG other = AddJob({.name = "other"});
  product_->SelectJobs(&capture, 1, 1);
  {
    // The state is written under the queue's mutex, in a block of its own so that the lock is gone
    // before SelectJobs runs.
    std::lock_guard<std::mutex> guard(product_->Queue().Mutex());
    product_->Job(capture)->state = kJobQueued;
  }
  heard_.Clear();
  product_->SelectJobs(&other, 1, 1);
  EXPECT_EQ(StatusOf(capture), "Okay");
  EXPECT_TRUE(Owns(capture, "Stand-in Camera"));
  EXPECT_EQ(heard_.Count("ClearCaptureMenus"), 0u);
  {
    std::lock_guard<std::mutex> guard(product_->Queue().Mutex());
    // Back to ready, so the fixture is not torn down with a job still queued.
    product_->Job(capture)->state = kJobReady;
  }
}

}  // namespace
