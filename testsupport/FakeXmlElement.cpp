/*
 * Keeps attributes as name and text pairs: the typed setters turn their value into text and pass
 * it to the logging Store, while the typed getters look the text up with Find and parse it on each
 * read. A value may therefore be written as one type and read as another. Getters that return
 * buffers go through BufferOf, so they need an object broker that can create one. With and
 * CopyAttributesFrom use the silent Store, which adds no log entry per attribute.
 */
#include "FakeXmlElement.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/dll/ObjectBrokerClient.h"
#include "core/text/TextFunctions.h"

namespace testsupport {

namespace {

HRESULT BufferOf(const std::string& value, IKSOBuffer** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  InterfacePtr<IKSOBuffer> buffer;
  HRESULT hr = ObjectBrokerClient::Instance().CreateInstance(IID_IKSOBuffer, IID_IKSOBuffer,
                                                             reinterpret_cast<void**>(buffer.Receive()));
  if (FAILED(hr)) return hr;
  // The terminating zero is part of the contents, so "abc" is set as 4 bytes. SetAttribute and
  // CopyAttributesFrom read buffers as C strings and depend on it.
  hr = buffer->Set(reinterpret_cast<const BYTE*>(value.c_str()), static_cast<ULONG>(value.size() + 1));
  if (FAILED(hr)) return hr;
  return buffer.CopyTo(out);
}

// A null name is logged as "null", as in "RemoveAttribute(null)", so refused calls can be told
// apart.
std::string Named(const char* call, const char* name) {
  return std::string(call) + "(" + (name ? name : "null") + ")";
}

// Only whether an object was given is logged, since an address would differ from run to run.
std::string Linked(const char* call, IUnknown* link) {
  return std::string(call) + (link ? "(object)" : "(null)");
}

}  // namespace

FakeXmlElement& FakeXmlElement::With(const std::string& name, const std::string& value) {
  Store(name, value);
  return *this;
}

std::optional<std::string> FakeXmlElement::Attribute(const std::string& name) const {
  for (const auto& [key, value] : attributes_) {
    if (key == name) return value;
  }
  return std::nullopt;
}

// The pointer leads into the vector, so it must be used before the next attribute is added or
// removed. Names are compared with case.
std::string* FakeXmlElement::Find(const char* name) {
  if (!name) return nullptr;
  for (auto& [key, value] : attributes_) {
    if (key == name) return &value;
  }
  return nullptr;
}

void FakeXmlElement::Store(const std::string& name, const std::string& value) {
  // An existing attribute is overwritten in place and keeps its index for GetAttributeName.
  if (std::string* existing = Find(name.c_str())) {
    *existing = value;
  } else {
    attributes_.emplace_back(name, value);
  }
}

HRESULT FakeXmlElement::Store(const char* call, const char* name, const std::string& value) {
  // Logged before the name is checked, so a call refused for a null name still shows.
  calls_.push_back(Named(call, name));
  if (!name) return E_INVALIDARG;
  Store(name, value);
  return S_OK;
}

HRESULT FakeXmlElement::SetTagName(const char* name) {
  calls_.push_back("SetTagName");
  if (!name) return E_INVALIDARG;
  tagName_ = name;
  return S_OK;
}

HRESULT FakeXmlElement::GetLocalName(IKSOBuffer** name) {
  // The last colon counts: "a:b:c" gives "c", and a name without a colon is returned whole.
  const auto colon = tagName_.rfind(':');
  return BufferOf(colon == std::string::npos ? tagName_ : tagName_.substr(colon + 1), name);
}

HRESULT FakeXmlElement::GetTagName(IKSOBuffer** name) {
  return BufferOf(tagName_, name);
}

HRESULT FakeXmlElement::HasAttribute(const char* name) {
  // S_FALSE also passes SUCCEEDED, so callers must compare with S_OK. A null name counts as
  // absent.
  return Find(name) ? S_OK : S_FALSE;
}

HRESULT FakeXmlElement::GetAttributeName(long index, IKSOBuffer** name) {
  // Failing past the last index is what ends the loop in CopyAttributesFrom.
  if (index < 0 || index >= static_cast<long>(attributes_.size())) return E_FAIL;
  return BufferOf(attributes_[static_cast<size_t>(index)].first, name);
}

HRESULT FakeXmlElement::GetAttributeText(const char* name, ITextObject** value) {
  const std::string* found = Find(name);
  if (!found) return E_FAIL;
  return CreateTextFromString(found->c_str(), value);
}

HRESULT FakeXmlElement::SetAttributeText(const char* name, ITextObject* value) {
  ShortString narrow;
  // A text that cannot be converted is refused before Store and leaves no log entry.
  if (FAILED(TextToShortString(value, narrow))) return E_INVALIDARG;
  return Store("SetAttributeText", name, narrow.c_str());
}

HRESULT FakeXmlElement::GetSecondLink(IUnknown** link) {
  if (!link) return E_POINTER;
  return secondLink_.CopyTo(link);
}

HRESULT FakeXmlElement::SetSecondLink(IUnknown* link) {
  calls_.push_back(Linked("SetSecondLink", link));
  secondLink_ = InterfacePtr<IUnknown>(link);
  return S_OK;
}

HRESULT FakeXmlElement::GetOwner(IUnknown** owner) {
  if (!owner) return E_POINTER;
  owner_.CopyTo(owner);
  // An unset owner is reported as E_FAIL, whereas GetSecondLink passes on the result of CopyTo.
  return owner_.IsSet() ? S_OK : E_FAIL;
}

HRESULT FakeXmlElement::SetOwner(IUnknown* owner) {
  calls_.push_back(Linked("SetOwner", owner));
  owner_ = InterfacePtr<IUnknown>(owner);
  return S_OK;
}

HRESULT FakeXmlElement::GetComponent(IUnknown** component) {
  if (!component) return E_POINTER;
  *component = component_;
  if (!component_) return E_FAIL;
  component_->AddRef();
  return S_OK;
}

HRESULT FakeXmlElement::SetComponent(IUnknown* component) {
  calls_.push_back(Linked("SetComponent", component));
  component_ = component;
  return S_OK;
}

HRESULT FakeXmlElement::CopyAttributesFrom(IKSOXmlElement* source) {
  calls_.push_back("CopyAttributesFrom");
  if (!source) return E_INVALIDARG;
  InterfacePtr<IKSOBuffer> name, value;
  // Merges rather than replaces: a=1, b=2 with a source of b=3, c=4 becomes a=1, b=3, c=4. The log
  // shows the one call.
  for (long i = 0; SUCCEEDED(source->GetAttributeName(i, name.Receive())); ++i) {
    // The key points into the buffer `name` holds, so it is good only until the next round fetches
    // another.
    const char* key = reinterpret_cast<const char*>(name->GetBuffer());
    if (SUCCEEDED(source->GetAttribute(key, value.Receive()))) {
      Store(key, reinterpret_cast<const char*>(value->GetBuffer()));
    }
  }
  return S_OK;
}

HRESULT FakeXmlElement::RemoveAttribute(const char* name) {
  calls_.push_back(Named("RemoveAttribute", name));
  for (auto it = attributes_.begin(); it != attributes_.end(); ++it) {
    // The null test comes first because comparing a std::string with a null pointer is undefined.
    if (name && it->first == name) {
      // Erasing invalidates the iterator, so the loop must not go on; names are unique, so nothing
      // is left to find.
      attributes_.erase(it);
      return S_OK;
    }
  }
  return E_FAIL;
}

HRESULT FakeXmlElement::GetAttributeDouble(const char* name, double* value) {
  const std::string* found = Find(name);
  if (!found || !value) return E_FAIL;
  *value = std::atof(found->c_str());
  return S_OK;
}

HRESULT FakeXmlElement::SetAttributeString(const char* name, const char* value) {
  return Store("SetAttributeString", name, value ? value : "");
}

HRESULT FakeXmlElement::SetAttribute(const char* name, IKSOBuffer* value) {
  // Refused before Store, so a null buffer is not logged, unlike a null name.
  if (!value) return E_INVALIDARG;
  return Store("SetAttribute", name, reinterpret_cast<const char*>(value->GetBuffer()));
}

HRESULT FakeXmlElement::GetAttribute(const char* name, IKSOBuffer** value) {
  const std::string* found = Find(name);
  if (!found) return E_FAIL;
  return BufferOf(*found, value);
}

HRESULT FakeXmlElement::GetText(IKSOBuffer** out) {
  return BufferOf(text, out);
}

HRESULT FakeXmlElement::GetAttributeInt(const char* name, long* value) {
  const std::string* found = Find(name);
  long parsed = 0;
  // Reads a leading number and ignores the rest: "12px" gives 12, "px" fails and leaves `value`
  // untouched.
  if (!found || !value || std::sscanf(found->c_str(), "%ld", &parsed) != 1) return E_FAIL;
  *value = parsed;
  return S_OK;
}

HRESULT FakeXmlElement::GetAttributeUInt(const char* name, ULONG* value) {
  const std::string* found = Find(name);
  unsigned long parsed = 0;
  if (!found || !value || std::sscanf(found->c_str(), "%lu", &parsed) != 1) return E_FAIL;
  *value = parsed;
  return S_OK;
}

HRESULT FakeXmlElement::SetAttributeUInt(const char* name, ULONG value) {
  return Store("SetAttributeUInt", name, std::to_string(value));
}

HRESULT FakeXmlElement::SetAttributeInt(const char* name, long value) {
  return Store("SetAttributeInt", name, std::to_string(value));
}

HRESULT FakeXmlElement::GetAttributeBool(const char* name, BOOL* value) {
  const std::string* found = Find(name);
  if (!found || !value) return E_FAIL;
  // The words match in any case, so "TRUE" is true; other texts such as "yes" fail and leave
  // `value` untouched.
  if (lstrcmpiA(found->c_str(), "true") == 0 || *found == "1") {
    *value = TRUE;
  } else if (lstrcmpiA(found->c_str(), "false") == 0 || *found == "0") {
    *value = FALSE;
  } else {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT FakeXmlElement::SetAttributeBool(const char* name, BOOL value) {
  // Any nonzero value is stored as "true", so 5 reads back as TRUE.
  return Store("SetAttributeBool", name, value ? "true" : "false");
}

}  // namespace testsupport
