/*
 * Turns the text of XML attributes into numbers, pairs, alignment flags, rectangles and booleans.
 * The readers for points, sizes, ints and doubles fetch the text with GetAttributeString and pass
 * it to a strict ParseWhole function. They keep two outcomes apart: a failed read returns its own
 * HRESULT, while text that does not parse returns kUnreadableValue. For sizes and ints, "auto"
 * comes back as E_FAIL, which leaves the choice of value to the caller. ParseRegionList is looser
 * and takes its numbers through atoi.
 */
#include "core/attributes/AttributeValues.h"

#include <cmath>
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
  // An unknown word adds no flag at all, not even the default one.
  return false;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text between first and last without the white space around it.
std::string Trimmed(const char* first, const char* last) {
  while (first < last && IsBlank(*first)) ++first;
  while (last > first && IsBlank(last[-1])) --last;
  return std::string(first, last);
}

// Accepts an optional sign and at least one digit, nothing else, within -2147483648..2147483647.
// `out` is written only on success.
bool ParseNumber(const std::string& text, long* out) {
  size_t at = 0;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  const size_t digits = at;
  long long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    // The limit is one above the largest positive value so that "-2147483648" gets through the
    // loop; "+2147483648" is refused by the range check below. Stopping here also keeps `value`
    // from overflowing, however many digits follow.
    if (value > 2147483648LL) return false;  // past the range whatever the sign
  }
  // The first test refuses "" and a lone "-", the second refuses trailing text as in "12px".
  if (at == digits || at != text.size()) return false;
  if (text[0] == '-') value = -value;
  if (value < -2147483647LL - 1 || value > 2147483647LL) return false;
  *out = static_cast<long>(value);
  return true;
}

// One half of a pair text: "auto" when it is exactly that word.
bool IsAutoHalf(const char* first, const char* last) { return Trimmed(first, last) == "auto"; }

}  // namespace

bool ParseWholeNumber(const char* text, long* out) {
  if (!text || !out) return false;
  return ParseNumber(Trimmed(text, text + std::strlen(text)), out);
}

bool ParseWholeDouble(const char* text, double* out) {
  if (!text || !out) return false;
  const std::string trimmed = Trimmed(text, text + std::strlen(text));
  // Decimal only: strtod would also take "0x10" as 16, and "inf" or "nan".
  if (trimmed.empty() || trimmed.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
  char* end = nullptr;
  const double value = std::strtod(trimmed.c_str(), &end);
  // The character filter above still lets through texts such as "1e" or "1-2", where strtod stops
  // early and `end` is not at the terminator. "1e999" is read to its end but overflows to
  // infinity, so it needs the isfinite test.
  if (*end != '\0' || !std::isfinite(value)) return false;
  *out = value;
  return true;
}

// Splits at the first comma, so " 10 , 20 " gives x = 10 and y = 20, while "1,2,3" fails because
// "2,3" is no number. Both halves go into a local pair first, so `out` stays untouched when the
// second one fails.
bool ParseWholePair(const char* text, Pair* out) {
  if (!text || !out) return false;
  const char* comma = std::strchr(text, ',');
  if (!comma) return false;
  Pair pair;
  if (!ParseNumber(Trimmed(text, comma), &pair.x)) return false;
  if (!ParseNumber(Trimmed(comma + 1, text + std::strlen(text)), &pair.y)) return false;
  *out = pair;
  return true;
}

// A run of delimiters counts as one, so empty fields vanish: "1,,2" split on "," gives "1" and
// "2". Callers that count fields cannot tell a missing field from a shorter list.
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
  // A read can succeed without delivering a buffer; that counts as a failure, since the next line
  // dereferences it.
  if (!value.IsSet()) return E_FAIL;
  out = reinterpret_cast<const char*>(value->GetBuffer());
  return hr;
}

namespace {

// The attribute's text through `parse` into *out: the read's result, or
// kUnreadableValue (out untouched) when the text does not parse.
template <class T>
HRESULT ReadParsedAttribute(IKSOXmlElement* element, const char* name, T* out, bool (*parse)(const char*, T*)) {
  if (!element || !name || !out) return E_INVALIDARG;
  ShortString text;
  const HRESULT hr = GetAttributeString(element, name, text);
  if (FAILED(hr)) return hr;
  // The read's own success code is passed on instead of a plain S_OK.
  return parse(text.c_str(), out) ? hr : kUnreadableValue;
}

}  // namespace

HRESULT ReadPointAttribute(IKSOXmlElement* element, const char* name, Pair* out) {
  return ReadParsedAttribute(element, name, out, &ParseWholePair);
}

