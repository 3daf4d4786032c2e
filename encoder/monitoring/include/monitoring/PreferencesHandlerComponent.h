#pragma once
// The preferences handler as a component (CLSID_PreferencesHandler): the face
// of the one store that a host service shares among every window manager, the
// log receiver and the job engine. Whichever call comes first loads the file.
// QueryInterface answers IUnknown and IKestrinPreferences only.
#include "foundation/RefObject.h"
#include "kestrin/KestrinPreferences.h"
#include "monitoring/PreferencesHandler.h"

class PreferencesHandlerComponent final : public StandardRefObject<IKestrinPreferences> {
 public:
  HRESULT STDMETHODCALLTYPE Load(BOOL saveOnRelease) override { return store_.Load(saveOnRelease != FALSE); }
  HRESULT STDMETHODCALLTYPE Save() override { return store_.Save(); }
  HRESULT STDMETHODCALLTYPE GetString(const char* section, const char* key, std::string* value) override {
    return store_.GetString(section, key, value);
  }
  HRESULT STDMETHODCALLTYPE SetString(const char* section, const char* key, const char* value) override {
    return store_.SetString(section, key, value);
  }
  HRESULT STDMETHODCALLTYPE GetInt(const char* section, const char* key, long* value) override {
    return store_.GetInt(section, key, value);
  }
  HRESULT STDMETHODCALLTYPE SetInt(const char* section, const char* key, long value) override {
    return store_.SetInt(section, key, value);
  }
  HRESULT STDMETHODCALLTYPE GetBool(const char* section, const char* key, BOOL* value) override {
    return store_.GetBool(section, key, value);
  }
  HRESULT STDMETHODCALLTYPE SetBool(const char* section, const char* key, BOOL value) override {
    return store_.SetBool(section, key, value);
  }
  HRESULT STDMETHODCALLTYPE GetFloat(const char* section, const char* key, float* value) override {
    return store_.GetFloat(section, key, value);
  }
  HRESULT STDMETHODCALLTYPE SetFloat(const char* section, const char* key, float value) override {
    return store_.SetFloat(section, key, value);
  }
  HRESULT STDMETHODCALLTYPE GetText(const char* section, const char* key, ITextObject** value) override;
  HRESULT STDMETHODCALLTYPE SetText(const char* section, const char* key, ITextObject* value) override;

  // The creator of the component-table row; an outer object is refused.
  static HRESULT Create(IUnknown* outer, REFIID iid, void** out);

 private:
  PreferencesHandler store_;
};
