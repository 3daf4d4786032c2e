// Common values, subsets and deep copies of bags.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "NewBag.h"
#include "foundation/PropertyBag.h"
#include "foundation/PropertyBagTools.h"
#include "foundation/ValueSets.h"

namespace {

using testsupport::NewBag;

InterfacePtr<IPropertyBagTools> Tools() {
  InterfacePtr<IPropertyBagTools> tools;
  EXPECT_EQ(PropertyBagTools::Create(tools.Receive()), S_OK);
  return tools;
}

// Returns a raw pointer that carries the reference made by Create. The caller has to adopt it into
// an InterfacePtr, or the set is never released.
template <class T>
IValueSet<T>* Set(std::vector<T> values) {
  IValueSet<T>* set = nullptr;
  ValueSet<T>::Create(std::move(values), &set);
  return set;
}

template <class T>
IValueRange<T>* Range(T low, T high) {
  IValueRange<T>* range = nullptr;
  ValueRange<T>::Create(low, high, &range);
  return range;
}

// A property named "a" or "b", made by a setter on a scratch bag.
using Setter = std::function<void(ITypedPropertyBag*, const char*)>;

// The local bag pointer is gone on return, so the tests rely on the property staying usable
// without it.
InterfacePtr<ITypedProperty> Property(const Setter& set, const char* name) {
  auto bag = NewBag();
  set(bag.Get(), name);
  InterfacePtr<ITypedProperty> p;
  EXPECT_EQ(bag->GetProperty(name, p.Receive()), S_OK);
  return p;
}

// Each of these makers captures the value and leaves the name open, so one maker can serve either
// side of a comparison. Nothing is stored until Property runs the setter.
Setter Int32(LONG v) { return [v](ITypedPropertyBag* b, const char* n) { b->SetInt32(n, v); }; }
Setter UInt32(ULONG v) { return [v](ITypedPropertyBag* b, const char* n) { b->SetUInt32(n, v); }; }
Setter Double(double v) { return [v](ITypedPropertyBag* b, const char* n) { b->SetDouble(n, v); }; }
// Only the pointer is captured, so the text must outlive the setter; the string literals passed
// below do.
Setter String(const char* v) { return [v](ITypedPropertyBag* b, const char* n) { b->SetString(n, v); }; }
// A new set is made each time the setter runs. Adopting it drops the local reference when the
// lambda ends, which leaves the set to the bag that stored it.
Setter Int32Set(std::vector<LONG> v) {
  return [v](ITypedPropertyBag* b, const char* n) {
    auto set = InterfacePtr<IInt32Set>::Adopt(Set(v));
    b->SetInt32Set(n, set.Get());
  };
}
Setter UInt32Set(std::vector<ULONG> v) {
  return [v](ITypedPropertyBag* b, const char* n) {
    auto set = InterfacePtr<IUInt32Set>::Adopt(Set(v));
    b->SetUInt32Set(n, set.Get());
  };
}
Setter Int32Range(LONG low, LONG high) {
  return [=](ITypedPropertyBag* b, const char* n) {
    auto range = InterfacePtr<IInt32Range>::Adopt(Range(low, high));
    b->SetInt32Range(n, range.Get());
  };
}
Setter DoubleRange(double low, double high) {
  return [=](ITypedPropertyBag* b, const char* n) {
    auto range = InterfacePtr<IDoubleRange>::Adopt(Range(low, high));
    b->SetDoubleRange(n, range.Get());
  };
}

// A property of another kind gives an empty vector, so a wrong kind shows up as a failed
// comparison and the null set is never read.
std::vector<LONG> Int32Values(ITypedProperty* p) {
  InterfacePtr<IInt32Set> set;
  std::vector<LONG> values;
  if (SUCCEEDED(p->GetInt32Set(set.Receive()))) ReadValues(set.Get(), values);
  return values;
}

TEST(PropertyBagTools, CommonValueTable) {
  struct Case {
    const char* what;
    Setter a, b;
    ULONG kind;  // 0: no common value
    std::function<void(ITypedProperty*)> check;
  };
  // The inner lambda must capture the number by value, because it runs from the table long after
  // the outer call has returned.
  auto isInt32 = [](LONG expected) {
    return [expected](ITypedProperty* p) {
      LONG v = 0;
      EXPECT_EQ(p->GetInt32(&v), S_OK);
      EXPECT_EQ(v, expected);
    };
  };
  // Serves the rows with no common value, and also the double rows, where only the name and kind
  // of the result are checked.
  auto none = [](ITypedProperty*) {};
  // A result with one value shrinks to a scalar: {1, 2} with 2..5 gives int32 2, not a set. The
  // order of the arguments matters: a set followed by its scalar has a common value, the same pair
  // the other way round has none. Values of different families never match.
  const Case cases[] = {
      {"equal int32", Int32(4), Int32(4), kPropertyInt32, isInt32(4)},
      {"unequal int32", Int32(4), Int32(5), 0, none},
      {"int32 against uint32", Int32(4), UInt32(4), 0, none},
      {"strings match case-sensitively", String("cbr"), String("CBR"), 0, none},
      {"equal doubles", Double(1.5), Double(1.5), kPropertyDouble, none},
      {"set {1,2} and range 2..5", Int32Set({1, 2}), Int32Range(2, 5), kPropertyInt32, isInt32(2)},
      {"range 2..5 and set {1,2}", Int32Range(2, 5), Int32Set({1, 2}), kPropertyInt32, isInt32(2)},
      {"ranges 1..3 and 3..9", Int32Range(1, 3), Int32Range(3, 9), kPropertyInt32, isInt32(3)},
      {"ranges 1..5 and 3..9", Int32Range(1, 5), Int32Range(3, 9), kPropertyInt32Range,
       [](ITypedProperty* p) {
         // The overlap takes the larger minimum and the smaller maximum: 1..5 with 3..9 gives
         // 3..5.
         InterfacePtr<IInt32Range> r;
         ASSERT_EQ(p->GetInt32Range(r.Receive()), S_OK);
         LONG low = 0, high = 0;
         r->GetMinimum(&low);
         r->GetMaximum(&high);
         EXPECT_EQ(low, 3);
         EXPECT_EQ(high, 5);
       }},
      {"disjoint ranges", Int32Range(1, 2), Int32Range(3, 9), 0, none},
      {"scalar first, set second", Int32(5), Int32Set({5}), 0, none},
      {"set first, scalar second", Int32Set({5}), Int32(5), kPropertyInt32, isInt32(5)},
      {"set without the scalar", Int32Set({4, 6}), Int32(5), 0, none},
      {"two sets in the second set's order", Int32Set({1, 2, 3}), Int32Set({3, 9, 1}), kPropertyInt32Set,
       [&](ITypedProperty* p) { EXPECT_EQ(Int32Values(p), (std::vector<LONG>{3, 1})); }},
      {"two sets with one value in common", Int32Set({1, 2}), Int32Set({2, 7}), kPropertyInt32,
       isInt32(2)},
      {"sets of two families", Int32Set({1}), UInt32Set({1}), 0, none},
      {"double range and scalar", DoubleRange(0.5, 1.5), Double(1.0), kPropertyDouble, none},
      {"set and a range of another family", Int32Set({1}), DoubleRange(0, 2), 0, none},
  };
  auto tools = Tools();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto a = Property(c.a, "a");
    auto b = Property(c.b, "b");
    InterfacePtr<ITypedProperty> common;
    HRESULT hr = tools->CommonValue(a.Get(), b.Get(), common.Receive());
    // These rows end here, since a failed comparison leaves no property to look at.
    if (c.kind == 0) {
      EXPECT_EQ(hr, E_FAIL);
      continue;
    }
    ASSERT_EQ(hr, S_OK);
    // The result is named after the first property, whichever side its value came from.
    EXPECT_STREQ(common->GetName(), "a");
    EXPECT_EQ(common->GetType(), c.kind);
    c.check(common.Get());
  }
}

