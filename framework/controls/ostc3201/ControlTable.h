#pragma once
// The registration table of ostc3201, in component order.
#include "controls/common/ControlRegistrationRow.h"

extern const ControlRegistrationRow kControlTable[];
