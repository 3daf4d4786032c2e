// The native window base against a window service that makes real child
// windows: creation, placement, visibility, enabled state, colours, labels,
// focus and the return of created and attached windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestElements.h"
#include "ProbeComponent.h"
#include "RecordingListener.h"
#include "StagedBroker.h"
#include "TestText.h"
#include "TestWindowService.h"
#include "core/com/Result.h"
#include "core/components/ComponentFaces.h"
#include "core/components/NativeControlBase.h"
#include "interfaces/Input.h"

using testsupport::FakeRef;
using testsupport::MakeFake;
using testsupport::ProbeComponent;
using testsupport::RecordingListener;
using testsupport::WindowedHost;

namespace {
// A native control over a "STATIC" window; it answers IFocusable and
// IMnemonicTarget, and can mark mnemonics in its window text.
class TestNativeControl final : public AddFaces<FocusableFace<NativeControlBase>, IMnemonicTarget> {
 public:
  // Hands the caller one reference. The cast back goes through AggregatableObject, the base whose
  // IUnknown the creation returns.
  static TestNativeControl* Create() {
    IUnknown* unknown = nullptr;
    CreateAggregatable<TestNativeControl>(nullptr, &unknown);
    return static_cast<TestNativeControl*>(static_cast<AggregatableObject*>(unknown));
  }


  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override {
    if (!element) return E_INVALIDARG;
    // The window is made before the base class reads the element, so that position, visibility and
    // text have a window to act on. A second Configure would fail here, since a control that has a
    // window refuses to create another.
    const HRESULT hr = CreateNativeWindow(0, "STATIC", WS_CHILD | SS_NOTIFY);
    if (FAILED(hr)) return hr;
    return NativeControlBase::Configure(element);
  }
  BOOL STDMETHODCALLTYPE UsesMnemonicMarkup() override { return markup; }

  HRESULT STDMETHODCALLTYPE SetMnemonic(long index) override {
    SetMnemonicIndex(index);
    return S_OK;
  }

  // Read when the label becomes window text, so a test must set it before Configure.
  BOOL markup = FALSE;
};

std::string WindowText(HWND window) {
  // Holds 255 characters and the terminator; a longer text is cut off.
  char text[256] = {};
  GetWindowTextA(window, text, sizeof(text));
  return text;
}

// The window's rectangle in its parent's client coordinates.
RECT PlacedRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  // A null source window stands for screen coordinates, which is what GetWindowRect delivers. The
  // count of 2 treats the rectangle as its two corner points.
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

class NativeWindowBaseTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::UseStagedBroker(); }
  void TearDown() override {
    // The host is a member of the fixture and is still alive here, so the controls can give their
    // windows back to its service.
    for (TestNativeControl* control : controls_) control->Release();
  }

  // A sited, configured control (owned by the fixture).
  TestNativeControl* Configured(const testsupport::ElementRef& element, ProbeComponent* parent = nullptr) {
    TestNativeControl* control = TestNativeControl::Create();
    controls_.push_back(control);
    EXPECT_EQ(control->SetSite(host_.Site()), S_OK);
    // The parent is set before Configure, so the first placement of the window already includes
    // the parent's offset.
    if (parent) control->SetParent(parent->AsContainer());
    EXPECT_EQ(control->Configure(element.Get()), S_OK);
    return control;
  }

  static testsupport::ElementRef Element() { return testsupport::Element("nativetest"); }

  WindowedHost host_;
  std::vector<TestNativeControl*> controls_;
};

TEST_F(NativeWindowBaseTest, ConfigurePlacesShowsAndNumbersTheWindow) {
  auto element = Element();
  element.With("left", "12").With("top", "7").With("width", "80").With("height", "24").With("controlid", "42");
  TestNativeControl* control = Configured(element);
  const HWND window = control->GetWindow();
  ASSERT_NE(window, nullptr);
  // Without a parent component the window becomes a child of the service's top window.
  EXPECT_EQ(GetParent(window), host_.windows->TopWindow());
  const RECT placed = PlacedRect(window);
  EXPECT_EQ(placed.left, 12);
  EXPECT_EQ(placed.top, 7);
  EXPECT_EQ(placed.right - placed.left, 80);
  EXPECT_EQ(placed.bottom - placed.top, 24);
  EXPECT_EQ(GetWindowLongPtrA(window, GWLP_ID), 42);
  EXPECT_TRUE(control->IsVisible());
  // Tests the window's own style bit, because IsWindowVisible would also require the top window to
  // be shown.
  EXPECT_TRUE(GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(SendMessageA(window, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT)));
  SIZE minimum{};
  SIZE maximum{};
  control->GetMinSize(&minimum);
  control->GetMaxSize(&maximum);
  // A given width or height fixes both limits, so the minimum width is 80 and the maximum height
  // 24.
  EXPECT_EQ(minimum.cx, 80);
  EXPECT_EQ(maximum.cy, 24);
}

