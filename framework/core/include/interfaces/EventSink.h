#pragma once
// The face an object registers with an event source when it has no listener
// interface of its own to give: actors register it with a control's
// listeners, notifiers with a host timer, and the source asks it for the
// event interfaces it answers.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IEventSink, 0x5DE44BA5, 0xD435, 0x11D3, 0xB6, 0x54, 0x00, 0x10, 0x5A, 0x12, 0x11, 0x85);

struct IEventSink : IUnknown {};

OSTREL_INTERFACE_ID(IEventSink, IID_IEventSink);
