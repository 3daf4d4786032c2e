/*
 * Checks the native header, tab and tree controls by asking their windows directly with
 * common-control messages. Each control splits its text attribute at the semicolons and makes one
 * item of each piece, in order. The tests build a control through Make and then read back counts,
 * texts, widths and styles.
 */
#include <gtest/gtest.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "HostedLayout.h"
#include "interfaces/NativeWindow.h"

namespace {

class NativeItemControlsTest : public gridtest::HostedLayout {
 protected:
  // Gives null when nothing was built or the component has no native window. The local references
  // end here, so the handle is good only as long as the fixture's layout keeps the control.
  HWND Make(const std::string& xml) {
    const auto control = Build(xml);
    const auto native = FaceOf<INativeWindow>(control.Get());
    return native.IsSet() ? native->GetWindow() : nullptr;
  }
};

TEST_F(NativeItemControlsTest, HeaderColumnsAreTenPixelsACharacterUpToSixty) {
  const HWND header = Make(R"(<o:nativeheadercontrol left="0" top="0" width="300" height="20" Text="Name;Size;A much longer title"/>)");
  ASSERT_NE(header, nullptr) << Reports();
  ASSERT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 3);
  std::vector<int> widths;
  for (int i = 0; i < 3; ++i) {
    HDITEMA item{};
    // The mask names the fields to fetch: with HDI_WIDTH the control fills in cxy.
    item.mask = HDI_WIDTH;
    SendMessageA(header, HDM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
    widths.push_back(item.cxy);
  }
  // Name and Size have 4 characters each, which makes 40. The last title has 19, which would make
  // 190 and is held at 60.
  EXPECT_EQ(widths, (std::vector<int>{40, 40, 60}));
  EXPECT_EQ(GetWindowLongA(header, GWL_STYLE) & HDS_BUTTONS, HDS_BUTTONS);
}

TEST_F(NativeItemControlsTest, TabsAndTreeRootsComeFromTheirTextsInOrder) {
  const HWND tabs = Make(R"(<o:nativetabcontrol left="0" top="0" width="300" height="100" text="General;Video;Audio"/>)");
  ASSERT_NE(tabs, nullptr) << Reports();
  ASSERT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
  char text[32] = {};
  TCITEMA tab{};
  tab.mask = TCIF_TEXT;
  tab.pszText = text;
  // The limit is in characters, which equals sizeof because the buffer is of char. The tree query
  // below reuses the same buffer.
  tab.cchTextMax = sizeof(text);
  SendMessageA(tabs, TCM_GETITEMA, 2, reinterpret_cast<LPARAM>(&tab));
  EXPECT_STREQ(text, "Audio");

  const HWND tree = Make(R"(<o:nativetreecontrol left="0" top="0" width="200" height="100" text="Inputs;Outputs"
                               showselectionalways="true"/>)");
  ASSERT_NE(tree, nullptr) << Reports();
  // The count covers the items of every level, so 2 also shows that the roots have no children.
  EXPECT_EQ(SendMessageA(tree, TVM_GETCOUNT, 0, 0), 2);
  // Tree items are reached by handle, not by index: the second root is the next sibling of the
  // first.
  const auto root = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
  const auto second = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(root)));
  TVITEMA item{};
  item.mask = TVIF_TEXT;
  item.hItem = second;
  item.pszText = text;
  item.cchTextMax = sizeof(text);
  SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, "Outputs");
  // WS_VISIBLE follows the component.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(tree, GWL_STYLE)) & 0x40810027u, 0x40810027u);
  EXPECT_EQ(GetWindowLongA(tree, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, WS_EX_CLIENTEDGE);
}

}  // namespace
