/*
 * Maps names to COM objects in a vector kept sorted by name, with one reference held per non-null
 * object. Compare decides both order and equality, so its case rule must not change while there
 * are entries.
 */
#include "core/collections/NamedObjectMap.h"

#include <algorithm>
#include <cstring>

int NamedObjectMap::Compare(const char* a, const char* b) const {
  return caseSensitive_ ? std::strcmp(a, b) : _stricmp(a, b);
}

std::vector<NamedObjectMap::Entry>::const_iterator NamedObjectMap::LowerBound(const char* name) const {
  return std::lower_bound(entries_.begin(), entries_.end(), name,
                          [this](const Entry& entry, const char* key) { return Compare(entry.name.c_str(), key) < 0; });
}

// The caller must release the returned object. An entry holding null still gives true.
bool NamedObjectMap::Lookup(const char* name, IUnknown** object) const {
  if (!name || !object) return false;
  const auto found = LowerBound(name);
  if (found == entries_.end() || Compare(found->name.c_str(), name) != 0) return false;
  *object = found->object;
  if (*object) (*object)->AddRef();
  return true;
}

HRESULT NamedObjectMap::SetAt(const char* name, IUnknown* object) {
  if (!name) return E_INVALIDARG;
  // The lower bound is also the insertion point that keeps the order.
  const auto at = entries_.begin() + (LowerBound(name) - entries_.cbegin());
  if (at != entries_.end() && Compare(at->name.c_str(), name) == 0) {
    // AddRef comes first, so storing the same object again cannot destroy it.
    if (object) object->AddRef();
    if (at->object) at->object->Release();
    at->object = object;
    return S_OK;
  }
  try {
    entries_.insert(at, Entry{ShortString(name), object});
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  // Done after the insert, so a failed allocation leaves no extra reference.
  if (object) object->AddRef();
  return S_OK;
}

void NamedObjectMap::RemoveAll() {
  // Moved out first, so a Release that calls back finds an empty map.
  std::vector<Entry> entries = std::move(entries_);
  entries_.clear();
  for (Entry& entry : entries) {
    if (entry.object) entry.object->Release();
  }
}
