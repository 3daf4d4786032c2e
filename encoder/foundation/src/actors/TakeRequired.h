#pragma once
// A face an actor cannot work without, taken from the control it attaches
// to under the face's own id.
#include <windows.h>

#include "core/com/InterfacePtr.h"

template <class Interface>
HRESULT TakeRequired(IUnknown* control, REFIID iid, InterfacePtr<Interface>* face) {
  if (!control) return E_INVALIDARG;
  return control->QueryInterface(iid, reinterpret_cast<void**>(face->Receive()));
}
