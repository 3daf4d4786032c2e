#pragma once
// The range and orientation attributes that sliders and progress bars read
// alike, with their reports in the control's own name.
#include "core/components/ComponentObject.h"

struct ValueRange {
  double minimum = 0.0;
  double maximum = 100.0;
  double value = 0.0;
};

// "minvalue" and "maxvalue" over the given defaults, "initialvalue" (the
// minimum when absent); "<control> must have minvalue < maxvalue" and the two
// initial-value reports when they are out of order (equal values pass). An
// unreadable number is reported as an invalid value and its default kept.
ValueRange ReadValueRange(ComponentObject& component, IKSOXmlElement* element, const char* controlName,
                          ValueRange defaults);

enum class Orientation { kHorizontal = 0, kVertical = 1, kFunction = 2 };

// "orientation": "horizontal", "vertical", or "function" (reported as not
// supported); any other value is reported as illegal and gives `fallback`,
// as does a missing attribute.
Orientation ReadOrientation(ComponentObject& component, IKSOXmlElement* element, const char* controlName,
                            Orientation fallback);
