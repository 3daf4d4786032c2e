/*
 * Stands in for an XML element with just enough behaviour for layout code. The tag name and
 * integer attributes live in the element itself, while children are kept by the FakeChildList
 * base. The remaining element calls answer E_NOTIMPL and store nothing.
 */
#pragma once
// A layout element for tests: a tag name, attributes and child elements.
// Offers the reads and writes the tests' code under test uses.
#include <map>
#include <string>

#include "FakeContainer.h"
#include "core/com/AggregatableObject.h"
#include "interfaces/XmlElement.h"

// Listing FakeChildList beside the element interface makes one object both element and container,
// so a test appends child elements straight to it.
class FakeXmlElement final : public MultiInterfaceObject<IKSOXmlElement, testsupport::FakeChildList> {
 public:
  HRESULT STDMETHODCALLTYPE SetTagName(const char* name) override;
  // Like the other stubs here, it returns without writing its out parameter, so a caller must
  // check the result before using it.
  HRESULT STDMETHODCALLTYPE GetLocalName(IKSOBuffer** name) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTagName(IKSOBuffer** name) override;
  HRESULT STDMETHODCALLTYPE HasAttribute(const char* name) override;
  HRESULT STDMETHODCALLTYPE GetAttributeName(long index, IKSOBuffer** name) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAttributeText(const char* name, ITextObject** value) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetAttributeText(const char* name, ITextObject* value) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSecondLink(IUnknown** link) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetSecondLink(IUnknown* link) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetOwner(IUnknown** owner) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetOwner(IUnknown* owner) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetComponent(IUnknown** component) override { return E_NOTIMPL; }
  // The component is not remembered, and GetComponent cannot return it. FakeControl::Configure
  // ignores this result, so a control can still be configured from this element.
  HRESULT STDMETHODCALLTYPE SetComponent(IUnknown* component) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CopyAttributesFrom(IKSOXmlElement* source) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveAttribute(const char* name) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAttributeDouble(const char* name, double* value) override { return E_NOTIMPL; }
  // With the text and buffer setters stubbed as well, SetAttributeInt is the one way to give the
  // element an attribute.
  HRESULT STDMETHODCALLTYPE SetAttributeString(const char* name, const char* value) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetAttribute(const char* name, IKSOBuffer* value) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAttribute(const char* name, IKSOBuffer** value) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetText(IKSOBuffer** text) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAttributeInt(const char* name, long* value) override;
  HRESULT STDMETHODCALLTYPE GetAttributeUInt(const char* name, ULONG* value) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetAttributeUInt(const char* name, ULONG value) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetAttributeInt(const char* name, long value) override;
  HRESULT STDMETHODCALLTYPE GetAttributeBool(const char* name, BOOL* value) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetAttributeBool(const char* name, BOOL value) override { return E_NOTIMPL; }

 private:
  std::string tag_;
  // Values are held as decimal text whatever the setter took; setting a name again replaces its
  // value.
  std::map<std::string, std::string> attributes_;
};
