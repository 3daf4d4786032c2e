/*
 * Checks how a container stacks its children and shares out spare height by weight. Make creates
 * the container and builds children into it, Size gives it a size, which lays them out, and Bounds
 * reads where each child ended up. Layout can also be called directly to see its result code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostedLayout.h"
#include "InlineXml.h"
#include "core/components/SiteLookups.h"
#include "interfaces/Component.h"
#include "interfaces/ExtendedClasses.h"
#include "interfaces/ExtendedFaces.h"
#include "interfaces/Layout.h"

namespace {

class ExPlainControlTest : public gridtest::HostedLayout {
 protected:
  // The container made by its class id with children of the given heights
  // (100 wide); Size lays them out.
  bool Make(const std::vector<long>& heights) {
    if (FAILED(CreateSiteObject(Site(), CLSID_ExPlainControl, control_.Receive()))) return false;
    FaceOf<ISiteInit>(control_.Get())->SetSite(Site());
    for (const long height : heights) {
      // The parsed elements are kept in a member, so they live as long as the children built from
      // them.
      elements_.emplace_back(R"(<o:statictext xmlns:o="http://ns.zelvik.example/ui/ostrel.v1" text="x" width="100" height=")" +
                             std::to_string(height) + "\"/>");
      InterfacePtr<IUnknown> child;
      if (FAILED(builder_->Build(FaceOf<IComponentContainer>(control_.Get()).Get(), elements_.back().Get(),
                                 child.Receive()))) {
        return false;
      }
      children_.push_back(child);
    }
    return true;
  }
  HRESULT Size(long height = 150) { return FaceOf<IOstrelComponent>(control_.Get())->SetSize({200, height}); }
  // Position and size as one rectangle, with right and bottom just past the child.
  RECT Bounds(size_t index) {
    POINT at{};
    SIZE size{};
    const auto child = FaceOf<IOstrelComponent>(children_[index].Get());
    child->GetPosition(&at);
    child->GetSize(&size);
    return {at.x, at.y, at.x + size.cx, at.y + size.cy};
  }
  HRESULT Layout() { return FaceOf<ILayout>(control_.Get())->Layout(); }

  InterfacePtr<IUnknown> control_;
  std::vector<testsupport::InlineXml> elements_;
  std::vector<InterfacePtr<IUnknown>> children_;
};

// The children need 50 of 150, leaving 100. Equal default weights give each 50 more, so the first
// ends at 20 + 50 = 70 and the second at 150.
TEST_F(ExPlainControlTest, HeightsOf20And30In150ShareTheLeftoverEqually) {
  ASSERT_TRUE(Make({20, 30})) << Reports();
  ASSERT_EQ(Size(), S_OK);
  EXPECT_EQ(Bounds(0).top, 0);
  EXPECT_EQ(Bounds(0).bottom, 70);
  EXPECT_EQ(Bounds(1).top, 70);
  EXPECT_EQ(Bounds(1).bottom, 150);
  EXPECT_EQ(Bounds(1).right, 200);
  // Laid out again, each keeps its slot.
  ASSERT_EQ(Layout(), S_OK);
  EXPECT_EQ(Bounds(1).top, 70);
}

TEST_F(ExPlainControlTest, WeightZeroKeepsItsHeightAndAlignmentsPlaceUnstretchedChildren) {
  ASSERT_TRUE(Make({20, 30}));
  const auto params = FaceOf<IWeightedLayoutParams>(control_.Get());
  // Bottom right, not stretched: the whole leftover goes to the second child.
  ASSERT_EQ(params->SetChildParams(children_[0].Get(), 5, 0, FALSE, FALSE), S_OK);
  ASSERT_EQ(Size(), S_OK);
  EXPECT_EQ(Bounds(0).top, 0);
  EXPECT_EQ(Bounds(0).bottom, 20);
  EXPECT_EQ(Bounds(0).left, 100);
  EXPECT_EQ(Bounds(1).top, 20);
  EXPECT_EQ(Bounds(1).bottom, 150);
}

// Equal weights must still halve the leftover, 49975 pixels each, when weight times leftover needs
// more than 32 bits.
TEST_F(ExPlainControlTest, LargeWeightsTimesTheLeftoverDoNotOverflow) {
  ASSERT_TRUE(Make({20, 30}));
  const auto params = FaceOf<IWeightedLayoutParams>(control_.Get());
  params->SetChildParams(children_[0].Get(), 0, 65535, TRUE, TRUE);
  params->SetChildParams(children_[1].Get(), 0, 65535, TRUE, TRUE);
  ASSERT_EQ(Size(100000), S_OK);
  // 99950 leftover pixels; 65535 x 99950 is past 2^32.
  EXPECT_EQ(Bounds(0).bottom, 20 + 49975);
  EXPECT_EQ(Bounds(1).bottom, 100000);
}

TEST_F(ExPlainControlTest, NoChildrenOrNoSizeLayNothingOut) {
  ASSERT_TRUE(Make({}));
  // Gives the empty container a valid size, so that the next failure is about its missing
  // children.
  Size();
  EXPECT_EQ(Layout(), 0x80040009);
  FaceOf<IOstrelComponent>(control_.Get())->SetSize({0, 150});
  // There are still no children, yet the code differs: the size is checked first.
  EXPECT_EQ(Layout(), E_FAIL);
}

}  // namespace
