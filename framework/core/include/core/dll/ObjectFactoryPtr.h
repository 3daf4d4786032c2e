#pragma once
// A holder of the IKSOObjectFactory of some object (a site, a context), which
// falls back to the object broker's root factory when it holds none.
#include "core/com/InterfacePtr.h"
#include "interfaces/ObjectFactory.h"

class ObjectFactoryPtr {
 public:
  ObjectFactoryPtr() = default;
  // The source's factory; none when the source does not answer it.
  explicit ObjectFactoryPtr(IUnknown* source) { Assign(source); }

  // Replaces the held factory by the object's; whether one is held now.
  bool Assign(IUnknown* object);

  // Creates the class through the held factory, or the broker's root without
  // one, and hands it out as `iid`. With an outer object the class is
  // aggregated and its inner IUnknown handed out (`iid` must be IUnknown).
  // E_INVALIDARG for a null out; 0x80040009 when there is no factory at all.
  HRESULT CreateInstance(REFCLSID clsid, IUnknown* outer, REFIID iid, void** out);

  IKSOObjectFactory* Get() const { return factory_.Get(); }

 private:
  InterfacePtr<IKSOObjectFactory> factory_;
};

// The same through a temporary holder of the site's factory.
HRESULT CreateObjectFromSite(IUnknown* site, REFCLSID clsid, IUnknown* outer, REFIID iid, void** out);
