/*
 * Checks plain disk files, memory-mapped files and path splitting, mostly against real files in a
 * temporary folder that each such test creates for itself. The file tests drive one object through
 * opening, seeking, reading and writing, and each step starts from the position and open state
 * that the one before left, so the steps cannot be reordered freely. Contents are compared with
 * what the helpers read from disk or take out of a returned buffer. The path tests work largely on
 * text, with a few checks of files and folders at the end.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <fcntl.h>
#include <share.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TemporaryFolder.h"
#include "BufferBytes.h"
#include "core/com/InterfacePtr.h"
#include "core/com/Result.h"
#include "foundation/DiskFile.h"
#include "foundation/FilePath.h"
#include "foundation/MappedFile.h"
#include "foundation/MappedView.h"

namespace {

using testsupport::ReadWholeFile;
using testsupport::TemporaryFolder;
using testsupport::WriteWholeFile;

using testsupport::BytesOf;

// 80000 bytes, each telling its position.
std::string Patterned() {
  std::string bytes(80000, '\0');
  // The term i * 7 alone repeats every 256 bytes, so a view that is off by 65536 would look right.
  // The i / 251 term prevents that: position 70000 holds 38 and position 4464 holds 33.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

}  // namespace

TEST(DiskFileTest, WritesReadsAndSeeks) {
  TemporaryFolder folder;
  const std::string path = folder.File("data.bin");
  DiskFile file;
  // On a file that was never opened each call reports failure in its own way: an error code, -1
  // for the position and -1000 for the descriptor.
  EXPECT_EQ(file.Close(), KSO_E_FILEIO);
  EXPECT_EQ(file.Tell(), -1);
  InterfacePtr<IKSOBuffer> none;
  EXPECT_EQ(file.ReadIntoBuffer(100, none.Receive()), E_FAIL);
  EXPECT_FALSE(none.IsSet());
  EXPECT_EQ(file.GetDescriptor(), -1000);
  EXPECT_EQ(file.Open(path.c_str(), kFileRead, false), KSO_E_CANTOPEN);
  EXPECT_EQ(file.GetLastError(), KSO_E_CANTOPEN);

  ASSERT_EQ(file.Create(path.c_str(), kFilePermission), S_OK);
  EXPECT_EQ(file.Write("hello world", 11), 11);
  EXPECT_EQ(file.Tell(), 11);
  EXPECT_EQ(file.Size(), 11);
  EXPECT_EQ(file.GetLastError(), S_OK);
  ASSERT_EQ(file.Close(), S_OK);

  ASSERT_EQ(file.Open(path.c_str(), kFileRead, false), S_OK);
  EXPECT_GE(file.GetDescriptor(), 0);
  ASSERT_EQ(file.Seek(6, SEEK_SET), S_OK);
  InterfacePtr<IKSOBuffer> rest;
  ASSERT_EQ(file.ReadIntoBuffer(100, rest.Receive()), E_FAIL);  // 11 bytes wanted, 5 left
  // Going back to the start makes the next read independent of where the failed one left the
  // position.
  ASSERT_EQ(file.Rewind(), S_OK);
  ASSERT_EQ(file.ReadIntoBuffer(5, rest.Receive()), S_OK);
  EXPECT_EQ(BytesOf(rest.Get()), "hello");
  char bytes[8] = {};
  // Unlike ReadIntoBuffer, Read accepts a short result: 8 bytes are wanted, 11 - 5 = 6 are left,
  // and the count says so.
  EXPECT_EQ(file.Read(bytes, 8), 6);
  EXPECT_EQ(std::string(bytes, 6), " world");
  EXPECT_EQ(file.Seek(-1, SEEK_SET), KSO_E_FILEIO);
  EXPECT_EQ(file.Write("x", 1), -1);  // opened for reading only
  EXPECT_EQ(file.GetLastError(), KSO_E_FILEIO);

  // Truncation, and text mode turning the line feed into CR LF.
  ASSERT_EQ(file.Open(path.c_str(), kFileWrite | kFileTruncate, true), S_OK);
  // The result counts the caller's 3 bytes, although 4 reach the disk.
  EXPECT_EQ(file.Write("a\nb", 3), 3);
  ASSERT_EQ(file.Close(), S_OK);
  EXPECT_EQ(ReadWholeFile(path), "a\r\nb");
}

TEST(DiskFileTest, SharingAndReadOnlyFilesAreReportedAsAccessDenied) {
  TemporaryFolder folder;
  const std::string path = folder.File("held.bin");
  WriteWholeFile(path, "old");
  DiskFile file;

  // A share mode of 0 keeps out every other open until this handle is closed, even one for
  // reading.
  HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // The code is the HRESULT form of the Windows access-denied error. Only OpenShared passes it on;
  // Open reports the same conflict as KSO_E_CANTOPEN.
  EXPECT_EQ(file.OpenShared(path.c_str(), kFileRead, _SH_DENYNO, false), static_cast<HRESULT>(0x80070005));
  EXPECT_EQ(file.Open(path.c_str(), kFileRead, false), KSO_E_CANTOPEN);
  EXPECT_EQ(file.Open(path.c_str(), kFileWrite | kFileTruncate, false), KSO_E_CANTOPEN);
  CloseHandle(held);
  // The refused truncating open must not have emptied the file.
  EXPECT_EQ(ReadWholeFile(path), "old");

  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  // The read-only attribute blocks deletion until it is cleared below. After that a second Delete
  // fails differently, because the file is gone.
  EXPECT_EQ(file.Delete(path.c_str()), static_cast<HRESULT>(0x80070005));
  EXPECT_TRUE(FileExists(path.c_str()));
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(file.Delete(path.c_str()), S_OK);
  EXPECT_EQ(file.Delete(path.c_str()), KSO_E_CANTOPEN);
}

TEST(MappedFileTest, ViewsStartAtTheAllocationGranularity) {
  TemporaryFolder folder;
  const std::string path = folder.File("big.bin");
  const std::string bytes = Patterned();
  WriteWholeFile(path, bytes);
  // The offsets below are worked out for this granularity, so the test stops here if it differs.
  ASSERT_EQ(MappedView::Granularity(), 65536u);

  auto file = CreateFileObject(FileObject::kMappedFile);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->Open(path.c_str(), kFileRead | kFileAppend, false), E_INVALIDARG);
  ASSERT_EQ(file->Open(path.c_str(), kFileRead, false), S_OK);
  EXPECT_EQ(file->Size(), 80000);
  ASSERT_EQ(file->Seek(70000, SEEK_SET), S_OK);
  InterfacePtr<IKSOBuffer> view;
  ASSERT_EQ(file->ReadMappedView(100, view.Receive()), S_OK);
  // A mapping can start only at a multiple of 65536, so the one for position 70000 starts at 65536
  // and the buffer points 70000 - 65536 = 4464 bytes into it.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(view->GetBuffer()) % 65536, 4464u);
  EXPECT_EQ(BytesOf(view.Get()), bytes.substr(70000, 100));
  EXPECT_EQ(file->Tell(), 70100);
  // The buffer is a window onto the mapping, so its size cannot be changed.
  EXPECT_EQ(view->SetSize(1), KSO_E_WRONGSTATE);

  // Positions relative to the current one and to the end.
  ASSERT_EQ(file->Seek(-100, SEEK_CUR), S_OK);
  EXPECT_EQ(file->Tell(), 70000);
  ASSERT_EQ(file->Seek(-10, SEEK_END), S_OK);
  // The last 10 of 80000 bytes start at 79990. Reading them leaves the position at the end, where
  // even one more byte fails.
  ASSERT_EQ(file->ReadMappedView(10, view.Receive()), S_OK);
  EXPECT_EQ(BytesOf(view.Get()), bytes.substr(79990));
  EXPECT_EQ(file->ReadMappedView(1, view.Receive()), E_FAIL);  // at the end
  ASSERT_EQ(file->Rewind(), S_OK);
  EXPECT_EQ(file->ReadMappedView(0, view.Receive()), E_INVALIDARG);

  // The view outlives the file's handles.
  ASSERT_EQ(file->ReadMappedView(5, view.Receive()), S_OK);
  file.reset();
  EXPECT_EQ(BytesOf(view.Get()), bytes.substr(0, 5));
}

TEST(MappedFileTest, EmptyAndMissingFiles) {
  TemporaryFolder folder;
  MappedFile file;
  EXPECT_EQ(file.Seek(0, SEEK_SET), E_FAIL);
  EXPECT_EQ(file.Tell(), -1);
  // A mapped file passes on the Windows error, where DiskFile answers KSO_E_CANTOPEN for a missing
  // file.
  EXPECT_EQ(file.Open(folder.File("absent.bin").c_str(), kFileRead, false), ResultFromWin32(ERROR_FILE_NOT_FOUND));

  WriteWholeFile(folder.File("empty.bin"), "");
  // Windows cannot map an empty file, yet opening one has to succeed. Only the read fails, and it
  // leaves the buffer pointer empty.
  ASSERT_EQ(file.Open(folder.File("empty.bin").c_str(), kFileRead, false), S_OK);
  EXPECT_EQ(file.Size(), 0);
  InterfacePtr<IKSOBuffer> view;
  EXPECT_EQ(file.ReadMappedView(1, view.Receive()), E_FAIL);
  EXPECT_FALSE(view.IsSet());

  // Created new: exclusive creation refuses an existing file.
  const std::string made = folder.File("made.bin");
  EXPECT_EQ(file.Open(made.c_str(), kFileReadWrite | kFileCreate, false), S_OK);
  EXPECT_TRUE(FileExists(made.c_str()));
  EXPECT_EQ(file.Open(made.c_str(), kFileReadWrite | kFileCreate | kFileExclusive, false),
            ResultFromWin32(ERROR_FILE_EXISTS));
  EXPECT_EQ(CreateFileObject(2), nullptr);
}

TEST(FilePathTest, SplitsPathsIntoTheirParts) {
  struct Case {
    const char* text;
    const char* drive;
    const char* directory;
    const char* name;
    const char* extension;
    bool absolute;
    bool relativeWithDrive;
    bool endsWithSeparator;
  };
  // Both kinds of slash separate, and only the last dot of the file name starts the extension:
  // "rel.v1.tar" gives "tar", and the dot in "/x.d/noext" does not count. A leading separator
  // makes a path absolute even without a drive, while "C:rel.v1.tar" has a drive and is still
  // relative.
  const std::vector<Case> cases = {
      {"C:\\dir\\a.txt", "C:", "\\dir\\", "a.txt", "txt", true, false, false},
      {"C:rel.v1.tar", "C:", "", "rel.v1.tar", "tar", false, true, false},
      {"dir/sub//", "", "dir/sub//", "", "", false, false, true},
      {"/x.d/noext", "", "/x.d/", "noext", "", true, false, false},
      {"name.", "", "", "name.", "", false, false, false},
      {"\\", "", "\\", "", "", true, false, true},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    FilePath path;
    ASSERT_TRUE(path.SetPath(test.text));
    EXPECT_TRUE(path.IsValid());
    EXPECT_EQ(path.GetDrive(), test.drive);
    EXPECT_EQ(path.GetDirectory(), test.directory);
    EXPECT_EQ(path.GetFileName(), test.name);
    EXPECT_EQ(path.GetExtension(), test.extension);
    EXPECT_EQ(path.IsAbsolute(), test.absolute);
    EXPECT_EQ(path.IsRelativeWithDrive(), test.relativeWithDrive);
    EXPECT_EQ(path.EndsWithSeparator(), test.endsWithSeparator);
  }
}

TEST(FilePathTest, RefusesEmptyAndOverlongPaths) {
  FilePath path;
  EXPECT_FALSE(path.SetPath(nullptr));
  EXPECT_FALSE(path.SetPath(""));
  EXPECT_FALSE(path.IsValid());

  std::string longest;
  // This builds a path with exactly the permitted number of components, so one more "\\d" crosses
  // the limit. The refusal also clears the valid path set just before.
  for (int i = 0; i < FilePath::kMaxComponents; ++i) longest += "\\d";
  EXPECT_TRUE(path.SetPath(longest.c_str()));
  EXPECT_FALSE(path.SetPath((longest + "\\d").c_str()));
  EXPECT_FALSE(path.IsValid());
  EXPECT_EQ(path.GetPath(), "");

  FilePath copy;
  copy.SetPath("C:\\a");
  // Assigning an invalid path clears the target, so the earlier "C:\\a" does not survive.
  copy.Assign(path);
  EXPECT_FALSE(copy.IsValid());
  EXPECT_EQ(copy.GetPath(), "");
  path.SetPath("C:\\dir\\a.txt");
  copy.Assign(path);
  EXPECT_EQ(copy.GetFileUrl(), "file://C:/dir/a.txt");
  EXPECT_EQ(FilePath().GetFileUrl(), "");
}

TEST(FilePathTest, FilesFoldersAndTheTemporaryFolder) {
  TemporaryFolder folder;
  // FileExists answers for files only: an existing folder counts as absent, here and for "sub"
  // below.
  EXPECT_FALSE(FileExists(folder.Path().c_str()));
  EXPECT_FALSE(FileExists(folder.File("none").c_str()));
  WriteWholeFile(folder.File("f"), "x");
  EXPECT_TRUE(FileExists(folder.File("f").c_str()));
  EXPECT_NE(MakeDirectory(folder.File("sub").c_str()), 0);
  // MakeDirectory returns nonzero on success, so 0 here means that the folder was already there.
  EXPECT_EQ(MakeDirectory(folder.File("sub").c_str()), 0);
  EXPECT_FALSE(FileExists(folder.File("sub").c_str()));

  const FilePath temporary = GetTempDirectory();
  EXPECT_TRUE(temporary.IsValid());
  EXPECT_TRUE(temporary.EndsWithSeparator());

  char name[MAX_PATH] = {};
  DiskFile file;
  ASSERT_EQ(file.MakeTempFileName("QM", name), 1);
  // MakeTempFileName creates the file as well as naming it, so the caller has to delete it.
  EXPECT_TRUE(FileExists(name));
  EXPECT_EQ(file.Delete(name), S_OK);
}
