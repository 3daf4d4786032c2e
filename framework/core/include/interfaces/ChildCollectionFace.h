#pragma once
// The face under which a window (or another host of popup menus) hands out
// its child collection; the object answered also answers IComponentContainer.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IChildCollectionFace, 0x2B628265, 0x040F, 0x11D4, 0x94, 0xF0, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);
