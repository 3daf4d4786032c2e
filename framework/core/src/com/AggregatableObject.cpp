#include "core/com/AggregatableObject.h"

#include <new>

// The non-delegating IUnknown of an aggregated object. It has its own count;
// when that reaches 0 the owner is deleted directly: an aggregated object's
// Shutdown is not run, its outer object has already let go of everything.
class InnerUnknown final : public IUnknown {
 public:
  explicit InnerUnknown(AggregatableObject* owner) : owner_(owner) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    return owner_->InnerQueryInterface(iid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = --refs_;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

 private:
  ~InnerUnknown() { owner_->Destroy(1); }

  std::atomic<LONG> refs_{0};
  AggregatableObject* owner_;
};

HRESULT AggregatableObject::QueryInterface(REFIID iid, void** out) {
  return outer_ ? outer_->QueryInterface(iid, out) : InnerQueryInterface(iid, out);
}

ULONG AggregatableObject::AddRef() {
  return outer_ ? outer_->AddRef() : InnerAddRef();
}

ULONG AggregatableObject::Release() {
  return outer_ ? outer_->Release() : InnerRelease();
}

void AggregatableObject::Destroy(unsigned flags) {
  if (flags & 1) {
    delete this;
  } else {
    this->~AggregatableObject();
  }
}

HRESULT AggregatableObject::GetInnerUnknown(IUnknown* outer, IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (refs_.load() != 0) return E_FAIL;
  if (outer) {
    auto* inner = new (std::nothrow) InnerUnknown(this);
    if (!inner) return E_OUTOFMEMORY;
    outer_ = outer;
    inner->AddRef();
    inner_ = inner;
    *out = inner;
    return S_OK;
  }
  void* self = nullptr;
  const HRESULT hr = InnerQueryInterface(IID_IUnknown, &self);
  if (FAILED(hr)) return hr;
  inner_ = static_cast<IUnknown*>(self);
  *out = inner_;
  return S_OK;
}

ULONG AggregatableObject::InnerAddRef() {
  return static_cast<ULONG>(++refs_);
}

ULONG AggregatableObject::InnerRelease() {
  const LONG left = --refs_;
  if (left > 0) return static_cast<ULONG>(left);
  // A reference taken and given back while the object shuts down (a window
  // message routed to a component as it gives back its windows) must not
  // destroy it a second time: the count stays far above 0 from here on.
  refs_ = kDestroying;
  Shutdown();
  Destroy(1);
  return 0;
}

HRESULT AggregatableObject::FinalConstruct() {
  return S_OK;
}

void AggregatableObject::Shutdown() {}

HRESULT AggregatableObject::Answer(void* face, void** out) {
  if (!out) return E_POINTER;
  *out = face;
  if (!face) return E_NOINTERFACE;
  static_cast<IUnknown*>(face)->AddRef();
  return S_OK;
}