TEST(PropertyBagTools, BagsAreCommonOnlyAsTheSameObject) {
  auto tools = Tools();
  auto inner = NewBag();
  auto twin = NewBag();
  auto holder = NewBag();
  holder->SetBag("x", inner.Get());
  holder->SetBag("y", inner.Get());
  // Both inner bags are empty and so equal in content; only their identity tells "x" and "y" from
  // "z".
  holder->SetBag("z", twin.Get());
  InterfacePtr<ITypedProperty> x, y, z;
  holder->GetProperty("x", x.Receive());
  holder->GetProperty("y", y.Receive());
  holder->GetProperty("z", z.Receive());
  EXPECT_EQ(tools->ArePropertiesEqual(x.Get(), y.Get()), S_OK);
  EXPECT_EQ(tools->ArePropertiesEqual(x.Get(), z.Get()), E_FAIL);
}

TEST(PropertyBagTools, IsSubsetSplitsCommonAndDifferingProperties) {
  auto tools = Tools();
  auto a = NewBag();
  auto b = NewBag();
  a->SetUInt32("avgBitrate", 20000);
  a->SetString("name", "Modem");
  a->SetInt32("only in a", 1);
  auto set = InterfacePtr<IInt32Set>::Adopt(Set<LONG>({1, 2, 3}));
  a->SetInt32("width", 2);
  // Scalar first finds nothing in common, so this property matches only because the set is also
  // tried first. The common bag then holds the scalar 2, not the set.
  b->SetInt32Set("width", set.Get());  // asked in both orders: the set holds 2
  b->SetUInt32("avgBitrate", 20000);
  b->SetString("name", "Other");
  auto nestedA = NewBag();
  auto nestedB = NewBag();
  nestedA->SetString("audioMode", "stereo");
  nestedB->SetString("audioMode", "stereo");
  // A property found only in the second nested bag does not stop the first from being its subset,
  // and it does not appear in the common bag.
  nestedB->SetString("extra", "ignored");
  a->SetBag("streamContext", nestedA.Get());
  b->SetBag("streamContext", nestedB.Get());

  InterfacePtr<ITypedPropertyBag> common, differing;
  // E_FAIL means that some property of the first bag has no match. Both result bags are still
  // delivered.
  EXPECT_EQ(tools->IsSubset(a.Get(), b.Get(), common.Receive(), differing.Receive()), E_FAIL);
  ASSERT_TRUE(common.IsSet());
  ASSERT_TRUE(differing.IsSet());
  EXPECT_EQ(common->GetCount(), 3u);  // avgBitrate, streamContext, width
  LONG width = 0;
  EXPECT_EQ(common->GetInt32("width", &width), S_OK);
  EXPECT_EQ(width, 2);
  InterfacePtr<ITypedPropertyBag> nestedCommon;
  ASSERT_EQ(common->GetBag("streamContext", nestedCommon.Receive()), S_OK);
  EXPECT_EQ(nestedCommon->GetCount(), 1u);
  EXPECT_EQ(differing->GetCount(), 2u);  // name, only in a
  const char* name = nullptr;
  EXPECT_EQ(differing->GetString("name", &name), S_OK);
  // Where the values differ, the differing bag keeps the first bag's value, "Modem" and not
  // "Other".
  EXPECT_STREQ(name, "Modem");

  // Equality has to hold in both directions: the first is a subset of the second, but "extra"
  // exists only in the second until the next line adds it.
  EXPECT_EQ(tools->AreEqual(nestedA.Get(), nestedB.Get()), E_FAIL);
  nestedA->SetString("extra", "ignored");
  EXPECT_EQ(tools->AreEqual(nestedA.Get(), nestedB.Get()), S_OK);

  auto empty = NewBag();
  // An empty first bag ends with the walk's end code. The common bag is new and empty, and the
  // differing pointer is cleared although it held a bag from the call above.
  EXPECT_EQ(tools->IsSubset(empty.Get(), b.Get(), common.Receive(), differing.Receive()), kPropertyEnumEnd);
  ASSERT_TRUE(common.IsSet());
  EXPECT_EQ(common->GetCount(), 0u);
  EXPECT_FALSE(differing.IsSet());
}

