#pragma once
// The edit object: the text of each result code this DLL returns.
#include "core/com/AggregatableObject.h"
#include "kvtools/KVToolsFaces.h"

namespace kvtools {

class EditObject : public AddFaces<AggregatableObject, IKVEdit> {
 public:
  HRESULT STDMETHODCALLTYPE GetVersion(std::uint32_t* version) override;
  HRESULT STDMETHODCALLTYPE GetErrorText(HRESULT code, char* text, std::uint32_t size) override;
};

}  // namespace kvtools
