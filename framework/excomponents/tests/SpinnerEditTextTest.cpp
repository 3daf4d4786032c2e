/*
 * Tests a field made of an edit text and a spinner that have to stay in step. Typed text sets the
 * spinner's value, the arrow keys step the value and rewrite the text, and giving up the focus
 * replaces the text with the value held in range. The last test checks how the two share the width
 * of the field.
 */
#include <gtest/gtest.h>

#include <string>

#include "HostedLayout.h"
#include "core/text/TextFunctions.h"
#include "interfaces/Component.h"
#include "interfaces/ControlState.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/Events.h"

namespace {

class SpinnerEditTextTest : public gridtest::HostedLayout {
 protected:
  // Builds the field with a spinner that runs from 0 to 10 and starts at 3, and looks up both
  // parts by id. False means that the field or one of its parts is missing.
  bool Make(long width) {
    field_ = Build(R"(<o:spinneredittext id="field" left="0" top="0" width=")" + std::to_string(width) +
                   R"(" height="22"><o:edittext id="edit" width="50" height="22"/>
                   <o:nativespinner id="spin" width="16" height="22" minvalue="0" maxvalue="10" initialvalue="3"/>
                   </o:spinneredittext>)");
    if (!field_.IsSet()) return false;
    edit_ = Find<IEditText>(field_.Get(), "edit");
    spinner_ = Find<IValueControl>(field_.Get(), "spin");
    return edit_.IsSet() && spinner_.IsSet();
  }
  std::string Text() {
    InterfacePtr<ITextObject> text;
    ShortString chars;
    edit_->GetText(text.Receive());
    TextToShortString(text.Get(), chars);
    return chars.c_str();
  }
  // What typing does: the whole text replaced.
  void Type(const char* typed) {
    edit_->SetSelection(0, edit_->GetTextLength());
    InterfacePtr<ITextObject> text;
    CreateTextFromString(typed, text.Receive());
    ASSERT_EQ(edit_->ReplaceSelection(text.Get()), S_OK);
  }
  // The key goes to the field, not to the edit text, so these tests cover the field's own handling
  // of keys.
  HRESULT Press(ULONG code) {
    const KeyEvent key = gridtest::Key(code);
    return FaceOf<IKeyboardInput>(field_.Get())->OnKeyDown(&key);
  }
  // Turns position and size into edges: a part at 104 that is 16 wide has its right edge at 120.
  RECT Bounds(const char* id) {
    POINT at{};
    SIZE size{};
    const auto part = Find<IOstrelComponent>(field_.Get(), id);
    part->GetPosition(&at);
    part->GetSize(&size);
    return {at.x, at.y, at.x + size.cx, at.y + size.cy};
  }

  InterfacePtr<IUnknown> field_;
  InterfacePtr<IEditText> edit_;
  InterfacePtr<IValueControl> spinner_;
};

TEST_F(SpinnerEditTextTest, TypingSetsTheValueAndLeavingShowsItClamped) {
  ASSERT_TRUE(Make(120)) << Reports();
  EXPECT_EQ(Text(), "3");
  Type("2.5");
  EXPECT_EQ(spinner_->GetValue(), 2.5);
  // 25 lies past the maximum of 10 but stays as typed while the user may still be editing. Giving
  // up the focus is what changes the text to 10.
  Type("25");
  EXPECT_EQ(Text(), "25");
  const auto focusable = FaceOf<IFocusable>(edit_.Get());
  ASSERT_EQ(focusable->TakeFocus(), S_OK);
  focusable->ReleaseFocus();
  EXPECT_EQ(Text(), "10");
}

TEST_F(SpinnerEditTextTest, UpAndDownStepByOneAndUpAtTheMaximumLeavesTheText) {
  ASSERT_TRUE(Make(120));
  EXPECT_EQ(Press(kKeyUp), S_OK);
  EXPECT_EQ(Text(), "4");
  // Value and text are both put at the maximum. Up is then still handled but changes nothing, and
  // the Down after it gives 9, so the value did not run past 10 unseen.
  spinner_->SetValue(10);
  Type("10");
  EXPECT_EQ(Press(kKeyUp), S_OK);
  EXPECT_EQ(Text(), "10");
  EXPECT_EQ(Press(kKeyDown), S_OK);
  EXPECT_EQ(Text(), "9");
  // A key the field has no use for is refused with E_FAIL.
  EXPECT_EQ(Press(kKeyHome), E_FAIL);
}

TEST_F(SpinnerEditTextTest, TheSpinnerKeepsItsWidthAtTheRightAndTakesAllOfANarrowField) {
  ASSERT_TRUE(Make(120));
  RECT spin = Bounds("spin");
  RECT edit = Bounds("edit");
  // 120 less the spinner's width of 16 leaves the edit text the first 104 pixels.
  EXPECT_EQ(spin.left, 104);
  EXPECT_EQ(spin.right, 120);
  EXPECT_EQ(edit.right, 104);
  EXPECT_EQ(edit.bottom, 22);
  // 10 pixels are fewer than the spinner's 16, so it takes the whole field and the edit text
  // shrinks to nothing, not to a negative width.
  FaceOf<IOstrelComponent>(field_.Get())->SetSize({10, 22});
  spin = Bounds("spin");
  edit = Bounds("edit");
  EXPECT_EQ(spin.left, 0);
  EXPECT_EQ(spin.right, 10);
  EXPECT_EQ(edit.right - edit.left, 0);
  // Widened again, it has its own width back.
  FaceOf<IOstrelComponent>(field_.Get())->SetSize({120, 22});
  // Had the spinner kept the 10 pixels of the narrow field as its width, it would start at 110.
  EXPECT_EQ(Bounds("spin").left, 104);
}

}  // namespace
