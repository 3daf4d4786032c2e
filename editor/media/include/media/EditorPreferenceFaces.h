#pragma once
// The editor's preferences faces: reading and writing settings of one
// identity, setting it up again and walking its subkeys.
#include <unknwn.h>

#include "core/com/Guid.h"
#include "interfaces/Buffer.h"

namespace editor {

OSTREL_MAKER_GUID(IID_IKSOPreferences, 0x00000500);
OSTREL_MAKER_GUID(IID_IKSOPreferencesSetup, 0x00000503);
OSTREL_MAKER_GUID(IID_IKSOPreferenceEnumerator, 0x00000504);

struct IKSOPreferenceEnumerator;

struct IKSOPreferences : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Read(const char* name, IKSOBuffer** out) = 0;   // 3
  virtual HRESULT STDMETHODCALLTYPE Write(const char* name, IKSOBuffer* value) = 0;  // 4
  // 0x80040009 when no store can be made.
  virtual HRESULT STDMETHODCALLTYPE Init(const char* company, const char* product, int major, int minor) = 0;  // 5
  // The company's shared settings ("TaviShared", 0.0).
  virtual HRESULT STDMETHODCALLTYPE InitShared(const char* company) = 0;  // 6
};

struct IKSOPreferencesSetup : IUnknown {
  // A new enumerator over the remembered identity; E_FAIL and null when none can be made.
  virtual HRESULT STDMETHODCALLTYPE CreateEnumerator(IKSOPreferenceEnumerator** out) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE Reopen(const char* company, const char* product, int major, int minor) = 0;  // 4
};

struct IKSOPreferenceEnumerator : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE EnterSubkey(const char* name) = 0;                  // 3
  virtual HRESULT STDMETHODCALLTYPE LeaveSubkey() = 0;                                  // 4
  virtual HRESULT STDMETHODCALLTYPE EnumSubkey(DWORD index, IKSOBuffer** out) = 0;      // 5
  virtual HRESULT STDMETHODCALLTYPE Read(const char* name, IKSOBuffer** out) = 0;       // 6
};

}  // namespace editor

OSTREL_INTERFACE_ID(editor::IKSOPreferences, editor::IID_IKSOPreferences);
OSTREL_INTERFACE_ID(editor::IKSOPreferencesSetup, editor::IID_IKSOPreferencesSetup);
OSTREL_INTERFACE_ID(editor::IKSOPreferenceEnumerator, editor::IID_IKSOPreferenceEnumerator);
