/*
 * Finds the host class behind an interface pointer by asking for ILayoutNode, and uses the same
 * test to decide whether a link watches its target or holds it.
 */
#include "LayoutNode.h"

#include "core/com/FaceOf.h"

namespace {

InterfacePtr<ILayoutNode> NodeOf(IUnknown* object) {
  InterfacePtr<ILayoutNode> node;
  if (object != nullptr) node.QueryFrom(object);
  return node;
}

}  // namespace

std::string LocalName(const std::string& tag) {
  // The last colon separates the name, as a URI may contain colons itself: "urn:a:item" gives
  // "item".
  const size_t colon = tag.rfind(':');
  return colon == std::string::npos ? tag : tag.substr(colon + 1);
}

LayoutElement* AsLayoutElement(IUnknown* object) {
  // The reference taken here ends on return, so the caller must keep `object` alive while using
  // the result.
  const InterfacePtr<ILayoutNode> node = NodeOf(object);
  return node.IsSet() ? node->AsElement() : nullptr;
}

LayoutDocument* AsLayoutDocument(IUnknown* object) {
  const InterfacePtr<ILayoutNode> node = NodeOf(object);
  return node.IsSet() ? node->AsDocument() : nullptr;
}

void NodeLink::Set(IUnknown* target) {
  node_ = nullptr;
  alive_.reset();
  held_.Release();
  if (target == nullptr) return;
  const InterfacePtr<ILayoutNode> node = NodeOf(target);
  if (node.IsSet()) {
    node_ = IdentityOf(target);
    alive_ = node->Liveness();
  } else {
    held_ = InterfacePtr<IUnknown>(target);
  }
}

IUnknown* NodeLink::Get() const {
  // `node_` is uncounted, so it is used only while the token shows the node still exists.
  IUnknown* target = held_.IsSet() ? held_.Get() : (alive_.expired() ? nullptr : node_);
  if (target != nullptr) target->AddRef();
  return target;
}
