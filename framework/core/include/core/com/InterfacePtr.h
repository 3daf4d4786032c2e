#pragma once
// A holder of one interface pointer: null, or holding exactly one reference.
#include <unknwn.h>

#include <utility>

#include "core/com/Guid.h"

template <class Interface>
class InterfacePtr {
 public:
  InterfacePtr() = default;
  // Takes a reference of its own on the pointer.
  explicit InterfacePtr(Interface* pointer) : pointer_(pointer) {
    if (pointer_) pointer_->AddRef();
  }
  InterfacePtr(const InterfacePtr& other) : InterfacePtr(other.pointer_) {}
  InterfacePtr(InterfacePtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ~InterfacePtr() { Release(); }

  InterfacePtr& operator=(const InterfacePtr& other) {
    if (pointer_ != other.pointer_) {
      if (other.pointer_) other.pointer_->AddRef();
      Interface* old = std::exchange(pointer_, other.pointer_);
      if (old) old->Release();
    }
    return *this;
  }
  InterfacePtr& operator=(InterfacePtr&& other) noexcept {
    if (this != &other) {
      Release();
      pointer_ = std::exchange(other.pointer_, nullptr);
    }
    return *this;
  }

  // Takes over a reference the caller already owns, such as an out parameter's.
  static InterfacePtr Adopt(Interface* pointer) {
    InterfacePtr holder;
    holder.pointer_ = pointer;
    return holder;
  }

  // Releases the held pointer and gives its address to receive an out
  // parameter, which arrives with the reference this holder then owns.
  Interface** Receive() {
    Release();
    return &pointer_;
  }

  // Replaces the held pointer by the object's answer to this interface's id;
  // null (and the query's failure) when it does not answer.
  HRESULT QueryFrom(IUnknown* object) {
    Release();
    if (!object) return E_POINTER;
    return object->QueryInterface(IidOf<Interface>(), reinterpret_cast<void**>(&pointer_));
  }

  // The pointer with a reference for the caller, or null.
  HRESULT CopyTo(Interface** out) const {
    if (!out) return E_POINTER;
    AddRefTo(out);
    return S_OK;
  }
  // The same into an out parameter of a base interface, such as IUnknown.
  template <class Base>
  void AddRefTo(Base** out) const {
    *out = pointer_;
    if (pointer_) pointer_->AddRef();
  }

  void Release() { ReleaseAndClear(); }
  // Releases and clears; returns what the release returned (0 when empty).
  ULONG ReleaseAndClear() {
    Interface* old = std::exchange(pointer_, nullptr);
    return old ? old->Release() : 0;
  }

  bool IsSet() const { return pointer_ != nullptr; }
  Interface* Get() const { return pointer_; }
  Interface* operator->() const { return pointer_; }

 private:
  Interface* pointer_ = nullptr;
};
