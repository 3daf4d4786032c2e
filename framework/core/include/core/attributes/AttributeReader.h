#pragma once
// Reads a component's attributes from its layout element and reports missing
// or bad values to the site's error sink in the framework's fixed words.
// Each Read returns 1 when the value was read, else 0; a missing attribute is
// reported only when asked, an invalid one always (a number or pair must be
// the whole text). Outs keep their value unless read.
#include <windows.h>

#include "core/attributes/AttributeValues.h"
#include "core/com/InterfacePtr.h"
#include "core/text/ShortString.h"
#include "core/text/TextRef.h"
#include "interfaces/XmlElement.h"

class AttributeReader {
 public:
  // Holds both with a reference for the reader's life.
  AttributeReader(IKSOXmlElement* element, IUnknown* site) : element_(element), site_(site) {}

  int ReadColor(const char* name, COLORREF* out, bool reportMissing);
  int ReadBool(const char* name, BOOL* out, bool reportMissing);
  int ReadInt(const char* name, long* out, bool reportMissing);
  int ReadIntInto(const char* name, int* out, bool reportMissing);
  int ReadString(const char* name, ShortString* out, bool reportMissing);
  int ReadText(const char* name, TextRef* out, bool reportMissing);
  // The id of the image the attribute names; reports an image the site's
  // image service does not know.
  int ReadImage(const char* name, long* out, bool reportMissing);
  int ReadPair(const char* name, Pair* out, bool reportMissing);
  // ReadSizeAttribute's result and halves; a text that is neither a pair nor
  // an "auto" form is reported.
  HRESULT ReadSize(const char* name, Pair* out);
  // "hittest": whether it is "nontransparent" (any case), the one word it
  // knows; any other word is reported and leaves the default, false.
  bool ReadHitTestByPixels();

  void ReportInvalidValue(const char* name);
  void ReportMissing(const char* name);
  // Only when the element has the attribute.
  void ReportNotImplemented(const char* name);

 private:
  // 1 on success; else reports a missing attribute when asked and gives 0.
  int Read(HRESULT readResult, const char* name, bool reportMissing);
  void Report(const char* words, const char* name);

  InterfacePtr<IKSOXmlElement> element_;
  InterfacePtr<IUnknown> site_;
};
