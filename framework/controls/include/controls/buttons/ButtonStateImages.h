#pragma once
// The four state images most self-drawn buttons have, by their attribute
// names "enabledimg", "depressedimg", "mouseoverimg" and "disabledimg".
#include <windows.h>

struct ButtonStateImages {
  long enabled = -1;
  long depressed = -1;
  long mouseOver = -1;
  long disabled = -1;

  // The field of the attribute name; null for other names.
  long* Field(const char* name);
  bool Holds(long imageId) const {
    return imageId == enabled || imageId == depressed || imageId == mouseOver || imageId == disabled;
  }
};
