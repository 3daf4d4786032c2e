// Box layouts built from elements: the distribution through a real layout
// pass, weights from "expand", squeeze, the cross axis, hidden children,
// limits from the children, and size requests between children and layouts.
#include "LayoutTestSupport.h"

#include "FakeLayoutComponent.h"
#include "core/containers/ChildCollection.h"

using testsupport::Attributes;
using testsupport::Element;

namespace layouttest {
namespace {

// A child of the given limits along the axis (and 10 across), at its minimum.
InterfacePtr<IKSOXmlElement> Child(long min, long max, Attributes more = {}) {
  Attributes attributes{{"width", "10"}, {"height", std::to_string(min)},
                        {"minsize", "10," + std::to_string(min)}, {"maxsize", "100," + std::to_string(max)}};
  attributes.insert(attributes.end(), more.begin(), more.end());
  return Element("box", attributes);
}

struct DistributionCase {
  const char* name;
  InterfacePtr<IKSOXmlElement> layout;
  const char* bounds;
};

TEST_F(LayoutTest, VerticalLayoutSharesItsHeight) {
  const DistributionCase cases[] = {
      {"three equal children in 90", Element("verticallayout", {{"height", "90"}}, {Child(10, 100), Child(10, 100), Child(10, 100)}),
       "0,0 10x30 | 0,30 10x30 | 0,60 10x30"},
      {"three equal children in 100: the last takes the rest",
       Element("verticallayout", {{"height", "100"}}, {Child(10, 100), Child(10, 100), Child(10, 100)}),
       "0,0 10x33 | 0,33 10x33 | 0,66 10x34"},
      {"room for every maximum: the rest stays empty",
       Element("verticallayout", {{"height", "400"}}, {Child(10, 100), Child(10, 100), Child(10, 100)}),
       "0,0 10x100 | 0,100 10x100 | 0,200 10x100"},
      {"a full child hands its share on",
       Element("verticallayout", {{"height", "120"}}, {Child(0, 20), Child(0, 1000), Child(0, 1000)}),
       "0,0 10x20 | 0,20 10x50 | 0,70 10x50"},
      {"below the minima with squeeze", Element("verticallayout", {{"height", "90"}}, {Child(50, 100), Child(50, 100)}),
       "0,0 10x45 | 0,45 10x45"},
      {"below the minima without squeeze: the children overflow",
       Element("verticallayout", {{"height", "90"}, {"squeeze", "false"}}, {Child(50, 100), Child(50, 100)}),
       "0,0 10x50 | 0,50 10x50"},
  };
  for (const DistributionCase& c : cases) {
    SCOPED_TRACE(c.name);
    InterfacePtr<IUnknown> layout = Build(c.layout);
    ASSERT_EQ(LayOut(layout.Get()), S_OK);
    EXPECT_EQ(ChildBounds(layout.Get()), c.bounds);
  }
}

TEST_F(LayoutTest, ExpandGivesItsChildrenItsPercent) {
  auto layout = Build(Element("horizontallayout", {{"width", "100"}},
                              {Element("expand", {{"percent", "300"}}, {Element("box", {{"width", "0"}, {"minsize", "0,10"}, {"maxsize", "1000,10"}})}),
                               Element("box", {{"width", "0"}, {"minsize", "0,10"}, {"maxsize", "1000,10"}}),
                               Element("box", {{"width", "0"}, {"minsize", "0,10"}, {"maxsize", "1000,10"}})}));
  ASSERT_EQ(LayOut(layout.Get()), S_OK);
  EXPECT_EQ(ChildBounds(layout.Get()), "0,0 60x10 | 60,0 20x10 | 80,0 20x10");
}

TEST_F(LayoutTest, ChildrenReachTheCrossEdgeUpToTheirMaximum) {
  auto layout = Build(Element("horizontallayout", {{"height", "40"}},
                              {Element("box", {{"top", "5"}, {"minsize", "20,1"}, {"maxsize", "20,100"}}),
                               Element("box", {{"top", "50"}, {"minsize", "20,1"}, {"maxsize", "20,100"}}),
                               Element("box", {{"top", "5"}, {"minsize", "20,1"}, {"maxsize", "20,12"}})}));
  Resize(layout.Get(), SIZE{60, 40});
  ASSERT_EQ(LayOut(layout.Get()), S_OK);
  EXPECT_EQ(ChildBounds(layout.Get()), "0,5 20x35 | 20,50 20x0 | 40,5 20x12");
}

TEST_F(LayoutTest, HiddenChildrenTakeSpaceOnlyWhenAsked) {
  auto hiddenChild = [] { return Child(10, 100, {{"visible", "false"}, {"left", "3"}}); };
  auto skipping = Build(Element("verticallayout", {{"height", "60"}}, {Child(10, 100), hiddenChild(), Child(10, 100)}));
  ASSERT_EQ(LayOut(skipping.Get()), S_OK);
  EXPECT_EQ(ChildBounds(skipping.Get()), "0,0 10x30 | 3,0 10x10 | 0,30 10x30");

  auto counting = Build(Element("verticallayout", {{"height", "60"}, {"layoutinvisiblechildren", "true"}},
                                {Child(10, 100), hiddenChild(), Child(10, 100)}));
  Resize(counting.Get(), SIZE{20, 60});
  ASSERT_EQ(LayOut(counting.Get()), S_OK);
  EXPECT_EQ(ChildBounds(counting.Get()), "0,0 20x20 | 3,20 17x20 | 0,40 20x20");
}

// The layout's limits and size come from its children: summed along the axis,
// the largest far edge across it; "minsize" and "maxsize" override them only
// when both halves are numbers.
TEST_F(LayoutTest, LimitsAndSizeComeFromTheChildren) {
  const struct {
    const char* name;
    Attributes attributes;
    const char* min;
    const char* max;
    const char* size;
  } cases[] = {
      {"from the children", {}, "50x30", "100x200", "50x30"},
      {"own limits", {{"minsize", "60,40"}, {"maxsize", "70,80"}}, "60x40", "70x80", "60x40"},
      {"a limit with auto stays the children's", {{"minsize", "auto,20"}}, "50x30", "100x200", "50x30"},
      {"width and height", {{"width", "90"}, {"height", "120"}}, "50x30", "100x200", "90x120"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto layout = Build(Element("verticallayout", c.attributes,
                                {Element("box", {{"width", "30"}, {"height", "10"}, {"maxsize", "100,100"}}),
                                 Element("box", {{"left", "10"}, {"width", "40"}, {"height", "20"}, {"maxsize", "90,100"}})}));
    EXPECT_EQ(Text(MinSize(layout.Get())), c.min);
    EXPECT_EQ(Text(MaxSize(layout.Get())), c.max);
    SIZE size{};
    FaceOf<IOstrelComponent>(layout.Get())->GetSize(&size);
    EXPECT_EQ(Text(size), c.size);
  }
}

// One bad element never empties its container: it is reported and left out
// (S_FALSE to the container), and the others are built.
TEST_F(LayoutTest, AFailedChildIsLeftOutAndTheOthersAreBuilt) {
  auto layout = Build(Element("verticallayout", {}, {Element("box"), Element("nosuchthing"), Element("box")}));
  ASSERT_TRUE(layout.IsSet());
  EXPECT_EQ(FaceOf<IComponentContainer>(layout.Get())->GetCount(), 2);
  EXPECT_EQ(builder_.calls(), (std::vector<std::string>{"box: 00000000", "nosuchthing: 00000001", "box: 00000000",
                                                        "verticallayout: 00000000"}));
  EXPECT_EQ(Reports(), (std::vector<std::string>{"Unknown element - nosuchthing in verticallayout"}));
}

TEST_F(LayoutTest, BackgroundIsDrawnOnlyWhenThereIsOne) {
  testsupport::RecordingSurface surface;
  surface.AddRef();
  auto plain = Build(Element("verticallayout"));
  auto pictured = Build(Element("verticallayout", {{"background", "logo"}}));
  const RECT rect{0, 0, 10, 10};
  EXPECT_EQ(FaceOf<IVisualComponent>(plain.Get())->Draw(&surface, &rect), E_FAIL);
  EXPECT_EQ(FaceOf<IVisualComponent>(pictured.Get())->Draw(&surface, &rect), S_OK);
  EXPECT_EQ(host_.drawing->references[7], 1);
}

// A layout between a parent that answers ILayout and a requesting child.
class SizeRequestTest : public LayoutTest {
 protected:
  SizeRequestTest() {
    parent_->answersLayout = true;
    outer_ = Build(Element("verticallayout", {},
                           {Element("horizontallayout", {},
                                    {Element("box", {{"width", "20"}, {"height", "10"}, {"maxsize", "200,100"}})})}));
    inner_ = ChildAt(outer_.Get(), 0);
    box_ = ChildAt(inner_.Get(), 0);
    FaceOf<IOstrelComponent>(outer_.Get())->SetParent(&parentChildren_);
    log_->clear();
  }
  ~SizeRequestTest() override { FaceOf<IOstrelComponent>(outer_.Get())->SetParent(nullptr); }

  std::shared_ptr<testsupport::FakeLayoutComponent::Log> log_ = std::make_shared<testsupport::FakeLayoutComponent::Log>();
  testsupport::FakeRef<testsupport::FakeLayoutComponent> parent_ =
      testsupport::MakeFake<testsupport::FakeLayoutComponent>("parent", log_);
  ChildCollection parentChildren_{parent_};
  InterfacePtr<IUnknown> outer_, inner_, box_;
};

// A request that changes a layout's limits travels up to the parent, which
// then lays the outer layout out at the new size: every pending size is
// applied on the way down.
TEST_F(SizeRequestTest, RequestTravelsUpAndThePendingSizesComeDown) {
  auto innerLayout = FaceOf<ILayout>(inner_.Get());
  ASSERT_EQ(innerLayout->RequestChildSize(box_.Get(), SIZE{50, 30}), S_OK);
  EXPECT_EQ(*log_, (std::vector<std::string>{"parent.RequestChildSize 50x30"}));
  EXPECT_EQ(parent_->requestedBy, outer_.Get());
  EXPECT_EQ(Bounds(box_.Get()), "0,0 20x10");  // nothing moves before the parent answers

  Resize(outer_.Get(), SIZE{50, 30});
  ASSERT_EQ(LayOut(outer_.Get()), S_OK);
  EXPECT_EQ(Bounds(inner_.Get()), "0,0 50x30");
  EXPECT_EQ(Bounds(box_.Get()), "0,0 50x30");

  // Withdrawing empties both sets: each layout withdraws in turn.
  log_->clear();
  ASSERT_EQ(innerLayout->RequestChildSize(box_.Get(), SIZE{-1, -1}), S_OK);
  EXPECT_EQ(*log_, (std::vector<std::string>{"parent.RequestChildSize -1x-1"}));
}

// When the limits and the size stay, the layout just lays itself out again.
TEST_F(SizeRequestTest, UnchangedLimitsLayOutAtOnce) {
  auto innerLayout = FaceOf<ILayout>(inner_.Get());
  ASSERT_EQ(innerLayout->RequestChildSize(box_.Get(), SIZE{50, 30}), S_OK);
  Resize(outer_.Get(), SIZE{50, 30});
  LayOut(outer_.Get());
  log_->clear();
  ASSERT_EQ(innerLayout->RequestChildSize(box_.Get(), SIZE{50, 30}), S_OK);
  EXPECT_TRUE(log_->empty());
  EXPECT_EQ(Bounds(box_.Get()), "0,0 50x30");
  EXPECT_EQ(innerLayout->RequestChildSize(outer_.Get(), SIZE{5, 5}), E_INVALIDARG);  // not its child
}

// Each pending entry holds its own reference: a replaced or applied entry
// gives back exactly its own, and the set of requesting children its one.
TEST_F(SizeRequestTest, PendingSizesHoldTheirOwnReference) {
  auto* box = static_cast<AggregatableObject*>(box_.Get());
  const LONG before = box->RefCount();
  auto innerLayout = FaceOf<ILayout>(inner_.Get());
  innerLayout->RequestChildSize(box_.Get(), SIZE{50, 30});
  EXPECT_EQ(box->RefCount(), before + 2);  // the set and the pending size
  innerLayout->RequestChildSize(box_.Get(), SIZE{60, 30});
  EXPECT_EQ(box->RefCount(), before + 2);
  LayOut(inner_.Get());
  EXPECT_EQ(box->RefCount(), before + 1);
  LayOut(inner_.Get());
  EXPECT_EQ(box->RefCount(), before + 1);
  innerLayout->RequestChildSize(box_.Get(), SIZE{70, 30});
  // A child that leaves takes its request and pending size along.
  FaceOf<IOstrelComponent>(box_.Get())->SetParent(nullptr);
  EXPECT_EQ(box->RefCount(), before - 1);  // the layout's own reference went too
}

}  // namespace
}  // namespace layouttest
