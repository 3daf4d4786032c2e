#pragma once
// An element of a layout document: its tag ("URI:local" for an element in a
// namespace), attributes in document order, character content and child
// elements (through IComponentContainer). Attribute names are compared
// exactly; reads of an absent attribute fail with E_FAIL and leave the out
// value untouched. Buffers and texts handed out come from the object broker.
// Numbers are read as "%ld" / "%lu" / "%lf"; booleans are
// "true"/"false" in any case or "1"/"0". GUI thread only.
//
// The owner link (the parent element, or the document for a root element) and
// the second link do not keep a host node alive; the component built from the
// element is not held either.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ComSupport.h"
#include "LayoutNode.h"
#include "core/containers/ChildCollection.h"
#include "interfaces/XmlElement.h"

class LayoutElement final : public MultiInterfaceObject<IKSOXmlElement, ILayoutNode>, public ChildCollection {
 public:
  LayoutElement() : ChildCollection(static_cast<AggregatableObject*>(this)) {}

  // For the parser and the builder.
  const std::string& Tag() const { return tag_; }
  // The attribute's value, or null when absent.
  const std::string* FindAttribute(const std::string& name) const;
  void PutAttribute(const std::string& name, const std::string& value);
  void AppendText(const char* text, int length) { text_.append(text, length); }
  // The line of the layout file the element starts on; 0 for an element made
  // in memory.
  long Line() const { return line_; }
  void SetLine(long line) { line_ = line; }
  // The child elements that are host elements, in order.
  std::vector<LayoutElement*> ChildElements();

  // The element's own IUnknown, not its child collection's (which reaches it).
  using MultiInterfaceObject::AddRef;
  using MultiInterfaceObject::QueryInterface;
  using MultiInterfaceObject::Release;
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  void STDMETHODCALLTYPE Shutdown() override;

  // ILayoutNode
  std::weak_ptr<void> Liveness() override { return alive_; }
  LayoutElement* AsElement() override { return this; }
  LayoutDocument* AsDocument() override { return nullptr; }

  // IKSOXmlElement
  HRESULT STDMETHODCALLTYPE SetTagName(const char* name) override;
  HRESULT STDMETHODCALLTYPE GetLocalName(IKSOBuffer** name) override;
  HRESULT STDMETHODCALLTYPE GetTagName(IKSOBuffer** name) override;
  HRESULT STDMETHODCALLTYPE HasAttribute(const char* name) override;
  HRESULT STDMETHODCALLTYPE GetAttributeName(long index, IKSOBuffer** name) override;
  HRESULT STDMETHODCALLTYPE GetAttributeText(const char* name, ITextObject** value) override;
  HRESULT STDMETHODCALLTYPE SetAttributeText(const char* name, ITextObject* value) override;
  HRESULT STDMETHODCALLTYPE GetSecondLink(IUnknown** link) override;
  HRESULT STDMETHODCALLTYPE SetSecondLink(IUnknown* link) override;
  HRESULT STDMETHODCALLTYPE GetOwner(IUnknown** owner) override;
  HRESULT STDMETHODCALLTYPE SetOwner(IUnknown* owner) override;
  HRESULT STDMETHODCALLTYPE GetComponent(IUnknown** component) override;
  HRESULT STDMETHODCALLTYPE SetComponent(IUnknown* component) override;
  HRESULT STDMETHODCALLTYPE CopyAttributesFrom(IKSOXmlElement* source) override;
  HRESULT STDMETHODCALLTYPE RemoveAttribute(const char* name) override;
  HRESULT STDMETHODCALLTYPE GetAttributeDouble(const char* name, double* value) override;
  HRESULT STDMETHODCALLTYPE SetAttributeString(const char* name, const char* value) override;
  HRESULT STDMETHODCALLTYPE SetAttribute(const char* name, IKSOBuffer* value) override;
  HRESULT STDMETHODCALLTYPE GetAttribute(const char* name, IKSOBuffer** value) override;
  HRESULT STDMETHODCALLTYPE GetText(IKSOBuffer** text) override;
  HRESULT STDMETHODCALLTYPE GetAttributeInt(const char* name, long* value) override;
  HRESULT STDMETHODCALLTYPE GetAttributeUInt(const char* name, ULONG* value) override;
  HRESULT STDMETHODCALLTYPE SetAttributeUInt(const char* name, ULONG value) override;
  HRESULT STDMETHODCALLTYPE SetAttributeInt(const char* name, long value) override;
  HRESULT STDMETHODCALLTYPE GetAttributeBool(const char* name, BOOL* value) override;
  HRESULT STDMETHODCALLTYPE SetAttributeBool(const char* name, BOOL value) override;

 private:
  // Reads the attribute with a scanf format into *value.
  template <class T>
  HRESULT ScanAttribute(const char* name, const char* format, T* value) const;
  // Releases the children of a released element one after another, never
  // one inside the other, however deep the tree.
  static void ReleaseInTurn(std::vector<InterfacePtr<IUnknown>> children);

  std::shared_ptr<char> alive_ = std::make_shared<char>();
  std::string tag_;
  std::vector<std::pair<std::string, std::string>> attributes_;  // in document order
  std::map<std::string, size_t> index_;                            // name -> place in attributes_
  std::string text_;
  NodeLink owner_;
  NodeLink secondLink_;
  IUnknown* component_ = nullptr;
  long line_ = 0;
};
