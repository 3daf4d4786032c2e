#pragma once
// Actors: non-visual components named in a layout that attach to a control
// and give it behaviour by listening to its events.
#include <unknwn.h>

#include "core/com/Guid.h"
#include "interfaces/EventSink.h"
#include "interfaces/XmlElement.h"

OSTREL_GUID(IID_IActor, 0x864340B0, 0xDE64, 0x11D3, 0x94, 0xF8, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);

struct IActor : IUnknown {
  // 3: attaches to the control. `element` is the actor's own element when
  // the layout lists it among the control's actors, the control's element
  // when the control names it, or null.
  virtual HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) = 0;
  virtual HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) = 0;  // 4
};

OSTREL_INTERFACE_ID(IActor, IID_IActor);
