#pragma once
// The registration table of the SDK's classes: how the factory makes each.
#include "core/com/InterfacePtr.h"
#include "jobmodel/TypedPropertyBag.h"

struct SdkClass {
  const GUID* clsid;
  // A new object for factory slot 3; null when the class is not made empty.
  HRESULT (*create)(IUnknown** out);
  // A new object from a bag for factory slot 4; null when not made that way.
  HRESULT (*createFrom)(ITypedPropertyBag* settings, IUnknown** out);
  // A new object to read stored settings into.
  HRESULT (*createBlank)(IUnknown** out);
  // For slot 4 in place of `createFrom` when the class reads the flag.
  HRESULT (*createFromFlagged)(ITypedPropertyBag* settings, ULONG flag, IUnknown** out) = nullptr;
};

// The row of a class id, or null.
const SdkClass* FindSdkClass(REFCLSID clsid);
