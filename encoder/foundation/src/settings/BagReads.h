#pragma once
// Reads of one value with a fallback, for the settings functions: the job
// model's bags are often partly filled, and an unreadable value counts as
// absent there.
#include <string.h>

#include "core/com/InterfacePtr.h"
#include "jobmodel/AudienceFaces.h"

// The text, or null when it cannot be read.
inline const char* TextOf(ITypedPropertyBag* bag, const char* name) {
  const char* text = nullptr;
  return bag && SUCCEEDED(bag->GetString(name, &text)) ? text : nullptr;
}

inline bool TextIs(ITypedPropertyBag* bag, const char* name, const char* expected) {
  const char* text = TextOf(bag, name);
  return text && strcmp(text, expected) == 0;
}

// A readable unsigned value, or 0.
inline ULONG UInt32Of(ITypedPropertyBag* bag, const char* name) {
  ULONG value = 0;
  return bag && SUCCEEDED(bag->GetUInt32(name, &value)) ? value : 0;
}

// Case-insensitive name order of two texts, a missing text being "".
inline int CompareIgnoringCase(const char* a, const char* b) {
  return _stricmp(a ? a : "", b ? b : "");
}

// The stream at an index, or nothing.
inline InterfacePtr<ITypedPropertyBag> StreamAt(IKVAudience* audience, ULONG index) {
  InterfacePtr<ITypedPropertyBag> stream;
  if (audience) audience->GetStream(index, stream.Receive());
  return stream;
}

// The first video stream of an audience, or nothing.
InterfacePtr<ITypedPropertyBag> VideoStreamOf(IKVAudience* audience);
