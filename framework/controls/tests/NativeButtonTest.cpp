// The native push, toggle and check-box buttons: styles from the element,
// roles, the icon report, and the events of presses, clicks and keys.
#include "NativeFixture.h"
#include "controls/native/NativePushButton.h"
#include "controls/native/NativeRadioButton.h"
#include "controls/native/NativeToggleButton.h"

namespace {

// The tests make real button windows through the fixture, then drive them in two ways: with a
// record handed straight to the control's HandleMessage, or with a message sent to its window.
// What follows is read back from window styles, the control's own state and the event log. The log
// belongs to the fixture, so controls that listen within one test write into the same list.
// Attributes must be on the element before Configured is called, since that one call both makes
// and configures the control.
class NativeButtonTest : public NativeFixture {
 protected:
  NativePushButton* PushButton(const char* attribute = nullptr, const char* value = nullptr) {
    auto element = Element("nativepushbutton");
    element.With("label", "Go").With("width", "60").With("height", "24");
    if (attribute) element.With(attribute, value);
    return Configured<NativePushButton>(element);
  }
  // Skips the window procedure, and the record with its result is dropped on return, so callers
  // can judge only by state and events.
  static void Send(NativeControl* control, UINT message, WPARAM wParam, LPARAM lParam = 0) {
    NativeMessage record{message, wParam, lParam, 0};
    control->HandleMessage(&record);
  }
};

TEST_F(NativeButtonTest, AnIconIsReportedAndTheButtonKeepsItsText) {
  NativePushButton* button = PushButton("icon", "open.bmp");
  EXPECT_EQ(WindowText(button->GetWindow()), "Go");
  EXPECT_EQ(Reports(), (std::vector<std::string>{"http://ns.zelvik.example/ui/ostrel.v1:nativepushbutton does not "
                                                  "currently implement attribute icon"}));
}

TEST_F(NativeButtonTest, StyleMakesTheDefaultOrCancelButton) {
  struct Case {
    const char* style;
    BOOL isDefault;
    BOOL isCancel;
  };
  // "CANCEL" shows that the word is matched without regard to case; "other" leaves a plain button
  // with neither role.
  for (const Case& test : {Case{"default", TRUE, FALSE}, Case{"CANCEL", FALSE, TRUE}, Case{"other", FALSE, FALSE}}) {
    NativePushButton* button = PushButton("style", test.style);
    EXPECT_EQ(button->IsDefaultButton(), test.isDefault) << test.style;
    EXPECT_EQ(button->IsCancelButton(), test.isCancel) << test.style;
    // Only the default button draws the default frame.
    const DWORD kind = StyleOf(button->GetWindow()) & BS_TYPEMASK;
    // The button type is a number in the low style bits, not a set of flags, so it is masked and
    // compared as a whole.
    EXPECT_EQ(kind, test.isDefault ? static_cast<DWORD>(BS_DEFPUSHBUTTON) : static_cast<DWORD>(BS_PUSHBUTTON));
  }
}

TEST_F(NativeButtonTest, AButtonThatIsNotFocusableIsNoTabStop) {
  EXPECT_TRUE(StyleOf(PushButton()->GetWindow()) & WS_TABSTOP);
  NativePushButton* button = PushButton("focusable", "false");
  EXPECT_FALSE(StyleOf(button->GetWindow()) & WS_TABSTOP);
  EXPECT_FALSE(button->IsFocusable());
}

TEST_F(NativeButtonTest, PressesAreToldOncePerChangeAndClicksActivate) {
  NativePushButton* button = PushButton();
  NativeEventLog* log = Listen(button);
  // The second TRUE repeats the state already held, so three messages give two events.
  Send(button, BM_SETSTATE, TRUE);
  Send(button, BM_SETSTATE, TRUE);
  Send(button, BM_SETSTATE, FALSE);
  EXPECT_EQ(log->events, (std::vector<std::string>{"pressed", "released"}));

  log->events.clear();
  SendMessageA(button->GetWindow(), BM_CLICK, 0, 0);
  // The click passes through the real window and may log a press and a release first, so only the
  // last entry is fixed.
  ASSERT_FALSE(log->events.empty());
  EXPECT_EQ(log->events.back(), "activated");
}

TEST_F(NativeButtonTest, EnterActivatesAndEscapeOnlyTheCancelButton) {
  NativePushButton* plain = PushButton();
  NativePushButton* cancel = PushButton("style", "cancel");
  NativeEventLog* log = Listen(plain);
  // Both buttons write to the log already held. Plain's Enter adds the first entry, its Escape
  // none, and cancel's Escape the second.
  Listen(cancel);
  Send(plain, WM_KEYDOWN, VK_RETURN);
  Send(plain, WM_KEYDOWN, VK_ESCAPE);
  EXPECT_EQ(log->events, (std::vector<std::string>{"activated"}));
  Send(cancel, WM_KEYDOWN, VK_ESCAPE);
  EXPECT_EQ(log->events, (std::vector<std::string>{"activated", "activated"}));
}

TEST_F(NativeButtonTest, TheElementNameChoosesACheckBoxOrAToggleButtonOfOneClass) {
  NativeToggleButton* checkBox = Configured<NativeToggleButton>(Element("nativecheckbox"));
  NativeToggleButton* toggle = Configured<NativeToggleButton>(Element("nativetogglebutton"));
  EXPECT_FALSE(StyleOf(checkBox->GetWindow()) & BS_PUSHLIKE);
  EXPECT_TRUE(StyleOf(toggle->GetWindow()) & BS_PUSHLIKE);
  // BS_CHECKBOX is the kind that does not flip its own mark on a click, so the control has to set
  // the mark whenever its state changes.
  EXPECT_EQ(StyleOf(checkBox->GetWindow()) & BS_TYPEMASK, BS_CHECKBOX);
}

TEST_F(NativeButtonTest, ClicksFlipTheStateAndTellTheListenersButSettingItDoesNot) {
  auto element = Element("nativecheckbox");
  element.With("initialstate", "true").With("width", "80").With("height", "20");
  NativeToggleButton* box = Configured<NativeToggleButton>(element);
  EXPECT_EQ(box->GetState(), 1);
  // The control's state and the window's mark are read separately, to show that the two stay in
  // step.
  EXPECT_EQ(SendMessageA(box->GetWindow(), BM_GETCHECK, 0, 0), BST_CHECKED);
  NativeEventLog* log = Listen(box);

  SendMessageA(box->GetWindow(), BM_CLICK, 0, 0);
  EXPECT_EQ(box->GetState(), 0);
  EXPECT_EQ(SendMessageA(box->GetWindow(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  Send(box, WM_LBUTTONDBLCLK, 0);  // the second press of a double click
  EXPECT_EQ(box->GetState(), 1);
  EXPECT_EQ(log->events, (std::vector<std::string>{"state 0", "state 1"}));

  // The box goes from 1 to 0 here, yet the log stays at two entries.
  box->SetState(0);
  EXPECT_EQ(log->events.size(), 2u);
  // The record goes straight to the control, so the control itself has to refuse the click: the
  // state stays 0.
  box->SetEnabled(FALSE);
  Send(box, WM_LBUTTONDBLCLK, 0);
  EXPECT_EQ(box->GetState(), 0);
}

TEST_F(NativeButtonTest, TheUsersChangeNeedsAnEnabledShownControlAndRadioButtonsOnlyTurnOn) {
  auto element = Element("nativecheckbox");
  element.With("width", "80").With("height", "20");
  NativeToggleButton* box = Configured<NativeToggleButton>(element);
  NativeEventLog* log = Listen(box);
  EXPECT_EQ(box->ChangeState(0), S_OK);  // already off: nothing
  box->SetEnabled(FALSE);
  EXPECT_EQ(box->ChangeState(1), E_FAIL);
  // Enabled again before it is hidden, so that each condition is shown to refuse the change by
  // itself.
  box->SetEnabled(TRUE);
  box->SetVisible(FALSE);
  EXPECT_EQ(box->ChangeState(1), E_FAIL);
  box->SetVisible(TRUE);
  EXPECT_EQ(box->ChangeState(1), S_OK);
  // The toggle-state face has the user's change in its table, as the
  // self-drawn toggles' has.
  IToggleStateFull* full = nullptr;
  // A successful query adds a reference, which the Release below gives back; otherwise the control
  // would outlive the fixture's own release and the lock count would not return to 0.
  ASSERT_EQ(box->QueryInterface(IID_IToggleState, reinterpret_cast<void**>(&full)), S_OK);
  EXPECT_EQ(full->ChangeState(0), S_OK);
  EXPECT_EQ(box->GetState(), 0);
  full->Release();
  // The change to the same state and the two refused ones left no entry; only the two that took
  // effect did.
  EXPECT_EQ(log->events, (std::vector<std::string>{"state 1", "state 0"}));

  NativeRadioButton* radio = Configured<NativeRadioButton>(Element("nativeradiobutton"));
  EXPECT_EQ(radio->ChangeState(1), S_OK);
  EXPECT_EQ(radio->ChangeState(0), E_FAIL);
  EXPECT_EQ(radio->GetState(), 1);
}

}  // namespace
