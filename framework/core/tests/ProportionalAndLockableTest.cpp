// The proportional layout (children scale with the layout) and the lockable
// layout (stacked children, locked limits).
#include "LayoutTestSupport.h"

#include "FakeLayoutComponent.h"
#include "core/com/Result.h"
#include "core/containers/ChildCollection.h"

using testsupport::Attributes;
using testsupport::Element;
using testsupport::FakeLayoutComponent;

namespace layouttest {
namespace {

// The default child, which lies at 50,10 with size 40x20. Its limits are wide enough not to cut
// any scaled size in these tests, so the cases about limits pass attributes of their own.
const Attributes kChild{{"left", "50"}, {"top", "10"}, {"width", "40"}, {"height", "20"},
                        {"minsize", "1,1"}, {"maxsize", "1000,1000"}};

InterfacePtr<IKSOXmlElement> Proportional(Attributes attributes, Attributes child = kChild) {
  return Element("proportionallayout", attributes, {Element("box", child)});
}

// Lays the layout out at each size in turn and gives the child's bounds after
// each pass.
std::vector<std::string> Passes(IUnknown* layout, std::initializer_list<SIZE> sizes) {
  std::vector<std::string> bounds;
  // The layout keeps its state between passes, so each result depends on the sizes before it and
  // the order of the list matters.
  for (SIZE size : sizes) {
    LayoutTest::Resize(layout, size);
    EXPECT_EQ(LayoutTest::LayOut(layout), S_OK);
    bounds.push_back(LayoutTest::ChildBounds(layout));
  }
  return bounds;
}

// The first pass leaves the child as written and makes its own size the reference. Going from 200
// to 300 wide scales by 1.5, so left 50 becomes 75 and width 40 becomes 60, while the vertical
// values stay. The child's limits cut its size but not its position: at 400 wide, width 80 is cut
// to 50 yet left still moves to 100.
TEST_F(LayoutTest, ProportionalChildrenScaleFromTheFirstPass) {
  const struct {
    const char* name;
    Attributes child;
    std::initializer_list<SIZE> sizes;
    std::vector<std::string> bounds;
  } cases[] = {
      {"wider", kChild, {{200, 100}, {300, 100}}, {"50,10 40x20", "75,10 60x20"}},
      {"smaller both ways", kChild, {{200, 100}, {100, 50}}, {"50,10 40x20", "25,5 20x10"}},
      {"within the child's maximum",
       {{"left", "50"}, {"width", "40"}, {"height", "20"}, {"minsize", "1,1"}, {"maxsize", "50,1000"}},
       {{200, 100}, {400, 100}},
       {"50,0 40x20", "100,0 50x20"}},
      {"within the child's minimum",
       {{"left", "50"}, {"width", "40"}, {"height", "20"}, {"minsize", "30,20"}, {"maxsize", "1000,1000"}},
       {{200, 100}, {100, 100}},
       {"50,0 40x20", "25,0 30x20"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto layout = Build(Proportional({{"width", "200"}, {"height", "100"}}, c.child));
    EXPECT_EQ(Passes(layout.Get(), c.sizes), c.bounds);
  }
}

// An empty reference or layout size cannot be scaled from: the children are
// taken afresh at the next size that is not empty.
TEST_F(LayoutTest, ProportionalLayoutOfNoSizeTakesItsChildrenAfresh) {
  auto layout = Build(Proportional({{"width", "0"}, {"height", "100"}}));
  // The pass at 0x100 changes nothing, 200x100 becomes the reference, and 400x100 doubles the
  // horizontal values. The 0x0 pass drops the reference but keeps the bounds, so 200x50 takes
  // 100,10 80x20 as it stands, and 400x100 doubles that both ways to 200,20 160x40.
  EXPECT_EQ(Passes(layout.Get(), {{0, 100}, {200, 100}, {400, 100}, {0, 0}, {200, 50}, {400, 100}}),
            (std::vector<std::string>{"50,10 40x20", "50,10 40x20", "100,10 80x20", "100,10 80x20",
                                      "100,10 80x20", "200,20 160x40"}));
}

TEST_F(LayoutTest, ProportionalRebaseScalesToTheStoredSize) {
  auto layout = Build(Proportional({{"width", "200"}, {"height", "100"}}));
  // This pass sets the reference of 200x100 that Refresh scales from.
  Passes(layout.Get(), {{200, 100}});
  auto state = FaceOf<ILayoutState>(layout.Get());
  ASSERT_EQ(state->SetStoredSize(SIZE{400, 200}), S_OK);
  // Refresh takes on the stored size itself, without a layout pass: 400x200 is twice the
  // reference, so the child's position and size double too.
  ASSERT_EQ(state->Refresh(), S_OK);
  EXPECT_EQ(Bounds(layout.Get()), "0,0 400x200");
  EXPECT_EQ(ChildBounds(layout.Get()), "100,20 80x40");
  // Starts at -1 so that 0x0 below must have been written by the call, which shows that Refresh
  // used up the stored size.
  SIZE stored{-1, -1};
  state->GetStoredSize(&stored);
  EXPECT_EQ(Text(stored), "0x0");
  // The next pass records the children and the reference afresh.
  EXPECT_EQ(Passes(layout.Get(), {{400, 200}, {200, 100}}),
            (std::vector<std::string>{"100,20 80x40", "50,10 40x20"}));
}

TEST_F(LayoutTest, ProportionalBackgroundAndLimits) {
  // No width, height or limits are given, so the size and both limits all come from the background
  // picture.
  auto pictured = Build(Element("proportionallayout", {{"background", "logo"}}));
  EXPECT_EQ(Bounds(pictured.Get()), "0,0 32x16");
  EXPECT_EQ(Text(MinSize(pictured.Get())), "32x16");
  EXPECT_EQ(Text(MaxSize(pictured.Get())), "32x16");
  testsupport::RecordingSurface surface;
  surface.AddRef();
  const RECT rect{0, 0, 1, 1};
  EXPECT_EQ(FaceOf<IVisualComponent>(pictured.Get())->Draw(&surface, &rect), S_OK);

  // The fake drawing service makes no images: without one nothing is drawn.
  auto plain = Build(Element("proportionallayout",
                             {{"width", "30"}, {"height", "40"}, {"minsize", "10,10"}, {"bgcolor", "nocolour"}}));
  EXPECT_EQ(FaceOf<IVisualComponent>(plain.Get())->Draw(&surface, &rect), KSO_E_WRONGSTATE);
  // The given minsize is used as it is, while the missing maxsize falls back to the layout's own
  // 30x40.
  EXPECT_EQ(Text(MinSize(plain.Get())), "10x10");
  EXPECT_EQ(Text(MaxSize(plain.Get())), "30x40");
  // The common attributes report it too.
  EXPECT_EQ(Reports().back(), "proportionallayout has incorrect or invalid value for bgcolor");
}

// A layout under a parent that answers ILayout and logs requests.
class ParentedLayoutTest : public LayoutTest {
 protected:
  ParentedLayoutTest() { parent_->answersLayout = true; }
  // Puts the layout under the fake parent and keeps a reference to it, so that the destructor can
  // detach it again.
  InterfacePtr<IUnknown> Place(InterfacePtr<IUnknown> layout) {
    FaceOf<IOstrelComponent>(layout.Get())->SetParent(&parentChildren_);
    placed_.push_back(layout);
    return layout;
  }
  // A destructor's body runs before the members are destroyed, so each layout lets go of the
  // address of parentChildren_ while that is still valid.
  ~ParentedLayoutTest() override {
    for (auto& layout : placed_) FaceOf<IOstrelComponent>(layout.Get())->SetParent(nullptr);
  }

  // The order of these members matters: log_ is used to make parent_, and parent_ to make
  // parentChildren_, and C++ initialises members in the order they are declared.
  std::shared_ptr<FakeLayoutComponent::Log> log_ = std::make_shared<FakeLayoutComponent::Log>();
  testsupport::FakeRef<FakeLayoutComponent> parent_ = testsupport::MakeFake<FakeLayoutComponent>("parent", log_);
  ChildCollection parentChildren_{parent_};
  std::vector<InterfacePtr<IUnknown>> placed_;
};

TEST_F(ParentedLayoutTest, ProportionalRequestsAskForTheChildrensExtent) {
  auto layout = Place(Build(Proportional({{"width", "200"}, {"height", "100"}},
                                         {{"left", "50"}, {"top", "10"}, {"maxsize", "300,300"}})));
  auto child = ChildAt(layout.Get(), 0);
  auto requests = FaceOf<ILayout>(layout.Get());
  // The width of 500 is first cut to the child's maximum of 300. Adding the child's offset of
  // 50,10 to 300x60 gives the 350x70 that the parent is asked for.
  ASSERT_EQ(requests->RequestChildSize(child.Get(), SIZE{500, 60}), S_OK);
  EXPECT_EQ(*log_, (std::vector<std::string>{"parent.RequestChildSize 350x70"}));
  // Without a maxsize of its own, the layout lets its maximum follow the extent it asked for.
  EXPECT_EQ(Text(MaxSize(layout.Get())), "350x70");
  // The request was only logged, so the test does the resizing. No pass has run yet, so this one
  // takes the child at 50,10 300x60 and does not scale it.
  Resize(layout.Get(), SIZE{350, 70});
  LayOut(layout.Get());
  EXPECT_EQ(Bounds(child.Get()), "50,10 300x60");

  log_->clear();
  // A size of -1x-1 goes on unchanged; adding the offset would have made it 49x9.
  ASSERT_EQ(requests->RequestChildSize(child.Get(), SIZE{-1, -1}), S_OK);
  EXPECT_EQ(*log_, (std::vector<std::string>{"parent.RequestChildSize -1x-1"}));

  // With limits of its own, a size outside them is refused.
  auto limited = Place(Build(Proportional({{"width", "200"}, {"height", "100"}, {"maxsize", "200,100"}})));
  log_->clear();
  // The child's extent would be 550x70, wider than the layout's maximum of 200, so the request
  // fails before the parent hears of it.
  EXPECT_EQ(FaceOf<ILayout>(limited.Get())->RequestChildSize(ChildAt(limited.Get(), 0).Get(), SIZE{500, 60}), E_FAIL);
  EXPECT_TRUE(log_->empty());
}

TEST_F(LayoutTest, LockableLimitsFollowTheFirstChildAndTheLocks) {
  // Without a child to take limits from, and without locks, the layout reports the widest range.
  auto empty = Build(Element("lockablelayout"));
  EXPECT_EQ(Text(MinSize(empty.Get())), "0x0");
  EXPECT_EQ(Text(MaxSize(empty.Get())), "65535x65535");

  // The second child's maximum of 5x5 would show in the results if any child but the first
  // counted.
  auto layout = Build(Element("lockablelayout", {},
                              {Element("box", {{"minsize", "10,20"}, {"maxsize", "300,400"}}),
                               Element("box", {{"minsize", "1,1"}, {"maxsize", "5,5"}})}));
  auto locks = FaceOf<ISizeLock>(layout.Get());
  EXPECT_EQ(Text(MinSize(layout.Get())) + " " + Text(MaxSize(layout.Get())), "10x20 300x400");
  // A lock sets both the minimum and the maximum of its direction to the same value and leaves the
  // other direction alone.
  locks->PushHeightLock(50);
  EXPECT_EQ(Text(MinSize(layout.Get())) + " " + Text(MaxSize(layout.Get())), "10x50 300x50");
  locks->PushWidthLock(120);
  // Locks are counted, even with equal values: after two pushes one pop leaves the width at 120,
  // the second frees it, and a third has nothing to pop and fails.
  locks->PushWidthLock(120);
  EXPECT_EQ(locks->PopWidthLock(), S_OK);
  EXPECT_EQ(Text(MinSize(layout.Get())) + " " + Text(MaxSize(layout.Get())), "120x50 120x50");
  EXPECT_EQ(locks->PopWidthLock(), S_OK);
  EXPECT_EQ(locks->PopWidthLock(), E_FAIL);
  EXPECT_EQ(locks->PopHeightLock(), S_OK);
  EXPECT_EQ(locks->PopHeightLock(), E_FAIL);

  // All locks are gone by now. The children lie on top of each other at 0,0, and each gets the
  // layout's size within its own limits, so the second stays at 5x5.
  Resize(layout.Get(), SIZE{100, 80});
  EXPECT_EQ(LayOut(layout.Get()), S_OK);
  EXPECT_EQ(ChildBounds(layout.Get()), "0,0 100x80 | 0,0 5x5");
}

// A request that the locks would not let change the layout's size stays here.
TEST_F(ParentedLayoutTest, LockableRequestsPassOnlyWhenTheSizeWouldChange) {
  auto layout = Place(Build(Element("lockablelayout", {{"width", "100"}, {"height", "80"}}, {Element("box")})));
  auto child = ChildAt(layout.Get(), 0);
  auto requests = FaceOf<ILayout>(layout.Get());
  // This is the size the layout already has, so the request succeeds without reaching the parent,
  // while 150x90 below is passed on.
  EXPECT_EQ(requests->RequestChildSize(child.Get(), SIZE{100, 80}), S_OK);
  EXPECT_EQ(requests->RequestChildSize(child.Get(), SIZE{150, 90}), S_OK);
  FaceOf<ISizeLock>(layout.Get())->PushWidthLock(100);
  FaceOf<ISizeLock>(layout.Get())->PushHeightLock(80);
  // The locks hold 150x90 to 100x80, which is no change. The answer is still S_OK, so only the
  // log, with its single entry, shows that the request went no further.
  EXPECT_EQ(requests->RequestChildSize(child.Get(), SIZE{150, 90}), S_OK);
  EXPECT_EQ(*log_, (std::vector<std::string>{"parent.RequestChildSize 150x90"}));
}

}  // namespace
}  // namespace layouttest
