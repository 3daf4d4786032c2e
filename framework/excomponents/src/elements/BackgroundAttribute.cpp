/*
 * Reads the one "background" attribute as a colour or, when it does not parse as one, as an image;
 * the result is false when the attribute is missing.
 */
#include "excomponents/elements/BackgroundAttribute.h"

#include "core/attributes/AttributeValues.h"
#include "core/attributes/ColorParsing.h"

bool ReadBackgroundAttribute(VisualComponent& component, BackgroundImageProperty& image, IKSOXmlElement* element) {
  ShortString text;
  if (!element || FAILED(GetAttributeString(element, "background", text))) return false;
  COLORREF colour = 0;
  if (SUCCEEDED(ParseColor(text.c_str(), &colour))) {
    component.SetBackgroundColor(colour);
    return true;
  }
  return image.Read(element, "background");
}
