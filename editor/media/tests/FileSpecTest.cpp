/*
 * Checks how CFileSpec splits a Windows-style path into drive, folder, name and extension, and how
 * it puts folders, file names and URLs back together. A table of paths drives the parsing test,
 * with one row for each shape of path and the values the getters should return. The other tests
 * cover empty specs, the limit on components, copying, comparison and the cost of building a URL
 * from a very long path. Two states are kept apart: a spec is valid when it holds some path, and
 * well formed when that path could also be split.
 */
#include "media/FileSpec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace editor {
namespace {

TEST(FileSpec, ParsesDrivesFoldersNamesAndExtensions) {
  struct Case {
    const char* path;
    bool wellFormed;
    bool folderOnly;
    bool absolute;
    const char* drive;
    const char* folderPart;
    const char* name;
    const char* extension;
    const char* folder;    // GetFolder
    const char* fileName;  // GetFileName
  };
  // The extension starts at the last dot, so "archive.tar.gz" gives "archive.tar" and "gz", and
  // ".profile" has an empty name. "C:name" has a drive but is not absolute, as no separator
  // follows the colon. A doubled separator is skipped between folder and name, but makes the path
  // malformed right after a drive.
  const Case cases[] = {
      {"C:\\a\\b.txt", true, false, true, "C:", "\\a", "b", "txt", "C:\\a", "b.txt"},
      {"C:\\b.txt", true, false, true, "C:", "\\", "b", "txt", "C:\\", "b.txt"},
      {"b.txt", true, false, false, "", "", "b", "txt", "", "b.txt"},
      {"\\\\server\\share\\f.txt", true, false, true, "\\\\server", "\\share", "f", "txt", "\\\\server\\share", "f.txt"},
      {"C:", true, true, false, "C:", "", "", "", "C:", ""},
      {"C:\\dir\\", true, true, true, "C:", "\\dir", "", "", "C:\\dir", ""},
      {"C:\\", true, true, true, "C:", "\\", "", "", "C:\\", ""},
      {"d/e/archive.tar.gz", true, false, false, "", "d/e", "archive.tar", "gz", "d/e", "archive.tar.gz"},
      {"/x/.profile", true, false, true, "", "/x", "", "profile", "/x", ".profile"},
      {"C:name", true, false, false, "C:", "", "name", "", "C:", "name"},
      {"a\\\\b", true, false, false, "", "a", "b", "", "a", "b"},
      {"C:\\\\x", false, false, true, "C:", "", "", "", "C:", ""},
      {"\\\\\\x", false, false, true, "", "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const CFileSpec parsed(c.path);
    EXPECT_TRUE(parsed.IsValid());
    EXPECT_EQ(parsed.IsWellFormed(), c.wellFormed);
    // The part columns of a malformed row are placeholders: only validity and the flag are
    // compared for it.
    if (!c.wellFormed) continue;
    EXPECT_EQ(parsed.IsFolderOnly(), c.folderOnly);
    EXPECT_EQ(parsed.IsAbsolute(), c.absolute);
    EXPECT_STREQ(parsed.GetDrive().c_str(), c.drive);
    EXPECT_STREQ(parsed.GetFolderPart().c_str(), c.folderPart);
    EXPECT_STREQ(parsed.GetName().c_str(), c.name);
    EXPECT_STREQ(parsed.GetExtension().c_str(), c.extension);
    EXPECT_STREQ(parsed.GetFolder().GetPath().c_str(), c.folder);
    // GetFolder returns another spec, which must be invalid when there is no folder or drive, as
    // for "b.txt".
    EXPECT_EQ(parsed.GetFolder().IsValid(), *c.folder != '\0');
    EXPECT_STREQ(parsed.GetFileName().c_str(), c.fileName);
    EXPECT_STREQ(parsed.GetPath().c_str(), c.path);
  }
}

TEST(FileSpec, EmptySpecsAndTooManyComponents) {
  for (const CFileSpec& parsed : {CFileSpec(), CFileSpec(""), CFileSpec(static_cast<const char*>(nullptr))}) {
    EXPECT_FALSE(parsed.IsValid());
    EXPECT_FALSE(parsed.IsWellFormed());
    EXPECT_TRUE(parsed.IsFolderOnly());
    EXPECT_FALSE(parsed.GetFolder().IsValid());
    EXPECT_STREQ(parsed.GetFileName().c_str(), "");
    EXPECT_STREQ(parsed.GetURL().c_str(), "");
  }
  std::string deep;
  // Exactly kMaxComponents components still parse. One more makes the path malformed, yet GetPath
  // must return it whole.
  for (int i = 0; i < CFileSpec::kMaxComponents; ++i) deep += "\\d";
  EXPECT_TRUE(CFileSpec(deep.c_str()).IsWellFormed());
  deep += "\\f.txt";
  const CFileSpec tooDeep(deep.c_str());
  EXPECT_TRUE(tooDeep.IsValid());
  EXPECT_FALSE(tooDeep.IsWellFormed());
  EXPECT_STREQ(tooDeep.GetPath().c_str(), deep.c_str());
}

TEST(FileSpec, CopiesUrlsAndComparisons) {
  CFileSpec parsed("C:\\My Files\\a.kv");
  EXPECT_STREQ(parsed.GetURL().c_str(), "file://C:/My Files/a.kv");
  CFileSpec copy(parsed);
  EXPECT_STREQ(copy.GetName().c_str(), "a");
  // Clearing the copy must leave its source alone, since Assign reads that source again two lines
  // below.
  copy = CFileSpec();
  EXPECT_FALSE(copy.IsValid());
  copy.Assign(parsed);
  EXPECT_TRUE(copy.IsSamePath(parsed));
  EXPECT_TRUE(parsed.IsSamePathAs("c:\\my files\\A.KV"));
  // Letter case is ignored in a comparison, but the two kinds of separator are not treated as
  // equal.
  EXPECT_FALSE(parsed.IsSamePathAs("C:/My Files/a.kv"));
  EXPECT_FALSE(parsed.IsSamePathAs(nullptr));
  // The temporary string dies at the end of this statement, so the spec cannot depend on its
  // pointer when the extension is read below.
  EXPECT_EQ(parsed.SetPath(CRefString("x.y").c_str()), S_OK);
  EXPECT_STREQ(parsed.GetExtension().c_str(), "y");

  // Every separator of a 4 MB path: copying the rest at each one would take
  // hours, one pass takes milliseconds.
  std::string longPath = "C:";
  for (int i = 0; i < 1 << 20; ++i) longPath += "\\abc";
  const CFileSpec deep(longPath.c_str());
  std::string url = "file://" + longPath;
  std::replace(url.begin(), url.end(), '\\', '/');
  EXPECT_EQ(deep.GetURL().c_str(), url);
}

}  // namespace
}  // namespace editor
