#pragma once
// "background" of the extended library's panels: a colour ("rgb(...)" or a
// system colour name) fills the component, any other text names an image.
#include "controls/common/BackgroundImageProperty.h"
#include "core/components/VisualComponent.h"

// True when the attribute gave a colour or a known image.
bool ReadBackgroundAttribute(VisualComponent& component, BackgroundImageProperty& image, IKSOXmlElement* element);
