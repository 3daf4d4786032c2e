#pragma once
// The encoder's preferences as actors read and write them: integers and
// booleans by section and key.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(CLSID_PreferencesHandler, 0xBB9A2051, 0x71A5, 0x11D5, 0x93, 0x64, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinPreferences, 0xDAA012C1, 0x6FD6, 0x11D5, 0x93, 0x64, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);

struct IKestrinPreferences : IUnknown {
  // 3, 4: a failure when the key is missing; the value is then unchanged.
  virtual HRESULT STDMETHODCALLTYPE GetInt(const char* section, const char* key, long* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBool(const char* section, const char* key, BOOL* value) = 0;
  // 5, 6: store the value under the section and key.
  virtual HRESULT STDMETHODCALLTYPE SetInt(const char* section, const char* key, long value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetBool(const char* section, const char* key, BOOL value) = 0;
};

OSTREL_INTERFACE_ID(IKestrinPreferences, IID_IKestrinPreferences);
