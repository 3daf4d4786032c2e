/*
 * Reads the range and orientation attributes for controls that have them. Faulty input is reported
 * through the component but does not stop the reading: the caller gets a result in every case.
 */
#include "controls/values/RangeAttributes.h"

#include <string>

#include "core/attributes/AttributeValues.h"

namespace {

void ReadDouble(ComponentObject& component, IKSOXmlElement* element, const char* name, double* value) {
  if (ReadDoubleAttribute(element, name, value) == kUnreadableValue) component.ReportInvalidValue(element, name);
}

void Report(ComponentObject& component, const char* controlName, const char* words) {
  const std::string text = std::string(controlName) + words;
  component.ReportError(text.c_str(), "");
}

}  // namespace

ValueRange ReadValueRange(ComponentObject& component, IKSOXmlElement* element, const char* controlName,
                          ValueRange defaults) {
  ValueRange range = defaults;
  if (!element) return range;
  ReadDouble(component, element, "minvalue", &range.minimum);
  ReadDouble(component, element, "maxvalue", &range.maximum);
  // The value starts from the minimum just read, so the one in `defaults` counts only without an
  // element.
  range.value = range.minimum;
  ReadDouble(component, element, "initialvalue", &range.value);
  // These checks only report; the range goes back as read, even with its minimum above its
  // maximum. Equal ends or a value on an end pass.
  if (range.minimum > range.maximum) Report(component, controlName, " must have minvalue < maxvalue");
  if (range.value < range.minimum) Report(component, controlName, " must have minvalue < initialvalue");
  if (range.value > range.maximum) Report(component, controlName, " must have initialvalue < maxvalue");
  return range;
}

Orientation ReadOrientation(ComponentObject& component, IKSOXmlElement* element, const char* controlName,
                            Orientation fallback) {
  ShortString word;
  if (!element || FAILED(GetAttributeString(element, "orientation", word))) return fallback;
  const std::string text = word.c_str();
  if (text == "horizontal") return Orientation::kHorizontal;
  if (text == "vertical") return Orientation::kVertical;
  if (text == "function") {
    Report(component, controlName, " : function orientation not supported");
    // Reported like a wrong word, yet returned as such and not replaced by the fallback.
    return Orientation::kFunction;
  }
  const std::string message = std::string(controlName) + " : illegal value for orientation attribute - ";
  component.ReportError(message.c_str(), text.c_str());
  return fallback;
}
