#include "core/components/NativeControlBase.h"

#include "core/attributes/AttributeReader.h"

namespace {

// The pair attribute over *limit; a half given as "auto" keeps its value, as
// does a missing or unreadable attribute (which is reported).
void ReadLimit(AttributeReader& reader, const char* name, SIZE* limit) {
  Pair pair{limit->cx, limit->cy};
  reader.ReadSize(name, &pair);
  *limit = {pair.x, pair.y};
}

}  // namespace

HRESULT NativeControlBase::Configure(IKSOXmlElement* element) {
  const HRESULT hr = NativeWindowBase::Configure(element);
  if (element) ReadSizeLimits(element);
  return hr;
}

void NativeControlBase::ReadSizeLimits(IKSOXmlElement* element) {
  AttributeReader reader = GetAttributeReader(element);
  GetDefaultMinSize(&minimum_);
  ReadLimit(reader, "minsize", &minimum_);
  GetDefaultMaxSize(&maximum_);
  ReadLimit(reader, "maxsize", &maximum_);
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
