// The control actors against one fake control, a recording manager found
// through the shared registry and a recording focus manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActorHostTest.h"
#include "FakeControl.h"
#include "FakeDoubleScroller.h"
#include "FakeObject.h"
#include "TestElements.h"
#include "RecordingFocusManager.h"
#include "RecordingWindowManager.h"
#include "ServiceHost.h"
#include "StagedBroker.h"
#include "TestText.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/HostServices.h"
#include "kestrin/Beep.h"
#include "kestrin/ListActors.h"
#include "kestrin/ManagerRegistry.h"
#include "kestrin/ManagerTable.h"
#include "kestrin/RangeActors.h"
#include "kestrin/TextActors.h"
#include "kestrin/ToggleActors.h"
#include "startup/ComponentLibrary.h"

using testsupport::FakeRef;
using testsupport::MakeFake;

namespace {

// The beep hook is a plain function pointer that carries no object, so its record has to live
// outside the fixture. It outlasts a test and is therefore cleared in SetUp and again before each
// table case.
std::vector<UINT> beeps;
void RecordBeep(UINT type) { beeps.push_back(type); }

class ControlActorsTest : public ActorHostTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ActorHostTest::SetUp());
    // kManagers[0] is the entry that manager='Main' in ActorElement leads to.
    host_->Provide(kManagers[0].classId, manager_);
    // The actors that watch keys register as clients here, so a test sends them a key with
    // focus_->PressKey and not through the control.
    host_->Provide(IID_IHostServices, focus_);
    beeps.clear();
    // The former function is kept because the hook is shared by the whole process; TearDown puts
    // it back so that later tests do not go on recording here.
    previousBeep_ = SetActorBeep(&RecordBeep);
  }
  void TearDown() override { SetActorBeep(previousBeep_); }

  // A control whose element carries the role (and more attributes).
  FakeRef<FakeControl> Control(const char* role, std::vector<std::pair<const char*, const char*>> more = {}) {
    auto element = testsupport::Element("control");
    element.With("role", role);
    for (const auto& [name, value] : more) element.With(name, value);
    return MakeFake<FakeControl>(element.Get());
  }
  // The actor's element: role and manager.
  InterfacePtr<IKSOXmlElement> ActorElement(const char* role) {
    auto element = testsupport::Element("actor");
    // The actor's role is given apart from the control's own, so a test can make the two differ;
    // the manager is the same for all.
    element.With("role", role).With("manager", "Main");
    return InterfacePtr<IKSOXmlElement>(element.Get());
  }

  FakeRef<RecordingWindowManager> manager_ = MakeFake<RecordingWindowManager>();
  FakeRef<RecordingFocusManager> focus_ = MakeFake<RecordingFocusManager>();
  BeepFunction previousBeep_ = nullptr;
};

TEST_F(ControlActorsTest, ListActorsCountOnlyTheirOwnItemsAndOnlyRemovalsThatSucceeded) {
  auto list = Control("Jobs");
  list->items = 2;  // the layout's own items
  InterfacePtr<IUnknown> actor = NewActor<ListboxActor>();
  ASSERT_EQ(FaceOf<IActor>(actor)->ListenTo(list, ActorElement("Jobs").Get()), S_OK);
  auto driver = FaceOf<IKestrinListboxActor>(actor);
  // The inserts go to 0, 1 and 2 although the list already holds two items: the position comes
  // from the actor's own count and not from the list's.
  for (int i = 0; i < 3; ++i) driver->AddItem(nullptr);
  // The failed removal leaves the count at 3. Had it been taken off, RemoveAllItems would start at
  // index 1 and leave one of the actor's items behind.
  list->removeResult = E_INVALIDARG;
  driver->RemoveItem(9);
  list->removeResult = S_OK;
  // Removal runs from the last index to the first, 2, 1, 0, so that taking one item out does not
  // shift those still to go.
  driver->RemoveAllItems();
  EXPECT_EQ(list->items, 2) << "the layout's items stay";
  // This removal succeeds while the count is already 0. The count stays there, so the
  // RemoveAllItems after it sends nothing and the log ends with this one call.
  driver->RemoveItem(0);
  driver->RemoveAllItems();
  EXPECT_EQ(*list->log, (std::vector<std::string>{"control.InsertItem 0", "control.InsertItem 1",
                                                   "control.InsertItem 2", "control.RemoveItem 9",
                                                   "control.RemoveItem 2", "control.RemoveItem 1",
                                                   "control.RemoveItem 0", "control.RemoveItem 0"}))
      << "a failed removal keeps the count; a count never goes below 0";

  auto drop = Control("Codecs");
  InterfacePtr<IUnknown> dropActor = NewActor<DropListActor>();
  ASSERT_EQ(FaceOf<IActor>(dropActor)->ListenTo(drop, ActorElement("Codecs").Get()), S_OK);
  auto dropDriver = FaceOf<IKestrinDropListActor>(dropActor);
  // CountItem and UncountItem change only the count and leave no entry in the control's log. Two
  // up and three down stop at 0, so the next CountItem makes 1 and RemoveAllItems removes index 0.
  // A count that had gone to -1 would be back at 0 and remove nothing.
  dropDriver->CountItem(0, 0);
  dropDriver->CountItem(0, 0);
  dropDriver->UncountItem();
  dropDriver->UncountItem();
  dropDriver->UncountItem();
  dropDriver->CountItem(0, 0);
  dropDriver->RemoveAllItems();
  EXPECT_EQ(*drop->log, std::vector<std::string>{"control.RemoveItem 0"});
  FaceOf<IActor>(actor)->StopListening(list);
  FaceOf<IActor>(dropActor)->StopListening(drop);
}

