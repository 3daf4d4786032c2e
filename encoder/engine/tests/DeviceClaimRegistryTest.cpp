// Which job holds which capture device: results, waiting lists, the
// requests made of owners, and the references the registry holds.
#include <gtest/gtest.h>

#include "RecordingDoubles.h"
#include "engine/DeviceClaimRegistry.h"

namespace {

// Three owners, each with one reference of the fixture's own, and a callback that logs what the
// registry asks or tells them. Reference counts and the log together show who holds a device and
// who waits.
class DeviceRegistry : public ::testing::Test {
 protected:
  DeviceRegistry() {
    registry_.SetCallback([this](IUnknown* owner, LONG giveUp, LONG listFlag) {
      calls_.push_back({owner, giveUp, listFlag});
    });
  }
  ~DeviceRegistry() override {
    // The registry lets go of its references first; the fixture's own, dropped next, are then the
    // last.
    registry_.Clear();
    for (auto* owner : {a_, b_, c_}) owner->Release();
  }
  // Acquire hands its reference over: the caller adds one first.
  HRESULT Acquire(const char* name, SlotRecordingManager* owner, LONG flag) {
    owner->AddRef();
    return registry_.Acquire(name, owner, flag);
  }
  // giveUp is 1 when an owner is asked to hand the device back and 0 when a waiter is told it has
  // it; listFlag then names the waiting list it came from.
  struct Call {
    IUnknown* owner;
    LONG giveUp;
    LONG listFlag;
  };
  // Declared before the owners, whose initialisers use it.
  Journal journal_;
  SlotRecordingManager* a_ = new SlotRecordingManager(journal_, "a", {});
  SlotRecordingManager* b_ = new SlotRecordingManager(journal_, "b", {});
  SlotRecordingManager* c_ = new SlotRecordingManager(journal_, "c", {});
  DeviceClaimRegistry registry_;
  std::vector<Call> calls_;
};

// The flag decides what asking again does: b_ gets S_OK for a device it holds with the flag, but
// is queued behind itself without it.
TEST_F(DeviceRegistry, AcquireOwnsOrQueues) {
  // b_ asks in every case.
  struct Case {
    const char* what;
    SlotRecordingManager* holder;  // owner before the call, or none
    LONG holderFlag;
    LONG flag;
    HRESULT expected;
  };
  const Case cases[] = {
      {"flagged, free", nullptr, 0, 1, S_OK},
      {"flagged, own", b_, 1, 1, S_OK},
      {"flagged, held", a_, 0, 1, DeviceClaimRegistry::kQueued},
      {"unflagged, free", nullptr, 0, 0, S_OK},
      {"unflagged, held by another", a_, 0, 0, DeviceClaimRegistry::kQueued},
      {"unflagged, held by itself", b_, 0, 0, DeviceClaimRegistry::kQueued},
  };
  for (const Case& c : cases) {
    // A device name for each row, so no owner or waiter carries over to the next.
    const std::string name = std::string("dev ") + c.what;
    if (c.holder) registry_.SetOwner(name.c_str(), c.holder, c.holderFlag);
    EXPECT_EQ(Acquire(name.c_str(), b_, c.flag), c.expected) << c.what;
    if (!c.holder) {
      EXPECT_EQ(registry_.OwnerOf(name.c_str()).Get(), static_cast<IUnknown*>(b_)) << c.what;
    }
  }
  EXPECT_TRUE(calls_.empty());
}

// A count of 2 is the fixture's reference plus the registry's. Claim adds its own, while Acquire
// keeps the one the caller added; waiters are held just as owners are.
TEST_F(DeviceRegistry, HoldsAReferenceToEveryOwnerItStores) {
  registry_.Claim("video", a_, 0);
  EXPECT_EQ(a_->References(), 2u);
  Acquire("video", b_, 0);  // waits
  Acquire("video", c_, 1);  // waits
  EXPECT_EQ(b_->References(), 2u);
  EXPECT_EQ(c_->References(), 2u);
  // Removes a waiter too: c_ never owned the device, yet its count falls from 2 to 1.
  registry_.RemoveOwner(c_);
  EXPECT_EQ(c_->References(), 1u);
  registry_.Clear();
  EXPECT_EQ(a_->References(), 1u);
  EXPECT_EQ(b_->References(), 1u);
}

// c_ queues before b_, but b_ is served first because it waits without the flag: the device goes
// from a_ to b_, then to c_.
TEST_F(DeviceRegistry, OwnersAreAskedAndToldInTurn) {
  registry_.Claim("video", a_, 0);
  Acquire("video", c_, 1);
  Acquire("video", b_, 0);
  registry_.Claim("video", a_, 0);  // a holds it already: asked to give it up to itself
  // Only the second Claim called back; the first found the device free and the two Acquires merely
  // queued.
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].owner, static_cast<IUnknown*>(a_));
  EXPECT_EQ(calls_[0].giveUp, 1);
  // Release passes the device to the unflagged waiter first, then the flagged one.
  EXPECT_EQ(registry_.Release("video"), S_OK);
  EXPECT_EQ(registry_.Release("video"), S_OK);
  ASSERT_EQ(calls_.size(), 3u);
  EXPECT_EQ(calls_[1].owner, static_cast<IUnknown*>(b_));
  EXPECT_EQ(calls_[1].giveUp, 0);
  EXPECT_EQ(calls_[1].listFlag, 0);
  EXPECT_EQ(calls_[2].owner, static_cast<IUnknown*>(c_));
  EXPECT_EQ(calls_[2].listFlag, 1);
  EXPECT_EQ(registry_.Release("audio"), E_FAIL) << "unknown name";
  EXPECT_EQ(registry_.Claim("", a_, 0), S_OK);
  EXPECT_FALSE(registry_.OwnerOf("").IsSet()) << "an empty name is ignored";
}

// The flag given to SetOwner decides: "video" with 0 is freed, "audio" with 1 keeps b_.
TEST_F(DeviceRegistry, ReleaseUnflaggedLeavesFlaggedDevices) {
  registry_.SetOwner("video", a_, 0);
  registry_.SetOwner("audio", b_, 1);
  registry_.ReleaseUnflagged();
  EXPECT_FALSE(registry_.OwnerOf("video").IsSet());
  EXPECT_EQ(registry_.OwnerOf("audio").Get(), static_cast<IUnknown*>(b_));
}

}  // namespace
