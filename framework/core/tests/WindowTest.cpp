// The window component on real top-level windows: styles per kind, size
// limits, dragging by the client area, frames and their fallbacks, and
// regions cut from 32-bit images.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FakeContainer.h"
#include "InlineXml.h"
#include "TestElements.h"
#include "StagedBroker.h"
#include "TestText.h"
#include "TopWindowService.h"
#include "core/windows/ImageFrame.h"
#include "core/windows/ImageRegion.h"
#include "core/windows/RoundedRectFrame.h"
#include "core/windows/StandardFrame.h"
#include "core/windows/Window.h"
#include "interfaces/RadioGroupFaces.h"
#include "core/windows/HostWindow.h"
#include "core/text/SystemText.h"

using testsupport::FakeRef;
using testsupport::MakeFake;
using testsupport::TopWindowHost;

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// Builds an element from a list of name and value pairs. The qualified call in the body reaches
// the test support function of the same name, which takes the tag alone.
testsupport::ElementRef Element(const std::string& tag, const Attributes& attributes) {
  auto element = testsupport::Element(tag);
  for (const auto& [name, value] : attributes) element.With(name, value);
  return element;
}

// A configured window, released at the end of the test.
class TestWindow {
 public:
  // The temporary element lives until the delegated constructor has finished, so its plain pointer
  // stays valid throughout Configure.
  TestWindow(TopWindowHost& host, const std::string& tag, const Attributes& attributes)
      : TestWindow(host, Element(tag, attributes).Get()) {}
  // Creates the window without an outer object, gives it the host's site and then configures it.
  // The site has to come first, because Configure already uses what the host provides: the frame,
  // the child builder and the error reports.
  TestWindow(TopWindowHost& host, IKSOXmlElement* element) {
    IUnknown* unknown = nullptr;
    CreateAggregatable<Window>(nullptr, &unknown);
    // The cast goes down through AggregatableObject, the base whose IUnknown the creation call
    // returned. The window has other interface bases as well, so the path matters.
    window_ = static_cast<Window*>(static_cast<AggregatableObject*>(unknown));
    window_->SetSite(host.Site());
    // The result is kept for the test to check, since a fatal assertion cannot be used in a
    // constructor.
    configured = window_->Configure(element);
  }
  // The resources are given back while the object is certain to be alive. Release then drops the
  // reference that creation returned.
  ~TestWindow() {
    window_->ReleaseResources();
    window_->Release();
  }
  Window* operator->() const { return window_; }
  HWND Handle() const { return window_->GetWindow(); }
  DWORD Style() const { return static_cast<DWORD>(GetWindowLongPtrA(Handle(), GWL_STYLE)); }
  DWORD ExStyle() const { return static_cast<DWORD>(GetWindowLongPtrA(Handle(), GWL_EXSTYLE)); }
  // Sends through the system to the window procedure, as real input would arrive. Tests that need
  // the HRESULT call HandleMessage directly instead.
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return SendMessageA(Handle(), message, wParam, lParam);
  }

  HRESULT configured = E_FAIL;

 private:
  Window* window_ = nullptr;
};

class WindowTest : public ::testing::Test {
 protected:
  // Offers the standard frame through the site, where a window looks for it under its class id.
  // Tests replace or withdraw this entry to reach other frames or the fallback.
  void SetUp() override {
    testsupport::UseStagedBroker();
    host.site->Provide(CLSID_StandardFrame, standardFrame.Get());
  }
  // Returns a frame with one reference, which the caller has to adopt.
  IUnknown* NewStandardFrame() {
    IUnknown* frame = nullptr;
    CreateAggregatable<StandardFrame>(nullptr, &frame);
    return frame;
  }

  TopWindowHost host;
  // Declared after the host and therefore released before it.
  InterfacePtr<IUnknown> standardFrame = InterfacePtr<IUnknown>::Adopt(NewStandardFrame());
};

// One expected window style: all bits in present must be set and none of those in absent.
struct StyleCase {
  const char* tag;
  Attributes attributes;
  DWORD present;
  DWORD absent;
};

