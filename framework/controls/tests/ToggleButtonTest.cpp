// Toggle buttons, check boxes and radio buttons driven through the host's
// input interfaces; radio groups of group boxes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SelfDrawnFixture.h"
#include "controls/panels/GroupBox.h"
#include "controls/buttons/RadioButton.h"
#include "controls/buttons/ToggleButton.h"
#include "core/com/FaceOf.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace selfdrawn {
namespace {

class ToggleButtonTest : public SelfDrawnTest {
 protected:
  static Attributes Images(Attributes more = {}) {
    // The two images go in ahead of the caller's attributes. Configure fails without the off image
    // and only reports a missing on image, so tests about missing images pass their own attributes
    // instead.
    more.insert(more.begin(), {{"enabledoffimg", "off"}, {"enabledonimg", "on"}});
    return more;
  }
  // A click as the host delivers it: enter, press, release, leave.
  static void Click(IUnknown* control) {
    auto mouse = FaceOf<IMouseInput>(control);
    // One event serves all four calls, so press and release happen at the same spot and count as a
    // click.
    const MouseEvent event = Mouse();
    mouse->OnMouseEnter(&event);
    mouse->OnButtonDown(&event);
    mouse->OnButtonUp(&event);
    mouse->OnMouseLeave(&event);
  }
  // Reads the state through the interface rather than the class, so it works for any control that
  // answers IToggleState.
  static long StateOf(IUnknown* control) { return FaceOf<IToggleState>(control)->GetState(); }
};

TEST_F(ToggleButtonTest, ClickAndSpaceFlipTheStateAndTellTheListeners) {
  Made<ToggleButton> toggle;
  // Listening starts after Configure, so the events hold only what the steps below cause.
  ASSERT_EQ(Configure(toggle, "togglebutton", Images()), S_OK);
  Listen(toggle.unknown(), "t");
  Click(toggle.unknown());
  EXPECT_EQ(toggle->GetState(), 1);
  auto keys = toggle.as<IKeyboardInput>();
  // Enter is refused and leaves the state alone; only Space works the toggle from the keyboard.
  const KeyEvent enter = Key(kKeyEnter);
  EXPECT_EQ(keys->OnKeyDown(&enter), E_FAIL);
  const KeyEvent space = Key(' ');
  // The key press only arms the button. The state is still 1 afterwards and flips to 0 on the
  // release, just as a click flips on the button's release.
  EXPECT_EQ(keys->OnKeyDown(&space), S_OK);
  EXPECT_EQ(keys->OnKeyDown(&space), E_FAIL);  // held already
  EXPECT_EQ(toggle->GetState(), 1);
  EXPECT_EQ(keys->OnKeyUp(&space), S_OK);
  EXPECT_EQ(toggle->GetState(), 0);
  // A release without a press before it is refused, so the one Space stroke flips the state once.
  EXPECT_EQ(keys->OnKeyUp(&space), E_FAIL);
  EXPECT_THAT(events, ElementsAre("t state 1", "t state 0"));
}

TEST_F(ToggleButtonTest, QuietAndRefusedChangesSendNothing) {
  Made<ToggleButton> toggle;
  ASSERT_EQ(Configure(toggle, "checkbox", Images({{"initialstate", "true"}})), S_OK);
  Listen(toggle.unknown(), "t");
  EXPECT_EQ(toggle->GetState(), 1);
  // SetState changes the state without telling the listeners, even though it goes from 1 to 0
  // here.
  EXPECT_EQ(toggle->SetState(0), S_OK);
  EXPECT_EQ(toggle->ChangeState(0), S_OK);  // already off
  toggle->SetEnabled(FALSE);
  EXPECT_EQ(toggle->ChangeState(0), S_OK);  // the current state, even disabled
  // A disabled button refuses a real change but accepts a request for the state it already has, so
  // callers must not read S_OK as "enabled".
  EXPECT_EQ(toggle->ChangeState(1), E_FAIL);
  Click(toggle.unknown());
  EXPECT_EQ(toggle->GetState(), 0);
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(ToggleButtonTest, ImagesFollowStateAndPressAndOneDepressedImageServesBoth) {
  Made<ToggleButton> toggle;
  // The fixture numbers the images: "off" is 21, "on" is 22 and "pressed" is 24. No disabled,
  // pointer-over or second depressed image is given, so the defaults are at work below.
  ASSERT_EQ(Configure(toggle, "togglebutton", Images({{"depressedimg", "pressed"}})), S_OK);
  auto mouse = toggle.as<IMouseInput>();
  const MouseEvent event = Mouse();
  EXPECT_EQ(toggle->CurrentImage(), 21);
  mouse->OnMouseEnter(&event);
  mouse->OnButtonDown(&event);
  EXPECT_EQ(toggle->CurrentImage(), 24);
  mouse->OnButtonUp(&event);
  EXPECT_EQ(toggle->CurrentImage(), 22);  // on, pointer over: the on image by default
  mouse->OnButtonDown(&event);
  // The button is on now, yet the press shows the same 24 as it did while off.
  EXPECT_EQ(toggle->CurrentImage(), 24);
  // This second release switches the button off again, which is why the disabled image below is
  // the off one.
  mouse->OnButtonUp(&event);
  toggle->SetEnabled(FALSE);
  EXPECT_EQ(toggle->CurrentImage(), 21);  // disabled-off defaults to enabled-off
}

TEST_F(ToggleButtonTest, CheckBoxImageSitsLeftAndOnlyAFontWidensIt) {
  Made<ToggleButton> plain;
  ASSERT_EQ(Configure(plain, "checkbox", Images({{"label", "Loop"}, {"ontextoffset", "1,1"}})), S_OK);
  SIZE size{};
  plain->GetSize(&size);
  // Without a font the label cannot be measured, so the width is that of the image alone, 30.
  EXPECT_EQ(size.cx, 30);
  EXPECT_FALSE(plain->FillsButton());
  plain->SetState(1);
  // Image at its natural size centred vertically; label 2 pixels right of it, moved while on.
  EXPECT_THAT(Draw(plain.unknown()), ElementsAre("image 22 0,0,30,16 2", "text 108 33,1,30,16 -1"));

  Made<ToggleButton> withFont;
  ASSERT_EQ(Configure(withFont, "checkbox", Images({{"label", "Loop"}, {"font", "Tahoma"}})), S_OK);
  withFont->GetSize(&size);
  // Image 30, four letters of "Loop" at 7 pixels each, and the gap of 2 make 60.
  EXPECT_EQ(size.cx, 30 + 4 * 7 + 2);

  Made<ToggleButton> filled;
  ASSERT_EQ(Configure(filled, "togglebutton", Images({{"label", "Loop"}, {"font", "Tahoma"}})), S_OK);
  filled->GetSize(&size);
  // A "togglebutton" with the same label and font keeps the image's width: its label adds nothing
  // to the size.
  EXPECT_EQ(size.cx, 30);
}

TEST_F(ToggleButtonTest, MissingOnImageIsReportedButTheButtonWorks) {
  Made<ToggleButton> toggle;
  ASSERT_EQ(Configure(toggle, "togglebutton", {{"enabledoffimg", "off"}}), S_OK);
  EXPECT_THAT(Reports(), ElementsAre("control togglebutton is missing required attribute: enabledonimg"));
  toggle->SetState(1);
  // -1 stands for no image. The on state has none, and the off image is not used in its place.
  EXPECT_EQ(toggle->CurrentImage(), -1);

  Made<ToggleButton> without;
  // The off image is the one the button cannot do without, so here Configure itself fails.
  EXPECT_EQ(Configure(without, "togglebutton", {{"enabledonimg", "on"}}), E_FAIL);
}

TEST_F(ToggleButtonTest, TooltipFollowsTheOnOffState) {
  Made<ToggleButton> toggle;
  ASSERT_EQ(Configure(toggle, "checkbox",
                      Images({{"enabledontooltip", "On"}, {"enabledofftooltip", "Off"}, {"disabledofftooltip", "Locked"}})),
            S_OK);
  // The click registers "On", SetState(0) registers "Off" and disabling registers "Locked", which
  // are the last three calls expected below.
  Click(toggle.unknown());
  toggle->SetState(0);
  toggle->SetEnabled(FALSE);
  // Shown, then "initialstate" renews it; every SetState renews it.
  EXPECT_THAT(host.services->tooltips->calls,
              ElementsAre("register Off", "register Off", "register On", "register Off", "register Locked"));
  toggle->ReleaseResources();
}

TEST_F(ToggleButtonTest, LabelBesideNoImageStartsTwoPixelsIn) {
  Made<ToggleButton> toggle;
  ASSERT_EQ(Configure(toggle, "radiobutton", Images({{"label", "x"}, {"width", "50"}})), S_OK);
  // Taking the image away after Configure leaves the size as it was, 50 by 16. The label then
  // starts at 0 plus the gap of 2.
  toggle.as<IStateImages>()->SetStateImage("enabledoffimg", -1);
  EXPECT_THAT(Draw(toggle.unknown()), ElementsAre("text 108 2,0,50,16 -1"));
}

// Two group boxes with radio buttons already in place: a is on in the first, b and c are off
// beside it, and d is on alone in the second. Listeners are added last, so the switching during
// set-up leaves no events.
class RadioGroupTest : public ToggleButtonTest {
 protected:
  // A radio button configured and placed in the group box.
  void Place(Made<RadioButton>& radio, Made<GroupBox>& box, const char* state = "false") {
    // A failed ASSERT leaves only this helper, not SetUp, which goes on with the next button;
    // googletest then skips the test body. The state is set before the parent, so a button can
    // arrive in its group already on.
    ASSERT_EQ(Configure(radio, "radiobutton", Images({{"initialstate", state}})), S_OK);
    ASSERT_EQ(radio->SetParent(box.as<IComponentContainer>().Get()), S_OK);
  }
  void SetUp() override {
    ASSERT_EQ(Configure(box, "groupbox", {{"layoutmanager", "fixed"}, {"width", "100"}, {"height", "80"}}), S_OK);
    ASSERT_EQ(Configure(other, "groupbox", {}), S_OK);
    Place(a, box, "true");
    Place(b, box);
    Place(c, box, "true");  // joins while another is on: switched off
    Place(d, other, "true");
    Listen(a.unknown(), "a");
    Listen(b.unknown(), "b");
    Listen(c.unknown(), "c");
    Listen(d.unknown(), "d");
  }
  // googletest calls this even after a fatal failure in SetUp, so the boxes may be only partly set
  // up here.
  void TearDown() override {
    box->ReleaseResources();
    other->ReleaseResources();
  }

  // Members are destroyed in reverse order, so the radio buttons go before the boxes they were
  // placed in.
  Made<GroupBox> box;
  Made<GroupBox> other;
  Made<RadioButton> a, b, c, d;
};

TEST_F(RadioGroupTest, RadioButtonsOfOneGroupBoxExcludeEachOther) {
  EXPECT_EQ(StateOf(c.unknown()), 0);
  Click(b.unknown());
  EXPECT_EQ(StateOf(a.unknown()), 0);
  EXPECT_EQ(StateOf(b.unknown()), 1);
  EXPECT_EQ(StateOf(d.unknown()), 1);  // another group box
  InterfacePtr<IUnknown> checked;
  ASSERT_EQ(box->Group()->GetChecked(checked.Receive()), S_OK);
  // The group hands back the button's own IUnknown, so the pointers can be compared directly.
  EXPECT_EQ(checked.Get(), b.unknown());
  // Clicking the one that is on keeps it on, silently.
  Click(b.unknown());
  EXPECT_EQ(StateOf(b.unknown()), 1);
  // A radio button that is on cannot be switched off by ChangeState; it goes off when another one
  // of its group goes on.
  EXPECT_EQ(b->ChangeState(0), E_FAIL);
  // Switching a off sent nothing, and neither did the second click on b.
  EXPECT_THAT(events, ElementsAre("b state 1"));
}

TEST_F(RadioGroupTest, SpaceSwitchesOnAndTheGroupSwitchesThePreviousOneOffQuietly) {
  // c asked to be on during set-up but was switched off on joining, so Space has a real change to
  // make.
  auto keys = c.as<IKeyboardInput>();
  const KeyEvent space = Key(' ');
  keys->OnKeyDown(&space);
  keys->OnKeyUp(&space);
  EXPECT_EQ(StateOf(a.unknown()), 0);
  EXPECT_EQ(StateOf(c.unknown()), 1);
  EXPECT_THAT(events, ElementsAre("c state 1"));
  // A quiet switch-on also goes through the group.
  a->SetState(1);
  EXPECT_EQ(StateOf(c.unknown()), 0);
  EXPECT_THAT(events, ElementsAre("c state 1"));
}

}  // namespace
}  // namespace selfdrawn
