/*
 * Steps through a store by asking for the first name after the current one, and wraps each node
 * found in a new property view.
 */
#include "propertybag/PropertyEnumerator.h"

#include "propertybag/TypedProperty.h"

HRESULT PropertyEnumerator::First(ITypedProperty** property) {
  if (!property) return E_POINTER;
  *property = nullptr;
  started_ = true;
  NodePtr node = store_.NextNode(nullptr, bagsOnly_);
  current_.reset();
  if (!node) return E_FAIL;
  current_ = node->Name();
  return TypedProperty::Create(node, property);
}

HRESULT PropertyEnumerator::Next(ITypedProperty** property) {
  if (!property) return E_POINTER;
  *property = nullptr;
  // Without a First, the first Next starts the walk itself.
  if (!started_) return First(property);
  if (!current_) return kPropertyEnumEnd;
  // This works even if the current entry is gone: after "b" is removed from a, b, c, the next is
  // still c.
  NodePtr node = store_.NextNode(&*current_, bagsOnly_);
  if (!node) {
    current_.reset();
    return kPropertyEnumEnd;
  }
  current_ = node->Name();
  return TypedProperty::Create(node, property);
}

HRESULT PropertyEnumerator::Current(ITypedProperty** property) {
  if (!property) return E_POINTER;
  *property = nullptr;
  NodePtr node = current_ ? store_.FindNode(*current_) : nullptr;
  if (!node) return E_FAIL;
  return TypedProperty::Create(node, property);
}
