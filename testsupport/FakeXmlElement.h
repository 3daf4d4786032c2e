/*
 * Implements the element interface over plain strings, so a test can fill an element, hand it to
 * the code under test and inspect what became of it. The test uses With, Attribute and the plain
 * accessors; the code under test uses the interface, whose changing calls are logged in order. The
 * second link and the owner are held by reference, so two elements that link to each other stay
 * alive until one link is set to null. The component is only pointed at.
 */
#pragma once
// An in-memory layout element for tests: attributes in insertion order, the
// tag name, both links and the component, and a log of the calls that change
// it. Texts and buffers it hands out come from the object broker.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/XmlElement.h"

namespace testsupport {

class FakeXmlElement final : public MultiInterfaceObject<IKSOXmlElement> {
 public:
  explicit FakeXmlElement(std::string tagName = "") : tagName_(std::move(tagName)) {}

  // Set-up and inspection from the test, outside the interface (not logged).
  FakeXmlElement& With(const std::string& name, const std::string& value);
  // Gives a copy, and tells a missing attribute (no value) from an empty one ("").
  std::optional<std::string> Attribute(const std::string& name) const;
  const std::string& TagName() const { return tagName_; }
  // Borrowed pointers: unlike GetSecondLink and GetOwner, these two add no reference, so the test
  // must not release them.
  IUnknown* SecondLink() const { return secondLink_.Get(); }
  IUnknown* Owner() const { return owner_.Get(); }
  // The changing calls, e.g. "SetOwner(null)" or "SetAttribute(align)".
  const std::vector<std::string>& Calls() const { return calls_; }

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

  // Set directly by the test, so changes to it are not logged; GetText reads it at the time of the
  // call.
  std::string text;  // the character content

 private:
  std::string* Find(const char* name);
  // The silent form, which the logging overload below also ends in.
  void Store(const std::string& name, const std::string& value);
  HRESULT Store(const char* call, const char* name, const std::string& value);

  std::string tagName_;
  // A vector, since GetAttributeName exposes the insertion order by index. Store keeps the names
  // unique.
  std::vector<std::pair<std::string, std::string>> attributes_;
  InterfacePtr<IUnknown> secondLink_;
  InterfacePtr<IUnknown> owner_;
  // GetComponent calls AddRef on it, so it must be reset with SetComponent(null) before the
  // component goes.
  IUnknown* component_ = nullptr;  // not held
  // Grows for the life of the element; nothing clears it.
  std::vector<std::string> calls_;
};

}  // namespace testsupport
