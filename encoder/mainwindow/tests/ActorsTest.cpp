// The encode controls, the trays' context menus, the product actor and the
// file menu over the real main window manager, found through the real
// manager registry, with a recording product.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "FakeObject.h"
#include "FakeSite.h"
#include "HostedGrid.h"
#include "StagedBroker.h"
#include "RecordingActor.h"
#include "RecordingPreferences.h"
#include "RecordingProduct.h"
#include "ScriptedDialogs.h"
#include "RoleItem.h"
#include "StagedLogSystem.h"
#include "kestrin/ManagerRegistry.h"
#include "mainwindow/EncodeControlsActor.h"
#include "kestrin/FileDialogFaces.h"
#include "mainwindow/JobTrayContextMenuActor.h"
#include "mainwindow/KestFileMenuActor.h"
#include "mainwindow/MainWindowManager.h"
#include "mainwindow/OutputTrayContextMenuActor.h"
#include "mainwindow/ProductActor.h"

using testsupport::FakeRef;
using testsupport::MakeFake;

namespace {

// Joins a real manager registry and a real MainWindowManager to a fake site, with a recording
// product and preferences behind them. Actors under test get the same site, so they reach the
// manager by the registry, and what they ask of the product can be read back from its log.
class MainWindowActorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseStagedBroker();
    // The product, preferences and manager are on the site before the registry gets it, and the
    // registry is on the site before the manager gets it. Each object can therefore look up the
    // ones before it as soon as its SetSite runs.
    site_->Provide(CLSID_KestrinProduct, product_);
    site_->Provide(CLSID_PreferencesHandler, preferences_);
    site_->Provide(CLSID_MainWindowManager, manager_);
    ASSERT_EQ(registry_->SetSite(site_), S_OK);
    site_->Provide(CLSID_ManagerRegistry, registry_);
    ASSERT_EQ(manager_->SetSite(site_), S_OK);
  }

  // Jobs are numbered from 0 in the order given, and those numbers are what selection, encoding
  // and the log use.
  void AddJobs(std::vector<LONG> states) {
    for (LONG state : states) product_->AddJob(state);
  }
  // Attaches a new item of the role to the actor.
  template <class Actor>
  FakeRef<RoleItem> Attach(Actor& actor, const char* role) {
    // The item and its element go in together. The returned reference lets a test click the item
    // or read its enabled flag.
    auto item = MakeFake<RoleItem>(role);
    EXPECT_EQ(actor->ListenTo(item, item->Element()), S_OK);
    return item;
  }

  FakeRef<testsupport::FakeSite> site_ = MakeFake<testsupport::FakeSite>();
  FakeRef<RecordingProduct> product_ = MakeFake<RecordingProduct>();
  FakeRef<RecordingPreferences> preferences_ = MakeFake<RecordingPreferences>();
  FakeRef<ManagerRegistry> registry_ = MakeFake<ManagerRegistry>();
  FakeRef<MainWindowManager> manager_ = MakeFake<MainWindowManager>();
};

class EncodeControlsTest : public MainWindowActorsTest {
 protected:
  void SetUp() override {
    MainWindowActorsTest::SetUp();
    ASSERT_EQ(controls_->SetSite(site_), S_OK);
    encode_ = Attach(controls_, "Encode");
    stop_ = Attach(controls_, "Stop");
    // Whatever the set-up asked of the product is dropped, so a test's log starts with its own
    // clicks.
    product_->calls.clear();
  }
  // Refreshes the controls and sums up the result as text, such as "encode/stop" or "-/stop". It
  // also checks that the values Refresh reports agree with the enabled flags of the two attached
  // items.
  std::string Buttons() {
    // Starting from -1 makes a value that Refresh leaves unwritten fail the comparisons below,
    // which expect 0 or 1.
    LONG encode = -1;
    LONG stop = -1;
    controls_->Refresh(&encode, &stop);
    EXPECT_EQ(encode, encode_->enabled ? 1 : 0);
    EXPECT_EQ(stop, stop_->enabled ? 1 : 0);
    return std::string(encode ? "encode" : "-") + "/" + (stop ? "stop" : "-");
  }

  FakeRef<EncodeControlsActor> controls_ = MakeFake<EncodeControlsActor>();
  InterfacePtr<RoleItem> encode_;
  InterfacePtr<RoleItem> stop_;
};

