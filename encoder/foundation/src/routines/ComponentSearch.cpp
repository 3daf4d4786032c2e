/*
 * Collects the children of a container whose element type matches a given name, on request at all
 * depths. Matches are appended to a container the caller supplies, a parent before its
 * descendants, and what that container already holds stays.
 */
#include <cstring>
#include <string>

#include "interfaces/Buffer.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/Plugin.h"
#include "kestrin/ActorRoutines.h"

namespace {
// The element type without the framework's name space, or "" when the
// child is no element.
std::string LocalTypeOf(IUnknown* child) {
  InterfacePtr<IKSOXmlElement> element;
  InterfacePtr<IKSOBuffer> tag;
  if (FAILED(element.QueryFrom(child)) || FAILED(element->GetTagName(tag.Receive())) || !tag.IsSet()) return {};
  const char* characters = reinterpret_cast<const char*>(tag->GetBuffer());
  // The length is bounded by the buffer's size, as the tag may come without a terminator.
  std::string type(characters ? characters : "", characters ? strnlen(characters, tag->GetSize()) : 0);
  const std::size_t colon = type.rfind(':');
  // Only the framework's own prefix is removed; a type from another name space keeps its prefix
  // and so does not match a bare name.
  if (colon != std::string::npos && type.compare(0, colon, kOstrelNamespace) == 0) type.erase(0, colon + 1);
  return type;
}
}  // namespace

HRESULT FindComponentsByName(IUnknown* container, const char* name, bool recursive, IUnknown* result) {
  // An empty name is refused because LocalTypeOf returns "" for a child that is no element, which
  // would then match.
  if (!container || !name || !*name || !result) return E_INVALIDARG;
  InterfacePtr<IComponentContainer> children;
  InterfacePtr<IComponentContainer> found;
  if (FAILED(children.QueryFrom(container)) || FAILED(found.QueryFrom(result))) return E_INVALIDARG;
  HRESULT hr = S_OK;
  const long count = children->GetCount();
  for (long index = 0; index < count; ++index) {
    InterfacePtr<IUnknown> child;
    if (FAILED(children->GetAt(index, child.Receive())) || !child.IsSet()) continue;
    if (LocalTypeOf(child.Get()) == name) found->Append(child.Get());
    if (recursive) hr = FindComponentsByName(child.Get(), name, true, result);
  }
  return hr;
}
