// The labels of the native buttons and the static text show their mnemonic:
// the window text carries the '&' in front of the marked character, so the
// window underlines it, and literal ampersands are doubled.
#include "NativeFixture.h"
#include "controls/native/NativeEditText.h"
#include "controls/native/NativeMenuButton.h"
#include "controls/native/NativePushButton.h"
#include "controls/native/NativeRadioButton.h"
#include "controls/native/NativeStaticText.h"
#include "controls/native/NativeToggleButton.h"

namespace {

struct MarkCase {
  const char* label;  // as written in a layout
  const char* shown;  // the window text
  // Position of the marked character in the text without its markers, counted from 0, or -1 when
  // nothing is marked.
  long index;
};

// In "R&&&D" the first two ampersands stand for one literal '&' and the third marks the D. The
// plain text is "R&D", so the index is 2. "R&&D" has the same plain text but no mark, hence -1.
const MarkCase kMarks[] = {
    {"&Save", "&Save", 0},
    {"Save &as", "Save &as", 5},
    {"R&&D", "R&&D", -1},
    {"R&&&D", "R&&&D", 2},
    {"Plain", "Plain", -1},
};

// The label is pasted into an XML attribute, where a bare '&' would start an entity and the parser
// would not hand back the label as written.
std::string Escaped(const std::string& text) {
  std::string escaped;
  for (char c : text) escaped += c == '&' ? std::string("&amp;") : std::string(1, c);
  return escaped;
}

class NativeMnemonicTest : public NativeFixture {
 protected:
  // The control of the element, its text attribute set to `label`.
  NativeControl* Build(const std::string& tag, const std::string& label) {
    const char* attribute = tag == "nativestatictext" ? "text" : "label";
    IKSOXmlElement* element = Parsed("<" + tag + kNamespace + attribute + "='" + Escaped(label) +
                                     "' width='400' height='24'/>");
    if (tag == "nativepushbutton") return Configured<NativePushButton>(element);
    if (tag == "nativeradiobutton") return Configured<NativeRadioButton>(element);
    if (tag == "nativemenubutton") return Configured<NativeMenuButton>(element);
    if (tag == "nativestatictext") return Configured<NativeStaticText>(element);
    // Both "nativecheckbox" and "nativetogglebutton" end up here, as does a misspelt tag.
    return Configured<NativeToggleButton>(element);
  }
};

TEST_F(NativeMnemonicTest, ButtonsAndTheStaticTextMarkTheirLabelsMnemonic) {
  for (const char* tag : {"nativepushbutton", "nativecheckbox", "nativetogglebutton", "nativeradiobutton",
                          "nativemenubutton", "nativestatictext"}) {
    for (const MarkCase& c : kMarks) {
      SCOPED_TRACE(std::string(tag) + " " + c.label);
      NativeControl* control = Build(tag, c.label);
      EXPECT_EQ(WindowText(control->GetWindow()), c.shown);
      InterfacePtr<IMnemonicTargetFull> target;
      ASSERT_EQ(target.QueryFrom(static_cast<IFocusable*>(control)), S_OK);
      EXPECT_EQ(target->GetMnemonic(), c.index);
    }
  }
}

TEST_F(NativeMnemonicTest, SettingTheMnemonicMovesTheMarkAndKeepsTheStaticTextWrapped) {
  NativeControl* button = Build("nativepushbutton", "Save as");
  InterfacePtr<IMnemonicTargetFull> target;
  ASSERT_EQ(target.QueryFrom(static_cast<IFocusable*>(button)), S_OK);
  // The index counts in the plain text: position 5 of "Save as" is the 'a', so the '&' goes in
  // front of it.
  EXPECT_EQ(target->SetMnemonic(5), S_OK);
  EXPECT_EQ(WindowText(button->GetWindow()), "Save &as");
  EXPECT_EQ(target->SetMnemonic(-1), S_OK);
  EXPECT_EQ(WindowText(button->GetWindow()), "Save as");
  // -1 is the one negative index accepted, and it clears the mark; anything below it is refused.
  EXPECT_EQ(target->SetMnemonic(-2), E_INVALIDARG);

  NativeControl* text = Build("nativestatictext", "Open the file now");
  // At 30 pixels the words no longer fit side by side, so setting the mark afterwards has to
  // rebuild the wrapped text, not just the plain one.
  text->SetSize({30, 60});
  ASSERT_EQ(target.QueryFrom(static_cast<IFocusable*>(text)), S_OK);
  EXPECT_EQ(target->SetMnemonic(0), S_OK);
  const std::string shown = WindowText(text->GetWindow());
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(shown.rfind("&Open", 0), 0u) << shown;
  EXPECT_EQ(shown.find(' '), std::string::npos) << shown;  // still wrapped
}

TEST_F(NativeMnemonicTest, ControlsWhoseWindowShowsAmpersandsAsTextHaveNoMnemonic) {
  // The parser turns the attribute into "R&&D", and the window must show "R&D". An edit window
  // draws '&' as it stands, so a doubled one would be seen as two.
  NativeEditText* edit = Configured<NativeEditText>(
      Parsed(std::string("<nativeedittext") + kNamespace + "text='R&amp;&amp;D' width='80' height='20'/>"));
  EXPECT_EQ(WindowText(edit->GetWindow()), "R&D");
  InterfacePtr<IMnemonicTarget> target;
  EXPECT_EQ(target.QueryFrom(static_cast<IFocusable*>(edit)), E_NOINTERFACE);
}

}  // namespace
