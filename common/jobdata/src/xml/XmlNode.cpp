/*
 * Builds and searches an XML tree whose nodes are light handles on shared name, text and branches.
 * Copying a node copies the handle, so a child added to a parent can still be filled through the
 * original. Attributes are handed out as nodes too.
 */
#include "foundation/XmlNode.h"

XmlNode::XmlNode() : named_(std::make_shared<NameText>()), branches_(std::make_shared<Branches>()) {}

// Shares the attribute's name and text with its element, so a change through this node reaches the
// element; the branches are new and empty.
XmlNode::XmlNode(std::shared_ptr<NameText> attribute)
    : named_(std::move(attribute)), branches_(std::make_shared<Branches>()) {}

// Takes the tree apart with a list instead of recursion, so a very deep tree cannot exhaust the
// call stack. Each node's children are moved out before it is destroyed, leaving its own
// destructor nothing to descend into.
XmlNode::Branches::~Branches() {
  std::vector<XmlNode> pending = std::move(children);
  while (!pending.empty()) {
    XmlNode node = std::move(pending.back());
    pending.pop_back();
    // Only the last handle takes the children over; a shared node stays whole.
    if (node.branches_.use_count() == 1) {
      for (XmlNode& child : node.branches_->children) pending.push_back(std::move(child));
      node.branches_->children.clear();
    }
  }
}

int XmlNode::SetAttribute(const std::string& name, const std::string& value) {
  // A repeated name is appended, not replaced, and FindAttribute returns the earliest.
  branches_->attributes.push_back(std::make_shared<NameText>(NameText{name, value}));
  return 0;
}

int XmlNode::AddChild(const std::string& name, const char* text, std::size_t* index) {
  XmlNode child;
  child.SetName(name);
  if (text) child.SetText(text);
  return AddChild(child, index);
}

int XmlNode::AddChild(const XmlNode& child, std::size_t* index) {
  branches_->children.push_back(child);
  if (index) *index = branches_->children.size() - 1;
  return 0;
}

XmlNode XmlNode::FindChild(const std::string& name) const {
  for (const XmlNode& child : branches_->children) {
    if (child.GetName() == name) return child;
  }
  // A fresh empty node: a shared one would take whatever a caller set on it.
  return XmlNode();
}

XmlNode XmlNode::FindAttribute(const std::string& name) const {
  for (const auto& attribute : branches_->attributes) {
    if (attribute->name == name) return XmlNode(attribute);
  }
  return XmlNode();
}

// An index past the end throws std::out_of_range, unlike the searches by name, which return an
// empty node.
XmlNode XmlNode::GetAttribute(std::size_t index) const {
  return XmlNode(branches_->attributes.at(index));
}
