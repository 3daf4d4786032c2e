#pragma once
// The host's service object, created through a site's factory under its own
// id; every host service face is reached by QueryInterface on it.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IHostServices, 0x9BC73E61, 0xB353, 0x11D3, 0x88, 0x02, 0x00, 0x90, 0x27, 0x90, 0x29, 0x9C);

struct IHostServices : IUnknown {};

OSTREL_INTERFACE_ID(IHostServices, IID_IHostServices);
