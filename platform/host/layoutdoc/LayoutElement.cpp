/*
 * Stores an element's attributes as strings in a vector that keeps document order, with a map from
 * each name to its place in that vector. Reads by name go through the map, and the setters and the
 * copy all end in PutAttribute, so the two structures change together there and in
 * RemoveAttribute. Typed accessors convert at the moment of the call; nothing but the string is
 * kept. When an element is shut down, its children go to a per-thread queue that releases them one
 * by one.
 */
#include "LayoutElement.h"

#include <cstdio>
#include <cstring>

#include "BrokerObjects.h"
#include "core/text/NarrowText.h"
#include "core/text/TextFunctions.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/WindowFrame.h"

namespace {

bool IsTrue(const std::string& text) {
  return lstrcmpiA(text.c_str(), "true") == 0 || text == "1";
}

bool IsFalse(const std::string& text) {
  return lstrcmpiA(text.c_str(), "false") == 0 || text == "0";
}

}  // namespace

HRESULT LayoutElement::InnerQueryInterface(REFIID iid, void** out) {
  if (IsEqualIID(iid, IID_IComponentContainer)) return Answer(static_cast<IComponentContainer*>(this), out);
  // The layout node marker that row entries of a grid are checked for; it
  // shares its id with the window frame, so the element face stands for it.
  if (IsEqualIID(iid, IID_IWindowFrame)) return Answer(static_cast<IKSOXmlElement*>(this), out);
  return MultiInterfaceObject::InnerQueryInterface(iid, out);
}

void LayoutElement::Shutdown() {
  // Links to this element read as empty from here on, also while its
  // children are released.
  alive_.reset();
  // These references keep the children alive through DropAll, so that their last release can
  // happen in ReleaseInTurn and not inside the collection.
  std::vector<InterfacePtr<IUnknown>> children;
  for (Position position = FirstPosition(); !IsEnd(position); position = PositionAfter(position)) {
    children.emplace_back(ChildAt(position));
  }
  DropAll();
  ReleaseInTurn(std::move(children));
}

void LayoutElement::ReleaseInTurn(std::vector<InterfacePtr<IUnknown>> children) {
  // Releasing a child from inside its parent's release would nest one call
  // per level of the tree. The first release on the thread drains the queue;
  // releases it causes only add to it.
  struct Queue {
    std::vector<InterfacePtr<IUnknown>> waiting;
    bool draining = false;
  };
  thread_local Queue queue;
  for (InterfacePtr<IUnknown>& child : children) queue.waiting.push_back(std::move(child));
  // A nested call, made when a released child shuts down, returns here and leaves its children to
  // the loop already running further up the stack.
  if (queue.draining) return;
  queue.draining = true;
  while (!queue.waiting.empty()) {
    // The entry is moved out and popped before the release, because the release may push to
    // `waiting` and move its storage. With A and B queued, B goes first, then B's children, then
    // A.
    InterfacePtr<IUnknown> next = std::move(queue.waiting.back());
    queue.waiting.pop_back();
    next.Release();
  }
  queue.draining = false;
}

// The pointer refers into `attributes_`: adding or removing an attribute can invalidate it, so use
// or copy the value before changing the element.
const std::string* LayoutElement::FindAttribute(const std::string& name) const {
  const auto found = index_.find(name);
  return found != index_.end() ? &attributes_[found->second].second : nullptr;
}

void LayoutElement::PutAttribute(const std::string& name, const std::string& value) {
  // The current size is the place a new attribute will get. If the name is already present,
  // emplace changes nothing and `found` is the existing entry, whose value is then replaced
  // without moving it in document order.
  const auto [found, added] = index_.emplace(name, attributes_.size());
  if (added) {
    attributes_.emplace_back(name, value);
  } else {
    attributes_[found->second].second = value;
  }
}

std::vector<LayoutElement*> LayoutElement::ChildElements() {
  std::vector<LayoutElement*> children;
  for (Position position = FirstPosition(); !IsEnd(position); position = PositionAfter(position)) {
    // The returned pointers carry no reference; they stay good only while something, normally this
    // element, holds the children. Children of other classes are skipped.
    if (LayoutElement* child = AsLayoutElement(ChildAt(position))) children.push_back(child);
  }
  return children;
}

