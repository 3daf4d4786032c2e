#pragma once
// The radio group a container owns: the members among its children, of which
// at most one is on. A part of its owner, whose IUnknown it answers with;
// members find it by walking up their parents to the nearest container that
// answers IRadioGroup.
#include "core/com/FacePart.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/RadioGroupFaces.h"

class RadioGroup : public FacePart<IRadioGroup> {
 public:
  // `owner`: the container's controlling IUnknown (not held).
  explicit RadioGroup(IUnknown* owner) : FacePart(owner) {}
  RadioGroup(const RadioGroup&) = delete;
  RadioGroup& operator=(const RadioGroup&) = delete;
  virtual ~RadioGroup();

  // S_OK when already a member. E_FAIL for null, or when the member does not
  // take this group (IRadioGroupMember SetGroup). A member that is on becomes
  // the checked one, or is switched off when another is on.
  HRESULT STDMETHODCALLTYPE AddMember(IUnknown* member) override;
  // E_FAIL when not a member; the member leaves its group.
  HRESULT STDMETHODCALLTYPE RemoveMember(IUnknown* member) override;
  HRESULT STDMETHODCALLTYPE GetChecked(IUnknown** member) override;
  // A member switched on switches the checked one off and takes its place.
  HRESULT STDMETHODCALLTYPE MemberChecked(IUnknown* member, BOOL checked) override;
  // Every member leaves, the last first.
  void STDMETHODCALLTYPE DestroyGroup(unsigned flags) override;

  // The owner hands over each child it adds; members among them join.
  void OfferChild(IUnknown* child);

 private:
  InterfacePtr<IComponentContainer> members_;  // a ChildContainer, made on first use
  InterfacePtr<IUnknown> checked_;
};
