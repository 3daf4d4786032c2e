/*
 * Checks the linked PointerList: adding, removing and finding nodes, reusing them, and letting a
 * derived class allocate them. Forward and Backward follow the two directions of links separately,
 * so a link broken in one direction shows even if the other is right. Node pointers serve as
 * positions, and the list accepts one only while its node is still linked.
 */
#include "core/collections/PointerList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "NumberPointer.h"

namespace {

using Node = PointerList::Node;

using testsupport::P;

std::vector<std::uintptr_t> Forward(const PointerList& list) {
  std::vector<std::uintptr_t> values;
  // GetNext returns the value at position and moves position on to the next node, or to null after
  // the tail, so the loop needs no step of its own.
  for (Node* position = list.GetHeadPosition(); position != nullptr;) {
    values.push_back(reinterpret_cast<std::uintptr_t>(list.GetNext(position)));
  }
  return values;
}

std::vector<std::uintptr_t> Backward(const PointerList& list) {
  std::vector<std::uintptr_t> values;
  for (Node* position = list.GetTailPosition(); position != nullptr;) {
    values.push_back(reinterpret_cast<std::uintptr_t>(list.GetPrev(position)));
  }
  return values;
}

TEST(PointerList, AddsAndInsertsAtBothEndsAndAroundNodes) {
  PointerList list;
  Node* two = list.AddTail(P(2));
  list.AddHead(P(1));
  list.AddTail(P(4));
  list.InsertAfter(two, P(3));
  // A null node stands for the end on that side: InsertBefore then adds at the head and
  // InsertAfter at the tail.
  list.InsertBefore(nullptr, P(0));
  list.InsertAfter(nullptr, P(5));
  EXPECT_EQ(Forward(list), (std::vector<std::uintptr_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(Backward(list), (std::vector<std::uintptr_t>{5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(list.GetCount(), 6);
}

TEST(PointerList, RemovesFromEitherEndAndAtANode) {
  PointerList list;
  EXPECT_EQ(list.RemoveHead(), nullptr);
  EXPECT_EQ(list.RemoveTail(), nullptr);
  for (std::uintptr_t i = 1; i <= 4; ++i) list.AddTail(P(i));

  EXPECT_EQ(list.RemoveHead(), P(1));
  EXPECT_EQ(list.RemoveTail(), P(4));
  // With 1 and 4 gone the list is 2, 3, so the indexes are counted from the new head.
  Node* two = list.FindIndex(0);
  Node* three = list.FindIndex(1);
  EXPECT_EQ(list.RemoveAt(two), three);    // the next node
  EXPECT_EQ(list.RemoveAt(three), nullptr);  // the last one has neither
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  EXPECT_EQ(list.GetTailPosition(), nullptr);

  list.AddTail(P(7));
  Node* tail = list.AddTail(P(8));
  EXPECT_EQ(list.RemoveAt(tail), list.GetHeadPosition());  // the previous node at the tail
}

TEST(PointerList, FindsByValueAndByIndex) {
  PointerList list;
  Node* first = list.AddTail(P(5));
  list.AddTail(P(6));
  Node* second = list.AddTail(P(5));
  EXPECT_EQ(list.Find(P(5)), first);
  // The search begins after the given node, so passing the last match finds the next one and never
  // the same node again.
  EXPECT_EQ(list.Find(P(5), first), second);
  EXPECT_EQ(list.Find(P(5), second), nullptr);
  EXPECT_EQ(list.Find(P(9)), nullptr);
  EXPECT_EQ(list.FindIndex(2), second);
  EXPECT_EQ(list.FindIndex(3), nullptr);
  EXPECT_EQ(list.FindIndex(-1), nullptr);
  // Only the value changes; the node keeps its place and stays a valid position.
  list.SetAt(second, P(9));
  EXPECT_EQ(list.GetAt(second), P(9));
}

TEST(PointerList, ReusesRemovedNodes) {
  PointerList list;
  Node* node = list.AddTail(P(1));
  list.RemoveAll();
  EXPECT_EQ(list.GetCount(), 0);
  // The removed node's address is only compared here, not used: getting it back shows that
  // RemoveAll kept the node for the next add.
  EXPECT_EQ(list.AddHead(P(2)), node);
  EXPECT_EQ(Forward(list), (std::vector<std::uintptr_t>{2}));
}

// A list that takes over node allocation sees every node come and go.
class CountingList : public PointerList {
 public:
  // Nodes must be freed here, because once the base destructor runs, virtual calls no longer reach
  // this class's FreeNode.
  ~CountingList() override { RemoveAll(); }
  int made = 0;
  int freed = 0;

 protected:
  // Pairs with FreeNode: what is made with new here must be deleted there, so neither can be
  // overridden alone.
  Node* NewNode(void* p) override {
    ++made;
    return new Node{nullptr, nullptr, p};
  }
  void FreeNode(Node* node) override {
    ++freed;
    delete node;
  }
};

TEST(PointerList, NodeAllocationIsTheDerivedListsToOverride) {
  CountingList list;
  list.AddTail(P(1));
  list.AddTail(P(2));
  list.AddHead(P(3));
  // One of the three nodes is freed at once, and RemoveAll later frees the other two, bringing
  // freed level with made.
  list.RemoveHead();
  EXPECT_EQ(list.made, 3);
  EXPECT_EQ(list.freed, 1);
  list.RemoveAll();
  EXPECT_EQ(list.freed, 3);
}

}  // namespace
