// The selected job's previews on the SDK stand-in's sink hosts, with
// recording preview windows: the modes each window is left in, the sinks
// attached, the output sink's size and the wait for the crop window.
#include <gtest/gtest.h>

#include <algorithm>

#include "JobPartsFixture.h"
#include "PreviewDoubles.h"
#include "RecordingMeters.h"
#include "engine/JobBags.h"
#include "engine/JobQueries.h"
#include "jobmodel/PreviewSinkFaces.h"

namespace {

// Where the entry first is in the journal; its length when it is not there.
size_t FirstAt(const std::vector<std::string>& entries, const std::string& entry) {
  // A missing entry gets a position behind all present ones. Order checks can compare the results
  // directly, but a result must be checked against entries.size() before it is used as an index.
  return static_cast<size_t>(std::find(entries.begin(), entries.end(), entry) - entries.begin());
}

// A device's dialogs: the first `failures` showings fail, a later one gives
// the input the picture width of a format dialog.
class ScriptedDialogs final : public RefObject<IKVCaptureDialogControl> {
 public:
  ScriptedDialogs(ITypedPropertyBag* input, int failures, ULONG width)
      : input_(input), failures_(failures), width_(width) {}
  HRESULT STDMETHODCALLTYPE ShowDialog(LONG, LONG_PTR) override {
    ++shown;
    // The counter drops at each showing. With failures at 1, the first showing sees 1 and fails;
    // the second sees 0 and stores the width. With 0, the first showing already succeeds.
    if (failures_-- > 0) return E_FAIL;
    return input_->SetUInt32("inputWidth", width_);
  }
  int shown = 0;

 private:
  ITypedPropertyBag* input_;  // outlives the dialogs
  int failures_;
  ULONG width_;
};

class MediaPreviewsTest : public JobPartsTest {
 protected:
  // The registry is provided before FindWindows runs, so that the windows the product finds are
  // the recording ones Window() hands to the tests.
  MediaPreviewsTest() : named_(MakeRef<IPlayerRegistry, RecordingNamedComponents>(heard_)) {
    host_->Provide(CLSID_PlayerRegistry, named_.Get());
    product_->Previews().FindWindows();
    // The crop window has its still at once: no refresh waits for it.
    Window("crop").reportedMode = kPreviewStopped;
  }
  // Only tests that look for meter entries call this; it must come before the refresh whose
  // "Meters.Stop" they expect.
  void RegisterMeters() {
    meters_ = MakeRef<IKestrinAudioVisualizationManager, RecordingMeters>(heard_);
    ASSERT_EQ(product_->RegisterManager(meters_.Get(), "AudioVisualizationManagerInterface"), S_OK);
  }
  // The cast holds because the constructor makes named_ as a RecordingNamedComponents and nothing
  // replaces it.
  RecordingPreviewWindow& Window(const char* name) {
    return static_cast<RecordingNamedComponents*>(named_.Get())->Window(name);
  }
  // A selected job whose input is a file of that name.
  LONG JobWithFile(const char* file) {
    // input_ is replaced at each call, so after several calls InputSinks() counts the sinks of the
    // newest input only. The input is given to the job before the selection, so the job is
    // complete when it is selected.
    const LONG job = NewJob();
    input_ = MakeInput({{"pluginType", "avFileInput"}, {"filename", MakeFile(file).c_str()}});
    GiveInput(job, input_.Get());
    Select({job});
    return job;
  }
  ULONG InputSinks() {
    // Needs input_ to be set, by JobWithFile or by the test itself.
    InterfacePtr<IKVSinkHost> host;
    host.QueryFrom(input_.Get());
    return host->GetSinkCount();
  }
  ULONG OutputSinks(LONG job) {
    // Output sinks are counted on the SDK job, input sinks on the input's filter chain; the two
    // counts are independent.
    InterfacePtr<IKVSinkHost> host;
    host.QueryFrom(JobAt(job)->sdkJob.Get());
    return host->GetSinkCount();
  }
  InterfacePtr<IPlayerRegistry> named_;
  InterfacePtr<IKVFilterChain> input_;
  InterfacePtr<IKestrinAudioVisualizationManager> meters_;
};

TEST_F(MediaPreviewsTest, TheWindowsStartOffAndTheMainWindowGetsTheirs) {
  for (const char* name : {"pre", "post", "crop"}) EXPECT_EQ(Window(name).Mode(), kPreviewOff) << name;
  EXPECT_EQ(heard_.Count("Main.SetInputPreviewWindow"), 1u);
  EXPECT_EQ(heard_.Count("Main.SetOutputPreviewWindow"), 1u);
}

// With the switch off the window is left in kPreviewInputOnly, not kPreviewOff, and no sink is
// attached. The later switches take effect within SetInputMonitor: no refresh is called after
// them, yet mode and sink count follow.
TEST_F(MediaPreviewsTest, TheInputPreviewFollowsItsSwitch) {
  JobWithFile("clip.avi");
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
  // The selection is emptied first, so that SelectJobs makes a real change. No refresh is called
  // afterwards: choosing the job alone has to start the preview.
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
    // Cleared after the job is set up, so that the count below covers only the two refreshes. Both
    // run, but the output kind may be reported just once between them.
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
    // What the case before left in the main window double is dropped. Otherwise the settings of
    // "clip.avi" would still be set when "song.wav" expects none.
    main_->inputSinkSettings.Release();
    main_->handedReferences.clear();
    product_->Views().RefreshSelectedJob(false);
    EXPECT_EQ(heard_.Count("Main.SetInputPreviewKind " + std::to_string(c.kind)), 1u);
    // The output pane is told what it will show too.
    EXPECT_EQ(heard_.Count("Main.SetOutputPreviewKind " + std::to_string(c.kind)), 1u);
    ASSERT_EQ(main_->inputSinkSettings.IsSet(), c.width != 0);
    if (!c.width) continue;
    EXPECT_EQ(BagString(main_->inputSinkSettings.Get(), "MediaFormat"), "UncompressedVideo");
    ULONG width = 0;
    main_->inputSinkSettings->GetUInt32("videoFrameWidth", &width);
    EXPECT_EQ(width, c.width);
    // The input's and the output's settings, each with a reference of its own.
    EXPECT_EQ(main_->handedReferences, std::vector<ULONG>(2, 2u));
  }
}

