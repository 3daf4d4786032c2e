/*
 * Creates SDK objects by class id, looking up the row in the class table and calling the creator
 * that fits the request; an unknown id or an empty slot gives E_FAIL.
 */
#include "jobs/JobFactory.h"

#include "jobs/SdkClasses.h"

HRESULT JobFactory::Create(IKVJobFactory** out) {
  if (!out) return E_POINTER;
  return HandOut(MakeRef<IKVJobFactory, JobFactory>(), out);
}

HRESULT JobFactory::CreateInstance(REFCLSID clsid, IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  const SdkClass* row = FindSdkClass(clsid);
  return row && row->create ? row->create(out) : E_FAIL;
}

HRESULT JobFactory::CreateFromProperties(REFCLSID clsid, ITypedPropertyBag* settings, IUnknown** out,
                                         ULONG flag, ULONG) {
  if (!out) return E_POINTER;
  *out = nullptr;
  const SdkClass* row = FindSdkClass(clsid);
  // A creator that reads the flag goes first; for other classes the flag is dropped.
  if (row && row->createFromFlagged) return row->createFromFlagged(settings, flag, out);
  return row && row->createFrom ? row->createFrom(settings, out) : E_FAIL;
}
