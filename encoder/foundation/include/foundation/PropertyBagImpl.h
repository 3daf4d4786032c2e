/*
 * Turns the typed calls of a property bag into calls on one store held inside the object. Each
 * getter and setter adds a kind constant to the name and value, and the store's result goes back
 * to the caller unchanged. No checks or locking happen at this level.
 */
#pragma once
// ITypedPropertyBag (slots 3-41) over a PropertyStore, for any interface that
// extends the bag: the project's own bag and the objects of the encoder SDK
// stand-in share it.
#include "foundation/PropertyStore.h"
#include "foundation/RefObject.h"

template <class Face, class... More>
class PropertyBagImpl : public RefObject<Face, More...> {
 public:
  ULONG STDMETHODCALLTYPE GetCount() override { return store_.Count(); }
// Both directions hand the store a pointer to Type, so for String it gets the address of a const
// char*. A setter's pointer refers to its own parameter and is dead once the call returns.
#define KESTRIN_BAG_PAIR(Name, Type, kind)                                              \
  HRESULT STDMETHODCALLTYPE Get##Name(const char* name, Type* value) override {         \
    return store_.Get(name, kind, value);                                               \
  }                                                                                     \
  HRESULT STDMETHODCALLTYPE Set##Name(const char* name, Type value) override {          \
    return store_.Set(name, kind, &value);                                              \
  }
  // Type and kind must stay matched: UInt32, Value9 and Value13 all carry a ULONG, and only the
  // kind tells them apart.
  KESTRIN_BAG_PAIR(Bool, BOOL, kPropertyBool)
  KESTRIN_BAG_PAIR(Int32, LONG, kPropertyInt32)
  KESTRIN_BAG_PAIR(UInt32, ULONG, kPropertyUInt32)
  KESTRIN_BAG_PAIR(Int64, LONGLONG, kPropertyInt64)
  KESTRIN_BAG_PAIR(Double, double, kPropertyDouble)
  KESTRIN_BAG_PAIR(String, const char*, kPropertyString)
  KESTRIN_BAG_PAIR(Int32Set, IInt32Set*, kPropertyInt32Set)
  KESTRIN_BAG_PAIR(UInt32Set, IUInt32Set*, kPropertyUInt32Set)
  KESTRIN_BAG_PAIR(Value9, ULONG, kPropertyValue9)
  KESTRIN_BAG_PAIR(DoubleSet, IDoubleSet*, kPropertyDoubleSet)
  KESTRIN_BAG_PAIR(Int32Range, IInt32Range*, kPropertyInt32Range)
  KESTRIN_BAG_PAIR(UInt32Range, IUInt32Range*, kPropertyUInt32Range)
  KESTRIN_BAG_PAIR(Value13, ULONG, kPropertyValue13)
  KESTRIN_BAG_PAIR(DoubleRange, IDoubleRange*, kPropertyDoubleRange)
  KESTRIN_BAG_PAIR(Object, IUnknown*, kPropertyObject)
  KESTRIN_BAG_PAIR(Bag, ITypedPropertyBag*, kPropertyBag)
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
    // The flag is the sole difference from Enumerate, which passes false.
    return store_.Enumerate(this, true, out);
  }
  HRESULT STDMETHODCALLTYPE Clear() override { return store_.Clear(); }

 protected:
  // Lets derived classes reach the properties directly, without passing through the virtual
  // setters or any override of them.
  PropertyStore& Store() { return store_; }

 private:
  PropertyStore store_;
};
