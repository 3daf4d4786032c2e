/*
 * Checks that string ids find their module and that the DLL serving them is located, loaded and
 * released properly. The test program registers itself as a string module, and LoadText turns a
 * load into text, empty when nothing was copied. The manager DLL is loaded on demand and stays
 * until shutdown, so the fixture shuts down around each test.
 */
#include "media/ResourceStrings.h"

#include <gtest/gtest.h>

#include <string>

#include "MediaFileSupport.h"
#include "TestStage.h"
#include "media/DllAccess.h"

namespace editor {
namespace {

constexpr unsigned kCommon = 4;

std::string LoadText(unsigned id) {
  // Filled beforehand so that a positive count without any text written shows up as wrong text.
  char text[32] = "unchanged";
  const int copied = LoadResString(id, text, sizeof text);
  return copied > 0 ? std::string(text, static_cast<size_t>(copied)) : std::string();
}

// Each test starts and ends without a manager, the DLL looked for in Common\.
class ResourceStrings : public ::testing::Test {
 protected:
  void SetUp() override {
    ShutdownResourceStrings();
    GetDllAccessPath().SetPathForType(kCommon, testsupport::StagedFolder("Common").c_str());
  }
  void TearDown() override {
    ShutdownResourceStrings();
    GetDllAccessPath().SetPathForType(kCommon, testsupport::StagedFolder("Common").c_str());
  }
};

// The high 16 bits of an id are the module, the low 16 the string. A zero module is replaced by
// the default, and 0xFFFF asks for module 0 itself: 0xFFFF0005 becomes 5.
TEST_F(ResourceStrings, IdsAreCompletedWithTheDefaultModuleAndNoModuleMeansModuleZero) {
  InitResourceStrings();
  AddStringModule(GetModuleHandleA(nullptr), kEditorStringModule);
  EXPECT_EQ(CompleteStringId(5), 5u);  // no default yet
  SetDefaultStringModule(kEditorStringModule);
  EXPECT_EQ(CompleteStringId(5), (1500u << 16) | 5);
  EXPECT_EQ(CompleteStringId(0xFFFF0005u), 5u);
  EXPECT_EQ(CompleteStringId((7u << 16) | 5), (7u << 16) | 5);

  EXPECT_EQ(LoadText(5), "five");
  EXPECT_EQ(LoadText((1500u << 16) | 6), "six");
  EXPECT_EQ(LoadText(0xFFFF0005u), "");  // module 0 has nothing registered
  EXPECT_EQ(LoadText((7u << 16) | 5), "");
  EXPECT_EQ(LoadText(99), "");  // no such string
  AddStringModule(GetModuleHandleA(nullptr), 0);
  EXPECT_EQ(LoadText(0xFFFF0006u), "six");
}

TEST_F(ResourceStrings, TheManagerIsFoundInCommonElseBesideTheProgramElseEveryLoadGivesZero) {
  const std::string staged = testsupport::StagedFolder("Common") + "qvrs3260.dll";
  const std::string beside = testsupport::StagedFolder("tests") + "qvrs3260.dll";
  SetDefaultStringModule(kEditorStringModule);
  AddStringModule(GetModuleHandleA(nullptr), kEditorStringModule);
  EXPECT_EQ(LoadText(5), "five");
  EXPECT_NE(GetModuleHandleA(staged.c_str()), nullptr);
  ShutdownResourceStrings();
  EXPECT_EQ(GetModuleHandleA(staged.c_str()), nullptr);

  const std::string empty = testsupport::FixturePath("qvrs-none\\");
  CreateDirectoryA(empty.c_str(), nullptr);
  GetDllAccessPath().SetPathForType(kCommon, empty.c_str());
  EXPECT_EQ(LoadText(5), "");  // no DLL anywhere: 0, nothing fails

  ASSERT_TRUE(CopyFileA(staged.c_str(), beside.c_str(), FALSE));
  ShutdownResourceStrings();
  // Only the module is added again; the default set at the start still completes id 5 after the
  // shutdown.
  AddStringModule(GetModuleHandleA(nullptr), kEditorStringModule);
  EXPECT_EQ(LoadText(5), "five");
  EXPECT_NE(GetModuleHandleA(beside.c_str()), nullptr);
  // Windows does not delete a DLL that is still loaded, so shutdown comes first.
  ShutdownResourceStrings();
  EXPECT_TRUE(DeleteFileA(beside.c_str()));
  RemoveDirectoryA(empty.c_str());
}

}  // namespace
}  // namespace editor
