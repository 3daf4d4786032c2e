/*
 * Gives the IUnknown of the container a component reports as its parent; a missing face, a failed
 * call or no container gives an empty pointer.
 */
#include "windows/ComponentParent.h"

#include "core/com/FaceOf.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"

InterfacePtr<IUnknown> ParentComponentOf(IUnknown* component) {
  InterfacePtr<IUnknown> parent;
  const auto face = FaceOf<IOstrelComponent>(component);
  InterfacePtr<IComponentContainer> container;
  if (face.IsSet() && SUCCEEDED(face->GetParent(container.Receive())) && container.IsSet()) {
    parent.QueryFrom(container.Get());
  }
  return parent;
}