HRESULT LayoutElement::SetTagName(const char* name) {
  if (name == nullptr) return E_INVALIDARG;
  tag_ = name;
  return S_OK;
}

HRESULT LayoutElement::GetLocalName(IKSOBuffer** name) {
  return MakeTextBuffer(LocalName(tag_), name);
}

HRESULT LayoutElement::GetTagName(IKSOBuffer** name) {
  return MakeTextBuffer(tag_, name);
}

HRESULT LayoutElement::HasAttribute(const char* name) {
  if (name == nullptr) return E_INVALIDARG;
  // S_FALSE is a success code, so callers must compare with S_OK; SUCCEEDED is true for an absent
  // attribute too.
  return FindAttribute(name) != nullptr ? S_OK : S_FALSE;
}

HRESULT LayoutElement::GetAttributeName(long index, IKSOBuffer** name) {
  // Failing past the last attribute is what lets a caller enumerate by counting up from 0, as
  // CopyAttributesFrom does with a foreign source.
  if (index < 0 || static_cast<size_t>(index) >= attributes_.size()) return E_FAIL;
  return MakeTextBuffer(attributes_[index].first, name);
}

HRESULT LayoutElement::GetAttributeText(const char* name, ITextObject** value) {
  if (name == nullptr || value == nullptr) return E_INVALIDARG;
  const std::string* text = FindAttribute(name);
  if (text == nullptr) return E_FAIL;
  return CreateTextFromString(text->c_str(), value);
}

HRESULT LayoutElement::SetAttributeText(const char* name, ITextObject* value) {
  if (name == nullptr || value == nullptr) return E_INVALIDARG;
  const std::wstring chars = TextChars(value);
  PutAttribute(name, NarrowFromWide(chars.c_str(), static_cast<long>(chars.size())));
  return S_OK;
}

HRESULT LayoutElement::GetSecondLink(IUnknown** link) {
  if (link == nullptr) return E_INVALIDARG;
  *link = secondLink_.Get();
  // NodeLink::Get has already added the caller's reference, so none is added here. A link whose
  // host node is gone gives null and E_FAIL, just like one never set.
  return *link != nullptr ? S_OK : E_FAIL;
}

HRESULT LayoutElement::SetSecondLink(IUnknown* link) {
  secondLink_.Set(link);
  return S_OK;
}

HRESULT LayoutElement::GetOwner(IUnknown** owner) {
  if (owner == nullptr) return E_INVALIDARG;
  *owner = owner_.Get();
  return *owner != nullptr ? S_OK : E_FAIL;
}

HRESULT LayoutElement::SetOwner(IUnknown* owner) {
  owner_.Set(owner);
  return S_OK;
}

HRESULT LayoutElement::GetComponent(IUnknown** component) {
  if (component == nullptr) return E_INVALIDARG;
  *component = nullptr;
  return HandOut(component_, component);
}

HRESULT LayoutElement::SetComponent(IUnknown* component) {
  // Stored without a reference, while GetComponent calls AddRef on it. The pointer must therefore
  // be replaced or set to null before the component is destroyed.
  component_ = component;
  return S_OK;
}

// Merges rather than replaces: attributes of the same name are overwritten, new ones are added at
// the end, and those the source lacks stay. Host elements are read directly; others go through
// their interface, one buffer per name and value.
HRESULT LayoutElement::CopyAttributesFrom(IKSOXmlElement* source) {
  if (source == nullptr) return E_INVALIDARG;
  if (LayoutElement* element = AsLayoutElement(source)) {
    if (element == this) return S_OK;
    for (const auto& attribute : element->attributes_) PutAttribute(attribute.first, attribute.second);
    return S_OK;
  }
  for (long index = 0;; ++index) {
    InterfacePtr<IKSOBuffer> name;
    // A foreign element does not tell its attribute count, so the first index that fails is taken
    // as the end and counts as success.
    if (FAILED(source->GetAttributeName(index, name.Receive()))) return S_OK;
    const std::string key = BufferText(name.Get());
    InterfacePtr<IKSOBuffer> value;
    const HRESULT hr = source->GetAttribute(key.c_str(), value.Receive());
    // Attributes copied before the failure stay in place.
    if (FAILED(hr)) return hr;
    PutAttribute(key, BufferText(value.Get()));
  }
}

