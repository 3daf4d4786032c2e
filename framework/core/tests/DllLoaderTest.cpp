/*
 * Loads real DLLs through DllLoader and checks the names it builds, the errors it reports and when
 * a module leaves the process. The probe fixture fills this module's folder table first, because
 * Open takes the DLL's folder from it and hands the whole table to the loaded DLL; the probe's
 * exports then show what arrived. That table belongs to the process, so folders set by one test
 * are still there in the next.
 */
#include "core/dll/DllLoader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TestStage.h"
#include "core/dll/DllAccessPath.h"

namespace {

using GetRecordedBlockProc = const char*(__cdecl*)(size_t* size);
using GetProbeFolderProc = const char*(__cdecl*)(const char* name);

TEST(DllLoaderName, BuildsTheFileNameWhenTheBufferHasRoom) {
  struct Case {
    const char* stem;
    size_t length;
    int major;
    int minor;
    const char* name;
  };
  // The room asked for is the stem's length plus 32, and an exact fit is enough: "fact" needs 36,
  // so 35 fails, and "ab" needs 34, so 33 fails. The name itself is the stem, 32, the two version
  // digits and .dll.
  const Case cases[] = {
      {"fact", 260, 0, 1, "fact3201.dll"},
      {"file", 36, 9, 0, "file3290.dll"},
      {"fact", 35, 0, 1, ""},
      {"ab", 34, 1, 2, "ab3212.dll"},
      {"ab", 33, 1, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stem << " in " << c.length);
    char buffer[260];
    // Filling the buffer with x shows up a missing terminator, and a refused name that leaves the
    // buffer untouched instead of empty.
    std::memset(buffer, 'x', sizeof buffer);
    size_t length = c.length;
    DllLoader::CreateName(c.stem, buffer, length, c.major, c.minor);
    EXPECT_STREQ(buffer, c.name);
    EXPECT_EQ(length, std::strlen(c.name));
  }
  size_t length = 10;
  // Without a stem or a buffer nothing can be written, but the length is still set to 0.
  DllLoader::CreateName(nullptr, nullptr, length, 0, 1);
  EXPECT_EQ(length, 0u);
}

// Loads the probe DLL from the staged tests folder, given as the folder of
// DT_Common, as the host would hand it over.
class DllLoaderProbe : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testsupport::StagedFolder("tests");
    // The table has to be filled before Open, which reads the folder from it. The staged folder
    // already ends in a backslash, which is why the tests can append the file name to folder_
    // directly.
    GetDllAccessPath().SetPath("DT_Common", folder_.c_str());
    GetDllAccessPath().SetPath("DT_Codecs", "C:\\codecs");
    GetDllAccessPath().SetPath("DT_Factorium", "C:\\broker\\");
    // The length goes in as the buffer's capacity and comes back as the length of the name.
    size_t length = sizeof name_;
    DllLoader::CreateName("prob", name_, length, 0, 1);
  }

  std::string folder_;
  char name_[64] = {};
  DllLoader loader_;
};

TEST_F(DllLoaderProbe, LoadsFromTheTypeFolderAndHandsOverTheWholeTable) {
  ASSERT_EQ(loader_.Open(name_, DT_Common), DllLoader::kNoError) << loader_.GetErrorText();
  EXPECT_STREQ(loader_.GetErrorText(), "");
  EXPECT_EQ(loader_.GetFileName(), folder_ + "prob3201.dll");

  auto recorded = reinterpret_cast<GetRecordedBlockProc>(loader_.GetSymbol("GetRecordedBlock"));
  ASSERT_NE(recorded, nullptr);
  size_t size = 0;
  const char* block = recorded(&size);
  // Every entry of this module's table arrived, in one well-formed block.
  size_t entries = 0;
  for (const char* p = block; *p != '\0'; p += std::strlen(p) + 1) {
    const char* equals = std::strchr(p, '=');
    ASSERT_NE(equals, nullptr);
    // Each entry is looked up by name in this module's table, so the check holds whatever order
    // the block has and whatever other tests have added.
    EXPECT_STREQ(GetDllAccessPath().GetPath(std::string(p, equals).c_str()), equals + 1);
    ++entries;
  }
  // A lower bound, because the table is shared by the process and may hold more than the three
  // folders from SetUp.
  EXPECT_GE(entries, 3u);
  ASSERT_GE(size, 2u);
  // The last two bytes are the NUL that ends the last entry and the one that closes the block.
  EXPECT_EQ(std::string(block + size - 2, 2), std::string(2, '\0'));

  // The DLL kept the folders in its own table.
  auto probeFolder = reinterpret_cast<GetProbeFolderProc>(loader_.GetSymbol("GetProbeFolder"));
  ASSERT_NE(probeFolder, nullptr);
  EXPECT_STREQ(probeFolder("DT_Codecs"), "C:\\codecs\\");
  EXPECT_STREQ(probeFolder("DT_Common"), folder_.c_str());
}

