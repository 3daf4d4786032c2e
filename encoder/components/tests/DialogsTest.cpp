// The modal helper, the dialog roles and the palette in the real host with
// the control library and equi3290 loaded: dialogs built from a layout file,
// run through the host's modal run, and ended by their buttons, clicked while
// the run goes on.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "FakeContainer.h"
#include "ComponentsHost.h"
#include "CountingTarget.h"
#include "FakeObject.h"
#include "StagedBroker.h"
#include "TestStage.h"
#include "core/com/FaceOf.h"
#include "core/windows/HostWindow.h"
#include "eqcomponents/DialogRoleComponent.h"
#include "eqcomponents/Palette.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/DispatchService.h"
#include "interfaces/HostServices.h"
#include "interfaces/ModalRunFace.h"
#include "interfaces/NativeWindow.h"
#include "kestrin/LayoutDialogFaces.h"
#include "kestrin/LayoutWindowOpening.h"
#include "product/Host.h"
#include "startup/LayoutWindowCreation.h"

namespace {

// The roles are written in mixed case on purpose, to show that matching ignores it. The title and
// labels are what ShownDialog and ClickInDialog search for, so they have to change together.
constexpr char kDialogLayout[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<layouts xmlns:o="http://ns.zelvik.example/ui/ostrel.v1">
  <layoutdefinition name="roles">
    <o:dialog title="Role Dialog" width="260" height="90">
      <o:horizontallayout>
        <o:nativepushbutton label="OK" role="OK" width="70" height="24"/>
        <o:nativepushbutton label="Finish" role="finish" width="70" height="24"/>
        <o:nativepushbutton label="Cancel" role="Cancel" width="70" height="24"/>
      </o:horizontallayout>
    </o:dialog>
  </layoutdefinition>
</layouts>
)";

// An owner window for the helper: an object with a native window.
class OwnerObject final : public MultiInterfaceObject<INativeWindow> {
 public:
  explicit OwnerObject(HWND window) : window_(window) {}
  HWND STDMETHODCALLTYPE GetWindow() override { return window_; }
  HRESULT STDMETHODCALLTYPE AttachWindow(HWND) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DetachWindow() override { return E_NOTIMPL; }

 private:
  HWND window_;
};

// Runs `step` once from inside the running modal loop (a thread timer).
std::function<void()> g_duringRun;
// A timer made without a window gets its id from the system, and that id arrives here as the third
// argument. Killing it first makes the step run once, even if the step itself pumps messages.
void CALLBACK RunStep(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (g_duringRun) g_duringRun();
}
// The step sits in a global because a timer procedure is given no data of the caller's. Call this
// before the run starts: the timer fires 30 ms later, when the modal loop dispatches messages.
// Steps capture locals by reference, so the run has to end before those locals go out of scope.
void DuringRun(std::function<void()> step) {
  g_duringRun = std::move(step);
  SetTimer(nullptr, 0, 30, &RunStep);
}

// The shown role dialog's window, or null.
HWND ShownDialog() {
  // Passing the last window found makes the search go on behind it, so a hidden dialog of the same
  // title does not hide a visible one.
  for (HWND window = nullptr; (window = FindWindowExA(nullptr, window, nullptr, "Role Dialog"));) {
    if (IsWindowVisible(window)) return window;
  }
  return nullptr;
}

// Clicks the button of the open role dialog that shows `label`.
void ClickInDialog(const char* label) {
  const HWND dialog = ShownDialog();
  const HWND button = dialog ? FindWindowExA(dialog, nullptr, "Button", label) : nullptr;
  ASSERT_NE(button, nullptr) << label;
  // Sent, not posted, so the role has been handled by the time this returns.
  SendMessageA(button, BM_CLICK, 0, 0);
}

class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartComponentsHost(host_);
    // An ASSERT inside StartComponentsHost leaves only that function, so its failure has to be
    // asked for here to stop the test.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(context_.QueryFrom(host_.ApplicationSite()), S_OK);
    char folder[MAX_PATH];
    GetTempPathA(sizeof(folder), folder);
    // The process id in the name keeps test processes that run side by side from sharing a file.
    layout_ = std::string(folder) + "equi-roles-" + std::to_string(GetCurrentProcessId()) + ".xml";
    // The unnamed stream is closed at the end of the statement, so the file is complete before a
    // test loads it.
    std::ofstream(layout_) << kDialogLayout;
  }
  void TearDown() override {
    g_duringRun = nullptr;
    host_.Shutdown();
    DeleteFileA(layout_.c_str());
  }

  InterfacePtr<IUnknown> NewHelper() {
    InterfacePtr<IUnknown> helper;
    EXPECT_EQ(context_->CreateInstance(CLSID_ModalHelper, helper.Receive()), S_OK);
    return helper;
  }
  // Whether the role dialog's window is gone once posted closes and deferred
  // disposals ran (waits up to two seconds).
  static bool DialogClosed() {
    // One Pump sleeps five times 10 ms, so 40 rounds make the two seconds; the loop stops as soon
    // as no dialog is shown.
    for (int round = 0; round < 40 && ShownDialog(); ++round) Pump();
    return ShownDialog() == nullptr;
  }
  // Lets posted closes and deferred disposals run.
  static void Pump() {
    MSG message;
    // Each pass empties the queue and then waits a little, so that messages which arrive late, or
    // are caused by earlier ones, are dispatched too.
    for (int round = 0; round < 5; ++round) {
      while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
      Sleep(10);
    }
  }

  Host host_;
  InterfacePtr<IKSOObjectFactory> context_;
  std::string layout_;
};

