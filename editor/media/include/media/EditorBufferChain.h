#pragma once
// The editor's buffer chain: the foundation's chain, whose own buffers
// (fillers, joined ranges, bytes set in) are the editor's byte buffers.
#include "foundation/BufferChain.h"

namespace editor {

class BufferChain final : public ::BufferChain {
 private:
  template <class T>
  friend HRESULT ::CreateAggregatable(IUnknown* outer, IUnknown** out);

  BufferChain();
  ~BufferChain() override = default;
};

// A new empty chain answering `iid`, with one reference for the caller.
// Aggregated into `outer` when one is given; an outer object takes only the
// chain's IUnknown (CLASS_E_NOAGGREGATION for any other id).
HRESULT CreateBufferChain(IUnknown* outer, REFIID iid, void** out);
// A new plain chain.
HRESULT CreateBufferChain(IKSOBufferChain** out);

}  // namespace editor
