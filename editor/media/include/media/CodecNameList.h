#pragma once
// Display names of codecs by code text and flavor, from the codec table:
// every audio flavor, then every video codec slot.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "media/RefString.h"

namespace editor {

// The codec table cannot be loaded.
inline constexpr HRESULT KV_E_NO_CODEC_TABLE = static_cast<HRESULT>(0x80040007L);

class CodecNameList {
 public:
  // KV_E_NO_CODEC_TABLE when the table cannot be built, E_OUTOFMEMORY when
  // the list cannot grow; no entries then.
  HRESULT Fill();
  // The first entry of exactly that code and flavor; E_FAIL when none.
  HRESULT Find(const char* code, std::uint32_t flavor, std::uint32_t* index) const;
  // E_INVALIDARG past the last entry, 0x80040009 for an entry without a name.
  HRESULT GetName(std::uint32_t index, CRefString& name) const;
  std::uint32_t Count() const { return static_cast<std::uint32_t>(entries_.size()); }

 private:
  struct Entry {
    CRefString name;
    CRefString code;
    std::uint32_t flavor;
  };
  std::vector<Entry> entries_;
};

// Find, then GetName; when Find fails the name is the code itself.
HRESULT GetCodecName(const CodecNameList& list, const char* code, std::uint32_t flavor, CRefString& name);

}  // namespace editor