TEST_F(MediaPreviewsTest, TheSelectedJobsRefreshStopsItsPreviewsBeforeItStartsThemAgain) {
  RegisterMeters();
  JobWithFile("clip.avi");
  // This first refresh only builds the running state, with both sinks attached; the journal is
  // cleared after it, so the order below is that of the second refresh, which has old previews to
  // stop.
  product_->Views().RefreshSelectedJob(true);
  ASSERT_EQ(Window("pre").Mode(), kPreviewRunning);
  ASSERT_EQ(InputSinks(), 2u) << "\"pre\" and \"crop\"";
  heard_.Clear();
  product_->Views().RefreshSelectedJob(true);
  const std::vector<std::string> entries = heard_.Entries();
  // Each position is that of the first matching entry, listed in the order the calls must come:
  // the preview stops, the main window is told the kinds and the job list, the meters stop, and
  // the preview starts.
  const size_t order[] = {FirstAt(entries, "pre.SetMode 4"), FirstAt(entries, "Main.SetInputPreviewKind 1"),
                          FirstAt(entries, "Main.SetOutputPreviewKind 1"), FirstAt(entries, "Main.SetJobList 1"),
                          FirstAt(entries, "Meters.Stop"), FirstAt(entries, "pre.SetMode 3")};
  EXPECT_TRUE(std::is_sorted(std::begin(order), std::end(order)));
  // This check also covers the other five. A missing entry has the position entries.size(), and in
  // a sorted list everything after it would have it too; so when the last one is smaller, all six
  // are present.
  EXPECT_LT(order[5], entries.size()) << "the input preview runs again";
  EXPECT_EQ(Window("pre").Mode(), kPreviewRunning);
  EXPECT_EQ(InputSinks(), 2u) << "the old sinks went before the new ones came";
}

