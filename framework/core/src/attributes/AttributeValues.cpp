#include "core/attributes/AttributeValues.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/com/InterfacePtr.h"
#include "core/com/Result.h"
#include "core/text/TextFormatFlags.h"
#include "interfaces/XmlConfigurable.h"

namespace {

struct AlignWord {
  const char* word;
  unsigned flag;
};

const AlignWord kAlignWords[] = {
    {"left", kTextLeft}, {"right", kTextRight}, {"center", kTextCenter}, {"justify", kTextJustify}};
const AlignWord kVAlignWords[] = {{"bottom", kTextBottom}, {"top", kTextTop}, {"middle", kTextMiddle}};

// Adds the flag of the attribute's word (case-sensitive), or the default
// flag when the attribute is absent; false for an unknown word.
template <size_t N>
bool ReadAlignWord(IKSOXmlElement* element, const char* name, const AlignWord (&words)[N],
                   unsigned defaultFlag, unsigned& flags) {
  ShortString value;
  if (FAILED(GetAttributeString(element, name, value))) {
    flags |= defaultFlag;
    return true;
  }
  for (const AlignWord& word : words) {
    if (std::strcmp(value.c_str(), word.word) == 0) {
      flags |= word.flag;
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<std::string> SplitTokens(const char* text, const char* delimiters) {
  std::vector<std::string> tokens;
  if (!text) return tokens;
  const std::string all(text);
  for (size_t start = all.find_first_not_of(delimiters); start != std::string::npos;) {
    const size_t end = all.find_first_of(delimiters, start);
    tokens.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
    start = end == std::string::npos ? end : all.find_first_not_of(delimiters, end);
  }
  return tokens;
}

HRESULT GetAttributeString(IKSOXmlElement* element, const char* name, ShortString& out) {
  if (!element || !name) return E_INVALIDARG;
  InterfacePtr<IKSOBuffer> value;
  const HRESULT hr = element->GetAttribute(name, value.Receive());
  if (FAILED(hr)) return hr;
  if (!value.IsSet()) return E_FAIL;
  out = reinterpret_cast<const char*>(value->GetBuffer());
  return hr;
}

HRESULT ReadPointAttribute(IKSOXmlElement* element, const char* name, Pair* out) {
  if (!element || !name || !out) return E_INVALIDARG;
  ShortString text;
  const HRESULT hr = GetAttributeString(element, name, text);
  if (FAILED(hr)) return hr;
  std::sscanf(text.c_str(), "%ld,%ld", &out->x, &out->y);
  return hr;
}

AutoInPair FindAutoInPair(const char* text) {
  if (!text) return kNoAuto;
  const char* autoAt = std::strstr(text, "auto");
  if (!autoAt) return kNoAuto;
  const char* comma = std::strchr(text, ',');
  if (!comma || std::strstr(autoAt + 1, "auto")) return kAutoInvalid;
  return autoAt < comma ? kAutoFirst : kAutoSecond;
}

HRESULT ReadSizeAttribute(IKSOXmlElement* element, const char* name, Pair* out) {
  if (!element || !name || !out) return E_INVALIDARG;
  ShortString text;
  const HRESULT hr = GetAttributeString(element, name, text);
  if (FAILED(hr)) return hr;
  switch (FindAutoInPair(text.c_str())) {
    case kNoAuto:
      std::sscanf(text.c_str(), "%ld,%ld", &out->x, &out->y);
      return hr;
    case kAutoFirst:
      out->y = std::atol(std::strchr(text.c_str(), ',') + 1);
      return E_FAIL;
    case kAutoSecond:
      out->x = std::atol(text.c_str());
      return E_FAIL;
    case kAutoInvalid:
      break;
  }
  return E_FAIL;
}

HRESULT ReadIntAttribute(IKSOXmlElement* element, const char* name, int* out) {
  if (!element || !name || !out) return E_INVALIDARG;
  ShortString text;
  const HRESULT hr = GetAttributeString(element, name, text);
  if (FAILED(hr)) return hr;
  if (lstrcmpiA(text.c_str(), "auto") == 0) return E_FAIL;
  *out = std::atoi(text.c_str());
  return hr;
}

HRESULT ReadAlignAttributes(IKSOXmlElement* element, unsigned* flags) {
  if (!flags) return E_INVALIDARG;
  *flags = 0;
  HRESULT result = S_OK;
  if (!ReadAlignWord(element, "align", kAlignWords, kTextLeft, *flags)) result = KSO_E_WRONGSTATE;
  if (!ReadAlignWord(element, "valign", kVAlignWords, kTextTop, *flags)) result = KSO_E_WRONGSTATE;
  return result;
}

bool ParseRegionList(const char* text, RECT* out) {
  if (!text || !out) return false;
  const std::vector<std::string> fields = SplitTokens(text, ",");
  if (fields.size() < 4) return false;
  long values[4];
  for (int i = 0; i < 4; ++i) values[i] = std::atoi(fields[i].c_str());
  *out = {values[0], values[1], values[0] + values[2], values[1] + values[3]};
  return values[2] > 0 && values[3] > 0;
}

HRESULT GetComponentElement(IUnknown* component, IKSOXmlElement** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  InterfacePtr<IXmlConfigurable> configurable;
  if (!component || FAILED(configurable.QueryFrom(component))) return E_FAIL;
  return configurable->GetElement(out);
}

bool ReadBoolAttribute(IKSOXmlElement* element, const char* name, bool fallback) {
  BOOL value = fallback;
  return SUCCEEDED(element->GetAttributeBool(name, &value)) ? value != FALSE : fallback;
}
