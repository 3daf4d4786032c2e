/*
 * Reads and writes one small scratch file through FileObject and checks sizes, results and the
 * bytes on disk. Each test creates the file itself, and the fixture removes it afterwards.
 */
#include "media/DataFiles.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "MediaFileSupport.h"
#include "core/com/InterfacePtr.h"
#include "core/com/Result.h"
#include "foundation/ByteBuffer.h"

namespace editor {
namespace {

class DataFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { path_ = testsupport::FixturePath("kv_media_data.txt"); }
  void TearDown() override { std::remove(path_.c_str()); }
  std::string path_;
};

TEST_F(DataFilesTest, ReadsAWholeSmallFileIntoABuffer) {
  WriteFileBytes(path_, std::vector<std::uint8_t>(10, 'x'));
  std::unique_ptr<FileObject> file = CreateFileObject(0);
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(file->Open(path_.c_str(), kFileRead, false), S_OK);
  InterfacePtr<IKSOBuffer> buffer;
  // The 1000 is an upper limit: the buffer ends up with the 10 bytes the file holds.
  ASSERT_EQ(file->ReadIntoBuffer(1000, buffer.Receive()), S_OK);
  EXPECT_EQ(buffer->GetSize(), 10u);

  // A buffer with a second holder refuses to change its size.
  InterfacePtr<IKSOBuffer> second(buffer.Get());
  EXPECT_EQ(buffer->SetSize(20), KSO_E_WRONGSTATE);
  EXPECT_EQ(buffer->GetSize(), 10u);
}

TEST_F(DataFilesTest, TruncationNeedsTheFileToItselfBeforeTheOpen) {
  WriteFileBytes(path_, std::vector<std::uint8_t>(10, 'x'));
  // This handle shares both reading and writing, so the refusal below comes from the truncating
  // open demanding the file for itself, not from the holder's sharing mode.
  HANDLE holder = CreateFileA(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  std::unique_ptr<FileObject> file = CreateFileObject(0);
  EXPECT_EQ(file->Open(path_.c_str(), kFileWrite | kFileCreate | kFileTruncate, false), KSO_E_CANTOPEN);
  CloseHandle(holder);
  EXPECT_EQ(ReadFileBytes(path_).size(), 10u) << "nothing was truncated while another held the file";

  // The same FileObject can be opened after its failed attempt, now that the other handle is
  // closed.
  ASSERT_EQ(file->Open(path_.c_str(), kFileWrite | kFileCreate | kFileTruncate, false), S_OK);
  // Success returns the number of bytes written, while a null source or a null file returns an
  // error code.
  EXPECT_EQ(WriteToFile(file.get(), "abc", 3), 3);
  EXPECT_EQ(WriteToFile(file.get(), nullptr, 3), KV_E_NOTHING_TO_FORWARD);
  EXPECT_EQ(WriteToFile(nullptr, "abc", 3), KV_E_NOTHING_TO_FORWARD);
  // Closed first, so that the bytes are on disk and the file is free to be read back.
  file->Close();
  EXPECT_EQ(ReadFileBytes(path_), (std::vector<std::uint8_t>{'a', 'b', 'c'}));
}

}  // namespace
}  // namespace editor
