/*
 * Gives access to the preferences of one company, product and version. Open records that identity,
 * and Read, Write and CreateHandle then build a new store from it on each call, so no store is
 * kept between calls. Until an Open has succeeded, those three return KSO_E_WRONGSTATE.
 */
#include "foundation/PreferencesObject.h"

#include <new>

#include "core/Result.h"
#include "foundation/ByteBuffer.h"

ULONG PreferencesHandle::Release() {
  // The count is kept in a local because the member is gone after the delete.
  const ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

HRESULT PreferencesObject::Create(IKSOPreferences** out) {
  if (!out) return E_POINTER;
  auto* object = new (std::nothrow) PreferencesObject();
  *out = object;
  if (!object) return E_OUTOFMEMORY;
  // The caller receives the object with this one reference.
  object->AddRef();
  return S_OK;
}

std::unique_ptr<RegistryPreferenceStore> PreferencesObject::MakeStore() const {
  auto store = std::unique_ptr<RegistryPreferenceStore>(new (std::nothrow) RegistryPreferenceStore());
  // A store that refuses the identity, for instance because its key path is too long, is dropped,
  // so callers have only null to test for.
  if (store && FAILED(store->Init(company_.c_str(), product_.c_str(), major_, minor_, shared_))) store.reset();
  return store;
}

// The identity is overwritten even when the call fails, so a failed Open also ends an earlier
// successful one. The store made here only tests the identity and is thrown away; no registry key
// is opened, and success does not mean that one exists.
HRESULT PreferencesObject::Open(const char* company, const char* product, int major, int minor, bool shared) {
  company_ = company ? company : "";
  product_ = product ? product : "";
  major_ = major;
  minor_ = minor;
  shared_ = shared;
  opened_ = company && product && MakeStore() != nullptr;
  return opened_ ? S_OK : KSO_E_WRONGSTATE;
}

HRESULT PreferencesObject::OpenShared(const char* company, const char* product, int major, int minor) {
  return Open(company, product, major, minor, true);
}

HRESULT PreferencesObject::OpenUser(const char* company, const char* product, int major, int minor) {
  return Open(company, product, major, minor, false);
}

HRESULT PreferencesObject::OpenCompanyShared(const char* company) {
  return Open(company, "TaviShared", 0, 0, true);
}

HRESULT PreferencesObject::OpenCompanyUser(const char* company) {
  return Open(company, "TaviShared", 0, 0, false);
}

HRESULT PreferencesObject::CreateHandle(PreferencesHandle** handle) {
  if (!handle) return E_POINTER;
  *handle = nullptr;
  if (!opened_) return KSO_E_WRONGSTATE;
  // The handle owns a store of its own, so a later Open with another identity does not redirect
  // it.
  auto store = MakeStore();
  if (!store) return E_FAIL;
  *handle = new (std::nothrow) PreferencesHandle(std::move(store));
  return *handle ? S_OK : E_FAIL;
}

HRESULT PreferencesObject::Read(const char* name, IKSOBuffer** text) {
  if (!text) return E_POINTER;
  *text = nullptr;
  auto store = opened_ ? MakeStore() : nullptr;
  if (!store) return KSO_E_WRONGSTATE;
  std::string value;
  const HRESULT hr = store->Read(name, value);
  if (FAILED(hr)) return hr;
  // The size counts the terminator. A preference that is not stored comes back as a one-byte
  // buffer holding just that.
  return ByteBuffer::CreateCopy(reinterpret_cast<const BYTE*>(value.c_str()), static_cast<ULONG>(value.size() + 1),
                                text);
}

HRESULT PreferencesObject::Write(const char* name, const char* text) {
  auto store = opened_ ? MakeStore() : nullptr;
  return store ? store->Write(name, text) : KSO_E_WRONGSTATE;
}
