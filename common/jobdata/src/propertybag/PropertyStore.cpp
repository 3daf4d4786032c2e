/*
 * Keeps a bag's values as nodes in a map sorted by name. Setting a value puts a new node in place
 * of the old one, while reading a property hands out a view that shares the stored node.
 * Enumerators hold no position in the map and come back through NextNode and FindNode at each
 * step.
 */
#include "foundation/PropertyStore.h"

#include "propertybag/PropertyEnumerator.h"
#include "propertybag/TypedProperty.h"
#include "propertybag/ValueNode.h"

#include <utility>

PropertyStore::PropertyStore() = default;
PropertyStore::~PropertyStore() = default;

HRESULT PropertyStore::Get(const char* name, ULONG kind, void* out) const {
  if (!out) return E_POINTER;
  if (!name) return E_INVALIDARG;
  NodePtr node = FindNode(name);
  return node ? node->Read(kind, out) : E_FAIL;
}

HRESULT PropertyStore::Set(const char* name, ULONG kind, const void* value) {
  if (!name) return E_INVALIDARG;
  NodePtr node = ValueNode::Make(name, kind, value);
  if (!node) return E_OUTOFMEMORY;
  Store(std::move(node));
  return S_OK;
}

// The view shares the node, so a write through it changes the value in this store until that name
// is set again or removed.
HRESULT PropertyStore::GetProperty(const char* name, ITypedProperty** out) const {
  if (!out) return E_POINTER;
  *out = nullptr;
  NodePtr node = name ? FindNode(name) : nullptr;
  return node ? TypedProperty::Create(node, out) : E_FAIL;
}

// The property is converted to a new node, so later writes to `property` do not reach the store.
HRESULT PropertyStore::SetProperty(ITypedProperty* property) {
  NodePtr node = ValueNode::FromProperty(property);
  if (!node) return E_FAIL;
  Store(std::move(node));
  return S_OK;
}

HRESULT PropertyStore::Remove(const char* name) {
  if (!name) return E_INVALIDARG;
  auto it = nodes_.find(name);
  if (it == nodes_.end()) return E_FAIL;
  // The value is let go after the map is consistent: releasing what it
  // references may run code that uses this bag again.
  NodePtr removed = std::move(it->second);
  nodes_.erase(it);
  return S_OK;
}

HRESULT PropertyStore::Enumerate(ITypedPropertyBag* owner, bool bagsOnly,
                                 ITypedPropertyEnumerator** out) {
  if (!out) return E_POINTER;
  // The enumerator refers to this store directly; the owner passed along is what it holds on to
  // for its lifetime.
  return HandOut(MakeRef<ITypedPropertyEnumerator, PropertyEnumerator>(owner, *this, bagsOnly), out);
}

HRESULT PropertyStore::Clear() {
  // As in Remove, the values are let go on return, when the map is already empty.
  auto removed = std::move(nodes_);
  nodes_.clear();
  return S_OK;
}

// Gives the first node whose name sorts after `after`, or the very first for null. `after` need
// not be stored: with a and c present, "b" leads to c.
NodePtr PropertyStore::NextNode(const std::string* after, bool bagsOnly) const {
  auto it = after ? nodes_.upper_bound(*after) : nodes_.begin();
  while (it != nodes_.end() && bagsOnly && it->second->Kind() != kPropertyBag) ++it;
  return it == nodes_.end() ? nullptr : it->second;
}

NodePtr PropertyStore::FindNode(const std::string& name) const {
  auto it = nodes_.find(name);
  return it == nodes_.end() ? nullptr : it->second;
}

void PropertyStore::Store(NodePtr node) {
  NodePtr& place = nodes_[node->Name()];
  // The old node lives until the function ends, so code run by its release finds the new value in
  // place.
  NodePtr replaced = std::exchange(place, std::move(node));
}
