// The native static text: alignment styles, its text with the mnemonic
// mark, wrapping to the control's width, and its colours.
#include "NativeFixture.h"
#include "TestText.h"
#include "controls/native/NativeStaticText.h"

namespace {

using NativeStaticTextTest = NativeFixture;

TEST_F(NativeStaticTextTest, AlignmentWordsChooseTheStyleAndBottomIsReported) {
  struct Case {
    const char* attribute;
    const char* value;
    LONG_PTR style;
    size_t reports;
  };
  // "bottom" has no style of its own, so it leaves the default (0, left and top) and is reported.
  // It must stay last: the reports are cleared on each round, and the check after the loop reads
  // those of the final one.
  const Case cases[] = {
      {"align", "center", SS_CENTER, 0},    {"align", "right", SS_RIGHT, 0},
      {"valign", "middle", SS_CENTERIMAGE, 0}, {"valign", "bottom", 0, 1},
  };
  for (const Case& test : cases) {
    host_.errors->reports.clear();
    auto element = Element("nativestatictext");
    element.With(test.attribute, test.value);
    const LONG_PTR style = StyleOf(Configured<NativeStaticText>(element)->GetWindow());
    // The mask keeps the alignment bits and drops the general window styles.
    EXPECT_EQ(style & (SS_TYPEMASK | SS_CENTERIMAGE), test.style) << test.value;
    ASSERT_EQ(host_.errors->reports.size(), test.reports) << test.value;
  }
  EXPECT_EQ(Reports(), (std::vector<std::string>{
                           "http://ns.zelvik.example/ui/ostrel.v1:nativestatictext has incorrect or invalid value "
                           "for valign=bottom"}));
}

TEST_F(NativeStaticTextTest, ItsTextShowsTheMnemonicMarkAndWrapsToItsWidth) {
  auto element = Element("nativestatictext");
  element.With("text", "&Open the file now").With("width", "1000").With("height", "60");
  NativeStaticText* text = Configured<NativeStaticText>(element);
  EXPECT_EQ(WindowText(text->GetWindow()), "&Open the file now");
  // The length of "Open the file now"; the mark is not counted.
  EXPECT_EQ(text->GetTextLength(), 17);

  text->SetSize({30, 60});
  const std::string wrapped = WindowText(text->GetWindow());
  EXPECT_EQ(wrapped.find(' '), std::string::npos) << wrapped;  // every space became a line feed
  // Wrapping and marking change the window's text only. The text object keeps its spaces and has
  // no '&'.
  InterfacePtr<ITextObject> kept;
  ASSERT_EQ(text->GetText(kept.Receive()), S_OK);
  EXPECT_EQ(testsupport::Narrow(kept.Get()), "Open the file now");
}

TEST_F(NativeStaticTextTest, WrappingBreaksAtTheLastSpaceThatFits) {
  HDC deviceContext = GetDC(nullptr);
  SIZE word{};
  // The limit is measured with the same device context that WrapText gets, so the cases hold
  // whatever font is selected.
  GetTextExtentPoint32A(deviceContext, "aaa bbb", 7, &word);
  struct Case {
    const char* text;
    long width;
    const char* wrapped;
  };
  // A width of 0 means no wrapping. A line feed already in the text starts a new line, so "bbb
  // ccc" is measured by itself and fits. A word wider than the limit is not split; the break comes
  // at the next space.
  const Case cases[] = {
      {"aaa bbb ccc", 0, "aaa bbb ccc"},
      {"aaa bbb ccc", 10000, "aaa bbb ccc"},
      {"aaa bbb ccc", word.cx, "aaa bbb\nccc"},
      {"aaa\nbbb ccc", word.cx, "aaa\nbbb ccc"},
      {"aaaaaaaaaaaaaaaaaaaa b", 5, "aaaaaaaaaaaaaaaaaaaa\nb"},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(WrapText(deviceContext, test.text, test.width), test.wrapped) << test.text << " " << test.width;
  }
  ReleaseDC(nullptr, deviceContext);
}

TEST_F(NativeStaticTextTest, PaintsOnTheButtonFace) {
  NativeStaticText* text = Configured<NativeStaticText>(Element("nativestatictext"));
  HDC deviceContext = GetDC(text->GetWindow());
  // The call both returns the brush for the area and sets the context's background colour. Without
  // the second, the letters would stand on boxes of another colour.
  const HBRUSH brush = text->CtlColor(deviceContext);
  LOGBRUSH colour{};
  GetObjectA(brush, sizeof(colour), &colour);
  EXPECT_EQ(colour.lbColor, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GetBkColor(deviceContext), GetSysColor(COLOR_BTNFACE));
  DeleteObject(brush);
  ReleaseDC(text->GetWindow(), deviceContext);
}

}  // namespace
