/*
 * Converts between std::string and text objects; null text or text that cannot be converted
 * becomes an empty string.
 */
#include "monitoring/ManagerRoles.h"

#include "core/text/TextFunctions.h"

InterfacePtr<ITextObject> MakeText(const std::string& text) {
  InterfacePtr<ITextObject> object;
  CreateTextFromString(text.c_str(), object.Receive());
  return object;
}

std::string TextString(ITextObject* text) {
  ShortString value;
  if (!text || FAILED(TextToShortString(text, value))) return {};
  return value.c_str();
}
