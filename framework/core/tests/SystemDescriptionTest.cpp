/*
 * Checks that GetSystemDescription returns the same platform class that it writes into the record,
 * and that callers who want just the class may pass null instead of a record.
 */
#include "core/util/SystemDescription.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemDescriptionTest, DescribesAnNtSystemAndAnswersTheClassWithoutARecord) {
  SystemDescription description{};
  const long platform = GetSystemDescription(&description);
  EXPECT_EQ(platform, kPlatformWindowsNT);
  EXPECT_EQ(description.platformClass, platform);
  EXPECT_EQ(description.platformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
  EXPECT_GE(description.majorVersion, 5);
  EXPECT_EQ(GetSystemDescription(nullptr), platform);
#if defined(_WIN64)
  EXPECT_EQ(description.processorClass, -1);  // x64 is none of the classified architectures
#endif
}

}  // namespace
