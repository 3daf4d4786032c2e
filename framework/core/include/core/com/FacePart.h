#pragma once
// A part of an aggregatable object that wears some of its owner's faces: the
// part's IUnknown slots reach the owner's, so the part has no identity or
// reference count of its own and lives as long as its owner.
#include <windows.h>
#include <unknwn.h>

template <class... Faces>
class FacePart : public Faces... {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return owner_->QueryInterface(iid, out); }
  ULONG STDMETHODCALLTYPE AddRef() override { return owner_->AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return owner_->Release(); }

  FacePart(const FacePart&) = delete;
  FacePart& operator=(const FacePart&) = delete;

 protected:
  // `owner`: the owner's IUnknown (not held).
  explicit FacePart(IUnknown* owner) : owner_(owner) {}
  ~FacePart() = default;

  IUnknown* const owner_;
};