TEST_F(WindowTest, StylesFollowTheKindAndNoCloseButtonMeansNoOtherBoxes) {
  const StyleCase cases[] = {
      {"window", {}, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_POPUP},
      {"window",
       {{"frameclosebutton", "false"}, {"frameminbutton", "true"}, {"framemaxbutton", "true"}},
       WS_CAPTION,
       WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX},
      {"dialog", {{"resizeable", "false"}, {"framemaxbutton", "false"}}, WS_CAPTION | WS_MINIMIZEBOX,
       WS_THICKFRAME | WS_MAXIMIZEBOX},
      // A window that keeps its size has no maximize box unless it asks.
      {"window", {{"resizeable", "false"}}, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, WS_THICKFRAME | WS_MAXIMIZEBOX},
      {"window", {{"resizeable", "false"}, {"framemaxbutton", "true"}}, WS_MAXIMIZEBOX, WS_THICKFRAME},
      {"popupwindow", {{"frameclosebutton", "true"}}, WS_POPUP, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU},
      {"palette", {}, WS_SYSMENU | WS_CAPTION, WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX},
  };
  for (const StyleCase& test : cases) {
    SCOPED_TRACE(test.tag);
    // A new frame for each case, so no window is given one that an earlier window was attached to.
    auto fresh = InterfacePtr<IUnknown>::Adopt(NewStandardFrame());
    host.site->Provide(CLSID_StandardFrame, fresh.Get());
    Attributes attributes = test.attributes;
    // Keeps the test windows off the screen. It is added to a copy, because the table is constant.
    attributes.emplace_back("visible", "false");
    TestWindow window(host, test.tag, attributes);
    ASSERT_EQ(window.configured, S_OK);
    // Compared with the whole mask, not just with zero: WS_CAPTION is two bits, WS_BORDER and
    // WS_DLGFRAME, and one of them alone would not make a caption.
    EXPECT_EQ(window.Style() & test.present, test.present);
    EXPECT_EQ(window.Style() & test.absent, 0u);
    // Every kind takes dropped files (the host hands them to its targets).
    EXPECT_TRUE(window.ExStyle() & WS_EX_ACCEPTFILES);
    if (std::string(test.tag) == "palette") {
      EXPECT_TRUE(window.ExStyle() & WS_EX_TOOLWINDOW);
    }
  }
}

TEST_F(WindowTest, BuildsItsChildrenIntoItsOwnContainerOnceItsWindowExists) {
  TestWindow window(host, "dialog", {{"visible", "false"}});
  ASSERT_EQ(window.configured, S_OK);
  // The builder was asked once, for the children of this very element.
  EXPECT_EQ(host.builder->calls, std::vector<std::string>{"children dialog"});
  InterfacePtr<IComponentContainer> children;
  ASSERT_EQ(children.QueryFrom(static_cast<IWindow*>(window.operator->())), S_OK);
  // Both sides are IComponentContainer pointers, so equality means the builder received the
  // window's own container and not the host's.
  EXPECT_EQ(host.builder->lastContainer, children.Get());
  // Radio buttons placed in the window itself form its radio group.
  InterfacePtr<IRadioGroup> group;
  EXPECT_EQ(group.QueryFrom(static_cast<IWindow*>(window.operator->())), S_OK);
}

TEST_F(WindowTest, ItsLayoutPassIsOneBatchAndItsNameIsItsTitle) {
  TestWindow window(host, "window", {{"title", "Jobs"}, {"visible", "false"}});
  ASSERT_EQ(window.configured, S_OK);
  // The object's identity, under which the service records the calls. Asking with another
  // interface pointer of the same window could miss them.
  IUnknown* identity = static_cast<AggregatableObject*>(window.operator->());
  InterfacePtr<ILayout> layout;
  ASSERT_EQ(layout.QueryFrom(identity), S_OK);
  // Drops what was recorded while the window was configured, so that the layout pass below is seen
  // alone.
  host.services->calls.clear();
  EXPECT_EQ(layout->Layout(), S_OK);
  std::vector<std::string> batch = host.services->CallsFor(identity);
  // Keeps just the batch marks. One "Begin" followed by one "End" shows that the moves were not
  // split over several batches or nested.
  std::erase_if(batch, [](const std::string& call) { return call != "Begin" && call != "End"; });
  EXPECT_EQ(batch, (std::vector<std::string>{"Begin", "End"}));

  InterfacePtr<ITextObject> name;
  ASSERT_EQ(window->GetName(name.Receive()), S_OK);
  EXPECT_EQ(testsupport::Narrow(name.Get()), "Jobs");
  EXPECT_EQ(window->GetName(nullptr), E_INVALIDARG);
  long role = 0;
  EXPECT_EQ(window->GetRole(&role), S_OK);
  EXPECT_EQ(role, 9);
  InterfacePtr<IMenuBar> bar;
  EXPECT_EQ(window->GetMenuBar(bar.Receive()), E_FAIL);  // none attached
}

