#include "TestStage.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>

#include "core/util/AnsiPath.h"

TEST(TestStage, TestsRunFromTheStagedTestsFolder) {
  const std::string tests = testsupport::StagedFolder("tests");
  EXPECT_NE(GetFileAttributesA(tests.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(TestStage, AProgramThatCannotStartIsNamedWithItsError) {
  const std::string line = "\"" + testsupport::StageFolder() + "bin\\no-such-program.exe\" --help";
  std::string direct, onConsole;
  EXPECT_EQ(testsupport::RunProgram(line, direct), -1);
  EXPECT_EQ(testsupport::RunProgramOnConsole(WidenAnsi(line), onConsole), 255);
  const std::pair<const std::string&, const char*> reports[] = {{direct, "error 2 ("}, {onConsole, "(error 2)"}};
  for (const auto& [output, error] : reports) {
    EXPECT_NE(output.find(line), std::string::npos) << output;
    EXPECT_NE(output.find(error), std::string::npos) << output;
  }
  EXPECT_NE(direct.find("it wrote nothing"), std::string::npos) << direct;
}
