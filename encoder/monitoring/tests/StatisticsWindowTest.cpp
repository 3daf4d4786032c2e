// The statistics window of layouts/kestrin.xml built by the real
// host, with the grid of ostx3201, the actors and managers of stag3290 and
// the demo product of stgd3290 over the SDK stand-in's job: what the window
// shows as the job is selected, configured, encoded and finished.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "DemoProductHost.h"
#include "MessagePump.h"
#include "PreferencesFolder.h"
#include "ScriptedSaveDialog.h"
#include "StatisticsDemoProduct.h"
#include "StatisticsJobs.h"
#include "WindowSearch.h"
#include "TestStage.h"
#include "TestText.h"
#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "core/text/TextFunctions.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/FocusManager.h"
#include "interfaces/GridFamily.h"
#include "interfaces/Input.h"
#include "interfaces/ListItems.h"
#include "interfaces/NativeWindow.h"
#include "interfaces/Product.h"
#include "interfaces/ServiceRegistry.h"
#include "jobmodel/StreamStatisticsFace.h"
#include "kestrin/ButtonActorFaces.h"
#include "kestrin/StatisticsManagerFaces.h"
#include "kestrin/ShowingWindowManagerFace.h"
#include "monitoring/StatisticsList.h"
#include "monitoring/StatisticsVisualizationManager.h"
#include "product/Host.h"
#include "startup/ActorBase.h"
#include "startup/FactoryObjects.h"

using statstest::Audio;
using statstest::Video;

namespace {

// One host, product and window for all tests of a suite: building and
// closing the windows costs seconds under wine. Each test starts from the
// demo job selected, in configuration, with no row selected.
class StatisticsWindow : public ::testing::Test {
 protected:
  // Runs once for each suite, so the suite derived from this fixture gets a host of its own. A
  // fatal failure here does not keep the tests from starting; SetUp checks for that.
  static void SetUpTestSuite() {
    // Assigned before the steps that can fail, because the fixture's reference members are bound
    // through shared_ when each test object is built, ahead of SetUp.
    shared_ = std::make_unique<DemoProductHost>();
    ASSERT_NO_FATAL_FAILURE(shared_->Stage({"eqlo3290.dll"}));
    ASSERT_NO_FATAL_FAILURE(shared_->Start("kestrin.xml"));
  }

  static void TearDownTestSuite() { shared_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(shared_ && demo_.IsSet());
    // No remembered row: a selection of nothing forgets it.
    ASSERT_EQ(demo_->SelectJobs(0), S_OK);
    ASSERT_NO_FATAL_FAILURE(Show(StatisticsDemoJobSettings()));
    // Waiting for the title makes sure the window has caught up with the new job before a test
    // reads its cells.
    ASSERT_TRUE(PumpUntil([this] { return Title() == "Configuration Statistics - Demo job"; })) << Title();
  }

  // The next test uses the same host, so a run still going must end here. The result of
  // StopEncoding is ignored because often nothing is running.
  void TearDown() override {
    if (!demo_.IsSet()) return;
    demo_->StopEncoding();
    EXPECT_TRUE(PumpUntil([this] { return !demo_->IsRunPending(); }));
  }

  static bool PumpUntil(const std::function<bool()>& done, DWORD limitMs = 10000) {
    return testsupport::PumpMessagesUntil(done, limitMs);
  }


