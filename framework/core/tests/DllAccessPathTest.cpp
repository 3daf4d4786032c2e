/*
 * Exercises a table that maps names to folders: reading it from a block of name=folder strings,
 * looking folders up by name or by type index, and writing it back as one block for another DLL's
 * entry. Block builds the input, while RecordBlock copies the output into globals, since a plain
 * function pointer carries no state, and ParseBlock turns that copy into a map so that the order
 * of entries does not matter. The tests fill local tables, so nothing stored in one reaches the
 * next.
 */
#include "core/dll/DllAccessPath.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace {

// A block as the host writes it: strings separated by NULs, an empty one last.
std::string Block(std::initializer_list<const char*> entries) {
  std::string block;
  // The NUL is pushed explicitly because append copies only the text before it. Block({"a=b"}) is
  // the five bytes a, =, b, NUL, NUL.
  for (const char* entry : entries) block.append(entry).push_back('\0');
  block.push_back('\0');
  return block;
}

// The entries of a block, and whether it ended properly.
std::map<std::string, std::string> ParseBlock(const char* block) {
  std::map<std::string, std::string> entries;
  for (const char* p = block; *p != '\0'; p += std::strlen(p) + 1) {
    const char* equals = std::strchr(p, '=');
    entries[std::string(p, equals)] = equals + 1;
  }
  return entries;
}

TEST(DllAccessPath, StoresEachFolderWithExactlyOneTrailingBackslash) {
  DllAccessPath paths;
  EXPECT_EQ(paths.SetAccessPaths(Block({"DT_Common=C:\\common", "DT_Codecs=D:\\codecs\\"}).c_str()), S_OK);
  EXPECT_STREQ(paths.GetPath("DT_Common"), "C:\\common\\");
  EXPECT_STREQ(paths.GetPath("DT_Codecs"), "D:\\codecs\\");
}

TEST(DllAccessPath, SkipsMalformedEntriesAndSplitsAtTheFirstEquals) {
  DllAccessPath paths;
  // A later entry for the same name wins, so DT_Plugins ends as C:\new\. Names are compared by
  // case, which keeps dt_plugins apart, and an empty name is a key like any other.
  paths.SetAccessPaths(Block({"DT_Plugins=C:\\old", "DT_Plugins=", "no equals sign", "DT_EncSDK=C:\\a=b",
                              "=C:\\unnamed", "DT_Plugins=C:\\new", "dt_plugins=C:\\lower"})
                           .c_str());
  EXPECT_STREQ(paths.GetPath("DT_Plugins"), "C:\\new\\");
  EXPECT_STREQ(paths.GetPath("dt_plugins"), "C:\\lower\\");
  EXPECT_STREQ(paths.GetPath("DT_EncSDK"), "C:\\a=b\\");
  EXPECT_STREQ(paths.GetPath(""), "C:\\unnamed\\");
  EXPECT_EQ(paths.GetPath("no equals sign"), nullptr);
  EXPECT_EQ(paths.SetAccessPaths(nullptr), S_OK);
  EXPECT_EQ(paths.SetPath("DT_Common", nullptr), S_OK);
  EXPECT_EQ(paths.GetPath("DT_Common"), nullptr);
}

TEST(DllAccessPath, FindsFoldersByTypeIndexTakenAsSixteenBits) {
  DllAccessPath paths;
  paths.SetAccessPaths(Block({"DT_NotDef=C:\\none", "DT_Plugins=C:\\plugins", "DT_VYNPlugins=C:\\vyn"}).c_str());
  struct Case {
    unsigned type;
    const char* folder;
  };
  // Only the low sixteen bits pick the folder: 65537 is 0x10001 and finds what index 1 finds, and
  // 0x10007 finds what index 7 finds.
  const Case cases[] = {
      {DT_NotDef, "C:\\none\\"},    {DT_Plugins, "C:\\plugins\\"}, {DT_VYNPlugins, "C:\\vyn\\"},
      {DT_Codecs, nullptr},         {8, nullptr},                  {65537, "C:\\plugins\\"},
      {0x10007, "C:\\vyn\\"},       {0xFFFF, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    if (c.folder == nullptr) {
      EXPECT_EQ(paths.GetPathForType(c.type), nullptr);
    } else {
      EXPECT_STREQ(paths.GetPathForType(c.type), c.folder);
    }
  }
}

// What PassToDll hands to the entry it calls.
std::string g_passed;
int g_calls = 0;

HRESULT __cdecl RecordBlock(const char* block) {
  ++g_calls;
  const char* end = block;
  while (*end != '\0') end += std::strlen(end) + 1;
  // The loop stops on the closing NUL, so end + 1 takes that byte into the copy as well. Assigning
  // from the pointer alone would keep just the first entry.
  g_passed.assign(block, end + 1);
  return S_OK;
}

TEST(DllAccessPath, PassesEveryEntryAsOneBlock) {
  DllAccessPath paths;
  g_calls = 0;
  // An empty table counts as success, and the entry is not called at all.
  EXPECT_EQ(paths.PassToDll(RecordBlock), S_OK);
  EXPECT_EQ(g_calls, 0);  // nothing to pass

  paths.SetPath("DT_Common", "C:\\common");
  paths.SetPath("DT_Factorium", "C:\\broker\\");
  paths.SetPath("Custom", "X:\\");
  EXPECT_EQ(paths.PassToDll(RecordBlock), S_OK);
  EXPECT_EQ(g_calls, 1);
  const std::map<std::string, std::string> expected = {
      {"DT_Common", "C:\\common\\"}, {"DT_Factorium", "C:\\broker\\"}, {"Custom", "X:\\"}};
  EXPECT_EQ(ParseBlock(g_passed.c_str()), expected);
  // name=folder and a NUL per entry, and the closing NUL.
  EXPECT_EQ(g_passed.size(), std::string("DT_Common=C:\\common\\DT_Factorium=C:\\broker\\Custom=X:\\").size() + 3 + 1);

  // A null entry is reported as an error even though the table has something to pass.
  EXPECT_EQ(paths.PassToDll(nullptr), E_POINTER);
}

TEST(DllAccessPath, EachModuleHasOneTable) {
  EXPECT_EQ(&GetDllAccessPath(), &GetDllAccessPath());
}

}  // namespace
