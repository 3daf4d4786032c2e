// The main window's commands: menus, buttons, fields and the close road,
// through the manager with a recording product and recording actors.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "ScriptedDialogs.h"
#include "TemporaryFolder.h"
#include "core/dll/DllAccessPath.h"
#include "interfaces/ModalDialog.h"
#include "jobmodel/FilterChainFace.h"

using testsupport::FakeRef;
using testsupport::MakeFake;

namespace {

// Sends the main window's commands to the manager by name and checks which product operations
// follow, in which order and with which arguments. Actors registered under role names supply what
// the manager reads, such as focus, text and chosen output, and record what it sets. A scripted
// message box gives the answers to questions. The product's record is emptied after set-up and
// again between the cases of a test, because the log is mostly compared whole.
class MainWindowCommandsTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    site_->Provide(CLSID_MessageBoxService, box_);
    product_->calls.clear();
  }
  FakeRef<ScriptedMessageBox> box_ = MakeFake<ScriptedMessageBox>();
};

TEST_F(MainWindowCommandsTest, MenuCommandsReachTheirProductOperations) {
  // The log is compared whole, so each command must cause exactly this one call. A call without
  // arguments is recorded with a space after its name.
  const struct {
    const char* command;
    const char* call;
  } cases[] = {
      {"About", "ShowAbout "},
      {"ViewLog", "ShowLog "},
      {"ClipInfo", "ShowJobSettings "},
      {"SourceProps", "ShowSourceProperties "},
      {"CheckUpgrade", "ShowUpgradeNotification "},
      {"Help", "ShowHelp "},
      {"NewJob", "CreateDefaultJob 1"},
  };
  for (const auto& each : cases) {
    product_->calls.clear();
    EXPECT_EQ(manager_->MenuItemChosen(each.command), S_OK) << each.command;
    EXPECT_EQ(product_->Log(), each.call) << each.command;
  }
}

TEST_F(MainWindowCommandsTest, AnUnknownNameDoesNothingAndARecentJobOpensByItsText) {
  // Registered before the recent job is added. The name sent for a recent job is the item's own
  // text, its full path, so it is told from an unknown command only by being in the list.
  auto menu = Register("MainMenuBarActor");
  manager_->AddRecentJob("C:\\jobs\\news.ctjf");
  product_->calls.clear();
  // An unknown name is no error: S_OK, and nothing reaches the product.
  EXPECT_EQ(manager_->MenuItemChosen("NoSuchCommand"), S_OK);
  EXPECT_EQ(product_->Log(), "");
  EXPECT_EQ(manager_->MenuItemChosen("C:\\jobs\\news.ctjf"), S_OK);
  EXPECT_EQ(product_->Log(), "OpenJobFile C:\\jobs\\news.ctjf 1");
}

