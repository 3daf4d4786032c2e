/*
 * Exercises a grid's header button through the faces a host would use: mouse input, drawing, state
 * images and the mnemonic. Much of the button's state is judged from its drawing: Drawn paints it
 * into a DrawLog and the tests look for particular image or fill calls in the text of that log. A
 * change to the log's wording therefore breaks these tests as surely as a change to the button.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostedLayout.h"
#include "excomponents/grid/GridHeaderButton.h"
#include "interfaces/ButtonControls.h"
#include "interfaces/FullControlFaces.h"
#include "interfaces/VisualComponentFaces.h"
#include "support/DrawLog.h"

using gridtest::Mouse;

namespace {

class GridHeaderButtonTest : public gridtest::HostedLayout {
 protected:
  // The sort image is given here for every button, so a test that needs a button without one has
  // to call Build itself.
  InterfacePtr<IUnknown> MakeButton(const std::string& attributes) {
    return Build(R"(<o:gridheaderbutton left="0" top="0" width="100" height="20" text="Name" sortimg="sort_up" )" +
                 attributes + "/>");
  }
  std::vector<std::string> Drawn(IUnknown* button) {
    auto log = testsupport::MakeFake<DrawLog>();
    const RECT all{0, 0, 100, 20};
    FaceOf<IVisualComponent>(button)->Draw(log.Get(), &all);
    return log->calls;
  }
  // Asks the button for the id of its sorted image, then looks for a draw call with that id. The
  // space after the number matters: without it, id 1 would also match "image 12".
  bool ShowsSortImage(IUnknown* button) {
    long sortImage = -1;
    FaceOf<IStateImages>(button)->GetStateImage("sortedimg", &sortImage);
    const auto calls = Drawn(button);
    return std::any_of(calls.begin(), calls.end(),
                       [&](const std::string& call) { return call.rfind("image " + std::to_string(sortImage) + " ", 0) == 0; });
  }
  // Plays a whole click at one point: the pointer enters with no button held, then presses and
  // releases at the same x.
  void Click(IUnknown* button, LONG x) {
    const auto input = FaceOf<IMouseInput>(button);
    MouseEvent enter = Mouse(x, 10, 0);
    input->OnMouseEnter(&enter);
    MouseEvent press = Mouse(x, 10);
    input->OnButtonDown(&press);
    input->OnButtonUp(&press);
  }
};

// The host's Alt+letter search reads every label's index through the whole
// table (a header that answered only the first slot crashed it).
TEST_F(GridHeaderButtonTest, TheMnemonicReadsBackThroughTheWholeFace) {
  const auto target = FaceOf<IMnemonicTargetFull>(MakeButton("").Get());
  ASSERT_TRUE(target.IsSet());
  EXPECT_EQ(target->GetMnemonic(), -1);
  EXPECT_EQ(target->SetMnemonic(2), S_OK);
  EXPECT_EQ(target->GetMnemonic(), 2);
}

TEST_F(GridHeaderButtonTest, AReleaseWithinFivePixelsOfAnEdgeDoesNotSort) {
  const struct {
    LONG x;
    // On a button 100 wide only 5 < x < 95 sorts, so 5 and 95 are refused while 6 and 94 pass.
    bool sorts;
  } cases[] = {{5, false}, {6, true}, {50, true}, {94, true}, {95, false}};
  for (const auto& c : cases) {
    // A fresh button per case, since a click that sorted would leave its image showing for the
    // next one.
    auto button = MakeButton("");
    ASSERT_TRUE(button.IsSet());
    EXPECT_FALSE(ShowsSortImage(button.Get()));
    Click(button.Get(), c.x);
    EXPECT_EQ(ShowsSortImage(button.Get()), c.sorts) << "x " << c.x;
  }
}

TEST_F(GridHeaderButtonTest, WithoutSortingAClickNeitherSortsNorSinks) {
  auto button = MakeButton("bgcolor=\"#808080\" enablesort=\"false\"");
  ASSERT_TRUE(button.IsSet());
  const auto input = FaceOf<IMouseInput>(button.Get());
  MouseEvent press = Mouse(50, 10);
  input->OnButtonDown(&press);
  // Held down: the top-left band keeps the highlight (white) of the raised bevel.
  const auto held = Drawn(button.Get());
  EXPECT_NE(std::find(held.begin(), held.end(), "fill 0,0,100,1 ffffff"), held.end());
  input->OnButtonUp(&press);
  EXPECT_FALSE(ShowsSortImage(button.Get()));

  // The same press on a sorting button turns that top row black, which shows that the white found
  // above comes from enablesort and not from the way the button is pressed.
  auto sorting = MakeButton("bgcolor=\"#808080\"");
  const auto sortingInput = FaceOf<IMouseInput>(sorting.Get());
  sortingInput->OnButtonDown(&press);
  const auto sunk = Drawn(sorting.Get());
  EXPECT_NE(std::find(sunk.begin(), sunk.end(), "fill 0,0,100,1 000000"), sunk.end());
}

TEST_F(GridHeaderButtonTest, AMidGreyFaceGivesAShadowOf51AndALightOf32) {
  const auto colours = GridHeaderButton::ColoursFromFace(RGB(128, 128, 128));
  EXPECT_EQ(colours.shadow, RGB(51, 51, 51));
  EXPECT_EQ(colours.light, RGB(32, 32, 32));
  EXPECT_EQ(colours.highlight, RGB(255, 255, 255));
  EXPECT_EQ(colours.darkShadow, RGB(0, 0, 0));

  auto button = MakeButton("bgcolor=\"rgb(128,128,128)\"");
  ASSERT_TRUE(button.IsSet());
  const auto calls = Drawn(button.Get());
  // The log writes colours in hex: 32 is 20, so the light fills row 1, and 51 is 33, so the shadow
  // fills column 98.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "fill 0,1,100,2 202020"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "fill 98,1,99,20 333333"), calls.end());
}

TEST_F(GridHeaderButtonTest, TheSortedImageNameReachesTheSortImage) {
  auto button = Build(R"(<o:gridheaderbutton left="0" top="0" width="100" height="20" text="Name"/>)");
  ASSERT_TRUE(button.IsSet());
  const auto images = FaceOf<IStateImages>(button.Get());
  long id = -1;
  EXPECT_EQ(images->GetStateImage("sortedimg", &id), E_FAIL);
  // A second button serves only to supply a valid image id, which is then set on the button that
  // was built without one.
  auto other = MakeButton("");
  long sortUp = -1;
  ASSERT_EQ(FaceOf<IStateImages>(other.Get())->GetStateImage("sortedimg", &sortUp), S_OK);
  EXPECT_EQ(images->SetStateImage("sortedimg", sortUp), S_OK);
  EXPECT_EQ(images->GetStateImage("sortedimg", &id), S_OK);
  EXPECT_EQ(id, sortUp);
}

}  // namespace
