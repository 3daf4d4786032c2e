/*
 * Tests the lifetime of a reference-counted file wrapper: what creation hands out, how long the
 * disk file stays open and what is on disk afterwards. The tests that open a file write through
 * File() to one fixture path and check the effect of Release from outside, by opening the path
 * again or reading its bytes back.
 */
#include "media/WrappedFile.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "MediaFileSupport.h"
#include "core/com/Result.h"
#include "media/DataFiles.h"

namespace editor {
namespace {

class WrappedFileTest : public ::testing::Test {
 protected:
  void SetUp() override { path_ = testsupport::FixturePath("kv_media_wrapped.txt"); }
  void TearDown() override { std::remove(path_.c_str()); }

  // Whether another holder could have the file to itself right now.
  bool FileIsFree() const {
    std::unique_ptr<FileObject> other = CreateFileObject(FileObject::kDiskFile);
    // A successful probe empties the file, so it must not run before a check of the contents.
    const bool free = other->Open(path_.c_str(), kFileWrite | kFileCreate | kFileTruncate, false) == S_OK;
    other->Close();
    return free;
  }

  std::string path_;
};

TEST_F(WrappedFileTest, HandsOutAClosedFileWithOneReferenceAndOneIdentity) {
  WrappedFile* wrapped = nullptr;
  ASSERT_EQ(CreateWrappedFile(&wrapped), S_OK);
  ASSERT_NE(wrapped, nullptr);
  EXPECT_EQ(wrapped->RefCount(), 1);
  EXPECT_EQ(wrapped->File().Tell(), -1) << "nothing is open yet";

  IUnknown* unknown = nullptr;
  ASSERT_EQ(wrapped->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
  EXPECT_EQ(unknown, static_cast<IUnknown*>(wrapped));
  // Gives back the reference QueryInterface added; otherwise the last Release below could not
  // return 0.
  unknown->Release();
  // Starts as a non-null value, its own address, so that the null check proves the failed query
  // cleared it.
  void* other = &other;
  EXPECT_EQ(wrapped->QueryInterface(IID_IClassFactory, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(wrapped->Release(), 0u);

  EXPECT_EQ(CreateWrappedFile(nullptr), E_POINTER);
}

TEST_F(WrappedFileTest, TheFileStaysOpenUntilTheLastHolderLetsGo) {
  WrappedFile* wrapped = nullptr;
  ASSERT_EQ(CreateWrappedFile(&wrapped), S_OK);
  ASSERT_EQ(wrapped->File().Open(path_.c_str(), kFileWrite | kFileCreate | kFileTruncate, false), S_OK);
  EXPECT_EQ(WriteToFile(&wrapped->File(), "abc", 3), 3);

  // A second holder keeps writing after the first has let go.
  WrappedFile* second = wrapped;
  second->AddRef();
  // The count goes from 2 to 1 here, so the object behind both pointers lives on.
  wrapped->Release();
  EXPECT_EQ(WriteToFile(&second->File(), "de", 2), 2);
  EXPECT_FALSE(FileIsFree());

  second->Release();
  EXPECT_TRUE(FileIsFree()) << "the last release closed the file";
}

TEST_F(WrappedFileTest, WritesEveryByteItWasGivenBeforeItCloses) {
  WrappedFile* wrapped = nullptr;
  ASSERT_EQ(CreateWrappedFile(&wrapped), S_OK);
  ASSERT_EQ(wrapped->File().Open(path_.c_str(), kFileWrite | kFileCreate | kFileTruncate, false), S_OK);
  EXPECT_EQ(WriteToFile(&wrapped->File(), "abcde", 5), 5);
  wrapped->Release();
  // Read only after the last reference is gone, so the bytes are checked as the closed file holds
  // them.
  EXPECT_EQ(ReadFileBytes(path_), (std::vector<std::uint8_t>{'a', 'b', 'c', 'd', 'e'}));
}

}  // namespace
}  // namespace editor
