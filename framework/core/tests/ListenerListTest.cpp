/*
 * Checks the order, reference counts and walk of a listener list, above all when listeners change
 * the list while they are being told. The fixture's recording listeners write their calls to a
 * shared log, and a callback set on one of them alters the list in mid-notification. Make hands
 * out listeners that the fixture releases in TearDown, while Activate sends one event through the
 * list. Tests then compare the log with the expected order of calls.
 */
#include "core/collections/ListenerList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/components/EventFunctors.h"
#include "interfaces/Component.h"
#include "RecordingListener.h"

using testsupport::RecordingListener;
using ::testing::ElementsAre;

namespace {

// An object that answers no event interface.
class Bystander final : public MultiInterfaceObject<IParentMoved> {
 public:
  HRESULT STDMETHODCALLTYPE ParentMoved() override { return S_OK; }
};

class ListenerListTest : public ::testing::Test {
 protected:
  RecordingListener* Make(const char* name) {
    // The listener comes with one reference, which belongs to the fixture and is given back in
    // TearDown.
    RecordingListener* listener = RecordingListener::Create(name, &log);
    owned.push_back(listener);
    return listener;
  }
  // Runs before the fixture is destroyed, so a listener still in the list lives on until the list
  // drops its entry.
  void TearDown() override {
    for (RecordingListener* listener : owned) listener->Release();
  }
  void Activate() {
    ActivateFunctor event(sender);
    list.NotifyListeners(event);
  }

  // A new object starts at a count of zero, so this takes the first reference and the destructor
  // gives it back.
  ListenerListTest() { senderObject->AddRef(); }
  ~ListenerListTest() override { senderObject->Release(); }

