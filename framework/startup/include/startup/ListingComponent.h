#pragma once
// The component whose <actors> element lists an actor. The host attaches
// the actor to it as to the controls that name the actor, handing it the
// actor's own element instead of the component's: an actor that serves
// controls of certain roles takes it for what it is, no control of its own.
#include "core/com/InterfacePtr.h"
#include "interfaces/XmlElement.h"

class ListingComponent {
 public:
  // True, and the component kept, when `element` is not the component's own.
  bool Attaching(IUnknown* component, IKSOXmlElement* element);
  // True, and the component forgotten, for the kept one.
  bool Detaching(IUnknown* component);

 private:
  const void* identity_ = nullptr;  // compared only, never called
};
