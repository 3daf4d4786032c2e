#pragma once
// The encoder's preferences: typed reads and writes by section and key on the
// one shared preferences file. Every window manager, the log receiver and the
// job engine call these slots, so their order and argument types are fixed.
#include <unknwn.h>

#include <string>

#include "core/com/Guid.h"
#include "interfaces/TextObject.h"

OSTREL_GUID(CLSID_PreferencesHandler, 0xBB9A2051, 0x71A5, 0x11D5, 0x93, 0x64, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinPreferences, 0xDAA012C1, 0x6FD6, 0x11D5, 0x93, 0x64, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);

// Section and key are NUL-terminated; a null one, or a null out place, gives
// E_POINTER and changes nothing. A get that fails leaves its out place alone.
struct IKestrinPreferences : IUnknown {
  // 3: reads the file once; later calls return the first result. A non-zero
  // flag writes the settings back when the last reference goes.
  virtual HRESULT STDMETHODCALLTYPE Load(BOOL saveOnRelease) = 0;
  virtual HRESULT STDMETHODCALLTYPE Save() = 0;  // 4
  // 5: E_FAIL when neither a value nor a built-in default exists.
  virtual HRESULT STDMETHODCALLTYPE GetString(const char* section, const char* key, std::string* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetString(const char* section, const char* key, const char* value) = 0;  // 6
  // 7, 9: E_FAIL when the key is missing.
  virtual HRESULT STDMETHODCALLTYPE GetInt(const char* section, const char* key, long* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetInt(const char* section, const char* key, long value) = 0;  // 8
  virtual HRESULT STDMETHODCALLTYPE GetBool(const char* section, const char* key, BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetBool(const char* section, const char* key, BOOL value) = 0;  // 10
  // 11: a missing key reads as 0.0 and succeeds.
  virtual HRESULT STDMETHODCALLTYPE GetFloat(const char* section, const char* key, float* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetFloat(const char* section, const char* key, float value) = 0;  // 12
  // 13: GetString's result; the text is made in any case, "" when that failed.
  virtual HRESULT STDMETHODCALLTYPE GetText(const char* section, const char* key, ITextObject** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetText(const char* section, const char* key, ITextObject* value) = 0;  // 14
};

OSTREL_INTERFACE_ID(IKestrinPreferences, IID_IKestrinPreferences);
