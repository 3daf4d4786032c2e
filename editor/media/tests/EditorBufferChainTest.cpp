#include "media/EditorBufferChain.h"

#include <gtest/gtest.h>

#include <string>

#include "BufferBytes.h"
#include "core/com/InterfacePtr.h"
#include "media/EditorByteBuffer.h"

namespace editor {
namespace {

using testsupport::BytesOf;

// The chain's node buffers, in order, and whether each is the editor's own.
std::vector<std::pair<std::string, bool>> Nodes(IKSOBufferChain* chain) {
  std::vector<std::pair<std::string, bool>> nodes;
  InterfacePtr<IKSOBufferEnumerator> buffers;
  EXPECT_EQ(chain->EnumerateBuffers(buffers.Receive()), S_OK);
  InterfacePtr<IKSOBuffer> node;
  while (buffers->Next(1, node.Receive(), nullptr) == S_OK) {
    nodes.emplace_back(BytesOf(node.Get()), dynamic_cast<ByteBuffer*>(node.Get()) != nullptr);
  }
  return nodes;
}

TEST(EditorBufferChainTest, TheBuffersAChainMakesItselfAreTheEditors) {
  InterfacePtr<IKSOBufferChain> chain;
  ASSERT_EQ(CreateBufferChain(chain.Receive()), S_OK);
  InterfacePtr<IKSOBuffer> bytes;
  ASSERT_EQ(bytes.QueryFrom(chain.Get()), S_OK);

  InterfacePtr<IKSOBuffer> abc;
  ASSERT_EQ(ByteBuffer::CreateCopy(reinterpret_cast<const BYTE*>("abc"), 3, abc.Receive()), S_OK);
  ASSERT_EQ(chain->AppendBuffer(abc.Get(), 0, KSO_TO_END), S_OK);
  // A filler, then bytes set over the start: each a new editor buffer.
  ASSERT_EQ(bytes->SetSize(5), S_OK);
  ASSERT_EQ(bytes->Set(reinterpret_cast<const BYTE*>("XY"), 2), S_OK);
  const auto nodes = Nodes(chain.Get());
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(nodes[0], std::make_pair(std::string("XY"), true));
  EXPECT_EQ(nodes[1].first, "c");  // the rest of "abc", shown through a range
  EXPECT_TRUE(nodes[2].second) << "the filler";

  // Joining the whole chain makes one editor buffer of all its bytes.
  BYTE* data = nullptr;
  ULONG length = 0;
  ASSERT_EQ(bytes->Get(&data, &length), S_OK);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), 3), "XYc");
  const auto joined = Nodes(chain.Get());
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_TRUE(joined[0].second);
  EXPECT_EQ(joined[0].first.size(), 5u);
}

// Records the references the aggregated chain passes on.
class RecordingOuter final : public IUnknown {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  ULONG refs = 1;
};

TEST(EditorBufferChainTest, AnOuterObjectTakesTheChainOnlyAsItsInnerUnknown) {
  RecordingOuter outer;
  void* out = &outer;
  EXPECT_EQ(CreateBufferChain(&outer, IID_IKSOBufferChain, &out), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(CreateBufferChain(nullptr, IID_IKSOBufferChain, nullptr), E_POINTER);

  IUnknown* inner = nullptr;
  ASSERT_EQ(CreateBufferChain(&outer, IID_IUnknown, reinterpret_cast<void**>(&inner)), S_OK);
  ASSERT_NE(inner, nullptr);
  IKSOBufferChain* chain = nullptr;
  ASSERT_EQ(inner->QueryInterface(IID_IKSOBufferChain, reinterpret_cast<void**>(&chain)), S_OK);
  EXPECT_EQ(outer.refs, 2u) << "the face's reference is the outer object's";
  chain->Release();
  EXPECT_EQ(outer.refs, 1u);
  EXPECT_EQ(inner->Release(), 0u);
}

}  // namespace
}  // namespace editor
