#pragma once
// The named values of one bag, ordered by name (bytes compared unsigned, a
// prefix first: "B" < "a" < "ab"). The typed operations take the value as a
// pointer to the C++ type of the kind (BOOL, LONG, ULONG, LONGLONG, double,
// const char*, or the interface pointer of a reference kind).
#include <map>
#include <memory>
#include <string>

#include "jobmodel/TypedPropertyBag.h"

class ValueNode;

class PropertyStore {
 public:
  PropertyStore();
  ~PropertyStore();
  PropertyStore(const PropertyStore&) = delete;
  PropertyStore& operator=(const PropertyStore&) = delete;

  ULONG Count() const { return static_cast<ULONG>(nodes_.size()); }
  HRESULT Get(const char* name, ULONG kind, void* out) const;
  HRESULT Set(const char* name, ULONG kind, const void* value);
  HRESULT GetProperty(const char* name, ITypedProperty** out) const;
  HRESULT SetProperty(ITypedProperty* property);
  HRESULT Remove(const char* name);
  // A walk over this store; it keeps `owner`, the bag holding the store, alive.
  HRESULT Enumerate(ITypedPropertyBag* owner, bool bagsOnly, ITypedPropertyEnumerator** out);
  HRESULT Clear();
  // Exchanges every value with another store.
  void Swap(PropertyStore& other) { nodes_.swap(other.nodes_); }

  // The first entry after `after` (from the start when null), skipping
  // entries of other kinds than 16 when `bagsOnly`; null at the end.
  std::shared_ptr<ValueNode> NextNode(const std::string* after, bool bagsOnly) const;
  std::shared_ptr<ValueNode> FindNode(const std::string& name) const;

 private:
  void Store(std::shared_ptr<ValueNode> node);

  std::map<std::string, std::shared_ptr<ValueNode>> nodes_;
};
