/*
 * Checks the functors that carry one event from a control to a listener. A functor is built from
 * the sender and the event's arguments, then Apply delivers it to a listener given as IUnknown,
 * and ShouldStop tells whether delivery should end. The fixture's listener records what it
 * received and appends its calls to the shared log, which the tests compare.
 */
#include "core/components/EventFunctors.h"

#include <gtest/gtest.h>

#include "RecordingListener.h"

using testsupport::RecordingListener;

namespace {

// A control that fires events: a toggle and a range control in one.
class FakeControl final : public MultiInterfaceObject<IToggleState, IValueControl> {
 public:
  long state = 0;
  double value = 0;
  long STDMETHODCALLTYPE GetState() override { return state; }
  HRESULT STDMETHODCALLTYPE SetState(long s) override {
    state = s;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetRange(double, double) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetRange(double*, double*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetValue(double v) override {
    value = v;
    return S_OK;
  }
  double STDMETHODCALLTYPE GetValue() override { return value; }
  // Both interfaces derive from IUnknown, so a direct conversion would be ambiguous; the cast
  // picks the one base that serves as the object's identity.
  IUnknown* identity() { return static_cast<AggregatableObject*>(this); }
};

class EventFunctorTest : public ::testing::Test {
 protected:
  EventFunctorTest() {
    // A new object starts with a count of 0. This reference makes it 1, the baseline that the
    // RefCount checks rely on.
    control->AddRef();
    listener = RecordingListener::Create("l", &log);
  }
  ~EventFunctorTest() override {
    // Released in the destructor body, while the log that the listener points to still exists.
    listener->Release();
    control->Release();
  }
  IUnknown* listenerUnknown() { return listener->AsUnknown(); }

  std::vector<std::string> log;
  FakeControl* control = new FakeControl;
  RecordingListener* listener;
};

TEST_F(EventFunctorTest, SenderIsPassedAsGivenOrAsItsIdentityAndHeldMeanwhile) {
  IToggleState* toggle = control;
  {
    ToggleFunctor given(toggle);
    // One reference is the fixture's and one the functor's; the functor gives its own back when
    // the block ends.
    EXPECT_EQ(control->RefCount(), 2);
    given.Apply(listenerUnknown());
    EXPECT_EQ(listener->lastSender, toggle);
  }
  EXPECT_EQ(control->RefCount(), 1);

  // Drag events pass the handle's IUnknown whatever face the control gave.
  MouseEvent at{3, 4, kMouseLeft};
  DragEventFunctor1 identity(static_cast<IValueControl*>(control), &at);
  identity.Apply(listenerUnknown());
  EXPECT_EQ(listener->lastSender, control->identity());
}

TEST_F(EventFunctorTest, ArgumentsAreTakenWhenTheFunctorIsMade) {
  control->state = 1;
  control->value = 0.25;
  MouseEvent at{10, 20, kMouseLeft};
  POINT offset{5, -6};
  ToggleFunctor toggled(control);
  ScrollEventFunctor2 moved(control);
  DragEventFunctor3 dragged(control->identity(), &at, &offset);
  // The sources are changed between construction and Apply, so a functor that read the control or
  // followed its pointers late would deliver 0, 0.75 or zeroed coordinates.
  control->state = 0;
  control->value = 0.75;
  at = {};
  offset = {};

  toggled.Apply(listenerUnknown());
  moved.Apply(listenerUnknown());
  dragged.Apply(listenerUnknown());
  EXPECT_EQ(listener->lastState, 1);
  EXPECT_DOUBLE_EQ(listener->lastValue, 0.25);
  EXPECT_EQ(listener->lastEvent.x, 10);
  EXPECT_EQ(listener->lastEvent.y, 20);
  EXPECT_EQ(listener->lastOffset.x, 5);
  EXPECT_EQ(listener->lastOffset.y, -6);
  EXPECT_EQ(log, (std::vector<std::string>{"l.StateChanged", "l.ValueChanged", "l.DragMoved"}));
}

TEST_F(EventFunctorTest, NullOrNonAnsweringListenersAreSkipped) {
  ActivateFunctor activated(control->identity());
  activated.Apply(nullptr);
  activated.Apply(control->identity());  // answers no listener interface
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(activated.ShouldStop());
}

TEST_F(EventFunctorTest, CloseVoteAsksToStopOnlyOnceTheFlagIsCleared) {
  long proceed = 1;
  // Unlike the drag arguments, the flag is used through its pointer: the listener's vote is
  // written to proceed, and ShouldStop turns true once that is 0.
  WindowEventFunctor3 query(control->identity(), &proceed);
  query.Apply(listenerUnknown());
  EXPECT_FALSE(query.ShouldStop());
  listener->vote = 0;
  query.Apply(listenerUnknown());
  EXPECT_TRUE(query.ShouldStop());
  EXPECT_EQ(proceed, 0);
}

}  // namespace
