#pragma once
// The root of every multi-interface object: one identity and one reference
// count for all of an object's interfaces, and aggregation into an outer object.
#include <windows.h>

#include <atomic>
#include <new>
#include <type_traits>

#include "core/com/Guid.h"

// The primary interface table. Its slot order (0-9) is shared by every object
// class of the system, so it is declared here in full and never reordered.
class AggregatableObject : public IUnknown {
 public:
  // Slots 0-2 delegate to the outer object when aggregated.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // Slot 3: the deleting destructor; bit 0 of flags frees the memory.
  virtual void STDMETHODCALLTYPE Destroy(unsigned flags);
  // Slot 4: hands out the object once, as its controlling or inner IUnknown.
  virtual HRESULT STDMETHODCALLTYPE GetInnerUnknown(IUnknown* outer, IUnknown** out);
  // Slot 5: the non-delegating QueryInterface each class answers.
  virtual HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) = 0;
  virtual ULONG STDMETHODCALLTYPE InnerAddRef();    // slot 6
  virtual ULONG STDMETHODCALLTYPE InnerRelease();   // slot 7
  virtual HRESULT STDMETHODCALLTYPE FinalConstruct();  // slot 8
  // Slot 9: runs once, on the last release of an object that is not aggregated;
  // classes release the interfaces and services they hold here.
  virtual void STDMETHODCALLTYPE Shutdown();

  // The outer object, or null when not aggregated.
  IUnknown* Outer() const { return outer_; }
  // The count before destruction; for the creation protocol.
  LONG RefCount() const { return refs_.load(); }

 protected:
  AggregatableObject() = default;
  virtual ~AggregatableObject() = default;
  AggregatableObject(const AggregatableObject&) = delete;
  AggregatableObject& operator=(const AggregatableObject&) = delete;

  // Answers `iid` with `face` (AddRef'd through it), or clears *out and says
  // E_NOINTERFACE when `face` is null. InnerQueryInterface implementations use it.
  static HRESULT Answer(void* face, void** out);

 private:
  template <class T>
  friend HRESULT CreateAggregatable(IUnknown* outer, IUnknown** out);

  static constexpr LONG kDestroying = 0x3FFFFFFF;

  std::atomic<LONG> refs_{0};
  IUnknown* outer_ = nullptr;
  IUnknown* inner_ = nullptr;  // this object, or the separate InnerUnknown
};

// Adds interface faces to an aggregatable class: every face's IUnknown slots
// reach the one primary table, and InnerQueryInterface answers the added faces
// before the base's (the root answers IUnknown alone). Faces answered under
// another id, or by a part or only in some states, stay in a short override
// of InnerQueryInterface that falls back to this one.
template <class Base, class... Faces>
class AddFaces : public Base, public Faces... {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    return AggregatableObject::QueryInterface(iid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return AggregatableObject::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return AggregatableObject::Release(); }

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    void* face = nullptr;
    if ((Match<Faces>(iid, &face) || ...)) return AggregatableObject::Answer(face, out);
    if constexpr (std::is_same_v<Base, AggregatableObject>) {
      if (IsEqualIID(iid, IID_IUnknown)) face = static_cast<AggregatableObject*>(this);
      return AggregatableObject::Answer(face, out);
    } else {
      return Base::InnerQueryInterface(iid, out);
    }
  }

 protected:
  using Base::Base;

 private:
  template <class Face>
  bool Match(REFIID iid, void** face) {
    if (!IsEqualIID(iid, IidOf<Face>())) return false;
    *face = static_cast<Face*>(this);
    return true;
  }
};

// A multi-interface object implementing `Faces...` on the aggregatable root.
template <class... Faces>
class MultiInterfaceObject : public AddFaces<AggregatableObject, Faces...> {};

// The creator protocol: construct, run FinalConstruct under a temporary
// reference, then hand the object out once through GetInnerUnknown. A failed
// FinalConstruct or hand-out deletes the object and returns the failure.
template <class T>
HRESULT CreateAggregatable(IUnknown* outer, IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  T* object = new (std::nothrow) T();
  if (!object) return E_OUTOFMEMORY;
  AggregatableObject* root = object;
  root->refs_.fetch_add(1);
  HRESULT hr = root->FinalConstruct();
  root->refs_.fetch_sub(1);
  if (SUCCEEDED(hr)) hr = root->GetInnerUnknown(outer, out);
  if (FAILED(hr)) root->Destroy(1);
  return hr;
}

// The same for an object that is not aggregated, handed back typed with one
// reference for the caller; null when it cannot be made.
template <class T>
T* CreateOwnedObject() {
  IUnknown* unknown = nullptr;
  if (FAILED(CreateAggregatable<T>(nullptr, &unknown))) return nullptr;
  return static_cast<T*>(static_cast<AggregatableObject*>(unknown));
}
