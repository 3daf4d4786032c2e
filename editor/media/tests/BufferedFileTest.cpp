/*
 * Tests CBufferedFile on a small patterned file and on files it writes itself. ReadAt and Fill
 * return pointers into cached blocks, which stay locked until Release, and lower the size passed
 * in when the file ends early. Writes go through Reserve, which gives room, and Commit, which
 * accepts it. A byte's value follows from its offset, so Matches can check a span without a second
 * copy, while RawReads, RawWrites and CachedBlocks show what the cache did.
 */
#include "media/BufferedFile.h"

#include <windows.h>

#include <fcntl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TemporaryFolder.h"

namespace editor {
namespace {

constexpr int kRead = 0x8000;                // binary read
constexpr int kWrite = 0x8000 | 0x301;       // binary write, create, truncate

// A file of `size` bytes where byte i is i * 7 mod 251.
class BufferedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = testsupport::FixturePath("kv_media_buffered.bin");
    FILE* file = std::fopen(path_.c_str(), "wb");
    for (int i = 0; i < kSize; ++i) std::fputc(Byte(i), file);
    std::fclose(file);
  }
  void TearDown() override { std::remove(path_.c_str()); }

  // The pattern repeats after 251 bytes, which divides no power of two, so data from a wrong block
  // does not match. Byte 36, for example, is 252 mod 251, or 1.
  static std::uint8_t Byte(std::int64_t i) { return static_cast<std::uint8_t>(i * 7 % 251); }
  static bool Matches(const std::uint8_t* data, std::int64_t offset, std::int32_t size) {
    for (std::int32_t i = 0; i < size; ++i) {
      if (data[i] != Byte(offset + i)) return false;
    }
    return true;
  }

  static constexpr int kSize = 20000;
  std::string path_;
};

