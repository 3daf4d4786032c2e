#pragma once
// The "CONT" chunk: four texts, each a 16-bit length and its bytes.
#include <string>

#include "media/Chunk.h"

namespace editor {

class CKVContentDescription : public CKVChunk {
 public:
  CKVContentDescription() { Reset(); }
  std::uint32_t GetObjectId() const override { return FourCC("CONT"); }
  std::uint32_t GetSize() const override;
  HRESULT Pack(std::uint8_t* buffer, std::uint32_t length) override;
  // A text whose length runs past the buffer is left empty, with all after it.
  HRESULT Unpack(const std::uint8_t* buffer, std::uint32_t length) override;
  void Reset() override;
  void Free() override;

  // Text `index` 0 to 3: null gives an empty text; `length` -1 takes the
  // text up to its NUL; only the low 16 bits of the length count.
  HRESULT SetText(int index, const char* text, int length);
  HRESULT SetText1(const char* text, int length) { return SetText(0, text, length); }
  HRESULT SetText2(const char* text, int length) { return SetText(1, text, length); }
  HRESULT SetText3(const char* text, int length) { return SetText(2, text, length); }
  HRESULT SetText4(const char* text, int length) { return SetText(3, text, length); }
  const std::string& GetText(int index) const { return texts_[index]; }

 private:
  std::string texts_[4];
};

}  // namespace editor
