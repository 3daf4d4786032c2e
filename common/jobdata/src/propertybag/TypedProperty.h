#pragma once
// ITypedProperty over one value node: the live view a bag hands out.
#include "foundation/PropertyKinds.h"
#include "foundation/RefObject.h"
#include "propertybag/ValueNode.h"

class TypedProperty final : public RefObject<ITypedProperty> {
 public:
  // A new view of `node` for the caller; E_OUTOFMEMORY when either is missing.
  static HRESULT Create(NodePtr node, ITypedProperty** out);

  explicit TypedProperty(NodePtr node) : node_(std::move(node)) {}

  const char* STDMETHODCALLTYPE GetName() override { return node_->Name().c_str(); }
  ULONG STDMETHODCALLTYPE GetType() override { return node_->Kind(); }
#define KESTRIN_PROPERTY_PAIR(Name, Type, kind, storage)                                          \
  HRESULT STDMETHODCALLTYPE Get##Name(Type* value) override { return node_->Read(kind, value); }  \
  HRESULT STDMETHODCALLTYPE Set##Name(Type value) override { return node_->Write(kind, &value); }
  KESTRIN_PROPERTY_KINDS(KESTRIN_PROPERTY_PAIR)
#undef KESTRIN_PROPERTY_PAIR

 private:
  NodePtr node_;
};