HRESULT LayoutElement::RemoveAttribute(const char* name) {
  if (name == nullptr) return E_INVALIDARG;
  const auto found = index_.find(name);
  if (found == index_.end()) return E_FAIL;
  // The place is saved first because erasing the map entry invalidates `found`.
  const size_t removed = found->second;
  index_.erase(found);
  attributes_.erase(attributes_.begin() + static_cast<std::ptrdiff_t>(removed));
  // Later attributes moved down one slot, so their places must follow. With a, b, c at 0, 1, 2,
  // removing b leaves c in slot 1 and its entry goes from 2 to 1.
  for (auto& entry : index_) {
    if (entry.second > removed) --entry.second;
  }
  return S_OK;
}

// `format` must match T exactly, since sscanf writes through the pointer unchecked by type. Only
// the start of the text has to be a number: "12px" read with "%ld" gives 12, while "px" or an
// empty value gives E_FAIL.
template <class T>
HRESULT LayoutElement::ScanAttribute(const char* name, const char* format, T* value) const {
  if (name == nullptr || value == nullptr) return E_INVALIDARG;
  const std::string* text = FindAttribute(name);
  // Scanning into a local keeps *value untouched when the text does not convert.
  T scanned{};
  if (text == nullptr || std::sscanf(text->c_str(), format, &scanned) != 1) return E_FAIL;
  *value = scanned;
  return S_OK;
}

HRESULT LayoutElement::GetAttributeDouble(const char* name, double* value) {
  return ScanAttribute(name, "%lf", value);
}

HRESULT LayoutElement::GetAttributeInt(const char* name, long* value) {
  return ScanAttribute(name, "%ld", value);
}

HRESULT LayoutElement::GetAttributeUInt(const char* name, ULONG* value) {
  return ScanAttribute(name, "%lu", value);
}

HRESULT LayoutElement::SetAttributeString(const char* name, const char* value) {
  if (name == nullptr || value == nullptr) return E_INVALIDARG;
  PutAttribute(name, value);
  return S_OK;
}

HRESULT LayoutElement::SetAttribute(const char* name, IKSOBuffer* value) {
  if (name == nullptr || value == nullptr) return E_INVALIDARG;
  // The value ends at the buffer's first NUL; bytes after it are not stored.
  PutAttribute(name, BufferText(value));
  return S_OK;
}

HRESULT LayoutElement::GetAttribute(const char* name, IKSOBuffer** value) {
  if (name == nullptr || value == nullptr) return E_INVALIDARG;
  const std::string* text = FindAttribute(name);
  if (text == nullptr) return E_FAIL;
  return MakeTextBuffer(*text, value);
}

HRESULT LayoutElement::GetText(IKSOBuffer** text) {
  return MakeTextBuffer(text_, text);
}

HRESULT LayoutElement::SetAttributeUInt(const char* name, ULONG value) {
  if (name == nullptr) return E_INVALIDARG;
  // A Windows long has 32 bits, so the longest text is 10 digits and a NUL.
  char text[16];
  std::snprintf(text, sizeof text, "%lu", value);
  PutAttribute(name, text);
  return S_OK;
}

HRESULT LayoutElement::SetAttributeInt(const char* name, long value) {
  if (name == nullptr) return E_INVALIDARG;
  // The longest text is "-2147483648", 11 characters and a NUL.
  char text[16];
  std::snprintf(text, sizeof text, "%ld", value);
  PutAttribute(name, text);
  return S_OK;
}

HRESULT LayoutElement::GetAttributeBool(const char* name, BOOL* value) {
  if (name == nullptr || value == nullptr) return E_INVALIDARG;
  const std::string* text = FindAttribute(name);
  // Text that is neither form, such as "yes", is a failure and not false, so a caller can keep its
  // own default.
  if (text == nullptr || !(IsTrue(*text) || IsFalse(*text))) return E_FAIL;
  *value = IsTrue(*text) ? TRUE : FALSE;
  return S_OK;
}

HRESULT LayoutElement::SetAttributeBool(const char* name, BOOL value) {
  if (name == nullptr) return E_INVALIDARG;
  // Any nonzero value is written as "true", a spelling GetAttributeBool reads back.
  PutAttribute(name, value ? "true" : "false");
  return S_OK;
}
