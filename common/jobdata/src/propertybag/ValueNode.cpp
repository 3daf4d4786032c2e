/*
 * Holds one value in the field that suits its kind: integer, real, text or reference. VisitKind
 * turns the run-time kind into a C++ type, and Assign and Read use that type to interpret an
 * untyped pointer. Make and FromProperty build nodes, and Write reuses Assign to change one in
 * place.
 */
#include "propertybag/ValueNode.h"

#include <new>

#include "propertybag/ValueKinds.h"

namespace {

// The typed get of a property for each C++ value type. The unsigned kinds 9
// and 13 share ULONG with kind 3 and are never read this way.
HRESULT GetTyped(ITypedProperty* p, BOOL* v) { return p->GetBool(v); }
HRESULT GetTyped(ITypedProperty* p, LONG* v) { return p->GetInt32(v); }
HRESULT GetTyped(ITypedProperty* p, ULONG* v) { return p->GetUInt32(v); }
HRESULT GetTyped(ITypedProperty* p, LONGLONG* v) { return p->GetInt64(v); }
HRESULT GetTyped(ITypedProperty* p, double* v) { return p->GetDouble(v); }
HRESULT GetTyped(ITypedProperty* p, const char** v) { return p->GetString(v); }
HRESULT GetTyped(ITypedProperty* p, IInt32Set** v) { return p->GetInt32Set(v); }
HRESULT GetTyped(ITypedProperty* p, IUInt32Set** v) { return p->GetUInt32Set(v); }
HRESULT GetTyped(ITypedProperty* p, IDoubleSet** v) { return p->GetDoubleSet(v); }
HRESULT GetTyped(ITypedProperty* p, IInt32Range** v) { return p->GetInt32Range(v); }
HRESULT GetTyped(ITypedProperty* p, IUInt32Range** v) { return p->GetUInt32Range(v); }
HRESULT GetTyped(ITypedProperty* p, IDoubleRange** v) { return p->GetDoubleRange(v); }
HRESULT GetTyped(ITypedProperty* p, IUnknown** v) { return p->GetObject(v); }
HRESULT GetTyped(ITypedProperty* p, ITypedPropertyBag** v) { return p->GetBag(v); }

}  // namespace

// The kind is checked first, because Assign would skip an unknown one and leave a node without its
// value.
NodePtr ValueNode::Make(std::string name, ULONG kind, const void* value) {
  if (kind < kPropertyBool || kind > kPropertyBag) return nullptr;
  NodePtr node(new (std::nothrow) ValueNode(std::move(name), kind));
  if (node) node->Assign(value);
  return node;
}

// The kind reported by the property picks the typed get, and a failed get gives null instead of a
// node with a default value.
NodePtr ValueNode::FromProperty(ITypedProperty* property) {
  if (!property) return nullptr;
  const ULONG kind = property->GetType();
  if (kind == kPropertyValue9 || kind == kPropertyValue13) return nullptr;
  const char* name = property->GetName();
  // Reads through the property's own typed get; a value of reference kind
  // arrives with a reference that the new node takes over below.
  auto read = [&](auto k) -> NodePtr {
    using T = typename decltype(k)::Type;
    T value{};
    HRESULT hr = GetTyped(property, &value);
    if (FAILED(hr)) return nullptr;
    NodePtr node = Make(name ? name : "", kind, &value);
    // The get gave one reference and the node took its own in Assign, so the first is returned
    // here. This also runs when Make failed, so the reference is not lost.
    if constexpr (decltype(k)::kStorage == ValueStorage::kReference) {
      if (value) value->Release();
    }
    return node;
  };
  return VisitKind<NodePtr>(kind, nullptr, read);
}

// `value` must not be null and must point to exactly the C++ type of kind_, as nothing here can
// check it. A null text or interface inside it is fine.
void ValueNode::Assign(const void* value) {
  VisitKind<bool>(kind_, false, [&](auto k) {
    using T = typename decltype(k)::Type;
    const T& typed = *static_cast<const T*>(value);
    if constexpr (decltype(k)::kStorage == ValueStorage::kInteger) {
      // LONGLONG holds every 32-bit value unchanged: a ULONG of 4294967295 is stored as that
      // number, not as -1, and Read casts it back.
      integer_ = static_cast<LONGLONG>(typed);
    } else if constexpr (decltype(k)::kStorage == ValueStorage::kReal) {
      real_ = typed;
    } else if constexpr (decltype(k)::kStorage == ValueStorage::kText) {
      text_ = typed ? typed : "";
    } else {
      reference_ = InterfacePtr<IUnknown>(typed);
    }
    return true;
  });
}

// The kinds must match exactly; nothing is converted, so a LONG cannot be read as a double.
HRESULT ValueNode::Read(ULONG kind, void* out) const {
  if (!out) return E_POINTER;
  if (kind != kind_) return E_FAIL;
  return VisitKind<HRESULT>(kind_, E_FAIL, [&](auto k) {
    using T = typename decltype(k)::Type;
    T& typed = *static_cast<T*>(out);
    if constexpr (decltype(k)::kStorage == ValueStorage::kInteger) {
      typed = static_cast<T>(integer_);
    } else if constexpr (decltype(k)::kStorage == ValueStorage::kReal) {
      typed = real_;
    } else if constexpr (decltype(k)::kStorage == ValueStorage::kText) {
      // The pointer leads into the node's own text and lasts only until the next write or the end
      // of the node.
      typed = text_.c_str();
    } else {
      // The cast down from IUnknown is valid because Assign stored a pointer of this same kind,
      // and kind_ does not change on a write.
      typed = static_cast<T>(reference_.Get());
      if (typed) typed->AddRef();
    }
    return S_OK;
  });
}

// The node itself changes, so the bags and views that share it see the new value.
HRESULT ValueNode::Write(ULONG kind, const void* value) {
  if (kind != kind_) return E_FAIL;
  Assign(value);
  return S_OK;
}

// Copies all four fields without looking at the kind; those the kind does not use just carry their
// defaults.
NodePtr ValueNode::Clone(std::string name) const {
  NodePtr copy(new (std::nothrow) ValueNode(std::move(name), kind_));
  if (!copy) return nullptr;
  copy->integer_ = integer_;
  copy->real_ = real_;
  copy->text_ = text_;
  copy->reference_ = reference_;
  return copy;
}