  // Asks the product again at each call and gives an empty pointer when there is no product.
  InterfacePtr<IUnknown> Window() {
    InterfacePtr<IUnknown> window;
    if (demo_.IsSet()) demo_->GetStatisticsWindow(window.Receive());
    return window;
  }
  InterfacePtr<IUnknown> ByRole(const char* role) { return FindByRole(Window().Get(), role); }
  static std::string TextOf(IUnknown* component) { return ComponentText(component); }
  std::string Title() { return TextOf(Window().Get()); }
  std::string Total() { return TextOf(ByRole("TotalBitrateText").Get()); }
  bool Enabled(const char* role) {
    auto component = FaceOf<IOstrelComponent>(ByRole(role).Get());
    return component.IsSet() && component->IsEnabled();
  }
  // The grid is found by the interface it offers, not by a role name as the other components are.
  InterfacePtr<IUnknown> Grid() {
    return FindComponent(Window().Get(), [](IUnknown* component) { return FaceOf<IGrid>(component).IsSet(); });
  }
  long Rows() { return FaceOf<IGrid>(Grid().Get())->GetRowCount(); }
  std::string Cell(long row, long column) {
    InterfacePtr<IComponentContainer> cells;
    InterfacePtr<IUnknown> cell;
    if (FAILED(FaceOf<IGrid>(Grid().Get())->GetRow(row, cells.Receive())) ||
        FAILED(cells->GetAt(column, cell.Receive()))) {
      return "<none>";
    }
    return TextOf(cell.Get());
  }
  // Joins the nine cells with bars. In order they are name, total rate, video rate, audio rate,
  // frame rate, lowest frame rate, quality, lowest quality and preroll; tests that call Cell use
  // the same numbers from 0.
  std::string Row(long row) {
    std::string text;
    for (long column = 0; column < 9; ++column) text += (column ? "|" : "") + Cell(row, column);
    return text;
  }
  // Gives -1 when no row or more than one is selected, and when the query fails. `count` goes in
  // as the room in `row`, a single entry.
  long SelectedRow() {
    auto list = FaceOf<IListControl>(Grid().Get());
    long row = -1;
    long count = 1;
    return list->GetSelectedCount() == 1 && SUCCEEDED(list->GetSelectedItems(&row, &count)) ? row : -1;
  }
  bool Encode() {
    return SUCCEEDED(demo_->StartEncoding(0)) && PumpUntil([this] { return !demo_->IsRunPending(); });
  }
  // Puts a job made with `settings` in the product's place and selects it.
  void Show(DemoJobSettings settings) {
    InterfacePtr<IKestrinWindowOpener> view;
    InterfacePtr<IKVJobFactory> factory;
    ASSERT_EQ(product_->QueryInterface(IID_IKestrinProductView, reinterpret_cast<void**>(view.Receive())), S_OK);
    ASSERT_EQ(view->GetJobFactory(factory.Receive()), S_OK);
    InterfacePtr<IKVJob> job;
    // The job comes from the product's own factory. A failed assertion returns from Show alone, so
    // a caller that must stop as well wraps the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(MakeDemoJob(factory.Get(), settings, job), S_OK);
    ASSERT_EQ(demo_->SetJob(job.Get()), S_OK);
    // Selected after it is put in place, so that the selection finds the new job and not the one
    // before it.
    ASSERT_EQ(demo_->SelectJobs(1), S_OK);
  }
  // Selects through the list interface and sends no mouse message.
  void ClickRow(long row) { ASSERT_EQ(FaceOf<IListControl>(Grid().Get())->SelectItem(row, TRUE), S_OK); }

