/*
 * Gives a component size limits read from its element and keeps its configured size within them.
 * Configure starts each limit from a default, here the current size, lets the attribute replace
 * it, then clamps and stores the size.
 */
#include "core/components/ComponentBase.h"

#include <algorithm>

#include "core/attributes/AttributeReader.h"

HRESULT ComponentBase::Configure(IKSOXmlElement* element) {
  const HRESULT hr = VisualComponent::Configure(element);
  if (SUCCEEDED(hr)) {
    AttributeReader reader = GetAttributeReader(element);
    GetDefaultMinSize(&minimum_);
    ReadLimit(reader, "minsize", &minimum_);
    GetDefaultMaxSize(&maximum_);
    ReadLimit(reader, "maxsize", &maximum_);
  }
  // Runs even when the base Configure failed, against the limits already held.
  SIZE size{};
  GetSize(&size);
  if (ClampSize(&size)) StoreSize(size);
  return hr;
}

void ComponentBase::ReadLimit(AttributeReader& reader, const char* name, SIZE* limit) {
  Pair pair{limit->cx, limit->cy};
  reader.ReadSize(name, &pair);
  *limit = {pair.x, pair.y};
}

long ComponentBase::ClampSize(SIZE* size) {
  if (!size) return 0;
  const bool within = size->cx >= minimum_.cx && size->cx <= maximum_.cx && size->cy >= minimum_.cy &&
                      size->cy <= maximum_.cy;
  if (within) return 0;
  size->cx = std::max(minimum_.cx, std::min(size->cx, maximum_.cx));
  // The minimum is applied last and wins when limits cross: minimum 50, maximum 40 and size 45
  // give 50.
  size->cy = std::max(minimum_.cy, std::min(size->cy, maximum_.cy));
  return 1;
}

HRESULT ComponentBase::GetDefaultMinSize(SIZE* size) {
  return GetSize(size);
}

HRESULT ComponentBase::GetDefaultMaxSize(SIZE* size) {
  return GetSize(size);
}

HRESULT ComponentBase::GetMinSize(SIZE* size) {
  if (size) *size = minimum_;
  return S_OK;
}

HRESULT ComponentBase::GetMaxSize(SIZE* size) {
  if (size) *size = maximum_;
  return S_OK;
}
