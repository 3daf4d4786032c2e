/*
 * Reads typed attributes of one layout element and reports unusable ones to the component's site.
 * The readers returning int give 1 on success, or 0 with the out value untouched, so a caller can
 * preset a default; a null out merely checks the attribute. reportMissing governs only reports of
 * a failed read: a value that was read but cannot be used is reported regardless.
 */
#include "core/attributes/AttributeReader.h"

#include "core/attributes/ColorParsing.h"
#include "core/components/SiteLookups.h"

// Turns a read's HRESULT into the readers' 1 or 0. Any failure counts as missing, including the
// E_INVALIDARG used for a null element or name.
int AttributeReader::Read(HRESULT readResult, const char* name, bool reportMissing) {
  if (SUCCEEDED(readResult)) return 1;
  if (reportMissing) ReportMissing(name);
  return 0;
}

int AttributeReader::ReadColor(const char* name, COLORREF* out, bool reportMissing) {
  ShortString text;
  if (!Read(GetAttributeString(element_.Get(), name, text), name, reportMissing)) return 0;
  COLORREF color = 0;
  // Parsed into a local, so a bad colour leaves the caller's value alone.
  if (FAILED(ParseColor(text.c_str(), &color))) {
    ReportInvalidValue(name);
    return 0;
  }
  if (out) *out = color;
  return 1;
}

int AttributeReader::ReadBool(const char* name, BOOL* out, bool reportMissing) {
  BOOL value = FALSE;
  const HRESULT hr = element_.IsSet() && name ? element_->GetAttributeBool(name, &value) : E_INVALIDARG;
  // A text that is no boolean ("maybe") fails the element's read like an
  // absent attribute, but is the writer's mistake to hear about.
  if (FAILED(hr) && element_.IsSet() && name && element_->HasAttribute(name) == S_OK) {
    ReportInvalidValue(name);
    return 0;
  }
  // A failure that gets this far was not confirmed as a present attribute, so it is treated as
  // missing.
  if (!Read(hr, name, reportMissing)) return 0;
  if (out) *out = value;
  return 1;
}

int AttributeReader::ReadInt(const char* name, long* out, bool reportMissing) {
  ShortString text;
  if (!Read(GetAttributeString(element_.Get(), name, text), name, reportMissing)) return 0;
  // The element's typed read takes a leading number ("12abc" as 12); only a
  // text that is one number whole is a value.
  long value = 0;
  long checked = 0;
  // Both parses must agree: "12" gives 12 twice and passes, while "12abc" is refused by the first
  // test and the typed read is never made.
  if (!ParseWholeNumber(text.c_str(), &checked) || FAILED(element_->GetAttributeInt(name, &value)) ||
      value != checked) {
    ReportInvalidValue(name);
    return 0;
  }
  if (out) *out = value;
  return 1;
}

int AttributeReader::ReadIntInto(const char* name, int* out, bool reportMissing) {
  long value = 0;
  if (!ReadInt(name, &value, reportMissing)) return 0;
  // long and int are both 32 bits wide on Windows, so the cast loses nothing.
  if (out) *out = static_cast<int>(value);
  return 1;
}

int AttributeReader::ReadString(const char* name, ShortString* out, bool reportMissing) {
  ShortString text;
  if (!Read(GetAttributeString(element_.Get(), name, text), name, reportMissing)) return 0;
  if (out) *out = text;
  return 1;
}

int AttributeReader::ReadText(const char* name, TextRef* out, bool reportMissing) {
  InterfacePtr<ITextObject> text;
  const HRESULT hr =
      element_.IsSet() && name ? element_->GetAttributeText(name, text.Receive()) : E_INVALIDARG;
  if (!Read(hr, name, reportMissing)) return 0;
  if (out) *out = TextRef(text.Get());
  return 1;
}

int AttributeReader::ReadImage(const char* name, long* out, bool reportMissing) {
  ShortString imageName;
  if (!ReadString(name, &imageName, reportMissing)) return 0;
  long id = -1;
  const HRESULT found = FindImageWithReason(site_.Get(), imageName.c_str(), &id);
  if (FAILED(found)) {
    // Reported even when reportMissing is false, because the attribute is there and only its image
    // could not be found; the lookup's result goes into the detail.
    ReportComponentError(site_.Get(), "Image not found - ", ImageNotFoundDetail(imageName.c_str(), found).c_str());
    return 0;
  }
  if (out) *out = id;
  return 1;
}

int AttributeReader::ReadPair(const char* name, Pair* out, bool reportMissing) {
  ShortString text;
  if (!ReadString(name, &text, reportMissing)) return 0;
  Pair pair;
  if (!ParseWholePair(text.c_str(), &pair)) {
    ReportInvalidValue(name);
    return 0;
  }
  if (out) *out = pair;
  return 1;
}

HRESULT AttributeReader::ReadSize(const char* name, Pair* out) {
  // The result goes back unchanged, so the caller must tell absence from an unreadable value
  // itself; only the latter is reported here.
  const HRESULT hr = ReadSizeAttribute(element_.Get(), name, out);
  if (hr == kUnreadableValue) ReportInvalidValue(name);
  return hr;
}

bool AttributeReader::ReadHitTestByPixels() {
  ShortString word;
  if (!ReadString("hittest", &word, false)) return false;
  // Case is ignored. Any other word is reported and reads as false, the same answer as for an
  // absent attribute.
  if (_stricmp(word.c_str(), "nontransparent") == 0) return true;
  ReportInvalidValue("hittest");
  return false;
}

void AttributeReader::ReportInvalidValue(const char* name) {
  Report(" has incorrect or invalid value for ", name);
}

void AttributeReader::ReportMissing(const char* name) {
  Report(" is missing required attribute: ", name);
}

void AttributeReader::ReportNotImplemented(const char* name) {
  ShortString present;
  // Speaks up only when the layout really sets the attribute.
  if (SUCCEEDED(GetAttributeString(element_.Get(), name, present))) {
    Report(" does not currently implement attribute ", name);
  }
}

void AttributeReader::Report(const char* words, const char* name) {
  ShortString message("control ");
  InterfacePtr<IKSOBuffer> type;
  // For a tag name "URI:slider" the text becomes "control URI:slider has incorrect or invalid
  // value for ", with the attribute name passed separately. Without an element or tag name the
  // report still goes out, just lacking the type.
  if (element_.IsSet() && SUCCEEDED(element_->GetTagName(type.Receive())) && type.IsSet()) {
    message += reinterpret_cast<const char*>(type->GetBuffer());
  }
  message += words;
  ReportComponentError(site_.Get(), message.c_str(), name);
}
