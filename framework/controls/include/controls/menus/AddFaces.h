#pragma once
// Adds interface faces to an aggregatable class: every face's IUnknown slots
// reach the one primary table, and InnerQueryInterface answers the added
// faces before the base's.
#include "core/com/AggregatableObject.h"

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
    return Base::InnerQueryInterface(iid, out);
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
