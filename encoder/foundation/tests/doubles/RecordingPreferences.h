#pragma once
// The encoder preferences for tests: integers and booleans by section and
// key in memory. A missing key fails and leaves the value unchanged; only
// IUnknown and IKestrinPreferences are answered.
#include <map>
#include <string>
#include <utility>

#include "core/com/AggregatableObject.h"
#include "kestrin/KestrinPreferences.h"

class RecordingPreferences final : public MultiInterfaceObject<IKestrinPreferences> {
 public:
  HRESULT STDMETHODCALLTYPE GetInt(const char* section, const char* key, long* value) override {
    const auto found = values_.find({section, key});
    if (found == values_.end()) return E_FAIL;
    *value = found->second;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetBool(const char* section, const char* key, BOOL* value) override {
    long stored = 0;
    const HRESULT hr = GetInt(section, key, &stored);
    if (SUCCEEDED(hr)) *value = stored != 0;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE SetInt(const char* section, const char* key, long value) override {
    values_[{section, key}] = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetBool(const char* section, const char* key, BOOL value) override {
    return SetInt(section, key, value ? 1 : 0);
  }

  bool Has(const char* section, const char* key) const { return values_.count({section, key}) != 0; }

 private:
  std::map<std::pair<std::string, std::string>, long> values_;
};
