// Owner drawing of menu entries: the measured size, and what Draw puts on a
// device context (background, state marks, images, grayed texts).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "MenuTestSupport.h"
#include "StagedBroker.h"
#include "controls/menus/MenuDrawing.h"
#include "core/com/FaceOf.h"
#include "interfaces/DrawingServiceFaces.h"
#include "interfaces/MenuItems.h"
#include "paint/DrawingService.h"
#include "paint/GdiSurface.h"
#include "images/ImageStore.h"

using menutest::Attributes;
using menutest::ComponentOf;
using testsupport::FakeImageService;
using testsupport::FakeRef;
using testsupport::MakeFake;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr LONG kImageSide = 4;

// One 4 x 4 image in the host's image store: red, its top row a clear, a
// magenta and a half-clear red pixel, then red.
long MakeLogo() {
  // Pixels are 0xTTRRGGBB with T as transparency: 00 is opaque and FF is clear, the reverse of the
  // usual alpha.
  Dib pixels = Dib::Make(kImageSide, kImageSide, 0x00FF0000);
  pixels.At(0, 0) = 0xFF000000;
  pixels.At(1, 0) = 0x00FF00FF;
  pixels.At(2, 0) = 0x80FF0000;
  // The store takes over the pixels and returns the number that layouts reach through the name
  // "logo". TearDown frees it.
  return ImageStore::Instance().Adopt(std::move(pixels));
}

// A 32-bit bitmap to draw an entry of 200 x 24 into.
class Canvas {
 public:
  Canvas() : dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    // The negative height puts row 0 at the top, matching the coordinates of the entry's
    // rectangle.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 200, -24, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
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
    // Images are drawn by the host's own drawing service and surface.
    ASSERT_NE(logo, -1);
    ASSERT_EQ(MakeObject(drawing), S_OK);
    ASSERT_EQ(MakeObject(surface), S_OK);
    // The services have to be on the site before the menu and its items are built and drawn, since
    // that is where they are looked up.
    host.fakes.site->Provide(CLSID_DrawingService, static_cast<IDrawingService*>(drawing.Get()));
    host.fakes.site->Provide(CLSID_OffscreenSurface, static_cast<IDrawingSurface*>(surface.Get()));
    host.fakes.site->Provide(CLSID_ImageService,
                             MakeFake<FakeImageService>(std::map<std::string, long>{{"logo", logo}}));
    ASSERT_TRUE(host.Build(window->Children(), bar).IsSet());
  }
  void TearDown() override { ImageStore::Instance().Free(logo); }
  // A new item of the menu.
  InterfacePtr<IOwnerDrawItem> Build(const std::string& tag, const Attributes& attributes) {
    // The element has no parent in the layout; the item joins the menu because it is built into
    // the menu's component. SetUp must therefore have built the bar already.
    LayoutElement* element = host.layout.Add(nullptr, tag, attributes);
    InterfacePtr<IOwnerDrawItem> item;
    item.QueryFrom(host.Build(ComponentOf<IComponentContainer>(menu).Get(), element).Get());
    return item;
  }
  int Column() const { return GetSystemMetrics(SM_CXMENUCHECK); }

  menutest::MenuHost host;
  FakeRef<menutest::WindowComponent> window = MakeFake<menutest::WindowComponent>();
  long logo = MakeLogo();
  InterfacePtr<DrawingService> drawing;
  InterfacePtr<GdiSurface> surface;
  LayoutElement* bar = host.layout.Add(nullptr, "menubar");
  // Members are initialised in the order of their declaration, so the host and the bar have to
  // stand above this line.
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
  // The tab between label and shortcut is measured as five letters M, and "command+o" is shown as
  // "Ctrl+O". The check column is added even though the item has no mark.
  EXPECT_EQ(size.cx, MeasureMenuText(window->hwnd(), font.Get(), "OpenMMMMMCtrl+O").cx + Column());
  EXPECT_EQ(size.cy, GetSystemMetrics(SM_CYMENU));
  ASSERT_EQ(pictured->Measure(window->hwnd(), &size), S_OK);
  EXPECT_EQ(size.cx, MeasureMenuText(window->hwnd(), font.Get(), "Open").cx + Column() + kImageSide);
  // The entry is as high as the taller of a normal menu line and the image; with an image 4 high
  // the menu line wins.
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
    // The far upper corner is clear of both mark and label, so it shows the plain background.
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
  // A mark needs both the state and the wish to show it; each of the two middle cases lacks one of
  // them.
  for (const Case& c : {Case{"menutoggleitem", "true", "true", true}, Case{"menutoggleitem", "true", "false", false},
                        Case{"menutoggleitem", "false", "true", false}, Case{"menuradioitem", "true", "true", true}}) {
    auto item = Build(c.tag, {{"label", "Mark"}, {"showstateimage", c.showStateImage}, {"initialstate", c.initialState}});
    DRAWITEMSTRUCT entry = canvas.Entry(0);
    ASSERT_EQ(item->Draw(window->hwnd(), &entry), S_OK);
    // Only the check column is searched, because the label to its right may be drawn in the same
    // colour.
    EXPECT_EQ(canvas.Holds(RGB(0, 0, 0), 0, Column()), c.marked) << c.tag << " " << c.initialState;
    entry = canvas.Entry(ODS_SELECTED);
    item->Draw(window->hwnd(), &entry);
    // On a selected entry the mark changes colour along with the text, otherwise it could vanish
    // in the highlight.
    EXPECT_EQ(canvas.Holds(GetSysColor(COLOR_HIGHLIGHTTEXT), 0, Column()), c.marked) << c.tag;
  }
}