// With nothing encoding, the first selected job starts and the others queue behind it in selection
// order, so 0 starts and 1 and 2 are queued.
TEST_F(EncodeControlsTest, EncodeStartsOneJobAndQueuesTheRest) {
  AddJobs({kJobReady, kJobReady, kJobReady});
  product_->selection = {0, 1, 2};
  encode_->Click();
  EXPECT_EQ(product_->Log(), "StartEncoding 0; QueueJob 1; QueueJob 2");
  EXPECT_FALSE(encode_->enabled);
  EXPECT_FALSE(stop_->enabled);

  // With a job encoding, every selected job is queued.
  product_->calls.clear();
  product_->encoding = 0;
  product_->selection = {1, 2};
  encode_->Click();
  EXPECT_EQ(product_->Log(), "QueueJob 1; QueueJob 2");
}

// The selection is worked through from the back: 2 and 1 leave the queue before job 0, the one
// encoding, is stopped.
TEST_F(EncodeControlsTest, StopStopsTheEncodingJobAndDequeuesTheOthers) {
  AddJobs({kJobEncoding, kJobQueued, kJobQueued});
  product_->encoding = 0;
  product_->selection = {0, 1, 2};
  stop_->Click();
  EXPECT_EQ(product_->Log(), "DequeueJob 2; DequeueJob 1; StopJob 0");
}

TEST_F(EncodeControlsTest, TheButtonsFollowTheSelectedJobsStates) {
  // Job numbers for the cases below: 0 and 1 are queued, 2 is ready, 3 is encoding and 4 is done.
  AddJobs({kJobQueued, kJobQueued, kJobReady, kJobEncoding, kJobDone});
  const struct {
    std::vector<LONG> selection;
    // One queued job can only be stopped, while two queued jobs can also be started. A ready job
    // together with the encoding one, {2, 3}, leaves both buttons off, because neither action is
    // offered for that mix.
    const char* buttons;
  } cases[] = {
      {{}, "-/-"},        {{0}, "-/stop"},       {{0, 1}, "encode/stop"}, {{2}, "encode/-"},
      {{3}, "-/stop"},    {{2, 4}, "encode/-"},  {{2, 3}, "-/-"},         {{0, 3}, "-/stop"},
  };
  for (const auto& each : cases) {
    product_->selection = each.selection;
    EXPECT_EQ(Buttons(), each.buttons) << each.selection.size() << " selected";
  }
  // A start or stop request on its way disables both.
  product_->jobs[1]->startRequested = 1;
  // The same pair gave "encode/stop" in the table above, so the request on job 1 alone makes the
  // difference.
  product_->selection = {0, 1};
  EXPECT_EQ(Buttons(), "-/-");
}

// Puts a recording tray under the "JobTray" role, so a test can choose the row under the mouse
// through rowAtPoint and see which menu items become enabled.
class JobTrayMenuTest : public MainWindowActorsTest {
 protected:
  void SetUp() override {
    MainWindowActorsTest::SetUp();
    ASSERT_EQ(manager_->RegisterActor(tray_, "JobTray"), S_OK);
    ASSERT_EQ(menu_->SetSite(site_), S_OK);
    // The order here fixes the indexes into items_: 0 is EncodeJob, 1 is StopJob and 2 is NewJob.
    // A role inserted earlier in the list would shift the item that the NewJob test clicks.
    for (const char* role : {"EncodeJob", "StopJob", "NewJob", "OpenJob", "Close", "Save", "SaveAs", "Duplicate"}) {
      items_.push_back(Attach(menu_, role));
    }
  }
  // The enabled items after the menu opened, in the roles' order.
  std::string Opened() {
    // Clearing the flags first means that an item found enabled was enabled by this opening and
    // not left over from the one before.
    for (auto& item : items_) item->enabled = FALSE;
    menu_->MenuOpening(nullptr);
    std::string enabled;
    // OpenJob and SaveAs are attached but not asked about here, so these tests say nothing of
    // their state.
    for (const char* role : {"EncodeJob", "StopJob", "Close", "Save", "Duplicate", "NewJob"}) {
      if (menu_->IsItemEnabled(role)) enabled += std::string(enabled.empty() ? "" : " ") + role;
    }
    return enabled;
  }

  FakeRef<RecordingActor> tray_ = MakeFake<RecordingActor>();
  FakeRef<JobTrayContextMenuActor> menu_ = MakeFake<JobTrayContextMenuActor>();
  std::vector<InterfacePtr<RoleItem>> items_;
};