TEST_F(MediaPreviewsTest, AnEncodingJobsRefreshStartsItsEncodePreviewsAgain) {
  const LONG job = JobWithFile("clip.avi");
  AddAudience(job, false);
  // The state is set directly and no encode is run, so the refresh has only this field to tell it
  // that the job is encoding.
  JobAt(job)->state = kJobEncoding;
  // The second round meets previews that already run. If the refresh attached new sinks without
  // removing the old ones, the output count would rise from 1 to 2 and the input count from 2 to
  // 4.
  for (int refresh = 0; refresh < 2; ++refresh) {
    heard_.Clear();
    product_->Views().RefreshSelectedJob(false);
    EXPECT_EQ(JobAt(job)->state, kJobEncoding);
    EXPECT_EQ(Window("post").Mode(), kPreviewRunning);
    EXPECT_EQ(heard_.Count("Main.SelectAudienceRow 0"), 1u);
    EXPECT_EQ(OutputSinks(job), 1u);
    EXPECT_EQ(InputSinks(), 2u) << "\"pre\" and \"crop\", each once";
  }
}

TEST_F(MediaPreviewsTest, WithoutASelectedJobTheRefreshOnlyResetsTheMeters) {
  RegisterMeters();
  JobWithFile("clip.avi");
  Select({});
  heard_.Clear();
  product_->Views().RefreshSelectedJob(false);
  // The whole journal is compared, not a count, so a single call to the main window or to a
  // preview window would fail the test.
  EXPECT_EQ(heard_.Entries(), std::vector<std::string>{"Meters.Stop"});
}

TEST_F(MediaPreviewsTest, LeavingAJobStopsItsPreviewsAndTurnsTheWindowsOff) {
  // Both states are tried because an encoding job may have an output sink to remove as well; the
  // expectations after leaving the job are the same for both.
  for (const bool encoding : {false, true}) {
    SCOPED_TRACE(encoding ? "encoding" : "not encoding");
    const LONG job = JobWithFile("clip.avi");
    AddAudience(job, false);
    if (encoding) JobAt(job)->state = kJobEncoding;
    product_->Views().RefreshSelectedJob(false);
    product_->PublishVideoFilterSettings();  // the crop still
    ASSERT_EQ(InputSinks(), 2u) << "\"pre\" and \"crop\"";
    heard_.Clear();
    // A null list with a count of 0 empties the selection through the product's own call, so the
    // stop runs as part of the selection change.
    product_->SelectJobs(nullptr, 0, 0);
    EXPECT_EQ(InputSinks(), 0u);
    EXPECT_EQ(OutputSinks(job), 0u);
    const std::vector<std::string> entries = heard_.Entries();
    const size_t pre = FirstAt(entries, "pre.SetMode 5");
    // Guards the index in the next line: if "pre.SetMode 5" were missing, pre would be the size
    // and pre + 1 past the end. The two windows must go off directly one after the other, "pre"
    // first.
    ASSERT_LT(pre + 1, entries.size());
    EXPECT_EQ(entries[pre + 1], "post.SetMode 5");
    EXPECT_FALSE(product_->Previews().InputPreviewRunning());
    EXPECT_FALSE(product_->Previews().OutputPreviewRunning());
  }
}

// An empty input in place of the selected job's turns both windows off; a
// removed input turns "pre" off before the selection is shown again.
TEST_F(MediaPreviewsTest, AnEmptyOrRemovedInputTurnsThePreviewWindowsOff) {
  JobWithFile("clip.avi");
  heard_.Clear();
  ASSERT_EQ(product_->AddNullInput("avFileInput", 0), S_OK);
  std::vector<std::string> entries = heard_.Entries();
  size_t pre = FirstAt(entries, "pre.SetMode 5");
  ASSERT_LT(pre + 1, entries.size());
  EXPECT_EQ(entries[pre + 1], "post.SetMode 5");

  // Cleared so that the entry found below comes from the removal and not from the empty input
  // added before it.
  heard_.Clear();
  ASSERT_EQ(product_->RemoveInput(0, 0, 1, nullptr), S_OK);
  entries = heard_.Entries();
  EXPECT_LT(FirstAt(entries, "pre.SetMode 5"), entries.size());
}