TEST_F(ControlActorsTest, ASelectionReachesTheManagerOnlyFromAControlOfTheActorsRole) {
  auto list = Control("Jobs");
  InterfacePtr<IUnknown> actor = NewActor<ListboxActor>();
  ASSERT_EQ(FaceOf<IActor>(actor)->ListenTo(list, ActorElement("Jobs").Get()), S_OK);
  InterfacePtr<IUnknown> stranger = NewActor<ListboxActor>();
  // Attaching to a control of another role succeeds and registers the actor; the roles are
  // compared only when a selection arrives.
  ASSERT_EQ(FaceOf<IActor>(stranger)->ListenTo(list, ActorElement("Audiences").Get()), S_OK);
  // Both actors listen to this list, but its element says 'Jobs', so one notice is passed on and
  // not two.
  list->SelectItem(4, TRUE);
  long index = 0;
  EXPECT_EQ(FaceOf<IKestrinListboxActor>(actor)->GetSelectedIndex(0, &index), S_OK);
  EXPECT_EQ(index, 4);
  EXPECT_EQ(manager_->Calls(), (std::vector<std::string>{"RegisterActor Jobs", "RegisterActor Audiences",
                                                          "SelectionChanged 4 Jobs"}));
  FaceOf<IActor>(actor)->StopListening(list);
  FaceOf<IActor>(stranger)->StopListening(list);
}

TEST_F(ControlActorsTest, ACheckBoxActorSharedByTwoBoxesRegistersOnceAndLeavesWithTheLast) {
  auto first = Control("Deinterlace");
  auto second = Control("Deinterlace");
  auto lacking = Control("Deinterlace");
  // This box refuses the toggle face, which the actor needs to attach.
  lacking->answersToggle = false;
  InterfacePtr<IUnknown> actor = NewActor<CheckBoxActor>();
  auto face = FaceOf<IActor>(actor);
  ASSERT_EQ(face->ListenTo(first, ActorElement("Deinterlace").Get()), S_OK);
  // The refused box must not count as attached; otherwise the actor would still be registered
  // after the two real boxes are let go.
  EXPECT_EQ(face->ListenTo(lacking, ActorElement("Deinterlace").Get()), E_NOINTERFACE);
  ASSERT_EQ(face->ListenTo(second, ActorElement("Deinterlace").Get()), S_OK);
  // Set on the second box and read back through the actor as 5, while the notice recorded by the
  // manager carries 1.
  second->SetState(5);
  EXPECT_EQ(FaceOf<IKestrinCheckBoxActor>(actor)->GetState(), 5);
  // The second box is still attached, so the actor must stay registered under its role.
  face->StopListening(first);
  EXPECT_NE(manager_->ActorOf("Deinterlace"), nullptr);
  // With the last box gone the manager gets null for the role, which ends the registration made
  // once for both.
  face->StopListening(second);
  EXPECT_EQ(manager_->Calls(), (std::vector<std::string>{"RegisterActor Deinterlace", "StateChanged 1 Deinterlace",
                                                          "UnregisterActor null Deinterlace"}));
  face->StopListening(lacking);
}