// Row n of the tray is job n, so each case pairs one job state with its menu. Close is missing for
// the queued, time-queued, encoding and paused jobs in rows 1 to 4. EncodeJob appears for ready,
// queued, stopped and done jobs, but not for the new one in row 6 or the failed one in row 7.
TEST_F(JobTrayMenuTest, TheJobUnderTheMouseDecidesWhatCanBeDone) {
  AddJobs({kJobReady, kJobQueued, kJobTimeQueued, kJobEncoding, kJobPaused, kJobStopped, kJobNew, kJobError, kJobDone});
  const struct {
    LONG row;
    const char* enabled;
  } cases[] = {
      {0, "EncodeJob Close Save Duplicate NewJob"},
      {1, "EncodeJob StopJob Save Duplicate NewJob"},
      {2, "Save Duplicate NewJob"},
      {3, "StopJob Save Duplicate NewJob"},
      {4, "StopJob Save Duplicate NewJob"},
      {5, "EncodeJob Close Save Duplicate NewJob"},
      {6, "Close Save Duplicate NewJob"},
      {7, "Close Save Duplicate NewJob"},
      {8, "EncodeJob Close Save Duplicate NewJob"},
  };
  for (const auto& each : cases) {
    tray_->rowAtPoint = each.row;
    EXPECT_EQ(Opened(), each.enabled) << "row " << each.row;
  }
  // A queued job while another encodes cannot be started from here.
  product_->encoding = 3;
  tray_->rowAtPoint = 1;
  EXPECT_EQ(Opened(), "StopJob Save Duplicate NewJob");
}

TEST_F(JobTrayMenuTest, WithoutARowTheQueueDecides) {
  // A row of -1 means the mouse is over no job, so the items that act on a single job stay off.
  tray_->rowAtPoint = -1;
  EXPECT_EQ(Opened(), "NewJob");
  product_->encoding = 0;
  AddJobs({kJobEncoding});
  // StopJob now comes from the encoding job alone, since there is still no row to take it from.
  EXPECT_EQ(Opened(), "StopJob NewJob");
}

TEST_F(JobTrayMenuTest, NewJobReachesTheProduct) {
  product_->calls.clear();
  items_[2]->Click();
  EXPECT_EQ(product_->Log(), "CreateDefaultJob 1");
}

TEST_F(MainWindowActorsTest, TheFileMenuLogsAStrangerAndItsItemsStillWork) {
  testsupport::UseStagedLogSystem();
  auto records = testsupport::LogRecords();
  ASSERT_TRUE(records.IsSet());
  constexpr char kStranger[] = "Unknown component trying to connect to File Menu";
  // The process's records keep what earlier tests logged.
  const size_t loggedBefore = testsupport::RecordsStartingWith(records.Get(), kStranger).size();
  auto window = MakeFake<RecordingActor>();
  ASSERT_EQ(manager_->RegisterActor(window, "MainWindow"), S_OK);
  auto menu = MakeFake<KestFileMenuActor>();
  ASSERT_EQ(menu->SetSite(site_), S_OK);
  auto stranger = Attach(menu, "Print");
  auto newJob = Attach(menu, "NewJob");
  auto exit = Attach(menu, "Exit");
  const auto logged = testsupport::RecordsStartingWith(records.Get(), kStranger);
  // Of the three items attached, only "Print" has a role the menu does not know, so exactly one
  // record is added.
  ASSERT_EQ(logged.size(), loggedBefore + 1);
  EXPECT_EQ(logged.back().logClass, 0xFF0001ul);
  EXPECT_EQ(logged.back().area, 9);

  product_->calls.clear();
  newJob->Click();
  EXPECT_EQ(product_->Log(), "CreateDefaultJob 1");
  exit->Click();
  EXPECT_TRUE(window->Saw("CloseWindow"));

  // Save Job As offers the selected job's own file name, not the last job
  // opened, under the save title.
  auto save = MakeFake<ScriptedSaveDialog>();
  // The dialog must be on the site before the click below, so that the actor finds this recording
  // one when it looks for a save dialog.
  site_->Provide(CLSID_OutputFileDialog, save);
  auto saveAs = Attach(menu, "SaveAsJob");
  AddJobs({kJobReady});
  product_->selection = {0};
  product_->fileNames[0] = "C:\\jobs\\news.ctjf";
  // Both paths lie in C:\jobs, so the folder check would pass with either. The file check is the
  // one that tells the selected job's name from the remembered one.
  preferences_->SetString("Main", "LastJobFileName", "C:\\jobs\\old.ctjf");
  saveAs->Click();
  // Looks for a call that matches the whole text, wherever it stands in the list, so the order of
  // the dialog's calls is not tested.
  const auto has = [&save](const std::string& call) {
    return std::find(save->calls.begin(), save->calls.end(), call) != save->calls.end();
  };
  EXPECT_TRUE(has("file C:\\jobs\\news.ctjf"));
  EXPECT_TRUE(has("folder C:\\jobs"));
  EXPECT_TRUE(has("title Save Job As"));
}

