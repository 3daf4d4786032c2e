#pragma once
// A parsed layout file: the owner of its root element. Layout definitions are
// the root's "layoutdefinition" children, each named by its "name" attribute;
// the element a definition stands for is its first child element.
#include <string>

#include "LayoutElement.h"

class LayoutDocument final : public MultiInterfaceObject<ILayoutNode> {
 public:
  void SetRoot(LayoutElement* root);
  LayoutElement* Root() const { return root_.Get(); }

  void STDMETHODCALLTYPE Shutdown() override { alive_.reset(); }

  // ILayoutNode
  std::weak_ptr<void> Liveness() override { return alive_; }
  LayoutElement* AsElement() override { return nullptr; }
  LayoutDocument* AsDocument() override { return this; }

 private:
  std::shared_ptr<char> alive_ = std::make_shared<char>();
  InterfacePtr<LayoutElement> root_;
};

// The element of the definition named `name` among the children of a
// document's root element, or null.
LayoutElement* FindLayoutDefinition(LayoutElement* root, const std::string& name);