// The SDK's capture input lists "<device> Settings" and "<device> Source"
// as each device's dialogs; the engine hands the lists on.
TEST_F(MainWindowCommandsTest, ACaptureDevicesDialogsFillTheSettingsMenusAndOpenByName) {
  auto settings = Bag();
  settings->SetString("pluginType", "captureInput");
  settings->SetString("videoDeviceID", "Stand-in Capture Box");
  settings->SetString("audioDeviceID", "Stand-in Microphone");
  InterfacePtr<IUnknown> made;
  ASSERT_EQ(sdk_.Factory()->CreateFromProperties(CLSID_KVInput, settings.Get(), made.Receive(), 1, 0), S_OK);
  // The names lie two bags deep: the input holds a bag of dialogs for video and one for audio, and
  // each of these holds the list of names that is passed to the manager.
  InterfacePtr<ITypedPropertyBag> input, dialogs, names, audioDialogs, audioNames;
  ASSERT_EQ(input.QueryFrom(made.Get()), S_OK);
  ASSERT_EQ(input->GetBag("videoCaptureDialogs", dialogs.Receive()), S_OK);
  ASSERT_EQ(dialogs->GetBag("captureDialogNames", names.Receive()), S_OK);
  ASSERT_EQ(input->GetBag("audioCaptureDialogs", audioDialogs.Receive()), S_OK);
  ASSERT_EQ(audioDialogs->GetBag("captureDialogNames", audioNames.Receive()), S_OK);
  auto audioMenu = Register("AudioCaptureSettingsMenu");
  auto menu = Register("VideoCaptureSettingsMenu");
  auto bar = Register("MainMenuBarActor");
  auto button = Register("VideoSettingsBtn");
  // The order counts, since a dialog is opened by its place in this list: "Settings" is 0 and
  // "Source" is 1.
  const std::vector<std::string> listed = {"Stand-in Capture Box Settings", "Stand-in Capture Box Source"};

  ASSERT_EQ(manager_->VideoCaptureDeviceChanged(names.Get()), S_OK);
  EXPECT_EQ(menu->menuItems, listed);
  EXPECT_EQ(bar->menuItems, listed);
  EXPECT_EQ(button->Last("Enable"), "Enable 1");
  EXPECT_EQ(bar->Last("EnableMenuItems"), "EnableMenuItems 1 VidDevice");
  product_->calls.clear();
  EXPECT_EQ(manager_->MenuItemChosen("Stand-in Capture Box Source"), S_OK);
  EXPECT_EQ(product_->Log(), "RefreshInputPreview 1");
  // The audio device's dialogs count on after the video device's.
  ASSERT_EQ(manager_->AudioCaptureDeviceChanged(audioNames.Get()), S_OK);
  product_->calls.clear();
  EXPECT_EQ(manager_->MenuItemChosen("Stand-in Microphone Source"), S_OK);
  // Video has dialogs 0 and 1, so the audio list starts at 2 and its "Source" is 3. Changing the
  // number of video dialogs shifts the audio numbers.
  EXPECT_EQ(product_->Log(), "RefreshInputPreview 3");
  ASSERT_EQ(manager_->AudioCaptureDeviceChanged(nullptr), S_OK);
  EXPECT_TRUE(audioMenu->menuItems.empty());

  // No device empties the device's own menu and its items in the menu bar and disables the button.
  // The old item's name then counts as unknown, hence S_OK with no call below.
  ASSERT_EQ(manager_->VideoCaptureDeviceChanged(nullptr), S_OK);
  EXPECT_TRUE(menu->menuItems.empty());
  EXPECT_TRUE(bar->menuItems.empty());
  EXPECT_EQ(button->Last("Enable"), "Enable 0");
  product_->calls.clear();
  EXPECT_EQ(manager_->MenuItemChosen("Stand-in Capture Box Source"), S_OK);
  EXPECT_EQ(product_->Log(), "") << "no device: no dialog";
}

// The lockable layout moved its panes: each meter's menu gets the meter's
// rectangle as its region; a meter that tells none leaves its menu alone.
// (The trays' menus: TraysTest, on the real trays.)
TEST_F(MainWindowCommandsTest, MovedMetersGiveTheirMenusTheirRectangles) {
  // Both meters register under the same role and are told apart by order: the first is the
  // input's, the second the output's.
  auto inputMeter = Register("AudioLevelActor");
  auto outputMeter = Register("AudioLevelActor");
  // Position and size become left, top, right and bottom: 320 + 40 = 360 and 4 + 120 = 124. The
  // output meter is given no rectangle, so its menu must record no SetRegion at all.
  inputMeter->paneAt = {320, 4};
  inputMeter->paneSize = {40, 120};
  const struct {
    const char* menu;
    const char* region;
  } cases[] = {{"AudioInputContextMenuResizer", "SetRegion 320 4 360 124"}, {"AudioOutputContextMenuResizer", ""}};
  std::vector<FakeRef<RecordingActor>> menus;
  for (const auto& c : cases) menus.push_back(Register(c.menu));
  ASSERT_EQ(manager_->LayoutChanged(), S_OK);
  for (size_t i = 0; i < menus.size(); ++i) EXPECT_EQ(menus[i]->Last("SetRegion"), cases[i].region) << cases[i].menu;
}

