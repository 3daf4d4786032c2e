#include "core/containers/RadioGroupMember.h"

#include "core/com/FaceOf.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"

HRESULT RadioGroupMember::GetGroup(IRadioGroup** group) {
  if (!group) return E_INVALIDARG;
  *group = group_;
  if (!group_) return E_FAIL;
  group_->AddRef();
  return S_OK;
}

HRESULT RadioGroupMember::SetGroup(IRadioGroup* group) {
  if (!group) {
    if (IRadioGroup* old = group_) {
      group_ = nullptr;
      old->RemoveMember(owner_);
    }
    return S_OK;
  }
  if (!group_ && NearestGroup(group) == group) {
    group_ = group;
    group->AddMember(owner_);
  }
  return S_OK;
}

void RadioGroupMember::Checked(BOOL on) {
  if (group_) group_->MemberChecked(owner_, on);
}

IRadioGroup* RadioGroupMember::NearestGroup(IRadioGroup* offered) const {
  InterfacePtr<IComponentContainer> container;
  auto component = FaceOf<IOstrelComponent>(owner_);
  if (!component.IsSet() || FAILED(component->GetParent(container.Receive())) || !container.IsSet()) {
    // A container offers its group while it adds the control, before the
    // control has taken it as its parent: then the container that already
    // holds the control is its parent.
    container = FaceOf<IComponentContainer>(offered);
    InterfacePtr<IChildEnumerator> position;
    if (!container.IsSet() || FAILED(container->Find(owner_, position.Receive()))) return nullptr;
  }
  while (container.IsSet()) {
    auto group = FaceOf<IRadioGroup>(container.Get());
    if (group.IsSet()) return group.Get();  // the ancestor keeps it alive
    InterfacePtr<IComponentContainer> parent;
    component = FaceOf<IOstrelComponent>(container.Get());
    if (!component.IsSet() || FAILED(component->GetParent(parent.Receive()))) return nullptr;
    container = std::move(parent);
  }
  return nullptr;
}
