/*
 * Holds the image ids of a button's four states, with -1 for no image. Read fills them from the
 * button's primary image and its XML attributes, and Field finds one by attribute name so that it
 * can be read or replaced later.
 */
#include "controls/buttons/ButtonStateImages.h"

#include <cstring>

#include "core/components/VisualComponent.h"

void ButtonStateImages::Read(VisualComponent& button, IKSOXmlElement* element, const char* pressedAttribute,
                             bool fallBackToEnabled) {
  // The button's primary image must already be loaded, since it is the enabled image and may be
  // the fallback for the others. With primary image 12, the other three get 12 as fallback when
  // fallBackToEnabled is set, and -1 otherwise.
  enabled = button.GetPrimaryImage();
  const long fallback = fallBackToEnabled ? enabled : -1;
  depressed = button.UseImageAttribute(element, pressedAttribute, fallback, VisualComponent::kRegisterImage);
  mouseOver = button.UseImageAttribute(element, "mouseoverimg", fallback, VisualComponent::kRegisterImage);
  disabled = button.UseImageAttribute(element, "disabledimg", fallback, VisualComponent::kRegisterImage);
}

// Returns a pointer into this object, so writing through it changes the state's image. The pressed
// image is found as "depressedimg" whatever attribute name Read was given; an unknown or null name
// gives null.
long* ButtonStateImages::Field(const char* name) {
  if (!name) return nullptr;
  static constexpr struct {
    const char* name;
    long ButtonStateImages::*field;
  } kImages[] = {{"enabledimg", &ButtonStateImages::enabled},
                 {"depressedimg", &ButtonStateImages::depressed},
                 {"mouseoverimg", &ButtonStateImages::mouseOver},
                 {"disabledimg", &ButtonStateImages::disabled}};
  for (const auto& entry : kImages) {
    if (std::strcmp(name, entry.name) == 0) return &(this->*entry.field);
  }
  return nullptr;
}