TEST_F(BufferedFileTest, ServesCachedBytesWithoutTouchingTheFile) {
  CBufferedFile file(path_.c_str(), kRead, 0);
  ASSERT_TRUE(file.IsOpen());
  std::int32_t size = 100;
  const std::uint8_t* first = file.ReadAt(size, 0, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(Matches(first, 0, 100));
  // Taken after the first read, so that the next one can be shown to come from the cache.
  const std::uint64_t reads = file.RawReads();
  size = 100;
  const std::uint8_t* second = file.ReadAt(size, 50, 0);
  ASSERT_NE(second, nullptr);
  // The same memory, 50 bytes on: the span was already in the block and was not copied.
  EXPECT_EQ(second, first + 50);
  EXPECT_EQ(file.RawReads(), reads);
  size = 10;
  // Origin 1 counts from the current position. The read before ended at 150, so -20 gives 130, and
  // 10 bytes more leave the position at 140.
  const std::uint8_t* relative = file.ReadAt(size, -20, 1);
  EXPECT_EQ(relative, first + 130);
  EXPECT_EQ(file.Tell(), 140);
  file.Release(first);
  file.Release(second);
  file.Release(relative);
  EXPECT_EQ(file.GetLastError(), 0);
  // Three reads took three locks and three releases gave them back, so a fourth has no lock to
  // match.
  file.Release(first);  // not locked any more
  EXPECT_EQ(file.GetLastError(), CBufferedFile::kInvalid);
}

TEST_F(BufferedFileTest, AHeldPointerSurvivesAFarSeekUntilReleased) {
  CBufferedFile file(path_.c_str(), kRead, 0);
  std::int32_t size = 64;
  const std::uint8_t* held = file.ReadAt(size, 100, 0);
  ASSERT_NE(held, nullptr);
  size = 5000;  // more than one block, from a new one far away
  const std::uint8_t* distant = file.ReadAt(size, 12000, 0);
  ASSERT_NE(distant, nullptr);
  EXPECT_EQ(size, 5000);
  EXPECT_TRUE(Matches(distant, 12000, 5000));
  EXPECT_TRUE(Matches(held, 100, 64));
  // The locked block could not be reused for the far read, so there are two. Releasing it drops
  // it, and held must not be read after that.
  EXPECT_EQ(file.CachedBlocks(), 2u);
  file.Release(held);
  EXPECT_EQ(file.CachedBlocks(), 1u);
  file.Release(distant);

  // A request that crosses the end of a locked block continues in a new one.
  size = 4000;
  const std::uint8_t* a = file.ReadAt(size, 0, 0);
  size = 200;
  // Fill goes on from the current position, here 4000, where the read before ended.
  const std::uint8_t* b = file.Fill(size);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(Matches(a, 0, 4000));
  EXPECT_TRUE(Matches(b, 4000, 200));
  file.Release(a);
  file.Release(b);
  EXPECT_EQ(file.GetLastError(), 0);
}

TEST_F(BufferedFileTest, TheEndOfTheFileLowersTheSizeThenGivesNothing) {
  CBufferedFile file(path_.c_str(), kRead, 0);
  std::int32_t size = 4096;
  const std::uint8_t* tail = file.ReadAt(size, kSize - 100, 0);
  ASSERT_NE(tail, nullptr);
  EXPECT_EQ(size, 100);
  EXPECT_TRUE(Matches(tail, kSize - 100, 100));
  // Set again because the read above lowered it to the 100 bytes that were left.
  size = 4096;
  EXPECT_EQ(file.Fill(size), nullptr);
  EXPECT_TRUE(file.AtEnd());
  file.Release(tail);

  // Origins 0 and 1 work in the tests above, while 2 is refused. Seek answers 0 with kInvalid set,
  // where SeekWrite answers -1.
  EXPECT_EQ(file.Seek(0, 2), 0);
  EXPECT_EQ(file.GetLastError(), CBufferedFile::kInvalid);
  // Without this the next check of kInvalid would pass on the error left from Seek.
  file.ClearError();
  size = -1;
  EXPECT_EQ(file.ReadAt(size, 0, 0), nullptr);
  EXPECT_EQ(file.GetLastError(), CBufferedFile::kInvalid);
}

TEST_F(BufferedFileTest, AMissingFileReportsItsErrorAndReadsNothing) {
  CBufferedFile file(testsupport::FixturePath("kv_media_no_such_file.bin").c_str(), kRead, 0);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.GetLastError(), ENOENT);
  std::int32_t size = 10;
  EXPECT_EQ(file.ReadAt(size, 0, 0), nullptr);
}

TEST_F(BufferedFileTest, WritesGoOutInOrderAndSeekBackToRewrite) {
  const std::string out = testsupport::FixturePath("kv_media_written.bin");
  {
    // The block ends the writer's life before the file is opened again for reading.
    CBufferedFile file(out.c_str(), kWrite, 0x180);
    ASSERT_TRUE(file.IsOpen());
    // An address that Reserve did not give out, which Commit must refuse.
    std::uint8_t never = 0;
    EXPECT_EQ(file.Commit(&never), -1);
    EXPECT_EQ(file.GetLastError(), CBufferedFile::kInvalid);
    file.ClearError();
    for (std::int64_t at = 0; at < kSize;) {
      // Sizes run from 1400 to 4399 and are capped at what is left: 1400 at offset 0, 2800 at
      // 1400, 2600 at 4200.
      std::int32_t size = static_cast<std::int32_t>(std::min<std::int64_t>(1400 + at % 3000, kSize - at));
      std::uint8_t* room = file.Reserve(size);
      ASSERT_NE(room, nullptr);
      for (std::int32_t i = 0; i < size; ++i) room[i] = Byte(at + i);
      ASSERT_EQ(file.Commit(room), 0);
      at += size;
    }
    EXPECT_EQ(file.TellWrite(), kSize);
    // The rewrite puts the same two values back, so the check of the whole file fails if they land
    // at another offset.
    ASSERT_EQ(file.SeekWrite(10, 0), 10);
    std::int32_t size = 2;
    std::uint8_t* room = file.Reserve(size);
    room[0] = Byte(10);
    room[1] = Byte(11);
    file.Commit(room);
    EXPECT_EQ(file.SeekWrite(0, 2), -1);
  }
  CBufferedFile read(out.c_str(), kRead, 0);
  // Asks for 10 bytes too many, to see the size lowered to the file's own. The whole file comes
  // back as one span.
  std::int32_t size = kSize + 10;
  const std::uint8_t* data = read.ReadAt(size, 0, 0);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(size, kSize);
  EXPECT_TRUE(Matches(data, 0, kSize));
  read.Release(data);
  std::remove(out.c_str());
}