TEST_F(MainWindowCommandsTest, StartAndStopTakeTheEncodingAnswerOnceForEverySelectedJob) {
  AddJob(kJobReady);
  AddJob(kJobReady);
  AddJob(kJobEncoding);
  product_->selection = {0, 1};
  const struct {
    // The index of the job being encoded, or -1 for none. It decides between starting and
    // queueing, and between stopping and dequeueing, and one answer holds for both selected jobs.
    // Job 2 is the one encoding and is never selected.
    LONG encoding;
    const char* command;
    const char* calls;
  } cases[] = {
      // The product hands the selection out with the first selected job last.
      {-1, "StartEncoding", "StartEncoding 1; StartEncoding 0"},
      {2, "StartEncoding", "QueueJob 1; QueueJob 0"},
      // The job being encoded need not be a selected one.
      {2, "StopEncoding", "StopJob 1; StopJob 0"},
      {-1, "StopEncoding", "DequeueJob 1; DequeueJob 0"},
  };
  for (const auto& each : cases) {
    product_->encoding = each.encoding;
    product_->calls.clear();
    EXPECT_EQ(manager_->MenuItemChosen(each.command), S_OK);
    EXPECT_EQ(product_->Log(), each.calls) << each.command << " encoding " << each.encoding;
  }
}

TEST_F(MainWindowCommandsTest, DeleteRemovesTheSelectedJobsOrTheChosenOutputByFocus) {
  JobRecord& job = AddJob(kJobReady);
  product_->selection = {0};
  auto jobTray = Register("JobTray");
  auto outputTray = Register("OutputTray");
  // Gives the job a message, so that the checks below can tell whether deleting the job also
  // clears its messages.
  manager_->AddJobMessage(&job, static_cast<LONG>(0x80004005), "broken");
  // Neither tray holds the focus: nothing.
  EXPECT_EQ(manager_->MenuItemChosen("Delete"), S_OK);
  EXPECT_EQ(product_->Log(), "");

  outputTray->hasFocus = TRUE;
  // With the focus in the output tray, Delete takes the chosen output, here index 1, and leaves
  // the jobs alone.
  outputTray->selectedOutput = 1;
  EXPECT_EQ(manager_->MenuItemChosen("Delete"), S_OK);
  EXPECT_EQ(product_->Log(), "RemoveDestination 1");

  // A cancelled save question keeps the job and its messages.
  jobTray->hasFocus = TRUE;
  product_->calls.clear();
  // The output tray still reports the focus as well, so this also shows that the job tray goes
  // first when both do. The product's failure must come back from the command, and the messages
  // may go only once the removal has succeeded.
  product_->removeResult = E_FAIL;
  EXPECT_EQ(manager_->MenuItemChosen("Delete"), E_FAIL);
  EXPECT_EQ(product_->Log(), "RemoveJobs 0");
  EXPECT_TRUE(manager_->HasMessagesFor(&job));
  product_->removeResult = S_OK;
  EXPECT_EQ(manager_->MenuItemChosen("Delete"), S_OK);
  EXPECT_FALSE(manager_->HasMessagesFor(&job));
}