TEST_F(WindowTest, TrackingLimitsStopAt16384AndTheWorkArea) {
  // The maximum is larger than both bounds: 20000 is first held to 16384 and then to the work
  // area, if that is smaller. On a work area 1920 wide the limit is 1920.
  TestWindow window(host, "window", {{"minsize", "100,50"}, {"maxsize", "20000,20000"}, {"visible", "false"}});
  ASSERT_EQ(window.configured, S_OK);
  MINMAXINFO info{};
  NativeMessage message{WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info), 0};
  // Called directly instead of through SendMessage, so the handler's own result can be checked.
  ASSERT_EQ(window->HandleMessage(&message), S_OK);

  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(info.ptMaxTrackSize.x, std::min<LONG>(16384, work.right - work.left));
  EXPECT_EQ(info.ptMaxTrackSize.y, std::min<LONG>(16384, work.bottom - work.top));
  EXPECT_EQ(info.ptMaxSize.x, work.right - work.left);
  // The minimum is meant for the client area, so the tracking size adds the frame on both sides
  // and, in height, the caption. With a frame of 4 and a caption of 23, "100,50" becomes 108 by
  // 81.
  const LONG frameX = 2 * GetSystemMetrics(SM_CXFRAME);
  const LONG frameY = 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
  EXPECT_EQ(info.ptMinTrackSize.x, 100 + frameX);
  EXPECT_EQ(info.ptMinTrackSize.y, 50 + frameY);
}

TEST_F(WindowTest, LimitsWithAutoTakeTheCurrentSizeAndPopupsIgnoreFullLimits) {
  struct LimitCase {
    const char* tag;
    const char* minsize;
    const char* maxsize;
    SIZE min;
    SIZE max;
  };
  // "auto" for both sides, or alone with or without blanks, takes the current 300 by 200. Beside a
  // number it leaves its side unlimited: 0 for a minimum, 0x4000 for a maximum. A popup window
  // drops limits that are given in numbers for both sides.
  const LimitCase cases[] = {
      {"window", "auto,auto", "auto,250", {300, 200}, {0x4000, 250}},
      {"window", "120,auto", "400,300", {120, 0}, {400, 300}},
      {"window", "auto", " auto ", {300, 200}, {300, 200}},
      {"popupwindow", "100,50", "500,400", {0, 0}, {0x4000, 0x4000}},
  };
  for (const LimitCase& test : cases) {
    SCOPED_TRACE(std::string(test.tag) + " " + test.minsize + " " + test.maxsize);
    TestWindow window(host, test.tag,
                      {{"width", "300"}, {"height", "200"}, {"minsize", test.minsize}, {"maxsize", test.maxsize},
                       {"visible", "false"}});
    ASSERT_EQ(window.configured, S_OK);
    // The forms with "auto" are valid values and must not be reported as errors.
    EXPECT_TRUE(host.errors->reports.empty());
    SIZE min{}, max{};
    window->GetMinSize(&min);
    window->GetMaxSize(&max);
    EXPECT_EQ(min.cx, test.min.cx);
    EXPECT_EQ(min.cy, test.min.cy);
    EXPECT_EQ(max.cx, test.max.cx);
    EXPECT_EQ(max.cy, test.max.cy);
  }
}