TEST(PropertyBagTools, DeepCopyCopiesNestedBagsAndSharesOtherObjects) {
  auto tools = Tools();
  auto source = NewBag();
  auto nested = NewBag();
  nested->SetUInt32("quality", 70);
  auto set = InterfacePtr<IUInt32Set>::Adopt(Set<ULONG>({1}));
  source->SetBag("streamContext", nested.Get());
  source->SetUInt32Set("rates", set.Get());
  source->SetString("name", "Modem");

  InterfacePtr<ITypedPropertyBag> copy;
  // A full copy reports the end code of its walk, not S_OK, so callers must not compare the result
  // with S_OK.
  EXPECT_EQ(tools->DeepCopy(source.Get(), copy.Receive()), kPropertyEnumEnd);
  ASSERT_TRUE(copy.IsSet());
  // AreEqual compares nested bags by content: it accepts the copy although its nested bag is
  // another object, which ArePropertiesEqual would refuse.
  EXPECT_EQ(tools->AreEqual(source.Get(), copy.Get()), S_OK);
  InterfacePtr<ITypedPropertyBag> copiedNested;
  ASSERT_EQ(copy->GetBag("streamContext", copiedNested.Receive()), S_OK);
  EXPECT_NE(copiedNested.Get(), nested.Get());
  // Writing to the copy's nested bag must leave the source's at 70.
  copiedNested->SetUInt32("quality", 10);
  ULONG quality = 0;
  nested->GetUInt32("quality", &quality);
  EXPECT_EQ(quality, 70u);
  InterfacePtr<IUInt32Set> copiedSet;
  copy->GetUInt32Set("rates", copiedSet.Receive());
  // The set is shared, so a change made to it through one bag would show in the other.
  EXPECT_EQ(copiedSet.Get(), set.Get());
  source->SetString("name", "Changed");
  const char* name = nullptr;
  copy->GetString("name", &name);
  EXPECT_STREQ(name, "Modem");

  auto empty = NewBag();
  // Copying an empty bag reports E_FAIL but still delivers a new, empty bag, replacing the one
  // held from before.
  EXPECT_EQ(tools->DeepCopy(empty.Get(), copy.Receive()), E_FAIL);
  ASSERT_TRUE(copy.IsSet());
  EXPECT_EQ(copy->GetCount(), 0u);
  EXPECT_EQ(tools->DeepCopy(source.Get(), nullptr), E_POINTER);
}

}  // namespace
