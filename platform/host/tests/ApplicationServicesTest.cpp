/*
 * Checks three duties of the host's services object: running posted callbacks on the GUI thread,
 * ending its message loop on Quit, and locking registered targets while main windows sit in the
 * root container. The fixture opens a new object for each test on the thread that runs the test,
 * which thereby serves as the GUI thread. The dispatch tests start a worker that posts or quits,
 * block the GUI thread in a loop, and join the worker before they judge the outcome. The lock
 * tests follow the count in a CountingTarget while windows are appended, created, run modally and
 * removed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "CountingTarget.h"
#include "services/ApplicationServices.h"
#include "interfaces/ModalRunFace.h"
#include "interfaces/NativeWindow.h"
#include "windows/WindowService.h"

namespace {

class Callback final : public MultiInterfaceObject<IDispatchCallback> {
 public:
  HRESULT STDMETHODCALLTYPE Run() override {
    run();
    return S_OK;
  }
  // Must be set before the object is posted: Run() calls it without a check, and an empty
  // std::function throws std::bad_function_call.
  std::function<void()> run;
};

InterfacePtr<Callback> MakeCallback(std::function<void()> run) {
  InterfacePtr<Callback> callback;
  MakeObject(callback);
  callback->run = std::move(run);
  return callback;
}

using testsupport::CountingTarget;

// Waits (on a worker thread) until `ready` holds, at most a few seconds.
bool WaitFor(const std::function<bool()>& ready) {
  // 500 sleeps of 10 ms are about 5 seconds, well under the 10-second fail-safe timers, so a
  // worker normally gives up before the modal loop is forced to end.
  for (int i = 0; i < 500; ++i) {
    if (ready()) return true;
    Sleep(10);
  }
  return false;
}

// Both the worker and the fail-safe find the box by this title together with the system's dialog
// class #32770. FindWindowA searches the whole desktop, so the title has to be one that no other
// dialog uses.
constexpr char kBoxTitle[] = "kshost dispatch test";
// Written by the menu owner's window procedure on the GUI thread and polled by the worker, hence
// atomic.
std::atomic<bool> inMenu{false};

// Fail-safes: they end the modal loop when the post never comes, so that a
// test fails instead of hanging.
void CALLBACK CloseBox(HWND, UINT, UINT_PTR, DWORD) {
  if (HWND box = FindWindowA("#32770", kBoxTitle)) EndDialog(box, IDCANCEL);
}

void CALLBACK CloseMenu(HWND, UINT, UINT_PTR, DWORD) {
  // EndMenu acts on the calling thread's menu, so it has to run on the GUI thread. A timer
  // callback does, because the menu's own loop dispatches it.
  EndMenu();
}

LRESULT CALLBACK MenuOwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENTERMENULOOP) inMenu = true;
  if (message == WM_EXITMENULOOP) inMenu = false;
  return DefWindowProcA(window, message, wParam, lParam);
}

class ApplicationServicesTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(S_OK, MakeObject(services));
    ASSERT_EQ(S_OK, services->Open());
  }
  void TearDown() override {
    // A test may release the services itself, and a failed SetUp may leave the pointer unset;
    // TearDown runs in both cases.
    if (services.IsSet()) services->Close();
  }

  // Posts the callback from a new thread once `ready` holds.
  std::thread PostFromWorker(const std::function<bool()>& ready, InterfacePtr<Callback> callback) {
    // The condition and the callback are captured by value because both parameters are gone by the
    // time the thread uses them; the copied pointer keeps the callback alive. The fixture is
    // captured as a bare pointer, so a test has to join the thread before it ends. If the
    // condition never holds, nothing is posted.
    return std::thread([this, ready, callback] {
      if (WaitFor(ready)) services->Post(static_cast<IDispatchCallback*>(callback.Get()));
    });
  }

  InterfacePtr<ApplicationServices> services;
  // Taken while the fixture is constructed, on the same thread that later enters Run() or a modal
  // loop.
  const DWORD guiThread = GetCurrentThreadId();
};

}  // namespace

TEST_F(ApplicationServicesTest, PostsFromAWorkerRunOnTheGuiThreadOnceEachInOrder) {
  std::vector<int> order;
  std::vector<DWORD> threads;
  // The worker may post before Run() has started, so early posts have to be kept until the loop
  // takes them. The two vectors need no lock as long as the callbacks really run on the GUI
  // thread, which the recorded thread ids then confirm.
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) {
      services->Post(static_cast<IDispatchCallback*>(MakeCallback([&, i] {
        order.push_back(i);
        threads.push_back(GetCurrentThreadId());
        // Only the last callback quits. Quitting in an earlier one could end the loop with posts
        // still waiting, and without any Quit the loop would not return.
        if (i == 2) services->Quit();
      }).Get()));
    }
  });
  EXPECT_EQ(S_OK, services->Run());
  worker.join();
  EXPECT_EQ((std::vector<int>{0, 1, 2}), order);
  EXPECT_EQ((std::vector<DWORD>(3, guiThread)), threads);
}

TEST_F(ApplicationServicesTest, PostsRunWhileAMessageBoxRunsItsModalLoop) {
  std::atomic<bool> ranInsideTheBox{false};
  // Run() is not called in this test. The only loop on the GUI thread is the one inside
  // MessageBoxA, so the post has to reach its callback through messages that a foreign loop
  // dispatches too.
  std::thread worker = PostFromWorker([] { return FindWindowA("#32770", kBoxTitle) != nullptr; },
                                      MakeCallback([&] {
                                        HWND box = FindWindowA("#32770", kBoxTitle);
                                        ranInsideTheBox = box != nullptr && GetCurrentThreadId() == guiThread;
                                        if (box != nullptr) EndDialog(box, IDOK);
                                      }));
  // Without a window the system picks the timer id, so the returned value is the one to hand to
  // KillTimer.
  const UINT_PTR timer = SetTimer(nullptr, 0, 10000, &CloseBox);
  MessageBoxA(nullptr, "Waiting for a posted callback", kBoxTitle, MB_OK);
  KillTimer(nullptr, timer);
  worker.join();
  // Stays false when the fail-safe closed the box, since the callback alone sets it.
  EXPECT_TRUE(ranInsideTheBox);
}

TEST_F(ApplicationServicesTest, PostsRunWhileAPopupMenuIsTracked) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = &MenuOwnerProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "KsHostMenuOwner";
  RegisterClassA(&windowClass);
  HWND owner = CreateWindowA("KsHostMenuOwner", "menu owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                             nullptr, windowClass.hInstance, nullptr);
  ASSERT_NE(nullptr, owner);
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 1, "Item");

  // The callback reads inMenu before it calls EndMenu. Had the post been held back until the menu
  // closed, WM_EXITMENULOOP would already have cleared the flag.
  std::atomic<bool> ranInsideTheMenu{false};
  std::thread worker = PostFromWorker([] { return inMenu.load(); }, MakeCallback([&] {
                                        ranInsideTheMenu = inMenu && GetCurrentThreadId() == guiThread;
                                        EndMenu();
                                      }));
  const UINT_PTR timer = SetTimer(owner, 1, 10000, &CloseMenu);
  SetForegroundWindow(owner);
  // Blocks until the callback or the fail-safe ends the menu. The chosen command is of no
  // interest, so the return value is dropped.
  TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, 0, owner, nullptr);
  KillTimer(owner, timer);
  worker.join();
  DestroyMenu(menu);
  DestroyWindow(owner);
  EXPECT_TRUE(ranInsideTheMenu);
}

TEST_F(ApplicationServicesTest, QuitFromAnotherThreadEndsTheLoop) {
  EXPECT_FALSE(services->IsRunning());
  std::thread worker([this] {
    // Waiting for IsRunning makes sure that Quit meets a loop already under way, not one still to
    // start.
    if (WaitFor([this] { return services->IsRunning() != FALSE; })) services->Quit();
  });
  EXPECT_EQ(S_OK, services->Run());
  worker.join();
  EXPECT_FALSE(services->IsRunning());
}

TEST_F(ApplicationServicesTest, RootWindowsLockTheRegisteredTargetsOncePerWindowAndNeverBelowZero) {
  InterfacePtr<CountingTarget> target;
  ASSERT_EQ(S_OK, MakeObject(target));
  // These callbacks stand in for windows. They offer no INativeWindow, and such an entry locks as
  // soon as it is appended, unlike LateWindow below.
  InterfacePtr<Callback> early = MakeCallback([] {});
  InterfacePtr<Callback> first = MakeCallback([] {});
  InterfacePtr<Callback> second = MakeCallback([] {});
  IComponentContainer* root = services.Get();
  IUnknown* window = static_cast<IDispatchCallback*>(early.Get());

  root->Append(window);  // opened before the target registers: never unlocks it
  ASSERT_EQ(S_OK, services->Register(target.Get()));
  // The second registration must not count twice: the two appends that follow give 2 locks, not 4.
  EXPECT_EQ(S_FALSE, services->Register(target.Get()));
  root->Append(static_cast<IDispatchCallback*>(first.Get()));
  root->Append(static_cast<IDispatchCallback*>(second.Get()));
  EXPECT_EQ(2, target->locks);
  root->RemoveLast();
  EXPECT_EQ(1, target->locks);
  // Removes two entries, the first callback and the early one. Only the first had locked the
  // target, so the count goes from 1 to 0 and not to -1.
  root->RemoveAll();
  EXPECT_EQ(0, target->locks);

  EXPECT_EQ(S_OK, services->Unregister(target.Get()));
  EXPECT_EQ(E_FAIL, services->Unregister(target.Get()));
  root->Append(window);
  EXPECT_EQ(0, target->locks);
}

// A window component as the builder places it: in the root container
// first, its native window made afterwards through the window service.
class LateWindow final : public MultiInterfaceObject<INativeWindow> {
 public:
  ~LateWindow() override {
    // Runs when the last reference goes, which in these tests is on the GUI thread; Windows lets
    // only the creating thread destroy a window.
    if (window) DestroyWindow(window);
  }
  HRESULT Make(DWORD style) {
    // Hands itself over as the component behind the new native window. GetWindow() answers null
    // until this has succeeded.
    return WindowService::Create(0, nullptr, style, 0, 0, static_cast<INativeWindow*>(this), &window);
  }
  HWND STDMETHODCALLTYPE GetWindow() override { return window; }
  HRESULT STDMETHODCALLTYPE AttachWindow(HWND) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DetachWindow() override { return E_NOTIMPL; }
  HWND window = nullptr;
};

TEST_F(ApplicationServicesTest, OnlyTopLevelWindowsThatNoWindowOwnsLockTheTargets) {
  InterfacePtr<CountingTarget> target;
  ASSERT_EQ(S_OK, MakeObject(target));
  ASSERT_EQ(S_OK, services->Register(target.Get()));
  const HWND owner = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  IComponentContainer* root = services.Get();
  const struct {
    const char* name;
    DWORD style;
    bool madeBeforeAdded;
    HWND owner;
    long locks;
  } cases[] = {
      {"a main window", WS_OVERLAPPEDWINDOW, false, nullptr, 1},
      {"a main window made before it is added", WS_OVERLAPPEDWINDOW, true, nullptr, 1},
      {"a popup window", WS_POPUP, false, nullptr, 0},
      {"an owned window", WS_OVERLAPPEDWINDOW, true, owner, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    InterfacePtr<LateWindow> window;
    ASSERT_EQ(S_OK, MakeObject(window));
    if (test.madeBeforeAdded) {
      // Goes around the window service on purpose: the container can then judge the window only
      // from what GetWindow() returns at Append. For a window without WS_CHILD the parent argument
      // names its owner.
      window->window = CreateWindowExA(0, "STATIC", "", test.style, 0, 0, 10, 10, test.owner, nullptr, nullptr,
                                       nullptr);
    }
    root->Append(static_cast<INativeWindow*>(window.Get()));
    if (!test.madeBeforeAdded) {
      EXPECT_EQ(0, target->locks);  // no native window yet: undecided
      ASSERT_EQ(S_OK, window->Make(test.style));
    }
    EXPECT_EQ(test.locks, target->locks);
    root->RemoveLast();
    // A window that never locked must not unlock either: for the popup and the owned window the
    // count stays 0 here.
    EXPECT_EQ(0, target->locks);
  }
  DestroyWindow(owner);
}

// A dialog made unowned and owned by its opener just before its modal run
// locks no longer once the run begins: the close warning's lock outlived a
// run that the session's end took over, and the last unlock never came. A
// window still unowned keeps its lock; the removal unlocks once.
TEST_F(ApplicationServicesTest, AWindowOwnedByTheTimeItRunsModallyLocksNoLonger) {
  InterfacePtr<CountingTarget> target;
  ASSERT_EQ(S_OK, MakeObject(target));
  ASSERT_EQ(S_OK, services->Register(target.Get()));
  InterfacePtr<IModalRunService> modalRun;
  ASSERT_EQ(S_OK, services->QueryInterface(IID_IModalRunService, reinterpret_cast<void**>(modalRun.Receive())));
  const HWND owner = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  IComponentContainer* root = services.Get();
  for (const HWND ownedBy : {owner, HWND{}}) {
    SCOPED_TRACE(ownedBy ? "owned before the run" : "unowned");
    InterfacePtr<LateWindow> window;
    ASSERT_EQ(S_OK, MakeObject(window));
    root->Append(static_cast<INativeWindow*>(window.Get()));
    ASSERT_EQ(S_OK, window->Make(WS_OVERLAPPEDWINDOW));
    EXPECT_EQ(1, target->locks);
    // On a top-level window this index sets the owner, not a parent. The lock taken at creation is
    // still held at this point.
    if (ownedBy) SetWindowLongPtrA(window->window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(ownedBy));
    // Hidden, the run ends as soon as it has begun.
    long result = 0;
    modalRun->RunModal(static_cast<INativeWindow*>(window.Get()), &result);
    // The owned window drops from 1 to 0 during the run, so its removal below must leave 0 alone;
    // the unowned one goes from 1 to 0 only at that removal.
    EXPECT_EQ(ownedBy ? 0 : 1, target->locks);
    root->RemoveLast();
    EXPECT_EQ(0, target->locks);
  }
  DestroyWindow(owner);
}

// Closing the host lets the windows go without the lock policy: the targets
// are not unlocked on the way out.
TEST_F(ApplicationServicesTest, CloseDropsTheRootWindowsWithoutUnlockingTheTargets) {
  InterfacePtr<CountingTarget> target;
  ASSERT_EQ(S_OK, MakeObject(target));
  InterfacePtr<Callback> window = MakeCallback([] {});
  IComponentContainer* root = services.Get();
  ASSERT_EQ(S_OK, services->Register(target.Get()));
  ASSERT_EQ(S_OK, root->Append(static_cast<IDispatchCallback*>(window.Get())));
  ASSERT_EQ(1, target->locks);

  services->Close();
  // The root pointer is borrowed from the services object, so it has to be read before the release
  // below.
  EXPECT_TRUE(root->IsEmpty());
  EXPECT_EQ(1, target->locks);
  // Leaves the pointer unset, so TearDown does not close a second time.
  services.Release();
}
