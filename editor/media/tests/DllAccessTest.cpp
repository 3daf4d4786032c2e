/*
 * Checks how DLL folders are stored by type, how a loader finds and opens a DLL in them, and how
 * the folder table reaches the loaded DLL as a block of text. GetDllAccessPath gives access to
 * shared state, so folders set in one test can still be there in a later one. Tests that load the
 * staged probe DLL therefore point type 5 at its folder first.
 */
#include "media/DllAccess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "TestStage.h"

namespace editor {
namespace {

using GetRecordedBlockProc = const char*(__cdecl*)(size_t* size);

TEST(DllAccessPath, StoresFoldersByTheEditorsSixTypes) {
  DllAccessPath& paths = GetDllAccessPath();
  EXPECT_EQ(paths.SetPathForType(2, "C:\\App\\Codecs"), S_OK);
  // A missing final backslash is added, while the update folder below, which already has one, is
  // kept as it is.
  EXPECT_STREQ(paths.GetPathForType(2), "C:\\App\\Codecs\\");
  // An empty or null folder is accepted but changes nothing.
  EXPECT_EQ(paths.SetPathForType(2, ""), S_OK);
  EXPECT_EQ(paths.SetPathForType(2, nullptr), S_OK);
  EXPECT_STREQ(paths.GetPathForType(2), "C:\\App\\Codecs\\");
  EXPECT_STREQ(paths.GetPath("DT_Codecs"), "C:\\App\\Codecs\\");

  EXPECT_EQ(paths.SetPathForType(5, "C:\\Update\\"), S_OK);
  EXPECT_STREQ(paths.GetPath("DT_Update"), "C:\\Update\\");
  EXPECT_EQ(paths.SetPathForType(6, "C:\\x"), E_FAIL);
  EXPECT_EQ(paths.GetPathForType(6), nullptr);
  // Only the low 16 bits select the type: 0x10002 becomes 2 and yields the same stored string.
  EXPECT_EQ(paths.GetPathForType(0x10002), paths.GetPathForType(2));
  EXPECT_EQ(paths.GetPath("DT_Nothing"), nullptr);
  EXPECT_STREQ(DllTypeName(0), "DT_NotDef");
  EXPECT_EQ(DllTypeName(6), nullptr);
}

TEST(DllAccessPath, ClearEnvironmentHandsTheKeptSettingOverOnce) {
  DllAccessPath& paths = GetDllAccessPath();
  EXPECT_EQ(paths.ClearEnvironment(), S_OK);  // nothing kept
  // The setting is only kept at this point; it enters the process environment with the next
  // ClearEnvironment.
  paths.SetEnvironment("KV_DLLACCESS_TEST=set");
  EXPECT_EQ(paths.ClearEnvironment(), S_OK);
  const char* value = std::getenv("KV_DLLACCESS_TEST");
  ASSERT_NE(value, nullptr);
  EXPECT_STREQ(value, "set");
  // An empty value removes the variable, so a second handover would show up as the variable coming
  // back.
  _putenv("KV_DLLACCESS_TEST=");
  EXPECT_EQ(paths.ClearEnvironment(), S_OK);  // handed over once only
  EXPECT_EQ(std::getenv("KV_DLLACCESS_TEST"), nullptr);
  paths.SetEnvironment("no setting");  // no "=": the runtime refuses it
  EXPECT_EQ(paths.ClearEnvironment(), E_FAIL);
  // The refused setting was dropped along with the error, so nothing is left to hand over.
  EXPECT_EQ(paths.ClearEnvironment(), S_OK);
}

TEST(DllLoader, TracesTheEntryPointOfALoadedDllWhenAsked) {
  GetDllAccessPath().SetPathForType(5, testsupport::StagedFolder("tests").c_str());
  std::FILE* trace = std::tmpfile();
  ASSERT_NE(trace, nullptr);
  // The trace is set for all loaders at once, so it is switched off again before the first
  // assertion can leave the test and before the file is closed.
  DllLoader::SetTrace(trace);
  DllLoader loader;
  DllLoader missing;
  const DWORD loaded = loader.Open("prob3201.dll", 5);
  missing.Open("nothing3201.dll", 5);
  DllLoader::SetTrace(nullptr);
  ASSERT_EQ(loaded, DllLoader::kNoError);
  char expected[128];
  std::snprintf(expected, sizeof expected, "    Entry Point prob3201.dll %p\n", loader.GetSymbol("KSOCreateInstance"));
  std::rewind(trace);
  char line[128] = {};
  ASSERT_NE(std::fgets(line, sizeof line, trace), nullptr);
  EXPECT_STREQ(line, expected);
  EXPECT_EQ(std::fgets(line, sizeof line, trace), nullptr) << "a DLL that did not load is not traced";
  std::fclose(trace);
}

TEST(DllLoader, CreatesVersionSixFileNamesWhenTheBufferHasRoom) {
  struct Case {
    const char* stem;
    size_t size;
    const char* name;
  };
  // The size goes in as the room available and comes out as the name's length, or 0 if refused.
  // The limit is 36 even though "qvrs3260.dll" needs only 13 bytes with its terminator.
  for (const Case& c : {Case{"qvrs", 260, "qvrs3260.dll"}, Case{"qvrs", 36, "qvrs3260.dll"}, Case{"qvrs", 35, ""}}) {
    SCOPED_TRACE(c.size);
    char buffer[260] = "untouched";
    size_t size = c.size;
    DllLoader::CreateDllName(c.stem, buffer, size);
    EXPECT_EQ(size, std::strlen(c.name));
    if (size != 0) {
      EXPECT_STREQ(buffer, c.name);
    }
  }
}

TEST(DllLoader, LoadsFromTheUpdateFolderAndHandsOverTheBlock) {
  const std::string folder = testsupport::StagedFolder("tests");
  DllAccessPath& paths = GetDllAccessPath();
  paths.SetPathForType(5, folder.c_str());
  paths.SetPathForType(1, "C:\\App\\Plugins");

  DllLoader loader;
  ASSERT_EQ(loader.Open("prob3201.dll", 5), DllLoader::kNoError) << loader.GetErrorText();
  EXPECT_EQ(loader.GetFileName(), folder + "prob3201.dll");
  auto recorded = reinterpret_cast<GetRecordedBlockProc>(loader.GetSymbol("GetRecordedBlock"));
  ASSERT_NE(recorded, nullptr);
  size_t size = 0;
  const char* recordedBlock = recorded(&size);
  // The block contains NULs between its entries, so it is copied by size and not as a C string.
  const std::string block(recordedBlock, size);

  // Every entry, name "=" folder NUL, in the table's order, then one more NUL.
  std::string expected;
  const char* name = nullptr;
  // DllTypeName returns null past the last type, which ends the loop. Types without a folder have
  // no entry in the block.
  for (unsigned type = 0; (name = DllTypeName(type)) != nullptr; ++type) {
    if (const char* path = paths.GetPath(name)) {
      const std::string entry = std::string(name) + "=" + path + '\0';
      EXPECT_NE(block.find(entry), std::string::npos) << name;
      expected += entry;
    }
  }
  EXPECT_EQ(block.size(), expected.size() + 1);
  EXPECT_EQ(block.back(), '\0');

  // A second open on the same loader is refused, and the DLL already loaded stays in place with
  // its file name.
  EXPECT_EQ(loader.Open("prob3201.dll", 5), DllLoader::kLoadError);
  EXPECT_STREQ(loader.GetErrorText(), "DLL already open");
  EXPECT_EQ(loader.GetFileName(), folder + "prob3201.dll");
}

TEST(DllLoader, ReportsAMissingDllAndMissingEntries) {
  // The constructor opens the DLL itself, so its outcome is read from the stored error. The failed
  // GetSymbol then replaces the error text.
  DllLoader loader("nosuch3260.dll", 2);
  EXPECT_EQ(loader.GetErrorCode(), DllLoader::kLoadError);
  EXPECT_STREQ(loader.GetErrorText(), "Unable to load library");
  EXPECT_EQ(loader.GetSymbol("KSOCreateInstance"), nullptr);
  EXPECT_STREQ(loader.GetErrorText(), "DLL not loaded");
  EXPECT_EQ(loader.Close(), DllLoader::kLoadError);
}

TEST(ByteOrder, SwapsSixteenAndThirtyTwoBitValues) {
  EXPECT_EQ(SwapBytes16(0x1234), 0x3412);
  EXPECT_EQ(SwapBytes32(0x12345678u), 0x78563412u);
  EXPECT_EQ(SwapBytes32(0x000000FFu), 0xFF000000u);
}

}  // namespace
}  // namespace editor