TEST_F(ControlActorsTest, TheEditCommitsOnEnterAndOnLeavingButNotTheProgramsChanges) {
  struct Case {
    const char* editType;  // null: no attribute
    // True when the typing, the Enter key and the leaving all happen between ProgramChange(0) and
    // ProgramChange(1).
    bool programChange;
    // What the manager answers to EditEnded; a failure makes the actor beep with type 1.
    HRESULT editEnded;
    // The manager's calls after the registration, in order.
    std::vector<std::string> calls;
    std::vector<UINT> beeps;
  };
  // Where two commits are listed, the first comes from Enter and the second from leaving the
  // field. Only the exact spelling 'multiline' keeps Enter from committing; 'Multiline' with a
  // capital acts like a field without the attribute. In the last case the text notices are held
  // back, while EditStarted and EditEnded still go out.
  const Case cases[] = {
      {nullptr, false, S_OK,
       {"EditStarted", "TextChanged 42 Bitrate", "TextCommitted 42 Bitrate", "TextCommitted 42 Bitrate",
        "EditEnded"},
       {}},
      {"Multiline", false, E_FAIL,
       {"EditStarted", "TextChanged 42 Bitrate", "TextCommitted 42 Bitrate", "TextCommitted 42 Bitrate",
        "EditEnded"},
       {1}},
      {"multiline", false, S_OK, {"EditStarted", "TextChanged 42 Bitrate", "TextCommitted 42 Bitrate", "EditEnded"},
       {}},
      {nullptr, true, S_OK, {"EditStarted", "EditEnded"}, {}},
  };
  for (const Case& c : cases) {
    beeps.clear();
    auto edit = c.editType ? Control("Bitrate", {{"edittype", c.editType}}) : Control("Bitrate");
    // Each case has its own manager and host, so the recorded calls start empty and the answer to
    // EditEnded can differ. The focus manager is shared by all cases.
    auto manager = MakeFake<RecordingWindowManager>();
    manager->editEndedResult = c.editEnded;
    auto host = MakeFake<ServiceHost>();
    // The actor finds its manager through this registry, and the new host does not have one yet.
    ASSERT_EQ(ProvideManagerRegistry(host.Get()), S_OK);
    host->Provide(kManagers[0].classId, manager);
    host->Provide(IID_IHostServices, focus_);

    InterfacePtr<IUnknown> actor;
    ASSERT_EQ(CreateForInterface<EditTextActor>(nullptr, IID_IUnknown, reinterpret_cast<void**>(actor.Receive())),
              S_OK);
    // The site comes before ListenTo, which needs it to reach the manager and the focus manager.
    FaceOf<ISiteInit>(actor)->SetSite(host->Site());
    ASSERT_EQ(FaceOf<IActor>(actor)->ListenTo(edit, ActorElement("Bitrate").Get()), S_OK);
    auto driver = FaceOf<IKestrinEditTextActor>(actor);
    if (c.programChange) driver->ProgramChange(0);
    // Taking the focus gives EditStarted, typing gives TextChanged, Enter commits, and releasing
    // the focus commits once more before EditEnded. The expected lists depend on this order.
    edit->TakeFocus();
    edit->Type(testsupport::MakeText("42").Get());
    focus_->PressKey(EditTextActor::kEnterKey);
    edit->ReleaseFocus();
    if (c.programChange) driver->ProgramChange(1);
    // Skips the RegisterActor entry made by ListenTo. Both iterators must belong to one vector, so
    // this relies on Calls() returning a reference and not a copy.
    std::vector<std::string> calls(manager->Calls().begin() + 1, manager->Calls().end());
    EXPECT_EQ(calls, c.calls) << (c.editType ? c.editType : "-") << c.programChange;
    EXPECT_EQ(beeps, c.beeps) << (c.editType ? c.editType : "-");
    FaceOf<IActor>(actor)->StopListening(edit);
    // An actor left as a client of the shared focus manager would also receive the keys of the
    // next case.
    EXPECT_TRUE(focus_->clients.empty());
  }
}

