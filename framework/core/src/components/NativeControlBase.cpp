#include "core/components/NativeControlBase.h"

#include "core/attributes/AttributeValues.h"

namespace {

// The pair attribute over *limit; a half given as "auto" keeps its value, as
// does a missing attribute.
void ReadLimit(IKSOXmlElement* element, const char* name, SIZE* limit) {
  Pair pair{limit->cx, limit->cy};
  ReadSizeAttribute(element, name, &pair);
  *limit = {pair.x, pair.y};
}

}  // namespace

HRESULT NativeControlBase::Configure(IKSOXmlElement* element) {
  const HRESULT hr = NativeWindowBase::Configure(element);
  if (element) ReadSizeLimits(element);
  return hr;
}

void NativeControlBase::ReadSizeLimits(IKSOXmlElement* element) {
  GetDefaultMinSize(&minimum_);
  ReadLimit(element, "minsize", &minimum_);
  GetDefaultMaxSize(&maximum_);
  ReadLimit(element, "maxsize", &maximum_);
}

HRESULT NativeControlBase::GetDefaultMinSize(SIZE* size) {
  return GetSize(size);
}

HRESULT NativeControlBase::GetDefaultMaxSize(SIZE* size) {
  return GetDefaultMinSize(size);
}

HRESULT NativeControlBase::GetMinSize(SIZE* size) {
  if (size) *size = minimum_;
  return S_OK;
}

HRESULT NativeControlBase::GetMaxSize(SIZE* size) {
  if (size) *size = maximum_;
  return S_OK;
}