TEST_F(MediaPreviewsTest, ARefusedDeviceDialogIsTriedAgainOnlyWhenThePreviewHeldTheDevice) {
  // With no preview running, one failure is final: shown once, E_FAIL. With a preview, a failure
  // brings one more showing: one failure ends in S_OK after two showings, two failures end in
  // E_FAIL, and there is no third try. In the last row the width goes from 320 to 640, so the
  // output size is reset once; an unchanged 320 resets nothing.
  struct Case {
    bool previewing;
    int failures;
    ULONG width;  // the input's after the dialog; it was 320
    int shown;
    HRESULT result;
    size_t resets;  // of the output window's size
  } cases[] = {
      {false, 1, 320, 1, E_FAIL, 0},
      {true, 1, 320, 2, S_OK, 0},
      {true, 2, 320, 2, E_FAIL, 0},
      {true, 0, 640, 1, S_OK, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.previewing) + " " + std::to_string(c.failures) + " " + std::to_string(c.width));
    JobWithFile("clip.avi");
    ASSERT_EQ(product_->SetInputMonitor(c.previewing ? 1 : 0), S_OK);
    ASSERT_EQ(product_->Previews().InputPreviewRunning(), c.previewing);
    auto control = MakeRef<IKVCaptureDialogControl, ScriptedDialogs>(input_.Get(), c.failures, c.width);
    // The control sits in a bag of its own stored on the input under "videoCaptureDialogs". It
    // must be there before ShowCaptureMenus is handed the input; RefreshInputPreview then shows
    // the dialog.
    auto dialogs = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
    dialogs->SetObject("captureDialogControl", control.Get());
    input_->SetBag("videoCaptureDialogs", dialogs.Get());
    product_->Views().ShowCaptureMenus(input_.Get());
    heard_.Clear();
    EXPECT_EQ(product_->RefreshInputPreview(0), c.result);
    EXPECT_EQ(static_cast<ScriptedDialogs*>(control.Get())->shown, c.shown);
    EXPECT_EQ(heard_.Count("Output.slot11"), c.resets);
    EXPECT_EQ(heard_.Count("Output.slot10"), c.resets) << "the new size follows the reset";
  }
}

TEST_F(MediaPreviewsTest, ANotEncodingJobLeavesTheOutputOff) {
  const LONG job = JobWithFile("clip.avi");
  heard_.Clear();
  // A job that is not encoding is no error: the call succeeds, but "post" stays off and no sink is
  // attached to the job.
  EXPECT_EQ(product_->Previews().StartOutputPreview(JobAt(job)), S_OK);
  EXPECT_EQ(Window("post").Mode(), kPreviewOff);
  EXPECT_EQ(heard_.Count("Main.SetOutputPreviewKind 2"), 1u);
  EXPECT_EQ(OutputSinks(job), 0u);
}

TEST_F(MediaPreviewsTest, AnEncodingJobShowsItsOutputAndItsAudiences) {
  const LONG job = JobWithFile("clip.avi");
  AddAudience(job, false);
  AddAudience(job, true);
  // Audiences count from 0, so 1 is the second one added; the same number must come back as the
  // row selected in the main window.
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
  // The expected vector takes its length from the recorded one, so the number of hand-overs is
  // left open and only the reference count at each is fixed.
  EXPECT_EQ(main_->handedReferences, std::vector<ULONG>(main_->handedReferences.size(), 2u));
  EXPECT_EQ(BagString(main_->outputSinkSettings.Get(), "MediaFormat"), "UncompressedVideo");
  LONG interval = -1;
  main_->outputSinkSettings->GetInt32("sinkUpdateInterval", &interval);
  EXPECT_EQ(interval, 0);
  // The two starting values differ on purpose, as -1 differs from the expected interval 0: if the
  // keys were missing and the variables left alone, the comparison would fail instead of passing
  // by accident.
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
  // The count is still 1 after the restart: the old output sink is removed and not left beside the
  // new one.
  EXPECT_EQ(OutputSinks(job), 1u);

  product_->Previews().SelectedJobFinishedEncoding(JobAt(job));
  // The end of encoding leaves the window in kPreviewStopped, not in kPreviewOff as leaving the
  // job does; the sink is removed all the same.
  EXPECT_EQ(Window("post").Mode(), kPreviewStopped);
  EXPECT_EQ(OutputSinks(job), 0u);
  EXPECT_GE(heard_.Count("Main.ClearAudienceRows"), 1u);
}

