#pragma once
// Readers of layout attribute values: texts, pairs ("%ld,%ld", where a half
// may be "auto"), integers, alignment words and region lists.
#include <windows.h>

#include <string>
#include <vector>

#include "core/text/ShortString.h"
#include "interfaces/XmlElement.h"

// Two numbers: x and y, or width and height.
struct Pair {
  long x = 0;
  long y = 0;
};

// Where "auto" stands in a pair text.
enum AutoInPair : int {
  kAutoFirst = 0,   // the first half (before the comma) is "auto"
  kAutoSecond = 1,  // the second half is "auto"
  kAutoInvalid = 2, // "auto" twice, or no comma
  kNoAuto = 3,
};

// The fields of a text between any of the delimiters; empty fields are
// skipped, as strtok does.
std::vector<std::string> SplitTokens(const char* text, const char* delimiters);

// A whole text as one decimal number of the 32-bit range: an optional sign
// and digits, white space allowed around it. False for anything else ("12abc",
// "", "4000000000"); the out is then untouched.
bool ParseWholeNumber(const char* text, long* out);
// Two such numbers separated by one comma; false (out untouched) otherwise.
bool ParseWholePair(const char* text, Pair* out);
// One finite number, the whole text but for surrounding blanks: "12abc",
// "nan" and "inf" are none.
bool ParseWholeDouble(const char* text, double* out);

// What the pair readers return for a text that is neither a pair nor one of
// the "auto" forms: the caller keeps its value, and may report it.
inline constexpr HRESULT kUnreadableValue = DISP_E_TYPEMISMATCH;

// The attribute's text (element slot 21); the element's failure when absent.
HRESULT GetAttributeString(IKSOXmlElement* element, const char* name, ShortString& out);

// "%ld,%ld" into the pair; the read's result, kUnreadableValue for a text that
// is no pair. E_INVALIDARG for a null argument.
HRESULT ReadPointAttribute(IKSOXmlElement* element, const char* name, Pair* out);
AutoInPair FindAutoInPair(const char* text);
// Both halves and S_OK without "auto"; with one "auto" half the other half
// is stored and the result is E_FAIL, so callers that test it treat the pair
// as not given; "auto" and "auto,auto" store nothing and give E_FAIL. Any other text
// stores nothing and gives kUnreadableValue.
HRESULT ReadSizeAttribute(IKSOXmlElement* element, const char* name, Pair* out);
// The number of the text; "auto" (any case) gives E_FAIL and a text that is
// no number kUnreadableValue, both leaving the value.
HRESULT ReadIntAttribute(IKSOXmlElement* element, const char* name, int* out);
// The number of the text (ParseWholeDouble); kUnreadableValue for a text that
// is none, leaving the value; the element's failure when absent.
HRESULT ReadDoubleAttribute(IKSOXmlElement* element, const char* name, double* out);
// A boolean attribute; `fallback` when it is absent or no boolean.
bool ReadBoolAttribute(IKSOXmlElement* element, const char* name, bool fallback);

// "align" (left, right, center, justify; default left) and "valign" (top,
// bottom, middle; default top) as TextFormatFlags. An unknown word gives
// 0x80040009 and no flag of its kind.
HRESULT ReadAlignAttributes(IKSOXmlElement* element, unsigned* flags);

// "x,y,width,height" into {x, y, x + width, y + height}; true only with four
// numbers and a positive width and height.
bool ParseRegionList(const char* text, RECT* out);

// The element a component was configured from. E_FAIL when it is not configurable.
HRESULT GetComponentElement(IUnknown* component, IKSOXmlElement** out);
