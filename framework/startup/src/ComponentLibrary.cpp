/*
 * Serves the component classes of a plug-in definition to the host. FinalConstruct loads the
 * registration table, and the lookups by ordinal or class id go to it. InitPlugin supplies the
 * object factory: until then DescribeComponent and GetNamespace fail, while counting and creating
 * components work without it. One template covers two creator signatures, whose difference the
 * CallCreator overloads hide.
 */
#include "startup/ComponentLibrary.h"

#include <new>

#include "startup/ComponentDescription.h"
#include "startup/FactoryObjects.h"

namespace {
constexpr char kNotice[] = "Copyright (c) the Ostrel authors. All rights reserved.";
constexpr char kMoreInfo[] = "";

HRESULT CallCreator(ComponentCreator create, IUnknown* outer, IUnknown** out) {
  return create(outer, out);
}

// This kind of creator takes an interface id as well; asking for IUnknown makes both kinds give
// the same result.
HRESULT CallCreator(InterfaceCreator create, IUnknown* outer, IUnknown** out) {
  return create(outer, IID_IUnknown, reinterpret_cast<void**>(out));
}
}  // namespace

template <class Creator>
HRESULT ComponentLibraryOf<Creator>::FinalConstruct() {
  try {
    table_.Load(definition_.table);
  } catch (const std::bad_alloc&) {
    // Running out of memory becomes an HRESULT here, so that the exception does not reach a caller
    // who only checks results.
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

template <class Creator>
HRESULT ComponentLibraryOf<Creator>::GetPluginInfo(BOOL* loadMultiple, const char** description, const char** notice,
                                        const char** moreInfo, ULONG* version) {
  // Each out pointer is optional. The texts are handed out as pointers, not copies, so the caller
  // must not free them.
  if (loadMultiple) *loadMultiple = TRUE;
  if (description) *description = definition_.description;
  if (notice) *notice = kNotice;
  if (moreInfo) *moreInfo = kMoreInfo;
  if (version) *version = definition_.version;
  return S_OK;
}

template <class Creator>
HRESULT ComponentLibraryOf<Creator>::InitPlugin(IUnknown* context) {
  if (!context) return E_INVALIDARG;
  return factory_.QueryFrom(context);
}

template <class Creator>
int ComponentLibraryOf<Creator>::GetComponentCount() {
  return table_.Count();
}

template <class Creator>
const char* ComponentLibraryOf<Creator>::GetLibraryName() {
  return definition_.libraryName;
}

template <class Creator>
HRESULT ComponentLibraryOf<Creator>::DescribeComponent(int ordinal, IKSOPropertyList** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  const RegistrationRow<Creator>* row = table_.ClassRow(ordinal);
  if (!factory_.IsSet() || !row) return E_FAIL;
  return DescribeClassRow(factory_.Get(), *row, out);
}

template <class Creator>
HRESULT ComponentLibraryOf<Creator>::CreateComponent(const CLSID* classId, IUnknown** out, IUnknown* outer) {
  if (!classId) return E_INVALIDARG;
  const Creator create = table_.FindCreator(*classId);
  if (!create) {
    if (out) *out = nullptr;
    return E_FAIL;
  }
  return CallCreator(create, outer, out);
}

template <class Creator>
HRESULT ComponentLibraryOf<Creator>::GetNamespace(IKSOBuffer** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!factory_.IsSet()) return E_FAIL;
  return CreateTextBuffer(factory_.Get(), kOstrelNamespace, out);
}

// The member bodies are defined in this source file, so both instantiations are made here; another
// creator type would need its own line or fail to link.
template class ComponentLibraryOf<ComponentCreator>;
template class ComponentLibraryOf<InterfaceCreator>;