TEST_F(DialogsTest, RoleButtonsEndTheDialogWhateverTheCaseOfTheirRole) {
  struct Case {
    const char* button;
    long result;
  };
  for (const Case& test : {Case{"OK", 1}, Case{"Finish", 1}, Case{"Cancel", 2}}) {
    auto helper = NewHelper();
    const auto loader = FaceOf<ILayoutDialogLoader>(helper.Get());
    const auto dialog = FaceOf<IModalLayoutDialog>(helper.Get());
    ASSERT_TRUE(loader.IsSet() && dialog.IsSet());
    InterfacePtr<IUnknown> window;
    ASSERT_EQ(loader->OpenFromProvider(context_.Get(), layout_.c_str(), "roles", nullptr, window.Receive()), S_OK);
    // The helper holds one window at a time, so the second open is refused while the first window
    // is attached.
    EXPECT_EQ(loader->OpenFromProvider(context_.Get(), layout_.c_str(), "roles", nullptr, nullptr), E_FAIL)
        << "a second open";
    // Set inside the run and checked after it; it stays false if the step never ran.
    bool modalDuringRun = false;
    DuringRun([&] {
      modalDuringRun = dialog->IsModal() != FALSE;
      ClickInDialog(test.button);
    });
    long outcome = 0;
    EXPECT_EQ(dialog->Run(&outcome), S_OK) << test.button;
    // The click reaches End through Activated, so Run hands back the number of the role: 1 for OK
    // and Finish, 2 for Cancel.
    EXPECT_EQ(outcome, test.result) << test.button;
    EXPECT_EQ(dialog->GetResult(), test.result);
    EXPECT_TRUE(modalDuringRun);
    EXPECT_FALSE(dialog->IsModal());
    EXPECT_TRUE(DialogClosed()) << "the window closes with the dialog";
  }
}

