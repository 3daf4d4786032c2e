/*
 * Places a filter's own checks between its callers and its stored typed properties. A set call
 * passes through the hook for its kind and reaches the inner bag only if that hook succeeds, while
 * a read goes to the bag without asking the owner. Apply brings in a whole bag of settings,
 * starting with WriteDefaults. Bind has to come before property traffic, because the context and
 * the bag both start out empty.
 */
#pragma once
// The base that gives a prefilter its typed properties: keeps them in an
// inner bag made through the SDK's context, forwards every getter to it and
// runs every setter through the owner's hook for that kind first, so that the
// owner accepts, translates or refuses each property before it is stored.
// QueryInterface, AddRef and Release are the owner's.
#include "core/com/InterfacePtr.h"
#include "prefilter/PrefilterConfig.h"

// Abstract on two counts: the three IUnknown methods and the hooks are left to the derived class,
// which therefore decides identity and lifetime.
class ConfigAgent : public IPrefilterConfig {
 public:
  // Keeps the context and makes the inner bag through it on the first bind.
  HRESULT Bind(IUnknown* context);

  // The methods from here to EnumerateBags number 38 and fill slots 3 to 40 after the three of
  // IUnknown, which puts Apply at 41. The slots come from the interface, so reordering these
  // overrides changes nothing for callers.
  ULONG STDMETHODCALLTYPE GetCount() override;
  HRESULT STDMETHODCALLTYPE GetBool(const char* name, BOOL* value) override;
  HRESULT STDMETHODCALLTYPE SetBool(const char* name, BOOL value) override;
  HRESULT STDMETHODCALLTYPE GetInt32(const char* name, LONG* value) override;
  HRESULT STDMETHODCALLTYPE SetInt32(const char* name, LONG value) override;
  HRESULT STDMETHODCALLTYPE GetUInt32(const char* name, ULONG* value) override;
  HRESULT STDMETHODCALLTYPE SetUInt32(const char* name, ULONG value) override;
  HRESULT STDMETHODCALLTYPE GetInt64(const char* name, LONGLONG* value) override;
  HRESULT STDMETHODCALLTYPE SetInt64(const char* name, LONGLONG value) override;
  HRESULT STDMETHODCALLTYPE GetDouble(const char* name, double* value) override;
  HRESULT STDMETHODCALLTYPE SetDouble(const char* name, double value) override;
  HRESULT STDMETHODCALLTYPE GetString(const char* name, const char** value) override;
  HRESULT STDMETHODCALLTYPE SetString(const char* name, const char* value) override;
  HRESULT STDMETHODCALLTYPE GetInt32Set(const char* name, IInt32Set** value) override;
  HRESULT STDMETHODCALLTYPE SetInt32Set(const char* name, IInt32Set* value) override;
  HRESULT STDMETHODCALLTYPE GetUInt32Set(const char* name, IUInt32Set** value) override;
  HRESULT STDMETHODCALLTYPE SetUInt32Set(const char* name, IUInt32Set* value) override;
  HRESULT STDMETHODCALLTYPE GetValue9(const char* name, ULONG* value) override;
  // The value has the same ULONG type as in SetUInt32 and SetValue13, so only the method name
  // keeps the three kinds apart.
  HRESULT STDMETHODCALLTYPE SetValue9(const char* name, ULONG value) override;
  HRESULT STDMETHODCALLTYPE GetDoubleSet(const char* name, IDoubleSet** value) override;
  HRESULT STDMETHODCALLTYPE SetDoubleSet(const char* name, IDoubleSet* value) override;
  HRESULT STDMETHODCALLTYPE GetInt32Range(const char* name, IInt32Range** value) override;
  HRESULT STDMETHODCALLTYPE SetInt32Range(const char* name, IInt32Range* value) override;
  HRESULT STDMETHODCALLTYPE GetUInt32Range(const char* name, IUInt32Range** value) override;
  HRESULT STDMETHODCALLTYPE SetUInt32Range(const char* name, IUInt32Range* value) override;
  HRESULT STDMETHODCALLTYPE GetValue13(const char* name, ULONG* value) override;
  HRESULT STDMETHODCALLTYPE SetValue13(const char* name, ULONG value) override;
  HRESULT STDMETHODCALLTYPE GetDoubleRange(const char* name, IDoubleRange** value) override;
  HRESULT STDMETHODCALLTYPE SetDoubleRange(const char* name, IDoubleRange* value) override;
  HRESULT STDMETHODCALLTYPE GetObject(const char* name, IUnknown** value) override;
  HRESULT STDMETHODCALLTYPE SetObject(const char* name, IUnknown* value) override;
  HRESULT STDMETHODCALLTYPE GetProperty(const char* name, ITypedProperty** property) override;
  // Takes no separate name, unlike the other setters, and its hook OnSetProperty likewise gets
  // only the property object.
  HRESULT STDMETHODCALLTYPE SetProperty(ITypedProperty* property) override;
  HRESULT STDMETHODCALLTYPE GetBag(const char* name, ITypedPropertyBag** value) override;
  HRESULT STDMETHODCALLTYPE SetBag(const char* name, ITypedPropertyBag* value) override;
  HRESULT STDMETHODCALLTYPE Remove(const char* name) override;
  HRESULT STDMETHODCALLTYPE Enumerate(ITypedPropertyEnumerator** out) override;
  HRESULT STDMETHODCALLTYPE EnumerateBags(ITypedPropertyEnumerator** out) override;
  HRESULT STDMETHODCALLTYPE Apply(ITypedPropertyBag* source) override;

