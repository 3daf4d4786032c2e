/*
 * Answers interface queries from a list filled at run time, so the player can reach objects
 * registered by the previewer.
 */
#include "app/PlayerClientContext.h"

#include <new>

CPlayerClientContext* CPlayerClientContext::Create() { return CreateOwnedObject<CPlayerClientContext>(); }

HRESULT CPlayerClientContext::AddInterface(REFIID iid, IUnknown* face) {
  if (face == nullptr) return E_INVALIDARG;
  try {
    entries_.push_back(Entry{iid, InterfacePtr<IUnknown>(face)});
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CPlayerClientContext::InnerQueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  // The context answers for its own identity; an entry registered as IUnknown is not consulted.
  if (IsEqualIID(iid, IID_IUnknown)) return MultiInterfaceObject::InnerQueryInterface(iid, out);
  // With duplicate ids the entry added first wins.
  for (const Entry& entry : entries_) {
    if (IsEqualIID(entry.iid, iid)) return entry.face->QueryInterface(iid, out);
  }
  *out = nullptr;
  return E_NOINTERFACE;
}
