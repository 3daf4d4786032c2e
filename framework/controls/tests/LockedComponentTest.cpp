// The control library's creator protocol: the library lock is held exactly as
// long as the object lives, also when its creation fails.
#include <gtest/gtest.h>

#include "controls/common/LockedComponent.h"

namespace {

class CountingLock final : public ILibraryLock {
 public:
  void STDMETHODCALLTYPE Lock() override {
    ++count;
    ++locks;
  }
  void STDMETHODCALLTYPE Unlock() override { --count; }

  int count = 0;  // held now
  int locks = 0;  // taken ever
};

// FinalConstruct gives back `initResult`; Shutdown takes and gives back a
// reference, as a message routed to a component during its shutdown does.
class ProbeObject : public AggregatableObject {
 public:
  static inline HRESULT initResult = S_OK;
  static inline int destroyed = 0;
  ~ProbeObject() override { ++destroyed; }
  void STDMETHODCALLTYPE Shutdown() override {
    AddRef();
    Release();
  }
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    return Answer(IsEqualIID(iid, IID_IUnknown) ? static_cast<AggregatableObject*>(this) : nullptr, out);
  }
  HRESULT STDMETHODCALLTYPE FinalConstruct() override { return initResult; }
};

class LockedComponentTest : public ::testing::Test {
 protected:
  void TearDown() override { ProbeObject::initResult = S_OK; }
  CountingLock lock_;
};

TEST_F(LockedComponentTest, AnObjectHoldsTheLockFromCreationToDestruction) {
  ProbeObject::destroyed = 0;
  IUnknown* object = nullptr;
  ASSERT_EQ(CreateLockedComponent<ProbeObject>(&lock_, nullptr, &object), S_OK);
  EXPECT_EQ(lock_.count, 1);
  object->AddRef();
  object->Release();
  EXPECT_EQ(lock_.count, 1);
  object->Release();
  EXPECT_EQ(lock_.count, 0);
  EXPECT_EQ(ProbeObject::destroyed, 1);  // once, though its shutdown took a reference
}

TEST_F(LockedComponentTest, AFailingInitDestroysTheObjectAndGivesTheLockBack) {
  ProbeObject::initResult = E_ACCESSDENIED;
  IUnknown* object = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(CreateLockedComponent<ProbeObject>(&lock_, nullptr, &object), E_ACCESSDENIED);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(lock_.locks, 1);
  EXPECT_EQ(lock_.count, 0);
}

TEST_F(LockedComponentTest, ANullOutPointerCreatesNothing) {
  EXPECT_EQ(CreateLockedComponent<ProbeObject>(&lock_, nullptr, nullptr), E_POINTER);
  EXPECT_EQ(lock_.locks, 0);
}

TEST_F(LockedComponentTest, AnAggregatedObjectHandsOutItsInnerUnknownAndUnlocksWithIt) {
  IUnknown* outer = reinterpret_cast<IUnknown*>(0x1000);  // never called while the inner one is only released
  IUnknown* inner = nullptr;
  ASSERT_EQ(CreateLockedComponent<ProbeObject>(&lock_, outer, &inner), S_OK);
  EXPECT_EQ(lock_.count, 1);
  inner->Release();
  EXPECT_EQ(lock_.count, 0);
}

}  // namespace
