/*
 * Keeps a toggle component's membership in the radio group of its nearest ancestor. SetGroup joins
 * or leaves, Checked passes state changes on to the group, and the IUnknown calls go to the owning
 * component, which is also the identity the group sees.
 */
#include "core/RadioGroupMember.h"

#include "core/FaceOf.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"

HRESULT RadioGroupMember::QueryInterface(REFIID iid, void** out) { return owner_->QueryInterface(iid, out); }
ULONG RadioGroupMember::AddRef() { return owner_->AddRef(); }
ULONG RadioGroupMember::Release() { return owner_->Release(); }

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
      // Cleared before RemoveMember, so a SetGroup(null) coming back from the group during that
      // call finds nothing left to leave.
      group_ = nullptr;
      old->RemoveMember(owner_);
    }
    return S_OK;
  }
  // A current member must leave first; joining any other group does nothing, yet returns S_OK.
  if (!group_ && NearestGroup() == group) {
    group_ = group;
    group->AddMember(owner_);
  }
  return S_OK;
}

void RadioGroupMember::Checked(BOOL on) {
  if (group_) group_->MemberChecked(owner_, on);
}

IRadioGroup* RadioGroupMember::NearestGroup() const {
  auto component = FaceOf<IOstrelComponent>(owner_);
  while (component.IsSet()) {
    InterfacePtr<IComponentContainer> parent;
    if (FAILED(component->GetParent(parent.Receive())) || !parent.IsSet()) return nullptr;
    auto group = FaceOf<IRadioGroup>(parent.Get());
    if (group.IsSet()) return group.Get();  // the ancestor keeps it alive
    component = FaceOf<IOstrelComponent>(parent.Get());
  }
  return nullptr;
}
