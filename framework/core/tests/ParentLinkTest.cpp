#include "core/components/ParentLink.h"

#include <gtest/gtest.h>

#include "FakeContainer.h"
#include "FakeObject.h"

namespace {

using testsupport::FakeContainer;
using testsupport::MakeFake;

// A parent that, as a menu's children do, looks back at the leaving child's
// link while it takes the child out.
class LookingBackParent final : public MultiInterfaceObject<testsupport::FakeChildList> {
 public:
  const ParentLink* link = nullptr;
  IComponentContainer* seen = nullptr;
  HRESULT STDMETHODCALLTYPE RemoveAt(IChildEnumerator* position) override {
    seen = link->Get();
    return FakeChildList::RemoveAt(position);
  }
};

TEST(ParentLink, JoinsLeavesAndHandsOutItsParent) {
  auto first = MakeFake<LookingBackParent>();
  auto second = MakeFake<LookingBackParent>();
  FakeContainer* child = FakeContainer::Create();
  ParentLink link;
  first->link = &link;

  IComponentContainer* out = first.Get();
  EXPECT_EQ(link.CopyTo(&out), E_FAIL);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(link.CopyTo(nullptr), E_INVALIDARG);
  EXPECT_EQ(link.Leave(child->AsUnknown(), ParentLink::Unlink::kAfterRemoval), nullptr);

  // What the parent sees of the link while it takes the child out.
  const struct {
    ParentLink::Unlink when;
    bool linkSeen;
  } kCases[] = {{ParentLink::Unlink::kBeforeRemoval, false}, {ParentLink::Unlink::kAfterRemoval, true}};
  for (const auto& c : kCases) {
    ASSERT_EQ(link.Join(child->AsUnknown(), first.Get()), S_OK);
    EXPECT_EQ(link.Get(), first.Get());
    ASSERT_EQ(link.CopyTo(&out), S_OK);
    EXPECT_EQ(out, first.Get());
    out->Release();

    first->seen = nullptr;
    EXPECT_EQ(link.Leave(child->AsUnknown(), c.when), first.Get());
    EXPECT_EQ(first->seen != nullptr, c.linkSeen);
    EXPECT_EQ(link.Get(), nullptr);
    EXPECT_TRUE(first->children.empty());
  }

  // A parent that refuses the child is not linked.
  second->appendResult = E_OUTOFMEMORY;
  EXPECT_EQ(link.Join(child->AsUnknown(), second.Get()), E_OUTOFMEMORY);
  EXPECT_EQ(link.Get(), nullptr);
  child->Release();
}

}  // namespace
