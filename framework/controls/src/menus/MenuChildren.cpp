/*
 * Tells the menu's group, if there is one, about children that come and go, clears the parent link
 * of a removed child, and passes opening and closing events to the children that listen.
 */
#include "controls/menus/MenuChildren.h"

#include "core/com/FaceOf.h"
#include "core/containers/ContainerChildren.h"
#include "interfaces/Component.h"
#include "interfaces/Events.h"

HRESULT MenuChildren::OnAdded(IUnknown* child) {
  if (group_) group_->OfferChild(child);
  return S_OK;
}

HRESULT MenuChildren::OnRemoved(IUnknown* child) {
  if (group_) group_->RemoveMember(child);
  auto component = FaceOf<IOstrelComponent>(child);
  InterfacePtr<IComponentContainer> parent;
  // A child that leaves through its own SetParent has unlinked itself by now, so this test fails
  // and SetParent is not entered again.
  if (component.IsSet() && SUCCEEDED(component->GetParent(parent.Receive())) && parent.Get() == this) {
    component->SetParent(nullptr);
  }
  return S_OK;
}

void PassMenuEvent(IComponentContainer* children, IUnknown* menu, bool opening) {
  ForEachChildAs<IMenuListener>(children, [&](IMenuListener* listener) {
    if (opening) {
      listener->MenuOpening(menu);
    } else {
      listener->MenuClosed(menu);
    }
  });
}