TEST_F(DllLoaderProbe, RefusesASecondOpenAndKeepsTheLoadedDll) {
  ASSERT_EQ(loader_.Open(name_, DT_Common), DllLoader::kNoError);
  // The refusal comes from the loader already holding a DLL, and it changes only the error: the
  // symbols and the file name below still belong to the first one.
  EXPECT_EQ(loader_.Open("other.dll", DT_Common), DllLoader::kLoadError);
  EXPECT_STREQ(loader_.GetErrorText(), "DLL already open");
  EXPECT_NE(loader_.GetSymbol("GetProbeFolder"), nullptr);
  EXPECT_EQ(loader_.GetFileName(), folder_ + "prob3201.dll");
}

TEST_F(DllLoaderProbe, ReportsMissingSymbolsAndUnloadsOnClose) {
  ASSERT_EQ(loader_.Open(name_, DT_Common), DllLoader::kNoError);
  EXPECT_EQ(loader_.GetSymbol("NoSuchEntry"), nullptr);
  // GetSymbol returns just a pointer, so the reason for a null has to be read from the loader's
  // error state.
  EXPECT_EQ(loader_.GetErrorCode(), DllLoader::kSymbolError);
  EXPECT_STREQ(loader_.GetErrorText(), "Symbol not found");

  EXPECT_EQ(loader_.Close(), DllLoader::kNoError);
  EXPECT_STREQ(loader_.GetErrorText(), "");
  EXPECT_STREQ(loader_.GetFileName(), "");
  // The module handle is gone only when the last reference to the DLL is released, so this also
  // shows that Open took no more references than Close gives back.
  EXPECT_EQ(GetModuleHandleA(name_), nullptr);

  EXPECT_EQ(loader_.Close(), DllLoader::kLoadError);
  EXPECT_STREQ(loader_.GetErrorText(), "DLL not loaded");
  // The code is the same as for an unknown symbol; only the text tells that no DLL is loaded.
  EXPECT_EQ(loader_.GetSymbol("GetProbeFolder"), nullptr);
  EXPECT_EQ(loader_.GetErrorCode(), DllLoader::kSymbolError);
  EXPECT_STREQ(loader_.GetErrorText(), "DLL not loaded");
}

// The inner scope ends the loader's life before the last check. The fixture's own loader_ must
// stay closed here, or its reference would keep the module loaded.
TEST_F(DllLoaderProbe, DestructionUnloadsTheDll) {
  {
    DllLoader scoped;
    ASSERT_EQ(scoped.Open(name_, DT_Common), DllLoader::kNoError);
    EXPECT_NE(GetModuleHandleA(name_), nullptr);
  }
  EXPECT_EQ(GetModuleHandleA(name_), nullptr);
}

TEST(DllLoader, FailsToLoadAMissingDllWithoutABox) {
  DllLoader loader;
  EXPECT_EQ(loader.Open("nosuch3201.dll", DT_Common), DllLoader::kLoadError);
  EXPECT_STREQ(loader.GetErrorText(), "Unable to load library");
  EXPECT_STREQ(loader.GetFileName(), "");
  // A failed Open leaves the loader empty, so there is nothing to close.
  EXPECT_EQ(loader.Close(), DllLoader::kLoadError);
  EXPECT_EQ(loader.Open(nullptr, DT_NotDef), DllLoader::kLoadError);
}

// DT_NotDef, or a type without a folder, leaves the search to the system; a
// DLL without SetDLLAccessPath loads all the same.
TEST(DllLoader, LoadsBySystemSearchWithoutAFolder) {
  // 0x10000 has only zeros in its low sixteen bits, the part that picks the folder.
  for (unsigned type : {static_cast<unsigned>(DT_NotDef), 0x10000u, static_cast<unsigned>(DT_VYNPlugins)}) {
    SCOPED_TRACE(type);
    DllLoader loader;
    // The last type needs a table without its folder. A test that set one in this process would
    // send the search there, so the assumption is checked first.
    ASSERT_EQ(GetDllAccessPath().GetPathForType(DT_VYNPlugins), nullptr);
    EXPECT_EQ(loader.Open("version.dll", type), DllLoader::kNoError);
    // Without a folder the file name stays as it was given, not the full path the system found.
    EXPECT_STREQ(loader.GetFileName(), "version.dll");
    EXPECT_NE(loader.GetSymbol("GetFileVersionInfoA"), nullptr);
  }
}

}  // namespace
