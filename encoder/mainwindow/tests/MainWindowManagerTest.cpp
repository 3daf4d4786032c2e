// The main window manager with a recording product and one recording actor
// per role: what it keeps, forwards and shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "TemporaryFolder.h"
#include "jobmodel/TimeValueFace.h"

using testsupport::FakeRef;
using testsupport::MakeFake;

namespace {

// Drives a main window manager through its public calls and checks what reaches the product and
// the window's controls. A test registers recording actors by role, sets up jobs, a selection or
// preferences, makes the call, and then compares the strings that the actors and the product wrote
// down. The order matters: an actor hears only what is sent after its registration, and the
// product's log is cleared where earlier calls would get into the comparison. Some tests let
// ShowJobs bring a changed selection or input to the manager before they look.
constexpr LONG kError = static_cast<LONG>(0x80004005);
// The three codes differ in their top two bits: 0x80004005 has the highest bit set, 0x40000001
// only the one below it, and 1 neither. The status pane test expects them to show as error, warn
// and info.
constexpr LONG kWarning = 0x40000001;
constexpr LONG kInfo = 1;

using MainWindowManagerTest = MainWindowFixture;

TEST_F(MainWindowManagerTest, RegistersWithTheProductUnderItsName) {
  // The whole log is compared, so the registration must also be the only call the product has
  // recorded by now.
  EXPECT_EQ(product_->Log(), "RegisterManager MainWindowManager");
}

TEST_F(MainWindowManagerTest, TheSecondActorOfARoleWinsAndUnknownRolesAreAccepted) {
  auto first = Register("NotifyText");
  auto second = Register("NotifyText");
  auto stranger = MakeFake<RecordingActor>();
  EXPECT_EQ(manager_->RegisterActor(stranger, "NoSuchRole"), S_OK);
  // A role can be accepted and still get nothing: the stranger's calls must stay empty although
  // the manager returned S_OK for both names.
  EXPECT_EQ(manager_->RegisterActor(stranger, "RecentJobsMenu"), S_OK);
  manager_->ShowErrorText("Disk full");
  EXPECT_TRUE(first->calls.empty());
  EXPECT_EQ(second->Last("SetText"), "SetText Disk full");
  EXPECT_TRUE(stranger->calls.empty());
  // Unregistered, the role is quiet again.
  manager_->UnregisterActor(nullptr, "NotifyText");
  // The actor was unregistered by role alone, with a null pointer. This text must not reach it, so
  // its last SetText is still the earlier one.
  manager_->ShowErrorText("Again");
  EXPECT_EQ(second->Last("SetText"), "SetText Disk full");
}

TEST_F(MainWindowManagerTest, TheMainWindowIsTitledAndBothTraysGetTheirColumnsBack) {
  auto jobColumns = Register("JobTrayColumnTracker");
  auto outputColumns = Register("OutputTrayColumnTracker");
  auto window = Register("MainWindow");
  // Nothing happens between registering and checking, so registration alone has to bring these two
  // calls, in this order and with no others.
  EXPECT_EQ(window->calls, (std::vector<std::string>{"SetHideOnClose 0", "SetTitle Zelvik Kestrin Plus"}));
  EXPECT_TRUE(jobColumns->Saw("RestoreColumnWidths"));
  EXPECT_TRUE(outputColumns->Saw("RestoreColumnWidths"));
}

TEST_F(MainWindowManagerTest, JobControlGoesOneToOneToTheProduct) {
  AddJob(kJobReady);
  AddJob(kJobQueued).startRequested = 1;
  // Adding the jobs may leave calls in the log; from here it holds just the four forwarded below.
  product_->calls.clear();
  IKestrinJobControl* control = manager_.Get();
  EXPECT_EQ(control->StartJob(0), S_OK);
  EXPECT_EQ(control->QueueJob(1), S_OK);
  EXPECT_EQ(control->DequeueJob(1), S_OK);
  EXPECT_EQ(control->StopJob(0), S_OK);
  EXPECT_EQ(product_->Log(), "StartEncoding 0; QueueJob 1; DequeueJob 1; StopJob 0");
  // 7 is the index of neither job, so the 1 expected further down must have been written by the
  // call.
  LONG encoding = 7;
  EXPECT_EQ(control->GetEncodingJob(&encoding), E_FAIL);
  product_->encoding = 1;
  EXPECT_EQ(control->GetEncodingJob(&encoding), S_OK);
  EXPECT_EQ(encoding, 1);
  EXPECT_EQ(control->GetJobState(1), kJobQueued);
  // There are only two jobs. An index beyond them gives state 0, not an error code.
  EXPECT_EQ(control->GetJobState(5), 0);
  EXPECT_EQ(control->IsRequestPending(1), 1);
  product_->selection = {0, 1};
  LONG indices[2] = {};
  // The count goes in as the size of the array and must come back as the number of selected jobs.
  LONG count = 2;
  EXPECT_EQ(control->GetSelectedJobCount(), 2);
  ASSERT_EQ(control->GetSelectedJobs(indices, &count), S_OK);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(indices[0], 1);  // the first selected job last
  EXPECT_EQ(indices[1], 0);
}

TEST_F(MainWindowManagerTest, RecentJobsThatHaveGoneAreDroppedAndAnEmptyListDisablesTheMenu) {
  testsupport::TemporaryFolder folder;
  const std::string kept = folder.File("kept.ctjf");
  const std::string alsoKept = folder.File("also.ctjf");
  // The stream is a temporary, closed at the end of the statement, so the file is on disk before
  // the manager looks for it. The file gone.ctjf is named in the preferences below but never
  // created.
  std::ofstream(kept) << "job";
  std::ofstream(alsoKept) << "job";
  preferences_->SetInt("Main", "numRecentJobs", 3);
  preferences_->SetString("Main", "recentJobFile0", kept.c_str());
  preferences_->SetString("Main", "recentJobFile1", folder.File("gone.ctjf").c_str());
  preferences_->SetString("Main", "recentJobFile2", alsoKept.c_str());
  auto menu = Register("MainMenuBarActor");
  manager_->MainWindowReady();
  // Of the three stored entries the middle one has no file, so the first and third remain, in
  // their old order.
  EXPECT_EQ(manager_->RecentJobs(), (std::vector<std::string>{kept, alsoKept}));
  EXPECT_EQ(menu->menuItems, (std::vector<std::string>{kept, alsoKept}));
  EXPECT_TRUE(menu->Saw("EnableMenuItems 1 RecentJobs"));
  // The menu bar going away writes the shorter list.
  manager_->UnregisterActor(nullptr, "MainMenuBarActor");
  long count = 0;
  std::string second;
  preferences_->GetInt("Main", "numRecentJobs", &count);
  preferences_->GetString("Main", "recentJobFile1", &second);
  // The count falls from 3 to 2 and the last entry moves from recentJobFile2 to recentJobFile1, so
  // the stored numbering has no gap.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(second, alsoKept);

  // The empty case needs a manager of its own, because the fixture's already holds two recent
  // jobs. Its site provides fresh preferences in which no list was ever stored.
  auto emptyManager = MakeFake<MainWindowManager>();
  auto emptyPreferences = MakeFake<RecordingPreferences>();
  auto emptySite = MakeFake<testsupport::FakeSite>();
  emptySite->Provide(CLSID_PreferencesHandler, emptyPreferences);
  ASSERT_EQ(emptyManager->SetSite(emptySite), S_OK);
  auto emptyMenu = MakeFake<RecordingActor>();
  emptyManager->RegisterActor(emptyMenu, "MainMenuBarActor");
  emptyManager->MainWindowReady();
  EXPECT_TRUE(emptyMenu->Saw("EnableMenuItems 0 RecentJobs"));
  EXPECT_TRUE(emptyMenu->menuItems.empty());
}

// The window opens with no job: from the start nothing is there to save,
// close, encode or take input for, before any selection.
TEST_F(MainWindowManagerTest, AWindowWithoutAJobShowsNoSelectionFromTheStart) {
  auto menu = Register("MainMenuBarActor");
  auto controls = Register("EncodeControls");
  // Not everything is switched off without a job: AddFileOutputBtn and InputFileBrowse must end up
  // enabled and FileRadio set.
  const struct {
    const char* role;
    const char* last;  // the last of its kind the control heard
  } shown[] = {
      {"SaveJobBtn", "Enable 0"},       {"RemoveJobBtn", "Enable 0"},     {"EditOutputBtn", "Enable 0"},
      {"RemoveOutputBtn", "Enable 0"},  {"AddFileOutputBtn", "Enable 1"}, {"DurationCheck", "SetEnabled 0"},
      {"VideoSettingsBtn", "Enable 0"}, {"AudioSettingsBtn", "Enable 0"}, {"DurationHourEdit", "Enable 0"},
      {"FileRadio", "SetState 1"},      {"InputFileBrowse", "Enable 1"},
  };
  std::vector<testsupport::FakeRef<RecordingActor>> actors;
  for (const auto& control : shown) actors.push_back(Register(control.role));
  manager_->MainWindowReady();
  for (size_t i = 0; i < actors.size(); ++i) {
    const std::string last = shown[i].last;
    // Last looks a call up by its beginning, so the expected text is cut after its first blank:
    // "SetEnabled 0" becomes "SetEnabled ". Comparing the last such call lets a control be
    // switched more than once on the way, as long as it ends right.
    EXPECT_EQ(actors[i]->Last(last.substr(0, last.find(' ') + 1)), last) << shown[i].role;
  }
  EXPECT_TRUE(controls->Saw("Refresh")) << "Encode and Stop were left as the layout draws them";
  for (const char* item : {"CloseJob", "SaveJob", "SaveAsJob", "StartEncoding", "StopEncoding"}) {
    EXPECT_TRUE(menu->Saw(std::string("EnableMenuItems 0 ") + item)) << item;
  }
}

TEST_F(MainWindowManagerTest, RecentJobsKeepTheNewestNineOnceEach) {
  auto menu = Register("MainMenuBarActor");
  // Ten names for nine places: job1, the oldest, drops out and the list runs from job2 to job10,
  // newest last.
  for (int i = 1; i <= 10; ++i) manager_->AddRecentJob(("job" + std::to_string(i) + ".ctjf").c_str());
  // A name already in the list adds no entry and does not move to the newest end: the size stays 9
  // and the last entry is still job10.
  manager_->AddRecentJob("job5.ctjf");
  ASSERT_EQ(manager_->RecentJobs().size(), 9u);
  EXPECT_EQ(manager_->RecentJobs().front(), "job2.ctjf");
  EXPECT_EQ(manager_->RecentJobs().back(), "job10.ctjf");
  EXPECT_EQ(menu->menuItems, manager_->RecentJobs());
  // The oldest job is the menu's first item, so dropping job1 shows as the removal of item 0.
  EXPECT_TRUE(menu->Saw("RemoveMenuItem RecentJobs 0"));
}

TEST_F(MainWindowManagerTest, TheStatusPaneShowsTheSelectedJobsMostSevereMessage) {
  JobRecord& job = AddJob(kJobReady);
  product_->selection = {0};
  auto image = Register("NotifyImage");
  auto text = Register("NotifyText");
  // Cuts the call names off, "SetImageByName " being 15 characters and "SetText " 8, and joins the
  // rest, as in "error|broken".
  auto shown = [&] { return image->Last("SetImageByName").substr(15) + "|" + text->Last("SetText").substr(8); };
  manager_->AddJobMessage(&job, kInfo, "note");
  manager_->AddJobMessage(&job, kWarning, "careful");
  manager_->AddJobMessage(&job, kError, "broken");
  EXPECT_EQ(shown(), "error|broken");
  // Each removal takes away the message on show and uncovers the next most severe: error, then
  // warn, then info.
  manager_->RemoveJobMessages(&job, kError);
  EXPECT_EQ(shown(), "warn|careful");
  manager_->RemoveJobMessages(&job, kWarning);
  EXPECT_EQ(shown(), "info|note");
  manager_->RemoveJobMessages(&job, kInfo);
  // With no message left the pane is cleared; the last text must not linger.
  EXPECT_EQ(shown(), "blank|");

  manager_->AddJobMessage(&job, kError, "first failure");
  // One less than kError, 0x80004004, has the same top bits and so the same severity, but it is a
  // different code. Between equals the later message shows.
  manager_->AddJobMessage(&job, kError - 1, "second failure");
  EXPECT_EQ(shown(), "error|second failure");
  // A job that is not the selected one only keeps its messages.
  JobRecord& other = AddJob(kJobReady);
  // The selection is still job 0 and this record is job 1, so the pane must not change.
  manager_->AddJobMessage(&other, kError, "elsewhere");
  EXPECT_EQ(shown(), "error|second failure");
  EXPECT_TRUE(manager_->HasMessagesFor(&other));
}

TEST_F(MainWindowManagerTest, TheTitleNamesTheSelection) {
  AddJob(kJobReady, "Evening news");
  AddJob(kJobReady, "Morning news");
  auto window = Register("MainWindow");
  // Job 1 is used for the single selection so that a title taken from the first job would be
  // noticed.
  const struct {
    std::vector<LONG> selection;
    const char* title;
  } cases[] = {
      {{}, "SetTitle Zelvik Kestrin Plus"},
      {{1}, "SetTitle Zelvik Kestrin Plus - Morning news"},
      {{0, 1}, "SetTitle Zelvik Kestrin Plus - Multiple jobs selected"},
  };
  for (const auto& each : cases) {
    product_->selection = each.selection;
    ShowJobs();
    EXPECT_EQ(window->Last("SetTitle"), each.title);
  }
}

TEST_F(MainWindowManagerTest, DeletingRefusesBusyJobsAndForgetsMessagesOnlyAfterTheRemoval) {
  JobRecord& ready = AddJob(kJobReady);
  AddJob(kJobQueued);
  manager_->AddJobMessage(&ready, kError, "broken");
  product_->calls.clear();
  // Job 0 could go, but job 1 is queued. One busy job refuses the whole call before the product is
  // asked, which the empty log shows.
  const LONG busy[] = {0, 1};
  EXPECT_EQ(manager_->DeleteJobs(2, busy), E_FAIL);
  EXPECT_EQ(product_->Log(), "");
  EXPECT_TRUE(manager_->HasMessagesFor(&ready));

  // The user cancels the save question: the job stays, with its messages.
  const LONG one[] = {0};
  product_->removeResult = E_FAIL;
  // The removal did reach the product this time, and its failure comes back to the caller. Had the
  // messages been dropped before the call, the job that stays would have lost them.
  EXPECT_EQ(manager_->DeleteJobs(1, one), E_FAIL);
  EXPECT_EQ(product_->Log(), "RemoveJobs 0");
  EXPECT_TRUE(manager_->HasMessagesFor(&ready));

  product_->removeResult = S_OK;
  EXPECT_EQ(manager_->DeleteJobs(1, one), S_OK);
  EXPECT_FALSE(manager_->HasMessagesFor(&ready));
}

TEST_F(MainWindowManagerTest, ACaptureDurationFillsTheThreeFields) {
  auto hours = Register("DurationHourEdit");
  auto minutes = Register("DurationMinEdit");
  auto seconds = Register("DurationSecondEdit");
  auto check = Register("DurationCheck");
  JobRecord& job = AddJob(kJobReady);
  product_->selection = {0};
  auto input = Bag();
  auto duration = sdk_.Create<IKVTimeValue>(CLSID_KVTimeValue);
  ASSERT_TRUE(input.IsSet() && duration.IsSet());
  input->SetString("pluginType", "captureInput");
  input->SetString("Status", "Okay");
  // The object is put into the bag once and only its value changes in the loop, so each ShowJobs
  // has to read the duration again from this same object.
  input->SetObject("duration", duration.Get());
  job.inputs.emplace_back(input.Get());
  const struct {
    // 3723000 ms are 3723 s, that is 3600 + 120 + 3, or 01:02:03. A value of -1 stands for no
    // duration: the fields show zeros and the box is unchecked.
    LONGLONG milliseconds;
    const char* fields;
    const char* checked;
  } cases[] = {{3723000, "01:02:03", "SetState 1"}, {-1, "00:00:00", "SetState 0"}};
  for (const auto& each : cases) {
    duration->SetMilliseconds(each.milliseconds);
    ShowJobs();
    const std::string fields = hours->Last("SetText").substr(8) + ":" + minutes->Last("SetText").substr(8) + ":" +
                               seconds->Last("SetText").substr(8);
    EXPECT_EQ(fields, each.fields);
    EXPECT_EQ(check->Last("SetState"), each.checked);
  }
  EXPECT_EQ(manager_->CaptureInputShown(), 1);
}

TEST_F(MainWindowManagerTest, TheInputPreviewLineGivesTheVideoSizeAndTheScale) {
  auto preview = Register("PreEncodeMediaWindow");
  auto status = Register("PreEncodeStatus");
  Register("InputFileEdit");
  JobRecord& job = AddJob(kJobReady);
  product_->selection = {0};
  auto input = Bag();
  input->SetString("pluginType", "avFileInput");
  input->SetString("filename", "C:\\clips\\a.avi");
  job.inputs.emplace_back(input.Get());
  ShowJobs();
  // The preview line is tested for a file input, so going on makes sense only if the manager shows
  // one.
  ASSERT_EQ(manager_->FileInputShown(), 1);
  preview->videoWidth = 640;
  preview->videoHeight = 480;
  const struct {
    double scale;
    const char* line;
  } cases[] = {{0.5, "SetText 640x480 (shown at 50%)"}, {1.0, "SetText 640x480 (shown at 100%)"}};
  for (const auto& each : cases) {
    // Only the percentage follows the scale, 0.5 giving 50%; the size stays the video's own
    // 640x480. The call after it makes the manager write the line anew.
    preview->scale = each.scale;
    manager_->SetInputPreviewKind(1);
    EXPECT_EQ(status->Last("SetText"), each.line);
  }
  manager_->SetInputPreviewKind(2);
  EXPECT_EQ(status->Last("SetText"), "SetText Audio-only input");
  // Switching the monitor off replaces the line whatever the kind of input, here the audio-only
  // text.
  manager_->ShowVideoInput(0);
  EXPECT_EQ(status->Last("SetText"), "SetText Video monitor is turned off");
}

TEST_F(MainWindowManagerTest, NewJobMakesTheDefaultJobAndFocusesTheTray) {
  auto tray = Register("JobTray");
  product_->calls.clear();
  EXPECT_EQ(manager_->NewJob(), S_OK);
  EXPECT_EQ(product_->Log(), "CreateDefaultJob 1");
  EXPECT_TRUE(tray->Saw("TakeFocus 1"));
}

TEST_F(MainWindowManagerTest, ExitAndTheEndOfTheShutdownCloseTheMainWindow) {
  auto window = Register("MainWindow");
  EXPECT_EQ(manager_->CloseMainWindow(), S_OK);
  EXPECT_FALSE(manager_->ShutdownCompleteSeen());
  EXPECT_EQ(manager_->ShutdownComplete(), S_OK);
  EXPECT_TRUE(manager_->ShutdownCompleteSeen());
  // One CloseWindow comes from CloseMainWindow and one from ShutdownComplete. Only the second call
  // marks the shutdown as complete.
  EXPECT_EQ(std::count(window->calls.begin(), window->calls.end(), "CloseWindow"), 2);
}

TEST_F(MainWindowManagerTest, EncodeMenuItemsFollowTheEncodeControls) {
  auto menu = Register("MainMenuBarActor");
  auto controls = Register("EncodeControls");
  AddJob(kJobReady);
  controls->encodeEnabled = 1;
  product_->selection = {0};
  manager_->RefreshEncodeMenuItems();
  // The longer beginning picks out the Start item. A plain "EnableMenuItems" would find the Stop
  // item, which is set after it, as the last check but one relies on.
  EXPECT_EQ(menu->Last("EnableMenuItems 1 Start"), "EnableMenuItems 1 StartEncoding");
  EXPECT_EQ(menu->Last("EnableMenuItems 0 Stop"), "EnableMenuItems 0 StopEncoding");
  // Without a selection both are off whatever the controls say.
  product_->selection.clear();
  manager_->RefreshEncodeMenuItems();
  EXPECT_EQ(menu->Last("EnableMenuItems"), "EnableMenuItems 0 StopEncoding");
  EXPECT_TRUE(menu->Saw("EnableMenuItems 0 StartEncoding"));
}

}  // namespace
