/*
 * Tests the lifetime and identity rules of objects made by CreateAggregatable, both standing alone
 * and inside an outer object. Probe counts its shutdowns and deletions in g_counters, which
 * outlives it, so a test can still read the result after the last Release. SetUp resets the
 * counters and the FinalConstruct result, which keeps the tests independent of each other.
 */
#include "core/com/AggregatableObject.h"

#include <gtest/gtest.h>

namespace {

OSTREL_GUID(IID_IProbe, 0x6A1F0C01, 0x1D2B, 0x4C3A, 0x9E, 0x10, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66);
OSTREL_GUID(IID_IOther, 0x6A1F0C02, 0x1D2B, 0x4C3A, 0x9E, 0x10, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66);

struct IProbe : IUnknown {
  virtual int STDMETHODCALLTYPE Value() = 0;
};

}  // namespace

OSTREL_INTERFACE_ID(IProbe, IID_IProbe);

namespace {

struct Counters {
  int shutdowns = 0;
  int deletions = 0;
};
Counters g_counters;

class Probe : public MultiInterfaceObject<IProbe> {
 public:
  // Static because CreateAggregatable makes the object itself: a test has no instance to prepare
  // before FinalConstruct runs.
  static HRESULT next_final_construct;

  int STDMETHODCALLTYPE Value() override { return 42; }
  HRESULT STDMETHODCALLTYPE FinalConstruct() override { return next_final_construct; }
  // Takes and gives back a reference, as a component does when a message
  // reaches it while it gives back its windows.
  void STDMETHODCALLTYPE Shutdown() override {
    ++g_counters.shutdowns;
    // This pair raises the count and drops it again during teardown. If that drop counted as
    // another last release, Shutdown would run twice and the tests expecting one shutdown would
    // fail.
    AddRef();
    Release();
  }
  ~Probe() override { ++g_counters.deletions; }
};
HRESULT Probe::next_final_construct = S_OK;

// An outer object that forwards unknown ids to the inner object it holds.
class Outer : public IUnknown {
 public:
  // Must be set before the outer object is asked for any id other than IUnknown, since
  // QueryInterface passes those on through it.
  IUnknown* inner = nullptr;
  LONG refs = 1;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown)) {
      *out = this;
      AddRef();
      return S_OK;
    }
    return inner->QueryInterface(iid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  // Only counts: the outer object lives on the test's stack, so reaching zero must not delete it.
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
};

class AggregatableObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_counters = {};
    Probe::next_final_construct = S_OK;
  }
};

