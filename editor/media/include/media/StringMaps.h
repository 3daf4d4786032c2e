#pragma once
// The editor's string-keyed hash maps, on the framework's map storage: keys
// hash by h * 33 + each character's first byte taken as a signed value,
// stepping by whole multibyte characters.
#include <cstdint>

#include "core/collections/HashMap.h"
#include "media/RefString.h"

namespace editor {

// The string hash; `foldCase` takes 'A'..'Z' as lower-case letters.
std::uint32_t HashString(const char* key, bool foldCase);

// String to string.
class StringMap : public HashMap<StringMap, CRefString, const char*, CRefString> {
 public:
  explicit StringMap(int blockSize = 10) : HashMap(blockSize) {}

  // The value of `key`, inserted empty when absent.
  CRefString& operator[](const char* key) { return SetAt(key); }

  std::uint32_t HashKey(const char* key) const { return HashString(key, false); }
  int CompareKeys(const CRefString& stored, const char* key) const;
};

// String to a 32-bit value; keys compare with or without case.
class StringValueMap : public HashMap<StringValueMap, CRefString, const char*, std::uint32_t> {
 public:
  explicit StringValueMap(int blockSize = 10) : HashMap(blockSize) {}

  // Only an empty map changes how it compares keys.
  void SetCaseSensitive(bool caseSensitive);
  bool IsCaseSensitive() const { return caseSensitive_; }

  void SetAt(const char* key, std::uint32_t value) { HashMap::SetAt(key) = value; }
  // The value of `key`, inserted as 0 when absent.
  std::uint32_t& operator[](const char* key) { return HashMap::SetAt(key); }

  std::uint32_t HashKey(const char* key) const { return HashString(key, !caseSensitive_); }
  int CompareKeys(const CRefString& stored, const char* key) const;

 private:
  bool caseSensitive_ = true;
};

}  // namespace editor
