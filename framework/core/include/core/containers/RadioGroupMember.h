#pragma once
// The radio group side of a toggle control (a part of the radio buttons and
// radio menu items): the group it belongs to, not held. It answers
// IRadioGroupMember for its owner.
#include "core/com/FacePart.h"
#include "interfaces/RadioGroupFaces.h"

class RadioGroupMember : public FacePart<IRadioGroupMember> {
 public:
  // `owner`: the control's controlling IUnknown (not held).
  explicit RadioGroupMember(IUnknown* owner) : FacePart(owner) {}
  RadioGroupMember(const RadioGroupMember&) = delete;
  RadioGroupMember& operator=(const RadioGroupMember&) = delete;
  virtual ~RadioGroupMember() = default;

  HRESULT STDMETHODCALLTYPE GetGroup(IRadioGroup** group) override;
  // Null: leaves the current group. A group: joins it when the control has no
  // group yet and it is the nearest group among its ancestors; S_OK in every
  // other case, with nothing changed.
  HRESULT STDMETHODCALLTYPE SetGroup(IRadioGroup* group) override;

  // The control was switched on (or off): its group learns of it.
  void Checked(BOOL on);

 private:
  // The group of the nearest ancestor that has one; `offered` tells the
  // container that is adding the control.
  IRadioGroup* NearestGroup(IRadioGroup* offered) const;

  IRadioGroup* group_ = nullptr;
};
