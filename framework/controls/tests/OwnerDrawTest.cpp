// Owner drawing of menu entries: the measured size, and what Draw puts on a
// device context (background, state marks, images, grayed texts).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "MenuTestSupport.h"
#include "StagedBroker.h"
#include "controls/menus/MenuDrawing.h"
#include "core/com/FaceOf.h"
#include "interfaces/DrawingServiceFaces.h"
#include "interfaces/MenuItems.h"

using menutest::Attributes;
using menutest::ComponentOf;
using testsupport::FakeRef;
using testsupport::MakeFake;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr LONG kImageSide = 4;

// One 4 x 4 image (id 7): red, with a magenta (transparent) top-left pixel.
class PixelDrawingService final : public MultiInterfaceObject<IDrawingService> {
 public:
  PixelDrawingService() : pixels_(kImageSide * kImageSide, 0x00FF0000) { pixels_[0] = 0x00FF00FF; }
  HRESULT STDMETHODCALLTYPE CreateImage(long, long, long, long*, COLORREF) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FreeImage(long) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LockPixels(long id, ImagePixels* locked) override {
    if (id != 7) return E_FAIL;
    if (locked) *locked = {kImageSide, kImageSide, 32, kImageSide * 4, 0, reinterpret_cast<BYTE*>(pixels_.data())};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE HitTestPixel(long, const RECT*, POINT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetImageRect(long id, RECT* rect) override {
    if (id != 7) return E_FAIL;
    *rect = {0, 0, kImageSide, kImageSide};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ScaleImage(long, long, long, long*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Subscribe(IImageClient*, long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Unsubscribe(IImageClient*, long) override { return S_OK; }

 private:
  std::vector<DWORD> pixels_;
};

// A 32-bit bitmap to draw an entry of 200 x 24 into.
class Canvas {
 public:
  Canvas() : dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 200, -24, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  DRAWITEMSTRUCT Entry(UINT state) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_MENU;
    item.itemState = state;
    item.hDC = dc_;
    item.rcItem = {0, 0, 200, 24};
    return item;
  }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
  // Whether the colour occurs in the columns [left, right).
  bool Holds(COLORREF colour, int left, int right) const {
    for (int y = 0; y < 24; ++y) {
      for (int x = left; x < right; ++x) {
        if (At(x, y) == colour) return true;
      }
    }
    return false;
  }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

class OwnerDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseStagedBroker();
    host.fakes.site->Provide(CLSID_DrawingService, pixels);
    ASSERT_TRUE(host.Build(window->Children(), bar).IsSet());
  }
  // A new item of the menu.
  InterfacePtr<IOwnerDrawItem> Build(const std::string& tag, const Attributes& attributes) {
    LayoutElement* element = host.layout.Add(nullptr, tag, attributes);
    InterfacePtr<IOwnerDrawItem> item;
    item.QueryFrom(host.Build(ComponentOf<IComponentContainer>(menu).Get(), element).Get());
    return item;
  }
  int Column() const { return GetSystemMetrics(SM_CXMENUCHECK); }

  menutest::MenuHost host;
  FakeRef<menutest::WindowComponent> window = MakeFake<menutest::WindowComponent>();
  FakeRef<PixelDrawingService> pixels = MakeFake<PixelDrawingService>();
  LayoutElement* bar = host.layout.Add(nullptr, "menubar");
  LayoutElement* menu = host.layout.Add(bar, "menu", {{"label", "Menu"}});
  Canvas canvas;
};

TEST_F(OwnerDrawTest, MeasureTakesTheLabelWithTabsAsWideLettersTheCheckColumnAndTheImage) {
  auto open = Build("menuitem", {{"label", "Open"}, {"shortcutkey", "command+o"}});
  auto pictured = Build("menuitem", {{"label", "Open"}, {"enabledimg", "logo"}});
  ASSERT_TRUE(open.IsSet() && pictured.IsSet());
  const GdiFont font = GdiFont::MenuFont();
  SIZE size{};
  ASSERT_EQ(open->Measure(window->hwnd(), &size), S_OK);
  EXPECT_EQ(size.cx, MeasureMenuText(window->hwnd(), font.Get(), "OpenMMMMMCtrl+O").cx + Column());
  EXPECT_EQ(size.cy, GetSystemMetrics(SM_CYMENU));
  ASSERT_EQ(pictured->Measure(window->hwnd(), &size), S_OK);
  EXPECT_EQ(size.cx, MeasureMenuText(window->hwnd(), font.Get(), "Open").cx + Column() + kImageSide);
  EXPECT_EQ(size.cy, std::max<LONG>(GetSystemMetrics(SM_CYMENU), kImageSide));

  EXPECT_EQ(open->Measure(nullptr, &size), E_INVALIDARG);
  EXPECT_EQ(open->Measure(window->hwnd(), nullptr), E_INVALIDARG);
  EXPECT_EQ(open->Draw(window->hwnd(), nullptr), E_INVALIDARG);
}

TEST_F(OwnerDrawTest, TheBackgroundShowsTheSelection) {
  auto open = Build("menuitem", {{"label", "Open"}});
  for (UINT state : {0u, static_cast<UINT>(ODS_SELECTED)}) {
    DRAWITEMSTRUCT entry = canvas.Entry(state);
    ASSERT_EQ(open->Draw(window->hwnd(), &entry), S_OK);
    EXPECT_EQ(canvas.At(199, 0), GetSysColor(state ? COLOR_HIGHLIGHT : COLOR_MENU)) << state;
  }
}

TEST_F(OwnerDrawTest, ToggleItemsShowTheirMarkOnlyWhenOnAndAskedTo) {
  struct Case {
    const char* tag;
    const char* showStateImage;
    const char* initialState;
    bool marked;
  };
  for (const Case& c : {Case{"menutoggleitem", "true", "true", true}, Case{"menutoggleitem", "true", "false", false},
                        Case{"menutoggleitem", "false", "true", false}, Case{"menuradioitem", "true", "true", true}}) {
    auto item = Build(c.tag, {{"label", "Mark"}, {"showstateimage", c.showStateImage}, {"initialstate", c.initialState}});
    DRAWITEMSTRUCT entry = canvas.Entry(0);
    ASSERT_EQ(item->Draw(window->hwnd(), &entry), S_OK);
    EXPECT_EQ(canvas.Holds(RGB(0, 0, 0), 0, Column()), c.marked) << c.tag << " " << c.initialState;
    entry = canvas.Entry(ODS_SELECTED);
    item->Draw(window->hwnd(), &entry);
    EXPECT_EQ(canvas.Holds(GetSysColor(COLOR_HIGHLIGHTTEXT), 0, Column()), c.marked) << c.tag;
  }
}

TEST_F(OwnerDrawTest, AnImageIsDrawnCentredInTheCheckColumnWithoutItsMagentaPixels) {
  auto pictured = Build("menuitem", {{"label", "Logo"}, {"enabledimg", "logo"}});
  DRAWITEMSTRUCT entry = canvas.Entry(0);
  ASSERT_EQ(pictured->Draw(window->hwnd(), &entry), S_OK);
  const int left = (Column() - kImageSide) / 2;
  const int top = (24 - kImageSide) / 2;
  EXPECT_EQ(canvas.At(left + 1, top + 1), kRed);
  EXPECT_EQ(canvas.At(left, top), GetSysColor(COLOR_MENU));  // transparent
  EXPECT_EQ(canvas.At(left + kImageSide, top + 1), GetSysColor(COLOR_MENU));
}

TEST_F(OwnerDrawTest, AGrayedEntryIsDrawnInTheGrayTextColour) {
  auto item = Build("menuitem", {{"label", "WWWW"}, {"enabled", "false"}});
  DRAWITEMSTRUCT entry = canvas.Entry(ODS_GRAYED);
  ASSERT_EQ(item->Draw(window->hwnd(), &entry), S_OK);
  EXPECT_TRUE(canvas.Holds(GetSysColor(COLOR_GRAYTEXT), Column(), 200));
  EXPECT_FALSE(canvas.Holds(GetSysColor(COLOR_MENUTEXT), Column(), 200));
  entry = canvas.Entry(0);
  item->Draw(window->hwnd(), &entry);
  EXPECT_TRUE(canvas.Holds(GetSysColor(COLOR_MENUTEXT), Column(), 200));
}

}  // namespace