TEST_F(WindowTest, GarbageSizesAreReportedOnceAndKeepTheDefaults) {
  struct GarbageCase {
    const char* attributes;
    std::vector<std::string> reported;
  };
  // Values fail as a whole: a missing second number, an empty string, letters after digits as in
  // "12abc", or "autox" for "auto". 4000000000 does not fit a signed 32-bit number, whose largest
  // value is 2147483647.
  const GarbageCase cases[] = {
      {R"(minsize="big" maxsize="10,")", {"minsize", "maxsize"}},
      {R"(minsize="abc" maxsize="" width="12abc" height="abc")", {"minsize", "maxsize", "width", "height"}},
      {R"(minsize="autox,5" maxsize="4000000000,1" left="zz")", {"minsize", "maxsize", "left"}},
  };
  for (const GarbageCase& test : cases) {
    SCOPED_TRACE(test.attributes);
    // The host serves all cases, so the reports of the case before have to go first.
    host.errors->reports.clear();
    const testsupport::InlineXml element(std::string(R"(<window visible="false" )") + test.attributes + "/>");
    TestWindow window(host, element.Get());
    ASSERT_EQ(window.configured, S_OK);
    std::vector<std::string> expected;
    for (const std::string& name : test.reported) {
      expected.push_back("control window has incorrect or invalid value for " + name);
    }
    // Compares number and order as well as words, so a value reported twice would fail here.
    EXPECT_EQ(host.errors->Messages(), expected);
    SIZE min{}, max{}, size{};
    window->GetMinSize(&min);
    window->GetMaxSize(&max);
    window->GetSize(&size);
    // The rejected maximum leaves 0x4000 on both sides, even where one of its two numbers was
    // readable, as in "10,".
    EXPECT_EQ(max.cx, 0x4000);
    EXPECT_EQ(max.cy, 0x4000);
    EXPECT_LE(min.cx, size.cx);
    // Without a usable size the window is still as large as a user could
    // drag it, so its caption and close box can be reached.
    RECT outer{};
    GetWindowRect(window.Handle(), &outer);
    EXPECT_GE(outer.right - outer.left, GetSystemMetrics(SM_CXMINTRACK));
    EXPECT_GE(outer.bottom - outer.top, GetSystemMetrics(SM_CYMINTRACK));
    EXPECT_TRUE(window->HasArea());  // else it would never be shown
  }
}

TEST_F(WindowTest, AHugeTitleIsCutForTheSystemAndReported) {
  // 17 MiB of text, far beyond what a caption can use. The window must still be configured
  // successfully and not fail over it.
  const std::string title(17 * 1024 * 1024, 'T');
  const testsupport::InlineXml element(R"(<window visible="false" title=")" + title + "\"/>");
  TestWindow window(host, element.Get());
  ASSERT_EQ(window.configured, S_OK);
  // Asks the system for the length it really holds, which shows that the cut was made before the
  // title was set.
  EXPECT_EQ(GetWindowTextLengthA(window.Handle()), kMaxSystemTextLength);
  EXPECT_EQ(host.errors->Messages(), std::vector<std::string>{"Text cut to 4096 characters - title"});
}

TEST_F(WindowTest, ADisabledWindowDisablesItsContentButStaysClosable) {
  const testsupport::InlineXml element(R"(<window visible="false" enabled="false" width="200" height="100"/>)");
  TestWindow window(host, element.Get());
  ASSERT_EQ(window.configured, S_OK);
  EXPECT_FALSE(window->IsEffectivelyEnabled());
  // The frame still takes the user's clicks, so the close box works.
  EXPECT_TRUE(IsWindowEnabled(window.Handle()));
  // A window with WS_DISABLED gets no mouse input, not even on its frame. The disabled state is
  // therefore kept in the component and not in the native style.
  EXPECT_EQ(window.Style() & WS_DISABLED, 0u);
  // Changes the component's state alone; the native window was enabled before and stays so.
  window->SetEnabled(TRUE);
  EXPECT_TRUE(window->IsEffectivelyEnabled());
  EXPECT_TRUE(IsWindowEnabled(window.Handle()));
}

TEST_F(WindowTest, DraggableWindowsFollowTheMouseAndPlainOnesDoNot) {
  // Two ways to be draggable: a window that gives up its frame, and a popup window, which needs no
  // attribute for it.
  const std::pair<const char*, Attributes> draggable[] = {
      {"window", {{"frametype", "NOFRAME"}, {"visible", "false"}}},
      {"popupwindow", {}},
  };
  for (const auto& [tag, attributes] : draggable) {
    SCOPED_TRACE(tag);
    TestWindow window(host, tag, attributes);
    ASSERT_EQ(window.configured, S_OK);
    EXPECT_TRUE(window->IsDraggable());
    EXPECT_FALSE(window->IsFramed());
    // Gives the window a known place. The two zeros are ignored because of SWP_NOSIZE.
    SetWindowPos(window.Handle(), nullptr, 200, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    window.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_TRUE(window->IsDragging());
    // The positions are relative to the client area. From 10,10 to 30,25 the mouse went 20 right
    // and 15 down, so the corner must go from 200,200 to 220,215.
    window.Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 25));
    RECT rect{};
    GetWindowRect(window.Handle(), &rect);
    EXPECT_EQ(rect.left, 220);
    EXPECT_EQ(rect.top, 215);
    // Releasing the button ends the drag, even at the place of the last move.
    window.Send(WM_LBUTTONUP, 0, MAKELPARAM(30, 25));
    EXPECT_FALSE(window->IsDragging());
  }

  // With its standard frame a window is moved by the caption, so a press in the client area must
  // not start a drag.
  TestWindow plain(host, "window", {{"visible", "false"}});
  ASSERT_EQ(plain.configured, S_OK);
  plain.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  EXPECT_FALSE(plain->IsDragging());
}