TEST(ListedActors, TheComponentThatListsTheActorIsNoStrangerToIt) {
  // As in the main window: the menu bar lists the file menu's actor for its
  // items, the layout around the Encode and Stop buttons theirs. Only an item
  // of a role the actor does not know is logged, when it comes and goes.
  testsupport::UseStagedLogSystem();
  auto records = testsupport::LogRecords();
  ASSERT_TRUE(records.IsSet());
  // Copies out the texts of the records that start with the prefix, oldest test's records
  // included, which is why the counts below are taken before the window is built.
  const auto logged = [&records](const char* prefix) {
    std::vector<std::string> texts;
    for (const auto& record : testsupport::RecordsStartingWith(records.Get(), prefix)) texts.push_back(record.text);
    return texts;
  };
  // Other tests of this program log strangers of their own.
  const size_t connectsBefore = logged("Unknown component").size();
  const size_t disconnectsBefore = logged("Trying to di").size();
  // Shared by the Encode and Stop buttons, so both name the same actor that their layout lists.
  const std::string button = " width=\"80\" height=\"24\" actor=\"EncodeControlsActor\"";
  {
    // The inner scope matters: the host is destroyed at its closing brace, and the disconnect
    // records are written by then. Reading them inside the scope would be too early.
    HostedGrid host;
    ASSERT_TRUE(host.Start());
    const auto window = host.BuildWindow(
        "<layouts xmlns:o=\"http://ns.zelvik.example/ui/ostrel.v1\"><layoutdefinition name=\"main\">"
        "<o:window title=\"listed\" width=\"300\" height=\"200\">"
        "<o:menubar><actors><KestFileMenuActor/></actors><o:menu label=\"File\">"
        "<o:menuitem label=\"New\" role=\"NewJob\" actor=\"KestFileMenuActor\"/>"
        "<o:menuitem label=\"Print\" role=\"Print\" actor=\"KestFileMenuActor\"/>"
        "</o:menu></o:menubar>"
        "<o:staticlayout left=\"0\" top=\"0\" width=\"300\" height=\"200\"><actors><EncodeControlsActor/></actors>"
        "<o:nativepushbutton label=\"Encode\" left=\"0\" top=\"0\" role=\"Encode\"" + button + "/>"
        "<o:nativepushbutton label=\"Stop\" left=\"90\" top=\"0\" role=\"Stop\"" + button + "/>"
        "</o:staticlayout></o:window></layoutdefinition></layouts>");
    ASSERT_TRUE(window.IsSet());
  }  // the host's end takes the window down
  const std::vector<std::string> connects = logged("Unknown component");
  const std::vector<std::string> disconnects = logged("Trying to di");
  // Skipping the earlier records leaves those of this window. Exactly one is expected, for
  // "Print", so the menu bar, the layout and the items with known roles must all have connected
  // without a record.
  EXPECT_EQ(std::vector<std::string>(connects.begin() + connectsBefore, connects.end()),
            std::vector<std::string>{"Unknown component trying to connect to File Menu Actor"});
  // The same single item is reported once more on its way out, which shows that the listing
  // components also leave without a record.
  EXPECT_EQ(std::vector<std::string>(disconnects.begin() + disconnectsBefore, disconnects.end()),
            std::vector<std::string>{"Trying to disconnect unknown component from File Menu Actor"});
}

// Covers two separate things: a second activation must not start the product again, and the splash
// position is worked out from plain rectangles without a window.
TEST(ProductActor, StartsTheProductOnceAndCentresTheSplash) {
  auto site = MakeFake<testsupport::FakeSite>();
  auto product = MakeFake<RecordingProduct>();
  site->Provide(CLSID_KestrinProduct, product);
  auto actor = MakeFake<ProductActor>();
  ASSERT_EQ(actor->SetSite(site), S_OK);
  actor->WindowActivated(nullptr, 1);
  actor->WindowActivated(nullptr, 1);
  EXPECT_EQ(product->Log(), "StartUp 1");
  EXPECT_EQ(actor->Started(), true);

  // Half of the space left over goes on each side: (1024 - 320) / 2 is 352 across and (738 - 160)
  // / 2 is 289 down.
  const POINT centre = CentredIn(RECT{0, 0, 1024, 738}, SIZE{320, 160});
  EXPECT_EQ(centre.x, 352);
  EXPECT_EQ(centre.y, 289);
}

}  // namespace
