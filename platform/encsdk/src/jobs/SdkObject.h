#pragma once
// The base of the SDK's job-model objects: a typed bag that stores its
// settings in files and snapshots, and tells its class for reading them back.
#include "foundation/PropertyBagImpl.h"
#include "jobmodel/SettingsFiles.h"
#include "settings/SettingsStorage.h"

template <class Face, class... Extra>
class SdkObject : public PropertyBagImpl<Face, IKestrinSettingsFile, ISettingsSerialize, ISdkObject, Extra...> {
 public:
  HRESULT STDMETHODCALLTYPE Save(const char* path, IUnknown* visitor) override {
    return SaveSettingsFile(this, path, visitor);
  }
  HRESULT STDMETHODCALLTYPE Load(const char* path, ULONG) override { return LoadSettingsFile(this, path); }
  HRESULT STDMETHODCALLTYPE Read(IKSOBuffer* buffer, ULONG, ULONG) override {
    return ReadSettingsBuffer(this, buffer);
  }
  HRESULT STDMETHODCALLTYPE Write(IKSOBuffer* buffer, ULONG) override {
    return WriteSettingsBuffer(this, buffer);
  }
  HRESULT STDMETHODCALLTYPE SwapSettings(ISdkObject* other) override {
    if (!other || !IsEqualCLSID(other->ClassId(), this->ClassId())) return E_INVALIDARG;
    // One class id is one C++ class of this DLL.
    auto& same = static_cast<SdkObject&>(*other);
    this->Store().Swap(same.Store());
    SwapMore(same);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetHeld(std::vector<HeldList>* lists) override {
    if (!lists) return E_POINTER;
    lists->clear();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PutHeld(std::vector<HeldList>* lists) override {
    return lists && lists->empty() ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE Loaded() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetStoredBag(ITypedPropertyBag** bag) override {
    if (!bag) return E_POINTER;
    *bag = static_cast<ITypedPropertyBag*>(this);
    (*bag)->AddRef();
    return S_OK;
  }

 protected:
  // Settings a class holds beside its bag; `other` is of this class.
  virtual void SwapMore(SdkObject& other) {}
};
