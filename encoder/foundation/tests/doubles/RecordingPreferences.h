/*
 * Keeps preferences as strings in one map, whatever type they were set with. The typed setters
 * format their value and go through SetString; the typed getters go through GetString and parse
 * what they find, so a value may be written as one type and read as another. Load and Save do
 * nothing, and the values last as long as the object.
 */
#pragma once
// The encoder preferences for tests: texts by section and key in memory, read
// back typed. A missing key fails and leaves the value unchanged (a float
// reads 0.0); only IUnknown and IKestrinPreferences are answered.
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "core/com/AggregatableObject.h"
#include "core/text/TextFunctions.h"
#include "kestrin/KestrinPreferences.h"

class RecordingPreferences final : public MultiInterfaceObject<IKestrinPreferences> {
 public:
  HRESULT STDMETHODCALLTYPE Load(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Save() override { return S_OK; }

  HRESULT STDMETHODCALLTYPE GetString(const char* section, const char* key, std::string* value) override {
    const auto found = values_.find({section, key});
    if (found == values_.end()) return E_FAIL;
    *value = found->second;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetString(const char* section, const char* key, const char* value) override {
    values_[{section, key}] = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetInt(const char* section, const char* key, long* value) override {
    std::string text;
    const HRESULT hr = GetString(section, key, &text);
    // Text that does not start with a number reads as 0 and still succeeds; "12px" reads as 12.
    if (SUCCEEDED(hr)) *value = std::atol(text.c_str());
    return hr;
  }
  HRESULT STDMETHODCALLTYPE SetInt(const char* section, const char* key, long value) override {
    return SetString(section, key, std::to_string(value).c_str());
  }
  HRESULT STDMETHODCALLTYPE GetBool(const char* section, const char* key, BOOL* value) override {
    std::string text;
    const HRESULT hr = GetString(section, key, &text);
    // Only the exact text "true" counts, so a key set to 1 through SetInt reads as FALSE.
    if (SUCCEEDED(hr)) *value = text == "true";
    return hr;
  }
  HRESULT STDMETHODCALLTYPE SetBool(const char* section, const char* key, BOOL value) override {
    return SetString(section, key, value ? "true" : "false");
  }
  HRESULT STDMETHODCALLTYPE GetFloat(const char* section, const char* key, float* value) override {
    // Succeeds even for a missing key, so callers cannot tell it from a stored zero by the result.
    std::string text;
    *value = SUCCEEDED(GetString(section, key, &text)) ? std::strtof(text.c_str(), nullptr) : 0.0f;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetFloat(const char* section, const char* key, float value) override {
    // Six decimals are kept: 0.5 is stored as "0.500000", and 0.0000001 as "0.000000", which reads
    // back as 0.
    return SetString(section, key, std::to_string(value).c_str());
  }
  HRESULT STDMETHODCALLTYPE GetText(const char* section, const char* key, ITextObject** value) override {
    std::string text;
    const HRESULT hr = GetString(section, key, &text);
    // A text is made even when the key is missing, so the caller then gets an empty text along
    // with the failure. A failure to make the text takes precedence over the lookup's result.
    const HRESULT made = CreateTextFromString(text.c_str(), value);
    return FAILED(made) ? made : hr;
  }
  HRESULT STDMETHODCALLTYPE SetText(const char* section, const char* key, ITextObject* value) override {
    ShortString text;
    const HRESULT hr = TextToShortString(value, text);
    // A text that cannot be converted leaves any earlier value in place.
    return FAILED(hr) ? hr : SetString(section, key, text.c_str());
  }

  bool Has(const char* section, const char* key) const { return values_.count({section, key}) != 0; }

 private:
  std::map<std::pair<std::string, std::string>, std::string> values_;
};