TEST_F(ControlActorsTest, SliderKeysStepWithinPlusMinusTwelveAndBeepAtTheLimits) {
  struct Case {
    double start;
    ULONG key;
    double expected;
    size_t beeps;
  };
  // The step is a float widened to double, about 0.1000000015. A plain 0.1 is too far from it for
  // EXPECT_DOUBLE_EQ.
  const double small = static_cast<double>(0.1f);
  // The arrow keys step by 0.1 and the page keys by 1. From 11.95 a page up would reach 12.95, so
  // the value stops at 12 and beeps; at a limit already, the value stays and beeps as well. Steps
  // that end inside the range are silent.
  const Case cases[] = {
      {11.95, SliderActor::kKeyPageUp, 12.0, 1},  {-12.0, SliderActor::kKeyDown, -12.0, 1},
      {0.0, SliderActor::kKeyUp, small, 0},       {0.0, SliderActor::kKeyPageDown, -1.0, 0},
      {12.0, SliderActor::kKeyPageUp, 12.0, 1},
  };
  auto slider = Control("Volume");
  InterfacePtr<IUnknown> actor = NewActor<SliderActor>();
  ASSERT_EQ(FaceOf<IActor>(actor)->ListenTo(slider, ActorElement("Volume").Get()), S_OK);
  EXPECT_EQ(focus_->PressKey(SliderActor::kKeyUp), S_FALSE) << "no focus: the key passes on";
  slider->TakeFocus();
  for (const Case& c : cases) {
    beeps.clear();
    // Written straight into the fake, so each case starts from its own value whatever the case
    // before left.
    slider->value = c.start;
    EXPECT_EQ(focus_->PressKey(c.key), S_OK);
    EXPECT_DOUBLE_EQ(slider->value, c.expected) << c.start;
    EXPECT_EQ(beeps.size(), c.beeps) << c.start;
    if (c.beeps) {
      // The slider beeps with type 0, the edit field with type 1.
      EXPECT_EQ(beeps[0], 0u);
    }
  }
  EXPECT_EQ(focus_->PressKey(13), S_FALSE) << "other keys pass on";
  // The manager's answer of 0 makes the actor pass the key on, and the value stays at 1.0 instead
  // of going up a step.
  manager_->windowValue = 0;
  slider->value = 1.0;
  EXPECT_EQ(focus_->PressKey(SliderActor::kKeyUp), S_FALSE) << "the manager holds the keys back";
  EXPECT_DOUBLE_EQ(slider->value, 1.0);
  // Set back to 1 so that the refusal below is due to the disabled slider alone.
  manager_->windowValue = 1;
  slider->SetEnabled(FALSE);
  EXPECT_EQ(focus_->PressKey(SliderActor::kKeyUp), S_FALSE) << "a disabled slider keeps its value";
  EXPECT_DOUBLE_EQ(slider->value, 1.0);

  // The events are fired by hand at the listeners. The manager's list below holds only these three
  // after the registration: the key steps above left no entry there.
  slider->Fire<IScrollListener>([&](IScrollListener* l) {
    l->ThumbDragStarted(slider.Get());
    l->ValueChanged(slider.Get(), 2.5);
    l->ThumbDragEnded(slider.Get());
  });
  EXPECT_EQ(manager_->Calls(), (std::vector<std::string>{"RegisterActor Volume", "TrackingStarted Volume",
                                                          "ValueChanged 2.500000 Volume", "TrackingEnded Volume"}));
  FaceOf<IActor>(actor)->StopListening(slider);
  // Detaching also takes the actor off the focus manager, so no key can reach it without a slider.
  EXPECT_TRUE(focus_->clients.empty());
}

TEST_F(ControlActorsTest, AScrollBarActorDrivesItsBarAndForwardsDragsAndSteps) {
  auto bar = Control("Position");
  InterfacePtr<IUnknown> actor = NewActor<ScrollbarActor>();
  auto driver = FaceOf<IKestrinScrollbarActor>(actor);
  // Before ListenTo the setters report E_FAIL, while a getter, which returns the number itself,
  // answers 0.0.
  EXPECT_EQ(driver->SetValue(3.0), E_FAIL) << "no bar yet";
  EXPECT_EQ(driver->SetIncrement(2.0), E_FAIL);
  EXPECT_EQ(driver->GetPageIncrement(), 0.0);

  ASSERT_EQ(FaceOf<IActor>(actor)->ListenTo(bar, ActorElement("Position").Get()), S_OK);
  // Each value is set through the actor and read back while attached; none of these calls shows up
  // in the manager's list, which has a ValueChanged only for the 4.0 fired further down.
  EXPECT_EQ(driver->SetValue(7.0), S_OK);
  EXPECT_DOUBLE_EQ(bar->value, 7.0);
  EXPECT_DOUBLE_EQ(driver->GetValue(), 7.0);
  EXPECT_EQ(driver->SetIncrement(2.5), S_OK);
  EXPECT_EQ(driver->SetPageIncrement(25.0), S_OK);
  EXPECT_DOUBLE_EQ(driver->GetIncrement(), 2.5);
  EXPECT_DOUBLE_EQ(driver->GetPageIncrement(), 25.0);
  double minimum = 0, maximum = 0;
  EXPECT_EQ(driver->GetRange(&minimum, &maximum), S_OK);
  EXPECT_EQ(maximum, 12.0);

  // Drags and value changes arrive on the scroll listener, line and page steps on the value
  // listener, so the actor has to be subscribed to both.
  bar->Fire<IScrollListener>([&](IScrollListener* l) {
    l->ThumbDragStarted(bar.Get());
    l->ValueChanged(bar.Get(), 4.0);
    l->ThumbDragEnded(bar.Get());
  });
  bar->Fire<IValueListener>([&](IValueListener* l) {
    l->SteppedLineDown(bar);
    l->SteppedLineUp(bar);
    l->SteppedPageDown(bar);
    l->SteppedPageUp(bar);
  });
  // Let go before the list is compared, so that the list also covers the sign-off, recorded as
  // null for the role.
  FaceOf<IActor>(actor)->StopListening(bar);
  EXPECT_EQ(manager_->Calls(),
            (std::vector<std::string>{"RegisterActor Position", "TrackingStarted Position",
                                      "ValueChanged 4.000000 Position", "TrackingEnded Position", "LineDown Position",
                                      "LineUp Position", "PageDown Position", "PageUp Position",
                                      "UnregisterActor null Position"}));
  EXPECT_EQ(driver->SetValue(1.0), E_FAIL) << "the bar was let go";
  // Neither of the two subscriptions may remain, or the bar would go on calling an actor that has
  // let it go.
  EXPECT_TRUE(bar->listeners.empty());
}