// A host without the named preview windows: nothing to attach, and the
// encoding job's audiences still show.
using PreviewsWithoutWindows = JobPartsTest;

TEST_F(PreviewsWithoutWindows, AnEncodingJobShowsItsAudiencesWithoutAnOutputWindow) {
  // This fixture provides no player registry, so the look-up leaves the product without "pre",
  // "post" and "crop".
  product_->Previews().FindWindows();
  const LONG job = NewJob();
  GiveInput(job, MakeInput({{"pluginType", "avFileInput"}, {"filename", MakeFile("clip.avi").c_str()}}).Get());
  Select({job});
  AddAudience(job, false);
  JobAt(job)->state = kJobEncoding;
  heard_.Clear();
  EXPECT_EQ(product_->Previews().StartOutputPreview(JobAt(job)), S_OK);
  EXPECT_EQ(heard_.Count("Main.SelectAudienceRow 0"), 1u);
  // A window that is not there does not count as a failed start: the call returns S_OK and nothing
  // is logged.
  EXPECT_EQ(LogLines("Couldn't start video output preview"), 0u);
  InterfacePtr<IKVSinkHost> host;
  ASSERT_EQ(host.QueryFrom(JobAt(job)->sdkJob.Get()), S_OK);
  EXPECT_EQ(host->GetSinkCount(), 0u);
}

TEST_F(MediaPreviewsTest, TheOutputSinkSizeFollowsTheStoredSizeTheCropOrTheSource) {
  // A stored side wins over the crop, the crop over the display size, and that over the frame. The
  // crop from 10,10 to 110,60 is 100 x 50. A stored width of 160 on the 320 x 240 frame gives 160
  // * 240 / 320 = 120 for the height; a stored height of 60 on the crop gives 60 * 100 / 50 = 120
  // for the width.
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
    // Each case gets a new job and input, so no stored size, crop or display size carries over
    // from the case before.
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
    // A 0 in the table means the key is not written at all, so the job has no stored value for
    // that side.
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
  Window("crop").modeChecks = 0;
  product_->Previews().RefreshPreviews();
  // The constructor lets "crop" report kPreviewStopped, so the first check already ends the wait.
  EXPECT_EQ(Window("crop").modeChecks, 1);
  EXPECT_FALSE(product_->Previews().CapturePreviewStarted());

  // Now the window never reports that it has stopped. The wait must give up after 300 checks and
  // RefreshPreviews must still return.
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
  // The device stays in use for the preview, so there is no stop to wait for and the crop window
  // is not asked even once.
  EXPECT_EQ(Window("crop").modeChecks, 0);
  product_->Previews().StopPreviews();
  EXPECT_FALSE(product_->Previews().CapturePreviewStarted());
}

TEST_F(MediaPreviewsTest, PreviewRectanglesNeedAComponent) {
  POINT position{};
  SIZE size{};
  EXPECT_EQ(product_->GetInputPreviewRectangle(&position, &size), E_FAIL);
  // A null position is answered with E_POINTER, whereas valid pointers without a component give
  // E_FAIL.
  EXPECT_EQ(product_->GetOutputPreviewRectangle(nullptr, &size), E_POINTER);
}

}  // namespace
