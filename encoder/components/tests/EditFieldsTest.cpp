// The encoder's edit fields on real EDIT windows: characters typed as the
// keyboard delivers them (WM_CHAR), a paste through the clipboard, and the
// focus leaving to another window. Beeps and message boxes go through their
// seams.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MadeComponent.h"
#include "StagedBroker.h"
#include "TestElements.h"
#include "TestWindowService.h"
#include "core/util/MessageBoxSeam.h"
#include "eqcomponents/EQEditText.h"
#include "eqcomponents/MaskedEditText.h"
#include "kestrin/Beep.h"

using testsupport::Attributes;

namespace {

// CountBeep is a free function with no fixture to write to, so the count lives at namespace scope.
// SetUp and each row of the masked-field table zero it, because it would otherwise carry over.
int g_beeps = 0;
void CountBeep(UINT) { ++g_beeps; }

// host_ is a member, so its top window exists before SetUp hangs other_ under it and outlives
// TearDown, which destroys other_ first.
class EditFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseStagedBroker();
    previousBeep_ = SetActorBeep(&CountBeep);
    g_beeps = 0;
    // The handler captures this, so TearDown has to remove it before the fixture goes. It records
    // "caption: text", the form in which the tables spell their boxes, and it leaves the focus
    // alone, which a real box would not.
    SetMessageBoxHandler([this](HWND, const char* text, const char* caption, UINT flags) {
      boxes.push_back(std::string(caption) + ": " + text);
      EXPECT_EQ(flags, static_cast<UINT>(MB_TASKMODAL | MB_ICONEXCLAMATION));
      return IDOK;
    });
    other_ = CreateWindowExA(0, "BUTTON", "other", WS_CHILD | WS_VISIBLE, 0, 40, 60, 20, host_.windows->TopWindow(),
                             nullptr, nullptr, nullptr);
    // A child with WS_VISIBLE still does not show until its parent does.
    ShowWindow(host_.windows->TopWindow(), SW_SHOW);
  }
  void TearDown() override {
    SetActorBeep(previousBeep_);
    SetMessageBoxHandler(nullptr);
    DestroyWindow(other_);
  }

  // The checks are EXPECT and not ASSERT because a fatal assertion returns without a value, which
  // a function returning a reference cannot do. A failed Configure therefore still hands back the
  // field.
  template <class Field>
  testsupport::FakeRef<Field> Configured(const Attributes& attributes) {
    auto field = MadeComponent<Field>();
    EXPECT_EQ(field->SetSite(host_.Site()), S_OK);
    EXPECT_EQ(field->Configure(testsupport::Element("maskededittext", attributes)), S_OK);
    return field;
  }

  static void Type(HWND window, const std::string& text) {
    // The cast keeps a character above 127 from being sign-extended into the WPARAM. SendMessage
    // returns only after the window has handled the character, so text and beeps can be checked
    // right after Type.
    for (char c : text) SendMessageA(window, WM_CHAR, static_cast<unsigned char>(c), 1);
  }
  static void Paste(HWND window, const std::string& text) {
    // A failed assertion leaves only Paste, not the test that called it.
    ASSERT_TRUE(OpenClipboard(window));
    EmptyClipboard();
    // CF_TEXT data must end in a null, hence the extra byte, and the clipboard wants movable
    // memory.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    // Once this succeeds the system owns the memory, so it is not freed here.
    SetClipboardData(CF_TEXT, memory);
    CloseClipboard();
    SendMessageA(window, WM_PASTE, 0, 0);
  }
  static void Pump() {
    MSG message;
    // One drain of the queue could miss messages posted a moment later, so the queue is emptied
    // five times with 10 ms between, at least about 50 ms in all.
    for (int round = 0; round < 5; ++round) {
      while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
      Sleep(10);
    }
  }
  static std::string Text(HWND window) {
    // Text beyond 255 characters would be cut, so expected texts must stay shorter.
    char text[256] = {};
    GetWindowTextA(window, text, sizeof(text));
    return text;
  }
  static std::pair<long, long> Selection(HWND window) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<long>(start), static_cast<long>(end)};
  }

  testsupport::WindowedHost host_;
  HWND other_ = nullptr;
  std::vector<std::string> boxes;

 private:
  BeepFunction previousBeep_ = nullptr;
};

