/*
 * Builds element trees in which one COM object is both an XML element and the container of its
 * child elements. The outer object answers IUnknown and IComponentContainer itself and passes
 * other ids to an aggregated inner element. Children exist before their parent, being arguments of
 * its Element call, and are then appended to it and told their owner.
 */
#include "FakeElementTree.h"

#include "core/com/AggregatableObject.h"
#include "core/containers/ChildCollection.h"

namespace testsupport {

namespace {

// An element whose attributes and tag live in an aggregated FakeXmlElement
// and whose children live in a child collection.
class TreeElement final : public AggregatableObject {
 public:
  TreeElement() : children_(this) {}

  HRESULT Init(const std::string& tagName, const Attributes& attributes) {
    HRESULT hr = CreateAggregatable<FakeXmlElement>(this, inner_.Receive());
    if (FAILED(hr)) return hr;
    InterfacePtr<IKSOXmlElement> face;
    if (FAILED(hr = face.QueryFrom(inner_.Get()))) return hr;
    // The downcast holds because inner_ was created as a FakeXmlElement just above.
    auto* fake = static_cast<FakeXmlElement*>(face.Get());
    fake->SetTagName(tagName.c_str());
    for (const auto& [name, value] : attributes) fake->With(name, value);
    return S_OK;
  }

  IComponentContainer* Children() { return &children_; }

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown)) return Answer(static_cast<AggregatableObject*>(this), out);
    if (IsEqualIID(iid, IID_IComponentContainer)) return Answer(static_cast<IComponentContainer*>(&children_), out);
    // inner_ is the inner object's own IUnknown. A face of the aggregated element would pass the
    // query back to this object, without end. Before Init there is no inner element to ask.
    return inner_.IsSet() ? inner_->QueryInterface(iid, out) : Answer(nullptr, out);
  }

 protected:
  void STDMETHODCALLTYPE Shutdown() override {
    children_.RemoveAll();
    inner_.Release();
  }

 private:
  ChildCollection children_;
  InterfacePtr<IUnknown> inner_;  // the aggregated element's inner IUnknown
};

}  // namespace

InterfacePtr<IKSOXmlElement> Element(const std::string& tagName, const Attributes& attributes,
                                     std::initializer_list<InterfacePtr<IKSOXmlElement>> children) {
  InterfacePtr<IUnknown> unknown;
  InterfacePtr<IKSOXmlElement> element;
  // A failure here or in Init returns an empty pointer, so callers can test the result.
  if (FAILED(CreateAggregatable<TreeElement>(nullptr, unknown.Receive()))) return element;
  auto* tree = static_cast<TreeElement*>(static_cast<AggregatableObject*>(unknown.Get()));
  if (FAILED(tree->Init(tagName, attributes))) return element;
  for (const InterfacePtr<IKSOXmlElement>& child : children) {
    tree->Children()->Append(child.Get());
    child->SetOwner(unknown.Get());
  }
  element.QueryFrom(unknown.Get());
  return element;
}

}  // namespace testsupport
