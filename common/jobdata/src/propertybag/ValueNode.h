#pragma once
// One named, typed value. Shared between the bags that hold it and the
// property views handed out for it; a reference value holds one reference.
#include <memory>
#include <string>

#include "core/com/InterfacePtr.h"
#include "jobmodel/TypedPropertyBag.h"

class ValueNode;
using NodePtr = std::shared_ptr<ValueNode>;

class ValueNode {
 public:
  // `value` points to a value of the kind's C++ type; null for a kind
  // outside 1-16 or when memory runs out.
  static NodePtr Make(std::string name, ULONG kind, const void* value);
  // An own node from a property of any implementation, read through its
  // typed get. Kinds 9 and 13 and unknown kinds are not converted (null).
  static NodePtr FromProperty(ITypedProperty* property);

  ValueNode(std::string name, ULONG kind) : name_(std::move(name)), kind_(kind) {}

  const std::string& Name() const { return name_; }
  ULONG Kind() const { return kind_; }
  // Copies the value into *out (the C++ type of `kind`), adding a reference
  // for reference kinds. E_POINTER for a null out, E_FAIL for another kind.
  HRESULT Read(ULONG kind, void* out) const;
  // Changes the value in place; E_FAIL for another kind.
  HRESULT Write(ULONG kind, const void* value);
  // The same kind and value under another name; references are shared.
  NodePtr Clone(std::string name) const;

  LONGLONG Integer() const { return integer_; }
  double Real() const { return real_; }
  const char* Text() const { return text_.c_str(); }
  IUnknown* Reference() const { return reference_.Get(); }

 private:
  void Assign(const void* value);

  std::string name_;
  ULONG kind_;
  LONGLONG integer_ = 0;
  double real_ = 0;
  std::string text_;  // a null text reads back as ""
  InterfacePtr<IUnknown> reference_;
};
