/*
 * Runs CFolder and the system helpers beside it against real files, attributes and environment
 * variables. Tests that touch the disk use a fixture that makes one folder under the temporary
 * path and deletes its tree before and after each test. They cover searching, deleting, renaming
 * and choosing a temporary folder, and look at the disk through the Windows API or the C library
 * as well as at the return codes. The remaining tests need no folder: they check path normalising,
 * MIME type comparison and the time and system records.
 */
#include "media/Folder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "media/SystemUtilities.h"

namespace editor {
namespace {

// A failed ASSERT here returns from this helper only; the calling test carries on, already marked
// as failed.
void Touch(const std::string& path, const char* text = "x") {
  FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr) << path;
  std::fputs(text, file);
  std::fclose(file);
}

// True for folders as well as files, because both have attributes.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A fresh folder under the system's temporary folder, removed afterwards.
class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    // GetTempPathA ends its result with a backslash, so the name is appended directly.
    root_ = std::string(temp) + "kv_media_folder_test";
    CFolder cleanup;
    cleanup.SetFolder(root_.c_str());
    // A run that was cut short may have left the folder behind, and CreateDirectoryA fails on one
    // that exists.
    cleanup.DeleteTree(1);
    ASSERT_TRUE(CreateDirectoryA(root_.c_str(), nullptr));
  }
  void TearDown() override {
    CFolder cleanup;
    cleanup.SetFolder(root_.c_str());
    cleanup.DeleteTree(1);
  }

  std::string root_;
};

TEST(Folder, SetFolderNormalisesDrivesAndTrailingSeparators) {
  struct Case {
    const char* path;
    const char* stored;
  };
  // A bare drive gains a separator, since "C:" alone means the current folder of that drive. A
  // trailing separator is dropped from "C:\Temp\" but stays in "C:\", and also in the short
  // relative path "a\".
  for (const Case& c : {Case{"C:", "C:\\"}, Case{"C:\\Temp\\", "C:\\Temp"}, Case{"C:\\", "C:\\"}, Case{"a\\", "a\\"},
                        Case{"C:\\Temp", "C:\\Temp"}}) {
    CFolder folder;
    folder.SetFolder(c.path);
    EXPECT_STREQ(folder.GetPath().c_str(), c.stored) << c.path;
  }
}

TEST_F(FolderTest, FindsEntriesSkippingDotsAndWritesOnlyWhatFits) {
  CFolder folder;
  folder.SetFolder((root_ + "\\").c_str());
  EXPECT_EQ(folder.Exists(), 1);
  char buffer[MAX_PATH];
  // Only "." and ".." in a new folder.
  EXPECT_EQ(folder.FindFirst("*", buffer, sizeof buffer), CFolder::kFoundNothing);
  // Asking for more after a search that found nothing must be harmless and give the same answer.
  EXPECT_EQ(folder.FindNext(buffer, sizeof buffer), CFolder::kFoundNothing);

  Touch(root_ + "\\file.txt");
  ASSERT_TRUE(CreateDirectoryA((root_ + "\\sub").c_str(), nullptr));
  // A set, because the order in which the file system lists entries is not fixed.
  std::set<std::string> found;
  for (int kind = folder.FindFirst("*", buffer, sizeof buffer); kind != CFolder::kFoundNothing;
       kind = folder.FindNext(buffer, sizeof buffer)) {
    found.insert(std::string(buffer) + (kind == CFolder::kFoundFolder ? " folder" : " file"));
  }
  EXPECT_EQ(found, (std::set<std::string>{root_ + "\\file.txt file", root_ + "\\sub folder"}));

  // Folder, separator, name and NUL need exactly this many bytes.
  const int needed = static_cast<int>(root_.size() + 1 + std::strlen("file.txt") + 1);
  // With one byte too few the entry is still reported as a file, but the buffer must stay
  // untouched, so its first byte is still '#'. With the exact size the whole path is written. In
  // both cases the byte at index needed, just past the permitted room, must keep its '#'.
  for (int size : {needed - 1, needed}) {
    SCOPED_TRACE(size);
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(folder.FindFirst("file.*", buffer, size), CFolder::kFoundFile);
    if (size == needed) {
      EXPECT_EQ(std::string(buffer), root_ + "\\file.txt");
    } else {
      EXPECT_EQ(buffer[0], '#');
    }
    EXPECT_EQ(buffer[needed], '#');
  }
}

