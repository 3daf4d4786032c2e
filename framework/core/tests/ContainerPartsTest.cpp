/*
 * Tests the container parts, which give a component its layout, sizing and radio group behaviour,
 * by putting each into a fake component and reading the outcome from a shared call log. The owner
 * answers interface queries with faces of its part, so a child attached by SetParent lands in the
 * part's collection, and layout reaches it from there as a line such as "wide.SetBounds 0,0
 * 100x50". Size requests travel the other way, from child to container to parent. Owners empty
 * their part in their destructor.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeLayoutComponent.h"
#include "FakeObject.h"
#include "TestElements.h"
#include "StagedBroker.h"
#include "core/com/FaceOf.h"
#include "core/containers/ContainerBase.h"
#include "core/containers/ContainerSizing.h"
#include "core/containers/RadioGroup.h"
#include "core/containers/RadioGroupContainer.h"
#include "core/containers/RadioGroupMember.h"
#include "core/containers/StaticContainer.h"
#include "interfaces/ControlState.h"

using testsupport::FakeLayoutComponent;
using testsupport::FakeRef;
using testsupport::MakeFake;

namespace {
using Log = FakeLayoutComponent::Log;

// A container component whose container part is `Part`: the part answers
// IComponentContainer, ILayout and ILayoutState for it.
template <class Part>
class PartOwner final : public FakeLayoutComponent {
 public:
  PartOwner(std::string name, std::shared_ptr<Log> log) : FakeLayoutComponent(std::move(name), std::move(log)) {}
  // The destructor body runs before part is destroyed, so the children are detached while their
  // container can still answer.
  ~PartOwner() override { part.RemoveAllChildren(); }

  // Bound to the owner's IUnknown. The base class is complete when members are initialised, so
  // AsUnknown can be called here.
  Part part{AsUnknown()};

 protected:
  // Each face is cast to its exact interface before it becomes a void pointer, because the caller
  // reads it back as that interface. Ids not listed go on to the fake.
  void* Face(REFIID iid) override {
    if (IsEqualIID(iid, IID_IComponentContainer)) return part.Children();
    if (IsEqualIID(iid, IID_ILayout)) return static_cast<ILayout*>(&part);
    if (IsEqualIID(iid, IID_ILayoutState)) return static_cast<ILayoutState*>(&part.State());
    return FakeLayoutComponent::Face(iid);
  }
};

class ContainerPartsTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::UseStagedBroker(); }

  template <class Fake = FakeLayoutComponent>
  FakeRef<Fake> Child(const char* name, IComponentContainer* parent) {
    // The returned reference is the test's own, so a child can be inspected after it has left its
    // parent.
    auto child = MakeFake<Fake>(name, log_);
    if (parent) {
      EXPECT_EQ(child->SetParent(parent), S_OK);
    }
    return child;
  }

  // One log for all fakes of a test, so that the order of calls across different components can be
  // compared.
  std::shared_ptr<Log> log_ = std::make_shared<Log>();
};

TEST_F(ContainerPartsTest, LayoutManagerWordsAreExact) {
  const struct {
    const char* value;  // null: no attribute
    ContainerBase::LayoutMode expected;
  } cases[] = {{"fixed", ContainerBase::kFixedLayout},
               {"dynamic", ContainerBase::kDynamicLayout},
               {"Dynamic", ContainerBase::kFixedLayout},
               {"percent", ContainerBase::kFixedLayout},
               {nullptr, ContainerBase::kFixedLayout}};
  auto owner = MakeFake<PartOwner<ContainerBase>>("box", log_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "absent");
    auto element = testsupport::Element("groupbox");
    if (c.value) element.With("layoutmanager", c.value);
    // The owner is reused, so "Dynamic" directly after "dynamic" has to bring the mode back to
    // fixed: an unknown word sets the given default and does not leave the old mode.
    owner->part.ReadLayoutManager(element.Get(), ContainerBase::kFixedLayout);
    EXPECT_EQ(owner->part.GetLayoutMode(), c.expected);
  }
  auto absent = testsupport::Element("groupbox");
  // For a missing attribute the caller's default decides, here the dynamic mode instead of the
  // fixed one above.
  owner->part.ReadLayoutManager(absent.Get(), ContainerBase::kDynamicLayout);
  EXPECT_EQ(owner->part.GetLayoutMode(), ContainerBase::kDynamicLayout);
}

TEST_F(ContainerPartsTest, DynamicModeFillsTheContainerUpToEachMaximum) {
  auto owner = MakeFake<PartOwner<ContainerBase>>("box", log_);
  owner->size = SIZE{100, 50};
  owner->part.SetLayoutMode(ContainerBase::kDynamicLayout);
  IComponentContainer* children = owner->part.Children();
  auto wide = Child("wide", children);
  auto narrow = Child("narrow", children);
  // Limits the width to 40. The height of 80 is above the container's 50 and has no effect, which
  // gives 40x50.
  narrow->maxSize = SIZE{40, 80};
  auto plain = Child("plain", children);
  // Without size constraints a child gets no bounds, so "plain" is missing from the log.
  plain->answersSizeConstraints = false;
  auto failing = Child("failing", children);
  // This failure does not keep the later children from getting their bounds, yet it is what Layout
  // returns in the end.
  failing->boundsResult = E_ACCESSDENIED;
  auto hiddenLayout = Child("hidden", children);
  hiddenLayout->answersLayout = true;
  // A hidden child still gets its bounds, but its own Layout is not called.
  hiddenLayout->visible = FALSE;
  auto firstLayout = Child("first", children);
  firstLayout->answersLayout = true;
  firstLayout->layoutResult = E_UNEXPECTED;  // stops the walk, is not passed on
  auto lastLayout = Child("last", children);
  lastLayout->answersLayout = true;
  log_->clear();

  EXPECT_EQ(owner->part.Layout(), E_ACCESSDENIED);
  // Layout makes two passes, bounds for the children in order and then Layout for the visible
  // ones. "last.Layout" is missing because "first" failed before its turn.
  EXPECT_EQ(*log_, (Log{"wide.SetBounds 0,0 100x50", "narrow.SetBounds 0,0 40x50", "failing.SetBounds 0,0 100x50",
                        "hidden.SetBounds 0,0 100x50", "first.SetBounds 0,0 100x50", "last.SetBounds 0,0 100x50",
                        "first.Layout"}));

  owner->part.SetLayoutMode(ContainerBase::kFixedLayout);
  log_->clear();
  // The fixed mode leaves out the bounds pass, and with it the E_ACCESSDENIED. The failing layout
  // of "first" still does not reach the caller.
  EXPECT_EQ(owner->part.Layout(), S_OK);
  EXPECT_EQ(*log_, (Log{"first.Layout"}));
}

TEST_F(ContainerPartsTest, ResizeTakesTheSizeOnlyInTheDynamicMode) {
  auto owner = MakeFake<PartOwner<ContainerBase>>("box", log_);
  owner->minSize = SIZE{30, 30};
  owner->maxSize = SIZE{200, 60};
  auto child = Child("child", owner->part.Children());
  log_->clear();

  // In the fixed mode the request is answered with success but touches neither the owner nor the
  // child.
  EXPECT_EQ(owner->part.Resize(SIZE{500, 10}), S_OK);
  EXPECT_TRUE(log_->empty());

  owner->part.SetLayoutMode(ContainerBase::kDynamicLayout);
  EXPECT_EQ(owner->part.Resize(SIZE{500, 10}), S_OK);
  // 500x10 is clamped to the owner's limits, the width down to 200 and the height up to 30. The
  // child is then laid out with the clamped size, not the requested one.
  EXPECT_EQ(*log_, (Log{"box.SetSize 200x30", "child.SetBounds 0,0 200x30"}));
}

// Dynamic containers pass a request on unchanged, each as itself, until a
// parent takes it.
TEST_F(ContainerPartsTest, SizeRequestsTravelUpThroughDynamicContainers) {
  auto top = MakeFake<FakeLayoutComponent>("top", log_);
  top->answersLayout = true;
  // The top fake has no container part, so the test supplies the collection that names it as
  // owner.
  ChildCollection topChildren(top);
  auto middle = Child<PartOwner<ContainerBase>>("middle", &topChildren);
  middle->part.SetLayoutMode(ContainerBase::kDynamicLayout);
  auto inner = Child<PartOwner<ContainerBase>>("inner", middle->part.Children());
  inner->part.SetLayoutMode(ContainerBase::kDynamicLayout);
  auto leaf = Child("leaf", inner->part.Children());
  log_->clear();

  EXPECT_EQ(inner->part.RequestChildSize(leaf, SIZE{70, 30}), S_OK);
  EXPECT_EQ(*log_, (Log{"top.RequestChildSize 70x30"}));
  // The leaf's request goes from inner to middle to top. Top sees middle, its direct child, and
  // not the leaf where the request began.
  EXPECT_EQ(top->requestedBy, middle->AsUnknown());

  auto orphan = MakeFake<PartOwner<ContainerBase>>("orphan", log_);
  orphan->part.SetLayoutMode(ContainerBase::kDynamicLayout);
  // Dynamic, but with no parent to ask: the request fails and is not granted on the spot.
  EXPECT_EQ(orphan->part.RequestChildSize(leaf, SIZE{1, 1}), E_FAIL);
  // Takes middle out of topChildren, a local, before that goes out of scope, so that neither stays
  // linked to the other.
  middle->SetParent(nullptr);
}

TEST_F(ContainerPartsTest, RequestReachesTheParentsLayoutWithTheContainer) {
  auto parent = MakeFake<FakeLayoutComponent>("parent", log_);
  parent->answersLayout = true;
  auto owner = MakeFake<PartOwner<ContainerBase>>("box", log_);
  ChildCollection parentChildren(parent);
  ASSERT_EQ(owner->SetParent(&parentChildren), S_OK);
  parent->requestResult = E_PENDING;
  // The parent's result comes back as it is, without being turned into success or a general
  // failure.
  EXPECT_EQ(owner->part.State().RequestSizeFromParent(SIZE{70, 30}), E_PENDING);
  EXPECT_EQ(*log_, (Log{"parent.RequestChildSize 70x30"}));
  EXPECT_EQ(parent->requestedBy, owner->AsUnknown());

  // A dynamic container passes its children's requests on unchanged; a
  // fixed one keeps them.
  log_->clear();
  owner->part.SetLayoutMode(ContainerBase::kDynamicLayout);
  // The child may be null here, since the request going up is made for the container and not for
  // the child.
  EXPECT_EQ(owner->part.RequestChildSize(nullptr, SIZE{5, 6}), E_PENDING);
  owner->part.SetLayoutMode(ContainerBase::kFixedLayout);
  EXPECT_EQ(owner->part.RequestChildSize(nullptr, SIZE{7, 8}), S_OK);
  EXPECT_EQ(*log_, (Log{"parent.RequestChildSize 5x6"}));

  // A parent without a layout gives the same E_FAIL as no parent at all.
  parent->answersLayout = false;
  EXPECT_EQ(owner->part.State().RequestSizeFromParent(SIZE{70, 30}), E_FAIL);
  owner->SetParent(nullptr);
}

TEST_F(ContainerPartsTest, StaticContainerKeepsPositionsAndRecordsBoundedRequests) {
  auto owner = MakeFake<PartOwner<StaticContainer>>("static", log_);
  auto a = Child("a", owner->part.Children());
  a->position = POINT{10, 5};
  a->size = SIZE{30, 20};
  a->minSize = SIZE{20, 20};
  a->maxSize = SIZE{50, 40};
  auto b = Child("b", owner->part.Children());
  b->position = POINT{0, 40};
  b->size = SIZE{25, 10};
  auto hidden = Child("hidden", owner->part.Children());
  hidden->visible = FALSE;
  hidden->position = POINT{500, 500};
  log_->clear();

  EXPECT_EQ(owner->part.Layout(), S_OK);
  // Layout sets each child to the position it already has, the hidden one included.
  EXPECT_EQ(*log_, (Log{"a.SetPosition 10,5", "b.SetPosition 0,40", "hidden.SetPosition 500,500"}));

  SIZE extent{};
  EXPECT_EQ(owner->part.Extent(nullptr, SIZE{}, &extent), S_OK);
  // The extent reaches to the farthest right and bottom edges: a ends at 10 + 30 = 40 across, b at
  // 40 + 10 = 50 down. The hidden child at 500,500 does not count.
  EXPECT_EQ(FakeLayoutComponent::Text(extent), "40x50");
  EXPECT_EQ(owner->part.Extent(b, SIZE{60, 10}, &extent), S_OK);
  // Asks for the extent as if b were 60x10 instead of 25x10: the width becomes 0 + 60 = 60, and
  // the height stays 50.
  EXPECT_EQ(FakeLayoutComponent::Text(extent), "60x50");

  SIZE requested{};
  EXPECT_EQ(owner->part.RequestChildSize(a, SIZE{100, 10}), S_OK);
  EXPECT_TRUE(owner->part.RequestedSize(a, &requested));
  // 100x10 is brought within a's limits of 20x20 to 50x40 before it is recorded, which gives
  // 50x20.
  EXPECT_EQ(FakeLayoutComponent::Text(requested), "50x20");
  EXPECT_TRUE(owner->part.State().Contains(a));
  // A size of -1,-1 withdraws the recorded request.
  EXPECT_EQ(owner->part.RequestChildSize(a, SIZE{-1, -1}), S_OK);
  EXPECT_FALSE(owner->part.State().Contains(a));
  EXPECT_FALSE(owner->part.RequestedSize(a, &requested));

  // A child that leaves takes its request, and the reference it held, along.
  EXPECT_EQ(owner->part.RequestChildSize(b, SIZE{30, 10}), S_OK);
  const LONG references = b->RefCount();
  b->SetParent(nullptr);
  EXPECT_FALSE(owner->part.State().Contains(b));
  EXPECT_FALSE(owner->part.RequestedSize(b, &requested));
  // The count falls by two, one reference from the collection and one from the recorded request. A
  // fall of one would mean that the request still holds the child.
  EXPECT_EQ(b->RefCount(), references - 2);
}

TEST_F(ContainerPartsTest, WidthAndHeightFallBackToTheChildrenExtent) {
  const struct {
    const char* width;
    const char* height;
    const char* expected;
  } cases[] = {{"80", "60", "80x60"}, {nullptr, "60", "45x60"}, {nullptr, nullptr, "45x70"}, {"auto", nullptr, "45x70"}};
  for (const auto& c : cases) {
    auto owner = MakeFake<PartOwner<StaticContainer>>("static", log_);
    auto a = Child("a", owner->part.Children());
    // The child reaches to 5 + 40 = 45 across and 50 + 20 = 70 down. That 45x70 fills in for a
    // missing or "auto" value, each axis by itself.
    a->position = POINT{5, 50};
    a->size = SIZE{40, 20};
    auto element = testsupport::Element("staticlayout");
    if (c.width) element.With("width", c.width);
    if (c.height) element.With("height", c.height);
    EXPECT_EQ(ApplyWidthHeightAttributes(owner, element.Get()), S_OK);
    EXPECT_EQ(FakeLayoutComponent::Text(owner->size), c.expected);
  }
}

TEST_F(ContainerPartsTest, ChildrenScalesPerAxis) {
  auto owner = MakeFake<PartOwner<StaticContainer>>("static", log_);
  // With no children nothing limits the container, and both scales are 1.
  Scale none = ChildrenMinScale(owner->part.Children());
  EXPECT_EQ(none.x, 1.0);
  EXPECT_EQ(none.y, 1.0);

  auto a = Child("a", owner->part.Children());
  a->size = SIZE{100, 50};
  a->minSize = SIZE{50, 100};  // heights: ratio 2 is not a shrink
  a->maxSize = SIZE{400, 50};
  auto b = Child("b", owner->part.Children());
  b->size = SIZE{100, 40};
  b->minSize = SIZE{80, 10};
  b->maxSize = SIZE{200, 80};
  auto hidden = Child("hidden", owner->part.Children());
  hidden->visible = FALSE;
  hidden->minSize = SIZE{20, 20};

  const Scale min = ChildrenMinScale(owner->part.Children());
  // The largest shrink ratio wins, since going lower would push some child below its minimum.
  // Across, a allows 50/100 = 0.5 and b 80/100 = 0.8, so 0.8; down, a's ratio is left out and b
  // gives 10/40 = 0.25.
  EXPECT_DOUBLE_EQ(min.x, 0.8);
  EXPECT_DOUBLE_EQ(min.y, 0.25);
  const Scale max = ChildrenMaxScale(owner->part.Children());
  // For growth the smallest ratio wins. Across, a allows 400/100 = 4 and b 200/100 = 2, so 2;
  // down, a allows 50/50 = 1 and b 80/40 = 2, so 1.
  EXPECT_DOUBLE_EQ(max.x, 2.0);
  EXPECT_DOUBLE_EQ(max.y, 1.0);

  // A container of 200 x 100 takes its limits from those scales, unless its
  // element gives them; an "auto" half keeps the scaled value.
  SIZE minimum{};
  SIZE maximum{};
  auto plain = testsupport::Element("box");
  ReadScaledLimits(plain.Get(), SIZE{200, 100}, owner->part.Children(), &minimum, &maximum);
  // 200 x 0.8 = 160 and 100 x 0.25 = 25; the maximum below is 200 x 2 = 400 and 100 x 1 = 100.
  EXPECT_EQ(FakeLayoutComponent::Text(minimum), "160x25");
  EXPECT_EQ(FakeLayoutComponent::Text(maximum), "400x100");
  auto given = testsupport::Element("box");
  given.With("minsize", "auto,30").With("maxsize", "500,600");
  ReadScaledLimits(given.Get(), SIZE{200, 100}, owner->part.Children(), &minimum, &maximum);
  // "auto" keeps the scaled 160, while the given 30 replaces 25.
  EXPECT_EQ(FakeLayoutComponent::Text(minimum), "160x30");
  EXPECT_EQ(FakeLayoutComponent::Text(maximum), "500x600");
}

// A toggle control that is a radio group member.
class FakeRadio final : public AddFaces<FakeLayoutComponent, IToggleState> {
 public:
  FakeRadio(std::string name, std::shared_ptr<Log> log) : AddFaces(std::move(name), std::move(log)) {}


  long STDMETHODCALLTYPE GetState() override { return on; }
  HRESULT STDMETHODCALLTYPE SetState(long state) override {
    Write("SetState " + std::to_string(state));
    on = state;
    // Told last, after the line is logged and the state stored. The group may answer by calling
    // SetState(0) on another member, whose line then follows this one.
    member.Checked(state != 0);
    return S_OK;
  }

  long on = 0;
  RadioGroupMember member{AsUnknown()};

 protected:
  void* Face(REFIID iid) override {
    if (IsEqualIID(iid, IID_IRadioGroupMember)) return static_cast<IRadioGroupMember*>(&member);
    return FakeLayoutComponent::Face(iid);
  }
};

class GroupOwner final : public FakeLayoutComponent {
 public:
  GroupOwner(std::string name, std::shared_ptr<Log> log) : FakeLayoutComponent(std::move(name), std::move(log)) {}
  ~GroupOwner() override {
    // Dissolves the group first, so that the members have let go of it before the container sends
    // its children away.
    group.DestroyGroup(0);
    part.RemoveAllChildren();
  }
  // Has to stand before part: members are built in the order of declaration and destroyed in
  // reverse, and part is given a reference to group.
  RadioGroup group{AsUnknown()};
  RadioGroupContainer part{AsUnknown(), group};

 protected:
  void* Face(REFIID iid) override {
    if (IsEqualIID(iid, IID_IComponentContainer)) return part.Children();
    if (IsEqualIID(iid, IID_IRadioGroup)) return static_cast<IRadioGroup*>(&group);
    return FakeLayoutComponent::Face(iid);
  }
};

// Turns the group's answer into a name: "none" when GetChecked fails, "?" when the member is not
// in the list. The comparison is by IUnknown, which identifies a COM object whatever interface it
// was reached through.
std::string Checked(IRadioGroup* group, const std::vector<FakeRadio*>& radios) {
  InterfacePtr<IUnknown> checked;
  if (FAILED(group->GetChecked(checked.Receive()))) return "none";
  for (FakeRadio* radio : radios) {
    if (radio->AsUnknown() == checked.Get()) return radio->name;
  }
  return "?";
}

TEST_F(ContainerPartsTest, RadioGroupKeepsAtMostOneMemberOn) {
  auto box = MakeFake<GroupOwner>("box", log_);
  IRadioGroup* group = &box->group;
  auto first = MakeFake<FakeRadio>("first", log_);
  // Set directly and not through SetState, so nothing is logged and no group is told. First and
  // second are then both on when they join.
  first->on = 1;
  auto second = MakeFake<FakeRadio>("second", log_);
  second->on = 1;
  auto third = MakeFake<FakeRadio>("third", log_);
  ASSERT_EQ(first->SetParent(box->part.Children()), S_OK);
  ASSERT_EQ(second->SetParent(box->part.Children()), S_OK);
  ASSERT_EQ(third->SetParent(box->part.Children()), S_OK);
  const std::vector<FakeRadio*> radios{first.Get(), second.Get(), third.Get()};

  EXPECT_EQ(*log_, (Log{"second.SetState 0"}));  // joined while another was on
  EXPECT_EQ(Checked(group, radios), "first");
  InterfacePtr<IRadioGroup> joined;
  EXPECT_EQ(third->member.GetGroup(joined.Receive()), S_OK);
  EXPECT_EQ(joined.Get(), group);
  EXPECT_EQ(group->AddMember(third), S_OK);  // already a member

  log_->clear();
  third->SetState(1);
  // Third is on before first is switched off, so for a moment two members are on. Second is
  // already off and gets no call.
  EXPECT_EQ(*log_, (Log{"third.SetState 1", "first.SetState 0"}));
  EXPECT_EQ(Checked(group, radios), "third");

  EXPECT_EQ(group->RemoveMember(third), S_OK);
  // The member that was on has left, and the group does not turn another one on in its place.
  EXPECT_EQ(Checked(group, radios), "none");
  EXPECT_EQ(third->member.GetGroup(joined.Receive()), E_FAIL);
  EXPECT_EQ(group->RemoveMember(third), E_FAIL);
  EXPECT_EQ(group->GetChecked(nullptr), E_FAIL);

  // A member outside the group's container does not take it.
  auto stray = MakeFake<FakeRadio>("stray", log_);
  // SetGroup answers S_OK although the group is not taken; only GetGroup shows whether the member
  // belongs to it.
  EXPECT_EQ(stray->member.SetGroup(group), S_OK);
  EXPECT_EQ(stray->member.GetGroup(joined.Receive()), E_FAIL);

  // A member leaving the container leaves the group.
  ASSERT_EQ(second->SetParent(nullptr), S_OK);
  EXPECT_EQ(second->member.GetGroup(joined.Receive()), E_FAIL);

  // First is the only member left by now, and dissolving the group has to clear its link as well.
  group->DestroyGroup(0);
  EXPECT_EQ(first->member.GetGroup(joined.Receive()), E_FAIL);
}

}  // namespace
