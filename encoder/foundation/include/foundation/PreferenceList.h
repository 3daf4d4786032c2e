#pragma once
// A table of preferences with their default texts, read from one store.
#include <windows.h>

#include <cstddef>

#include "foundation/PreferenceStore.h"

struct PreferenceListRow {
  const char* name;
  const char* defaultText;  // may be null: no default
};

class PreferenceList {
 public:
  PreferenceList(const PreferenceListRow* rows, std::size_t count, PreferenceStore* store)
      : rows_(rows), count_(count), store_(store) {}

  // Row `index`'s stored text (numbered when `number` >= 1), else its
  // default, into `text` (`length` characters, terminator included; always
  // terminated, cut when longer). E_INVALIDARG for a bad index or output,
  // 0x80040009 without a store, E_FAIL when neither text exists.
  HRESULT Lookup(std::size_t index, char* text, std::size_t length, long number) const;

 private:
  const PreferenceListRow* rows_;
  std::size_t count_;
  PreferenceStore* store_;
};
