// The host services windows rely on: timers (ticks in order, also inside a
// modal loop), the component lists (A at once, B on a later turn) with the
// directory, and the close road of a window: its close vote passes, list B
// takes it down, the root container lets go of it and the last unlock quits.
// The window is closed as a user closes it, with WM_CLOSE, and as a product's
// shutdown thread closes it, with QueryClose from another thread.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "services/ApplicationServices.h"
#include "building/ComponentLists.h"
#include "TestElements.h"
#include "services/HostTimer.h"
#include "ProbeComponent.h"
#include "StagedBroker.h"
#include "WindowingFixtures.h"
#include "FakeHostServices.h"
#include "core/windows/StandardFrame.h"
#include "core/windows/Window.h"

namespace {

class RecordingSink final : public MultiInterfaceObject<ITimerSink> {
 public:
  HRESULT STDMETHODCALLTYPE Stopped(IUnknown*) override { return Log("stopped"); }
  HRESULT STDMETHODCALLTYPE RunEnded(IUnknown*) override {
    Log("ended");
    if (onEnded) onEnded();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Started(IUnknown*) override { return Log("started"); }
  HRESULT STDMETHODCALLTYPE Tick(IUnknown*) override { return Log("tick"); }

  std::vector<std::string> calls;
  std::vector<DWORD> threads;
  std::function<void()> onEnded;

 private:
  HRESULT Log(const char* call) {
    calls.emplace_back(call);
    threads.push_back(GetCurrentThreadId());
    return S_OK;
  }
};

// Quits the loop when its last lock goes, as the product does.
class QuittingTarget final : public MultiInterfaceObject<IMessageTarget> {
 public:
  HRESULT STDMETHODCALLTYPE Lock() override {
    ++locks;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Unlock() override {
    if (--locks == 0 && control) control->Quit();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Deliver(ULONG, ULONG_PTR) override { return S_OK; }
  long locks = 0;
  IApplicationControl* control = nullptr;
};

// Votes as told, and notes the thread each close vote is asked on.
class CloseVoter final : public MultiInterfaceObject<IWindowListener> {
 public:
  HRESULT STDMETHODCALLTYPE WindowActivated(IUnknown*, long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE WindowShowStateChanged(IUnknown*, long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE WindowCloseQuery(IUnknown*, long* proceed) override {
    threads.push_back(GetCurrentThreadId());
    flags.push_back(*proceed);
    if (veto) *proceed = 0;
    return S_OK;
  }
  bool veto = true;
  std::vector<DWORD> threads;
  std::vector<long> flags;  // as each vote was asked with
};

constexpr char kBoxTitle[] = "kshost timer test";

void CALLBACK CloseBox(HWND, UINT, UINT_PTR, DWORD) {
  if (HWND box = FindWindowA("#32770", kBoxTitle)) EndDialog(box, IDCANCEL);
}

class WindowServicesTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(S_OK, MakeObject(services));
    ASSERT_EQ(S_OK, services->Open());
    ASSERT_EQ(S_OK, MakeObject(timer));
    ASSERT_EQ(S_OK, MakeObject(sink));
    ASSERT_EQ(S_OK, MakeObject(listA));
    ASSERT_EQ(S_OK, MakeObject(listB));
    listA->Configure(services.Get(), false);
    listB->Configure(services.Get(), true);
    timer->SetWindow(services->MessageWindowHandle());
    timer->AddListener(static_cast<ITimerSink*>(sink.Get()));
  }
  void TearDown() override {
    timer->Stop();
    services->Close();
  }

  // Runs the loop until everything posted so far has run.
  void RunPending() {
    services->Post(Callback([this] { services->Quit(); }));
    services->Run();
  }

  class Runner final : public MultiInterfaceObject<IDispatchCallback> {
   public:
    HRESULT STDMETHODCALLTYPE Run() override {
      run();
      return S_OK;
    }
    std::function<void()> run;
  };
  IDispatchCallback* Callback(std::function<void()> run) {
    InterfacePtr<Runner> runner;
    MakeObject(runner);
    runner->run = std::move(run);
    runners.push_back(runner);
    return runner.Get();
  }

  // A hidden top-level window in the root container, with a product whose
  // last unlock quits the loop and a close voter not yet listening.
  struct ClosingWindow {
    explicit ClosingWindow(WindowServicesTest& test) : test(test) {}
    void Open() {
      ASSERT_EQ(S_OK, MakeObject(directory));
      ASSERT_EQ(S_OK, MakeObject(product));
      ASSERT_EQ(S_OK, MakeObject(voter));
      product->control = test.services.Get();
      ASSERT_EQ(S_OK, test.services->Register(product.Get()));
      host.site->Provide(IID_IHostServices, static_cast<AggregatableObject*>(test.services.Get()));
      host.site->Provide(CLSID_ComponentDirectory, static_cast<AggregatableObject*>(directory.Get()));
      host.site->Provide(CLSID_ComponentListB, static_cast<AggregatableObject*>(test.listB.Get()));
      IUnknown* frame = nullptr;
      CreateAggregatable<StandardFrame>(nullptr, &frame);
      host.site->Provide(CLSID_StandardFrame, frame);
      frame->Release();

      IUnknown* unknown = nullptr;
      ASSERT_EQ(S_OK, CreateAggregatable<Window>(nullptr, &unknown));
      window = static_cast<Window*>(static_cast<AggregatableObject*>(unknown));
      window->SetSite(host.Site());
      window->SetParent(test.services.Get());
      auto element = testsupport::Element("window");
      element.With("visible", "false");
      ASSERT_EQ(S_OK, window->Configure(element.Get()));
      window->Release();  // the root container holds it now
    }

    WindowServicesTest& test;
    testsupport::FakeHost host;
    InterfacePtr<ComponentDirectory> directory;
    InterfacePtr<QuittingTarget> product;
    InterfacePtr<CloseVoter> voter;
    Window* window = nullptr;
  };

  InterfacePtr<ApplicationServices> services;
  InterfacePtr<HostTimer> timer;
  InterfacePtr<RecordingSink> sink;
  InterfacePtr<ComponentList> listA;
  InterfacePtr<ComponentList> listB;
  std::vector<InterfacePtr<Runner>> runners;
};

}  // namespace

TEST_F(WindowServicesTest, AProgrammedTimerTicksItsCountInOrderOnTheGuiThreadThenEnds) {
  EXPECT_EQ(S_OK, timer->Program(10, 3));
  EXPECT_FALSE(timer->IsRunning());  // created stopped, and Program does not start it
  ULONG period = 0;
  EXPECT_EQ(S_OK, timer->GetPeriod(&period));
  EXPECT_EQ(10u, period);
  sink->onEnded = [this] { services->Quit(); };
  ASSERT_EQ(S_OK, timer->Start());
  services->Run();
  EXPECT_EQ((std::vector<std::string>{"started", "tick", "tick", "tick", "ended"}), sink->calls);
  EXPECT_EQ(std::vector<DWORD>(5, GetCurrentThreadId()), sink->threads);
  EXPECT_FALSE(timer->IsRunning());
}

TEST_F(WindowServicesTest, TimersTickInsideAModalLoop) {
  ASSERT_EQ(S_OK, timer->Program(20, 2));
  sink->onEnded = [] {
    if (HWND box = FindWindowA("#32770", kBoxTitle)) EndDialog(box, IDOK);
  };
  ASSERT_EQ(S_OK, timer->Start());
  const UINT_PTR failSafe = SetTimer(nullptr, 0, 10000, &CloseBox);
  MessageBoxA(nullptr, "Waiting for timer ticks", kBoxTitle, MB_OK);
  KillTimer(nullptr, failSafe);
  EXPECT_EQ((std::vector<std::string>{"started", "tick", "tick", "ended"}), sink->calls);
}

TEST_F(WindowServicesTest, AStoppedTimerStaysQuietAndAnUnprogrammedOneCannotStart) {
  EXPECT_EQ(E_FAIL, timer->Start());
  ASSERT_EQ(S_OK, timer->Program(10, 0));
  ASSERT_EQ(S_OK, timer->Start());
  EXPECT_EQ(S_OK, timer->Stop());
  // A timer of three times the period, started after the stop, ticks only
  // after the stopped one would have ticked.
  InterfacePtr<HostTimer> later;
  InterfacePtr<RecordingSink> laterSink;
  ASSERT_EQ(S_OK, MakeObject(later));
  ASSERT_EQ(S_OK, MakeObject(laterSink));
  later->SetWindow(services->MessageWindowHandle());
  later->AddListener(static_cast<ITimerSink*>(laterSink.Get()));
  laterSink->onEnded = [this] { services->Quit(); };
  ASSERT_EQ(S_OK, later->Program(30, 1));
  ASSERT_EQ(S_OK, later->Start());
  services->Run();
  EXPECT_EQ((std::vector<std::string>{"started", "tick", "ended"}), laterSink->calls);
  EXPECT_EQ((std::vector<std::string>{"started"}), sink->calls);
}

TEST_F(WindowServicesTest, ListATakesAComponentDownAtOnceAndListBOnALaterTurn) {
  std::vector<std::string> log;
  IComponentContainer* root = services.Get();
  auto* first = testsupport::ProbeComponent::Create("first", &log);
  auto* second = testsupport::ProbeComponent::Create("second", &log);
  first->SetParent(root);
  second->SetParent(root);
  ASSERT_EQ(2, root->GetCount());

  EXPECT_EQ(S_OK, listA->Dispose(first->AsUnknown()));
  EXPECT_EQ(1, root->GetCount());

  EXPECT_EQ(S_OK, listB->Dispose(second->AsUnknown()));
  EXPECT_EQ(1, root->GetCount());
  RunPending();
  EXPECT_EQ(0, root->GetCount());
  EXPECT_EQ(E_INVALIDARG, listA->Dispose(nullptr));
  first->Release();
  second->Release();
}

// A menu discards its items from inside their own events: list A's discard
// takes the item down only on a later turn.
TEST_F(WindowServicesTest, ListADiscardsAComponentOnALaterTurn) {
  std::vector<std::string> log;
  IComponentContainer* root = services.Get();
  auto* item = testsupport::ProbeComponent::Create("item", &log);
  item->SetParent(root);
  EXPECT_EQ(S_OK, listA->Discard(item->AsUnknown()));
  EXPECT_EQ(1, root->GetCount()) << "still there while the event runs";
  RunPending();
  EXPECT_EQ(0, root->GetCount());
  EXPECT_EQ(E_INVALIDARG, listA->Discard(nullptr));
  item->Release();
}

TEST_F(WindowServicesTest, ClosingTheLastWindowQuitsAndAVetoKeepsItOpen) {
  ClosingWindow closing(*this);
  ASSERT_NO_FATAL_FAILURE(closing.Open());
  Window* window = closing.window;
  EXPECT_EQ(1, closing.product->locks);

  IUnknown* voter = static_cast<AggregatableObject*>(closing.voter.Get());
  window->AddListener(voter);
  SendMessageA(window->GetWindow(), WM_CLOSE, 0, 0);
  RunPending();
  EXPECT_EQ(1, static_cast<IComponentContainer*>(services.Get())->GetCount());
  window->RemoveListener(voter);

  SendMessageA(window->GetWindow(), WM_CLOSE, 0, 0);
  EXPECT_EQ(1, static_cast<IComponentContainer*>(services.Get())->GetCount());  // list B waits for its turn
  services->Run();  // ends through the last unlock
  EXPECT_EQ(0, closing.product->locks);
  EXPECT_EQ(0, static_cast<IComponentContainer*>(services.Get())->GetCount());
}

// A product's shutdown thread asks the main window to close while the GUI
// thread may be taking it down: the votes must still be asked on the GUI
// thread, which owns the listeners, with the asker's flag, a flag of 0 too.
// The asker hears that nothing is decided yet. Each row is the flag asked
// with.
class CrossThreadClose : public WindowServicesTest, public testing::WithParamInterface<BOOL> {};

TEST_P(CrossThreadClose, IsVotedOnTheWindowsThreadWithTheAskersFlag) {
  const BOOL flag = GetParam();
  ClosingWindow closing(*this);
  ASSERT_NO_FATAL_FAILURE(closing.Open());
  closing.voter->veto = false;
  closing.window->AddListener(static_cast<AggregatableObject*>(closing.voter.Get()));
  auto* root = static_cast<IComponentContainer*>(services.Get());

  HRESULT asked = E_UNEXPECTED;
  BOOL allow = flag;
  std::thread([&] { asked = closing.window->QueryClose(&allow); }).join();
  EXPECT_EQ(S_FALSE, asked) << "answered before the listeners voted";
  EXPECT_EQ(flag, allow);
  EXPECT_TRUE(closing.voter->threads.empty()) << "voted on the asking thread";
  if (flag) {
    services->Run();  // ends through the last unlock
  } else {
    RunPending();
    EXPECT_EQ(1, root->GetCount()) << "closed by a query that may not close";
  }
  EXPECT_EQ(closing.voter->threads, std::vector<DWORD>{GetCurrentThreadId()});
  EXPECT_EQ(closing.voter->flags, std::vector<long>{flag});
  if (!flag) {
    SendMessageA(closing.window->GetWindow(), WM_CLOSE, 0, 0);
    services->Run();
  }
  EXPECT_EQ(0, root->GetCount());
}

INSTANTIATE_TEST_SUITE_P(Flags, CrossThreadClose, testing::Values(TRUE, FALSE),
                         [](const testing::TestParamInfo<BOOL>& info) {
                           return std::string(info.param ? "MayClose" : "MayNotClose");
                         });

// In a frameless window a press on a component is the component's own;
// anywhere else it drags the window.
TEST_F(WindowServicesTest, APressOnAComponentOfAFramelessWindowIsNoDrag) {
  testsupport::UseStagedBroker();  // the element's tag comes in a broker buffer
  testsupport::FakeHost host;
  host.site->Provide(IID_IHostServices, static_cast<AggregatableObject*>(services.Get()));
  IUnknown* unknown = nullptr;
  ASSERT_EQ(S_OK, CreateAggregatable<Window>(nullptr, &unknown));
  auto* window = static_cast<Window*>(static_cast<AggregatableObject*>(unknown));
  window->SetSite(host.Site());
  auto element = testsupport::Element("popupwindow");
  element.With("width", "200").With("height", "100");
  ASSERT_EQ(S_OK, window->Configure(element.Get()));
  hosttest::Log log;
  InterfacePtr<IComponentContainer> children;
  ASSERT_EQ(S_OK, children.QueryFrom(unknown));
  hosttest::Widget::Add(children.Get(), "w", {10, 10, 60, 60}, &log);
  const HWND handle = window->GetWindow();

  SendMessageA(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
  EXPECT_FALSE(window->IsDragging());
  SendMessageA(handle, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
  EXPECT_EQ(log, (hosttest::Log{"w.enter 10,10 0", "w.takefocus", "w.down 10,10 1", "w.up 10,10 1"}));

  log.clear();
  SendMessageA(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 80));
  EXPECT_TRUE(window->IsDragging());
  SendMessageA(handle, WM_LBUTTONUP, 0, MAKELPARAM(150, 80));
  EXPECT_FALSE(window->IsDragging());
  EXPECT_TRUE(log.empty());

  window->ReleaseResources();
  window->Release();
}