TEST_F(NativeWindowBaseTest, ControlIdsOfZeroOrBelowLeaveTheWindowsIdAlone) {
  for (const char* id : {"0", "-5"}) {
    auto element = Element();
    element.With("width", "10").With("height", "10").With("controlid", id);
    // The window was created with id 0, and neither "0" nor "-5" replaces it.
    EXPECT_EQ(GetWindowLongPtrA(Configured(element)->GetWindow(), GWLP_ID), 0) << id;
  }
}

TEST_F(NativeWindowBaseTest, AWindowWithoutAreaStaysHiddenUntilItGetsASize) {
  auto element = Element();
  element.With("width", "0").With("height", "20");
  TestNativeControl* control = Configured(element);
  // The component counts as shown although its window is hidden: a width of 0 only holds the
  // window back until SetSize gives it an area.
  EXPECT_TRUE(control->IsShown());
  EXPECT_FALSE(IsWindowVisible(control->GetWindow()));
  EXPECT_EQ(control->SetSize({30, 20}), S_OK);
  EXPECT_TRUE(GetWindowLongPtrA(control->GetWindow(), GWL_STYLE) & WS_VISIBLE);
}

TEST_F(NativeWindowBaseTest, TheWindowsOwnVisibilityAndEnabledStateReachTheComponent) {
  auto element = Element();
  element.With("width", "30").With("height", "20");
  TestNativeControl* control = Configured(element);
  // Acts on the window directly, past the component, whose own answers must follow all the same.
  ShowWindow(control->GetWindow(), SW_HIDE);
  EXPECT_FALSE(control->IsVisible());
  EnableWindow(control->GetWindow(), FALSE);
  EXPECT_FALSE(control->IsEnabled());

  EXPECT_EQ(control->SetEnabled(TRUE), S_OK);
  EXPECT_TRUE(IsWindowEnabled(control->GetWindow()));
  control->SetVisible(TRUE);
  EXPECT_TRUE(GetWindowLongPtrA(control->GetWindow(), GWL_STYLE) & WS_VISIBLE);
}

TEST_F(NativeWindowBaseTest, ConfiguredHiddenAndDisabledWindowsFollowTheAttributes) {
  auto element = Element();
  element.With("width", "30").With("height", "20").With("visible", "false").With("enabled", "false");
  TestNativeControl* control = Configured(element);
  EXPECT_FALSE(GetWindowLongPtrA(control->GetWindow(), GWL_STYLE) & WS_VISIBLE);
  EXPECT_FALSE(IsWindowEnabled(control->GetWindow()));
  EXPECT_FALSE(control->IsEffectivelyEnabled());
}

// A control at (5, 6) in a windowless layout at (100, 50).
class NativeInLayoutTest : public NativeWindowBaseTest {
 protected:
  void SetUp() override {
    NativeWindowBaseTest::SetUp();
    layout = ProbeComponent::Create("layout", &log);
    // Placed before the control is configured, so the window starts at 100 + 5 and 50 + 6.
    layout->SetPosition({100, 50});
    auto element = Element();
    element.With("left", "5").With("top", "6").With("width", "30").With("height", "20");
    control = Configured(element, layout);
  }
  void TearDown() override {
    // The control is detached before the layout is released, because the base class releases the
    // control only afterwards and it would otherwise outlive its parent.
    control->SetParent(nullptr);
    layout->Release();
    NativeWindowBaseTest::TearDown();
  }

  std::vector<std::string> log;
  ProbeComponent* layout = nullptr;
  TestNativeControl* control = nullptr;
};

TEST_F(NativeInLayoutTest, TheWindowFollowsTheLayoutsMoves) {
  EXPECT_EQ(PlacedRect(control->GetWindow()).left, 105);
  EXPECT_EQ(PlacedRect(control->GetWindow()).top, 56);

  layout->SetPosition({10, 20});
  // The layout has no window that would carry the control along, so the control's window has to be
  // moved itself, to 10 + 5 and 20 + 6.
  EXPECT_EQ(PlacedRect(control->GetWindow()).left, 15);
  EXPECT_EQ(PlacedRect(control->GetWindow()).top, 26);
  POINT position{};
  control->GetPosition(&position);
  EXPECT_EQ(position.x, 5);  // the component's own position is unchanged
}

