#include "TestStage.h"

#include <gtest/gtest.h>
#include <windows.h>

TEST(TestStage, TestsRunFromTheStagedTestsFolder) {
  const std::string tests = testsupport::StagedFolder("tests");
  EXPECT_NE(GetFileAttributesA(tests.c_str()), INVALID_FILE_ATTRIBUTES);
}
