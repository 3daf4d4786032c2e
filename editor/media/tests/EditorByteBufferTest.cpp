/*
 * Checks where ByteBuffer keeps its bytes as it is set, resized, shared and released. The bytes
 * may lie inside the object, in a heap block or in memory the caller owns, and the tests tell
 * these apart with IsInline, Capacity and the data pointer. A RecordingAllocator counts blocks
 * taken and given back, so where a test counts a buffer's blocks it must exist before the buffer
 * takes storage, and the buffer is released before the final counts are compared.
 */
#include "media/EditorByteBuffer.h"

#include <gtest/gtest.h>

#include <string>

#include "RecordingAllocator.h"
#include "BufferBytes.h"
#include "core/com/InterfacePtr.h"
#include "core/com/Result.h"

namespace editor {
namespace {

// No character repeats, so bytes copied from or to a wrong offset show up in a comparison.
const std::string kText = "0123456789abcdefghijklmnopqrstuvwxyz";

const BYTE* TextBytes() {
  return reinterpret_cast<const BYTE*>(kText.data());
}

using testsupport::BytesOf;

// The cast is unchecked and holds only because the buffers passed to it here are made by
// ByteBuffer itself.
ByteBuffer* Editor(IKSOBuffer* buffer) {
  return static_cast<ByteBuffer*>(buffer);
}

TEST(EditorByteBufferTest, SixteenBytesStayInsideAndTheCapacityOnlyGrows) {
  RecordingAllocator allocator;
  InterfacePtr<IKSOBuffer> buffer;
  ASSERT_EQ(ByteBuffer::Create(0, buffer.Receive()), S_OK);
  EXPECT_EQ(buffer->GetBuffer(), nullptr) << "a new buffer has no data";

  ASSERT_EQ(buffer->Set(TextBytes(), 16), S_OK);
  EXPECT_TRUE(Editor(buffer.Get())->IsInline());
  EXPECT_EQ(allocator.allocated, 0);

  // 17 is the first size that no longer fits inside, so it takes the first heap block and must
  // carry the 16 bytes over.
  ASSERT_EQ(buffer->SetSize(17), S_OK);
  EXPECT_FALSE(Editor(buffer.Get())->IsInline());
  EXPECT_EQ(allocator.allocated, 1);
  EXPECT_EQ(BytesOf(buffer.Get()).substr(0, 16), kText.substr(0, 16));

  // Shrinking and growing again within the capacity moves nothing, even
  // down to sizes that would fit inside.
  BYTE* const block = buffer->GetBuffer();
  // Size 3 would fit inside again, but moving back would invalidate pointers callers got from
  // GetBuffer.
  for (ULONG size : {3u, 10u, 17u, 1u}) {
    ASSERT_EQ(buffer->SetSize(size), S_OK);
    EXPECT_EQ(buffer->GetBuffer(), block) << size;
    EXPECT_EQ(Editor(buffer.Get())->Capacity(), 17u) << size;
    EXPECT_EQ(buffer->GetSize(), size);
  }
  EXPECT_EQ(BytesOf(buffer.Get()), "0");

  // Set beyond the capacity takes new storage and copies only the new bytes.
  ASSERT_EQ(buffer->Set(TextBytes(), 30), S_OK);
  EXPECT_EQ(allocator.allocated, 2);
  // 30 exceeds the capacity of 17, so a second block is taken and the first goes back.
  EXPECT_EQ(allocator.freed, 1);
  EXPECT_EQ(BytesOf(buffer.Get()), kText.substr(0, 30));
  // ... and from its own bytes, which overlap where they go.
  ASSERT_EQ(buffer->Set(buffer->GetBuffer() + 2, 28), S_OK);
  // Source and target share 26 of the 28 bytes, so the copy must be one that allows overlap.
  EXPECT_EQ(BytesOf(buffer.Get()), kText.substr(2, 28));

  buffer.Release();
  EXPECT_EQ(allocator.freed, allocator.allocated);
}

TEST(EditorByteBufferTest, StorageThatCannotBeHadLeavesTheBytesAsTheyWere) {
  RecordingAllocator allocator;
  InterfacePtr<IKSOBuffer> buffer;
  ASSERT_EQ(ByteBuffer::CreateCopy(TextBytes(), 20, buffer.Receive()), S_OK);
  // Set once, this makes both growing calls below fail.
  allocator.failNext = true;
  EXPECT_EQ(buffer->SetSize(100), E_OUTOFMEMORY);
  EXPECT_EQ(buffer->Set(TextBytes() + 1, 40), E_OUTOFMEMORY);
  EXPECT_EQ(BytesOf(buffer.Get()), kText.substr(0, 20));
  // A failed call must not record the larger capacity, or a later write would run past the 20
  // bytes held.
  EXPECT_EQ(Editor(buffer.Get())->Capacity(), 20u);
  buffer.Release();
  EXPECT_EQ(allocator.freed, 1) << "only the block it held goes back";
}

TEST(EditorByteBufferTest, ABufferOverCallerDataNeverFreesIt) {
  RecordingAllocator allocator;
  BYTE owned[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
  InterfacePtr<IKSOBuffer> buffer(new ByteBuffer(owned, sizeof owned));
  EXPECT_EQ(buffer->GetBuffer(), owned);
  EXPECT_EQ(buffer->GetSize(), 8u);

  // Within the capacity the caller's bytes are the buffer's bytes.
  ASSERT_EQ(buffer->Set(TextBytes(), 4), S_OK);
  // Four bytes replace the first four of eight, and the tail stays because Set does not clear
  // beyond the new size.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(owned), 8), "0123efgh");

  // Beyond it the bytes move out and the caller's stay untouched.
  ASSERT_EQ(buffer->SetSize(12), S_OK);
  // 12 is past the caller's 8 bytes but within 16, so this move needs no heap block. Growing to 40
  // then takes the single one counted below.
  EXPECT_TRUE(Editor(buffer.Get())->IsInline());
  EXPECT_EQ(BytesOf(buffer.Get()).substr(0, 4), "0123");
  ASSERT_EQ(buffer->SetSize(40), S_OK);
  EXPECT_EQ(BytesOf(buffer.Get()).substr(0, 4), "0123");
  buffer.Release();
  EXPECT_EQ(std::string(reinterpret_cast<char*>(owned), 8), "0123efgh");
  EXPECT_EQ(allocator.allocated, 1);
  EXPECT_EQ(allocator.freed, 1);

  // A buffer released while it shows the caller's bytes leaves them alone.
  InterfacePtr<IKSOBuffer> shown(new ByteBuffer(owned, sizeof owned));
  shown.Release();
  EXPECT_EQ(allocator.freed, 1);
}

TEST(EditorByteBufferTest, AHeapBlockNeverGoesToAnAllocatorInstalledLater) {
  InterfacePtr<IKSOBuffer> buffer;
  ASSERT_EQ(ByteBuffer::CreateCopy(TextBytes(), 30, buffer.Receive()), S_OK);
  RecordingAllocator allocator;
  // The block was taken before the recording allocator existed, so it must go back to where it
  // came from.
  buffer.Release();
  EXPECT_EQ(allocator.freed, 0);
}

TEST(EditorByteBufferTest, ASharedBufferKeepsItsSize) {
  InterfacePtr<IKSOBuffer> buffer;
  ASSERT_EQ(ByteBuffer::CreateCopy(TextBytes(), 3, buffer.Receive()), S_OK);
  // A second reference makes the buffer shared. Even shrinking to 1, which needs no storage, is
  // then refused, because the other holder may rely on the size.
  InterfacePtr<IKSOBuffer> second(buffer.Get());
  EXPECT_EQ(buffer->SetSize(1), KSO_E_WRONGSTATE);
  EXPECT_EQ(buffer->Set(TextBytes(), 1), KSO_E_WRONGSTATE);
  EXPECT_EQ(BytesOf(buffer.Get()), "012");
}

}  // namespace
}  // namespace editor
