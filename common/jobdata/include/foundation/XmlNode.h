#pragma once
// An element of an in-memory XML tree, held through handles: copies of a node
// share its name and text, its attributes and its children. Texts are single
// bytes (ISO 8859-1). Handles sharing one node stay on one thread.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class XmlNode {
 public:
  // A new element with empty name and text and no attributes or children.
  XmlNode();

  const std::string& GetName() const { return named_->name; }
  const std::string& GetText() const { return named_->text; }
  void SetName(const std::string& name) { named_->name = name; }
  void SetText(const std::string& text) { named_->text = text; }
  void AppendText(const std::string& text) { named_->text += text; }

  // Appends the attribute; one already present under the name is kept, and
  // lookups find the first.
  int SetAttribute(const std::string& name, const std::string& value);
  // Appends a new child element (with `text` when given); its index goes to `index`.
  int AddChild(const std::string& name, const char* text = nullptr, std::size_t* index = nullptr);
  // Appends a handle sharing `child`.
  int AddChild(const XmlNode& child, std::size_t* index = nullptr);

  // The first child / attribute of that exact name, else an empty node.
  XmlNode FindChild(const std::string& name) const;
  XmlNode FindAttribute(const std::string& name) const;

  std::size_t GetChildCount() const { return branches_->children.size(); }
  XmlNode GetChild(std::size_t index) const { return branches_->children.at(index); }
  std::size_t GetAttributeCount() const { return branches_->attributes.size(); }
  // An attribute as a node: its name, and its value as the text.
  XmlNode GetAttribute(std::size_t index) const;

  // Whether two handles share one element.
  bool IsSameNode(const XmlNode& other) const { return named_ == other.named_; }

 private:
  struct NameText {
    std::string name;
    std::string text;
  };
  struct Branches {
    Branches() = default;
    Branches(const Branches&) = delete;
    Branches& operator=(const Branches&) = delete;
    // Frees a deep tree level by level: nested destructors would run out of stack.
    ~Branches();

    std::vector<XmlNode> children;
    std::vector<std::shared_ptr<NameText>> attributes;
  };

  explicit XmlNode(std::shared_ptr<NameText> attribute);

  std::shared_ptr<NameText> named_;
  std::shared_ptr<Branches> branches_;
};
