#pragma once
// ITypedPropertyBag (slots 3-41) over a PropertyStore, for any interface that
// extends the bag: the project's own bag and the objects of the encoder SDK
// stand-in share it.
#include "foundation/PropertyKinds.h"
#include "foundation/PropertyStore.h"
#include "foundation/RefObject.h"

template <class Face, class... More>
class PropertyBagImpl : public RefObject<Face, More...> {
 public:
  ULONG STDMETHODCALLTYPE GetCount() override { return store_.Count(); }
#define KESTRIN_BAG_PAIR(Name, Type, kind, storage)                                     \
  HRESULT STDMETHODCALLTYPE Get##Name(const char* name, Type* value) override {         \
    return store_.Get(name, kind, value);                                               \
  }                                                                                     \
  HRESULT STDMETHODCALLTYPE Set##Name(const char* name, Type value) override {          \
    return store_.Set(name, kind, &value);                                              \
  }
  KESTRIN_PROPERTY_KINDS(KESTRIN_BAG_PAIR)
#undef KESTRIN_BAG_PAIR
  HRESULT STDMETHODCALLTYPE GetProperty(const char* name, ITypedProperty** property) override {
    return store_.GetProperty(name, property);
  }
  HRESULT STDMETHODCALLTYPE SetProperty(ITypedProperty* property) override {
    return store_.SetProperty(property);
  }
  HRESULT STDMETHODCALLTYPE Remove(const char* name) override { return store_.Remove(name); }
  HRESULT STDMETHODCALLTYPE Enumerate(ITypedPropertyEnumerator** out) override {
    return store_.Enumerate(this, false, out);
  }
  HRESULT STDMETHODCALLTYPE EnumerateBags(ITypedPropertyEnumerator** out) override {
    return store_.Enumerate(this, true, out);
  }
  HRESULT STDMETHODCALLTYPE Clear() override { return store_.Clear(); }

 protected:
  PropertyStore& Store() { return store_; }
  // Whatever interface extends the bag, the object answers as a bag too.
  void* AnswerMore(REFIID iid) override {
    return IsEqualIID(iid, IID_ITypedPropertyBag) ? static_cast<ITypedPropertyBag*>(this) : nullptr;
  }

 private:
  PropertyStore store_;
};