TEST_F(EditFieldsTest, MaskedFieldsCheckEveryChangeAndForceTheirRangeOnLeaving) {
  struct Case {
    const char* what;
    Attributes attributes;
    std::string typed;
    // Pasted after the typing and before text and beeps are compared. Empty means that no WM_PASTE
    // is sent at all.
    std::string pasted;
    std::string text;  // after typing
    // Not simply one per refusal: the 5 of "12:345" costs one beep, while the refused paste costs
    // two, and so does the x typed into a field without a mask.
    int beeps;
    std::string box;   // shown on leaving ("" none)
    std::string left;  // the text after leaving
  };
  const std::string closest = "Invalid Value: Value must be from 1 to 100. Closest value inserted.";
  // The range is forced only on leaving: "250" may be typed against 1 to 100 and becomes "100"
  // afterwards. An empty field with a bound counts as 0, so 1 to 100 turns it into "1" with a box,
  // while 0 to 100 fills in "0" silently. A minvalue of -1 alone sets no bound, and the field
  // stays empty.
  const Case cases[] = {
      {"a time", {{"mask", "##:##"}}, "12:3", "", "12:3", 0, "", "12:3"},
      {"a sixth character", {{"mask", "##:##"}}, "12:345", "", "12:34", 1, "", "12:34"},
      {"a paste longer than the mask", {{"mask", "##:##"}}, "", "123456", "", 2, "", ""},
      {"letters", {{"mask", "&&&"}}, "ab", "", "ab", 0, "", "ab"},
      {"a digit for a letter", {{"mask", "&&&"}}, "a1", "", "a", 1, "", "a"},
      {"forbidden characters", {{"mask", "??????????"}, {"forbidden", "\\/"}}, "ab\\c/d", "", "abcd", 2, "", "abcd"},
      {"no mask", {}, "x", "", "", 2, "", ""},
      {"above the range", {{"mask", "###"}, {"minvalue", "1"}, {"maxvalue", "100"}}, "250", "", "250", 0, closest,
       "100"},
      {"below a float minimum",
       {{"mask", "#?###"}, {"minvalue", "5"}, {"isfloat", "true"}},
       "3.456", "", "3.456", 0, "Invalid Value: Value must be 5.00 or greater. Minimum value inserted.", "5.00"},
      {"above an upper bound", {{"mask", "##"}, {"maxvalue", "50"}}, "75", "", "75", 0,
       "Invalid Value: Value must be 50 or less. Maximum value inserted.", "50"},
      {"a minimum above the maximum", {{"mask", "##"}, {"minvalue", "10"}, {"maxvalue", "5"}}, "7", "", "7", 0, "",
       "7"},
      {"an empty field whose range has no 0", {{"mask", "###"}, {"minvalue", "1"}, {"maxvalue", "100"}}, "", "", "", 0,
       closest, "1"},
      {"an emptied field whose range has no 0", {{"mask", "###"}, {"minvalue", "1"}, {"maxvalue", "100"}}, "5\b", "",
       "", 0, closest, "1"},
      {"an empty field whose range holds 0", {{"mask", "###"}, {"minvalue", "0"}, {"maxvalue", "100"}}, "", "", "", 0,
       "", "0"},
      {"an empty float field with a bound", {{"mask", "#?##"}, {"minvalue", "-1"}, {"maxvalue", "9"}, {"isfloat", "true"}},
       "", "", "", 0, "", "0.0"},
      {"an empty field without bounds", {{"mask", "###"}, {"minvalue", "-1"}}, "", "", "", 0, "", ""},
  };
  for (const Case& test : cases) {
    auto field = Configured<MaskedEditText>(test.attributes);
    const HWND edit = field->GetWindow();
    ASSERT_NE(edit, nullptr) << test.what;
    // The field must hold the focus first, or moving it to other_ would not be a loss of focus for
    // the field.
    SetFocus(edit);
    g_beeps = 0;
    boxes.clear();
    Type(edit, test.typed);
    if (!test.pasted.empty()) Paste(edit, test.pasted);
    EXPECT_EQ(Text(edit), test.text) << test.what;
    EXPECT_EQ(g_beeps, test.beeps) << test.what;
    EXPECT_GE(Selection(edit).first, 0) << test.what;

    SetFocus(other_);
    Pump();
    EXPECT_EQ(Text(edit), test.left) << test.what;
    // Whole lists are compared, so a second box fails the row just as a missing one does.
    EXPECT_EQ(boxes, test.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{test.box})
        << test.what;
    if (!test.box.empty()) {
      // Corrected, all selected, and the field keeps the focus.
      EXPECT_EQ(GetFocus(), edit) << test.what;
      // The end equals the length of the corrected text: 3 for "100", 4 for "5.00".
      EXPECT_EQ(Selection(edit), std::make_pair(0L, static_cast<long>(test.left.size()))) << test.what;
      EXPECT_TRUE(field->valid()) << test.what;
      // The corrected value lies in the range, so leaving a second time must open no box.
      // Otherwise the user could never get out of the field.
      boxes.clear();
      SetFocus(other_);
      Pump();
      EXPECT_TRUE(boxes.empty()) << test.what << ": a corrected field lets the focus go";
    }
  }
}