TEST_F(MainWindowCommandsTest, TheEditorGetsTheChosenFileQuotedOrNothing) {
  testsupport::TemporaryFolder folder;
  const std::string sdkFolder = folder.File("Kestrin\\EncSDK\\");
  // The path table is shared by the whole process, so the old SDK folder is kept as a copy and put
  // back at the end. No path set is kept as an empty string.
  const std::string previousSdk = GetDllAccessPath().GetPathForType(DT_EncSDK) ? GetDllAccessPath().GetPathForType(DT_EncSDK) : "";
  GetDllAccessPath().SetPath("DT_EncSDK", sdkFolder.c_str());
  std::vector<std::string> started;
  // Takes the place of really starting a program; each start is noted as program and parameters
  // with a bar between them.
  manager_->SetProgramStarter(
      [&](const std::string& program, const std::string& parameters) { started.push_back(program + "|" + parameters); });

  // Not installed: the message, nothing started.
  EXPECT_EQ(manager_->MenuItemChosen("Editor"), S_OK);
  ASSERT_EQ(box_->shown.size(), 1u);
  // The 16 is MB_ICONERROR, the style of a plain error box with an OK button.
  EXPECT_EQ(box_->shown[0], "Error|TaviMedia Editor is not installed or cannot be found|16");
  EXPECT_TRUE(started.empty());

  // CreateDirectoryA makes one level at a time, so the parent must come first. The editor is
  // looked for in a folder beside the SDK's: from "Kestrin\EncSDK\" it is found under
  // "Kestrin\TaviMediaEditor".
  CreateDirectoryA(folder.File("Kestrin").c_str(), nullptr);
  CreateDirectoryA(folder.File("Kestrin\\TaviMediaEditor").c_str(), nullptr);
  const std::string editor = folder.File("Kestrin\\TaviMediaEditor\\trimdesk.exe");
  std::ofstream(editor) << "editor";
  const std::string clip = folder.File("my clip.kv");
  std::ofstream(clip) << "clip";
  JobRecord& job = AddJob(kJobDone);
  product_->selection = {0};
  // Output 0 is a server and has no file to open, so the editor starts with empty parameters.
  // Output 1 is a file whose name has a space in it, which without the quotes would be split into
  // two arguments.
  auto server = Bag();
  server->SetString("pluginType", "pushServer");
  auto file = Bag();
  file->SetString("pluginType", "FileDestination");
  file->SetString("filename", clip.c_str());
  job.outputs.emplace_back(server.Get());
  job.outputs.emplace_back(file.Get());
  auto tray = Register("OutputTray");
  const struct {
    LONG chosen;
    std::string parameters;
  } cases[] = {{0, ""}, {1, "\"" + clip + "\""}};
  for (const auto& each : cases) {
    tray->selectedOutput = each.chosen;
    started.clear();
    EXPECT_EQ(manager_->MenuItemChosen("Editor"), S_OK);
    EXPECT_EQ(started, std::vector<std::string>{editor + "|" + each.parameters});
  }
  GetDllAccessPath().SetPath("DT_EncSDK", previousSdk.c_str());
}

TEST_F(MainWindowCommandsTest, DurationFieldsKeepDigitsAndAnEmptyOneCountsAsZeroZero) {
  auto check = Register("DurationCheck");
  auto hours = Register("DurationHourEdit");
  auto minutes = Register("DurationMinEdit");
  auto seconds = Register("DurationSecondEdit");
  // The empty minutes become "00", and "3a" loses its letter but is not padded, which gives
  // "1:00:3". The cleaned digits are also written back to the seconds field.
  hours->text = "1";
  minutes->text = "";
  seconds->text = "3a";
  check->state = 1;
  EXPECT_EQ(manager_->StateChanged(1, "DurationCheck"), S_OK);
  EXPECT_EQ(product_->Log(), "SetCaptureDuration 1:00:3");
  EXPECT_EQ(seconds->Last("SetText"), "SetText 3");
  check->state = 0;
  product_->calls.clear();
  manager_->StateChanged(0, "DurationCheck");
  // Without the check mark the fields no longer matter, and the capture has no limit.
  EXPECT_EQ(product_->Log(), "SetCaptureDuration infinite");
}

TEST_F(MainWindowCommandsTest, ATypedInputFileIsAppliedOnlyWhereItChangesTheSingleJobsFile) {
  testsupport::TemporaryFolder folder;
  const std::string clip = folder.File("b.avi");
  std::ofstream(clip) << "clip";
  JobRecord& job = AddJob(kJobReady);
  auto input = Bag();
  input->SetString("pluginType", "avFileInput");
  input->SetString("filename", clip.c_str());
  job.inputs.emplace_back(input.Get());
  AddJob(kJobReady);
  InterfacePtr<ITextObject> text;
  CreateTextFromString(clip.c_str(), text.Receive());
  const struct {
    std::vector<LONG> selection;
    HRESULT result;
    // A null stands for the one expected text that holds the temporary path and so cannot be
    // written in the table. With no job selected the file is added; the job that already has it,
    // and a selection of two, are refused with no call to the product.
    const char* calls;
  } cases[] = {
      {{0}, E_FAIL, ""},  // the job has that file already
      {{0, 1}, E_FAIL, ""},
      {{}, S_OK, nullptr},
  };
  for (const auto& each : cases) {
    product_->selection = each.selection;
    product_->calls.clear();
    EXPECT_EQ(manager_->TextCommitted(text.Get(), "InputFileEdit"), each.result);
    EXPECT_EQ(product_->Log(), each.calls ? each.calls : "AddInputFile " + clip);
  }
}

