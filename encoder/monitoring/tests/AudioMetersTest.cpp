// The audio meters on the real host: layouts/meters.xml with the actors
// and managers of stag3290 and the demo product of stgd3290 over the SDK
// stand-in's mono job, and a visualisation manager of this program's own
// over recording displays and a recording level meter.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FakeHostServices.h"
#include "MessagePump.h"
#include "PreferencesFolder.h"
#include "SourceTree.h"
#include "StatisticsDemoProduct.h"
#include "TestStage.h"
#include "WindowSearch.h"
#include "core/com/FaceOf.h"
#include "core/windows/ComponentPlacement.h"
#include "core/text/TextFunctions.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/ControlState.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/HostServices.h"
#include "interfaces/Input.h"
#include "interfaces/Product.h"
#include "interfaces/ServiceRegistry.h"
#include "interfaces/VisualComponentFaces.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/ManagerHostFace.h"
#include "kestrin/MenuActorFaces.h"
#include "kestrin/WindowManager.h"
#include "monitoring/AudioVisualizationManager.h"
#include "product/Host.h"
#include "startup/ActorBase.h"
#include "startup/FactoryObjects.h"

namespace {

using testsupport::MakeFake;
using testsupport::RecordingSurface;

// Returns whether `done` came to hold within `limitMs`, so that a caller can assert on it and tell
// success from a timeout.
bool PumpUntil(const std::function<bool()>& done, DWORD limitMs = 10000) {
  return testsupport::PumpMessagesUntil(done, limitMs);
}

// A level display that records what it is told, and on which thread.
class RecordingDisplay final : public MultiInterfaceObject<IKestrinAudioLevelDisplay> {
 public:
  // Guarded by `lock_`, since a test may call the manager from a second thread; tests read it
  // through Calls() and empty it through Clear().
  std::vector<std::string> calls;
  // Set by a test to decide what IsIdle() answers; a manager in kRunningUntilIdle stays there
  // through its ticks until the displays say they are idle.
  bool idle = false;
  // Latches: one logged call from a thread other than `guiThread` sets it and nothing clears it,
  // so a check at the end of a test covers the whole run.
  bool offGuiThread = false;

  // Reads channel 0 alone. With RecordingLevelMeter that is -6.0f, which std::to_string writes
  // with six decimals, so the entry is "update -6.000000".
  HRESULT STDMETHODCALLTYPE UpdateFromPrefilter(IKestrinLevelMeterPrefilter* prefilter) override {
    return Log("update " + std::to_string(prefilter->GetLevel(0)));
  }
  HRESULT STDMETHODCALLTYPE SetLevel(float level) override { return Log("level " + std::to_string(level)); }
  HRESULT STDMETHODCALLTYPE Reset() override { return Log("reset"); }
  HRESULT STDMETHODCALLTYPE MarkClipped() override { return Log("clipped"); }
  // Not logged, so that polling for idleness leaves the sequence of entries in `calls` as the
  // tests expect it.
  LONG STDMETHODCALLTYPE IsIdle() override { return idle ? 1 : 0; }
  HRESULT STDMETHODCALLTYPE SetFloor(float) override { return Log("floor"); }
  HRESULT STDMETHODCALLTYPE ShowStereoLabels() override { return Log("stereo"); }
  HRESULT STDMETHODCALLTYPE SetChannelCount(LONG count) override { return Log("channels " + std::to_string(count)); }
  LONG STDMETHODCALLTYPE OnLevel(float) override { return 0; }
  void STDMETHODCALLTYPE OnReset() override {}
  LONG STDMETHODCALLTYPE OnIsIdle() override { return IsIdle(); }

  void Clear() {
    std::lock_guard<std::mutex> hold(lock_);
    calls.clear();
  }
  std::vector<std::string> Calls() {
    std::lock_guard<std::mutex> hold(lock_);
    return calls;
  }
  static DWORD guiThread;

