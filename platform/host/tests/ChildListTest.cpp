/*
 * Runs an element's child list through IComponentContainer and the enumerators it hands out. The
 * fixture fills one list with three children, and each test then moves, compares or edits by
 * position and checks both the result code and whether the enumerator is still valid. Children are
 * compared by identity pointer, so the tests hold the elements themselves while the list is
 * changed.
 */
#include <gtest/gtest.h>

#include "LayoutElement.h"

namespace {

// A list of plain objects in a host element's child list.
class ChildListTest : public testing::Test {
 protected:
  void SetUp() override {
    MakeObject(list);
    for (auto& child : children) {
      MakeObject(child);
      container()->Append(Unknown(child));
    }
  }

  IComponentContainer* container() { return list.Get(); }
  // An object's interface pointers can differ, so both sides of a comparison go through
  // IdentityOf. The cast names the one interface to start from.
  static IUnknown* Unknown(const InterfacePtr<LayoutElement>& element) {
    return IdentityOf(static_cast<IKSOXmlElement*>(element.Get()));
  }
  // The result is for comparing only: the reference taken here is released on return, and the
  // fixture's children keep the object alive. Null stands for a position without a child.
  IUnknown* Current(IChildEnumerator* position) {
    InterfacePtr<IUnknown> child;
    return SUCCEEDED(position->GetCurrent(child.Receive())) ? child.Get() : nullptr;
  }

  InterfacePtr<LayoutElement> list;
  InterfacePtr<LayoutElement> children[3];
};

}  // namespace

TEST_F(ChildListTest, EnumeratorsWalkBothWaysAndBecomeInvalidPastTheEnds) {
  InterfacePtr<IChildEnumerator> position;
  // The end position lies one past children[2]. It is valid but has no current child, so only the
  // second Next below leaves the list.
  ASSERT_EQ(S_OK, container()->EnumerateFromEnd(position.Receive()));
  EXPECT_FALSE(position->HasCurrent());
  EXPECT_EQ(S_OK, position->Previous());
  EXPECT_EQ(Unknown(children[2]), Current(position.Get()));
  EXPECT_EQ(S_OK, position->Next());  // to the end position
  EXPECT_TRUE(position->IsValid());
  EXPECT_EQ(E_FAIL, position->Next());
  EXPECT_FALSE(position->IsValid());

  // MoveFirst brings an enumerator that ran off the end back into use. From index 0, Skip(2) lands
  // on children[2]; a skip of 0 is an error, not a step that stays in place.
  position->MoveFirst();
  EXPECT_EQ(E_FAIL, position->Skip(0));
  EXPECT_EQ(S_OK, position->Skip(2));
  EXPECT_EQ(Unknown(children[2]), Current(position.Get()));
  EXPECT_EQ(S_OK, position->SkipBack(2));
  EXPECT_EQ(E_FAIL, position->Previous());
  EXPECT_FALSE(position->IsValid());
}

TEST_F(ChildListTest, AnEnumeratorWhoseChildWasRemovedIsInvalidInsteadOfMovingOn) {
  InterfacePtr<IChildEnumerator> middle;
  InterfacePtr<IChildEnumerator> other;
  ASSERT_EQ(S_OK, container()->Find(Unknown(children[1]), middle.Receive()));
  ASSERT_EQ(S_OK, container()->Find(Unknown(children[1]), other.Receive()));
  EXPECT_TRUE(middle->IsSamePosition(other.Get()));
  // Removing through one enumerator must also invalidate the other one at the same child. The
  // fixture still holds children[1], so the refused insert below fails because of the position,
  // not the child.
  ASSERT_EQ(S_OK, container()->RemoveAt(other.Get()));
  EXPECT_FALSE(middle->IsValid());
  EXPECT_EQ(E_INVALIDARG, container()->InsertBefore(middle.Get(), Unknown(children[1])));
  EXPECT_EQ(E_FAIL, container()->Find(Unknown(children[1]), other.Receive()));
  // Three less the removed one: the refused insert added nothing.
  EXPECT_EQ(2, container()->GetCount());
}

TEST_F(ChildListTest, InsertingBeforeTheEndAppendsAndForeignPositionsAreRefused) {
  InterfacePtr<LayoutElement> extra;
  MakeObject(extra);
  InterfacePtr<IChildEnumerator> end;
  ASSERT_EQ(S_OK, container()->EnumerateFromEnd(end.Receive()));
  ASSERT_EQ(S_OK, container()->InsertBefore(end.Get(), Unknown(extra)));
  InterfacePtr<IUnknown> last;
  container()->GetLast(last.Receive());
  EXPECT_EQ(Unknown(extra), last.Get());

  InterfacePtr<IChildEnumerator> foreign;
  // Each child is a container too. The same extra object now sits in both lists, so the refusal
  // depends on the list the enumerator came from, not on the child it points at.
  IComponentContainer* otherList = children[0].Get();
  otherList->Append(Unknown(extra));
  ASSERT_EQ(S_OK, otherList->EnumerateFromFirst(foreign.Receive()));
  EXPECT_EQ(E_INVALIDARG, container()->RemoveAt(foreign.Get()));
  // Four children take indexes 0 to 3, so 4 is the first one out of range.
  EXPECT_EQ(E_INVALIDARG, container()->GetAt(4, last.Receive()));
}
