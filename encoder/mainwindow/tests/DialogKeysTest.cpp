// The dialogs of layouts/kestrin.xml on the real host, driven by the real
// keyboard and mouse as the product shows them (owned by the window that
// opened them, here a stand-in main window): the first Tab stop has the
// focus once a dialog is up, and with the caret in one of its fields, or a
// native check box focused, Enter presses the default button, Escape the
// cancel button (or closes a dialog without one) and Alt+F4 closes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "FakeObject.h"
#include "HostedGrid.h"
#include "RealInput.h"
#include "SourceTree.h"
#include "core/attributes/AttributeValues.h"
#include "core/com/FaceOf.h"
#include "core/windows/HostWindow.h"
#include "excomponents/elements/ElementHelpers.h"
#include "interfaces/Events.h"
#include "kestrin/ActorRoutines.h"
#include "kestrin/GridRows.h"
#include "routing/TabOrder.h"
#include "windows/HostedWindow.h"

namespace {

// Counts a button's activations.
class ActivationCount final : public MultiInterfaceObject<IActivateListener> {
 public:
  HRESULT STDMETHODCALLTYPE Activated(IUnknown*) override {
    ++count;
    return S_OK;
  }
  int count = 0;
};

enum class Outcome { kDefaultPressed, kCancelPressed, kClosed };

struct Row {
  const char* layout;
  const char* field;         // clicked before the key
  const char* defaultRole;   // null: the dialog has no default button
  const char* cancelRole;    // null: Escape closes the dialog
};

const Row kRows[] = {
    {"audiencesettings", "AudienceName", "OKBtn", "CancelBtn"},
    {"audiencetemplatesettings", "AudienceName", "OKBtn", "CancelBtn"},
    {"audiencetemplatesettings", "MaxTotalBitrate", "OKBtn", "CancelBtn"},
    {"serverdestination", "ServerFilename", "OKBtn", "cancel"},
    {"serverdestination", "ServerPortStart", "OKBtn", "cancel"},
    {"ServerTemplate", "ConfigName", "OKBtn", "CancelBtn"},
    {"AddCapture", "SourceNameEdit", "okay", nullptr},
    {"preferences", "CreateOutput", "okay", "Cancel"},
    {"Log Window", "ErrorCheck", nullptr, nullptr},
};

// Where each dialog's keys go first once it is up.
const struct {
  const char* layout;
  const char* firstStop;
} kFirstStops[] = {
    {"audiencesettings", "AudienceName"},  {"serverdestination", "ServerFilename"}, {"ServerTemplate", "TemplateList"},
    {"AddCapture", "SourceNameEdit"}, {"preferences", "categorylist"}, {"About", "Web"},
};

class DialogKeysTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    host_ = std::make_unique<HostedGrid>();
    ASSERT_TRUE(host_->Start());
  }
  static void TearDownTestSuite() { host_.reset(); }
  void SetUp() override {
    // The product's main window, which the dialogs are run over.
    owner_ = CreateWindowExA(0, "STATIC", "main", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_NE(owner_, nullptr);
  }
  void TearDown() override {
    host_->Clear();
    DestroyWindow(owner_);
  }

  // The dialog built from the shipped layout, owned and shown in front.
  void Open(const char* layout) {
    window_ = host_->BuildWindowOf(SourceTreePath("layouts\\kestrin.xml"), layout);
    ASSERT_TRUE(window_.IsSet()) << layout;
    native_ = NativeWindowOf(window_.Get());
    ASSERT_NE(native_, nullptr) << layout;
    // Hidden until it is run, as the product keeps it.
    ShowWindow(native_, SW_HIDE);
    SetWindowLongPtrA(native_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner_));
    SetWindowPos(native_, HWND_TOP, 100, 100, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(native_);
    ASSERT_TRUE(Pump([&] { return GetForegroundWindow() == native_; })) << layout << " did not come to the front";
    Pump([] { return false; }, 200);
  }
  InterfacePtr<IUnknown> Control(const char* role) {
    InterfacePtr<IOstrelComponent> found;
    InterfacePtr<IUnknown> control;
    if (SUCCEEDED(FindDescendantByAttribute("role", role, window_.Get(), found.Receive()))) control.QueryFrom(found.Get());
    return control;
  }
  InterfacePtr<ActivationCount> Listen(const char* role) {
    auto count = testsupport::MakeFake<ActivationCount>();
    const auto source = FaceOf<IEventSource>(Control(role).Get());
    EXPECT_TRUE(source.IsSet()) << role;
    if (source.IsSet()) source->AddListener(static_cast<IActivateListener*>(count.Get()));
    return InterfacePtr<ActivationCount>(count.Get());
  }
  void StopListening(const char* role, ActivationCount* count) {
    if (const auto source = FaceOf<IEventSource>(Control(role).Get()); source.IsSet()) {
      source->RemoveListener(static_cast<IActivateListener*>(count));
    }
  }
  // A real click a few pixels into the control.
  void ClickInto(const char* role) {
    const InterfacePtr<IUnknown> control = Control(role);
    const auto component = FaceOf<IOstrelComponent>(control.Get());
    ASSERT_TRUE(component.IsSet()) << role;
    POINT origin{};
    SIZE size{};
    ASSERT_EQ(GetComponentScreenOrigin(control.Get(), &origin), S_OK) << role;
    component->GetSize(&size);
    const POINT at{origin.x + std::min<LONG>(8, size.cx / 2), origin.y + size.cy / 2};
    ASSERT_EQ(testsupport::ClickAtScreenPoint(at), 2u);
    Pump([] { return false; }, 300);
  }
  bool Closed() const { return !IsWindow(native_) || !IsWindowVisible(native_); }
  // Whether the focus is on the Tab stop of the control of the role (the
  // control itself, or what holds it: a grid's scrollable area).
  bool FocusHolds(const char* role) {
    const FocusState* focus = HostedWindow::FocusOf(native_);
    IUnknown* focused = focus ? focus->Focused() : nullptr;
    IUnknown* stop = StopHolding(Control(role).Get(), TabOrder(window_.Get()));
    InterfacePtr<IUnknown> a, b;
    return focused && stop && SUCCEEDED(a.QueryFrom(focused)) && SUCCEEDED(b.QueryFrom(stop)) && a.Get() == b.Get();
  }
  bool FocusHoldsComponent(IUnknown* component) {
    const FocusState* focus = HostedWindow::FocusOf(native_);
    IUnknown* focused = focus ? focus->Focused() : nullptr;
    IUnknown* stop = StopHolding(component, TabOrder(window_.Get()));
    InterfacePtr<IUnknown> a, b;
    return focused && stop && SUCCEEDED(a.QueryFrom(focused)) && SUCCEEDED(b.QueryFrom(stop)) && a.Get() == b.Get();
  }
  std::string FocusedRole() {
    const FocusState* focus = HostedWindow::FocusOf(native_);
    IUnknown* focused = focus ? focus->Focused() : nullptr;
    char role[64] = {};
    if (!focused) return "<none>";
    if (SUCCEEDED(GetRoleAttribute(focused, role, sizeof role)) && role[0]) return role;
    InterfacePtr<IKSOXmlElement> element;
    InterfacePtr<IKSOBuffer> name;
    if (SUCCEEDED(GetComponentElement(focused, element.Receive())) && SUCCEEDED(element->GetTagName(name.Receive()))) {
      return std::string("<") + std::string(reinterpret_cast<const char*>(name->GetBuffer()), name->GetSize()) + ">";
    }
    return "<no role>";
  }
  // Runs the messages as the host's loop does, native controls' keys
  // through their window first, until `done` or the time is up.
  static bool Pump(const std::function<bool()>& done, DWORD limitMs = 5000) {
    const ULONGLONG end = GetTickCount64() + limitMs;
    while (!done()) {
      if (GetTickCount64() > end) return false;
      MSG message{};
      while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (HostedWindow::TakeNativeControlKey(message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
      }
      Sleep(10);
    }
    return true;
  }

  static std::unique_ptr<HostedGrid> host_;
  HWND owner_ = nullptr;
  InterfacePtr<IUnknown> window_;
  HWND native_ = nullptr;
};

std::unique_ptr<HostedGrid> DialogKeysTest::host_;

TEST_F(DialogKeysTest, EnterEscapeAndAltF4ReachTheDialogFromItsFields) {
  for (const Row& row : kRows) {
    for (const Outcome key : {Outcome::kDefaultPressed, Outcome::kCancelPressed, Outcome::kClosed}) {
      if (key == Outcome::kDefaultPressed && !row.defaultRole) continue;
      const char* name = key == Outcome::kDefaultPressed ? "Enter" : key == Outcome::kCancelPressed ? "Escape" : "Alt+F4";
      SCOPED_TRACE(std::string(row.layout) + ", " + row.field + ", " + name);
      ASSERT_NO_FATAL_FAILURE(Open(row.layout));
      const InterfacePtr<ActivationCount> pressedDefault =
          row.defaultRole ? Listen(row.defaultRole) : InterfacePtr<ActivationCount>();
      const InterfacePtr<ActivationCount> pressedCancel =
          row.cancelRole ? Listen(row.cancelRole) : InterfacePtr<ActivationCount>();
      ASSERT_NO_FATAL_FAILURE(ClickInto(row.field));
      EXPECT_EQ(FocusedRole(), row.field);
      // The keys go to the foreground window: another one would take them,
      // and Alt+F4 on Wine's desktop window ends every program of the
      // session, this one with exit code 0.
      ASSERT_EQ(GetForegroundWindow(), native_) << "the dialog lost the front before its keys";
      if (key == Outcome::kDefaultPressed) testsupport::PressKeys({VK_RETURN});
      if (key == Outcome::kCancelPressed) testsupport::PressKeys({VK_ESCAPE});
      if (key == Outcome::kClosed) testsupport::PressKeys({VK_MENU, VK_F4});
      const auto happened = [&] {
        if (key == Outcome::kDefaultPressed) return pressedDefault->count > 0;
        if (key == Outcome::kCancelPressed && pressedCancel.IsSet()) return pressedCancel->count > 0;
        return Closed();
      };
      EXPECT_TRUE(Pump(happened, 3000));
      if (pressedDefault.IsSet()) StopListening(row.defaultRole, pressedDefault.Get());
      if (pressedCancel.IsSet()) StopListening(row.cancelRole, pressedCancel.Get());
      host_->Clear();
    }
  }
}

TEST_F(DialogKeysTest, EachDialogOpensWithTheFocusOnItsFirstStop) {
  for (const auto& dialog : kFirstStops) {
    ASSERT_NO_FATAL_FAILURE(Open(dialog.layout));
    EXPECT_TRUE(FocusHolds(dialog.firstStop)) << dialog.layout << ": " << FocusedRole();
    host_->Clear();
  }
}

// The template list reached by Tab, as by a click, takes the arrow keys:
// Down and Up move its selection a row.
TEST_F(DialogKeysTest, TheTemplateListReachedByTabMovesItsSelectionByTheArrowKeys) {
  ASSERT_NO_FATAL_FAILURE(Open("audiencetemplatesettings"));
  InterfacePtr<IOstrelComponent> list;
  ASSERT_EQ(FindDescendantByAttribute("id", "audiencetemplates", window_.Get(), list.Receive()), S_OK);
  GridRows rows;
  ASSERT_EQ(rows.Take(list.Get()), S_OK);
  for (const char* name : {"Dial-up", "ISDN", "Broadband"}) {
    long index = -1;
    ASSERT_EQ(rows.AppendRow(host_->Site(), 2, &index), S_OK);
    rows.SetCell(index, 0, name);
  }
  ASSERT_EQ(rows.Select(1), S_OK);
  for (int stops = 0; stops < 30 && !FocusHoldsComponent(list.Get()); ++stops) {
    testsupport::PressKeys({VK_TAB});
    Pump([] { return false; }, 100);
  }
  ASSERT_TRUE(FocusHoldsComponent(list.Get())) << FocusedRole();
  testsupport::PressKeys({VK_DOWN});
  EXPECT_TRUE(Pump([&] { return rows.FirstSelected() == 2; }, 2000)) << rows.FirstSelected();
  testsupport::PressKeys({VK_UP});
  testsupport::PressKeys({VK_UP});
  EXPECT_TRUE(Pump([&] { return rows.FirstSelected() == 0; }, 2000)) << rows.FirstSelected();
  rows.Drop();
}

}  // namespace