TEST_F(ControlActorsTest, ADoubleScrollerActorIsHandedToItsScrollerAndRelaysItsValues) {
  auto scroller = MakeFake<FakeDoubleScroller>();
  InterfacePtr<IUnknown> actor = NewActor<DoubleScrollerActor>();
  auto driver = FaceOf<IKestrinDoubleScrollerActor>(actor);
  EXPECT_EQ(driver->SetValues(1, 2), E_FAIL) << "no scroller yet";
  EXPECT_EQ(driver->GetValue1(), 0);
  // The refusal must come before the registration, as the empty list below shows, and it leaves
  // the actor free to be attached to a real scroller next.
  EXPECT_EQ(FaceOf<IActor>(actor)->ListenTo(Control("Range"), ActorElement("Range").Get()), E_NOINTERFACE)
      << "a control that is no scroller";
  EXPECT_TRUE(manager_->Calls().empty());

  ASSERT_EQ(FaceOf<IActor>(actor)->ListenTo(scroller, ActorElement("Range").Get()), S_OK);
  ASSERT_NE(scroller->actor, nullptr);
  // Two interface pointers to one COM object may differ, so both sides are compared as IUnknown,
  // which has a single address per object.
  InterfacePtr<IUnknown> handed;
  ASSERT_EQ(handed.QueryFrom(scroller->actor), S_OK);
  EXPECT_EQ(handed.Get(), actor.Get()) << "the scroller holds the actor itself";
  // The fake gives four different numbers, so a getter that read the wrong value would show.
  EXPECT_EQ((std::vector<long>{driver->GetValue1(), driver->GetValue2(), driver->GetValue3(), driver->GetValue4()}),
            (std::vector<long>{11, 22, 33, 44}));
  EXPECT_EQ(driver->SetValue1(5), S_OK);
  EXPECT_EQ(driver->SetValue2(6), S_OK);
  // Both values go to the scroller in one call and are not split into SetValue1 and SetValue2.
  EXPECT_EQ(driver->SetValues(7, 8), S_OK);
  EXPECT_EQ(scroller->calls, (std::vector<std::string>{"SetValue1 5", "SetValue2 6", "SetValues 7 8"}));

  // Queried while the scroller still holds the actor, because that pointer is null after
  // StopListening. The listener keeps its own reference for the late call at the end.
  InterfacePtr<IDoubleScrollerListener> listener;
  ASSERT_EQ(listener.QueryFrom(scroller->actor), S_OK);
  EXPECT_EQ(listener->ScrollerChanged(), S_OK);
  FaceOf<IActor>(actor)->StopListening(scroller);
  EXPECT_EQ(manager_->Calls(),
            (std::vector<std::string>{"RegisterActor Range", "ScrollerChanged Range", "UnregisterActor null Range"}));
  EXPECT_EQ(scroller->actor, nullptr) << "the scroller no longer holds an actor that may go";
  EXPECT_EQ(driver->SetValue1(9), E_FAIL) << "the scroller was let go";
  EXPECT_EQ(listener->ScrollerChanged(), S_OK) << "a late change reaches no manager";
  // Still the three calls compared above: the late ScrollerChanged returned S_OK but added
  // nothing.
  EXPECT_EQ(manager_->Calls().size(), 3u);
}

}  // namespace
