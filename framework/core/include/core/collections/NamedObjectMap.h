#pragma once
// Objects by name, kept sorted for binary search; each object held once.
#include <unknwn.h>

#include <vector>

#include "core/text/ShortString.h"

class NamedObjectMap {
 public:
  explicit NamedObjectMap(bool caseSensitive = true) : caseSensitive_(caseSensitive) {}
  ~NamedObjectMap() { RemoveAll(); }
  NamedObjectMap(const NamedObjectMap&) = delete;
  NamedObjectMap& operator=(const NamedObjectMap&) = delete;

  // The object of the name, AddRef'd into *object; false when absent.
  bool Lookup(const char* name, IUnknown** object) const;
  // Replaces the object of an existing name, or inserts the name.
  HRESULT SetAt(const char* name, IUnknown* object);
  void RemoveAll();
  size_t GetCount() const { return entries_.size(); }

 private:
  struct Entry {
    ShortString name;
    IUnknown* object;
  };
  int Compare(const char* a, const char* b) const;
  // The first entry whose name is not below `name`.
  std::vector<Entry>::const_iterator LowerBound(const char* name) const;

  std::vector<Entry> entries_;
  bool caseSensitive_;
};