  // Declared before the list and so destroyed after it, because the listeners hold a pointer to
  // this log.
  std::vector<std::string> log;
  std::vector<RecordingListener*> owned;
  Bystander* senderObject = new Bystander;
  IUnknown* sender = static_cast<AggregatableObject*>(senderObject);
  ListenerList list;  // destroyed before the listeners' last references go
};

TEST_F(ListenerListTest, TellsInOrderOfAdditionAndDuplicatesTwice) {
  RecordingListener* a = Make("a");
  RecordingListener* b = Make("b");
  list.AddListener(a->AsUnknown());
  list.AddListener(b->AsUnknown());
  list.AddListener(a->AsUnknown());
  Activate();
  EXPECT_THAT(log, ElementsAre("a.Activated", "b.Activated", "a.Activated"));

  // One removal takes the first entry only; the second copy is still told.
  log.clear();
  EXPECT_EQ(list.RemoveListener(a->AsUnknown()), S_OK);
  Activate();
  EXPECT_THAT(log, ElementsAre("b.Activated", "a.Activated"));
}

TEST_F(ListenerListTest, SkipsListenersWithoutTheInterfaceAndIgnoresUnknownRemovals) {
  auto* bystander = new Bystander;
  bystander->AddRef();
  RecordingListener* a = Make("a");
  list.AddListener(static_cast<AggregatableObject*>(bystander));
  list.AddListener(a->AsUnknown());
  EXPECT_EQ(list.RemoveListener(Make("never-added")->AsUnknown()), S_FALSE);
  Activate();
  EXPECT_THAT(log, ElementsAre("a.Activated"));
  // The bystander counts as an entry although no event reaches it, since it lacks the interface.
  EXPECT_EQ(list.Count(), 2u);
  EXPECT_EQ(list.AddListener(nullptr), E_INVALIDARG);
  EXPECT_EQ(list.RemoveListener(nullptr), E_INVALIDARG);
  list.RemoveListener(static_cast<AggregatableObject*>(bystander));
  // Zero shows that the removal gave back the list's reference and the test held the last one.
  EXPECT_EQ(bystander->Release(), 0u);
}

TEST_F(ListenerListTest, HoldsOneReferencePerEntryAndReleasesThemAtDestruction) {
  RecordingListener* a = Make("a");
  {
    ListenerList local;
    local.AddListener(a->AsUnknown());
    local.AddListener(a->AsUnknown());
    // One reference from Make and one for each of the two entries.
    EXPECT_EQ(a->RefCount(), 3);
  }
  EXPECT_EQ(a->RefCount(), 1);
}

TEST_F(ListenerListTest, ListenerRemovingItselfDoesNotDisturbTheWalk) {
  RecordingListener* a = Make("a");
  RecordingListener* b = Make("b");
  list.AddListener(a->AsUnknown());
  list.AddListener(b->AsUnknown());
  a->onCall = [&] { list.RemoveListener(a->AsUnknown()); };
  Activate();
  EXPECT_THAT(log, ElementsAre("a.Activated", "b.Activated"));
  EXPECT_EQ(list.Count(), 1u);
  // Only the fixture's reference is left, so an entry removed in mid-walk still has its reference
  // released.
  EXPECT_EQ(a->RefCount(), 1);
}

TEST_F(ListenerListTest, NextListenerRemovedMidWalkIsNeverTouchedAgain) {
  RecordingListener* a = Make("a");
  RecordingListener* c = Make("c");
  // b's only reference is the list's: removing it destroys it at once.
  RecordingListener* b = RecordingListener::Create("b", &log);
  // Fetched while b is alive, because b can no longer be asked after the walk has destroyed it.
  auto bDestroyed = b->destroyedFlag();
  list.AddListener(a->AsUnknown());
  list.AddListener(b->AsUnknown());
  list.AddListener(c->AsUnknown());
  b->Release();
  a->onCall = [&] { list.RemoveListener(b->AsUnknown()); };
  Activate();
  EXPECT_TRUE(*bDestroyed);
  EXPECT_THAT(log, ElementsAre("a.Activated", "c.Activated"));
  EXPECT_EQ(list.Count(), 2u);
}

TEST_F(ListenerListTest, ListenerAddedMidWalkIsToldInTheSameNotification) {
  RecordingListener* a = Make("a");
  RecordingListener* late = Make("late");
  list.AddListener(a->AsUnknown());
  a->onCall = [&] {
    a->onCall = nullptr;
    list.AddListener(late->AsUnknown());
  };
  Activate();
  // The walk reads the live list and not a copy taken at the start, so an entry appended during
  // a's call is still reached.
  EXPECT_THAT(log, ElementsAre("a.Activated", "late.Activated"));
}

TEST_F(ListenerListTest, OnlyListenerRemovingItselfEmptiesTheList) {
  RecordingListener* a = Make("a");
  list.AddListener(a->AsUnknown());
  a->onCall = [&] { list.RemoveListener(a->AsUnknown()); };
  Activate();
  EXPECT_TRUE(list.IsEmpty());
  log.clear();
  Activate();
  EXPECT_TRUE(log.empty());
}

TEST_F(ListenerListTest, NestedNotificationsKeepRemovalsSafeUntilTheOutermostEnds) {
  RecordingListener* a = Make("a");
  RecordingListener* b = Make("b");
  RecordingListener* c = Make("c");
  list.AddListener(a->AsUnknown());
  list.AddListener(b->AsUnknown());
  list.AddListener(c->AsUnknown());
  // a fires a nested event in which b removes c; the outer walk then skips c.
  a->onCall = [&] {
    a->onCall = nullptr;
    b->onCall = [&] {
      b->onCall = nullptr;
      list.RemoveListener(c->AsUnknown());
    };
    Activate();
  };
  Activate();
  // The outer walk tells a, whose nested walk tells a and b. There b removes c, so the nested walk
  // ends, and the outer one resumes with b and finds no c.
  EXPECT_THAT(log, ElementsAre("a.Activated", "a.Activated", "b.Activated", "b.Activated"));
  EXPECT_EQ(list.Count(), 2u);
}

TEST_F(ListenerListTest, CloseVoteStopsAtTheFirstListenerThatClearsTheFlag) {
  RecordingListener* a = Make("a");
  RecordingListener* b = Make("b");
  RecordingListener* c = Make("c");
  // This listener answers the query with zero, which ends the walk, so c is not asked.
  b->vote = 0;
  for (auto* listener : {a, b, c}) list.AddListener(listener->AsUnknown());
  long proceed = 1;
  WindowEventFunctor3 query(sender, &proceed);
  list.NotifyListeners(query);
  EXPECT_EQ(proceed, 0);
  EXPECT_THAT(log, ElementsAre("a.WindowCloseQuery", "b.WindowCloseQuery"));
}

}  // namespace
