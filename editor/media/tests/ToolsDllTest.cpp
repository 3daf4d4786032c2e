/*
 * Exercises the loading of tool DLLs from staged folders, and the helpers that probe files and
 * make up temporary names. The DLL tests set a folder for a DLL type in the shared access path,
 * then let CreateToolsDllObject find a DLL by its row and call a named entry in it. That path
 * outlives a test, so a folder set in one stays in force until it is set again. The file tests
 * work on real files in the fixture folder.
 */
#include "media/ToolsDll.h"

#include <gtest/gtest.h>

#include <unknwn.h>

#include <string>

#include "TestStage.h"
#include "media/TempFiles.h"
#include "MediaFileSupport.h"

namespace editor {
namespace {

constexpr unsigned kEncSdk = 3;
constexpr unsigned kUpdate = 5;

TEST(ToolsDll, RowSixNamesTheEditingToolsInTheirFolder) {
  CRefString name;
  unsigned type = 0;
  EXPECT_EQ(GetToolsDllName(kEditingToolsId, name, type), S_OK);
  EXPECT_STREQ(name.c_str(), "kvto3260.dll");
  EXPECT_EQ(type, kEncSdk);
  EXPECT_EQ(GetToolsDllName(5, name, type), E_FAIL);
}

TEST(ToolsDll, EntriesCreateObjectsAndAMissingDllRowOrEntryIsOneError) {
  GetDllAccessPath().SetPathForType(kEncSdk, testsupport::StagedFolder("Tools").c_str());
  {
    DllLoader loader;
    IUnknown* edit = nullptr;
    ASSERT_EQ(CreateToolsDllObject(loader, kEditingToolsId, "KSOCreateKVEdit", reinterpret_cast<void**>(&edit)), S_OK);
    ASSERT_NE(edit, nullptr);
    // The object's code lives in the DLL, so it is released while the loader is still in scope.
    edit->Release();
    EXPECT_NE(std::string(loader.GetFileName()).find("kvto3260.dll"), std::string::npos);
    void* out = nullptr;
    EXPECT_EQ(CreateToolsDllObject(loader, kEditingToolsId, "KSOCreateNothing", &out), KV_E_TOOLS_MISSING);
    // The loader already holds a DLL with this entry, so the error comes from row 5 itself: the
    // row is checked even when nothing has to be loaded.
    EXPECT_EQ(CreateToolsDllObject(loader, 5, "KSOCreateKVEdit", &out), KV_E_TOOLS_MISSING);
    EXPECT_EQ(CreateToolsDllObject(loader, kEditingToolsId, nullptr, &out), E_POINTER);
    EXPECT_EQ(CreateToolsDllObject(loader, kEditingToolsId, "KSOCreateKVEdit", nullptr), E_POINTER);
  }
  {
    // An open loader is used as it is, whatever it holds.
    GetDllAccessPath().SetPathForType(kUpdate, testsupport::StagedFolder("tests").c_str());
    DllLoader loader;
    ASSERT_EQ(loader.Open("prob3201.dll", kUpdate), DllLoader::kNoError);
    void* out = nullptr;
    EXPECT_EQ(CreateToolsDllObject(loader, kEditingToolsId, "KSOCreateKVEdit", &out), KV_E_TOOLS_MISSING);
    // The loader still holds the DLL opened by hand; the failed call did not swap it for the row's
    // own DLL, which the Tools folder set above could supply.
    EXPECT_NE(std::string(loader.GetFileName()).find("prob3201.dll"), std::string::npos);
  }
  const std::string empty = testsupport::FixturePath("tools-none\\");
  CreateDirectoryA(empty.c_str(), nullptr);
  GetDllAccessPath().SetPathForType(kEncSdk, empty.c_str());
  DllLoader loader;
  void* out = nullptr;
  EXPECT_EQ(CreateToolsDllObject(loader, kEditingToolsId, "KSOCreateKVEdit", &out), KV_E_TOOLS_MISSING);
  // Puts the staged folder back, since later tests in this process see the same access path.
  GetDllAccessPath().SetPathForType(kEncSdk, testsupport::StagedFolder("Tools").c_str());
  RemoveDirectoryA(empty.c_str());
}

TEST(TempFiles, CreateTestsLeaveNoNewFileAndKeepAnOldOne) {
  const std::string path = testsupport::FixturePath("cancreate.kv");
  DeleteFileA(path.c_str());
  EXPECT_EQ(CanOpenFile(path.c_str()), 0);
  EXPECT_EQ(CanCreateFile(path.c_str()), 1);
  EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
  WriteFileBytes(path, {1, 2, 3});
  EXPECT_EQ(CanOpenFile(path.c_str()), 1);
  // A probe that created the file anew would empty it, so the three bytes are read back
  // afterwards.
  EXPECT_EQ(CanCreateFile(path.c_str()), 1);
  EXPECT_EQ(ReadFileBytes(path), (std::vector<std::uint8_t>{1, 2, 3}));
  DeleteFileA(path.c_str());
  EXPECT_EQ(CanCreateFile(testsupport::FixturePath("no-such-folder\\x.kv").c_str()), 0);
  EXPECT_EQ(CanOpenFile(nullptr), 0);
}

TEST(TempFiles, NamesInOneSecondDifferAndKeepTheirFolderAndExtension) {
  const std::string folder = testsupport::FixturePath("");
  CRefString first;
  CRefString second;
  EXPECT_EQ(MakeTempFileName(first, nullptr, folder.c_str()), S_OK);
  EXPECT_EQ(MakeTempFileName(second, nullptr, folder.c_str()), S_OK);
  EXPECT_STRNE(first.c_str(), second.c_str());
  for (const CRefString* name : {&first, &second}) {
    const std::string text = name->c_str();
    // With position 0, rfind can match only at the start, which makes this a prefix check.
    EXPECT_EQ(text.rfind(folder + "kest_temp", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 3), ".kv");
    // kest_temp has 9 characters. The first character after it that is not an upper-case hex digit
    // must be the dot of .kv, 3 from the end.
    EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF", folder.size() + 9), text.size() - 3) << text;
    EXPECT_EQ(GetFileAttributesA(text.c_str()), INVALID_FILE_ATTRIBUTES);  // tried, not kept
  }
  CRefString system;
  EXPECT_EQ(MakeTempFileName(system, ".wav", nullptr), S_OK);
  EXPECT_NE(std::string(system.c_str()).find("ENC"), std::string::npos);
  EXPECT_EQ(std::string(system.c_str()).substr(system.GetLength() - 4), ".wav");

  CRefString none;
  // A folder that does not exist still gives S_OK. The empty name is the sign of failure, so
  // callers have to test for it.
  EXPECT_EQ(MakeTempFileName(none, nullptr, testsupport::FixturePath("no-such-folder\\").c_str()), S_OK);
  EXPECT_TRUE(none.IsEmpty());
}

}  // namespace
}  // namespace editor
