#pragma once
// The IUnknown of a small object with one interface: an interlocked count
// that starts at 0 (the creator adds the first reference) and deletes the
// object when it drops back to 0.
#include <unknwn.h>

#include <atomic>

#include "core/Guid.h"

template <class Interface>
class RefCountedObject : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IidOf<Interface>())) {
      *out = static_cast<Interface*>(this);
      this->AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = --refs_;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

 protected:
  RefCountedObject() = default;
  virtual ~RefCountedObject() = default;
  RefCountedObject(const RefCountedObject&) = delete;
  RefCountedObject& operator=(const RefCountedObject&) = delete;

  LONG RefCount() const { return refs_.load(); }

 private:
  std::atomic<LONG> refs_{0};
};