TEST_F(EditFieldsTest, AnInvertedRangeIsNoRangeAndTheValueKeepsTwoDecimals) {
  auto inverted = Configured<MaskedEditText>({{"minvalue", "10"}, {"maxvalue", "5"}});
  // Both bounds read -1, the value that also means no bound in the table above.
  EXPECT_EQ(inverted->minValue(), -1.0);
  EXPECT_EQ(inverted->maxValue(), -1.0);
  auto decimals = Configured<MaskedEditText>({{"mask", "#?###"}, {"minvalue", "5"}, {"isfloat", "true"}});
  Type(decimals->GetWindow(), "3.456");
  // 3.456 is rounded to 3.46 for the value only. The text keeps its three decimals, and it counts
  // as the last valid text although 3.456 is below the minimum of 5: that text answers to the
  // mask, not to the range.
  EXPECT_DOUBLE_EQ(decimals->value(), 3.46);
  EXPECT_FALSE(decimals->valid());
  EXPECT_EQ(decimals->lastValidText(), "3.456");
  EXPECT_EQ(MadeComponent<MaskedEditText>()->Configure(nullptr), E_INVALIDARG);
}

TEST_F(EditFieldsTest, ReleasingTheFocusOfAnInvalidFieldCorrectsItAndKeepsIt) {
  auto field = Configured<MaskedEditText>({{"mask", "###"}, {"minvalue", "1"}, {"maxvalue", "100"}});
  const HWND edit = field->GetWindow();
  SetFocus(edit);
  Type(edit, "250");
  // ReleaseFocus alone triggers the correction here. No other window is given the focus, and the
  // edit must still have it afterwards.
  EXPECT_EQ(field->ReleaseFocus(), S_OK);
  Pump();
  EXPECT_EQ(Text(edit), "100");
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(EditFieldsTest, OneBoxWhenTheFocusLeavesBothWaysAndTheBoxRunsItsOwnLoop) {
  auto field = Configured<MaskedEditText>({{"mask", "###"}, {"minvalue", "1"}, {"maxvalue", "100"}});
  const HWND edit = field->GetWindow();
  // A real box takes the focus and runs the thread's messages until answered.
  SetMessageBoxHandler([this](HWND, const char* text, const char* caption, UINT) {
    boxes.push_back(std::string(caption) + ": " + text);
    SetFocus(other_);
    Pump();
    return IDOK;
  });
  SetFocus(edit);
  Type(edit, "250");
  // As a Tab leaves it in the host: the focus released, then moved on.
  EXPECT_EQ(field->ReleaseFocus(), S_OK);
  SetFocus(other_);
  Pump();
  // The focus leaves by ReleaseFocus, inside the box and by SetFocus, yet only one box may appear
  // and the edit must end up with the focus.
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(Text(edit), "100");
  EXPECT_EQ(GetFocus(), edit);
}

TEST_F(EditFieldsTest, SingleLineFieldsSwallowEnterAndMultiLineFieldsTakeIt) {
  for (const char* editType : {"singleline", "multiline"}) {
    auto field = Configured<EQEditText>({{"edittype", editType}});
    const HWND edit = field->GetWindow();
    Type(edit, "ab");
    SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
    // Messages sent directly skip TranslateMessage, so the key press yields no character by itself
    // and the '\r' is sent separately. The multi-line edit stores it as "\r\n".
    SendMessageA(edit, WM_CHAR, '\r', 1);
    const bool multi = std::string(editType) == "multiline";
    EXPECT_EQ(field->IsMultiLine(), multi);
    EXPECT_EQ(Text(edit), multi ? "ab\r\n" : "ab") << editType;
  }
  // Only the exact word makes several lines.
  EXPECT_FALSE(Configured<EQEditText>({{"edittype", "MULTILINE"}})->IsMultiLine());
}

TEST_F(EditFieldsTest, TabbingIntoAFieldSelectsItsWholeTextAndAClickDoesNot) {
  auto field = Configured<EQEditText>({{"text", "hello"}});
  const HWND edit = field->GetWindow();
  // A caret in the middle tells selecting everything (0 to 5) apart from leaving the selection as
  // it was (2 to 2).
  SendMessageA(edit, EM_SETSEL, 2, 2);
  ULONG tab = VK_TAB;
  EXPECT_EQ(field->KeyPressed(&tab), E_FAIL) << "the key goes on";
  // TabKeyDown takes no field: the flag is shared state, set by KeyPressed as well as by the
  // window's own WM_KEYDOWN.
  EXPECT_TRUE(TabKeyDown());
  SetFocus(edit);
  EXPECT_EQ(Selection(edit), std::make_pair(0L, 5L));
  EXPECT_EQ(field->KeyReleased(&tab), E_FAIL);
  EXPECT_FALSE(TabKeyDown());

  SetFocus(other_);
  SendMessageA(edit, EM_SETSEL, 2, 2);
  // The same change of focus as before, but with the flag cleared, so the caret stays at 2.
  SetFocus(edit);
  EXPECT_EQ(Selection(edit), std::make_pair(2L, 2L));

  // The key itself sets and clears the flag too.
  SendMessageA(edit, WM_KEYDOWN, VK_TAB, 1);
  EXPECT_TRUE(TabKeyDown());
  SendMessageA(edit, WM_KEYUP, VK_TAB, 1);
  EXPECT_FALSE(TabKeyDown());
}

}  // namespace