TEST_F(DialogsTest, TheOwnersThreadIsDisabledWhileItRunsAndOnlyWhatItDisabledComesBack) {
  // The windows belong to the test's own thread, the one whose windows the helper goes through
  // when the run begins.
  const HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                                     nullptr, nullptr, nullptr, nullptr);
  const HWND other = CreateWindowExA(0, "STATIC", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                                     nullptr, nullptr, nullptr, nullptr);
  const HWND disabledBefore = CreateWindowExA(0, "STATIC", "disabled", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100,
                                              100, nullptr, nullptr, nullptr, nullptr);
  // EnableWindow tells the helper that this window was disabled already, so it is not put on the
  // list of windows to enable after the run.
  EnableWindow(disabledBefore, FALSE);
  // Hidden when the run starts, as a sub-window the dialog kept since an
  // earlier run: the dialog shows it, and it takes input.
  const HWND subWindow = CreateWindowExA(0, "STATIC", "sub-window", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                         nullptr, nullptr, nullptr);

  auto helper = NewHelper();
  const auto loader = FaceOf<ILayoutDialogLoader>(helper.Get());
  const auto dialog = FaceOf<IModalLayoutDialog>(helper.Get());
  // Set before opening. The helper reads the native window from this object to know which thread's
  // windows to disable.
  ASSERT_EQ(dialog->SetOwner(testsupport::MakeFake<OwnerObject>(owner)), S_OK);
  ASSERT_EQ(loader->OpenFromProvider(context_.Get(), layout_.c_str(), "roles", nullptr, nullptr), S_OK);
  std::vector<BOOL> during;
  DuringRun([&] {
    // Shown without being activated, so the dialog stays the active window while the states are
    // read.
    ShowWindow(subWindow, SW_SHOWNA);
    during = {IsWindowEnabled(owner), IsWindowEnabled(other), IsWindowEnabled(disabledBefore),
              IsWindowEnabled(ShownDialog()), IsWindowEnabled(subWindow)};
    ShowWindow(subWindow, SW_HIDE);
    ClickInDialog("Cancel");
  });
  long outcome = 0;
  EXPECT_EQ(dialog->Run(&outcome), S_OK);
  EXPECT_EQ(outcome, 2);
  // In order: owner, other and the window disabled earlier take no input; the dialog and the
  // sub-window shown during the run do.
  EXPECT_EQ(during, (std::vector<BOOL>{FALSE, FALSE, FALSE, TRUE, TRUE}));
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_TRUE(IsWindowEnabled(other));
  EXPECT_FALSE(IsWindowEnabled(disabledBefore)) << "left as it was";
  EXPECT_TRUE(DialogClosed());
  for (HWND window : {owner, other, disabledBefore, subWindow}) DestroyWindow(window);
}

