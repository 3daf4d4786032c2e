// The native edit field: styles from its attributes, its text and selection
// through IEditText, the text event, and the Enter key of multi-line fields.
#include "NativeFixture.h"
#include "TestText.h"
#include "controls/native/NativeEditText.h"
#include "core/com/Result.h"

using testsupport::MakeText;
using testsupport::Narrow;

namespace {

// Edit fields are configured from an element, and the tests compare what the control answers with
// what its real window holds. The same text is reached from both sides: through the control's
// methods, through messages to the window, and through records given to HandleMessage. Positions
// count characters from 0, and a selection's end is the position after its last character. The
// fixture's error reports and event log gather entries through a whole test, so a test that
// repeats a step has to clear them or count on.
class NativeEditTextTest : public NativeFixture {
 protected:
  // In the default text each digit equals its own position, so a selection can be checked by
  // reading its digits.
  NativeEditText* Edit(const char* text = "0123456789") {
    auto element = Element("nativeedittext");
    element.With("width", "120").With("height", "24").With("text", text);
    return Configured<NativeEditText>(element);
  }
};

TEST_F(NativeEditTextTest, EditTypeChoosesTheStyleAndAnUnknownWordIsReported) {
  struct Case {
    const char* editType;
    bool multiline;
    std::vector<std::string> reports;
  };
  const Case cases[] = {
      {"singleline", false, {}},
      {"MULTILINE", true, {}},
      {"wide", false, {"edittype option not recognized wide"}},
  };
  for (const Case& test : cases) {
    // Reports from the rounds before would otherwise be counted again in this one.
    host_.errors->reports.clear();
    auto element = Element("nativeedittext");
    element.With("edittype", test.editType);
    NativeEditText* edit = Configured<NativeEditText>(element);
    const LONG_PTR style = StyleOf(edit->GetWindow());
    EXPECT_EQ(edit->IsMultiline(), test.multiline) << test.editType;
    EXPECT_EQ((style & ES_MULTILINE) != 0, test.multiline) << test.editType;
    // Without this style a multi-line field wraps its lines at the edge instead of scrolling
    // sideways. The unknown word "wide" falls back to a single line, and Configure still succeeds.
    EXPECT_EQ((style & ES_AUTOHSCROLL) != 0, !test.multiline) << test.editType;
    EXPECT_EQ(Reports(), test.reports) << test.editType;
  }
}

TEST_F(NativeEditTextTest, PasswordAndReadOnlyFieldsSayWhatTheyAre) {
  auto element = Element("nativeedittext");
  element.With("passwordfield", "true").With("readonly", "true");
  NativeEditText* edit = Configured<NativeEditText>(element);
  EXPECT_TRUE(edit->IsPassword());
  EXPECT_TRUE(edit->IsReadOnly());
  EXPECT_EQ(GetWindowLongPtrA(edit->GetWindow(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, WS_EX_CLIENTEDGE);
  EXPECT_EQ(edit->SetReadOnly(FALSE), S_OK);
  EXPECT_FALSE(edit->IsReadOnly());
}

TEST_F(NativeEditTextTest, TheTextShowsWithoutItsMnemonicMark) {
  NativeEditText* edit = Edit("Sa&ve");
  EXPECT_EQ(WindowText(edit->GetWindow()), "Save");
  InterfacePtr<ITextObject> text;
  ASSERT_EQ(edit->GetText(text.Receive()), S_OK);
  EXPECT_EQ(Narrow(text.Get()), "Save");
  // The mark is gone from the text itself, not only from view: five characters were given and four
  // are counted.
  EXPECT_EQ(edit->GetTextLength(), 4);
}

TEST_F(NativeEditTextTest, SelectionsAreClampedToTheTextAndMustNotRunBackwards) {
  NativeEditText* edit = Edit();
  EXPECT_EQ(edit->SetSelection(5, 2), E_INVALIDARG);
  // The end is cut from 50 to the text's length of 10, so positions 2 to 9 are selected, eight
  // characters.
  EXPECT_EQ(edit->SetSelection(2, 50), S_OK);
  long start = -1;
  long end = -1;
  edit->GetSelection(&start, &end);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 10);
  InterfacePtr<ITextObject> selected;
  ASSERT_EQ(edit->GetSelectedText(selected.Receive()), S_OK);
  EXPECT_EQ(Narrow(selected.Get()), "23456789");
}

TEST_F(NativeEditTextTest, ReplacingTheSelectionEditsTheTextAndTellsTheListeners) {
  NativeEditText* edit = Edit();
  NativeEventLog* log = Listen(edit);
  edit->SetSelection(2, 8);
  ASSERT_EQ(edit->ReplaceSelection(MakeText("ab").Get()), S_OK);
  // Positions 2 to 7, "234567", give way to "ab", between the untouched "01" and "89".
  EXPECT_EQ(WindowText(edit->GetWindow()), "01ab89");
  long start = -1;
  // The end may be left out with a null pointer. The start is now just behind the new text, 2 + 2
  // = 4.
  edit->GetSelection(&start, nullptr);
  EXPECT_EQ(start, 4);
  EXPECT_EQ(log->events, (std::vector<std::string>{"text"}));

  SendMessageA(edit->GetWindow(), WM_CHAR, 'x', 0);  // typing
  EXPECT_EQ(log->events, (std::vector<std::string>{"text", "text"}));
  EXPECT_EQ(edit->ReplaceSelection(nullptr), E_INVALIDARG);
}

TEST_F(NativeEditTextTest, TheCharacterLimitIsTheWindows) {
  auto element = Element("nativeedittext");
  element.With("maxnumcharacters", "5");
  NativeEditText* edit = Configured<NativeEditText>(element);
  EXPECT_EQ(edit->GetMaxCharacters(), 5);
  EXPECT_EQ(edit->SetMaxCharacters(8), S_OK);
  EXPECT_EQ(edit->GetMaxCharacters(), 8);
}

TEST_F(NativeEditTextTest, EnterGoesToTheWindowOnlyInAnEditableMultiLineField) {
  auto element = Element("nativeedittext");
  element.With("edittype", "multiline");
  NativeEditText* multiline = Configured<NativeEditText>(element);
  NativeMessage enter{WM_CHAR, VK_RETURN, 0, 0};
  EXPECT_EQ(multiline->HandleMessage(&enter), OSTREL_S_PASSON);
  // Read-only is looked up when the key arrives, so the same record that was passed on before is
  // now refused.
  multiline->SetReadOnly(TRUE);
  EXPECT_EQ(multiline->HandleMessage(&enter), E_FAIL);
  EXPECT_EQ(Edit()->HandleMessage(&enter), E_FAIL);
}

TEST_F(NativeEditTextTest, ReadOnlyAndDisabledFieldsAreGreyed) {
  NativeEditText* edit = Edit();
  HDC deviceContext = GetDC(edit->GetWindow());
  // The caller owns the brush that CtlColor gives, so it is deleted here once its colour has been
  // read.
  const auto background = [&] {
    const HBRUSH made = edit->CtlColor(deviceContext);
    LOGBRUSH brush{};
    GetObjectA(made, sizeof(brush), &brush);
    DeleteObject(made);
    return brush.lbColor;
  };
  EXPECT_EQ(background(), GetSysColor(COLOR_WINDOW));
  edit->SetReadOnly(TRUE);
  EXPECT_EQ(background(), GetSysColor(COLOR_BTNFACE));
  // Made editable again before it is disabled, so that the grey below comes from the disabled
  // state alone.
  edit->SetReadOnly(FALSE);
  edit->SetEnabled(FALSE);
  EXPECT_EQ(background(), GetSysColor(COLOR_BTNFACE));
  // CtlColor also sets the text colour in the context it is given; this reads what the last call
  // left there.
  EXPECT_EQ(GetTextColor(deviceContext), GetSysColor(COLOR_GRAYTEXT));
  ReleaseDC(edit->GetWindow(), deviceContext);
}

TEST_F(NativeEditTextTest, AnswersItsFacesAndFailsWithoutAnElement) {
  NativeEditText* edit = Make<NativeEditText>();
  // A null element is refused before a window is made, yet the control still answers for its faces
  // below.
  EXPECT_EQ(edit->Configure(nullptr), E_INVALIDARG);
  EXPECT_EQ(edit->GetWindow(), nullptr);
  for (const IID* iid : {&IID_IEditText, &IID_ITextProperty, &IID_IFocusable, &IID_IEventSource, &IID_INativeWindow,
                         &IID_ISizeConstraints}) {
    // Declared inside the loop, so each reference is released before the next query.
    InterfacePtr<IUnknown> face;
    EXPECT_EQ(edit->QueryInterface(*iid, reinterpret_cast<void**>(face.Receive())), S_OK);
  }
}

}  // namespace
