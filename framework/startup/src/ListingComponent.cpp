/*
 * Remembers one component by its COM identity. Attaching turns down a component whose own element
 * is the element given, and Detaching accepts only the component remembered.
 */
#include "startup/ListingComponent.h"

#include "core/com/FaceOf.h"
#include "interfaces/XmlConfigurable.h"

bool ListingComponent::Attaching(IUnknown* component, IKSOXmlElement* element) {
  InterfacePtr<IXmlConfigurable> configurable;
  InterfacePtr<IKSOXmlElement> own;
  if (!component || !element || FAILED(configurable.QueryFrom(component)) ||
      FAILED(configurable->GetElement(own.Receive())) || !own.IsSet() || IdentityOf(own.Get()) == IdentityOf(element)) {
    return false;
  }
  // A later successful Attaching replaces the component remembered before.
  identity_ = IdentityOf(component);
  return true;
}

bool ListingComponent::Detaching(IUnknown* component) {
  if (!identity_ || !component || IdentityOf(component) != identity_) return false;
  identity_ = nullptr;
  return true;
}