TEST_F(FolderTest, DeletesFilesEvenReadOnlyOnesAndWholeTrees) {
  CFolder folder;
  folder.SetFolder(root_.c_str());
  Touch(root_ + "\\plain.txt");
  Touch(root_ + "\\locked.txt");
  // Windows refuses to delete a read-only file, so DeleteFile has to clear this attribute first.
  SetFileAttributesA((root_ + "\\locked.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(folder.DeleteFile("plain.txt"), 1);
  // A full path is accepted as well as a name relative to the folder, and a file that does not
  // exist counts as deleted.
  EXPECT_EQ(folder.DeleteFile((root_ + "\\locked.txt").c_str()), 1);
  EXPECT_EQ(folder.DeleteFile("missing.txt"), 1);
  EXPECT_FALSE(Exists(root_ + "\\plain.txt"));
  EXPECT_FALSE(Exists(root_ + "\\locked.txt"));

  CFolder sub;
  sub.SetFolder((root_ + "\\a").c_str());
  // SetFolder only stores the path; the folder appears on disk with Create.
  EXPECT_EQ(sub.Exists(), 0);
  EXPECT_EQ(sub.Create(), 1);
  EXPECT_EQ(sub.Exists(), 1);
  ASSERT_TRUE(CreateDirectoryA((root_ + "\\a\\b").c_str(), nullptr));
  Touch(root_ + "\\a\\b\\deep.txt");
  Touch(root_ + "\\a\\top.txt");
  // Puts a read-only file inside the tree, so DeleteTree must handle the attribute as well as the
  // nested folder.
  SetFileAttributesA((root_ + "\\a\\top.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(sub.Remove(), 0);  // not empty
  EXPECT_EQ(sub.DeleteTree(1), 1);
  EXPECT_FALSE(Exists(root_ + "\\a"));
  EXPECT_EQ(sub.DeleteTree(1), 1);  // nothing left to delete
}

TEST_F(FolderTest, RenameReplacesATargetAndKeepsItReadOnly) {
  const std::string from = root_ + "\\from.txt";
  const std::string to = root_ + "\\to.txt";
  Touch(from, "new");
  Touch(to, "old");
  SetFileAttributesA(to.c_str(), FILE_ATTRIBUTE_READONLY);
  CFolder folder;
  EXPECT_EQ(folder.Rename(from.c_str(), to.c_str()), S_OK);
  EXPECT_FALSE(Exists(from));
  // The new content arrives under the old target's name, and the read-only attribute of the
  // replaced file must survive.
  EXPECT_NE(GetFileAttributesA(to.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  FILE* file = std::fopen(to.c_str(), "r");
  ASSERT_NE(file, nullptr);
  char text[8] = {};
  std::fgets(text, sizeof text, file);
  std::fclose(file);
  EXPECT_STREQ(text, "new");
  SetFileAttributesA(to.c_str(), FILE_ATTRIBUTE_NORMAL);

  Touch(from);
  // Here the target does not exist yet, so this is a plain rename without a replacement.
  EXPECT_EQ(RenameFile(from.c_str(), (root_ + "\\plain.txt").c_str()), S_OK);
  EXPECT_EQ(RenameFile((root_ + "\\missing").c_str(), to.c_str()), E_FAIL);
  EXPECT_EQ(RenameFile(nullptr, to.c_str()), E_FAIL);
}

TEST_F(FolderTest, TheTemporaryFolderFallsBackToTheWindowsFolder) {
  // Copied into a string because changing the environment below may invalidate the pointer getenv
  // returned.
  const std::string savedTemp = std::getenv("TEMP") != nullptr ? std::getenv("TEMP") : "";
  CFolder folder;
  _putenv_s("TEMP", root_.c_str());
  EXPECT_EQ(folder.SetToTempFolder(nullptr, "x"), 1);
  EXPECT_EQ(std::string(folder.GetPath().c_str()), root_ + "\\x");

  // An empty value removes the variable on Windows, which is what triggers the fallback.
  _putenv_s("TEMP", "");
  char windows[MAX_PATH];
  GetWindowsDirectoryA(windows, sizeof windows);
  EXPECT_EQ(folder.SetToTempFolder(nullptr, "x"), 1);
  EXPECT_EQ(std::string(folder.GetPath().c_str()), std::string(windows) + "\\x");
  EXPECT_EQ(folder.SetToTempFolder(nullptr, nullptr), 1);
  EXPECT_STREQ(folder.GetPath().c_str(), windows);
  // Later tests in this process see the same environment. If TEMP was not set at the start, the
  // empty string removes it again.
  _putenv_s("TEMP", savedTemp.c_str());
}

TEST(MimeTypes, AnEncryptedVariantEqualsItsPlainType) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  // The suffix counts only at the very end, in any letter case, and may be on either side or both.
  // "audio/x-a-encryptedx" therefore stays a different type, while "-encrypted" shrinks to the
  // empty string and equals it.
  const Case cases[] = {
      {"audio/x-a", "AUDIO/X-A", true},
      {"audio/X-A-encrypted", "audio/x-a", true},
      {"audio/x-a", "audio/x-a-ENCRYPTED", true},
      {"audio/x-a-encryptedx", "audio/x-a", false},
      {"audio/x-b-encrypted", "audio/x-a", false},
      {"audio/x-a-encrypted", "audio/x-a-encrypted", true},
      {"-encrypted", "", true},
      {"audio/x-a", "video/x-a", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareMimeTypes(c.a, c.b) == 0, c.equal) << c.a << " / " << c.b;
  }
  // The sign of the result matters too: it orders the types as a string comparison would.
  EXPECT_LT(CompareMimeTypes("audio/a", "audio/b"), 0);
}

TEST(SystemSurvey, LocalTimeAndSystemRecordsAreFilled) {
  LocalTimeRecord record;
  // Filled with ones so that a month left unwritten fails one of its two bounds, whether the field
  // is signed or not.
  std::memset(&record, 0xFF, sizeof record);
  GetLocalTimeRecord(&record);
  EXPECT_GE(record.year, 126);
  EXPECT_GE(record.month, 1);
  EXPECT_LE(record.month, 12);
  EXPECT_GE(record.dayOfYear, 1);
  EXPECT_LT(record.seconds, 61);
  SystemDescription system{};
  EXPECT_EQ(SurveySystem(&system), 8);  // the NT platform
  EXPECT_EQ(SurveySystem(nullptr), 8);
}

}  // namespace
}  // namespace editor
