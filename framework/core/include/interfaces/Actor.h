#pragma once
// Actors: non-visual components named in a layout that attach to a control
// and give it behaviour by listening to its events.
#include <unknwn.h>

#include "core/Guid.h"
#include "interfaces/XmlElement.h"

OSTREL_GUID(IID_IActor, 0x864340B0, 0xDE64, 0x11D3, 0x94, 0xF8, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);
OSTREL_GUID(IID_IEventSink, 0x5DE44BA5, 0xD435, 0x11D3, 0xB6, 0x54, 0x00, 0x10, 0x5A, 0x12, 0x11, 0x85);

struct IActor : IUnknown {
  // 3: attaches to the control. `element` is the actor's own element when
  // the layout lists it among the control's actors, the control's element
  // when the control names it, or null.
  virtual HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) = 0;
  virtual HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) = 0;  // 4
};

// The face an actor registers with a control's listeners; the control asks it
// for the event interfaces the actor answers.
struct IEventSink : IUnknown {};

OSTREL_INTERFACE_ID(IActor, IID_IActor);
OSTREL_INTERFACE_ID(IEventSink, IID_IEventSink);
