/*
 * Checks that a map from names to objects holds one reference per entry, replaces the object of a
 * name already present, and can ignore case.
 */
#include "core/collections/NamedObjectMap.h"

#include <gtest/gtest.h>

#include "core/com/AggregatableObject.h"
#include "interfaces/Component.h"

namespace {

class Thing final : public MultiInterfaceObject<IParentMoved> {
 public:
  HRESULT STDMETHODCALLTYPE ParentMoved() override { return S_OK; }
  IUnknown* AsUnknown() { return static_cast<AggregatableObject*>(this); }
};

TEST(NamedObjectMapTest, SetAtReplacesTheObjectOfAnExistingNameAndHoldsEachOnce) {
  Thing a, b;
  // This reference keeps the count of an object on the stack above zero when the map lets go of
  // it.
  a.AddRef();
  b.AddRef();
  {
    NamedObjectMap map;
    EXPECT_EQ(map.SetAt("zeta", a.AsUnknown()), S_OK);
    EXPECT_EQ(map.SetAt("alpha", a.AsUnknown()), S_OK);
    EXPECT_EQ(map.SetAt("zeta", b.AsUnknown()), S_OK);
    EXPECT_EQ(map.GetCount(), 2u);
    // Both names held a until "zeta" was given b, which leaves the test's reference and the one
    // for "alpha".
    EXPECT_EQ(a.RefCount(), 2);
    EXPECT_EQ(b.RefCount(), 2);

    IUnknown* found = nullptr;
    ASSERT_TRUE(map.Lookup("zeta", &found));
    EXPECT_EQ(found, b.AsUnknown());
    // Lookup adds a reference for the caller, who must release it.
    found->Release();
    EXPECT_FALSE(map.Lookup("Zeta", &found));  // case-sensitive by default
    EXPECT_FALSE(map.Lookup("beta", &found));
  }
  EXPECT_EQ(a.RefCount(), 1);
  EXPECT_EQ(b.RefCount(), 1);
}

TEST(NamedObjectMapTest, CaseInsensitiveMapFindsAnyCaseAndKeepsOneEntry) {
  Thing a;
  a.AddRef();
  NamedObjectMap map(false);
  for (const char* name : {"Bravo", "alpha", "charlie", "BRAVO"}) map.SetAt(name, a.AsUnknown());
  // Four names give three entries, because "BRAVO" falls on the entry of "Bravo".
  EXPECT_EQ(map.GetCount(), 3u);
  IUnknown* found = nullptr;
  for (const char* name : {"ALPHA", "bravo", "Charlie"}) {
    ASSERT_TRUE(map.Lookup(name, &found)) << name;
    found->Release();
  }
  map.RemoveAll();
  EXPECT_EQ(map.GetCount(), 0u);
  EXPECT_EQ(a.RefCount(), 1);
}

}  // namespace
