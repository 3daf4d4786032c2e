// The typed property bag: typed access without conversion, name order,
// live properties and walks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NewBag.h"
#include "foundation/PropertyBag.h"
#include "foundation/ValueSets.h"

namespace {

using testsupport::NewBag;

// Returns the names in the order of the walk, so a comparison with the result checks order as well
// as content. With bagsOnly the walk comes from EnumerateBags.
std::vector<std::string> Names(ITypedPropertyBag* bag, bool bagsOnly = false) {
  InterfacePtr<ITypedPropertyEnumerator> walk;
  EXPECT_EQ(bagsOnly ? bag->EnumerateBags(walk.Receive()) : bag->Enumerate(walk.Receive()), S_OK);
  std::vector<std::string> names;
  InterfacePtr<ITypedProperty> p;
  // The loop has two exits: First fails on an empty bag, and Next answers kPropertyEnumEnd after
  // the last property. The end code is compared by name, so the loop does not depend on SUCCEEDED
  // rejecting it.
  for (HRESULT hr = walk->First(p.Receive()); SUCCEEDED(hr) && hr != kPropertyEnumEnd;
       hr = walk->Next(p.Receive())) {
    names.push_back(p->GetName());
  }
  return names;
}

TEST(PropertyBag, EveryKindReadsBackOnlyUnderItsOwnKind) {
  auto bag = NewBag();
  InterfacePtr<IInt32Set> set;
  ValueSet<LONG>::Create({1, 2}, set.Receive());
  InterfacePtr<IUInt32Range> range;
  ValueRange<ULONG>::Create(1, 9, range.Receive());
  auto nested = NewBag();
  ASSERT_EQ(bag->SetBool("bool", TRUE), S_OK);
  ASSERT_EQ(bag->SetInt32("int32", -5), S_OK);
  ASSERT_EQ(bag->SetUInt32("uint32", 5), S_OK);
  ASSERT_EQ(bag->SetInt64("int64", 0x123456789ALL), S_OK);
  ASSERT_EQ(bag->SetDouble("double", 2.5), S_OK);
  ASSERT_EQ(bag->SetString("string", "text"), S_OK);
  ASSERT_EQ(bag->SetInt32Set("set", set.Get()), S_OK);
  ASSERT_EQ(bag->SetValue9("nine", 9), S_OK);
  ASSERT_EQ(bag->SetUInt32Range("range", range.Get()), S_OK);
  ASSERT_EQ(bag->SetValue13("thirteen", 13), S_OK);
  ASSERT_EQ(bag->SetBag("bag", nested.Get()), S_OK);
  EXPECT_EQ(bag->GetCount(), 11u);

  // The kinds are written as numbers, so a renumbered kind fails the GetType check even while
  // setters and getters still agree with each other.
  struct Case {
    const char* name;
    ULONG kind;
  } cases[] = {{"bool", 1}, {"int32", 2}, {"uint32", 3}, {"int64", 4}, {"double", 5}, {"string", 6},
               {"set", 7}, {"nine", 9}, {"range", 12}, {"thirteen", 13}, {"bag", 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InterfacePtr<ITypedProperty> p;
    ASSERT_EQ(bag->GetProperty(c.name, p.Receive()), S_OK);
    EXPECT_EQ(p->GetType(), c.kind);
    // Reading under every other scalar kind fails and leaves the value alone.
    BOOL b = 77;
    // 77 differs from each scalar stored above, so a target that was overwritten cannot pass for
    // an untouched one. The targets are declared inside the loop and start afresh for each name.
    LONG i = 77;
    ULONG u = 77;
    LONGLONG l = 77;
    double d = 77;
    const char* s = "untouched";
    // The expected outcome follows from the kind. For "uint32", kind 3, only GetUInt32 may
    // succeed, although its 5 would fit the other numeric types too; for kinds 7 to 16 all six
    // reads must fail.
    EXPECT_EQ(SUCCEEDED(bag->GetBool(c.name, &b)), c.kind == 1);
    EXPECT_EQ(SUCCEEDED(bag->GetInt32(c.name, &i)), c.kind == 2);
    EXPECT_EQ(SUCCEEDED(bag->GetUInt32(c.name, &u)), c.kind == 3);
    EXPECT_EQ(SUCCEEDED(bag->GetInt64(c.name, &l)), c.kind == 4);
    EXPECT_EQ(SUCCEEDED(bag->GetDouble(c.name, &d)), c.kind == 5);
    EXPECT_EQ(SUCCEEDED(bag->GetString(c.name, &s)), c.kind == 6);
    // The matching reader is left out because it did write its target: for "int32", i is now -5.
    if (c.kind != 1) { EXPECT_EQ(b, 77); }
    if (c.kind != 2) { EXPECT_EQ(i, 77); }
    if (c.kind != 3) { EXPECT_EQ(u, 77u); }
    if (c.kind != 4) { EXPECT_EQ(l, 77); }
    if (c.kind != 5) { EXPECT_EQ(d, 77); }
    if (c.kind != 6) { EXPECT_STREQ(s, "untouched"); }
  }
  BOOL b = 0;
  LONG i = 0;
  ULONG u = 0;
  LONGLONG l = 0;
  double d = 0;
  const char* s = nullptr;
  EXPECT_EQ(bag->GetBool("bool", &b), S_OK);
  EXPECT_EQ(b, TRUE);
  EXPECT_EQ(bag->GetInt32("int32", &i), S_OK);
  EXPECT_EQ(i, -5);
  EXPECT_EQ(bag->GetUInt32("uint32", &u), S_OK);
  EXPECT_EQ(u, 5u);
  EXPECT_EQ(bag->GetInt64("int64", &l), S_OK);
  EXPECT_EQ(l, 0x123456789ALL);
  EXPECT_EQ(bag->GetDouble("double", &d), S_OK);
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(bag->GetString("string", &s), S_OK);
  EXPECT_STREQ(s, "text");
  EXPECT_EQ(bag->GetValue9("nine", &u), S_OK);
  EXPECT_EQ(u, 9u);
  // Both kinds carry a ULONG, but a shared value type is not enough: the kind itself has to match.
  EXPECT_EQ(bag->GetValue13("nine", &u), E_FAIL);
  EXPECT_EQ(bag->GetValue13("thirteen", &u), S_OK);
  EXPECT_EQ(u, 13u);
  InterfacePtr<IInt32Set> gotSet;
  EXPECT_EQ(bag->GetInt32Set("set", gotSet.Receive()), S_OK);
  // The bag hands back the very object that was stored, not an equal copy; the nested bag below is
  // held to the same rule.
  EXPECT_EQ(gotSet.Get(), set.Get());
  InterfacePtr<IUInt32Set> wrongSet;
  EXPECT_EQ(bag->GetUInt32Set("set", wrongSet.Receive()), E_FAIL);
  InterfacePtr<ITypedPropertyBag> gotBag;
  EXPECT_EQ(bag->GetBag("bag", gotBag.Receive()), S_OK);
  EXPECT_EQ(gotBag.Get(), nested.Get());
  InterfacePtr<IUnknown> notObject;
  // A bag is stored under its own kind, so it cannot be read through the general object getter,
  // even with an IUnknown target.
  EXPECT_EQ(bag->GetObject("bag", notObject.Receive()), E_FAIL);
  EXPECT_EQ(bag->GetUInt32("absent", &u), E_FAIL);
  // Name and kind match here, so E_POINTER comes from the null target alone; a missing name or
  // wrong kind gives E_FAIL.
  EXPECT_EQ(bag->GetUInt32("uint32", nullptr), E_POINTER);
}

TEST(PropertyBag, ASetReplacesAnyKindUnderTheName) {
  auto bag = NewBag();
  bag->SetUInt32("width", 5);
  LONG width = 0;
  EXPECT_EQ(bag->GetInt32("width", &width), E_FAIL);
  // The new value takes over the name together with its kind. The count of 1 below shows that the
  // uint32 entry was replaced and not kept beside the int32 one.
  EXPECT_EQ(bag->SetInt32("width", 5), S_OK);
  EXPECT_EQ(bag->GetInt32("width", &width), S_OK);
  EXPECT_EQ(width, 5);
  EXPECT_EQ(bag->GetCount(), 1u);
  const char* text = "x";
  // A null string is stored as an empty one, so the later read succeeds. The "x" in text shows
  // that the read really wrote its target.
  bag->SetString("name", nullptr);
  EXPECT_EQ(bag->GetString("name", &text), S_OK);
  EXPECT_STREQ(text, "");
}

TEST(PropertyBag, NamesAreOrderedByBytesAndCaseMatters) {
  auto bag = NewBag();
  for (const char* name : {"ab", "a", "B", "name", "Name", "\xE9t\xE9"}) bag->SetBool(name, 1);
  // Upper case sorts before lower case (B is 0x42, a is 0x61) and a prefix before the longer name.
  // Byte 0xE9 must compare as 233: as a signed char it would be -23 and its name would come first.
  EXPECT_EQ(Names(bag.Get()),
            (std::vector<std::string>{"B", "Name", "a", "ab", "name", "\xE9t\xE9"}));
  EXPECT_EQ(bag->Remove("Name"), S_OK);
  // A second removal fails, and "name" is not taken for "Name": six names less one leaves five.
  EXPECT_EQ(bag->Remove("Name"), E_FAIL);
  EXPECT_EQ(bag->GetCount(), 5u);
  EXPECT_EQ(bag->Clear(), S_OK);
  EXPECT_EQ(bag->GetCount(), 0u);
}

TEST(PropertyBag, WalksEndWithTheirCodesAndBagWalksSkipOtherKinds) {
  auto bag = NewBag();
  InterfacePtr<ITypedPropertyEnumerator> walk;
  ASSERT_EQ(bag->Enumerate(walk.Receive()), S_OK);
  InterfacePtr<ITypedProperty> p;
  // Creating a walk over an empty bag succeeds; only First reports that there is nothing, with
  // E_FAIL and not with the end code.
  EXPECT_EQ(walk->First(p.Receive()), E_FAIL);
  EXPECT_FALSE(p.IsSet());

  auto nested = NewBag();
  bag->SetBag("z", nested.Get());
  bag->SetUInt32("m", 1);
  bag->SetBag("c", nested.Get());
  EXPECT_EQ(Names(bag.Get(), true), (std::vector<std::string>{"c", "z"}));
  ASSERT_EQ(bag->EnumerateBags(walk.Receive()), S_OK);
  // The count covers the whole bag, "m" included, even for a walk that visits only "c" and "z". It
  // cannot serve as the number of steps.
  EXPECT_EQ(walk->GetCount(), 3u);
  ASSERT_EQ(walk->First(p.Receive()), S_OK);
  ASSERT_EQ(walk->Next(p.Receive()), S_OK);
  EXPECT_STREQ(p->GetName(), "z");
  // Current repeats the property last reached without moving on. Once Next has run off the end
  // there is no such property, and Current fails.
  EXPECT_EQ(walk->Current(p.Receive()), S_OK);
  EXPECT_STREQ(p->GetName(), "z");
  EXPECT_EQ(walk->Next(p.Receive()), kPropertyEnumEnd);
  EXPECT_EQ(walk->Current(p.Receive()), E_FAIL);
  // The walk keeps its bag alive.
  bag.Release();
  EXPECT_EQ(walk->GetCount(), 3u);
}

TEST(PropertyBag, APropertyIsALiveViewAndSetPropertyStoresACopy) {
  auto bag = NewBag();
  bag->SetUInt32("rate", 20);
  InterfacePtr<ITypedProperty> rate;
  ASSERT_EQ(bag->GetProperty("rate", rate.Receive()), S_OK);
  // The write goes through to the bag, which then reads 30. The property keeps its kind, so the
  // int32 write after it is refused and changes nothing.
  EXPECT_EQ(rate->SetUInt32(30), S_OK);
  EXPECT_EQ(rate->SetInt32(40), E_FAIL);
  ULONG value = 0;
  bag->GetUInt32("rate", &value);
  EXPECT_EQ(value, 30u);

  auto other = NewBag();
  ASSERT_EQ(other->SetProperty(rate.Get()), S_OK);
  // The copy was taken at 30, so this later write to the original must not reach the other bag.
  rate->SetUInt32(50);
  other->GetUInt32("rate", &value);
  EXPECT_EQ(value, 30u);

  bag->SetValue9("nine", 9);
  InterfacePtr<ITypedProperty> nine;
  bag->GetProperty("nine", nine.Receive());
  // SetProperty does not accept kind 9, although SetValue9 stores it directly. The refusal adds
  // nothing: the count stays at 1.
  EXPECT_EQ(other->SetProperty(nine.Get()), E_FAIL);
  EXPECT_EQ(other->GetCount(), 1u);
  // The pointer held a property before this call, and the failed lookup leaves it empty.
  EXPECT_EQ(bag->GetProperty("absent", nine.Receive()), E_FAIL);
  EXPECT_FALSE(nine.IsSet());
}

TEST(PropertyBag, AnswersOnlyItsOwnInterfaces) {
  auto bag = NewBag();
  // This marker shows that a refused interface leaves the out pointer as it was and does not null
  // it. Callers have to go by the result, not by the pointer.
  void* out = reinterpret_cast<void*>(0x1234);
  EXPECT_EQ(bag->QueryInterface(IID_ITypedProperty, &out), E_FAIL);
  EXPECT_EQ(out, reinterpret_cast<void*>(0x1234));
  EXPECT_EQ(bag->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
  InterfacePtr<IUnknown> identity;
  EXPECT_EQ(bag->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(identity.Receive())), S_OK);
  InterfacePtr<ITypedPropertyBag> again;
  // Going to IUnknown and back must give the same bag pointer.
  EXPECT_EQ(again.QueryFrom(identity.Get()), S_OK);
  EXPECT_EQ(again.Get(), bag.Get());
}

TEST(ValueSets, EmptyEndsFailAndLeaveTheValueAlone) {
  InterfacePtr<IInt32Set> set;
  ValueSet<LONG>::Create({}, set.Receive());
  LONG value = 42;
  EXPECT_EQ(set->Front(&value), E_FAIL);
  EXPECT_EQ(set->Back(&value), E_FAIL);
  EXPECT_EQ(set->PopFront(&value), E_FAIL);
  EXPECT_EQ(set->PopBack(&value), E_FAIL);
  EXPECT_EQ(value, 42);
  EXPECT_TRUE(set->IsEmpty());

  // The pushes build 1, 2, 3 from both ends. Taking one from each end must give 1 and 3 and leave
  // only the 2.
  set->PushBack(2);
  set->PushFront(1);
  set->PushBack(3);
  EXPECT_EQ(set->PopFront(&value), S_OK);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(set->PopBack(&value), S_OK);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(set->GetCount(), 1u);
}

TEST(ValueSets, IntersectKeepsTheOtherSetsOrder) {
  InterfacePtr<IUInt32Set> mine, theirs, common;
  ValueSet<ULONG>::Create({1, 2, 3, 4}, mine.Receive());
  ValueSet<ULONG>::Create({4, 9, 2}, theirs.Receive());
  // The result follows the argument's order: {1, 2, 3, 4} with {4, 9, 2} gives {4, 2}. FirstCommon
  // goes by the set it is called on and so answers 2, not 4.
  ASSERT_EQ(mine->Intersect(theirs.Get(), common.Receive()), S_OK);
  std::vector<ULONG> values;
  ReadValues(common.Get(), values);
  EXPECT_EQ(values, (std::vector<ULONG>{4, 2}));
  ULONG first = 0;
  EXPECT_EQ(mine->FirstCommon(theirs.Get(), &first), S_OK);
  EXPECT_EQ(first, 2u);

  InterfacePtr<IUInt32Set> apart;
  ValueSet<ULONG>::Create({7}, apart.Receive());
  // Having nothing in common is a failure, not an empty set, and it clears the result left by the
  // earlier call.
  EXPECT_EQ(mine->Intersect(apart.Get(), common.Receive()), E_FAIL);
  EXPECT_FALSE(common.IsSet());
  EXPECT_EQ(mine->FirstCommon(apart.Get(), &first), E_FAIL);
}

}  // namespace
