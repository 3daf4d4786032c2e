#pragma once
// The registration table of ostc3201, in component order.
#include "controls/ControlRegistrationRow.h"

extern const ControlRegistrationRow kControlTable[];
