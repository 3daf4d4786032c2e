/*
 * Checks the byte buffer, the chain of buffers and the chain's enumerator through their COM
 * interfaces. A byte buffer holds short contents within itself and longer ones in an allocated
 * block, which the recording allocator counts. A chain holds buffers as nodes and can be read as
 * one buffer: edits split, add or drop nodes, and asking for a contiguous range across nodes joins
 * them. The Chain helper builds a chain from strings and reports its bytes and node count without
 * joining anything, so a test can check the layout without disturbing it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "RecordingAllocator.h"
#include "BufferBytes.h"
#include "core/com/InterfacePtr.h"
#include "core/com/Result.h"
#include "foundation/BufferChain.h"
#include "foundation/ByteBuffer.h"

namespace {

// The returned pointer holds the only reference to the buffer, which resizing requires. The bytes
// are copied, so the string may go away.
InterfacePtr<IKSOBuffer> MakeBuffer(const std::string& bytes) {
  InterfacePtr<IKSOBuffer> buffer;
  EXPECT_EQ(ByteBuffer::CreateCopy(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<ULONG>(bytes.size()),
                                   buffer.Receive()),
            S_OK);
  return buffer;
}

using testsupport::BytesOf;

// A chain with the given buffers appended whole, in order.
struct Chain {
  explicit Chain(std::vector<std::string> parts) {
    InterfacePtr<IUnknown> unknown;
    // Create hands out one object, and the two queries give its two faces: chain for editing
    // nodes, buffer for reading the whole as bytes.
    EXPECT_EQ(BufferChain::Create(nullptr, unknown.Receive()), S_OK);
    EXPECT_EQ(chain.QueryFrom(unknown.Get()), S_OK);
    EXPECT_EQ(buffer.QueryFrom(unknown.Get()), S_OK);
    for (const auto& part : parts) {
      buffers.push_back(MakeBuffer(part));
      EXPECT_EQ(chain->AppendBuffer(buffers.back().Get(), 0, KSO_TO_END), S_OK);
    }
  }
  // The chain's bytes, copied without joining its nodes.
  std::string Bytes() {
    std::string bytes(buffer->GetSize(), '\0');
    CopyBufferBytes(reinterpret_cast<BYTE*>(bytes.data()), buffer.Get(), 0, buffer->GetSize());
    return bytes;
  }
  // Counts by fetching one node at a time. For a single item Next accepts a null count pointer.
  ULONG Nodes() {
    InterfacePtr<IKSOBufferEnumerator> nodes;
    EXPECT_EQ(chain->EnumerateBuffers(nodes.Receive()), S_OK);
    ULONG count = 0;
    InterfacePtr<IKSOBuffer> node;
    while (nodes->Next(1, node.Receive(), nullptr) == S_OK) ++count;
    return count;
  }
  InterfacePtr<IKSOBufferChain> chain;
  InterfacePtr<IKSOBuffer> buffer;
  // The appended buffers in order, kept so that a test can compare their addresses with what the
  // chain returns.
  std::vector<InterfacePtr<IKSOBuffer>> buffers;
};

}  // namespace

TEST(ByteBufferTest, MovesBetweenInlineAndHeapStorageKeepingItsBytes) {
  RecordingAllocator allocator;
  InterfacePtr<IKSOBuffer> buffer;
  ASSERT_EQ(ByteBuffer::Create(0, buffer.Receive()), S_OK);
  auto* bytes = static_cast<ByteBuffer*>(buffer.Get());
  EXPECT_TRUE(bytes->IsInline());

  const std::string text = "0123456789abcdefghij";
  // 15 bytes is the most that stays inline; the 16 set below need the first allocated block.
  ASSERT_EQ(buffer->Set(reinterpret_cast<const BYTE*>(text.data()), 15), S_OK);
  EXPECT_TRUE(bytes->IsInline());
  EXPECT_EQ(allocator.allocated, 0);
  EXPECT_EQ(BytesOf(buffer.Get()), text.substr(0, 15));

  ASSERT_EQ(buffer->SetSize(16), S_OK);
  EXPECT_FALSE(bytes->IsInline());
  EXPECT_EQ(allocator.allocated, 1);
  EXPECT_EQ(BytesOf(buffer.Get()).substr(0, 15), text.substr(0, 15));

  // Shrinking keeps the block; growing within it again back inline frees it.
  ASSERT_EQ(buffer->SetSize(3), S_OK);
  EXPECT_FALSE(bytes->IsInline());
  // 10 is more than the current 3 but fits inline, so the bytes move back and the block is freed.
  ASSERT_EQ(buffer->SetSize(10), S_OK);
  EXPECT_TRUE(bytes->IsInline());
  EXPECT_EQ(allocator.freed, 1);
  EXPECT_EQ(BytesOf(buffer.Get()).substr(0, 3), "012");

  // Set from its own bytes: the source moves with the storage.
  ASSERT_EQ(buffer->Set(reinterpret_cast<const BYTE*>(text.data()), 20), S_OK);
  // The source lies within the buffer's own storage: 17 bytes from offset 2 end at 19, inside the
  // 20 it holds. Moving or freeing the storage before the copy would lose them.
  ASSERT_EQ(buffer->Set(buffer->GetBuffer() + 2, 17), S_OK);
  EXPECT_EQ(BytesOf(buffer.Get()), text.substr(2, 17));

  // A block that cannot be had leaves the buffer as it was.
  allocator.failNext = true;
  EXPECT_EQ(buffer->SetSize(100), E_OUTOFMEMORY);
  EXPECT_EQ(BytesOf(buffer.Get()), text.substr(2, 17));
  buffer.Release();
  // Releasing the buffer frees its last block. The refused request had no block to free, which
  // leaves the count one behind.
  EXPECT_EQ(allocator.freed, allocator.allocated - 1);
}

TEST(ByteBufferTest, ASharedBufferCannotChangeSize) {
  InterfacePtr<IKSOBuffer> buffer = MakeBuffer("abc");
  // A second reference is enough to make the buffer shared. Both ways of changing its size are
  // then refused and the bytes stay, until that reference is released.
  InterfacePtr<IKSOBuffer> second(buffer.Get());
  EXPECT_EQ(buffer->SetSize(1), KSO_E_WRONGSTATE);
  EXPECT_EQ(buffer->Set(reinterpret_cast<const BYTE*>("x"), 1), KSO_E_WRONGSTATE);
  EXPECT_EQ(BytesOf(buffer.Get()), "abc");
  second.Release();
  EXPECT_EQ(buffer->SetSize(1), S_OK);

  InterfacePtr<IUnknown> unknown;
  EXPECT_EQ(buffer->QueryInterface(IID_IKSOBufferChain, reinterpret_cast<void**>(unknown.Receive())),
            E_NOINTERFACE);
  EXPECT_FALSE(unknown.IsSet());
}

TEST(BufferChainTest, EditsKeepTheBytesInOrderAndSplitNodes) {
  struct Case {
    const char* name;
    std::vector<std::string> parts;
    std::function<HRESULT(IKSOBufferChain*)> edit;
    std::string bytes;  // '?' stands for a filler byte, whose value is not set
    ULONG nodes;
  };
  // Both source buffers serve every case, so an edit must leave their bytes alone or later cases
  // would fail.
  InterfacePtr<IKSOBuffer> x = MakeBuffer("X");
  InterfacePtr<IKSOBuffer> yz = MakeBuffer("YZ");
  // Arguments after the buffer are the offset and length within it, then the position in the
  // chain. Inserting X at 4 in "abc", "def" cuts "def" after one byte, giving the nodes "abc",
  // "d", "X", "ef". A length beyond the source is cut: one byte of "YZ" follows offset 1, though 9
  // are asked for.
  const std::vector<Case> cases = {
      {"two buffers read as one", {"abc", "def"}, [](IKSOBufferChain*) { return S_OK; }, "abcdef", 2},
      {"insert inside a node splits it", {"abc", "def"},
       [&](IKSOBufferChain* c) { return c->InsertBuffer(x.Get(), 0, 1, 4); }, "abcdXef", 4},
      {"insert at a node boundary", {"abc", "def"},
       [&](IKSOBufferChain* c) { return c->InsertBuffer(x.Get(), 0, 1, 3); }, "abcXdef", 3},
      {"insert at the size appends", {"abc"},
       [&](IKSOBufferChain* c) { return c->InsertBuffer(x.Get(), 0, 1, 3); }, "abcX", 2},
      {"insert past the size adds a filler", {"abc"},
       [&](IKSOBufferChain* c) { return c->InsertBuffer(x.Get(), 0, 1, 5); }, "abc??X", 3},
      {"prepend goes first", {"abc"},
       [&](IKSOBufferChain* c) {
         c->PrependBuffer(x.Get(), 0, 1);
         // The second prepend goes before the first, so YZ ends up ahead of X.
         return c->PrependBuffer(yz.Get(), 0, 2);
       },
       "YZXabc", 3},
      {"a part of a buffer", {"abc"}, [&](IKSOBufferChain* c) { return c->AppendBuffer(yz.Get(), 1, 9); }, "abcZ", 2},
      {"replace across two nodes", {"abc", "def"},
       [&](IKSOBufferChain* c) { return c->ReplaceBytes(yz.Get(), 0, 2, 2); }, "abYZef", 3},
      {"replace inside one node", {"abcdef"},
       [&](IKSOBufferChain* c) { return c->ReplaceBytes(x.Get(), 0, 1, 2); }, "abXdef", 3},
      {"replace past the end appends", {"ab"},
       [&](IKSOBufferChain* c) { return c->ReplaceBytes(yz.Get(), 0, 2, 3); }, "ab?YZ", 3},
      {"shrink cuts the last node", {"abc", "def"}, [](IKSOBufferChain* c) {
         InterfacePtr<IKSOBuffer> b;
         b.QueryFrom(c);
         return b->SetSize(4);
       },
       "abcd", 2},
      {"shrink to a node start removes it", {"abc", "def"}, [](IKSOBufferChain* c) {
         InterfacePtr<IKSOBuffer> b;
         b.QueryFrom(c);
         // Offset 3 is where "def" starts, so the node is dropped instead of being kept empty.
         return b->SetSize(3);
       },
       "abc", 1},
      {"grow appends", {"abc"}, [](IKSOBufferChain* c) {
         InterfacePtr<IKSOBuffer> b;
         b.QueryFrom(c);
         return b->SetSize(5);
       },
       "abc??", 2},
      {"set replaces the first bytes only", {"abc", "def"}, [](IKSOBufferChain* c) {
         InterfacePtr<IKSOBuffer> b;
         b.QueryFrom(c);
         // On a chain, Set overwrites from the start and keeps the size, while on a ByteBuffer it
         // also sets the size. The nodes become "12", "c" and "def".
         return b->Set(reinterpret_cast<const BYTE*>("12"), 2);
       },
       "12cdef", 3},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    Chain chain(test.parts);
    ASSERT_EQ(test.edit(chain.chain.Get()), S_OK);
    std::string bytes = chain.Bytes();
    // The sizes must agree before the loop below uses the same index in both strings.
    ASSERT_EQ(bytes.size(), test.bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
      // Filler bytes have no defined value, so they are masked before the comparison.
      if (test.bytes[i] == '?') bytes[i] = '?';
    }
    EXPECT_EQ(bytes, test.bytes);
    EXPECT_EQ(chain.Nodes(), test.nodes);
  }
}

TEST(BufferChainTest, ANullBufferIsRefused) {
  Chain chain({"abc"});
  EXPECT_EQ(chain.chain->PrependBuffer(nullptr, 0, 1), KSO_E_WRONGSTATE);
  EXPECT_EQ(chain.chain->AppendBuffer(nullptr, 0, 1), KSO_E_WRONGSTATE);
  EXPECT_EQ(chain.chain->InsertBuffer(nullptr, 0, 1, 1), KSO_E_WRONGSTATE);
  EXPECT_EQ(chain.chain->ReplaceBytes(nullptr, 0, 1, 1), KSO_E_WRONGSTATE);
  EXPECT_EQ(chain.chain->EnumerateBuffers(nullptr), E_POINTER);
  // None of the refused calls may leave a trace in the chain.
  EXPECT_EQ(chain.Bytes(), "abc");
}

TEST(BufferChainTest, ContiguousRangesComeFromANodeOrJoinIntoOne) {
  Chain chain({"abcd", "ef"});
  BYTE* data = nullptr;
  ULONG length = 0;
  ASSERT_EQ(chain.chain->GetContiguous(2, 2, &data, &length), S_OK);
  // A range within one node comes back as a pointer into the appended buffer itself, with no copy
  // and no change to the nodes.
  EXPECT_EQ(data, chain.buffers[0]->GetBuffer() + 2);
  EXPECT_EQ(length, 2u);
  EXPECT_EQ(chain.Nodes(), 2u);

  // Past the end: nothing, and still success.
  ASSERT_EQ(chain.chain->GetContiguous(6, 1, &data, &length), S_OK);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(length, 0u);

  // Across the nodes the range becomes one node; a length past the end is cut.
  ASSERT_EQ(chain.chain->GetContiguous(3, 100, &data, &length), S_OK);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), length), "def");
  EXPECT_EQ(chain.Nodes(), 2u);

  // Get asks for all the bytes at once, which joins the whole chain into one node.
  ASSERT_EQ(chain.buffer->Get(&data, &length), S_OK);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), length), "abcdef");
  EXPECT_EQ(chain.Nodes(), 1u);
  EXPECT_EQ(chain.buffer->GetBuffer(), data);
}

TEST(BufferChainTest, SetThenGetLeavesOneNodeOfAllTheBytes) {
  Chain chain({"abc", "def"});
  ASSERT_EQ(chain.buffer->Set(reinterpret_cast<const BYTE*>("XY"), 2), S_OK);
  EXPECT_EQ(chain.buffer->GetSize(), 6u);
  BYTE* data = nullptr;
  ULONG length = 0;
  // Set has left three nodes, "XY", "c" and "def", and Get has to join them.
  ASSERT_EQ(chain.buffer->Get(&data, &length), S_OK);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), length), "XYcdef");
  EXPECT_EQ(chain.Nodes(), 1u);
}

TEST(BufferChainTest, ChainsInsideAChainAreReadThrough) {
  Chain inner({"bc", "de"});
  Chain outer({"a"});
  ASSERT_EQ(outer.chain->AppendBuffer(inner.buffer.Get(), 0, KSO_TO_END), S_OK);
  // The temporary pointer is released at the end of this statement, so the chain must hold its own
  // reference to the buffer.
  ASSERT_EQ(outer.chain->AppendBuffer(MakeBuffer("f").Get(), 0, 1), S_OK);
  EXPECT_EQ(outer.Bytes(), "abcdef");
  // The range spans both inner nodes and the "f" after them, so the outer chain has to join bytes
  // that it reads through the inner one.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(outer.chain->GetData(1, 5)), 5), "bcdef");
  EXPECT_EQ(inner.Nodes(), 2u);  // read through, not joined
}

TEST(ArrayEnumeratorTest, HandsOutEachBufferOnce) {
  Chain chain({"a", "b", "c"});
  InterfacePtr<IKSOBufferEnumerator> items;
  ASSERT_EQ(chain.chain->EnumerateBuffers(items.Receive()), S_OK);

  IKSOBuffer* got[5] = {};
  ULONG fetched = 99;
  // Asking for more than one item needs the count pointer, since fewer may come back. The refused
  // calls do not move the position: the next call still gives "a".
  EXPECT_EQ(items->Next(2, got, nullptr), E_POINTER);
  EXPECT_EQ(items->Next(1, nullptr, &fetched), E_POINTER);

  ASSERT_EQ(items->Next(1, got, nullptr), S_OK);
  InterfacePtr<IKSOBufferEnumerator> clone;
  ASSERT_EQ(items->Clone(clone.Receive()), S_OK);
  EXPECT_EQ(BytesOf(got[0]), "a");
  got[0]->Release();

  // Two of the five requested items are left. Next hands over a reference with each, so the test
  // releases exactly the two it got.
  ASSERT_EQ(items->Next(5, got, &fetched), KSO_E_FEWERITEMS);
  ASSERT_EQ(fetched, 2u);
  EXPECT_EQ(BytesOf(got[0]) + BytesOf(got[1]), "bc");
  got[0]->Release();
  got[1]->Release();
  EXPECT_EQ(items->Next(1, got, &fetched), E_FAIL);
  EXPECT_EQ(fetched, 0u);

  // The clone goes on from where the original was when cloned.
  ASSERT_EQ(clone->Next(1, got, &fetched), S_OK);
  EXPECT_EQ(BytesOf(got[0]), "b");
  got[0]->Release();
  // Only "c" is left, so skipping two fails, but the position still moves to the end, as the next
  // call shows.
  EXPECT_EQ(clone->Skip(2), E_FAIL);
  EXPECT_EQ(clone->Next(1, got, &fetched), E_FAIL);
  ASSERT_EQ(clone->Reset(), S_OK);
  EXPECT_EQ(clone->Skip(2), S_OK);
  ASSERT_EQ(clone->Next(3, got, &fetched), KSO_E_FEWERITEMS);
  EXPECT_EQ(BytesOf(got[0]), "c");
  got[0]->Release();

  Chain empty({});
  ASSERT_EQ(empty.chain->EnumerateBuffers(items.Receive()), S_OK);
  // An empty chain still gives an enumerator, which is at its end from the start.
  EXPECT_EQ(items->Next(1, got, &fetched), E_FAIL);
}