// The image is laid over the entry's background by the same rules as every
// image of the host: the top byte of a pixel is its transparency.
TEST_F(OwnerDrawTest, AnImageIsDrawnCentredInTheCheckColumnByItsTransparency) {
  auto pictured = Build("menuitem", {{"label", "Logo"}, {"enabledimg", "logo"}});
  // Half of the space left over on either side: a column 15 wide gives (15 - 4) / 2 = 5, and the
  // height of 24 gives 10.
  const int left = (Column() - kImageSide) / 2;
  const int top = (24 - kImageSide) / 2;
  for (UINT state : {0u, static_cast<UINT>(ODS_SELECTED)}) {
    SCOPED_TRACE(state);
    const COLORREF background = GetSysColor(state ? COLOR_HIGHLIGHT : COLOR_MENU);
    DRAWITEMSTRUCT entry = canvas.Entry(state);
    ASSERT_EQ(pictured->Draw(window->hwnd(), &entry), S_OK);
    EXPECT_EQ(canvas.At(left + 1, top + 1), kRed);
    EXPECT_EQ(canvas.At(left, top), background);               // clear
    EXPECT_EQ(canvas.At(left + 1, top), RGB(255, 0, 255));     // magenta is a colour like any other
    const COLORREF half = canvas.At(left + 2, top);            // half clear: a mix
    // A transparency of 0x80 is 128, so the image counts 127 and the background 128 parts of 255.
    // Red over a background of 240 gives (32385 + 30720) / 255 = 247. The tolerance of 2 allows
    // for rounding.
    EXPECT_NEAR(GetRValue(half), (255 * 127 + GetRValue(background) * 128) / 255, 2);
    EXPECT_NEAR(GetGValue(half), GetGValue(background) * 128 / 255, 2);
    // The pixel right beside the image is still background, so the image is drawn in its own size
    // and not stretched to the column.
    EXPECT_EQ(canvas.At(left + kImageSide, top + 1), background);
  }
}

TEST_F(OwnerDrawTest, AGrayedEntryIsDrawnInTheGrayTextColour) {
  auto item = Build("menuitem", {{"label", "WWWW"}, {"enabled", "false"}});
  DRAWITEMSTRUCT entry = canvas.Entry(ODS_GRAYED);
  ASSERT_EQ(item->Draw(window->hwnd(), &entry), S_OK);
  // The search begins right of the check column, so only the label can supply the colour.
  EXPECT_TRUE(canvas.Holds(GetSysColor(COLOR_GRAYTEXT), Column(), 200));
  EXPECT_FALSE(canvas.Holds(GetSysColor(COLOR_MENUTEXT), Column(), 200));
  // The item is still disabled, yet it now draws in the normal colour: the state in the structure
  // decides, not the item's own attribute.
  entry = canvas.Entry(0);
  item->Draw(window->hwnd(), &entry);
  EXPECT_TRUE(canvas.Holds(GetSysColor(COLOR_MENUTEXT), Column(), 200));
}

}  // namespace