// A writer copying a large file packet by packet: every block size gives the
// same bytes, and a large block goes out whole, not one write per packet.
TEST_F(BufferedFileTest, LargeBlocksWriteTheSameBytesInFewWrites) {
  // 3146505 bytes; the odd 777 keep the end off a block boundary.
  constexpr std::int64_t kTotal = 3 * 1024 * 1024 + 777;
  constexpr std::int32_t kLargestPacket = 9011;
  const std::uint32_t blockSizes[] = {CBufferedFile::kBlockSize, 64 * 1024, 1024 * 1024};
  const std::string out = testsupport::FixturePath("kv_media_large_blocks.bin");
  for (const std::uint32_t blockSize : blockSizes) {
    SCOPED_TRACE(blockSize);
    {
      CBufferedFile file(out.c_str(), kWrite, 0x180, blockSize);
      ASSERT_TRUE(file.IsOpen());
      for (std::int64_t at = 0; at < kTotal;) {
        // Packet sizes run from 12 to 9011: the remainder is at most 8999, and 12 is added. The
        // first is 12 and the second, at offset 12, is 384.
        std::int32_t size = static_cast<std::int32_t>(std::min<std::int64_t>(12 + (at * 31) % (kLargestPacket - 11), kTotal - at));
        std::uint8_t* room = file.Reserve(size);
        ASSERT_NE(room, nullptr);
        for (std::int32_t i = 0; i < size; ++i) room[i] = Byte(at + i);
        ASSERT_EQ(file.Commit(room), 0);
        at += size;
      }
      ASSERT_EQ(file.SeekWrite(3, 0), 3);
      std::int32_t size = 1;
      std::uint8_t* room = file.Reserve(size);
      *room = Byte(3);
      file.Commit(room);
      // Sends out what is still buffered, so that the count below covers the whole file.
      ASSERT_EQ(file.Flush(), 0);
      // A full block keeps less than a page and the packet that did not fit;
      // the last write and the rewrite at the start come on top.
      if (blockSize > 4 * CBufferedFile::kBlockSize) {
        EXPECT_LE(file.RawWrites(), kTotal / (blockSize - CBufferedFile::kBlockSize - kLargestPacket) + 2);
      }
    }
    // Read back the same way, a packet at a time.
    CBufferedFile read(out.c_str(), kRead, 0, blockSize);
    std::int64_t at = 0;
    for (;;) {
      // Another multiplier than in the writing loop, so the reads cut the file at other places:
      // the second read takes 216 bytes where the second write had 384.
      std::int32_t size = 12 + static_cast<std::int32_t>((at * 17) % (kLargestPacket - 11));
      const std::uint8_t* data = read.Fill(size);
      // Null marks the end. As size is lowered for the last packet, the sum in at must come to
      // exactly kTotal.
      if (data == nullptr) break;
      ASSERT_TRUE(Matches(data, at, size)) << at;
      read.Release(data);
      at += size;
    }
    EXPECT_EQ(at, kTotal);
    if (blockSize > 4 * CBufferedFile::kBlockSize) {
      // Allows a raw read to fall short of a block by up to one packet, with two more reads for
      // the ends.
      EXPECT_LE(read.RawReads(), kTotal / (blockSize - kLargestPacket) + 2);
    }
  }
  std::remove(out.c_str());
}

}  // namespace
}  // namespace editor
