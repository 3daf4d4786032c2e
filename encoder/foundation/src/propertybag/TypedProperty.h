/*
 * Forwards typed reads and writes of one property to the value node behind it. Each getter and
 * setter passes its own kind code along with the value, so the node learns from the code which
 * type the caller used. The view holds no value itself, only its reference to the node.
 */
#pragma once
// ITypedProperty over one value node: the live view a bag hands out.
#include "foundation/RefObject.h"
#include "propertybag/ValueNode.h"

class TypedProperty final : public RefObject<ITypedProperty> {
 public:
  // A new view of `node` for the caller; E_OUTOFMEMORY when either is missing.
  static HRESULT Create(NodePtr node, ITypedProperty** out);

  explicit TypedProperty(NodePtr node) : node_(std::move(node)) {}

  const char* STDMETHODCALLTYPE GetName() override { return node_->Name().c_str(); }
  ULONG STDMETHODCALLTYPE GetType() override { return node_->Kind(); }
#define KESTRIN_PROPERTY_PAIR(Name, Type, kind)                                                   \
  HRESULT STDMETHODCALLTYPE Get##Name(Type* value) override { return node_->Read(kind, value); }  \
  HRESULT STDMETHODCALLTYPE Set##Name(Type value) override { return node_->Write(kind, &value); }
  // This line expands to GetBool(BOOL*) and SetBool(BOOL), which call Read and Write with
  // kPropertyBool. Type and kind must agree on each line; UInt32, Value9 and Value13 are all
  // ULONG, so only the code tells them apart.
  KESTRIN_PROPERTY_PAIR(Bool, BOOL, kPropertyBool)
  KESTRIN_PROPERTY_PAIR(Int32, LONG, kPropertyInt32)
  KESTRIN_PROPERTY_PAIR(UInt32, ULONG, kPropertyUInt32)
  KESTRIN_PROPERTY_PAIR(Int64, LONGLONG, kPropertyInt64)
  KESTRIN_PROPERTY_PAIR(Double, double, kPropertyDouble)
  KESTRIN_PROPERTY_PAIR(String, const char*, kPropertyString)
  KESTRIN_PROPERTY_PAIR(Int32Set, IInt32Set*, kPropertyInt32Set)
  KESTRIN_PROPERTY_PAIR(UInt32Set, IUInt32Set*, kPropertyUInt32Set)
  KESTRIN_PROPERTY_PAIR(Value9, ULONG, kPropertyValue9)
  KESTRIN_PROPERTY_PAIR(DoubleSet, IDoubleSet*, kPropertyDoubleSet)
  KESTRIN_PROPERTY_PAIR(Int32Range, IInt32Range*, kPropertyInt32Range)
  KESTRIN_PROPERTY_PAIR(UInt32Range, IUInt32Range*, kPropertyUInt32Range)
  KESTRIN_PROPERTY_PAIR(Value13, ULONG, kPropertyValue13)
  KESTRIN_PROPERTY_PAIR(DoubleRange, IDoubleRange*, kPropertyDoubleRange)
  KESTRIN_PROPERTY_PAIR(Object, IUnknown*, kPropertyObject)
  KESTRIN_PROPERTY_PAIR(Bag, ITypedPropertyBag*, kPropertyBag)
#undef KESTRIN_PROPERTY_PAIR

 private:
  // Must not be null: the methods use it unchecked.
  NodePtr node_;
};
