/*
 * Keeps the latest object delivered for a request, whatever status came with it.
 */
#include "preview/ObjectReceiver.h"

CObjectReceiver* CObjectReceiver::Create() { return CreateOwnedObject<CObjectReceiver>(); }

HRESULT STDMETHODCALLTYPE CObjectReceiver::ObjectReady(HRESULT, IUnknown* object) {
  object_ = InterfacePtr<IUnknown>(object);
  return S_OK;
}