TEST_F(AggregatableObjectTest, NotAggregatedRunsShutdownOnceOnLastRelease) {
  IUnknown* unknown = nullptr;
  ASSERT_EQ(CreateAggregatable<Probe>(nullptr, &unknown), S_OK);

  IProbe* probe = nullptr;
  ASSERT_EQ(unknown->QueryInterface(IID_IProbe, reinterpret_cast<void**>(&probe)), S_OK);
  EXPECT_EQ(probe->Value(), 42);
  // Creation holds one reference and QueryInterface a second, so this AddRef makes three. The
  // interface and the unknown share one count.
  EXPECT_EQ(probe->AddRef(), 3u);
  EXPECT_EQ(probe->Release(), 2u);

  // Every interface of the object gives back the one identity.
  IUnknown* identity = nullptr;
  ASSERT_EQ(probe->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
  EXPECT_EQ(identity, unknown);
  identity->Release();

  EXPECT_EQ(probe->Release(), 1u);
  EXPECT_EQ(g_counters.shutdowns, 0);
  EXPECT_EQ(unknown->Release(), 0u);
  EXPECT_EQ(g_counters.shutdowns, 1);
  EXPECT_EQ(g_counters.deletions, 1);
}

TEST_F(AggregatableObjectTest, QueryInterfaceFailures) {
  IUnknown* unknown = nullptr;
  ASSERT_EQ(CreateAggregatable<Probe>(nullptr, &unknown), S_OK);
  // Starts out non-null so that the check below proves the failed query cleared it.
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(unknown->QueryInterface(IID_IOther, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(unknown->QueryInterface(IID_IProbe, nullptr), E_POINTER);
  unknown->Release();
}

TEST_F(AggregatableObjectTest, HandedOutOnlyOnce) {
  IUnknown* unknown = nullptr;
  ASSERT_EQ(CreateAggregatable<Probe>(nullptr, &unknown), S_OK);
  IProbe* probe = nullptr;
  unknown->QueryInterface(IID_IProbe, reinterpret_cast<void**>(&probe));
  auto* object = static_cast<Probe*>(probe);
  IUnknown* again = reinterpret_cast<IUnknown*>(1);
  // CreateAggregatable has already taken the inner unknown, so a second request fails and clears
  // its output.
  EXPECT_EQ(object->GetInnerUnknown(nullptr, &again), E_FAIL);
  EXPECT_EQ(again, nullptr);
  EXPECT_EQ(object->GetInnerUnknown(nullptr, nullptr), E_POINTER);
  // The refused calls added no reference: releasing the two held here, from creation and from the
  // query, is enough to delete the object.
  probe->Release();
  unknown->Release();
  EXPECT_EQ(g_counters.deletions, 1);
}

TEST_F(AggregatableObjectTest, FailedFinalConstructDeletesTheObject) {
  Probe::next_final_construct = E_OUTOFMEMORY;
  IUnknown* unknown = reinterpret_cast<IUnknown*>(1);
  // When FinalConstruct fails, its code reaches the caller and the object is deleted without
  // Shutdown, as the counters below show.
  EXPECT_EQ(CreateAggregatable<Probe>(nullptr, &unknown), E_OUTOFMEMORY);
  EXPECT_EQ(unknown, nullptr);
  EXPECT_EQ(g_counters.deletions, 1);
  EXPECT_EQ(g_counters.shutdowns, 0);
  EXPECT_EQ(CreateAggregatable<Probe>(nullptr, nullptr), E_POINTER);
}

TEST_F(AggregatableObjectTest, AggregatedDelegatesAndDiesWithoutShutdown) {
  Outer outer;
  IUnknown* inner = nullptr;
  ASSERT_EQ(CreateAggregatable<Probe>(&outer, &inner), S_OK);
  outer.inner = inner;

  // The inner IUnknown answers the object's interfaces; those delegate their
  // counts to the outer object.
  IProbe* probe = nullptr;
  ASSERT_EQ(inner->QueryInterface(IID_IProbe, reinterpret_cast<void**>(&probe)), S_OK);
  // The query counted on the outer object, which went from 1 to 2; the inner count is untouched.
  EXPECT_EQ(outer.refs, 2);
  probe->AddRef();
  EXPECT_EQ(outer.refs, 3);
  IUnknown* viaProbe = nullptr;
  ASSERT_EQ(probe->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&viaProbe)), S_OK);
  // Asked for IUnknown, the probe answers with the outer object, so a client sees one identity for
  // the whole. This raises outer.refs to 4, and the three releases below bring it back to 1.
  EXPECT_EQ(viaProbe, &outer);
  viaProbe->Release();
  probe->Release();
  probe->Release();
  EXPECT_EQ(outer.refs, 1);

  // The inner unknown keeps its own count, still 1 from creation. That count alone decides when
  // the aggregated object is deleted, and here it goes without a Shutdown call.
  EXPECT_EQ(inner->AddRef(), 2u);
  EXPECT_EQ(inner->Release(), 1u);
  EXPECT_EQ(g_counters.deletions, 0);
  EXPECT_EQ(inner->Release(), 0u);
  EXPECT_EQ(g_counters.deletions, 1);
  EXPECT_EQ(g_counters.shutdowns, 0);
}

}  // namespace
