/*
 * Turns a row of a preference table into text in the caller's buffer, taking the stored value
 * first and the row's default otherwise.
 */
#include "foundation/PreferenceList.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/Result.h"

HRESULT PreferenceList::Lookup(std::size_t index, char* text, std::size_t length, long number) const {
  if (index >= count_ || !text || length == 0) return E_INVALIDARG;
  if (!store_) return KSO_E_WRONGSTATE;
  const PreferenceListRow& row = rows_[index];
  std::string stored;
  // With number 2 a row "Font" reads "Font2"; with 0 or less it reads "Font". A failed read needs
  // no check, as an empty text leads to the default.
  store_->Read(number >= 1 ? PreferenceStore::NumberedName(row.name, number).c_str() : row.name, stored);
  const char* found = !stored.empty() ? stored.c_str() : row.defaultText;
  if (!found) return E_FAIL;
  // Cut to fit, and always terminated.
  const std::size_t copied = std::min(std::strlen(found), length - 1);
  std::memcpy(text, found, copied);
  text[copied] = '\0';
  return S_OK;
}
