// A file written through WriteReplacingFile is replaced whole or not at all.
#include <gtest/gtest.h>

#include "TemporaryFolder.h"
#include "foundation/ReplacingFile.h"

namespace {

using testsupport::FileNamesIn;
using testsupport::ReadWholeFile;
using testsupport::TemporaryFolder;

TEST(ReplacingFile, AFailedWriteKeepsTheOldFileAndLeavesNothingBeside) {
  TemporaryFolder folder;
  const std::string path = folder.File("kept.txt");
  // ASSERT rather than EXPECT, as the later checks compare with the content this write leaves.
  ASSERT_EQ(WriteReplacingFile(path.c_str(), "wb", [](std::FILE* file) { return std::fputs("old", file) >= 0; }),
            S_OK);
  EXPECT_EQ(WriteReplacingFile(path.c_str(), "wb",
                               [](std::FILE* file) {
                                 // Text is already written when the callback gives up, so the old
                                 // content survives only if the unfinished write never touched
                                 // kept.txt itself. Mode "wb" on that path would have emptied it
                                 // at once.
                                 std::fputs("half of the new", file);
                                 return false;
                               }),
            E_FAIL);
  EXPECT_EQ(ReadWholeFile(path), "old");
  EXPECT_EQ(FileNamesIn(folder.Path()), std::vector<std::string>{"kept.txt"});

  ASSERT_EQ(WriteReplacingFile(path.c_str(), "wb", [](std::FILE* file) { return std::fputs("new", file) >= 0; }),
            S_OK);
  EXPECT_EQ(ReadWholeFile(path), "new");
  // The parent folder does not exist and the callback would report success, so the E_FAIL has to
  // come from the file handling.
  EXPECT_EQ(WriteReplacingFile(folder.File("no\\such\\folder.txt").c_str(), "wb", [](std::FILE*) { return true; }),
            E_FAIL);

  // A read-only file is not replaced, as Windows refuses to move a file over
  // it (Wine lets the move through).
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(WriteReplacingFile(path.c_str(), "wb", [](std::FILE* file) { return std::fputs("newer", file) >= 0; }),
            E_FAIL);
  EXPECT_EQ(ReadWholeFile(path), "new");
  EXPECT_NE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_EQ(FileNamesIn(folder.Path()), std::vector<std::string>{"kept.txt"});
  // Windows does not delete a read-only file, so the attribute comes off before the temporary
  // folder goes out of scope.
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
