// The shortcut vocabulary: parsing "shortcutkey" values, the texts shown for
// shortcuts, and the string resources that hold them.
#include "controls/menus/ShortcutKeys.h"

#include <gtest/gtest.h>

#include "interfaces/Input.h"

namespace {

TEST(ShortcutKeysTest, StringResourcesOneToTwentySixAreTheKeyTexts) {
  const char* expected[] = {"Ctrl+", "Alt+", "Shift+", "Up",  "Down", "PgUp", "PgDn", "Home", "Back",
                            "End",   "Del",  "Ins",    "Enter", "Esc", "F1",  "F2",   "F3",   "F4",
                            "F5",    "F6",   "F7",     "F8",  "F9",   "F10",  "F11",  "F12"};
  for (UINT id = 1; id <= 26; ++id) {
    char text[32] = {};
    ASSERT_GT(LoadStringA(GetModuleHandleA(nullptr), id, text, sizeof text), 0) << id;
    EXPECT_STREQ(text, expected[id - 1]) << id;
  }
}

struct ParseCase {
  const char* text;
  HRESULT result;
  ULONG key;
  ULONG modifiers;
  const char* display;
};

class ShortcutParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ShortcutParseTest, GivesTheKeyModifiersAndDisplayText) {
  const ParseCase& c = GetParam();
  ShortcutKey shortcut{0xDEAD, 0xBEEF};
  EXPECT_EQ(ParseShortcutText(c.text, &shortcut), c.result);
  EXPECT_EQ(shortcut.key, c.key);
  EXPECT_EQ(shortcut.modifiers, c.modifiers);
  EXPECT_EQ(ShortcutDisplayText(shortcut.key, shortcut.modifiers), c.display);
}

INSTANTIATE_TEST_SUITE_P(
    Words, ShortcutParseTest,
    ::testing::Values(
        // Characters keep their case in the key and show upper-cased.
        ParseCase{"command+shift+s", S_OK, 0x73, kModifierCtrl | kModifierShift, "Ctrl+Shift+S"},
        ParseCase{"alt+f10", S_OK, 0x1000110, kModifierAlt, "Alt+F10"},
        ParseCase{"option+del", S_OK, kKeyDelete, kModifierAlt, "Alt+Del"},
        ParseCase{"alt+del", S_OK, kKeyDelete, kModifierAlt, "Alt+Del"},
        // Prefixes always in the order Ctrl, Alt, Shift.
        ParseCase{"shift+option+command+enter", S_OK, kKeyEnter, 7, "Ctrl+Alt+Shift+Enter"},
        // Words are case-sensitive: a capital modifier is ignored, a capital
        // key word is its first character.
        ParseCase{"COMMAND+s", S_OK, 's', 0, "S"}, ParseCase{"F1", S_OK, 'F', 0, "F"},
        ParseCase{"ctrl+x", S_OK, 'x', 0, "X"}, ParseCase{"f9", S_OK, 0x1000109, 0, "F9"},
        ParseCase{"f12", S_OK, 0x1000112, 0, "F12"}, ParseCase{"pgdn", S_OK, kKeyPageDown, 0, "PgDn"},
        ParseCase{"back", S_OK, kKeyBackspace, 0, "Back"}, ParseCase{"esc", S_OK, kKeyEscape, 0, "Esc"},
        // No word: no key.
        ParseCase{"", E_FAIL, 0, 0, ""}, ParseCase{"+", E_FAIL, 0, 0, ""}));

TEST(ShortcutKeysTest, CharactersAboveAsciiAreSignExtendedAndNamedCodesWithoutTextShowNothing) {
  ShortcutKey shortcut;
  ASSERT_EQ(ParseShortcutText("command+\xE9", &shortcut), S_OK);
  EXPECT_EQ(shortcut.key, 0xFFFFFFE9u);
  EXPECT_EQ(ShortcutDisplayText(kKeyLeft, 0), "");
  EXPECT_EQ(ShortcutDisplayText(0, kModifierCtrl), "");
  EXPECT_EQ(ParseShortcutText("x", nullptr), E_INVALIDARG);
}

}  // namespace
