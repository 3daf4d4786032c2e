#pragma once
// Registry preferences for other components: open an identity (company,
// product, version; shared or per user), then read and write its texts.
#include <unknwn.h>

#include "core/Guid.h"
#include "interfaces/Buffer.h"

OSTREL_MAKER_GUID(IID_IKSOPreferences, 0x00000504);

class PreferencesHandle;

struct IKSOPreferences : IUnknown {
  // Each keeps the identity; 0x80040009 when no store can be made for it.
  virtual HRESULT STDMETHODCALLTYPE OpenShared(const char* company, const char* product, int major,
                                               int minor) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE OpenUser(const char* company, const char* product, int major,
                                             int minor) = 0;  // 4
  // The company's preferences of every product.
  virtual HRESULT STDMETHODCALLTYPE OpenCompanyShared(const char* company) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE OpenCompanyUser(const char* company) = 0;    // 6
  // A new handle owning a store of the kept identity, with one reference.
  virtual HRESULT STDMETHODCALLTYPE CreateHandle(PreferencesHandle** handle) = 0;  // 7
  // The text with its terminating NUL.
  virtual HRESULT STDMETHODCALLTYPE Read(const char* name, IKSOBuffer** text) = 0;  // 8
  virtual HRESULT STDMETHODCALLTYPE Write(const char* name, const char* text) = 0;  // 9
};

OSTREL_INTERFACE_ID(IKSOPreferences, IID_IKSOPreferences);
