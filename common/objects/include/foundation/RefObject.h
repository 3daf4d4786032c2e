#pragma once
// The object model of the foundation's objects: one interlocked reference
// count that starts at 0 (the creator adds the first reference), and
// QueryInterface answering IUnknown and the listed interfaces only. A null
// out place gives E_POINTER; any other id gives E_FAIL and leaves the out
// place alone, which callers of the job-model objects rely on. Objects of the
// broker's interface family answer as COM does: StandardRefObject.
#include <unknwn.h>

#include <atomic>
#include <new>

#include "core/com/Guid.h"
#include "core/com/InterfacePtr.h"

template <class First, class... Rest>
class RefObject : public First, public Rest... {
 public:
  RefObject(const RefObject&) = delete;
  RefObject& operator=(const RefObject&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    void* face = nullptr;
    if (IsEqualIID(iid, IID_IUnknown)) {
      face = static_cast<IUnknown*>(static_cast<First*>(this));
    } else if (!(Match<First>(iid, &face) || (Match<Rest>(iid, &face) || ...))) {
      face = AnswerMore(iid);
    }
    if (!face) return UnknownInterface(out);
    AddRef();
    *out = face;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  RefObject() = default;
  virtual ~RefObject() = default;
  // Further interfaces a class answers beyond the listed ones; null for none.
  virtual void* AnswerMore(REFIID) { return nullptr; }
  // The answer to an id that no interface of the object has.
  virtual HRESULT UnknownInterface(void**) { return E_FAIL; }
  ULONG RefCount() const { return refs_.load(); }

 private:
  template <class Face>
  bool Match(REFIID iid, void** face) {
    if (!IsEqualIID(iid, IidOf<Face>())) return false;
    *face = static_cast<Face*>(this);
    return true;
  }

  std::atomic<ULONG> refs_{0};
};

// An object that answers an unknown id with E_NOINTERFACE and a null out place.
template <class... Faces>
class StandardRefObject : public RefObject<Faces...> {
 protected:
  HRESULT UnknownInterface(void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
};

// A new object held by the one reference of the returned holder.
template <class Face, class T, class... Args>
InterfacePtr<Face> MakeRef(Args&&... args) {
  T* object = new (std::nothrow) T(static_cast<Args&&>(args)...);
  return InterfacePtr<Face>(object);
}

// Hands a held pointer out with a reference for the caller.
template <class Face, class Out>
HRESULT HandOut(const InterfacePtr<Face>& held, Out** out) {
  if (!out) return E_POINTER;
  if (!held.IsSet()) return E_OUTOFMEMORY;
  held.AddRefTo(out);
  return S_OK;
}
