#pragma once
// The host's own face of its layout documents and elements: a way back from
// an interface pointer to the host's class, and a liveness token that lets
// links to the node be held without keeping it alive.
#include <memory>
#include <string>

#include "ComSupport.h"

class LayoutDocument;
class LayoutElement;

// Host-private id; never leaves the host.
OSTREL_GUID(IID_ILayoutNode, 0x97283632, 0x1871, 0x4F22, 0xB9, 0x02, 0x56, 0x87, 0xB3, 0x10, 0xA9, 0xFD);

struct ILayoutNode : IUnknown {
  // Expires when the node is destroyed.
  virtual std::weak_ptr<void> Liveness() = 0;
  virtual LayoutElement* AsElement() = 0;    // null for a document
  virtual LayoutDocument* AsDocument() = 0;  // null for an element
};
OSTREL_INTERFACE_ID(ILayoutNode, IID_ILayoutNode);

// The local part of a tag "URI:local" (the whole tag without a namespace).
std::string LocalName(const std::string& tag);

// The host's element or document behind an interface pointer, or null.
LayoutElement* AsLayoutElement(IUnknown* object);
LayoutDocument* AsLayoutDocument(IUnknown* object);

// A link from an element to another node (its owner, its second link) that
// does not keep a host node alive, so that parent and child do not hold each
// other: once the node is gone the link reads as empty. Objects that are not
// host nodes cannot be watched and are held.
class NodeLink {
 public:
  void Set(IUnknown* target);
  // The target with a reference for the caller, or null.
  IUnknown* Get() const;

 private:
  IUnknown* node_ = nullptr;
  std::weak_ptr<void> alive_;
  InterfacePtr<IUnknown> held_;
};