TEST_F(DialogsTest, AKeptDialogRunsAgainAndIsBuiltAgainAfterItsFrameClosedIt) {
  const HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                                     nullptr, nullptr, nullptr, nullptr);
  auto loaded = testsupport::MakeFake<LoadedLayout>();
  ASSERT_EQ(LoadLayoutFile(context_.Get(), layout_.c_str(), loaded.Get()), S_OK);
  auto helper = NewHelper();
  const auto kept = FaceOf<IModalHelper>(helper.Get());
  const auto dialog = FaceOf<IModalLayoutDialog>(helper.Get());
  ASSERT_TRUE(kept.IsSet() && dialog.IsSet());
  const auto ownerObject = testsupport::MakeFake<OwnerObject>(owner);
  // No document has been kept yet, so there is nothing to build a window from.
  EXPECT_EQ(kept->RunDialog(0, ownerObject), E_FAIL) << "nothing opened";
  EXPECT_EQ(kept->OpenDialog(nullptr, "roles", nullptr, ownerObject), E_INVALIDARG);
  // An empty layout name is refused before anything is built or kept, so the proper open that
  // follows starts from a clean helper.
  EXPECT_EQ(kept->OpenDialog(loaded->document.Get(), "", nullptr, ownerObject), E_INVALIDARG);
  ASSERT_EQ(kept->OpenDialog(loaded->document.Get(), "roles", nullptr, ownerObject), S_OK);
  EXPECT_EQ(kept->OpenDialog(loaded->document.Get(), "roles", nullptr, ownerObject), E_FAIL);

  // Each run shows the same window, ends by a role, and leaves it hidden.
  HWND first = nullptr;
  // Three runs in a row, with a cancel in the middle, show that neither result spoils the window
  // for the next run.
  for (const char* button : {"OK", "Cancel", "OK"}) {
    HWND shown = nullptr;
    BOOL ownerEnabled = TRUE;
    DuringRun([&] {
      shown = ShownDialog();
      ownerEnabled = IsWindowEnabled(owner);
      ClickInDialog(button);
    });
    // The number is not used by the helper, and a null owner leaves the one given to OpenDialog in
    // place.
    EXPECT_EQ(kept->RunDialog(7, nullptr), S_OK) << button;
    Pump();
    // The first run sets the handle that the later runs are compared with; a rebuilt window would
    // have another one.
    if (!first) first = shown;
    EXPECT_EQ(shown, first) << button;
    EXPECT_FALSE(ownerEnabled) << button;
    EXPECT_TRUE(IsWindowEnabled(owner)) << button;
    // Label and role differ at most in case here, so the label can be turned into the expected
    // result directly.
    EXPECT_EQ(dialog->GetResult(), DialogRoleComponent::ResultOfRole(button)) << button;
    EXPECT_TRUE(IsWindow(first) && !IsWindowVisible(first)) << button << ": kept, hidden";
  }

  // Closed from its frame: a cancel, and the next run builds it again.
  DuringRun([] { PostMessageA(ShownDialog(), WM_CLOSE, 0, 0); });
  EXPECT_EQ(kept->RunDialog(0, nullptr), S_OK);
  // No role was activated, so result_ was still 0 when the run returned, and Run turned it into 2.
  EXPECT_EQ(dialog->GetResult(), 2);
  // The messages left over from the close are handled first, so the next run has to find its
  // native window gone and build a new one.
  Pump();
  DuringRun([] { ClickInDialog("Finish"); });
  EXPECT_EQ(kept->RunDialog(0, nullptr), S_OK);
  EXPECT_EQ(dialog->GetResult(), 1);
  EXPECT_TRUE(IsWindowEnabled(owner));
  DestroyWindow(owner);
}

// Hidden between runs, a kept dialog still locks the application; closed for
// good it gives the lock back before the call returns (the application's end
// does not wait for another turn of the loop) and is never built again.
TEST_F(DialogsTest, AKeptDialogClosedForGoodGivesBackItsLockAtOnceAndRunsNoMore) {
  InterfacePtr<IUnknown> services;
  ASSERT_EQ(context_->CreateInstance(IID_IHostServices, services.Receive()), S_OK);
  const auto dispatcher = FaceOf<IMessageDispatcher>(services.Get());
  ASSERT_TRUE(dispatcher.IsSet());
  auto target = testsupport::MakeFake<testsupport::CountingTarget>();
  // Registered before the dialog is opened, so the lock that comes with the window is counted.
  ASSERT_EQ(dispatcher->Register(target.Get()), S_OK);
  auto loaded = testsupport::MakeFake<LoadedLayout>();
  ASSERT_EQ(LoadLayoutFile(context_.Get(), layout_.c_str(), loaded.Get()), S_OK);
  auto helper = NewHelper();
  const auto kept = FaceOf<IModalHelper>(helper.Get());
  const auto closing = FaceOf<IKeptDialogWindow>(helper.Get());
  ASSERT_TRUE(kept.IsSet() && closing.IsSet());
  // S_FALSE means there was no window to take down, which is not an error.
  EXPECT_EQ(closing->CloseKeptWindow(), S_FALSE) << "nothing opened";

  ASSERT_EQ(kept->OpenDialog(loaded->document.Get(), "roles", nullptr, nullptr), S_OK);
  HWND window = nullptr;
  DuringRun([&] {
    window = ShownDialog();
    ClickInDialog("OK");
  });
  EXPECT_EQ(kept->RunDialog(0, nullptr), S_OK);
  Pump();
  ASSERT_TRUE(IsWindow(window) && !IsWindowVisible(window)) << "kept, hidden";
  EXPECT_EQ(target->locks, 1) << "the hidden window still locks";

  EXPECT_EQ(closing->CloseKeptWindow(), S_OK);
  // Checked before any message is pumped: the lock has to be given back within the call itself.
  EXPECT_EQ(target->locks, 0);
  // The native window may go later than the lock, so its end is checked only after pumping.
  Pump();
  EXPECT_FALSE(IsWindow(window));
  // Closing for good released the kept document, and without it RunDialog refuses instead of
  // opening the layout again.
  EXPECT_EQ(kept->RunDialog(0, nullptr), E_FAIL) << "built again";
  EXPECT_EQ(target->locks, 0);
  EXPECT_EQ(closing->CloseKeptWindow(), S_FALSE);
  EXPECT_EQ(dispatcher->Unregister(target.Get()), S_OK);
}

