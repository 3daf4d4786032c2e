// The push button driven as the host drives it: mouse and key records through
// IMouseInput, IKeyboardInput and IFocusable, events heard by a listener.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SelfDrawnFixture.h"
#include "controls/buttons/PushButton.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace selfdrawn {
namespace {

// Holds one button with its mouse, keyboard and focus interfaces. These are unset until Make has
// run, so tests call it first; tests that need several buttons create their own instead.
class PushButtonTest : public SelfDrawnTest {
 protected:
  HRESULT Make(Attributes attributes = {}) {
    // The enabled image is required by Configure, so it is supplied for tests that do not care
    // about it.
    attributes.insert(attributes.begin(), {"enabledimg", "up"});
    const HRESULT hr = Configure(button, "pushbutton", attributes);
    mouse = button.as<IMouseInput>();
    keys = button.as<IKeyboardInput>();
    focus = button.as<IFocusable>();
    // The listener is attached after Configure, so nothing raised while configuring gets into
    // events.
    Listen(button.unknown(), "ok");
    return hr;
  }
  // Compares against the button's IUnknown, the pointer that stands for a COM object's identity,
  // rather than one of its other interfaces.
  bool Captured() const { return host.services->captureHolder == button.unknown(); }

  Made<PushButton> button;
  InterfacePtr<IMouseInput> mouse;
  InterfacePtr<IKeyboardInput> keys;
  InterfacePtr<IFocusable> focus;
};

TEST_F(PushButtonTest, PressDraggedOutAndBackInThenReleasedActivates) {
  ASSERT_EQ(Make(), S_OK);
  const MouseEvent press = Mouse();
  mouse->OnMouseEnter(&press);
  EXPECT_EQ(mouse->OnButtonDown(&press), S_OK);
  EXPECT_TRUE(Captured());
  // Leaving with the mouse button down raises "released" but does not end the press: the capture
  // stays, so the button still hears of the return or of a release elsewhere. Coming back raises
  // "pressed" again, and the release then activates.
  mouse->OnMouseLeave(&press);
  EXPECT_TRUE(button->IsMousePressed());
  EXPECT_TRUE(Captured());
  mouse->OnMouseEnter(&press);
  EXPECT_EQ(mouse->OnButtonUp(&press), S_OK);
  EXPECT_FALSE(Captured());
  EXPECT_FALSE(button->IsMousePressed());
  EXPECT_THAT(events, ElementsAre("ok pressed", "ok released", "ok pressed", "ok released", "ok activated"));
}

TEST_F(PushButtonTest, ReleaseOutsideTheButtonDoesNotActivate) {
  ASSERT_EQ(Make(), S_OK);
  const MouseEvent press = Mouse();
  mouse->OnMouseEnter(&press);
  mouse->OnButtonDown(&press);
  mouse->OnMouseLeave(&press);
  // The release is accepted because it ends a press this button took. It adds no event, since
  // "released" was already raised when the mouse left.
  EXPECT_EQ(mouse->OnButtonUp(&press), S_OK);
  EXPECT_THAT(events, ElementsAre("ok pressed", "ok released"));
  EXPECT_FALSE(Captured());
}

TEST_F(PushButtonTest, DoubleClicksAndRightPressesAreLeftToOthers) {
  ASSERT_EQ(Make(), S_OK);
  // A refused press takes neither the capture nor the pressed state, so the matching release is
  // refused as well and can go to another handler.
  for (ULONG flags : {ULONG{kMouseLeft | kMouseDoubleClick}, ULONG{kMouseRight}}) {
    const MouseEvent press = Mouse(flags);
    mouse->OnMouseEnter(&press);
    EXPECT_EQ(mouse->OnButtonDown(&press), E_FAIL) << flags;
    EXPECT_FALSE(button->IsMousePressed());
    EXPECT_FALSE(Captured());
    EXPECT_EQ(mouse->OnButtonUp(&press), E_FAIL) << flags;
  }
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(PushButtonTest, EnterSpaceAndEscapeActivateByStyleAndFocus) {
  // Enter activates a button that has the focus or is the default one, Space needs the focus, and
  // Escape needs the cancel style, in either case of letters. The focus does not help with Escape:
  // a focused default button leaves it alone.
  struct Case {
    const char* style;
    bool focused;
    ULONG key;
    bool activates;
  } cases[] = {
      {"", true, kKeyEnter, true},          {"default", false, kKeyEnter, true},
      {"", false, kKeyEnter, false},        {"cancel", false, kKeyEnter, false},
      {"", true, ' ', true},                {"default", false, ' ', false},
      {"cancel", false, kKeyEscape, true},  {"CANCEL", false, kKeyEscape, true},
      {"default", true, kKeyEscape, false}, {"", true, 'a', false},
  };
  for (const Case& c : cases) {
    Made<PushButton> pushButton;
    ASSERT_EQ(Configure(pushButton, "pushbutton", {{"enabledimg", "up"}, {"style", c.style}}), S_OK);
    // The list is shared by all cases, so it is emptied before the new button is listened to.
    events.clear();
    Listen(pushButton.unknown(), "b");
    auto input = pushButton.as<IKeyboardInput>();
    if (c.focused) pushButton.as<IFocusable>()->TakeFocus();
    const KeyEvent key = Key(c.key);
    const HRESULT down = input->OnKeyDown(&key);
    EXPECT_EQ(down, c.activates ? S_OK : E_FAIL) << c.style << " " << c.key;
    // The key press and key up get the same answer as the key down, so one handler takes the whole
    // stroke. All three records together give a single activation.
    EXPECT_EQ(input->OnKeyPress(&key), down) << c.style << " " << c.key;
    EXPECT_EQ(input->OnKeyUp(&key), down) << c.style << " " << c.key;
    EXPECT_EQ(events, c.activates ? std::vector<std::string>{"b activated"} : std::vector<std::string>{})
        << c.style << " " << c.key;
  }
}

TEST_F(PushButtonTest, StyleWordsIgnoreCaseAndOthersGiveAPlainButton) {
  const struct {
    const char* word;
    long style;
  } cases[] = {{"Cancel", kPushButtonCancel}, {"DEFAULT", kPushButtonDefault}, {"yes", kPushButtonPlain}};
  for (const auto& c : cases) {
    Made<PushButton> pushButton;
    ASSERT_EQ(Configure(pushButton, "pushbutton", {{"enabledimg", "up"}, {"style", c.word}}), S_OK);
    EXPECT_EQ(pushButton->GetStyle(), c.style) << c.word;
    auto focusable = pushButton.as<IFocusable>();
    // A button answers yes to one of these two questions at most, and a plain one to neither.
    EXPECT_EQ(focusable->IsDefaultButton(), c.style == kPushButtonDefault) << c.word;
    EXPECT_EQ(focusable->IsCancelButton(), c.style == kPushButtonCancel) << c.word;
  }
}

TEST_F(PushButtonTest, TheStateChoosesTheImageAndOnlyAMousePressMovesTheLabel) {
  ASSERT_EQ(Make({{"depressedimg", "down"},
                  {"mouseoverimg", "over"},
                  {"disabledimg", "grey"},
                  {"label", "&Go"},
                  {"depressedtextoffset", "2,3"}}),
            S_OK);
  EXPECT_EQ(button->GetMnemonic(), 0);
  EXPECT_THAT(Draw(button.unknown()), ElementsAre("image 11 0,0,60,20 2", "text 109 0,0,60,20 0"));
  const MouseEvent press = Mouse();
  mouse->OnMouseEnter(&press);
  // Under the mouse but not pressed, the button shows its mouse-over image, 13.
  EXPECT_EQ(button->CurrentImage(), 13);
  mouse->OnButtonDown(&press);
  // The offset "2,3" moves the left and top edges of the label's rectangle to 2,3, while its right
  // and bottom stay at 60,20.
  EXPECT_THAT(Draw(button.unknown()), ElementsAre("image 12 0,0,60,20 2", "text 109 2,3,60,20 0"));
  mouse->OnMouseLeave(&press);
  EXPECT_EQ(button->CurrentImage(), 11);  // held outside: not shown pressed
  // Ends the press outside the button, so the key press below starts from an unpressed state.
  mouse->OnButtonUp(&press);

  focus->TakeFocus();
  const KeyEvent space = Key(' ');
  keys->OnKeyDown(&space);
  // The key shows the pressed image; the label stays; the focus marker follows the image.
  EXPECT_THAT(Draw(button.unknown()),
              ElementsAre("image 12 0,0,60,20 2", "marker 0,0,60,20", "text 109 0,0,60,20 0"));
  // The key is released before the button is disabled, so the disabled look is checked without a
  // press still held.
  keys->OnKeyUp(&space);

  button->SetEnabled(FALSE);
  EXPECT_EQ(button->CurrentImage(), 14);
  EXPECT_THAT(Draw(button.unknown()), ElementsAre("image 14 0,0,60,20 2", "text 1009 0,0,60,20 0"));
  // Activation from code is refused as well while the button is disabled.
  EXPECT_EQ(button->Activate(), E_FAIL);
}

TEST_F(PushButtonTest, MissingEnabledImageFailsConfiguration) {
  // Calls Configure directly, because Make would supply the very attribute that has to be absent.
  EXPECT_EQ(Configure(button, "pushbutton", {{"label", "x"}}), E_FAIL);
  EXPECT_THAT(Reports(), ElementsAre("control pushbutton is missing required attribute: enabledimg"));
}

TEST_F(PushButtonTest, StateImagesAreReadAndReplacedByName) {
  ASSERT_EQ(Make({{"focusimg", "focus"}}), S_OK);
  auto images = button.as<IStateImages>();
  long id = 0;
  EXPECT_EQ(images->GetStateImage("depressedimg", &id), S_OK);
  EXPECT_EQ(id, 11);  // defaults to the enabled image
  EXPECT_EQ(images->GetStateImage("focusimg", &id), S_OK);
  EXPECT_EQ(id, 23);
  // State names are matched by exact case, unlike the style words. A failed lookup also sets the
  // id to -1, so the 23 from the call before does not linger.
  EXPECT_EQ(images->GetStateImage("FocusImg", &id), E_FAIL);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(images->GetStateImage(nullptr, &id), E_INVALIDARG);
  // Setting the image a state already has counts as success.
  EXPECT_EQ(images->SetStateImage("focusimg", 23), S_OK);
  EXPECT_EQ(images->SetStateImage("pressedimg", 12), E_FAIL);
  EXPECT_EQ(images->SetStateImage(nullptr, 12), E_INVALIDARG);

  // The enabled image stays held while other states still show it.
  EXPECT_EQ(images->SetStateImage("depressedimg", 12), S_OK);
  EXPECT_EQ(host.drawing->references[11], 1);
  // Image 12 is held from the moment a state shows it and let go when that state goes back to 11,
  // which is why its count returns to 0 below.
  EXPECT_EQ(host.drawing->references[12], 1);
  EXPECT_EQ(images->SetStateImage("depressedimg", 11), S_OK);
  EXPECT_EQ(host.drawing->references[12], 0);
}

TEST_F(PushButtonTest, FocusMarkerNeedsAStateImageAndAnEnabledButton) {
  ASSERT_EQ(Make({{"focusimg", "focus"}}), S_OK);
  focus->TakeFocus();
  // With a focus image, that image is drawn over the button in place of the marker.
  EXPECT_THAT(Draw(button.unknown()), ElementsAre("image 11 0,0,60,20 2", "image 23 0,0,60,20 2"));
  // An id of -1 takes an image away. Without a focus image the drawn marker steps in, but once the
  // enabled image is gone too, nothing is drawn at all, not even the marker.
  button.as<IStateImages>()->SetStateImage("focusimg", -1);
  EXPECT_THAT(Draw(button.unknown()), ElementsAre("image 11 0,0,60,20 2", "marker 0,0,60,20"));
  button.as<IStateImages>()->SetStateImage("enabledimg", -1);
  EXPECT_THAT(Draw(button.unknown()), IsEmpty());
}

TEST_F(PushButtonTest, AccessibleNameIsTheLabelAttributeAndTheRoleAPushButton) {
  ASSERT_EQ(Make({{"label", "&Save"}}), S_OK);
  auto info = button.as<IAccessibleInfo>();
  long role = 0;
  EXPECT_EQ(info->GetRole(&role), S_OK);
  // 43 is the push button role of Windows accessibility, ROLE_SYSTEM_PUSHBUTTON.
  EXPECT_EQ(role, 43);
  InterfacePtr<ITextObject> name;
  ASSERT_EQ(info->GetName(name.Receive()), S_OK);
  // The name keeps the ampersand: "&Save" is five characters long.
  EXPECT_EQ(name->GetLength(), 5);
}

TEST_F(PushButtonTest, GivingBackResourcesEndsAHeldPress) {
  ASSERT_EQ(Make(), S_OK);
  const MouseEvent press = Mouse();
  // No enter came before this press, and it still takes the capture.
  mouse->OnButtonDown(&press);
  ASSERT_TRUE(Captured());
  button->ReleaseResources();
  EXPECT_FALSE(Captured());
  EXPECT_FALSE(button->IsMousePressed());
  // The press ended with the resources, so this release belongs to nobody and is refused.
  EXPECT_EQ(mouse->OnButtonUp(&press), E_FAIL);
}

TEST_F(PushButtonTest, EveryPointHitsUnlessOnlyOpaquePixelsShould) {
  ASSERT_EQ(Make(), S_OK);
  // The point lies outside the 60 by 20 button and still hits, so a plain HitTest does no bounds
  // check; callers have to have chosen the button already.
  EXPECT_EQ(mouse->HitTest({-3, 100}), S_OK);
  Made<PushButton> shaped;
  ASSERT_EQ(Configure(shaped, "pushbutton", {{"enabledimg", "up"}, {"hittest", "NonTransparent"}}), S_OK);
  // The fake drawing service finds no opaque pixel anywhere.
  EXPECT_EQ(shaped.as<IMouseInput>()->HitTest({5, 5}), E_FAIL);
}

TEST_F(PushButtonTest, TooltipFollowsTheEnabledStateWhileShown) {
  ASSERT_EQ(Make({{"enabledtooltip", "Go on"}, {"disabledtooltip", "Not now"}}), S_OK);
  // A reference to the service's own list, so calls made later in the test show up in it.
  auto& tips = host.services->tooltips->calls;
  EXPECT_THAT(tips, ElementsAre("register Go on"));
  button->SetEnabled(FALSE);
  button->SetVisible(FALSE);
  button->SetEnabled(TRUE);  // hidden: nothing to renew
  EXPECT_THAT(tips, ElementsAre("register Go on", "register Not now", "unregister"));
}

}  // namespace
}  // namespace selfdrawn