// Reports only where "auto" occurs, not whether it fills its half: "autox,5" still gives
// kAutoFirst, and ReadSizeAttribute then rejects it with IsAutoHalf.
AutoInPair FindAutoInPair(const char* text) {
  if (!text) return kNoAuto;
  const char* autoAt = std::strstr(text, "auto");
  if (!autoAt) return kNoAuto;
  const char* comma = std::strchr(text, ',');
  // "auto" without a comma and "auto,auto" both land here; ReadSizeAttribute sorts them out after
  // its switch.
  if (!comma || std::strstr(autoAt + 1, "auto")) return kAutoInvalid;
  return autoAt < comma ? kAutoFirst : kAutoSecond;
}

// E_FAIL does not mean that nothing was written. "auto,20" sets y to 20, leaves x alone and
// returns E_FAIL, so a caller that wants a default for the "auto" half has to put it in `out`
// beforehand.
HRESULT ReadSizeAttribute(IKSOXmlElement* element, const char* name, Pair* out) {
  if (!element || !name || !out) return E_INVALIDARG;
  ShortString text;
  const HRESULT hr = GetAttributeString(element, name, text);
  if (FAILED(hr)) return hr;
  const char* first = text.c_str();
  const char* comma = std::strchr(first, ',');
  const char* end = first + std::strlen(first);
  // `comma` may be null here, but kAutoFirst and kAutoSecond are returned only for text with a
  // comma, so those two cases can use it unchecked.
  switch (FindAutoInPair(first)) {
    case kNoAuto:
      return ParseWholePair(first, out) ? hr : kUnreadableValue;
    case kAutoFirst:
      if (!IsAutoHalf(first, comma) || !ParseWholeNumber(Trimmed(comma + 1, end).c_str(), &out->y)) {
        return kUnreadableValue;
      }
      return E_FAIL;
    case kAutoSecond:
      if (!IsAutoHalf(comma + 1, end) || !ParseWholeNumber(Trimmed(first, comma).c_str(), &out->x)) {
        return kUnreadableValue;
      }
      return E_FAIL;
    case kAutoInvalid:
      break;
  }
  // "auto" alone and "auto,auto" leave both halves to the caller; any other
  // text with "auto" in it is no pair.
  const bool bothAuto = comma ? IsAutoHalf(first, comma) && IsAutoHalf(comma + 1, end) : IsAutoHalf(first, end);
  return bothAuto ? E_FAIL : kUnreadableValue;
}

HRESULT ReadIntAttribute(IKSOXmlElement* element, const char* name, int* out) {
  if (!element || !name || !out) return E_INVALIDARG;
  ShortString text;
  const HRESULT hr = GetAttributeString(element, name, text);
  if (FAILED(hr)) return hr;
  // Unlike in a size pair, "auto" is matched here in any letter case.
  if (lstrcmpiA(text.c_str(), "auto") == 0) return E_FAIL;
  // ParseWholeNumber keeps the value within 32 bits, so the cast to int below loses nothing.
  long value = 0;
  if (!ParseWholeNumber(text.c_str(), &value)) return kUnreadableValue;
  *out = static_cast<int>(value);
  return hr;
}

HRESULT ReadDoubleAttribute(IKSOXmlElement* element, const char* name, double* out) {
  return ReadParsedAttribute(element, name, out, &ParseWholeDouble);
}

// Both axes are read even when the first word is unknown, so the caller still gets the usable one:
// align="middle" with valign="top" leaves kTextTop in the flags and returns KSO_E_WRONGSTATE.
HRESULT ReadAlignAttributes(IKSOXmlElement* element, unsigned* flags) {
  if (!flags) return E_INVALIDARG;
  *flags = 0;
  HRESULT result = S_OK;
  if (!ReadAlignWord(element, "align", kAlignWords, kTextLeft, *flags)) result = KSO_E_WRONGSTATE;
  if (!ReadAlignWord(element, "valign", kVAlignWords, kTextTop, *flags)) result = KSO_E_WRONGSTATE;
  return result;
}

// Reads left, top, width and height and stores edges: "10,20,30,40" becomes {10, 20, 40, 60}.
// Fields after the fourth are ignored.
bool ParseRegionList(const char* text, RECT* out) {
  if (!text || !out) return false;
  const std::vector<std::string> fields = SplitTokens(text, ",");
  if (fields.size() < 4) return false;
  long values[4];
  for (int i = 0; i < 4; ++i) values[i] = std::atoi(fields[i].c_str());
  *out = {values[0], values[1], values[0] + values[2], values[1] + values[3]};
  // The rectangle has already been written at this point, so on false `out` may hold an empty or
  // inverted one.
  return values[2] > 0 && values[3] > 0;
}

HRESULT GetComponentElement(IUnknown* component, IKSOXmlElement** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  InterfacePtr<IXmlConfigurable> configurable;
  if (!component || FAILED(configurable.QueryFrom(component))) return E_FAIL;
  return configurable->GetElement(out);
}

// `element` must not be null. A failed read gives `fallback`.
bool ReadBoolAttribute(IKSOXmlElement* element, const char* name, bool fallback) {
  BOOL value = fallback;
  return SUCCEEDED(element->GetAttributeBool(name, &value)) ? value != FALSE : fallback;
}
