// Which native controls paint on the window's face colour and which keep
// the field colour behind them.
#include "NativeFixture.h"
#include "controls/native/NativeEditText.h"
#include "controls/native/NativeGroupBox.h"
#include "controls/native/NativeListBox.h"
#include "controls/native/NativeMenuButton.h"
#include "controls/native/NativePushButton.h"
#include "controls/native/NativeRadioButton.h"
#include "controls/native/NativeStaticText.h"
#include "controls/native/NativeToggleButton.h"

namespace {

// Each kind of control is built with the same label and size and is then given the control-colour
// message its parent would receive for it. The answer has two parts, a brush in the record's
// result and a background colour set in the device context, and both have to be the same system
// colour. The table pairs each tag with its message and the colour expected.
class NativeFaceColourTest : public NativeFixture {
 protected:
  // The class has to be known at compile time, so the tag is matched by hand. Both
  // "nativecheckbox" and "nativetogglebutton" fall through to the last line, as they share one
  // class.
  NativeControlBase* Build(const std::string& tag) {
    IKSOXmlElement* element = Parsed("<" + tag + kNamespace + "label='Colour' width='80' height='40'/>");
    if (tag == "nativepushbutton") return Configured<NativePushButton>(element);
    if (tag == "nativeradiobutton") return Configured<NativeRadioButton>(element);
    if (tag == "nativegroupbox") return Configured<NativeGroupBox>(element);
    if (tag == "nativestatictext") return Configured<NativeStaticText>(element);
    if (tag == "nativeedittext") return Configured<NativeEditText>(element);
    if (tag == "nativelistbox") return Configured<NativeListBox>(element);
    return Configured<NativeToggleButton>(element);
  }
};

// The colour the control gives for a control-colour message from its window,
// as its parent would ask for it: the brush and the text background.
TEST_F(NativeFaceColourTest, ButtonsBoxesAndLabelsSitOnTheFaceAndFieldsKeepTheirColour) {
  struct Case {
    const char* tag;
    UINT message;
    int colour;
  };
  // The message depends on the button's style: one drawn as a push button asks with
  // WM_CTLCOLORBTN, a check box, radio button or group box with WM_CTLCOLORSTATIC.
  const Case cases[] = {
      {"nativepushbutton", WM_CTLCOLORBTN, COLOR_BTNFACE},
      {"nativecheckbox", WM_CTLCOLORSTATIC, COLOR_BTNFACE},
      {"nativetogglebutton", WM_CTLCOLORBTN, COLOR_BTNFACE},
      {"nativeradiobutton", WM_CTLCOLORSTATIC, COLOR_BTNFACE},
      {"nativegroupbox", WM_CTLCOLORSTATIC, COLOR_BTNFACE},
      {"nativestatictext", WM_CTLCOLORSTATIC, COLOR_BTNFACE},
      {"nativeedittext", WM_CTLCOLOREDIT, COLOR_WINDOW},
      {"nativelistbox", WM_CTLCOLORLISTBOX, COLOR_WINDOW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    NativeControlBase* control = Build(c.tag);
    HDC deviceContext = GetDC(control->GetWindow());
    NativeMessage record{c.message, reinterpret_cast<WPARAM>(deviceContext),
                         reinterpret_cast<LPARAM>(control->GetWindow()), 0};
    ASSERT_EQ(control->HandleMessage(&record), S_OK);
    LOGBRUSH brush{};
    // GetObjectA gives 0 for a handle that is no object, so a missing brush stops the test before
    // its colour is compared.
    ASSERT_NE(GetObjectA(reinterpret_cast<HBRUSH>(record.result), sizeof(brush), &brush), 0);
    EXPECT_EQ(brush.lbColor, GetSysColor(c.colour));
    // Text is drawn on this colour, so if it differed from the brush, the label would stand in a
    // box of its own.
    EXPECT_EQ(GetBkColor(deviceContext), GetSysColor(c.colour));
    ReleaseDC(control->GetWindow(), deviceContext);
  }
}

}  // namespace
