#pragma once
// The text a component shows through its text property; "<none>" without one.
#include <string>

#include "core/com/FaceOf.h"
#include "core/text/TextFunctions.h"
#include "interfaces/EditTextFace.h"

namespace gridtest {

inline std::string TextOf(IUnknown* component) {
  InterfacePtr<ITextObject> text;
  ShortString value;
  const auto property = FaceOf<ITextProperty>(component);
  if (!property.IsSet() || FAILED(property->GetText(text.Receive())) || FAILED(TextToShortString(text.Get(), value))) {
    return "<none>";
  }
  return value.c_str();
}

}  // namespace gridtest