TEST_F(WindowTest, AComponentsScreenOriginIsItsWindowsClientOriginPlusItsOffset) {
  const std::pair<const char*, Attributes> windows[] = {
      {"window", {{"visible", "false"}}},
      {"window", {{"frametype", "NOFRAME"}, {"visible", "false"}}},
  };
  for (const auto& [tag, attributes] : windows) {
    // Both cases have the same tag, so the number of attributes tells them apart in a failure: 1
    // with the frame, 2 without.
    SCOPED_TRACE(attributes.size());
    TestWindow window(host, tag, attributes);
    ASSERT_EQ(window.configured, S_OK);
    SetWindowPos(window.Handle(), nullptr, 120, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    InterfacePtr<IComponentContainer> children;
    ASSERT_EQ(children.QueryFrom(static_cast<IWindow*>(window.operator->())), S_OK);
    // Created with one reference, which the Release at the end of the loop gives back.
    testsupport::FakeContainer* child = testsupport::FakeContainer::Create();
    // The child is linked upwards only and not added to the window's container, so the origin has
    // to be found through the parent.
    child->parent = children.Get();
    child->position = {7, 9};

    POINT expected{7, 9};
    // Turns the child's offset into the expected answer by adding the client area's screen
    // position to 7,9.
    ClientToScreen(window.Handle(), &expected);
    POINT origin{};
    EXPECT_EQ(GetComponentScreenOrigin(child->AsUnknown(), &origin), S_OK);
    EXPECT_EQ(origin.x, expected.x);
    EXPECT_EQ(origin.y, expected.y);
    if (window->IsFramed()) {
      // The window's top is at 90. Without a caption the child would be at 99, so a larger value
      // shows that the client area's origin was used and not the window's.
      EXPECT_GT(expected.y, 90 + 9);  // the caption lies between
    }
    child->Release();
  }
}

TEST_F(WindowTest, FramesFallBackWithTheirReports) {
  {
    // The unknown frame name is reported, and the standard frame from the site takes its place.
    // The window answers for that frame's interface itself.
    TestWindow window(host, "window", {{"userframe", "nosuchframe"}, {"visible", "false"}});
    ASSERT_EQ(window.configured, S_OK);
    EXPECT_TRUE(window->IsFramed());
    EXPECT_FALSE(window->IsDraggable());
    InterfacePtr<IWindowFrame> frame;
    EXPECT_EQ(frame.QueryFrom(static_cast<IWindow*>(window.operator->())), S_OK);
    EXPECT_EQ(host.errors->Messages(),
              std::vector<std::string>{"nosuchframe - User specified frame failed to load. Loading standard frame."});
  }
  // The first window is gone at the end of its block, but the host and its reports remain.
  host.errors->reports.clear();
  // Withdraws the standard frame, so the next window has to manage without a frame object.
  host.site->Provide(CLSID_StandardFrame, nullptr);
  {
    TestWindow window(host, "window", {{"frametype", "raised"}, {"visible", "false"}});
    ASSERT_EQ(window.configured, S_OK);
    InterfacePtr<IWindowFrame> frame;
    // No frame object is attached now. The frame type "raised" is shown by the extended style
    // alone.
    EXPECT_NE(frame.QueryFrom(static_cast<IWindow*>(window.operator->())), S_OK);
    EXPECT_TRUE(window.ExStyle() & WS_EX_CLIENTEDGE);
    EXPECT_EQ(host.errors->Messages(),
              std::vector<std::string>{"Standard frame failed to load. The default frame will be used."});
  }
}

// 32-bit images built in memory: opaque grey with a transparent square.
struct TestImage {
  // The hole's right and bottom edges are not part of it: with 10 to 30, the pixels 10 to 29
  // become transparent. An empty rectangle makes no hole.
  TestImage(long width, long height, DWORD transparent, RECT hole) : width(width), height(height) {
    pixels.assign(width * height, 0x00808080);
    for (long y = hole.top; y < hole.bottom; ++y) {
      for (long x = hole.left; x < hole.right; ++x) pixels[y * width + x] = transparent;
    }
  }
  // Describes the pixels without copying them, so the result is valid only while this image lives
  // and its vector is not resized. Height comes before width. Another depth changes the
  // description but not the data, which serves to test that it is refused.
  ImagePixels Locked(long bitsPerPixel = 32) {
    return ImagePixels{height, width, bitsPerPixel, width * 4, 0, reinterpret_cast<BYTE*>(pixels.data())};
  }
  long width;
  long height;
  std::vector<DWORD> pixels;
};

// Tells whether a point, counted from the window's upper left corner, lies in the region set on
// the window. Without a region the answer is false for all points, so a false result proves a hole
// only beside a true one for the same window.
bool WindowRegionHolds(HWND window, int x, int y) {
  // GetWindowRgn copies into a region that must already exist. The copy belongs to this function,
  // which deletes it.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  const bool has = GetWindowRgn(window, region) != ERROR;
  const bool inside = has && PtInRegion(region, x, y);
  DeleteObject(region);
  return inside;
}

TEST(ImageRegionTest, MagentaPixelsAreHolesAndOtherDepthsGiveNone) {
  // The hole covers columns 10 to 29 and rows 10 to 19, so 15,15 is in it and 35,25 is not. Column
  // 40 is already outside the image.
  TestImage image(40, 30, 0x00FF00FF, RECT{10, 10, 30, 20});
  HRGN region = CreateRegionFromPixels(image.Locked(), &IsMagentaKey, 0);
  ASSERT_NE(region, nullptr);
  EXPECT_TRUE(PtInRegion(region, 5, 5));
  EXPECT_FALSE(PtInRegion(region, 15, 15));
  EXPECT_TRUE(PtInRegion(region, 35, 25));
  EXPECT_FALSE(PtInRegion(region, 40, 5));
  DeleteObject(region);

  EXPECT_EQ(CreateRegionFromPixels(image.Locked(24), &IsMagentaKey, 0), nullptr);
  // A top byte of 0xFF is a hole only under the frame rule.
  TestImage alpha(40, 30, 0xFF00FF00, RECT{10, 10, 30, 20});
  // 0xFF00FF00 has the colour part 00FF00, which is not magenta's FF00FF, so the key rule keeps
  // these pixels solid.
  HRGN keyed = CreateRegionFromPixels(alpha.Locked(), &IsMagentaKey, 0);
  HRGN framed = CreateRegionFromPixels(alpha.Locked(), &IsTopByteTransparent, 0);
  EXPECT_TRUE(PtInRegion(keyed, 15, 15));
  EXPECT_FALSE(PtInRegion(framed, 15, 15));
  DeleteObject(keyed);
  DeleteObject(framed);
}

TEST(ImageRegionTest, ManyRowsAreCombinedInBatches) {
  // Alternating rows never repeat, so more than a hundred rectangles pile up.
  TestImage image(20, 300, 0x00FF00FF, RECT{0, 0, 0, 0});
  // Every even row gets one transparent pixel, in column y % 20; odd rows stay whole. Row 298 has
  // its hole in column 18, with column 19 beside it solid. That makes 435 solid runs: 150 in the
  // odd rows and 285 in the even ones.
  for (long y = 0; y < 300; y += 2) image.pixels[y * 20 + (y % 20)] = 0x00FF00FF;
  HRGN region = CreateRegionFromPixels(image.Locked(), &IsMagentaKey, 0);
  ASSERT_NE(region, nullptr);
  EXPECT_FALSE(PtInRegion(region, 0, 0));
  EXPECT_FALSE(PtInRegion(region, 18, 298));
  EXPECT_TRUE(PtInRegion(region, 19, 298));
  EXPECT_TRUE(PtInRegion(region, 5, 299));
  DeleteObject(region);
}

// A drawing service holding one image whose pixels can be locked.
class PixelDrawingService final : public MultiInterfaceObject<IDrawingService> {
 public:
  // The image is borrowed and must outlive the service.
  explicit PixelDrawingService(TestImage* image) : image_(image) {}
  HRESULT STDMETHODCALLTYPE CreateImage(long, long, long, long*, COLORREF) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FreeImage(long) override { return E_NOTIMPL; }
  // The image number is ignored: whatever number is asked for, the same image is returned. The
  // calls that these tests do not need answer E_NOTIMPL.
  HRESULT STDMETHODCALLTYPE LockPixels(long, ImagePixels* pixels) override {
    if (pixels) *pixels = image_->Locked();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE HitTestPixel(long, const RECT*, POINT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetImageRect(long, RECT* rect) override {
    *rect = {0, 0, image_->width, image_->height};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ScaleImage(long, long, long, long*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Subscribe(IImageClient*, long) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Unsubscribe(IImageClient*, long) override { return E_NOTIMPL; }

 private:
  TestImage* image_;
};

// Creates a frame outside a window, gives it the site and configures it. The result of Configure
// goes to the caller, so failing attributes can be tested as well. The returned interface holds
// the frame's last reference, and dropping it frees the frame.
template <class Frame>
InterfacePtr<IWindowFrame> MakeFrame(TopWindowHost& host, const Attributes& attributes, HRESULT* configured) {
  IUnknown* unknown = nullptr;
  CreateAggregatable<Frame>(nullptr, &unknown);
  auto frame = InterfacePtr<IUnknown>::Adopt(unknown);
  InterfacePtr<ISiteInit> siteInit;
  siteInit.QueryFrom(frame.Get());
  siteInit->SetSite(host.Site());
  InterfacePtr<IXmlConfigurable> configurable;
  configurable.QueryFrom(frame.Get());
  auto element = Element("frame", attributes);
  *configured = configurable->Configure(element.Get());
  InterfacePtr<IWindowFrame> face;
  face.QueryFrom(frame.Get());
  return face;
}

TEST_F(WindowTest, ImageFrameCutsAHoleAndScalesItWithTheWindow) {
  // The transparent pixels have the top byte 0xFF, the mark the frame rule goes by. The hole
  // covers pixels 10 to 29 both ways.
  TestImage image(40, 40, 0xFF000000, RECT{10, 10, 30, 30});
  host.site->Provide(CLSID_DrawingService, MakeFake<PixelDrawingService>(&image));
  // Without a frame of its own, so that the image frame can be attached by hand.
  TestWindow window(host, "window", {{"frametype", "none"}, {"visible", "false"}});
  HRESULT configured = E_FAIL;
  auto frame = MakeFrame<ImageFrame>(host, {{"image", "logo"}}, &configured);
  ASSERT_EQ(configured, S_OK);
  // The order counts: a frame can shape a window only after Attach.
  EXPECT_EQ(frame->Resize({40, 40}), E_FAIL);  // not attached yet
  ASSERT_EQ(frame->Attach(static_cast<IWindow*>(window.operator->())), S_OK);
  EXPECT_EQ(window.Style() & WS_CAPTION, 0u);
  // Both sides must be positive, since the image is scaled to this size.
  EXPECT_EQ(frame->Resize({0, 40}), E_INVALIDARG);

  ASSERT_EQ(frame->Resize({40, 40}), S_OK);
  EXPECT_TRUE(WindowRegionHolds(window.Handle(), 5, 5));
  EXPECT_FALSE(WindowRegionHolds(window.Handle(), 20, 20));
  // Twice the image's size moves the hole to 20 to 59. So 25 and 40 are in it, while 15, which was
  // in the unscaled hole, is now solid.
  ASSERT_EQ(frame->Resize({80, 80}), S_OK);
  EXPECT_FALSE(WindowRegionHolds(window.Handle(), 40, 40));
  EXPECT_FALSE(WindowRegionHolds(window.Handle(), 25, 25));
  EXPECT_TRUE(WindowRegionHolds(window.Handle(), 15, 15));
  EXPECT_TRUE(WindowRegionHolds(window.Handle(), 70, 70));

  // Starts as S_OK, so the failure seen below must come from Configure.
  HRESULT unknownImage = S_OK;
  MakeFrame<ImageFrame>(host, {{"image", "nosuchimage"}}, &unknownImage);
  EXPECT_EQ(unknownImage, E_FAIL);
}

TEST_F(WindowTest, RoundedCornersWithOneSquareCorner) {
  TestWindow window(host, "window", {{"frametype", "none"}, {"visible", "false"}});
  HRESULT configured = E_FAIL;
  // An ellipse of 40 by 40 rounds a corner over 20 pixels each way. The "topleft" value of 0,0
  // makes that one corner square.
  auto frame = MakeFrame<RoundedRectFrame>(
      host, {{"ellipsewidth", "40"}, {"ellipseheight", "40"}, {"topleft", "0,0"}}, &configured);
  ASSERT_EQ(configured, S_OK);
  ASSERT_EQ(frame->Attach(static_cast<IWindow*>(window.operator->())), S_OK);
  ASSERT_EQ(frame->Resize({200, 100}), S_OK);
  // The very first pixel belongs to the square corner. In a window of 200 by 100 the pixels 199,0
  // and 0,99 lie at the tips of rounded corners and are cut off.
  EXPECT_TRUE(WindowRegionHolds(window.Handle(), 0, 0));
  EXPECT_FALSE(WindowRegionHolds(window.Handle(), 199, 0));
  EXPECT_FALSE(WindowRegionHolds(window.Handle(), 0, 99));
  EXPECT_TRUE(WindowRegionHolds(window.Handle(), 100, 50));
}

TEST_F(WindowTest, BackgroundRegionTakesMagentaAsTransparent) {
  TestImage image(60, 50, 0x00FF00FF, RECT{0, 0, 10, 10});
  host.site->Provide(CLSID_DrawingService, MakeFake<PixelDrawingService>(&image));
  TestWindow window(host, "popupwindow", {});
  // The number is arbitrary, because the fake drawing service ignores it. Magenta fills columns
  // and rows 0 to 9, so 5,5 must be cut out and 30,30 kept.
  ASSERT_EQ(window->UseBackgroundRegion(7), S_OK);
  EXPECT_FALSE(WindowRegionHolds(window.Handle(), 5, 5));
  EXPECT_TRUE(WindowRegionHolds(window.Handle(), 30, 30));
}

// A context or popup menu child that records where it was opened.
class FakePopupMenu final : public MultiInterfaceObject<IPopupMenu> {
 public:
  FakePopupMenu(RECT region, long mode) : region_(region), mode_(mode) {}
  HRESULT STDMETHODCALLTYPE Show(const POINT* point, BOOL fromWindow) override {
    // Keeps a copy of the point, as the caller's may be gone when the test looks at it.
    shownAt.push_back(*point);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetRegion(RECT* region) override {
    *region = region_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetRegion(const RECT* region) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetOwner(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetMode(long) override { return E_NOTIMPL; }
  long STDMETHODCALLTYPE GetMode() override { return mode_; }
  HRESULT STDMETHODCALLTYPE Cancel() override { return E_NOTIMPL; }

  std::vector<POINT> shownAt;

 private:
  RECT region_;
  long mode_;
};

TEST_F(WindowTest, ClicksOpenTheMenuWhoseRegionHoldsThem) {
  TestWindow window(host, "window", {{"visible", "false"}});
  ASSERT_EQ(window.configured, S_OK);
  NativeMessage rightClick{WM_RBUTTONUP, 0, MAKELPARAM(50, 40), 0};
  // With no child to take the click, the message is left unhandled.
  EXPECT_EQ(window->HandleMessage(&rightClick), E_FAIL);  // no context menu at all

  // Both menus have the same region, so the mode alone decides: 1 answers the right button and 0
  // the left.
  auto context = MakeFake<FakePopupMenu>(RECT{0, 0, 100, 50}, 1);
  auto popup = MakeFake<FakePopupMenu>(RECT{0, 0, 100, 50}, 0);
  InterfacePtr<IComponentContainer> children;
  ASSERT_EQ(children.QueryFrom(static_cast<IWindow*>(window.operator->())), S_OK);
  children->Append(context);
  children->Append(popup);

  EXPECT_EQ(window->HandleMessage(&rightClick), S_OK);
  ASSERT_EQ(context->shownAt.size(), 1u);
  // The menu is opened at the point of the click and not at the corner of its region.
  EXPECT_EQ(context->shownAt[0].x, 50);
  EXPECT_TRUE(popup->shownAt.empty());

  NativeMessage click{WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10), 0};
  EXPECT_EQ(window->HandleMessage(&click), S_OK);
  EXPECT_EQ(popup->shownAt.size(), 1u);
  NativeMessage outside{WM_RBUTTONUP, 0, MAKELPARAM(100, 10), 0};
  EXPECT_EQ(window->HandleMessage(&outside), E_FAIL);  // the right edge lies outside
  // Takes the fakes out of the window again. They are declared after the window and would
  // otherwise still be in its container when their own holders go.
  children->RemoveAll();
}

}  // namespace