// The product closes its kept dialogs for good and lets go of them as it
// closes: a run still on the stack must not return into a freed helper.
TEST_F(DialogsTest, AKeptDialogLetGoOfDuringItsRunLivesUntilTheRunReturns) {
  auto loaded = testsupport::MakeFake<LoadedLayout>();
  ASSERT_EQ(LoadLayoutFile(context_.Get(), layout_.c_str(), loaded.Get()), S_OK);
  auto helper = NewHelper();
  // Not const, unlike in the other tests, because the step below releases these pointers during
  // the run.
  auto kept = FaceOf<IModalHelper>(helper.Get());
  auto closing = FaceOf<IKeptDialogWindow>(helper.Get());
  ASSERT_TRUE(kept.IsSet() && closing.IsSet());
  ASSERT_EQ(kept->OpenDialog(loaded->document.Get(), "roles", nullptr, nullptr), S_OK);
  // A plain pointer that holds no reference. It is good for the step and for the call under way,
  // but must not be used once RunDialog has returned.
  IModalHelper* running = kept.Get();
  ULONG heldDuringRun = 0;
  DuringRun([&] {
    // Takes the window down under the running modal loop, which is also what brings the run to its
    // end here; no button is clicked.
    EXPECT_EQ(closing->CloseKeptWindow(), S_OK);
    closing.Release();
    helper.Release();
    // Release returns the count that is left, so adding a reference and dropping it again reads
    // the count without changing it.
    running->AddRef();
    heldDuringRun = running->Release();
    kept.Release();
  });
  EXPECT_EQ(running->RunDialog(0, nullptr), S_OK);
  // The two are kept, which is released just after the count is read, and the reference Run holds
  // on itself. The starting value of 0 would show that the step never ran.
  EXPECT_EQ(heldDuringRun, 2u) << "only the last outside reference held the helper while it ran";
}

// A callback posted from another thread: it ends the dialog, and is heard
// only when posts run inside the modal run.
class ClickingCallback final : public MultiInterfaceObject<IDispatchCallback> {
 public:
  // Zero is not the id of a thread, so it stands for a callback that has not run.
  DWORD ranOnThread = 0;
  HRESULT STDMETHODCALLTYPE Run() override {
    ranOnThread = GetCurrentThreadId();
    ClickInDialog("OK");
    return S_OK;
  }
};

