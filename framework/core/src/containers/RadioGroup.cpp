/*
 * Keeps the members of a radio group and unchecks the former choice when another member becomes
 * checked. Joining and leaving involve both sides, because SetGroup on a member can call back into
 * AddMember or RemoveMember. The list is therefore changed before the member is told, which lets
 * the nested call end at once.
 */
#include "core/containers/RadioGroup.h"

#include "core/com/FaceOf.h"
#include "core/containers/ChildContainer.h"
#include "core/containers/ContainerChildren.h"
#include "interfaces/ControlState.h"

RadioGroup::~RadioGroup() { DestroyGroup(0); }

HRESULT RadioGroup::AddMember(IUnknown* member) {
  auto identity = FaceOf<IUnknown>(member);
  if (!identity.IsSet()) return E_FAIL;
  if (!members_.IsSet() && FAILED(ChildContainer::Create(members_.Receive()))) return E_FAIL;
  InterfacePtr<IChildEnumerator> position;
  // A known member counts as success, which also ends the nested call from SetGroup.
  if (SUCCEEDED(members_->Find(identity.Get(), position.Receive()))) return S_OK;
  if (FAILED(members_->Append(identity.Get()))) return E_FAIL;

  auto face = FaceOf<IRadioGroupMember>(identity.Get());
  if (!face.IsSet() || FAILED(face->SetGroup(this))) {
    // A member that can't take the group is removed again, so the list doesn't keep it.
    RemoveChild(members_.Get(), identity.Get());
    return E_FAIL;
  }
  auto toggle = FaceOf<IToggleState>(identity.Get());
  if (toggle.IsSet() && toggle->GetState() != 0) {
    // The first checked member to join stays checked, and later ones are unchecked on joining.
    if (!checked_.IsSet()) {
      checked_ = identity;
    } else if (checked_.Get() != identity.Get()) {
      toggle->SetState(0);
    }
  }
  return S_OK;
}

HRESULT RadioGroup::RemoveMember(IUnknown* member) {
  auto identity = FaceOf<IUnknown>(member);
  InterfacePtr<IChildEnumerator> position;
  if (!identity.IsSet() || !members_.IsSet() || FAILED(members_->Find(identity.Get(), position.Receive()))) {
    return E_FAIL;
  }
  if (checked_.Get() == identity.Get()) checked_.Release();
  // Must precede SetGroup(nullptr), whose nested RemoveMember then finds nothing and stops.
  members_->RemoveAt(position.Get());
  auto face = FaceOf<IRadioGroupMember>(identity.Get());
  if (face.IsSet()) face->SetGroup(nullptr);
  return S_OK;
}

HRESULT RadioGroup::GetChecked(IUnknown** member) {
  if (!member || !checked_.IsSet()) return E_FAIL;
  return checked_.CopyTo(member);
}

HRESULT RadioGroup::MemberChecked(IUnknown* member, BOOL checked) {
  auto identity = FaceOf<IUnknown>(member);
  // Unchecking a member doesn't clear checked_; only a newly checked member replaces it.
  if (!identity.IsSet() || !checked || identity.Get() == checked_.Get()) return S_OK;
  InterfacePtr<IUnknown> previous = std::move(checked_);
  // Set before the former member is unchecked, so a notification from that change already sees the
  // new choice.
  checked_ = identity;
  auto toggle = FaceOf<IToggleState>(previous.Get());
  if (toggle.IsSet()) toggle->SetState(0);
  return S_OK;
}

void RadioGroup::DestroyGroup(unsigned) {
  while (members_.IsSet() && !members_->IsEmpty()) {
    InterfacePtr<IUnknown> last;
    if (FAILED(members_->GetLast(last.Receive())) || FAILED(RemoveMember(last.Get()))) {
      // If the regular way fails, the entry is still dropped, so each pass shortens the list and
      // the loop ends.
      members_->RemoveLast();
    }
  }
  checked_.Release();
}

void RadioGroup::OfferChild(IUnknown* child) {
  auto member = FaceOf<IRadioGroupMember>(child);
  if (member.IsSet()) member->SetGroup(this);
}
