// The selected job's previews on the SDK stand-in's sink hosts, with
// recording preview windows: the modes each window is left in, the sinks
// attached, the output sink's size and the wait for the crop window.
#include <gtest/gtest.h>

#include "JobPartsFixture.h"
#include "PreviewDoubles.h"
#include "engine/JobBags.h"
#include "engine/JobQueries.h"
#include "jobmodel/PreviewSinkFaces.h"

namespace {

class MediaPreviewsTest : public JobPartsTest {
 protected:
  MediaPreviewsTest() : named_(MakeRef<IPlayerRegistry, RecordingNamedComponents>(heard_)) {
    host_->Provide(CLSID_PlayerRegistry, named_.Get());
    product_->Previews().FindWindows();
  }
  RecordingPreviewWindow& Window(const char* name) {
    return static_cast<RecordingNamedComponents*>(named_.Get())->Window(name);
  }
  // A selected job whose input is a file of that name.
  LONG JobWithFile(const char* file) {
    const LONG job = NewJob();
    input_ = MakeInput({{"pluginType", "avFileInput"}, {"filename", MakeFile(file).c_str()}});
    GiveInput(job, input_.Get());
    Select({job});
    return job;
  }
  ULONG InputSinks() {
    InterfacePtr<IKVSinkHost> host;
    host.QueryFrom(input_.Get());
    return host->GetSinkCount();
  }
  ULONG OutputSinks(LONG job) {
    InterfacePtr<IKVSinkHost> host;
    host.QueryFrom(JobAt(job)->sdkJob.Get());
    return host->GetSinkCount();
  }
  InterfacePtr<IPlayerRegistry> named_;
  InterfacePtr<IKVFilterChain> input_;
};

TEST_F(MediaPreviewsTest, TheWindowsStartOffAndTheMainWindowGetsTheirs) {
  for (const char* name : {"pre", "post", "crop"}) EXPECT_EQ(Window(name).Mode(), kPreviewOff) << name;
  EXPECT_EQ(heard_.Count("Main.SetInputPreviewWindow"), 1u);
  EXPECT_EQ(heard_.Count("Main.SetOutputPreviewWindow"), 1u);
}

TEST_F(MediaPreviewsTest, TheInputPreviewFollowsItsSwitch) {
  JobWithFile("clip.avi");
  Window("crop").reportedMode = kPreviewStopped;
  ASSERT_EQ(product_->SetInputMonitor(0), S_OK);
  product_->Previews().RefreshPreviews();
  EXPECT_EQ(Window("pre").Mode(), kPreviewInputOnly);
  EXPECT_EQ(InputSinks(), 0u);

  ASSERT_EQ(product_->SetInputMonitor(1), S_OK);
  EXPECT_EQ(Window("pre").Mode(), kPreviewRunning);
  EXPECT_TRUE(product_->Previews().InputPreviewRunning());
  EXPECT_EQ(InputSinks(), 1u);

  ASSERT_EQ(product_->SetInputMonitor(0), S_OK);
  EXPECT_EQ(Window("pre").Mode(), kPreviewInputOnly);
  EXPECT_EQ(InputSinks(), 0u);
}

TEST_F(MediaPreviewsTest, ChoosingAJobRunsItsInputPreview) {
  Window("crop").reportedMode = kPreviewStopped;
  const LONG job = NewJob();
  input_ = MakeInput({{"pluginType", "avFileInput"}, {"filename", MakeFile("clip.avi").c_str()}});
  GiveInput(job, input_.Get());
  Select({});
  ASSERT_EQ(product_->SelectJobs(&job, 1, 1), S_OK);
  EXPECT_EQ(Window("pre").Mode(), kPreviewRunning);
  EXPECT_TRUE(product_->Previews().InputPreviewRunning());
}

TEST_F(MediaPreviewsTest, AnAudioOrBrokenInputShowsNoPicture) {
  struct Case {
    const char* file;
    LONG kind;
  } cases[] = {{"song.wav", 2}, {"notes.txt", 0}};
  for (const Case& c : cases) {
    JobWithFile(c.file);
    heard_.Clear();
    product_->Previews().RefreshPreviews();
    product_->Previews().RefreshOutputPreview();
    EXPECT_EQ(InputSinks(), 0u) << c.file;
    EXPECT_EQ(heard_.Count("Main.SetOutputPreviewKind " + std::to_string(c.kind)), 1u) << c.file;
  }
  EXPECT_EQ(Window("post").Mode(), kPreviewOff);
}

TEST_F(MediaPreviewsTest, TheMainWindowHearsTheInputsKindAndItsPictureSize) {
  struct Case {
    const char* file;
    LONG kind;
    ULONG width;  // 0: no sink settings
  } cases[] = {{"clip.avi", 1, 320}, {"song.wav", 2, 0}, {"notes.txt", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    JobWithFile(c.file);
    heard_.Clear();
    main_->inputSinkSettings.Release();
    main_->handedReferences.clear();
    product_->Views().RefreshSelectedJob(false);
    EXPECT_EQ(heard_.Count("Main.SetInputPreviewKind " + std::to_string(c.kind)), 1u);
    // The output pane is told what it will show too.
    EXPECT_EQ(heard_.Count("Main.SetOutputPreviewKind " + std::to_string(c.kind)), 1u);
    ASSERT_EQ(main_->inputSinkSettings.IsSet(), c.width != 0);
    if (!c.width) continue;
    EXPECT_EQ(BagText(main_->inputSinkSettings.Get(), "MediaFormat"), "UncompressedVideo");
    ULONG width = 0;
    main_->inputSinkSettings->GetUInt32("videoFrameWidth", &width);
    EXPECT_EQ(width, c.width);
    // The input's and the output's settings, each with a reference of its own.
    EXPECT_EQ(main_->handedReferences, std::vector<ULONG>(2, 2u));
  }
}

TEST_F(MediaPreviewsTest, ANotEncodingJobLeavesTheOutputOff) {
  const LONG job = JobWithFile("clip.avi");
  heard_.Clear();
  EXPECT_EQ(product_->Previews().StartOutputPreview(JobAt(job)), S_OK);
  EXPECT_EQ(Window("post").Mode(), kPreviewOff);
  EXPECT_EQ(heard_.Count("Main.SetOutputPreviewKind 2"), 1u);
  EXPECT_EQ(OutputSinks(job), 0u);
}

TEST_F(MediaPreviewsTest, AnEncodingJobShowsItsOutputAndItsAudiences) {
  const LONG job = JobWithFile("clip.avi");
  AddAudience(job, false);
  AddAudience(job, true);
  JobAt(job)->MonitoredAudience() = 1;
  JobAt(job)->state = kJobEncoding;
  heard_.Clear();
  product_->Previews().SelectedJobStartedEncoding(JobAt(job));
  EXPECT_EQ(Window("post").Mode(), kPreviewRunning);
  EXPECT_EQ(Window("pre").Mode(), kPreviewRunning);
  EXPECT_EQ(OutputSinks(job), 1u);
  // The input keeps the "pre" and the "crop" sinks.
  EXPECT_EQ(InputSinks(), 2u);
  EXPECT_EQ(heard_.Count("Main.SelectAudienceRow 1"), 1u);
  ASSERT_TRUE(main_->outputSinkSettings.IsSet());
  // Each hand-over: the engine's own reference and the one the manager releases.
  ASSERT_FALSE(main_->handedReferences.empty());
  EXPECT_EQ(main_->handedReferences, std::vector<ULONG>(main_->handedReferences.size(), 2u));
  EXPECT_EQ(BagText(main_->outputSinkSettings.Get(), "MediaFormat"), "UncompressedVideo");
  LONG interval = -1;
  main_->outputSinkSettings->GetInt32("sinkUpdateInterval", &interval);
  EXPECT_EQ(interval, 0);
  ULONG frameWidth = 0, outputWidth = 1;
  main_->outputSinkSettings->GetUInt32("videoFrameWidth", &frameWidth);
  main_->outputSinkSettings->GetUInt32("outputWidth", &outputWidth);
  EXPECT_EQ(frameWidth, outputWidth) << "the output pane shows the output picture's size";
  // The main window manager releases what it is handed: each time a
  // reference of its own beside the engine's.
  ASSERT_FALSE(main_->handedReferences.empty());
  for (ULONG references : main_->handedReferences) EXPECT_EQ(references, 2u);

  // A new monitored audience restarts the output preview; one past 30 is 0.
  EXPECT_EQ(product_->SetMonitoredAudience(31), S_OK);
  EXPECT_EQ(JobAt(job)->MonitoredAudience(), 0);
  EXPECT_EQ(OutputSinks(job), 1u);

  product_->Previews().SelectedJobFinishedEncoding(JobAt(job));
  EXPECT_EQ(Window("post").Mode(), kPreviewStopped);
  EXPECT_EQ(OutputSinks(job), 0u);
  EXPECT_GE(heard_.Count("Main.ClearAudienceRows"), 1u);
}

// A host without the named preview windows: nothing to attach, and the
// encoding job's audiences still show.
using PreviewsWithoutWindows = JobPartsTest;

TEST_F(PreviewsWithoutWindows, AnEncodingJobShowsItsAudiencesWithoutAnOutputWindow) {
  product_->Previews().FindWindows();
  const LONG job = NewJob();
  GiveInput(job, MakeInput({{"pluginType", "avFileInput"}, {"filename", MakeFile("clip.avi").c_str()}}).Get());
  Select({job});
  AddAudience(job, false);
  JobAt(job)->state = kJobEncoding;
  heard_.Clear();
  EXPECT_EQ(product_->Previews().StartOutputPreview(JobAt(job)), S_OK);
  EXPECT_EQ(heard_.Count("Main.SelectAudienceRow 0"), 1u);
  EXPECT_EQ(LogLines("Couldn't start video output preview"), 0u);
  InterfacePtr<IKVSinkHost> host;
  ASSERT_EQ(host.QueryFrom(JobAt(job)->sdkJob.Get()), S_OK);
  EXPECT_EQ(host->GetSinkCount(), 0u);
}

TEST_F(MediaPreviewsTest, TheOutputSinkSizeFollowsTheStoredSizeTheCropOrTheSource) {
  struct Case {
    ULONG storedWidth, storedHeight;
    bool cropped;
    ULONG displayWidth;
    ULONG width, height;
  } cases[] = {
      {0, 0, false, 0, 320, 240},      // the frame
      {0, 0, false, 640, 640, 480},    // the display size
      {0, 0, true, 640, 100, 50},      // the crop before the display size
      {160, 0, false, 0, 160, 120},    // one stored side, the source's ratio
      {0, 60, true, 0, 120, 60},       // ... of the cropped picture
      {200, 100, false, 0, 200, 100},  // both stored
  };
  for (const Case& c : cases) {
    const LONG job = JobWithFile("clip.avi");
    if (c.displayWidth) {
      input_->SetUInt32("videoPlayerDisplayWidth", c.displayWidth);
      input_->SetUInt32("videoPlayerDisplayHeight", c.displayWidth * 3 / 4);
    }
    if (c.cropped) {
      ASSERT_EQ(product_->SetInputCropping(1, 10, 10, 110, 60), S_OK);
    }
    InterfacePtr<IKVAudienceCollection> audiences;
    MediaProfileOf(*JobAt(job))->GetAudiences(audiences.Receive());
    if (c.storedWidth) audiences->SetUInt32("outputWidth", c.storedWidth);
    if (c.storedHeight) audiences->SetUInt32("outputHeight", c.storedHeight);
    ULONG width = 0, height = 0;
    MediaPreviews::OutputSinkSize(JobAt(job), &width, &height);
    EXPECT_EQ(width, c.width) << c.storedWidth << "x" << c.storedHeight;
    EXPECT_EQ(height, c.height) << c.storedWidth << "x" << c.storedHeight;
  }
}

TEST_F(MediaPreviewsTest, TheCaptureStopWaitsForTheCropWindowAtMost300Checks) {
  JobWithFile("clip.avi");
  ASSERT_EQ(product_->SetInputMonitor(0), S_OK);
  Window("crop").reportedMode = kPreviewStopped;
  product_->Previews().RefreshPreviews();
  EXPECT_EQ(Window("crop").modeChecks, 1);
  EXPECT_FALSE(product_->Previews().CapturePreviewStarted());

  Window("crop").reportedMode = kPreviewRunning;
  Window("crop").modeChecks = 0;
  product_->Previews().RefreshPreviews();
  EXPECT_EQ(Window("crop").modeChecks, 300);
  EXPECT_FALSE(product_->Previews().CapturePreviewStarted());
}

TEST_F(MediaPreviewsTest, ACaptureInputKeepsItsDeviceRunningForThePreview) {
  const LONG job = NewJob();
  input_ = MakeInput({{"pluginType", "captureInput"}, {"videoDeviceID", "Stand-in Camera"}});
  GiveInput(job, input_.Get());
  Select({job});
  product_->Previews().RefreshPreviews();
  EXPECT_TRUE(product_->Previews().CapturePreviewStarted());
  EXPECT_EQ(Window("crop").modeChecks, 0);
  product_->Previews().StopPreviews();
  EXPECT_FALSE(product_->Previews().CapturePreviewStarted());
}

TEST_F(MediaPreviewsTest, PreviewRectanglesNeedAComponent) {
  POINT position{};
  SIZE size{};
  EXPECT_EQ(product_->GetInputPreviewRectangle(&position, &size), E_FAIL);
  EXPECT_EQ(product_->GetOutputPreviewRectangle(nullptr, &size), E_POINTER);
}

}  // namespace
