// Runs in the media_tests_dbcs ctest entry, whose locale gives Wine the
// double-byte code page 932, where a character's trail byte may be '\' (0x5C).
#include <windows.h>

#include <gtest/gtest.h>

#include "core/text/Dbcs.h"
#include "media/FileSpec.h"
#include "media/RefString.h"
#include "media/StringMaps.h"

namespace editor {
namespace {

// U+8868 in code page 932: lead 0x95, trail 0x5C.
#define KANJI "\x95\x5C"

class DbcsSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    if (GetACP() != 932) GTEST_SKIP() << "needs code page 932; this process has " << GetACP();
    ASSERT_TRUE(IsDbcsSystem());
  }
};

TEST_F(DbcsSystem, TrailBytesAreNeverSeparatorsOrSearchHits) {
  CRefString text(KANJI "\\a;" KANJI ";b");
  EXPECT_EQ(text.Find('\\'), 2);
  EXPECT_EQ(text.FindLast('\\'), 2);
  EXPECT_EQ(text.CountTokens('\\'), 2);
  EXPECT_STREQ(text.GetToken(';', 2).c_str(), KANJI);
  EXPECT_STREQ(text.GetToken(';', 3).c_str(), "b");

  CRefString spaced(KANJI "  ");
  spaced.TrimTrailingSpace();
  EXPECT_STREQ(spaced.c_str(), KANJI);

  const CFileSpec spec(KANJI "\\" KANJI ".txt");
  EXPECT_STREQ(spec.GetFolderPart().c_str(), KANJI);
  EXPECT_STREQ(spec.GetFileName().c_str(), KANJI ".txt");
  EXPECT_STREQ(spec.GetName().c_str(), KANJI);

  // The hash takes each character's first byte only.
  EXPECT_EQ(HashString(KANJI, false), static_cast<std::uint32_t>(static_cast<signed char>('\x95')));
}

}  // namespace
}  // namespace editor
