/*
 * Checks two objects that pass notifications on to listeners. NotifierComponent takes a timer from
 * its site, registers itself as the timer's sink on Start and hands the ticks to its listeners
 * until Stop; the site has to be set first, because without a timer Start does nothing.
 * NotificationRelay needs no site and forwards focus, key and activation values directly. The
 * fakes write down calls and events in order, so the comparisons check sequence as well as
 * content.
 */
#include <gtest/gtest.h>

#include "FakeObject.h"
#include "FakeSite.h"
#include "ValueControlFakes.h"
#include "controls/common/NotificationRelay.h"
#include "controls/values/NotifierComponent.h"

namespace {

using testsupport::FakeRef;
using testsupport::MakeFake;
using valuefakes::SinkTimer;
using valuefakes::ValueEventLog;

template <class Object>
InterfacePtr<Object> NewAggregatable() {
  // With no outer object the new one stands alone. The pointer comes back as the object's own
  // IUnknown, so the cast goes through AggregatableObject, and Adopt takes over the reference
  // already held.
  IUnknown* unknown = nullptr;
  EXPECT_EQ(CreateAggregatable<Object>(nullptr, &unknown), S_OK);
  return InterfacePtr<Object>::Adopt(static_cast<Object*>(static_cast<AggregatableObject*>(unknown)));
}

class NotifierTest : public ::testing::Test {
 protected:
  NotifierTest() { site_->Provide(CLSID_TimerService, timer_); }

  FakeRef<testsupport::FakeSite> site_ = MakeFake<testsupport::FakeSite>();
  FakeRef<SinkTimer> timer_ = MakeFake<SinkTimer>();
  FakeRef<ValueEventLog> log_ = MakeFake<ValueEventLog>();
};

TEST_F(NotifierTest, StartsItsStoppedTimerOnceAndPassesTicksOnUntilStopped) {
  auto notifier = NewAggregatable<NotifierComponent>();
  ASSERT_EQ(notifier->SetSite(static_cast<IUnknown*>(site_)), S_OK);
  // Taking the site brings the timer into a known state, stopped and with a period of 100, before
  // anyone listens.
  EXPECT_EQ(timer_->calls, (std::vector<std::string>{"stop", "period 100"}));
  ASSERT_EQ(notifier->AddListener(static_cast<IUnknown*>(log_)), S_OK);

  timer_->calls.clear();
  EXPECT_EQ(notifier->Start(), S_OK);
  EXPECT_EQ(notifier->Start(), S_OK);
  // The sink is added before the timer starts, so the first tick cannot be missed. The second
  // Start leaves no trace.
  EXPECT_EQ(timer_->calls, (std::vector<std::string>{"add sink", "start"}));
  EXPECT_EQ(timer_->sinks.size(), 1u);
  timer_->Tick();
  timer_->Tick();

  timer_->calls.clear();
  EXPECT_EQ(notifier->Stop(), S_OK);
  EXPECT_EQ(notifier->Stop(), S_OK);
  EXPECT_EQ(timer_->calls, (std::vector<std::string>{"stop", "remove sink"}));
  // The sink is gone by now, so this third tick must not reach the log.
  timer_->Tick();
  EXPECT_EQ(log_->events, (std::vector<std::string>{"tick", "tick"}));
}

TEST_F(NotifierTest, SinkNotificationsMapToTheListenersMethodsAndNullListenersFail) {
  auto notifier = NewAggregatable<NotifierComponent>();
  notifier->AddListener(static_cast<IUnknown*>(log_));
  ITimerSink* sink = notifier.Get();
  sink->Stopped(nullptr);
  sink->RunEnded(nullptr);
  sink->Started(nullptr);
  sink->Tick(nullptr);
  // Four notifications give three events: the start is not passed on.
  EXPECT_EQ(log_->events, (std::vector<std::string>{"stopped", "run ended", "tick"}));
  EXPECT_EQ(notifier->AddListener(nullptr), E_FAIL);
  EXPECT_EQ(notifier->RemoveListener(nullptr), E_FAIL);
}

TEST_F(NotifierTest, ASiteWithoutATimerFailsAndStartDoesNothing) {
  auto notifier = NewAggregatable<NotifierComponent>();
  auto bare = MakeFake<testsupport::FakeSite>();
  EXPECT_EQ(notifier->SetSite(nullptr), E_FAIL);
  EXPECT_EQ(notifier->SetSite(static_cast<IUnknown*>(bare)), E_FAIL);
  // Start succeeds even without a timer, so IsRunning is the way to tell that nothing runs.
  EXPECT_EQ(notifier->Start(), S_OK);
  EXPECT_FALSE(notifier->IsRunning());
}

TEST(NotificationRelayTest, PassesEachNotificationWithItsValueAndTakesNoKey) {
  auto relay = NewAggregatable<NotificationRelay>();
  EXPECT_EQ(relay->FocusChanged(1), S_OK);  // no listeners: nothing happens
  auto log = MakeFake<ValueEventLog>();
  ASSERT_EQ(relay->AddListener(static_cast<IUnknown*>(log)), S_OK);
  relay->FocusChanged(5);
  // The listener does hear the key, as "key 6" below shows, but the failure tells the caller that
  // the key was not used up.
  EXPECT_TRUE(FAILED(relay->Key(6)));
  relay->Activated(7);
  EXPECT_EQ(log->events, (std::vector<std::string>{"focus 5", "key 6", "activation 7"}));
  EXPECT_EQ(relay->AddListener(nullptr), E_INVALIDARG);
  EXPECT_EQ(relay->RemoveListener(nullptr), E_INVALIDARG);
}

}  // namespace