 protected:
  ConfigAgent() = default;
  // Protected, so code holding a ConfigAgent pointer cannot delete it; the object ends through the
  // owner's Release.
  virtual ~ConfigAgent() = default;

  // Lends the pointer without adding a reference; it is null until Bind has made the bag, and a
  // caller that keeps it must take its own reference.
  ITypedPropertyBag* InnerBag() const { return bag_.Get(); }
  IUnknown* Context() const { return context_.Get(); }

  // The owner's hooks, called before a value is stored; a failure keeps the
  // value out of the bag. WriteDefaults runs first in Apply.
  virtual HRESULT WriteDefaults(ITypedPropertyBag* source, ITypedPropertyBag* defaults,
                                ITypedPropertyBag* rejects) = 0;
  // Every hook is pure, so an owner must answer for each kind, even those it merely refuses with a
  // failure code.
  virtual HRESULT OnSetInt(const char* name, LONG value) = 0;
  virtual HRESULT OnSetBool(const char* name, BOOL value) = 0;
  virtual HRESULT OnSetUInt(const char* name, ULONG value) = 0;
  virtual HRESULT OnSetInt64(const char* name, LONGLONG value) = 0;
  virtual HRESULT OnSetDouble(const char* name, double value) = 0;
  virtual HRESULT OnSetInt32Set(const char* name, IInt32Set* value) = 0;
  virtual HRESULT OnSetUInt32Set(const char* name, IUInt32Set* value) = 0;
  virtual HRESULT OnSetValue9(const char* name, ULONG value) = 0;
  virtual HRESULT OnSetDoubleSet(const char* name, IDoubleSet* value) = 0;
  virtual HRESULT OnSetInt32Range(const char* name, IInt32Range* value) = 0;
  virtual HRESULT OnSetUInt32Range(const char* name, IUInt32Range* value) = 0;
  virtual HRESULT OnSetValue13(const char* name, ULONG value) = 0;
  virtual HRESULT OnSetDoubleRange(const char* name, IDoubleRange* value) = 0;
  virtual HRESULT OnSetString(const char* name, const char* value) = 0;
  virtual HRESULT OnSetObject(const char* name, IUnknown* value) = 0;
  virtual HRESULT OnSetProperty(ITypedProperty* property) = 0;
  virtual HRESULT OnSetPropertyBag(const char* name, ITypedPropertyBag* value) = 0;
  virtual HRESULT OnRemoveObject(const char* name) = 0;

 private:
  // The out pointer is untyped so that one template serves getters as different as BOOL* and
  // IInt32Set**; the typed read is left to the callable. The body is not in this header, so only a
  // source file that has it can instantiate this or Set.
  template <class Read>
  HRESULT Get(const char* name, const void* out, const char* failure, Read read);
  // Hook and store come as two callables so that a failing hook can end the call before the bag is
  // touched.
  template <class Hook, class Store>
  HRESULT Set(const char* name, const char* failure, Hook hook, Store store);
  // Handles a single property together with the bag it came from.
  HRESULT SetFromSource(ITypedPropertyBag* source, ITypedProperty* property);

  // Declared before bag_, so on destruction the bag is released first and the context that made it
  // afterwards.
  InterfacePtr<IUnknown> context_;
  InterfacePtr<ITypedPropertyBag> bag_;
  // Kept per agent, not per source bag, to match the rule that Apply takes settings once.
  bool applied_ = false;
};