// The clicking callback is the only thing that ends this dialog. If posts waited until the modal
// run was over, the run would not return.
TEST_F(DialogsTest, CallbacksPostedFromAnotherThreadRunInsideTheModalRun) {
  auto helper = NewHelper();
  const auto loader = FaceOf<ILayoutDialogLoader>(helper.Get());
  const auto dialog = FaceOf<IModalLayoutDialog>(helper.Get());
  ASSERT_EQ(loader->OpenFromProvider(context_.Get(), layout_.c_str(), "roles", nullptr, nullptr), S_OK);
  // Declared outside the block so that it outlives the host services pointer, which is needed only
  // for the two lookups.
  InterfacePtr<IDispatchService> dispatch;
  {
    InterfacePtr<IUnknown> services;
    ASSERT_EQ(context_->CreateInstance(IID_IHostServices, services.Receive()), S_OK);
    ASSERT_EQ(dispatch.QueryFrom(services.Get()), S_OK);
    InterfacePtr<IModalRunService> modalRun;
    EXPECT_EQ(modalRun.QueryFrom(services.Get()), S_OK) << "a face of the host services";
  }
  auto callback = testsupport::MakeFake<ClickingCallback>();
  DuringRun([&] {
    std::thread poster([&] { dispatch->Post(callback); });
    // The join blocks this thread, the one the callback has to run on, so Post must return without
    // waiting for the callback.
    poster.join();
  });
  long outcome = 0;
  EXPECT_EQ(dialog->Run(&outcome), S_OK);
  EXPECT_EQ(outcome, 1);
  // Posted by the other thread, yet run on the test's own, where the dialog's window lives.
  EXPECT_EQ(callback->ranOnThread, GetCurrentThreadId());
  EXPECT_TRUE(DialogClosed());
}

// An id in its registry form, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
std::string IdText(const GUID& id) {
  // The text takes 32 hex digits, four dashes and two braces, 38 characters, and the closing zero
  // makes 39.
  char text[40];
  // The first two bytes of Data4 form the fourth group and the other six the last one.
  snprintf(text, sizeof(text), "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
           static_cast<unsigned long>(id.Data1), id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2],
           id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
  return text;
}

// Callers find the class and its faces by these numbers alone, so a changed digit would cut them
// off though everything still compiled. No host is needed, hence the plain TEST.
TEST(DialogIds, TheHelpersClassAndFacesHaveTheirPublishedIds) {
  EXPECT_EQ(IdText(CLSID_ModalHelper), "{55879820-0B7E-4D2B-9DF1-A60A4C0DB016}");
  EXPECT_EQ(IdText(IID_IModalHelper), "{B6985686-3F7C-4EDC-903C-29619D2D1231}");
  EXPECT_EQ(IdText(IID_IModalLayoutDialog), "{10778249-1ADB-42E4-B9B1-461511ED5729}");
  EXPECT_EQ(IdText(IID_ILayoutDialogLoader), "{D6209510-1C68-11D4-9527-00D0B7141689}");
}