 private:
  // The thread is checked and the entry added under one lock, so neither the flag nor the list is
  // written by two threads at once. S_OK lets the recording methods pass the result straight on.
  HRESULT Log(std::string call) {
    std::lock_guard<std::mutex> hold(lock_);
    if (GetCurrentThreadId() != guiThread) offGuiThread = true;
    calls.push_back(std::move(call));
    return S_OK;
  }
  std::mutex lock_;
};
DWORD RecordingDisplay::guiThread = 0;

// A job's level-meter prefilter as the manager reaches it: the prefilter
// object, its "fdPrefilter" and the running meter in one. Counts the calls
// it gets while nobody but the test holds it.
class RecordingLevelMeter final
    : public MultiInterfaceObject<IKestrinPrefilterObject, IKestrinObjectByName, IKestrinLevelMeterPrefilter> {
 public:
  explicit RecordingLevelMeter(LONG channels) : channels_(channels) {}

  HRESULT STDMETHODCALLTYPE GetObjectByName(const char* name, IUnknown** object) override {
    if (!object || std::string(name ? name : "") != "fdPrefilter") return E_FAIL;
    *object = static_cast<IKestrinLevelMeterPrefilter*>(this);
    // The caller owns this reference, so a manager that keeps the pointer raises the count that
    // Heard() looks at.
    AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Update() override {
    Heard();
    ++updates;
    return S_OK;
  }
  LONG STDMETHODCALLTYPE GetChannelCount() override {
    Heard();
    return channels_;
  }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
  // Two different levels tell the channels apart: channel 0 gives -6, any other -12, so a display
  // that read the wrong channel would log another number.
  float STDMETHODCALLTYPE GetLevel(LONG channel) override {
    Heard();
    return channel == 0 ? -6.0f : -12.0f;
  }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
  LONG STDMETHODCALLTYPE GetClip(LONG) override {
    Heard();
    return 0;
  }
  HRESULT STDMETHODCALLTYPE ClearClip(LONG channel) override {
    Heard();
    cleared.push_back(channel);
    return S_OK;
  }

  // Atomic, because the racing test reads `updates` on its product thread while ticks raise it on
  // the GUI thread.
  std::atomic<int> updates{0};
  std::atomic<int> unheld{0};
  std::vector<LONG> cleared;

 private:
  // The test's own pointer accounts for one reference. A count of 1 therefore means that the
  // caller uses the meter without holding it, while a registered meter, held by the manager as
  // well, stands at 2 or more.
  void Heard() {
    if (RefCount() <= 1) ++unheld;
  }
  LONG channels_;
};

// Members are destroyed in reverse order: the interface pointers first, then the host, then the
// temporary folder its SDK files were copied to.
struct SharedHost {
  PreferencesFolder folder;
  Host host;
  InterfacePtr<IKSOObjectFactory> factory;
  InterfacePtr<IProduct> product;
  InterfacePtr<IStatisticsDemoProduct> demo;
};

// One host serves all tests of a suite, so selection, gain and window state carry over from test
// to test, and a test must set up or put back what it relies on. A derived suite runs
// SetUpTestSuite() anew and gets a host of its own, after this suite's has been torn down.
class AudioMeters : public ::testing::Test {
 protected:
  // `shared_` is filled before the start, so that TearDownTestSuite() can release whatever a start
  // that failed halfway had already got. A failed ASSERT returns from StartHost() alone.
  static void SetUpTestSuite() {
    shared_ = std::make_unique<SharedHost>();
    StartHost(*shared_);
  }

  static void StartHost(SharedHost& shared) {
    RecordingDisplay::guiThread = GetCurrentThreadId();
    for (const char* dll : {"kvse3290.dll", "eqlo3290.dll"}) {
      CreateDirectoryA(shared.folder.File("EncSDK").c_str(), nullptr);
      ASSERT_TRUE(CopyFileA((testsupport::StagedFolder("EncSDK") + dll).c_str(),
                            (shared.folder.File("EncSDK\\") + dll).c_str(), FALSE));
    }
    HostConfiguration configuration = HostConfiguration::Defaults(testsupport::StagedFolder("bin"));
    std::string error;
    ASSERT_EQ(configuration.Apply("plugin ostc 0 1\nplugin osta 0 1\nplugin ostp 0 1\nplugin stag 9 0\n"
                                  "plugin stgd 9 0 tests\n",
                                  testsupport::StageFolder(), error),
              S_OK)
        << error;
    // Points the host's EncSDK folder at the copies made above. This has to come before Start(),
    // which is given the configuration.
    for (auto& entry : configuration.folders) {
      if (entry.first == "DT_EncSDK") entry.second = shared.folder.File("EncSDK\\");
    }
    ASSERT_EQ(shared.host.Start(configuration), S_OK);
    ASSERT_EQ(shared.factory.QueryFrom(shared.host.ApplicationSite()), S_OK);
    InterfacePtr<IServiceRegistry> services;
    ASSERT_EQ(services.QueryFrom(shared.host.ApplicationSite()), S_OK);
    // Must precede the first creation: with the class declared, later creations give this same
    // product, which AudioVisualization::TearDown() uses to reach it.
    ASSERT_EQ(services->Declare(CLSID_KestrinProduct), S_OK);
    InterfacePtr<IUnknown> product;
    ASSERT_EQ(shared.factory->CreateInstance(CLSID_KestrinProduct, product.Receive()), S_OK);
    ASSERT_EQ(shared.product.QueryFrom(product.Get()), S_OK);
    ASSERT_EQ(shared.demo.QueryFrom(product.Get()), S_OK);
    InterfacePtr<IKSOPropertyList> options;
    InterfacePtr<IKSOBuffer> layout;
    InterfacePtr<IKSOBuffer> channels;
    ASSERT_EQ(CreatePropertyList(shared.factory.Get(), options.Receive()), S_OK);
    ASSERT_EQ(CreateTextBuffer(shared.factory.Get(), SourceTreePath("layouts\\meters.xml").c_str(), layout.Receive()), S_OK);
    ASSERT_EQ(CreateTextBuffer(shared.factory.Get(), "1", channels.Receive()), S_OK);
    options->SetPropertyCString("x", layout.Get());
    // One channel, which makes the job mono and the labels "M" once it runs.
    options->SetPropertyCString("meterchannels", channels.Get());
    ASSERT_EQ(shared.product->Start(options.Get()), S_OK);
  }

  static void TearDownTestSuite() {
    // The product is stopped while its faces are still held, and these are released before the
    // host that supplied them shuts down. After a failed start the product may be unset, while the
    // host is shut down all the same.
    if (shared_ && shared_->product.IsSet()) shared_->product->Stop();
    if (shared_) {
      shared_->demo.Release();
      shared_->product.Release();
      shared_->factory.Release();
      shared_->host.Shutdown();
    }
    shared_.reset();
  }

  void TearDown() override {
    if (!demo_.IsSet()) return;
    demo_->StopEncoding();
    // The end of a run is not immediate. Waiting for it here keeps it from falling into the next
    // test on the same host.
    EXPECT_TRUE(PumpUntil([this] { return !demo_->IsRunPending(); }));
  }

  // A component of the primary window by its role.
  InterfacePtr<IUnknown> ByRole(const std::string& role, int group = 0) {
    InterfacePtr<IHostServices> services;
    InterfacePtr<IComponentContainer> root;
    if (FAILED(shared_->factory->CreateInstance(IID_IHostServices, reinterpret_cast<IUnknown**>(services.Receive()))) ||
        FAILED(root.QueryFrom(services.Get()))) {
      return {};
    }
    // `seen` rises only for a component whose role matches, because && stops earlier for the
    // others. With group 1 the first match compares 0 with 1 and is passed over; the second
    // compares 1 with 1 and is taken.
    int seen = 0;
    return FindComponent(root.Get(), [&](IUnknown* component) {
      std::string found;
      return ActorBase::ReadComponentAttribute(component, "role", &found) && found == role && seen++ == group;
    });
  }
  std::string Label(const char* role, int group) {
    InterfacePtr<ITextObject> text;
    auto label = FaceOf<ITextProperty>(ByRole(role, group).Get());
    if (!label.IsSet() || FAILED(label->GetText(text.Receive()))) return "<none>";
    return NarrowText(text.Get());
  }
  // Draws into a recording surface, so two components look alike when their call lists are equal.
  // One without a visual face yields an empty list.
  static std::vector<std::string> Drawn(IUnknown* component) {
    auto surface = MakeFake<RecordingSurface>();
    surface->geometry = true;
    auto visual = FaceOf<IVisualComponent>(component);
    if (visual.IsSet()) visual->Draw(surface.Get(), nullptr);
    return surface->calls;
  }
  InterfacePtr<IKestrinAudioVisualizationManager> SharedManager() {
    InterfacePtr<IUnknown> registry;
    InterfacePtr<IUnknown> found;
    if (FAILED(shared_->factory->CreateInstance(CLSID_ManagerRegistry, registry.Receive())) ||
        FAILED(FaceOf<IManagerRegistry>(registry.Get())->FindManager("AudioVisualizationManager", found.Receive()))) {
      return {};
    }
    return FaceOf<IKestrinAudioVisualizationManager>(found.Get());
  }

  InterfacePtr<IUnknown> LimiterManager() {
    InterfacePtr<IUnknown> registry;
    InterfacePtr<IUnknown> found;
    shared_->factory->CreateInstance(CLSID_ManagerRegistry, registry.Receive());
    FaceOf<IManagerRegistry>(registry.Get())->FindManager("AudioLimiterWindowManager", found.Receive());
    return found;
  }

  static inline std::unique_ptr<SharedHost> shared_;
  // Bound when the fixture object is made, after SetUpTestSuite() has filled `shared_`; it names
  // the shared pointer and holds no reference of its own.
  InterfacePtr<IStatisticsDemoProduct>& demo_ = shared_->demo;
};

TEST_F(AudioMeters, EachGroupSetsItsFloorOnceAllItsDisplaysAreConnected) {
  for (int group = 0; group < 2; ++group) {
    int labels = 0;
    for (const std::string& call : Drawn(ByRole("AudioLevelScaleDisplay", group).Get())) {
      // rfind from position 0 can match only at the start, so the comparison adds 1 for an entry
      // beginning with "text " and 0 otherwise.
      labels += call.rfind("text ", 0) == 0;
    }
    EXPECT_EQ(labels, 6) << "group " << group;
    EXPECT_EQ(Label("AudioLeftLetterLabel", group), "L");
    EXPECT_EQ(Label("AudioRightLetterLabel", group), "R");
  }
}

TEST_F(AudioMeters, AMonoJobShowsMOnBothLabelsAndOneLevelOnBothBars) {
  ASSERT_EQ(demo_->StartEncoding(0), S_OK);
  // The labels change some time after StartEncoding() has returned, so the test pumps until the
  // second group shows "M" and then checks both groups.
  ASSERT_TRUE(PumpUntil([this] { return Label("AudioLeftLetterLabel", 1) == "M"; }));
  for (int group = 0; group < 2; ++group) {
    EXPECT_EQ(Label("AudioLeftLetterLabel", group), "M") << group;
    EXPECT_EQ(Label("AudioRightLetterLabel", group), "M") << group;
  }
  // Between two ticks both bars of a group show the same.
  ASSERT_TRUE(PumpUntil([this] { return Drawn(ByRole("AudioLeftMeter").Get()).size() > 2; }));
  EXPECT_EQ(Drawn(ByRole("AudioLeftMeter").Get()), Drawn(ByRole("AudioRightMeter").Get()));
  ASSERT_EQ(demo_->StopEncoding(), S_OK);
  ASSERT_TRUE(PumpUntil([this] { return !demo_->IsRunPending(); }));
  // Stopped: the bars are reset to silence, the peak line gone.
  const std::vector<std::string> stopped = Drawn(ByRole("AudioLeftMeter").Get());
  ASSERT_GE(stopped.size(), 2u);
  EXPECT_NE(stopped[1].find(" 0,102,10,104 "), std::string::npos) << stopped[1];
  ASSERT_EQ(demo_->SelectJobs(2), S_OK);
  EXPECT_EQ(Label("AudioLeftLetterLabel", 0), "L") << "several jobs: stereo labels";
  // Puts back the single job that the other tests on this host start from.
  ASSERT_EQ(demo_->SelectJobs(1), S_OK);
}

TEST_F(AudioMeters, AClickOnAClipLampPutsOutBothLampsOfItsGroup) {
  auto left = ByRole("AudioLeftClipIndicator");
  auto right = ByRole("AudioRightClipIndicator");
  const std::vector<std::string> unlit = Drawn(left.Get());
  FaceOf<IKestrinAudioLevelDisplay>(left.Get())->MarkClipped();
  FaceOf<IKestrinAudioLevelDisplay>(right.Get())->MarkClipped();
  // Without proof that both lamps were lit, the comparisons with `unlit` after the click would
  // hold even if the click did nothing.
  ASSERT_NE(Drawn(left.Get()), unlit);
  ASSERT_NE(Drawn(right.Get()), unlit);
  const MouseEvent click{3, 3, kMouseLeft};
  auto mouse = FaceOf<IMouseInput>(left.Get());
  mouse->OnButtonDown(&click);
  mouse->OnButtonUp(&click);
  EXPECT_EQ(Drawn(left.Get()), unlit);
  EXPECT_EQ(Drawn(right.Get()), unlit);
}

TEST_F(AudioMeters, TheGainWindowShowsTheSelectedJobsGainAndWritesOnlyTheUsersMoves) {
  // Selecting the job at start opened the window for the gain.
  auto slider = ByRole("AudioLimiterSlider");
  ASSERT_TRUE(slider.IsSet());
  auto sliderComponent = FaceOf<IOstrelComponent>(slider.Get());
  EXPECT_TRUE(sliderComponent->IsEnabled());
  LONG enabled = -1;
  float gain = -1.0f;
  const LONG calls = demo_->AudioGainCalls(&enabled, &gain);
  ASSERT_EQ(demo_->SelectJobs(2), S_OK);
  EXPECT_FALSE(sliderComponent->IsEnabled()) << "several jobs: no gain";
  ASSERT_EQ(demo_->SelectJobs(1), S_OK);
  EXPECT_TRUE(sliderComponent->IsEnabled());
  EXPECT_EQ(demo_->AudioGainCalls(nullptr, nullptr), calls) << "the manager's own moves are not written back";

  FaceOf<IValueControl>(slider.Get())->SetValue(12.0);  // as the user's drag moves it
  EXPECT_EQ(demo_->AudioGainCalls(&enabled, &gain), calls + 1);
  EXPECT_EQ(enabled, 1);
  EXPECT_FLOAT_EQ(gain, 12.0f);
  auto limiter = LimiterManager();
  EXPECT_FLOAT_EQ(FaceOf<IKestrinAudioLimiterWindowManager>(limiter.Get())->GetGain(), 12.0f);
  FaceOf<IKestrinSliderActorClient>(limiter.Get())->ValueChanged(3.0, "AnotherSlider");
  EXPECT_EQ(demo_->AudioGainCalls(nullptr, nullptr), calls + 1) << "another role's change";
  EXPECT_FLOAT_EQ(FaceOf<IKestrinAudioLimiterWindowManager>(limiter.Get())->GetGain(), 12.0f);
}

// The user's drag through the window's own mouse messages: a slider that
// the selection disabled shows its value and moves nothing, so that no gain
// is shown that the job does not get.
TEST_F(AudioMeters, ADragOfTheGainSliderReachesTheProductOnlyWhileTheSliderIsEnabled) {
  auto limiter = LimiterManager();
  auto manager = FaceOf<IKestrinAudioLimiterWindowManager>(limiter.Get());
  auto slider = ByRole("AudioLimiterSlider");
  auto value = FaceOf<IValueControl>(slider.Get());
  ASSERT_TRUE(value.IsSet());
  manager->ShowWindow(TRUE);
  HWND window = nullptr;
  RECT bounds{};
  ASSERT_TRUE(LocateInHostWindow(slider.Get(), &window, &bounds));
  const int y = (bounds.top + bounds.bottom) / 2;
  // From the thumb at the slider's start (gain 0) halfway along it.
  const auto drag = [&] {
    // SendMessageA returns after the window has handled the message, so each step takes effect
    // before the next and no pumping is needed.
    const auto send = [&](UINT message, WPARAM keys, int x) { SendMessageA(window, message, keys, MAKELPARAM(x, y)); };
    send(WM_MOUSEMOVE, 0, bounds.left + 3);
    send(WM_LBUTTONDOWN, MK_LBUTTON, bounds.left + 3);
    send(WM_MOUSEMOVE, MK_LBUTTON, bounds.left + 100);
    send(WM_LBUTTONUP, 0, bounds.left + 100);
  };
  const LONG calls = demo_->AudioGainCalls(nullptr, nullptr);

  ASSERT_EQ(demo_->SelectJobs(2), S_OK);  // several jobs: the gain is off
  drag();
  EXPECT_DOUBLE_EQ(value->GetValue(), 0.0);
  EXPECT_EQ(demo_->AudioGainCalls(nullptr, nullptr), calls);

  ASSERT_EQ(demo_->SelectJobs(1), S_OK);
  // Puts the thumb back at the start, where the drag takes hold of it: the press lands 3 pixels
  // from the left edge.
  manager->SetGain(1, 0.0f);
  drag();
  LONG enabled = 0;
  float gain = 0.0f;
  EXPECT_GT(value->GetValue(), 5.0);
  // The drag may write more than once on its way; what counts is that the last gain written equals
  // the slider's final value.
  EXPECT_GE(demo_->AudioGainCalls(&enabled, &gain), calls + 1);
  EXPECT_EQ(enabled, 1);
  EXPECT_FLOAT_EQ(gain, static_cast<float>(value->GetValue()));
  manager->ShowWindow(FALSE);
}

TEST_F(AudioMeters, TheMenuItemShowsAndHidesTheGainWindowAndItsTextFollows) {
  auto limiter = LimiterManager();
  auto manager = FaceOf<IKestrinAudioLimiterWindowManager>(limiter.Get());
  // An earlier test may have left the window open, and the texts expected below are right only
  // when starting from hidden.
  manager->ShowWindow(FALSE);
  auto item = FaceOf<ITextProperty>(ByRole("AudioLimiterMenuItem").Get());
  ASSERT_TRUE(item.IsSet());
  const auto text = [&item] {
    InterfacePtr<ITextObject> value;
    item->GetText(value.Receive());
    return NarrowText(value.Get());
  };
  EXPECT_EQ(text(), "Show Audio &Gain Control");
  FaceOf<IKestrinMenuActorClient>(limiter.Get())->MenuItemChosen("AudioLimiterMenuItem");
  EXPECT_TRUE(manager->IsWindowShown());
  EXPECT_EQ(text(), "Hide Audio &Gain Control");
  FaceOf<IKestrinMenuActorClient>(limiter.Get())->MenuItemChosen("AudioLimiterMenuItem");
  EXPECT_FALSE(manager->IsWindowShown());
  EXPECT_EQ(text(), "Show Audio &Gain Control");
}

// A manager of this program's own on the host's site, with recording
// displays on both taps.
class AudioVisualization : public AudioMeters {
 protected:
  void SetUp() override {
    InterfacePtr<IUnknown> made;
    ASSERT_EQ(CreateAggregatable<AudioVisualizationManager>(nullptr, made.Receive()), S_OK);
    face_ = FaceOf<IKestrinAudioVisualizationManager>(made.Get());
    // The cast reaches CurrentState(), IsTimerRunning() and Tick(), which the tests call on the
    // class itself. It is valid because the object was just made as this class. The raw pointer
    // holds no reference and relies on `face_` to keep the object alive.
    manager_ = static_cast<AudioVisualizationManager*>(face_.Get());
    ASSERT_EQ(manager_->SetSite(shared_->host.ApplicationSite()), S_OK);
    ASSERT_EQ(face_->AddDisplay(static_cast<IKestrinAudioLevelDisplay*>(pre_.Get()), 0), S_OK);
    ASSERT_EQ(face_->AddDisplay(static_cast<IKestrinAudioLevelDisplay*>(post_.Get()), 1), S_OK);
  }
  void TearDown() override {
    face_->Clear();
    // From here on `manager_` must not be used, as the reference that kept it valid is gone.
    face_.Release();
    // The demo product holds the manager that registered last: the one of
    // stag3290 registers again.
    InterfacePtr<IUnknown> product;
    shared_->factory->CreateInstance(CLSID_KestrinProduct, product.Receive());
    FaceOf<IKestrinManagerHost>(product.Get())
        ->RegisterManager(SharedManager().Get(), "AudioVisualizationManagerInterface");
    // An overridden TearDown() does not run the base version by itself; that one stops the job and
    // waits for its end.
    AudioMeters::TearDown();
  }
  void Tick() { manager_->Tick(nullptr); }
  // Runs what other threads posted to this one.
  static void Settle() { PumpUntil([] { return false; }, 50); }

  InterfacePtr<IKestrinAudioVisualizationManager> face_;
  AudioVisualizationManager* manager_ = nullptr;
  InterfacePtr<RecordingDisplay> pre_{new RecordingDisplay};
  InterfacePtr<RecordingDisplay> post_{new RecordingDisplay};
};

TEST_F(AudioVisualization, StatesFollowStartStopAndFallingIdle) {
  using M = AudioVisualizationManager;
  EXPECT_EQ(manager_->CurrentState(), M::kCreated);
  EXPECT_EQ(face_->StopWhenIdle(), S_OK);
  EXPECT_EQ(manager_->CurrentState(), M::kCreated) << "only a running manager falls";
  // Each step: the call, the state after it, whether the displays were
  // reset and whether the timer runs.
  const struct {
    const char* call;
    LONG state;
    bool reset;
    bool timer;
  } steps[] = {
      {"Start", M::kRunning, false, true},         {"Start", M::kRunning, false, true},
      {"Stop", M::kStopped, true, false},          {"Stop", M::kStopped, false, false},
      {"Toggle", M::kRunning, false, true},        {"StopWhenIdle", M::kRunningUntilIdle, false, true},
      {"Start", M::kRunning, true, true},          {"StopWhenIdle", M::kRunningUntilIdle, false, true},
      {"IdleTick", M::kIdle, false, false},        {"Start", M::kRunning, true, true},
      {"Toggle", M::kStopped, true, false},
  };
  // Each row starts from the state the row before it left, so the rows cannot be reordered. A
  // start resets the displays when it cuts short a fall or follows kIdle, but not after kCreated,
  // kRunning or kStopped; a second Stop finds nothing to reset.
  for (const auto& step : steps) {
    pre_->Clear();
    const std::string call = step.call;
    if (call == "Start") face_->Start();
    if (call == "Stop") face_->Stop();
    if (call == "Toggle") face_->Toggle();
    if (call == "StopWhenIdle") face_->StopWhenIdle();
    if (call == "IdleTick") {
      // Two ticks, first with both displays busy and then with both idle: the first must leave the
      // state alone, the second ends the fall and stops the timer.
      pre_->idle = post_->idle = false;
      Tick();
      EXPECT_EQ(manager_->CurrentState(), M::kRunningUntilIdle) << "not idle yet";
      pre_->idle = post_->idle = true;
      Tick();
      pre_->Clear();
    }
    const std::vector<std::string> calls = pre_->Calls();
    EXPECT_EQ(manager_->CurrentState(), step.state) << call;
    EXPECT_EQ(!calls.empty() && calls.front() == "reset", step.reset) << call;
    EXPECT_EQ(manager_->IsTimerRunning(), step.timer) << call;
  }
}

TEST_F(AudioVisualization, WithoutAPrefilterTicksShowSilenceAndADisabledTapIsLeftAlone) {
  face_->Start();
  Tick();
  EXPECT_EQ(pre_->Calls(), std::vector<std::string>{"level -1000.000000"});
  EXPECT_EQ(post_->Calls(), std::vector<std::string>{"level -1000.000000"});
  post_->Clear();
  face_->DisableTap(1);
  EXPECT_EQ(post_->Calls(), std::vector<std::string>{"reset"}) << "disabled while running";
  // Disabled twice here and enabled once further down, the tap ends up enabled: its state is a
  // flag, not a count.
  face_->DisableTap(1);
  EXPECT_EQ(face_->IsTapEnabled(1), 0);
  post_->Clear();
  Tick();
  EXPECT_TRUE(post_->Calls().empty()) << "neither updated nor reset by the tick";
  face_->Stop();
  EXPECT_EQ(post_->Calls(), std::vector<std::string>{"reset"}) << "a stop resets every display";
  face_->EnableTap(1);
  face_->EnableTap(5);
  EXPECT_EQ(face_->IsTapEnabled(1), 1);
  EXPECT_EQ(face_->IsTapEnabled(5), 0);
}

TEST_F(AudioVisualization, ABoundPrefilterIsUpdatedThenReadByEachDisplay) {
  auto meter = MakeFake<RecordingLevelMeter>(2);
  EXPECT_EQ(face_->RegisterLevelPrefilter(nullptr, 0), E_FAIL);
  // RecordingDisplay offers none of the faces through which a prefilter is reached, so its
  // registration fails.
  InterfacePtr<IKestrinAudioLevelDisplay> bare(new RecordingDisplay);
  EXPECT_TRUE(FAILED(face_->RegisterLevelPrefilter(bare.Get(), 0)));
  EXPECT_TRUE(shared_->folder.Logged("Audio Level Prefilter interface NOT registered with Audio Visualization Manager(2)"));
  // A tap out of range still returns S_OK; the log line is what tells that nothing was bound.
  EXPECT_EQ(face_->RegisterLevelPrefilter(meter, 2), S_OK) << "a tap the manager does not have";
  EXPECT_TRUE(shared_->folder.Logged("Audio Level Prefilter interface NOT registered with Audio Visualization Manager(1)"));
  ASSERT_EQ(face_->RegisterLevelPrefilter(meter, 0), S_OK);
  face_->Start();
  Tick();
  EXPECT_EQ(meter->updates, 1);
  EXPECT_EQ(pre_->Calls(), std::vector<std::string>{"update -6.000000"});
  EXPECT_EQ(post_->Calls(), std::vector<std::string>{"level -1000.000000"});
  face_->ClearClips();
  EXPECT_EQ(meter->cleared, (std::vector<LONG>{0, 1}));
  face_->StopWhenIdle();
  Tick();
  EXPECT_EQ(meter->updates, 1) << "falling meters are not measured";
  face_->UnregisterLevelPrefilter(0);
  face_->Stop();
  EXPECT_EQ(meter->unheld, 0);
}

TEST_F(AudioVisualization, CallsFromAnotherThreadNeverRaceTheTickOrReachTheDisplaysThere) {
  auto meter = MakeFake<RecordingLevelMeter>(2);
  ASSERT_EQ(face_->RegisterLevelPrefilter(meter, 1), S_OK);
  face_->Start();
  std::atomic<bool> done{false};
  std::thread product([&] {
    // The rounds go on until a tick has measured the meter between two of
    // them: a few ticks could all fall where it is stopped or unregistered,
    // and the race would then not have been run at all.
    const ULONGLONG start = GetTickCount64();
    // At least 400 rounds. Past them the loop goes on only while no update has been counted and 10
    // seconds have not passed, so a run that never measures still ends and fails at the check on
    // `updates`.
    for (int round = 0; round < 400 || (meter->updates == 0 && GetTickCount64() - start < 10000); ++round) {
      face_->Stop();
      face_->UnregisterLevelPrefilter(1);
      face_->RegisterLevelPrefilter(meter, 1);
      face_->Start();
      face_->DisableTap(1);
      face_->EnableTap(1);
    }
    face_->UnregisterLevelPrefilter(1);
    // Set after the last call to the manager, so the GUI thread keeps ticking and pumping until
    // this thread has nothing left to do.
    done = true;
  });
  while (!done) {
    Tick();
    Settle();
  }
  product.join();
  // Runs what the last calls posted, so that the displays have received it before the checks.
  Settle();
  face_->Stop();
  // Zero would mean that no tick measured the meter, and the check on `unheld` would then prove
  // nothing.
  EXPECT_GT(meter->updates, 0);
  EXPECT_EQ(meter->unheld, 0) << "used after the manager let go of it";
  EXPECT_FALSE(pre_->offGuiThread);
  EXPECT_FALSE(post_->offGuiThread);
  EXPECT_EQ(manager_->CurrentState(), AudioVisualizationManager::kStopped);
  EXPECT_FALSE(manager_->IsTimerRunning());
}

}  // namespace
