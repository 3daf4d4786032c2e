/*
 * Creates the host's own components by element name, leaving *out null for an unknown name.
 */
#include "building/HostElements.h"

#include "windows/PageSet.h"

HRESULT CreateHostElement(const std::string& localName, IUnknown** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (localName == "pageset") return CreateAggregatable<PageSet>(nullptr, out);
  return E_FAIL;
}