TEST_F(MainWindowCommandsTest, TogglesReachTheProductAndThePreferences) {
  EXPECT_EQ(manager_->MenuItemToggled("ShowOutputAudio", 0), S_OK);
  EXPECT_EQ(manager_->MenuItemToggled("InputVideoPreview", 0), S_OK);
  EXPECT_EQ(product_->Log(), "SetAudioMonitorForPass 0; SetInputMonitor 0");
  // Starts as TRUE, so FALSE can only come from the stored preference.
  BOOL value = TRUE;
  preferences_->GetBool("Main", "ShowOutputAudio", &value);
  EXPECT_FALSE(value);
  EXPECT_FALSE(manager_->IsVideoInputShown());
}

// --- closing the main window ---------------------------------------------------------

TEST_F(MainWindowCommandsTest, AnIdleCloseAsksNothingAndClosesAllJobs) {
  AddJob(kJobReady);
  // S_OK keeps the window open for now: the close only begins the shutdown by closing the jobs and
  // clearing the queue. E_FAIL, after ShutdownComplete, is the answer that lets the window go.
  EXPECT_EQ(manager_->CloseQuery(), S_OK);
  EXPECT_TRUE(box_->shown.empty());
  EXPECT_EQ(product_->Log(), "CloseAllJobs ; ClearPendingJobs ");
  // The shutdown's own close finds the flag set: the columns are kept and
  // the window goes.
  auto jobColumns = Register("JobTrayColumnTracker");
  auto window = Register("MainWindow");
  manager_->ShutdownComplete();
  EXPECT_EQ(manager_->CloseQuery(), E_FAIL);
  EXPECT_TRUE(jobColumns->Saw("SaveColumnWidths"));
}

TEST_F(MainWindowCommandsTest, ClosingWhileEncodingAsksFirstAndACancelledSaveLeavesTheEncodeRunning) {
  AddJob(kJobReady);
  AddJob(kJobEncoding);
  product_->encoding = 1;
  // Each row is the answer to the box, the product's result for closing all jobs, and the calls
  // expected. The order is the point: the queue is cleared and job 1 interrupted only after all
  // jobs have agreed to close, so a refusal leaves nothing to undo.
  const struct {
    long answer;
    HRESULT closeAll;
    const char* calls;
  } cases[] = {
      {IDCANCEL, S_OK, ""},
      // The close warning was cancelled: queue and encode stay as they were.
      {IDOK, E_FAIL, "CloseAllJobs "},
      {IDOK, S_OK, "CloseAllJobs ; ClearPendingJobs ; InterruptJob 1"},
  };
  for (const auto& each : cases) {
    box_->answer = each.answer;
    // Emptied for each case, so that the count of one shows that an earlier refusal is not
    // remembered as an answer.
    box_->shown.clear();
    product_->closeAllResult = each.closeAll;
    product_->calls.clear();
    EXPECT_EQ(manager_->CloseQuery(), S_OK);
    ASSERT_EQ(box_->shown.size(), 1u) << "each refused close asks again";
    // The closing 305 is 256 + 48 + 1: the second button is the default, a warning icon, and OK
    // with Cancel. Pressing Enter without reading therefore keeps the encode.
    EXPECT_EQ(box_->shown[0],
              "Job Still Encoding|A job is currently encoding.  Exiting the Kestrin now will cause the encoded data "
              "for that job to be lost.  Are you sure you want to exit now?|305");
    EXPECT_EQ(product_->Log(), each.calls);
  }
}

TEST_F(MainWindowCommandsTest, WindowCallbacksReleaseDevicesAndShowTheDraggerUnlessMaximized) {
  auto dragger = Register("dragger");
  manager_->WindowActivated(1);
  EXPECT_EQ(product_->Log(), "ReleaseCaptureDevices ");
  // 1 stands for the maximized window, where the dragger is hidden; 0 brings it back.
  manager_->WindowStateChanged(1);
  EXPECT_EQ(dragger->Last("Show"), "Show 0");
  manager_->WindowStateChanged(0);
  EXPECT_EQ(dragger->Last("Show"), "Show 1");
}

}  // namespace
