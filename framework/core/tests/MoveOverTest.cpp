#include "core/util/MoveOver.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "TemporaryFolder.h"

namespace {

using testsupport::FileNamesIn;
using testsupport::ReadWholeFile;
using testsupport::WriteWholeFile;

constexpr DWORD kArchive = FILE_ATTRIBUTE_ARCHIVE;
constexpr DWORD kHidden = FILE_ATTRIBUTE_HIDDEN;
constexpr DWORD kSystem = FILE_ATTRIBUTE_SYSTEM;
constexpr DWORD kNotIndexed = FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Computed rather than read back: Wine reports archive on every file, so a
// new file that lost it would look the same there.
TEST(MoveOverTest, TheNewFileKeepsTheUsersMarksAndCarriesArchive) {
  const struct {
    const char* what;
    DWORD own;
    DWORD replaced;
    DWORD given;
  } cases[] = {
      {"no file replaced", FILE_ATTRIBUTE_NORMAL, INVALID_FILE_ATTRIBUTES, kArchive},
      {"a plain file replaced", FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_NORMAL, kArchive},
      {"a backed-up file (archive clear)", kArchive, 0, kArchive},
      {"hidden, system and not indexed", FILE_ATTRIBUTE_NORMAL, kHidden | kSystem | kNotIndexed,
       kHidden | kSystem | kNotIndexed | kArchive},
      {"hidden and backed up", FILE_ATTRIBUTE_NORMAL, kHidden, kHidden | kArchive},
      {"the new file's own marks are not the user's", kHidden | kSystem | FILE_ATTRIBUTE_TEMPORARY, kArchive,
       FILE_ATTRIBUTE_TEMPORARY | kArchive},
      {"what the user's file is beyond its marks stays its own", FILE_ATTRIBUTE_NORMAL,
       kNotIndexed | FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE, kNotIndexed | kArchive},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReplacingAttributes(c.own, c.replaced), c.given) << c.what;
  }
}

// Each way the new file can go, and what it leaves: the target with the new
// bytes or, on a failure, as it was, the new file still there, and nothing
// else of MoveOver's beside them.
TEST(MoveOverTest, ATargetIsReplacedWholeOrLeftAsItWas) {
  const testsupport::TemporaryFolder folder;
  const std::string finished = folder.File("out.kv.kvo1234.tmp"), target = folder.File("out.kv");
  const struct {
    const char* what;
    const char* earlier;  // the target's bytes before, null for none
    DWORD attributes;     // the target's
    bool heldOpen;        // by another program, which a rename cannot replace
    bool replaced;
  } cases[] = {
      {"no earlier file", nullptr, 0, false, true},
      {"an earlier file", "earlier", FILE_ATTRIBUTE_NORMAL, false, true},
      {"a hidden and system file", "earlier", kHidden | kSystem, false, true},
      {"a read-only file", "earlier", FILE_ATTRIBUTE_READONLY, false, false},
      {"a file held open", "earlier", FILE_ATTRIBUTE_NORMAL, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteWholeFile(finished, "new");
    if (c.earlier) {
      WriteWholeFile(target, c.earlier);
      ASSERT_TRUE(SetFileAttributesA(target.c_str(), c.attributes));
    }
    const HANDLE held = c.heldOpen ? CreateFileA(target.c_str(), GENERIC_READ,
                                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                 OPEN_EXISTING, 0, nullptr)
                                   : INVALID_HANDLE_VALUE;
    ASSERT_EQ(held != INVALID_HANDLE_VALUE, c.heldOpen);
    const DWORD result = MoveOver(finished, target);
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    if (c.replaced) {
      EXPECT_EQ(result, DWORD{ERROR_SUCCESS});
      EXPECT_EQ(ReadWholeFile(target), "new");
      EXPECT_EQ(FileNamesIn(folder.Path()), std::vector<std::string>{"out.kv"});
    } else {
      EXPECT_NE(result, DWORD{ERROR_SUCCESS});
      EXPECT_EQ(ReadWholeFile(target), c.earlier);
      EXPECT_EQ(ReadWholeFile(finished), "new");
      EXPECT_EQ(FileNamesIn(folder.Path()), (std::vector<std::string>{"out.kv", "out.kv.kvo1234.tmp"}));
    }
    if (c.attributes == FILE_ATTRIBUTE_READONLY) {
      EXPECT_EQ(result, DWORD{ERROR_ACCESS_DENIED});
    }
    constexpr DWORD kMarks = FILE_ATTRIBUTE_READONLY | kHidden | kSystem;
    EXPECT_EQ(GetFileAttributesA(target.c_str()) & kMarks, c.attributes & kMarks);
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(target.c_str());
    DeleteFileA(finished.c_str());
  }
}

}  // namespace
