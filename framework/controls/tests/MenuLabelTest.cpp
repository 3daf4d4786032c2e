// The stored form of menu labels: mnemonic marks and literal ampersands.
#include "controls/menus/MenuLabel.h"

#include <gtest/gtest.h>

namespace {

struct LabelCase {
  const char* stored;
  const char* plain;
  // Index into plain of the marked character, or -1 when no character is marked.
  long mnemonic;
};

TEST(MenuLabelTest, PlainLabelsAndMarksRoundTrip) {
  for (const LabelCase& c : {LabelCase{"&File", "File", 0}, LabelCase{"&&Save &As", "&Save As", 6},
                             LabelCase{"Save && Exit", "Save & Exit", -1}, LabelCase{"Open", "Open", -1},
                             LabelCase{"E&xit\tCtrl+Q", "Exit\tCtrl+Q", 1}}) {
    // Neither an index nor -1, so the check shows that PlainLabel writes a value for an unmarked
    // label too.
    long mnemonic = -2;
    EXPECT_EQ(PlainLabel(c.stored, &mnemonic), c.plain) << c.stored;
    EXPECT_EQ(mnemonic, c.mnemonic) << c.stored;
    // The way back doubles literal ampersands: "Save & Exit" with -1 gives "Save && Exit".
    EXPECT_EQ(MarkLabel(c.plain, c.mnemonic), c.stored) << c.stored;
  }
}

TEST(MenuLabelTest, LayoutTextsBecomeOneCanonicalForm) {
  EXPECT_EQ(CanonicalLabel("File&"), "File");           // a mark before nothing
  // Of two marks the first is kept.
  EXPECT_EQ(CanonicalLabel("&Save &As"), "&Save As");   // one mark only
  EXPECT_EQ(CanonicalLabel("&Save && Exit"), "&Save && Exit");
  EXPECT_EQ(LabelBeforeTab("Open\tCtrl+O"), "Open");
  EXPECT_EQ(LabelAfterTab("Open\tCtrl+O"), "Ctrl+O");
  EXPECT_EQ(LabelAfterTab("Open"), "");
}

}  // namespace
