#pragma once
// The host's property list: "WIN_hInstance", the host program's module
// handle. As a 32-bit integer it is whole only in the 32-bit build; the
// 64-bit build also keeps the full handle as an 8-byte buffer of that name.
#include "ComSupport.h"
#include "interfaces/PropertyList.h"

// A new list from the broker, filled.
HRESULT CreateHostPropertyList(IUnknown** out);
