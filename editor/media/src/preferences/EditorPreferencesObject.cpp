/*
 * Holds named preference values for one company, product and version by passing each read and
 * write on to a store opened by Init. Until an Init or Reopen has opened a store, Read and Write
 * answer KSO_E_WRONGSTATE. The names and version are kept too, because each enumerator gets a
 * store of its own opened from them instead of sharing this object's.
 */
#include "media/EditorPreferencesObject.h"

#include "core/com/Result.h"

namespace editor {

namespace {

// The object created through the aggregatable protocol, as its face `Face`.
template <class Object, class Face>
Face* CreateAs() {
  IUnknown* object = nullptr;
  if (FAILED(CreateAggregatable<Object>(nullptr, &object))) return nullptr;
  Face* face = nullptr;
  object->QueryInterface(IidOf<Face>(), reinterpret_cast<void**>(&face));
  // QueryInterface took a reference for the face, so dropping the first one leaves the caller as
  // sole owner. If the face was refused, this Release destroys the object and null is returned.
  object->Release();
  return face;
}

}  // namespace

HRESULT PreferencesObject::Create(IKSOPreferences** out) {
  if (out == nullptr) return E_POINTER;
  *out = CreateAs<PreferencesObject, IKSOPreferences>();
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT PreferencesObject::Read(const char* name, IKSOBuffer** out) {
  if (!store_) {
    if (out != nullptr) *out = nullptr;
    return KSO_E_WRONGSTATE;
  }
  return store_->Read(name, out);
}

HRESULT PreferencesObject::Write(const char* name, IKSOBuffer* value) {
  return store_ ? store_->Write(name, value) : KSO_E_WRONGSTATE;
}

HRESULT PreferencesObject::Init(const char* company, const char* product, int major, int minor) {
  company_ = company != nullptr ? company : "";
  product_ = product != nullptr ? product : "";
  major_ = major;
  minor_ = minor;
  store_ = CreatePreferenceStore(company_.c_str(), product_.c_str(), major_, minor_);
  return store_ ? S_OK : KSO_E_WRONGSTATE;
}

HRESULT PreferencesObject::InitShared(const char* company) {
  return Init(company, RegistryPreferenceStore::kSharedProduct, 0, 0);
}

HRESULT PreferencesObject::CreateEnumerator(IKSOPreferenceEnumerator** out) {
  if (out == nullptr) return E_POINTER;
  *out = PreferenceEnumerator::Create(CreatePreferenceStore(company_.c_str(), product_.c_str(), major_, minor_));
  return *out != nullptr ? S_OK : E_FAIL;
}

HRESULT PreferencesObject::Reopen(const char* company, const char* product, int major, int minor) {
  // Init would free the old store only after opening the new one; resetting here closes it first.
  store_.reset();
  Init(company, product, major, minor);
  return S_OK;
}

IKSOPreferenceEnumerator* PreferenceEnumerator::Create(std::unique_ptr<RegistryPreferenceStore> store) {
  if (!store) return nullptr;
  auto* enumerator = CreateAs<PreferenceEnumerator, IKSOPreferenceEnumerator>();
  // The enumerator owns the store from here on. If creating it failed, the store is freed with the
  // parameter.
  if (enumerator != nullptr) static_cast<PreferenceEnumerator*>(enumerator)->store_ = std::move(store);
  return enumerator;
}

}  // namespace editor
