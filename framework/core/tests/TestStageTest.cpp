#include "TestStage.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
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

// Under Wine, with the kernel's address randomization the C library's heap
// may lie over the place of the shared user data, and a child then ends
// before it has started (CreateProcess: error 1359). The scripts that start
// the tests turn it off; a Unix process's flags say whether they did.
TEST(TestStage, TestsRunWithoutAddressRandomizationUnderWine) {
  if (GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") == nullptr) GTEST_SKIP() << "not under Wine";
  const HANDLE file = CreateFileA("Z:\\proc\\self\\personality", GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  char text[32] = {};
  DWORD read = 0;
  ReadFile(file, text, sizeof text - 1, &read, nullptr);
  CloseHandle(file);
  constexpr unsigned long kNoRandomization = 0x0040000;
  EXPECT_NE(std::strtoul(text, nullptr, 16) & kNoRandomization, 0u) << "personality " << text;
}