// Each refused call leaves the helper without a window, which is why Run and Cancel still fail
// after the attempts to open.
TEST_F(DialogsTest, OpeningRefusesMissingArgumentsAndRunNeedsAWindow) {
  auto helper = NewHelper();
  const auto loader = FaceOf<ILayoutDialogLoader>(helper.Get());
  const auto dialog = FaceOf<IModalLayoutDialog>(helper.Get());
  EXPECT_EQ(loader->OpenFromDocument(nullptr, "roles", nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(loader->OpenFromProvider(nullptr, layout_.c_str(), "roles", nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(loader->OpenFromProvider(context_.Get(), layout_.c_str(), "", nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(dialog->Run(nullptr), E_FAIL);
  EXPECT_EQ(dialog->Cancel(), E_FAIL);
  InterfacePtr<IUnknown> same;
  // A helper that has refused everything still answers for its faces; the pointer takes the
  // reference and gives it back at the end of the test.
  EXPECT_EQ(helper->QueryInterface(IID_IModalHelper, reinterpret_cast<void**>(same.Receive())), S_OK);
}

TEST_F(DialogsTest, TheFoundationsLayoutWindowsRunModallyOrStayOpen) {
  // Without a document: from the layout file through the context.
  DuringRun([] { ClickInDialog("OK"); });
  long code = 0;
  // The call returns only when the modal run is over, so the step that clicks has to be set up
  // before it; code then holds the result of the role.
  EXPECT_EQ(CreateLayoutWindowEx(context_.Get(), nullptr, layout_.c_str(), "roles", &code, 0, true, nullptr,
                                 WindowKind::Window, nullptr),
            S_OK);
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(DialogClosed());

  // With a document: the one the layout file loads into.
  auto loaded = testsupport::MakeFake<LoadedLayout>();
  ASSERT_EQ(LoadLayoutFile(context_.Get(), layout_.c_str(), loaded.Get()), S_OK);
  ASSERT_TRUE(loaded->document.IsSet());
  DuringRun([] { ClickInDialog("Cancel"); });
  // The file named here is not there to be loaded: success shows that a given document is used in
  // place of the path. Cancel also changes code from 1 to 2, so an old value would be noticed.
  EXPECT_EQ(CreateLayoutWindowEx(context_.Get(), loaded->document.Get(), "unused.xml", "roles", &code, 0, true,
                                 nullptr, WindowKind::Popup, nullptr),
            S_OK);
  EXPECT_EQ(code, 2);
  EXPECT_TRUE(DialogClosed());

  // Modeless: shown, no modal loop, and it stays open.
  InterfacePtr<IUnknown> shown;
  EXPECT_EQ(CreateLayoutWindowEx(context_.Get(), nullptr, layout_.c_str(), "roles", nullptr, 0, false,
                                 shown.Receive(), WindowKind::Window, nullptr),
            S_OK);
  Pump();
  // No step was set up this time: the call has already returned, and the dialog is found from
  // outside any run.
  const HWND open = ShownDialog();
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(IsWindowVisible(open));
  EXPECT_FALSE(FaceOf<IModalLayoutDialog>(shown.Get())->IsModal());
  // With no run going on, End skips EndModal but still stores the result and posts the close, as
  // the checks below expect.
  ClickInDialog("OK");
  EXPECT_TRUE(DialogClosed());
  EXPECT_EQ(FaceOf<IModalLayoutDialog>(shown.Get())->GetResult(), 1);
}

}  // namespace

namespace {

using testsupport::FakeContainer;

constexpr char kPaletteLayout[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<layouts xmlns:o="http://ns.zelvik.example/ui/ostrel.v1">
  <layoutdefinition name="tool">
    <o:palette title="Tool" width="120" height="60"/>
  </layoutdefinition>
</layouts>
)";

// Filled by the window procedure, which has no test object to write to; cleared before the key
// press that is checked.
std::vector<std::pair<WPARAM, LPARAM>> g_systemKeys;
LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Recorded and answered here, so the default procedure does not go on to act on the Alt key.
  if (message == WM_SYSKEYDOWN) {
    g_systemKeys.emplace_back(wParam, lParam);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// The component of the window a palette floats over: its keys are recorded.
class KeyedOwner final : public MultiInterfaceObject<INativeWindow, IKeyboardInput> {
 public:
  explicit KeyedOwner(HWND window) : window_(window) {}
  std::vector<ULONG> keys;
  HWND STDMETHODCALLTYPE GetWindow() override { return window_; }
  HRESULT STDMETHODCALLTYPE AttachWindow(HWND) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DetachWindow() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnKeyDown(const KeyEvent* key) override {
    // Only the code is kept: enough to tell that the key arrived, and how many did.
    keys.push_back(key->code);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnKeyPress(const KeyEvent*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE OnKeyUp(const KeyEvent*) override { return E_FAIL; }

 private:
  HWND window_;
};

// Builds the two things the palette looks for: a native owner window for Alt keys, and a sibling
// component with that same window for plain keys.
TEST_F(DialogsTest, AToolPaletteHandsItsKeysToTheWindowItFloatsOver) {
  WNDCLASSA ownerClass{};
  ownerClass.lpfnWndProc = OwnerProc;
  ownerClass.hInstance = GetModuleHandleA(nullptr);
  ownerClass.lpszClassName = "EquiPaletteOwner";
  RegisterClassA(&ownerClass);
  // The window needs the class registered above, since its procedure is what records the system
  // keys.
  const HWND ownerWindow = CreateWindowExA(0, "EquiPaletteOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                           200, 200, nullptr, nullptr, ownerClass.hInstance, nullptr);
  auto owner = testsupport::MakeFake<KeyedOwner>(ownerWindow);
  InterfacePtr<FakeContainer> container(FakeContainer::Create());
  // The smart pointer holds a reference of its own, so the one that came from Create is given
  // back.
  container->Release();
  // The palette searches this container for the child whose native window is its owner, and this
  // is the one it should find.
  container->children.emplace_back(static_cast<IUnknown*>(owner));

  // Replaces the dialog layout written by SetUp; TearDown deletes the file under the same name.
  std::ofstream(layout_) << kPaletteLayout;
  auto loaded = testsupport::MakeFake<LoadedLayout>();
  ASSERT_EQ(LoadLayoutFile(context_.Get(), layout_.c_str(), loaded.Get()), S_OK);
  InterfacePtr<IUnknown> built;
  ASSERT_EQ(CreateLayoutWindow(context_.Get(), loaded->document.Get(), "tool", 0, nullptr, nullptr, 0,
                               built.Receive()),
            S_OK);
  InterfacePtr<IUnknown> windowObject;
  // The layout window only wraps the palette; the faces used below belong to the window object
  // inside it.
  ASSERT_EQ(FaceOf<ILayoutWindow>(built.Get())->GetWindowObject(windowObject.Receive()), S_OK);
  const auto keyboard = FaceOf<IKeyboardInput>(windowObject.Get());
  ASSERT_TRUE(keyboard.IsSet());
  const HWND palette = NativeWindowOf(windowObject.Get());
  // Forwarding depends on this style, so the test first makes sure that the layout really produced
  // it.
  ASSERT_NE(GetWindowLongPtrA(palette, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
  // The palette as a member of its owner's container, floating over it.
  ASSERT_EQ(FaceOf<IOstrelComponent>(windowObject.Get())->SetParent(container.Get()), S_OK);
  // For a top-level window this sets the owner, the handle the palette asks for first when it
  // looks for its parent window.
  SetWindowLongPtrA(palette, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(ownerWindow));

  // Without the Alt flag the key goes to the sibling component's OnKeyDown, not to the window.
  const KeyEvent plain{'x', 0, kKeyFlagDown, 1};
  EXPECT_EQ(keyboard->OnKeyDown(&plain), S_OK);
  EXPECT_EQ(owner->keys, std::vector<ULONG>{'x'});
  // The Alt flag, not the modifier, is what the palette tests; the repeat count of 2 makes it
  // visible in the message.
  const KeyEvent alt{'F', kModifierAlt, kKeyFlagDown | kKeyFlagAlt, 2};
  g_systemKeys.clear();
  EXPECT_EQ(keyboard->OnKeyDown(&alt), S_OK);
  // The fixed bits 0x20210000 plus the count of 2. The message is sent, so it is recorded before
  // OnKeyDown returns.
  EXPECT_EQ(g_systemKeys, (std::vector<std::pair<WPARAM, LPARAM>>{{'F', 0x20210002}}));
  EXPECT_EQ(keyboard->OnKeyPress(&plain), E_FAIL);
  EXPECT_EQ(keyboard->OnKeyUp(&plain), E_FAIL);

  // Without the tool-window style the palette handles keys as windows do.
  SetWindowLongPtrA(palette, GWL_EXSTYLE, GetWindowLongPtrA(palette, GWL_EXSTYLE) & ~WS_EX_TOOLWINDOW);
  EXPECT_EQ(keyboard->OnKeyDown(&plain), E_FAIL);
  // Still one key, the 'x' from before: the refused key did not reach the owner.
  EXPECT_EQ(owner->keys.size(), 1u);
  // Taken apart by hand: the palette leaves the container and the container lets go of the owner
  // before the owner's window is destroyed.
  FaceOf<IOstrelComponent>(windowObject.Get())->SetParent(nullptr);
  container->children.clear();
  DestroyWindow(ownerWindow);
}

}  // namespace
