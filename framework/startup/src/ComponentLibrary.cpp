#include "startup/ComponentLibrary.h"

#include <new>

#include "startup/ComponentDescription.h"
#include "startup/FactoryObjects.h"

namespace {
constexpr char kNotice[] = "Copyright (c) the Ostrel authors. All rights reserved.";
constexpr char kMoreInfo[] = "";
}  // namespace

HRESULT ComponentLibrary::FinalConstruct() {
  try {
    table_.Load(definition_.table);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT ComponentLibrary::GetPluginInfo(BOOL* loadMultiple, const char** description, const char** notice,
                                        const char** moreInfo, ULONG* version) {
  if (loadMultiple) *loadMultiple = TRUE;
  if (description) *description = definition_.description;
  if (notice) *notice = kNotice;
  if (moreInfo) *moreInfo = kMoreInfo;
  if (version) *version = definition_.version;
  return S_OK;
}

HRESULT ComponentLibrary::InitPlugin(IUnknown* context) {
  if (!context) return E_INVALIDARG;
  return factory_.QueryFrom(context);
}

int ComponentLibrary::GetComponentCount() {
  return table_.Count();
}

const char* ComponentLibrary::GetLibraryName() {
  return definition_.libraryName;
}

HRESULT ComponentLibrary::DescribeComponent(int ordinal, IKSOPropertyList** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  const ComponentRegistrationRow* row = table_.ClassRow(ordinal);
  if (!factory_.IsSet() || !row) return E_FAIL;
  return DescribeClassRow(factory_.Get(), *row, out);
}

HRESULT ComponentLibrary::CreateComponent(const CLSID* classId, IUnknown** out, IUnknown* outer) {
  if (!classId) return E_INVALIDARG;
  const ComponentCreator create = table_.FindCreator(*classId);
  if (!create) {
    if (out) *out = nullptr;
    return E_FAIL;
  }
  return create(outer, out);
}

HRESULT ComponentLibrary::GetNamespace(IKSOBuffer** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!factory_.IsSet()) return E_FAIL;
  return CreateTextBuffer(factory_.Get(), kOstrelNamespace, out);
}
