/*
 * Implements menu entries with an on and an off state, each with its own label and images, as
 * check items or radio items. SetState applies a state without a toggle event, while ChangeState
 * refuses a change on hidden or disabled items and notifies the listeners once a change has
 * succeeded. The radio variant adds a group member object that is told of each successful switch
 * from off to on.
 */
#include "controls/menus/ToggleMenuItems.h"

#include "controls/menus/MenuDrawing.h"
#include "controls/menus/MenuLabel.h"
#include "core/attributes/AttributeValues.h"
#include "core/components/EventFunctors.h"

namespace {

// The text of the attribute in the label's stored form, else `fallback`.
std::string ReadLabelText(IKSOXmlElement* element, const char* attribute, const std::string& fallback) {
  ShortString text;
  if (FAILED(GetAttributeString(element, attribute, text))) return fallback;
  return CanonicalLabel(text.c_str());
}

}  // namespace

HRESULT ToggleMenuItemBase::SetState(long state) {
  const bool on = state != 0;
  SetFlag(kOn, on);
  HRESULT hr = SetLabelKeepingShortcut(on ? onText_ : offText_);
  // The check mark is written only when it differs, and only for an entry that is in a menu. A
  // failed label update does not stop this step, and a failure here replaces the label's result.
  if (Entry().IsInserted() && Entry().HasState(MFS_CHECKED) != on) {
    const HRESULT checked = MutableEntry().SetState(MFS_CHECKED, on);
    if (FAILED(checked)) hr = checked;
  }
  return hr;
}

HRESULT ToggleMenuItemBase::ChangeState(long state) {
  if ((state != 0) == HasFlag(kOn)) return S_OK;
  if (!HasFlag(kVisible) || !HasFlag(kEnabled)) return E_FAIL;
  HRESULT hr = SetState(state);
  if (FAILED(hr)) return hr;
  ToggleFunctor event(static_cast<IToggleState*>(this));
  NotifyListeners(event);
  return S_OK;
}

void ToggleMenuItemBase::ReadImages(IKSOXmlElement* element) {
  onEnabledImage_ = ReadImage(element, "enabledonimg", -1);
  onDisabledImage_ = ReadImage(element, "disableondimg", onEnabledImage_);
  offEnabledImage_ = ReadImage(element, "enabledoffimg", -1);
  offDisabledImage_ = ReadImage(element, "disableoffdimg", offEnabledImage_);
}

HRESULT ToggleMenuItemBase::ConfigureItem(IKSOXmlElement* element) {
  // The part after the tab is cut off because SetLabelKeepingShortcut appends the shortcut again.
  const std::string label = LabelBeforeTab(Label());
  onText_ = ReadLabelText(element, "enabledontext", label);
  offText_ = ReadLabelText(element, "enabledofftext", label);
  AttributeReader reader = Reader(element);
  BOOL showStateImage = FALSE;
  reader.ReadBool("showstateimage", &showStateImage, false);
  showStateImage_ = showStateImage != FALSE;
  BOOL initialState = FALSE;
  reader.ReadBool("initialstate", &initialState, false);
  // Applied for the off state too, as this is what puts offText_ into the label.
  return SetState(initialState ? 1 : 0);
}

long ToggleMenuItemBase::CurrentImage() const {
  const bool enabled = HasFlag(kEnabled);
  if (HasFlag(kOn)) return enabled ? onEnabledImage_ : onDisabledImage_;
  return enabled ? offEnabledImage_ : offDisabledImage_;
}

void ToggleMenuItemBase::DrawStateMark(HDC dc, const RECT& entry, bool selected, bool grayed) {
  if (HasFlag(kOn) && showStateImage_) DrawOnMark(dc, entry, selected, grayed);
}

void MenuToggleItem::DrawOnMark(HDC dc, const RECT& entry, bool selected, bool grayed) {
  DrawMenuCheckMark(dc, entry, selected, grayed);
}

HRESULT MenuRadioItem::InnerQueryInterface(REFIID iid, void** out) {
  if (out && IsEqualIID(iid, IID_IRadioGroupMember)) return Answer(static_cast<IRadioGroupMember*>(&member_), out);
  return ToggleMenuItemBase::InnerQueryInterface(iid, out);
}

HRESULT MenuRadioItem::SetState(long state) {
  // Read before the base call, which overwrites the flag.
  const bool wasOn = HasFlag(kOn);
  HRESULT hr = ToggleMenuItemBase::SetState(state);
  if (SUCCEEDED(hr) && state != 0 && !wasOn) member_.Checked(TRUE);
  return hr;
}

HRESULT MenuRadioItem::ChangeState(long state) {
  // A radio item is not switched off through ChangeState; SetState still accepts 0.
  if (state == 0) return E_FAIL;
  return ToggleMenuItemBase::ChangeState(state);
}

void MenuRadioItem::ReleaseParts() {
  // The member leaves its group before the base class releases the item's parts.
  member_.SetGroup(nullptr);
  ToggleMenuItemBase::ReleaseParts();
}

void MenuRadioItem::DrawOnMark(HDC dc, const RECT& entry, bool selected, bool grayed) {
  DrawMenuRadioDot(dc, entry, selected, grayed);
}
