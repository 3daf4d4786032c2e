#pragma once
// The four state images most self-drawn buttons have, by their attribute
// names "enabledimg", "depressedimg", "mouseoverimg" and "disabledimg".
#include <windows.h>

#include "interfaces/XmlElement.h"

class VisualComponent;

struct ButtonStateImages {
  long enabled = -1;
  long depressed = -1;
  long mouseOver = -1;
  long disabled = -1;

  // The button's primary image as the enabled one, then the pressed one
  // from `pressedAttribute`, "mouseoverimg" and "disabledimg", each held;
  // where the element lacks one, the enabled image (or none when
  // `fallBackToEnabled` is false).
  void Read(VisualComponent& button, IKSOXmlElement* element, const char* pressedAttribute = "depressedimg",
            bool fallBackToEnabled = true);
  // The field of the attribute name; null for other names.
  long* Field(const char* name);
  bool Holds(long imageId) const {
    return imageId == enabled || imageId == depressed || imageId == mouseOver || imageId == disabled;
  }
};