  // These three are references into the shared host, not copies, so a test object holds no extra
  // reference that could outlive the host's release.
  static inline std::unique_ptr<DemoProductHost> shared_;
  Host& host_ = shared_->host;
  InterfacePtr<IProduct>& product_ = shared_->product;
  InterfacePtr<IStatisticsDemoProduct>& demo_ = shared_->demo;
};

// Nothing has run, so the lowest frame rate and lowest quality have no value yet; the other cells
// come from the job's settings. In the first row 268 + 32 = 300.
TEST_F(StatisticsWindow, BeforeEncodingShowsWhatTheAudiencesAreSetTo) {
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(Row(0), "Broadband|300 kbps|268 kbps|32 kbps|25.00|n/a|n/a|n/a|3.0");
  // The quality-based video: its rate cell stays, and so no total.
  EXPECT_EQ(Row(1), "Dial-up|n/a|n/a|16 kbps|15.00|n/a|75|n/a|5.0");
  // The second audience has no total of its own and adds nothing, which leaves the 300 of the
  // first.
  EXPECT_EQ(Total(), "300 kbps");
  // There is no finished run to save and no row selected, so both buttons stay off.
  EXPECT_FALSE(Enabled("SaveStats"));
  EXPECT_FALSE(Enabled("AudienceProps"));
}

TEST_F(StatisticsWindow, TheProductsShowOperationShowsTheWindow) {
  InterfacePtr<IManagerRegistry> registry;
  ASSERT_EQ(CreateSiteObject(host_.ApplicationSite(), CLSID_ManagerRegistry, registry.Receive()), S_OK);
  InterfacePtr<IUnknown> manager;
  ASSERT_EQ(registry->FindManager("StatisticsWindowManager", manager.Receive()), S_OK);
  auto window = FaceOf<IOstrelComponent>(Window().Get());
  ASSERT_TRUE(window.IsSet());
  // Hidden at the component and not through the manager, so that showing it has something to
  // change.
  window->SetVisible(FALSE);
  // The product's show and the query after it share the actors' table.
  auto shown = FaceOf<IKestrinShowingWindowManager>(manager.Get());
  ASSERT_EQ(shown->ShowManagedWindow(1), S_OK);
  EXPECT_TRUE(PumpUntil([&] { return window->IsVisible() != FALSE; }));
  EXPECT_NE(shown->WindowQuery(), 0);
  ASSERT_EQ(shown->ShowManagedWindow(0), S_OK);
  EXPECT_TRUE(PumpUntil([&] { return window->IsVisible() == FALSE; }));
  EXPECT_EQ(shown->WindowQuery(), 0);
}

// Nothing is pumped between a selection and its checks: title, rows and total must have changed by
// the time SelectJobs returns.
TEST_F(StatisticsWindow, TitlesFollowTheSelection) {
  ASSERT_EQ(demo_->SelectJobs(0), S_OK);
  EXPECT_EQ(Title(), "Statistics");
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(Total(), "n/a");
  ASSERT_EQ(demo_->SelectJobs(2), S_OK);
  EXPECT_EQ(Title(), "Statistics - Multiple jobs selected");
  EXPECT_FALSE(Enabled("SaveStats"));
  ASSERT_EQ(demo_->SelectJobs(1), S_OK);
  EXPECT_EQ(Title(), "Configuration Statistics - Demo job");
  EXPECT_EQ(Rows(), 2);
}

TEST_F(StatisticsWindow, ARowSelectedEnablesAudiencePropertiesAndTheDeleteKeyOpensThem) {
  ClickRow(1);
  EXPECT_TRUE(Enabled("AudienceProps"));
  // The grid needs the focus first, since the key below is posted to the window and not to the
  // grid. Row 1 was selected, so audience 1 is the one expected to open.
  EXPECT_EQ(FaceOf<IFocusable>(Grid().Get())->TakeFocus(), S_OK);
  ASSERT_TRUE(FaceOf<IFocusable>(Grid().Get())->HasFocus());
  // The window's keys reach the grid actor as the host's codes: Delete.
  auto native = FaceOf<INativeWindow>(Window().Get());
  ASSERT_TRUE(native.IsSet());
  PostMessageA(native->GetWindow(), WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_TRUE(PumpUntil([this] { return demo_->LastAudienceShown() == 1; }, 3000));
  // Deselecting the job takes its rows away, and with them the selected row that enabled the
  // button.
  ASSERT_EQ(demo_->SelectJobs(0), S_OK);
  EXPECT_FALSE(Enabled("AudienceProps"));
}

// Row 1 is remembered from the two-row job, and the new job has row 0 alone, so the selection
// falls back to it. Selecting no job in between would have forgotten the row.
TEST_F(StatisticsWindow, AReselectedRowPastTheNewRowsSelectsTheLast) {
  ClickRow(1);
  DemoJobSettings settings;
  // The audience is set to 100000 but its one stream to 64500, and the total cell follows the
  // stream.
  settings.audiences.push_back({"Only", 100000, {Audio(64500)}});
  Show(settings);
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(SelectedRow(), 0);
  EXPECT_TRUE(Enabled("AudienceProps"));
  // 64 500 bits per second: 64 kbps (integer division), audio only.
  EXPECT_EQ(Row(0), "Only|64 kbps|n/a|64 kbps|n/a|n/a|n/a|n/a|n/a");
  EXPECT_EQ(Total(), "64 kbps");
}

// Default settings hold no audiences, so the job is selected yet there is nothing to list, add up
// or select.
TEST_F(StatisticsWindow, AJobWithoutAudiencesHasNoRowsAndNoTotal) {
  Show(DemoJobSettings());
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(Total(), "n/a");
  EXPECT_EQ(SelectedRow(), -1);
}

TEST_F(StatisticsWindow, WhileEncodingTheFiguresMoveEverySecondAndAfterwardsTheSummaryShows) {
  DemoJobSettings settings = StatisticsDemoJobSettings();
  settings.stepMs = 300;  // ten steps: three seconds
  Show(settings);
  ASSERT_EQ(demo_->StartEncoding(0), S_OK);
  ASSERT_TRUE(PumpUntil([this] { return Title() == "Encoding Statistics - Demo job"; }));
  std::vector<std::string> rates;
  // Collects a rate each time it differs from the last one seen. The wait also ends when the run
  // does, so a rate that stands still fails the count check below without using up the time limit.
  ASSERT_TRUE(PumpUntil([&] {
    const std::string rate = Cell(0, 2);
    if (rate != "n/a" && (rates.empty() || rates.back() != rate)) rates.push_back(rate);
    return rates.size() >= 2 || !demo_->IsRunPending();
  })) << "the video rate moved " << rates.size();
  EXPECT_GE(rates.size(), 2u);
  // Checked before the wait below lets the run finish, because the button comes on with the
  // summary.
  EXPECT_FALSE(Enabled("SaveStats"));
  ASSERT_TRUE(PumpUntil([this] { return !demo_->IsRunPending(); }));
  EXPECT_EQ(Title(), "Summary Statistics - Demo job");
  EXPECT_TRUE(Enabled("SaveStats"));
  // The lowest frame rate of the run: 88 % of 25.
  EXPECT_EQ(Cell(0, 5), "22.00");
  EXPECT_EQ(Cell(1, 7), "70");
  EXPECT_NE(Total(), "n/a");

  // Save summary asks where, for a text file; a cancel writes nothing.
  const auto dialog = UseScriptedSaveDialog(host_.ApplicationSite());
  InterfacePtr<IManagerRegistry> registry;
  ASSERT_EQ(CreateSiteObject(host_.ApplicationSite(), CLSID_ManagerRegistry, registry.Receive()), S_OK);
  InterfacePtr<IUnknown> manager;
  ASSERT_EQ(registry->FindManager("StatisticsWindowManager", manager.Receive()), S_OK);
  // The click is delivered straight to the manager by the button's name, so neither the button nor
  // the mouse takes part.
  EXPECT_EQ(FaceOf<IKestrinButtonActorClient>(manager.Get())->ButtonClicked(nullptr, "SaveStats"), S_OK);
  EXPECT_EQ(dialog->runs, 1);
  EXPECT_EQ(dialog->title, "Save Summary As");
  EXPECT_EQ(dialog->filter, "Text(*.txt):*.txt:0");
}

TEST_F(StatisticsWindow, AStoppedRunKeepsItsLowestFrameRateWhenItsJobIsSelectedAgain) {
  DemoJobSettings settings = StatisticsDemoJobSettings();
  settings.stepMs = 300;
  Show(settings);
  // Reads the figure from the job's own bag, not from the grid, and fetches the job anew each
  // time. A missing job, entry, bag or value reads as 0.0, so 0.0 means that nothing has been
  // measured yet.
  const auto lowest = [this] {
    double fps = 0.0;
    JobRecord* job = demo_->Job();
    if (!job || job->statistics.empty()) return fps;
    if (auto bag = StatisticsBag(job->statistics[0].Get(), "video", "lifetime"); bag.IsSet()) {
      bag->GetDouble("minimumfps", &fps);
    }
    return fps;
  };
  ASSERT_EQ(demo_->StartEncoding(0), S_OK);
  // The run must have left a figure before it is stopped, or there would be nothing to keep.
  ASSERT_TRUE(PumpUntil([&] { return lowest() > 0.0 || !demo_->IsRunPending(); }));
  ASSERT_EQ(demo_->StopEncoding(), S_OK);
  ASSERT_TRUE(PumpUntil([this] { return !demo_->IsRunPending(); }));
  const double kept = lowest();
  ASSERT_GT(kept, 0.0);
  ASSERT_EQ(demo_->SelectJobs(1), S_OK);
  // An exact comparison of doubles is right here: the stored value must be left alone, not worked
  // out again.
  EXPECT_EQ(lowest(), kept);
}

TEST_F(StatisticsWindow, AnAudioOnlyJobEncodingShowsOnlyAudioFigures) {
  DemoJobSettings settings;
  // The audience below still lists a video stream; it is the input without video that must keep
  // the video cells empty.
  settings.inputVideo = false;
  settings.stepMs = 400;
  settings.audiences.push_back({"Radio", 64500, {Video(25), Audio(64500, 1.5)}});
  Show(settings);
  ASSERT_EQ(demo_->StartEncoding(0), S_OK);
  // The title can change before the first figures arrive, so both are waited for.
  ASSERT_TRUE(PumpUntil([this] { return Title() == "Encoding Statistics - Demo job" && Cell(0, 3) != "n/a"; }))
      << Row(0);
  const std::string row = Row(0);
  // Five cells joined: video rate, frame rate, its lowest, quality and its lowest. Comparing them
  // as one text checks that each is "n/a".
  EXPECT_EQ(Cell(0, 2) + Cell(0, 4) + Cell(0, 5) + Cell(0, 6) + Cell(0, 7), "n/an/an/an/an/a") << row;
  // With audio alone, the audience's total and the total under the grid both equal the audio rate.
  // No messages are pumped between these reads, so a posted update cannot change the figures
  // halfway.
  EXPECT_EQ(Cell(0, 1), Cell(0, 3)) << row;
  EXPECT_EQ(Cell(0, 8), "1.5") << row;
  EXPECT_EQ(Total(), Cell(0, 1)) << row;
  ASSERT_TRUE(PumpUntil([this] { return !demo_->IsRunPending(); }));
}

// What a statistics listener heard.
class RecordingListener final : public MultiInterfaceObject<IKestrinStatisticsListener> {
 public:
  HRESULT STDMETHODCALLTYPE StatisticsUpdated(StatisticsList*, LONG state) override {
    ++updates;
    lastState = state;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE StatisticsReset() override {
    ++resets;
    return S_OK;
  }
  // Counted from the listener's creation. Each test has a new listener, so the tests compare
  // absolute numbers, and calls made during Prepare are included.
  int updates = 0;
  int resets = 0;
  LONG lastState = 0;
};

// A visualisation manager of this program's own, sited on the host with
// the demo product, over a job of the test's that has run once.
class StatisticsVisualization : public StatisticsWindow {
 protected:
  // Readies a manager without starting it: runs a short job for its figures, creates and sites the
  // manager, adds the listener, then hands over both jobs. Tests call Start themselves.
  void Prepare(const DemoJobSettings& settings) {
    InterfacePtr<IKestrinWindowOpener> view;
    InterfacePtr<IKVJobFactory> factory;
    ASSERT_EQ(product_->QueryInterface(IID_IKestrinProductView, reinterpret_cast<void**>(view.Receive())), S_OK);
    ASSERT_EQ(view->GetJobFactory(factory.Receive()), S_OK);
    InterfacePtr<IKVJob> sdkJob;
    // Works on a copy so that the caller's settings keep their own step time; 2 ms steps keep the
    // run short.
    DemoJobSettings ran = settings;
    ran.stepMs = 2;
    ASSERT_EQ(MakeDemoJob(factory.Get(), ran, sdkJob), S_OK);
    ASSERT_EQ(sdkJob->Encode(0), S_OK);  // the streams have figures
    job_.sdkJob = sdkJob;
    // Set by hand, since no product drives this record. It is the state the listener is expected
    // to hear.
    job_.state = kJobEncoding;
    InterfacePtr<IUnknown> made;
    ASSERT_EQ(CreateAggregatable<StatisticsVisualizationManager>(nullptr, made.Receive()), S_OK);
    manager_ = InterfacePtr<IKestrinStatisticsVisualizationManager>(
        static_cast<StatisticsVisualizationManager*>(FaceOf<IKestrinStatisticsVisualizationManager>(made.Get()).Get()));
    // A plain pointer to the same object, for members the interface lacks. It holds no reference
    // and is good only while manager_ is set.
    visualization_ = static_cast<StatisticsVisualizationManager*>(manager_.Get());
    ASSERT_EQ(visualization_->SetSite(host_.ApplicationSite()), S_OK);
    ASSERT_EQ(manager_->AddListener(static_cast<IKestrinStatisticsListener*>(listener_.Get())), S_OK);
    // The manager gets the address of the fixture's own record, so TearDown has to take the job
    // away again before that record is emptied.
    ASSERT_EQ(manager_->SetStatisticsJob(&job_), S_OK);
    ASSERT_EQ(manager_->SetEncodingJob(job_.sdkJob.Get()), S_OK);
  }
  // The order matters: the manager lets go of the job and its listeners, then is released, then
  // the record is emptied, and the base stops the product last. The check covers a Prepare that
  // failed before there was a manager.
  void TearDown() override {
    if (manager_.IsSet()) {
      manager_->SetStatisticsJob(nullptr);
      manager_->RemoveListeners(0);
    }
    manager_.Release();
    // The job's objects go before the SDK that made them unloads.
    job_ = JobRecord();
    StatisticsWindow::TearDown();
  }
  // A missing bag counts as 0, the same as an empty one, so a check for 0 accepts either.
  static ULONG Count(const InterfacePtr<ITypedPropertyBag>& bag) { return bag.IsSet() ? bag->GetCount() : 0; }

  JobRecord job_;
  InterfacePtr<IKestrinStatisticsVisualizationManager> manager_;
  StatisticsVisualizationManager* visualization_ = nullptr;
  InterfacePtr<RecordingListener> listener_{new RecordingListener};
};

TEST_F(StatisticsVisualization, StopRightAfterStartUpdatesTheLifetimeFiguresOnly) {
  ASSERT_NO_FATAL_FAILURE(Prepare(StatisticsDemoJobSettings()));
  // Start itself delivers the first update, without waiting for a tick. The refused second start
  // adds none, so the count below is still 1.
  ASSERT_EQ(manager_->Start(), S_OK);
  EXPECT_EQ(manager_->Start(), E_FAIL) << "a second start";
  EXPECT_EQ(listener_->updates, 1);
  EXPECT_EQ(listener_->resets, 1);
  ASSERT_EQ(job_.statistics.size(), 2u);
  // Emptied so that whatever is found after Stop must have been written by Stop.
  for (size_t i = 0; i < 2; ++i) {
    statstest::Bag(job_, i, "video", "current")->Clear();
    statstest::Bag(job_, i, "audio", "current")->Clear();
    statstest::Bag(job_, i, "video", "lifetime")->Clear();
  }
  ASSERT_EQ(manager_->Stop(), S_OK);
  EXPECT_EQ(listener_->updates, 2);
  EXPECT_EQ(listener_->lastState, kJobEncoding);
  EXPECT_EQ(visualization_->CurrentMode(), StatisticsVisualizationManager::kStopped);
  EXPECT_EQ(visualization_->SourceCount(), 0u);
  // The current bags stay empty while the video lifetime bag is filled again: the closing update
  // writes run-long figures and leaves the momentary ones alone.
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(Count(statstest::Bag(job_, i, "video", "current")), 0u) << i;
    EXPECT_EQ(Count(statstest::Bag(job_, i, "audio", "current")), 0u) << i;
    EXPECT_GT(Count(statstest::Bag(job_, i, "video", "lifetime")), 0u) << i;
  }
  EXPECT_EQ(manager_->Stop(), S_OK);
  EXPECT_EQ(listener_->updates, 2) << "a second stop does nothing";
}

// The audience does list a video stream, but the input has no video, so its source is not made and
// the video lifetime bag gets no figures.
TEST_F(StatisticsVisualization, AnAudioOnlyAudienceHasNoVideoSource) {
  DemoJobSettings settings;
  settings.inputVideo = false;
  settings.audiences.push_back({"Radio", 64000, {Video(25), Audio(64000)}});
  ASSERT_NO_FATAL_FAILURE(Prepare(settings));
  ASSERT_EQ(manager_->Start(), S_OK);
  ASSERT_EQ(visualization_->SourceCount(), 1u);
  EXPECT_FALSE(visualization_->HasVideoSource(0));
  EXPECT_TRUE(visualization_->HasAudioSource(0));
  EXPECT_EQ(Count(statstest::Bag(job_, 0, "video", "lifetime")), 0u);
  EXPECT_GT(Count(statstest::Bag(job_, 0, "audio", "lifetime")), 0u);
}

TEST_F(StatisticsVisualization, AnAudienceWithoutStreamsKeepsItsBagsAsTheyWere) {
  DemoJobSettings settings;
  settings.audiences.push_back({"Broadband", 300000, {Video(25), Audio(32000)}});
  settings.audiences.push_back({"Empty", 56000, {}});
  ASSERT_NO_FATAL_FAILURE(Prepare(settings));
  ASSERT_EQ(manager_->Start(), S_OK);
  // An audience without streams still takes a place among the sources, which keeps source numbers
  // in step with audience numbers.
  ASSERT_EQ(visualization_->SourceCount(), 2u);
  EXPECT_FALSE(visualization_->HasVideoSource(1) || visualization_->HasAudioSource(1));
  // A planted value that no stream supplies. After the tick it must be the bag's one entry and
  // unchanged, which shows the bag was neither cleared nor added to.
  statstest::Bag(job_, 1, "video", "lifetime")->SetUInt32(kStatBitrate, 1234);
  // Tick updates within the call, so the listener's count goes from the 1 of Start to 2 without
  // pumping.
  ASSERT_EQ(manager_->Tick(), S_OK);
  EXPECT_EQ(listener_->updates, 2);
  auto kept = statstest::Bag(job_, 1, "video", "lifetime");
  ULONG bitrate = 0;
  EXPECT_EQ(kept->GetCount(), 1u);
  EXPECT_EQ(kept->GetUInt32(kStatBitrate, &bitrate), S_OK);
  EXPECT_EQ(bitrate, 1234u);
  // The audience that has streams was refreshed by the same tick, so the untouched bag above is
  // not due to a tick that did nothing.
  EXPECT_GT(Count(statstest::Bag(job_, 0, "video", "current")), 0u);
}

TEST_F(StatisticsVisualization, ATimerTickPostsOneUpdateToTheGuiThread) {
  ASSERT_NO_FATAL_FAILURE(Prepare(StatisticsDemoJobSettings()));
  ASSERT_EQ(manager_->Start(), S_OK);
  ASSERT_EQ(listener_->updates, 1);
  // Called directly in place of waiting for the timer. Unlike Tick, it leaves the update to the
  // message loop, so the listener hears nothing until messages are pumped.
  ASSERT_EQ(visualization_->OnTimer(), S_OK);
  EXPECT_EQ(listener_->updates, 1) << "the tick only posts";
  // Pumped until the posted update has run and no further: the timer's own
  // ticks (the first a second after the start, which a loaded machine may
  // have passed) come as timer messages, behind anything posted.
  ASSERT_TRUE(PumpUntil([this] { return listener_->updates >= 2; }));
  EXPECT_EQ(listener_->updates, 2);
}

TEST_F(StatisticsVisualization, StartNeedsBothJobs) {
  ASSERT_NO_FATAL_FAILURE(Prepare(StatisticsDemoJobSettings()));
  // The failure code does not mean that the old job stays: the Start after it fails too, although
  // the encoding job is still set.
  EXPECT_EQ(manager_->SetStatisticsJob(nullptr), E_FAIL);
  EXPECT_EQ(manager_->Start(), E_FAIL);
  EXPECT_EQ(listener_->resets, 1);
  // A null encoding job is refused with E_POINTER, where a null statistics job gave E_FAIL.
  EXPECT_EQ(manager_->SetEncodingJob(nullptr), E_POINTER);
}
}  // namespace