// The geometry service finds the parent's place in the window itself when
// the batch ends, so a batch gets the component's own position.
TEST_F(NativeInLayoutTest, MovesInABatchGoToTheServiceInTheParentsCoordinates) {
  layout->SetVisible(TRUE);
  control->SetVisible(TRUE);
  IUnknown* identity = static_cast<AggregatableObject*>(control);

  // From here the service records placements without carrying them out. Clearing the calls drops
  // those made during the setup.
  host_.services->deferred = TRUE;
  host_.services->calls.clear();
  control->SetBounds({7, 8}, {40, 22});
  control->SetPosition({9, 10});
  layout->SetPosition({10, 20});
  std::vector<std::string> placements = host_.services->CallsFor(identity);
  // Keeps the calls that place or change the control and drops the queries recorded among them.
  std::erase_if(placements, [](const std::string& call) { return call.rfind("Set", 0) != 0; });
  // The third entry comes from the layout's move. The control's own position is still (9, 10), but
  // its window must move, so the same position is sent again.
  EXPECT_EQ(placements, (std::vector<std::string>{"SetBounds 7,8 40x22", "SetPosition 9,10", "SetPosition 9,10"}));
  EXPECT_EQ(PlacedRect(control->GetWindow()).left, 105);  // the window waits for the batch
  host_.services->deferred = FALSE;
}

TEST_F(NativeWindowBaseTest, ControlColoursComeBackAsTheMessageResultAndTheOldBrushIsDeleted) {
  auto element = Element();
  element.With("width", "30").With("height", "20");
  const HWND window = Configured(element)->GetWindow();
  HDC deviceContext = GetDC(window);
  const auto ask = [&] {
    // Windows sends this message to the parent of a control, so the test asks the top window and
    // expects the control's brush back as the result.
    return reinterpret_cast<HBRUSH>(SendMessageA(host_.windows->TopWindow(), WM_CTLCOLORSTATIC,
                                                 reinterpret_cast<WPARAM>(deviceContext),
                                                 reinterpret_cast<LPARAM>(window)));
  };
  const HBRUSH first = ask();
  LOGBRUSH brush{};
  // The brush is examined before the second request, which deletes it.
  ASSERT_EQ(GetObjectA(first, sizeof(brush), &brush), static_cast<int>(sizeof(brush)));
  EXPECT_EQ(brush.lbColor, GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(GetTextColor(deviceContext), GetSysColor(COLOR_WINDOWTEXT));
  const HBRUSH second = ask();
  EXPECT_NE(second, nullptr);
  // GetObjectType gives 0 for a handle that is no longer valid.
  EXPECT_EQ(GetObjectType(first), 0u);  // deleted
  ReleaseDC(window, deviceContext);
}

TEST_F(NativeWindowBaseTest, LabelsBecomeTheWindowTextWithTheirMnemonicMarkedOnlyWhenAsked) {
  auto element = Element();
  element.With("label", "Sa&ve && go").With("width", "60").With("height", "20");
  TestNativeControl* plain = Configured(element);
  EXPECT_EQ(WindowText(plain->GetWindow()), "Save & go");
  // The single ampersand marks the "v", at index 2 counted from zero, and the doubled one stands
  // for a literal ampersand.
  EXPECT_EQ(plain->GetMnemonicIndex(), 2);

  TestNativeControl* marked = TestNativeControl::Create();
  controls_.push_back(marked);
  // Configured would read the label before this could be set, so this control is put together by
  // hand.
  marked->markup = TRUE;
  marked->SetSite(host_.Site());
  marked->Configure(element.Get());
  // With markup on, the window text carries the ampersands again, the literal one doubled, as
  // Windows expects them.
  EXPECT_EQ(WindowText(marked->GetWindow()), "Sa&ve && go");

  auto titled = Element();
  titled.With("title", "Title");
  EXPECT_EQ(WindowText(Configured(titled)->GetWindow()), "Title");
}

TEST_F(NativeWindowBaseTest, PreferredSizeIsTheTextExtentOrTwentyByTwenty) {
  auto empty = Element();
  SIZE size{};
  // With neither size nor text to go by, the control falls back to 20 by 20.
  Configured(empty)->GetSize(&size);
  EXPECT_EQ(size.cx, 20);
  EXPECT_EQ(size.cy, 20);

  auto labelled = Element();
  labelled.With("label", "A rather long label");
  Configured(labelled)->GetSize(&size);
  // The exact extent depends on the font, so the test asks only for more than the fallback could
  // give.
  EXPECT_GT(size.cx, 40);
  EXPECT_GT(size.cy, 5);
}

TEST_F(NativeWindowBaseTest, FocusIsTakenThroughTheWindowAndToldToTheListeners) {
  ShowWindow(host_.windows->TopWindow(), SW_SHOW);
  // The keyboard focus belongs to the active window, so the top window is shown and brought
  // forward first.
  SetForegroundWindow(host_.windows->TopWindow());
  auto element = Element();
  element.With("width", "30").With("height", "20");
  TestNativeControl* control = Configured(element);
  std::vector<std::string> log;
  RecordingListener* listener = RecordingListener::Create("listener", &log);
  control->AddListener(listener->AsUnknown());

  EXPECT_EQ(control->TakeFocus(), S_OK);
  EXPECT_EQ(GetFocus(), control->GetWindow());
  // The focus does leave the window, although the result is S_FALSE and not S_OK.
  EXPECT_EQ(control->ReleaseFocus(), S_FALSE);
  EXPECT_NE(GetFocus(), control->GetWindow());
  EXPECT_EQ(log, (std::vector<std::string>{"listener.FocusGained", "listener.FocusLost"}));

  control->SetFocusable(false);
  EXPECT_EQ(control->TakeFocus(), E_FAIL);
  // Never sited or configured, so it has no window that could take the focus.
  TestNativeControl* windowless = TestNativeControl::Create();
  controls_.push_back(windowless);
  EXPECT_EQ(windowless->TakeFocus(), E_FAIL);
  // The control lives until TearDown, but the log is local to this test. The listener must be gone
  // before the log is.
  control->RemoveListener(listener->AsUnknown());
  listener->Release();
  ShowWindow(host_.windows->TopWindow(), SW_HIDE);
}

TEST_F(NativeWindowBaseTest, InitialFocusGoesToTheFocusManagerAndOtherWordsAreReported) {
  auto initial = Element();
  initial.With("focus", "initial");
  TestNativeControl* control = Configured(initial);
  const auto calls = host_.services->CallsFor(control->Identity());
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "SetInitialFocus"), 1);
  for (const char* accepted : {"default", "cancel", "auto"}) {
    auto element = Element();
    element.With("focus", accepted);
    Configured(element);
  }
  EXPECT_TRUE(host_.errors->reports.empty());
  auto wrong = Element();
  wrong.With("focus", "sideways");
  // Configured expects S_OK, so the bad word is reported without making the configuration fail.
  Configured(wrong);
  ASSERT_EQ(host_.errors->reports.size(), 1u);
  EXPECT_EQ(host_.errors->reports[0].message, "nativetest has incorrect or invalid value for focus");
}

