/*
 * Holds two ways of storing COM children, ChildCollection and ChildArray, to one contract by
 * running each typed test on both. An Owner embeds the collection and logs its hooks, and the
 * fixture supplies four counted children named a to d, so tests compare order, hook log and
 * reference counts. Enumerators are positions in the collection, with an end position after the
 * last child, and many tests change the collection while one is held. The closing test uses
 * ChildContainer, which stands without an owner.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "CountedObject.h"
#include "core/com/InterfacePtr.h"
#include "core/containers/ChildArray.h"
#include "core/containers/ChildCollection.h"
#include "core/containers/ChildContainer.h"
#include "interfaces/ChildCollections.h"

using testsupport::CountedObject;

namespace {

// An owner component with a collection of the variant under test whose hooks
// log what they see and can refuse children.
template <class Collection>
class Owner final : public AggregatableObject {
 public:
  // The collection asks CanAdd before it takes a child and calls OnAdded and OnRemoved around its
  // changes; here these hooks go to the owner's log.
  class Children final : public Collection {
   public:
    Children(IUnknown* owner, Owner* log) : Collection(owner), owner_(log) {}
    // With refused left null every real child is accepted.
    BOOL STDMETHODCALLTYPE CanAdd(IUnknown* child) override { return child != owner_->refused; }
    HRESULT STDMETHODCALLTYPE OnAdded(IUnknown* child) override { return owner_->Log("added", child); }
    HRESULT STDMETHODCALLTYPE OnRemoved(IUnknown* child) override { return owner_->Log("removed", child); }

   private:
    // A plain pointer is enough, since this object is a member of the owner and can't outlive it.
    Owner* owner_;
  };

  // children is built before log and names because it is declared first, so its constructor may
  // store the owner pointer but must not run a hook.
  Owner() : children(this, this) {}

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    return Answer(IsEqualIID(iid, IID_IUnknown) ? static_cast<AggregatableObject*>(this) : nullptr, out);
  }

  HRESULT Log(const char* what, IUnknown* child) {
    // Names are looked up by pointer, so the collection has to pass the same IUnknown the fixture
    // registered. A child that was never registered is logged with an empty name.
    log.push_back(std::string(what) + " " + names[child]);
    return S_OK;
  }

  Children children;
  IUnknown* refused = nullptr;
  std::vector<std::string> log;
  std::map<IUnknown*, std::string> names;
};

// A child that empties its collection when it goes.
class EmptyingChild final : public AggregatableObject {
 public:
  // With one reference for the caller.
  explicit EmptyingChild(IComponentContainer* collection) : collection_(collection) { AddRef(); }

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    return Answer(IsEqualIID(iid, IID_IUnknown) ? static_cast<AggregatableObject*>(this) : nullptr, out);
  }
  // Calls back into the collection while that collection may be in the middle of letting this
  // child go.
  void STDMETHODCALLTYPE Shutdown() override { collection_->RemoveAll(); }

 private:
  // Not counted: the collection holds this child, and a counted reference back would keep both
  // alive.
  IComponentContainer* collection_;
};

template <class Collection>
class ChildCollectionTest : public ::testing::Test {
 protected:
  ChildCollectionTest() {
    // Matched by the Release in the destructor, which lets the owner and its collection go.
    owner_->AddRef();
    for (const char* name : {"a", "b", "c", "d"}) {
      // The fixture keeps the reference that Create gives, so a child outside any collection
      // counts 1 and a child held once by a collection counts 2.
      CountedObject* child = CountedObject::Create();
      owner_->names[child->AsUnknown()] = name;
      children_.push_back(child);
    }
  }
  ~ChildCollectionTest() override {
    // The owner goes first, so its collection gives up the children while the fixture still keeps
    // them alive.
    owner_->Release();
    for (CountedObject* child : children_) child->Release();
  }

  IComponentContainer* collection() { return &owner_->children; }
  IUnknown* child(int i) { return children_[i]->AsUnknown(); }

  // The children's names in collection order.
  std::string Order() {
    std::string order;
    for (long i = 0; i < collection()->GetCount(); ++i) {
      // Declared inside the loop so that each child's extra reference is given back before the
      // next step and doesn't disturb later counts.
      InterfacePtr<IUnknown> at;
      EXPECT_EQ(collection()->GetAt(i, at.Receive()), S_OK);
      order += owner_->names[at.Get()];
    }
    return order;
  }

  void AppendAll(int count) {
    // A failed assertion leaves only this helper, not the test that called it.
    for (int i = 0; i < count; ++i) ASSERT_EQ(collection()->Append(child(i)), S_OK);
  }

  InterfacePtr<IChildEnumerator> At(IUnknown* which) {
    InterfacePtr<IChildEnumerator> position;
    EXPECT_EQ(collection()->Find(which, position.Receive()), S_OK);
    return position;
  }

  InterfacePtr<IChildEnumerator> End() {
    InterfacePtr<IChildEnumerator> position;
    // This fails on an empty collection, so a test must add a child before it asks for the end.
    EXPECT_EQ(collection()->EnumerateFromEnd(position.Receive()), S_OK);
    return position;
  }

  // Gives "-" when the position has no child, as at the end or once the enumerator is invalid.
  std::string Current(IChildEnumerator* position) {
    InterfacePtr<IUnknown> current;
    if (FAILED(position->GetCurrent(current.Receive()))) return "-";
    return owner_->names[current.Get()];
  }

  Owner<Collection>* owner_ = new Owner<Collection>();
  std::vector<CountedObject*> children_;
};

using Variants = ::testing::Types<ChildCollection, ChildArray>;
// The tests below reach fixture members through this-> because their base class depends on the
// type parameter.
TYPED_TEST_SUITE(ChildCollectionTest, Variants);

TYPED_TEST(ChildCollectionTest, KeepsOrderAndOneReferencePerChild) {
  auto* c = this->collection();
  EXPECT_TRUE(c->IsEmpty());
  // The steps build b, then ab, then abd, and last put c before d, so append, prepend and insert
  // each have a share in "abcd".
  ASSERT_EQ(c->Append(this->child(1)), S_OK);
  ASSERT_EQ(c->Prepend(this->child(0)), S_OK);
  ASSERT_EQ(c->Append(this->child(3)), S_OK);
  ASSERT_EQ(c->InsertBefore(this->At(this->child(3)).Get(), this->child(2)), S_OK);
  EXPECT_EQ(this->Order(), "abcd");
  EXPECT_EQ(c->GetCount(), 4);
  // One reference is the fixture's and one the collection's; an enumerator or hook that kept its
  // own would make it 3.
  EXPECT_EQ(this->children_[2]->References(), 2);

  InterfacePtr<IUnknown> first, last;
  EXPECT_EQ(c->GetFirst(first.Receive()), S_OK);
  EXPECT_EQ(c->GetLast(last.Receive()), S_OK);
  EXPECT_EQ(first.Get(), this->child(0));
  EXPECT_EQ(last.Get(), this->child(3));

  EXPECT_EQ(c->RemoveAll(), S_OK);
  EXPECT_TRUE(c->IsEmpty());
  EXPECT_EQ(this->children_[2]->References(), 1);
  // The first four entries follow the order of the calls, the others the order of the children:
  // RemoveAll works from the front and runs the hook for each.
  EXPECT_EQ(this->owner_->log, (std::vector<std::string>{"added b", "added a", "added d", "added c", "removed a",
                                                          "removed b", "removed c", "removed d"}));
}

// Both variants append at the end position; inserting at the front there
// would turn a builder's "insert before the end" into a reversed order.
TYPED_TEST(ChildCollectionTest, InsertBeforeTheEndAppends) {
  this->AppendAll(2);
  ASSERT_EQ(this->collection()->InsertBefore(this->End().Get(), this->child(2)), S_OK);
  EXPECT_EQ(this->Order(), "abc");
}

TYPED_TEST(ChildCollectionTest, ArgumentAndEmptinessChecks) {
  auto* c = this->collection();
  InterfacePtr<IChildEnumerator> position;
  InterfacePtr<IUnknown> child;
  EXPECT_EQ(c->EnumerateFromFirst(nullptr), E_INVALIDARG);
  // An empty collection has no first or end position to give, so both requests fail, whereas
  // RemoveFirst below has nothing to do and succeeds.
  EXPECT_EQ(c->EnumerateFromFirst(position.Receive()), E_FAIL);
  EXPECT_EQ(c->EnumerateFromEnd(position.Receive()), E_FAIL);
  EXPECT_EQ(c->GetFirst(child.Receive()), E_FAIL);
  EXPECT_EQ(c->GetLast(child.Receive()), E_FAIL);
  EXPECT_EQ(c->RemoveFirst(), S_OK);
  EXPECT_EQ(c->Append(nullptr), E_INVALIDARG);
  EXPECT_EQ(c->Prepend(nullptr), E_INVALIDARG);

  this->AppendAll(2);
  // Two children have the indexes 0 and 1, so 2 is the first index out of range.
  EXPECT_EQ(c->GetAt(2, child.Receive()), E_INVALIDARG);
  EXPECT_EQ(c->GetAt(-1, child.Receive()), E_INVALIDARG);
  EXPECT_EQ(c->GetAt(0, nullptr), E_INVALIDARG);
  EXPECT_EQ(c->Find(nullptr, position.Receive()), E_INVALIDARG);
  EXPECT_EQ(c->Find(this->child(0), nullptr), E_INVALIDARG);
  // A child that isn't held is a failed search, E_FAIL, while a null child is a bad argument.
  EXPECT_EQ(c->Find(this->child(3), position.Receive()), E_FAIL);
  EXPECT_EQ(c->InsertBefore(nullptr, this->child(2)), E_INVALIDARG);
  EXPECT_EQ(c->InsertBefore(this->End().Get(), nullptr), E_INVALIDARG);
  EXPECT_EQ(this->Order(), "ab");
}

TYPED_TEST(ChildCollectionTest, RefusedChildIsNotHeld) {
  this->owner_->refused = this->child(1);
  EXPECT_EQ(this->collection()->Append(this->child(1)), E_FAIL);
  this->AppendAll(1);
  // The new child must be approved before the old one is removed; otherwise a refusal would leave
  // the collection without a.
  EXPECT_EQ(this->collection()->Replace(this->At(this->child(0)).Get(), this->child(1)), E_FAIL);
  EXPECT_EQ(this->Order(), "a");
  EXPECT_EQ(this->children_[1]->References(), 1);
}

TYPED_TEST(ChildCollectionTest, ReplaceRemovesTheOldChildBeforeAddingTheNew) {
  this->AppendAll(2);
  this->owner_->log.clear();
  auto position = this->At(this->child(1));
  ASSERT_EQ(this->collection()->Replace(position.Get(), this->child(3)), S_OK);
  EXPECT_EQ(this->Order(), "ad");
  // After a replacement the position stands on the new child, unlike after a removal, which makes
  // it invalid.
  EXPECT_EQ(this->Current(position.Get()), "d");
  EXPECT_EQ(this->children_[1]->References(), 1);
  EXPECT_EQ(this->owner_->log, (std::vector<std::string>{"removed b", "added d"}));
}

// A position that names no child of this collection changes nothing.
TYPED_TEST(ChildCollectionTest, RemoveAndReplaceNeedACurrentChildOfThisCollection) {
  this->AppendAll(2);
  Owner<TypeParam>* other = new Owner<TypeParam>();
  other->AddRef();
  // Child a is now in both collections, so the foreign position names a child that this one holds
  // too. Only the collection a position belongs to can tell them apart.
  ASSERT_EQ(other->children.Append(this->child(0)), S_OK);
  InterfacePtr<IChildEnumerator> foreign;
  ASSERT_EQ(other->children.EnumerateFromFirst(foreign.Receive()), S_OK);
  auto invalid = this->At(this->child(0));
  invalid->SkipBack(1);  // before the first child: invalid
  ASSERT_FALSE(invalid->IsValid());

  auto end = this->End();

  struct Case {
    const char* name;
    IChildEnumerator* position;
  } cases[] = {{"end", end.Get()}, {"foreign", foreign.Get()}, {"invalid", invalid.Get()}, {"null", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(this->collection()->RemoveAt(c.position), E_INVALIDARG);
    // Child d would be accepted by the hook, so the refusal comes from the position alone.
    EXPECT_EQ(this->collection()->Replace(c.position, this->child(3)), E_INVALIDARG);
    // The end is a place to insert at; the others are not, although an
    // invalid list position reads like the end.
    if (c.position != end.Get()) {
      EXPECT_EQ(this->collection()->InsertBefore(c.position, this->child(3)), E_INVALIDARG);
    }
    EXPECT_EQ(this->Order(), "ab");
    EXPECT_EQ(this->children_[3]->References(), 1);
  }
  foreign.Release();
  other->Release();
}

TYPED_TEST(ChildCollectionTest, FindGivesTheFirstPlaceOfAChildAddedTwice) {
  this->AppendAll(2);
  // The same child may be held twice: the order is now a, b, a, and a search from the back would
  // stop at the wrong one.
  ASSERT_EQ(this->collection()->Append(this->child(0)), S_OK);
  auto position = this->At(this->child(0));
  EXPECT_EQ(position->Previous(), E_FAIL);  // nothing before it: it is the first
}

TYPED_TEST(ChildCollectionTest, WalksBothWaysThroughTheEndPosition) {
  this->AppendAll(3);
  auto e = this->End();
  EXPECT_FALSE(e->HasCurrent());
  EXPECT_EQ(e->Previous(), S_OK);
  EXPECT_EQ(this->Current(e.Get()), "c");
  EXPECT_EQ(e->Next(), S_OK);  // onto the end position
  EXPECT_TRUE(e->IsValid());
  EXPECT_FALSE(e->HasCurrent());
  // Stepping past the end makes the enumerator invalid. From there Next and Previous keep failing
  // until MoveFirst or MoveEnd sets a new place.
  EXPECT_EQ(e->Next(), E_FAIL);
  EXPECT_FALSE(e->IsValid());
  EXPECT_EQ(e->Next(), E_FAIL);

  EXPECT_EQ(e->MoveFirst(), S_OK);
  // A skip of nothing counts as a failure but keeps the place: the skip of 2 that follows still
  // goes from a to c.
  EXPECT_EQ(e->Skip(0), E_FAIL);
  EXPECT_EQ(e->Skip(2), S_OK);
  EXPECT_EQ(this->Current(e.Get()), "c");
  // A negative count walks backwards, here from c to a.
  EXPECT_EQ(e->Skip(-2), S_OK);
  EXPECT_EQ(this->Current(e.Get()), "a");
  EXPECT_EQ(e->SkipBack(1), E_FAIL);
  EXPECT_FALSE(e->IsValid());
  EXPECT_EQ(e->Previous(), E_FAIL);
  EXPECT_EQ(e->MoveEnd(), S_OK);
  // The end lies one step after c, so three steps back over three children land on a.
  EXPECT_EQ(e->SkipBack(3), S_OK);
  EXPECT_EQ(this->Current(e.Get()), "a");

  InterfacePtr<IChildEnumerator> copy;
  ASSERT_EQ(e->Clone(copy.Receive()), S_OK);
  EXPECT_TRUE(e->IsSamePosition(copy.Get()));
  // The copy moves to b on its own and the original stays on a.
  copy->Next();
  EXPECT_FALSE(e->IsSamePosition(copy.Get()));
  EXPECT_EQ(e->GetCurrent(nullptr), E_INVALIDARG);
}

// Removing the child an enumerator stands on, by any road, leaves the
// enumerator invalid; it never reports a child that took the freed place.
TYPED_TEST(ChildCollectionTest, EnumeratorOfARemovedChildStaysSafe) {
  struct Road {
    const char* name;
    void (*remove)(ChildCollectionBase*, IChildEnumerator* other);
  } roads[] = {
      {"RemoveFirst", [](ChildCollectionBase* c, IChildEnumerator*) { c->RemoveFirst(); }},
      {"another enumerator", [](ChildCollectionBase* c, IChildEnumerator* other) { c->RemoveAt(other); }},
      {"RemoveAll", [](ChildCollectionBase* c, IChildEnumerator*) { c->RemoveAll(); }},
      {"DropAll", [](ChildCollectionBase* c, IChildEnumerator*) { c->DropAll(); }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    // The ways of removing share one fixture, so each starts again from a fresh "ab".
    this->collection()->RemoveAll();
    this->AppendAll(2);
    // Two enumerators stand on a: other may be used to remove it, while held only watches and has
    // to learn of the removal from the collection.
    auto held = this->At(this->child(0));
    auto other = this->At(this->child(0));
    road.remove(&this->owner_->children, other.Get());
    ASSERT_EQ(this->Order().find('a'), std::string::npos);
    // Child d now sits at index 0, where a was. A position that remembered only an index or a
    // freed node would report d as its current child.
    ASSERT_EQ(this->collection()->Prepend(this->child(3)), S_OK);  // may reuse the freed place
    EXPECT_FALSE(held->IsValid());
    EXPECT_FALSE(held->HasCurrent());
    EXPECT_EQ(this->Current(held.Get()), "-");
    EXPECT_EQ(held->Next(), E_FAIL);
    EXPECT_EQ(held->Previous(), E_FAIL);
    EXPECT_EQ(this->collection()->RemoveAt(held.Get()), E_INVALIDARG);
  }
}

// Dropping is for an owner's shutdown: no hook runs, not even for children that
// a child going takes with it (as a closing window takes the windows it owns).
TYPED_TEST(ChildCollectionTest, DropAllReleasesEveryChildWithoutTheHooks) {
  auto* emptying = new EmptyingChild(this->collection());
  // Added first, so that two more children are still in the collection when this one goes and
  // calls RemoveAll.
  ASSERT_EQ(this->collection()->Append(emptying), S_OK);
  emptying->Release();  // the collection holds the last reference
  this->AppendAll(2);
  // Clears the "added" entries, so that an entry found later can only come from dropping.
  this->owner_->log.clear();

  // The nested RemoveAll must find nothing left to remove; if it still saw a and b, it would run
  // OnRemoved for them.
  this->owner_->children.DropAll();
  EXPECT_TRUE(this->collection()->IsEmpty());
  EXPECT_EQ(this->children_[0]->References(), 1);
  EXPECT_EQ(this->children_[1]->References(), 1);
  EXPECT_EQ(this->owner_->log, std::vector<std::string>{});
}

// An enumerator on a child that stays keeps standing on that child, whatever
// is inserted or removed around it.
TYPED_TEST(ChildCollectionTest, EnumeratorFollowsItsChild) {
  this->AppendAll(3);
  // The index of c goes from 2 to 1 with the removal and to 3 with the two insertions, so an
  // enumerator that works by index has to be moved along each time.
  auto onC = this->At(this->child(2));
  auto end = this->End();
  this->collection()->RemoveFirst();
  this->collection()->Prepend(this->child(3));
  this->collection()->Prepend(this->child(0));
  EXPECT_EQ(this->Order(), "adbc");
  EXPECT_EQ(this->Current(onC.Get()), "c");
  // The end moves as well: the count grows from 3 to 4, and a position left at index 3 would now
  // stand on c.
  EXPECT_FALSE(end->HasCurrent());
  EXPECT_EQ(end->Previous(), S_OK);
  EXPECT_EQ(this->Current(end.Get()), "c");
}

TYPED_TEST(ChildCollectionTest, PositionFaceMatchesTheVariant) {
  this->AppendAll(1);
  auto e = this->At(this->child(0));
  InterfacePtr<IChildPosition> node;
  InterfacePtr<IChildArrayPosition> index;
  // The array's enumerator answers for an index and the list's for a node, each refusing the
  // other's interface, so a caller can tell which variant it has.
  const bool array = std::is_same_v<TypeParam, ChildArray>;
  EXPECT_EQ(SUCCEEDED(node.QueryFrom(e.Get())), !array);
  EXPECT_EQ(SUCCEEDED(index.QueryFrom(e.Get())), array);
  if (array) {
    EXPECT_EQ(index->GetIndex(), 0);
  }
}

TYPED_TEST(ChildCollectionTest, IndexLookupsFollowEveryChangeWhicheverWayTheyWalk) {
  // Containers and the builder walk children by index: in order over many
  // children, backwards, and at random between changes.
  constexpr long kCount = 100000;
  auto* c = this->collection();
  std::vector<CountedObject*> made;
  std::vector<IUnknown*> expected;
  // Four of the eight changes below insert a new child, so eight spare objects are more than
  // enough.
  for (long i = 0; i < kCount + 8; ++i) made.push_back(CountedObject::Create());
  for (long i = 0; i < kCount; ++i) {
    ASSERT_EQ(c->Append(made[i]->AsUnknown()), S_OK);
    expected.push_back(made[i]->AsUnknown());
  }
  // Compares one place with the plain vector that mirrors the collection; every change below has
  // to be made to both.
  const auto check = [&](long index) {
    InterfacePtr<IUnknown> at;
    ASSERT_EQ(c->GetAt(index, at.Receive()), S_OK) << index;
    ASSERT_EQ(at.Get(), expected[index]) << index;
  };
  for (long i = 0; i < kCount; ++i) check(i);
  for (long i = kCount - 1; i >= 0; --i) check(i);

  // The fixed seed makes a failing run repeatable.
  std::mt19937 random(7);
  const auto anywhere = [&] { return std::uniform_int_distribution<long>(0, c->GetCount() - 1)(random); };
  long spare = kCount;
  for (int change = 0; change < 8; ++change) {
    const long index = anywhere();
    // If the collection remembers its last lookup, that place is now the one about to change, and
    // a stale memory would give a wrong child in the checks that follow.
    check(index);  // the place last looked at, then changed
    InterfacePtr<IChildEnumerator> position;
    ASSERT_EQ(c->Find(expected[index], position.Receive()), S_OK);
    // Over eight rounds each of the four kinds of change happens twice.
    switch (change % 4) {
      case 0:
        ASSERT_EQ(c->InsertBefore(position.Get(), made[spare]->AsUnknown()), S_OK);
        // spare moves on only here, after the collection has been given the same object.
        expected.insert(expected.begin() + index, made[spare++]->AsUnknown());
        break;
      case 1:
        ASSERT_EQ(c->RemoveAt(position.Get()), S_OK);
        expected.erase(expected.begin() + index);
        break;
      case 2:
        ASSERT_EQ(c->Prepend(made[spare]->AsUnknown()), S_OK);
        expected.insert(expected.begin(), made[spare++]->AsUnknown());
        break;
      default:
        ASSERT_EQ(c->RemoveFirst(), S_OK);
        expected.erase(expected.begin());
        break;
    }
    ASSERT_EQ(c->GetCount(), static_cast<long>(expected.size()));
    // Looks next to the change, where a shift by one would show first, then at both ends and at
    // random. The test below drops places that don't exist, such as -1 when the index was 0.
    for (const long place : {index - 1, index, index + 1, 0L, c->GetCount() - 1, anywhere()}) {
      if (place >= 0 && place < c->GetCount()) check(place);
    }
  }
  InterfacePtr<IUnknown> none;
  EXPECT_EQ(c->GetAt(c->GetCount(), none.Receive()), E_INVALIDARG);
  EXPECT_EQ(c->GetAt(-1, none.Receive()), E_INVALIDARG);
  // The collection lets go first, then the test gives back the references that Create gave it.
  c->RemoveAll();
  for (CountedObject* object : made) object->Release();
}

TEST(ChildContainerTest, AnswersTheContainerAndLivesWhileAnEnumeratorHoldsIt) {
  InterfacePtr<IComponentContainer> container;
  ASSERT_EQ(ChildContainer::Create(container.Receive()), S_OK);
  CountedObject* child = CountedObject::Create();
  // Taken while the child is certain to exist, because it is read after the child may be gone.
  auto destroyed = child->destroyedFlag();
  ASSERT_EQ(container->Append(child->AsUnknown()), S_OK);
  // From here the container alone keeps the child alive, so the flag also tells whether the
  // container still exists.
  child->Release();

  InterfacePtr<IChildPosition> notAnswered;
  EXPECT_EQ(notAnswered.QueryFrom(container.Get()), E_NOINTERFACE);
  InterfacePtr<IChildEnumerator> e;
  ASSERT_EQ(container->EnumerateFromFirst(e.Receive()), S_OK);
  // The enumerator is now the last holder: the container and its child must survive this release
  // and go with the enumerator's.
  container.Release();
  EXPECT_FALSE(*destroyed);
  e.Release();
  EXPECT_TRUE(*destroyed);
}

}  // namespace