TEST_F(NativeWindowBaseTest, ACreatedWindowDiesWithItsComponentAndCannotBeMadeTwice) {
  auto element = Element();
  // Left out of controls_, because the test releases it itself and TearDown would release it a
  // second time.
  TestNativeControl* control = TestNativeControl::Create();
  control->SetSite(host_.Site());
  control->Configure(element.Get());
  const HWND window = control->GetWindow();
  EXPECT_EQ(control->CreateNativeWindow(0, "STATIC", WS_CHILD), KSO_E_WRONGSTATE);
  // This drops the last reference. The handle was saved beforehand, since the control can no
  // longer be asked for it.
  control->Release();
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(NativeWindowBaseTest, AnAttachedWindowIsNeverDestroyedAndDetachingGivesItBack) {
  // Created by the test with its own size, visible and disabled, so that the checks after
  // AttachWindow show the component taking over the window's state.
  const HWND window = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | WS_DISABLED, 0, 0, 50, 30,
                                      host_.windows->TopWindow(), nullptr, nullptr, nullptr);
  TestNativeControl* control = TestNativeControl::Create();
  control->SetSite(host_.Site());
  EXPECT_EQ(control->AttachWindow(nullptr), E_INVALIDARG);
  EXPECT_EQ(control->AttachWindow(window), S_OK);
  SIZE size{};
  control->GetSize(&size);
  EXPECT_EQ(size.cx, 50);
  EXPECT_EQ(size.cy, 30);
  EXPECT_TRUE(control->IsVisible());
  EXPECT_FALSE(control->IsEnabled());

  EXPECT_EQ(control->DetachWindow(), S_OK);
  EXPECT_EQ(control->GetWindow(), nullptr);
  // There is no window left to give back, so a second detach is a wrong state.
  EXPECT_EQ(control->DetachWindow(), KSO_E_WRONGSTATE);

  // Attached again so that the release happens with the window still in the control's hands.
  EXPECT_EQ(control->AttachWindow(window), S_OK);
  control->Release();
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(host_.windows->ComponentOf(window), nullptr);  // no longer routed to the dead component
  DestroyWindow(window);
}

TEST_F(NativeWindowBaseTest, AFailedCreationIsReturnedUnchanged) {
  host_.windows->failNextCreate = E_ACCESSDENIED;
  TestNativeControl* control = TestNativeControl::Create();
  controls_.push_back(control);
  control->SetSite(host_.Site());
  // Called directly because Configured expects success. The service's error code must come through
  // as it is, and no window may be left behind.
  EXPECT_EQ(control->Configure(Element().Get()), E_ACCESSDENIED);
  EXPECT_EQ(control->GetWindow(), nullptr);
}

}  // namespace
