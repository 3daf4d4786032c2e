#pragma once
// The menu items with an on/off state: "menutoggleitem" (a check mark) and
// "menuradioitem" (a dot; one item of its radio group is on). The state
// shows as the entry's check state, as the label ("enabledontext" while on,
// "enabledofftext" while off, both the label by default) and, with
// "showstateimage", as an image of the state or, without one, the mark.
#include <string>

#include "controls/menus/MenuItemBase.h"
#include "core/containers/RadioGroupMember.h"
#include "interfaces/FullControlFaces.h"

class ToggleMenuItemBase : public AddFaces<MenuItemBase, IToggleStateFull> {
 public:
  // IToggleState. SetState changes the state quietly (label and check
  // state); ChangeState is the user's change: nothing when unchanged, E_FAIL
  // while hidden or disabled, else the quiet change and the IToggleListener
  // event.
  long STDMETHODCALLTYPE GetState() override { return HasFlag(kOn) ? 1 : 0; }
  HRESULT STDMETHODCALLTYPE SetState(long state) override;
  HRESULT STDMETHODCALLTYPE ChangeState(long state) override;

 protected:
  using AddFaces::AddFaces;

  void ReadImages(IKSOXmlElement* element) override;
  // The on and off texts, "showstateimage", then "initialstate" (quietly).
  HRESULT ConfigureItem(IKSOXmlElement* element) override;
  long MeasuringImage() const override { return offEnabledImage_ != -1 ? offEnabledImage_ : onEnabledImage_; }
  long CurrentImage() const override;
  bool ShowsImage() const override { return showStateImage_; }
  void DrawStateMark(HDC dc, const RECT& entry, bool selected, bool grayed) override;
  // The mark of the on state.
  virtual void DrawOnMark(HDC dc, const RECT& entry, bool selected, bool grayed) = 0;

 private:
  std::string onText_;
  std::string offText_;
  bool showStateImage_ = false;
  long onEnabledImage_ = -1;
  long onDisabledImage_ = -1;
  long offEnabledImage_ = -1;
  long offDisabledImage_ = -1;
};

// "menutoggleitem": Invoke flips the state.
class MenuToggleItem : public ToggleMenuItemBase {
 public:
  HRESULT STDMETHODCALLTYPE Invoke() override { return ChangeState(GetState() ? 0 : 1); }

 protected:
  MenuToggleItem() : ToggleMenuItemBase(MFT_OWNERDRAW) {}
  void DrawOnMark(HDC dc, const RECT& entry, bool selected, bool grayed) override;
};

// "menuradioitem": Invoke switches it on (E_FAIL when on already); only its
// radio group switches it off.
class MenuRadioItem : public ToggleMenuItemBase {
 public:
  // IRadioGroupMember is answered by the member part.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  HRESULT STDMETHODCALLTYPE Invoke() override { return GetState() ? E_FAIL : ChangeState(1); }
  // Switching on tells the group, which switches the others off.
  HRESULT STDMETHODCALLTYPE SetState(long state) override;
  // The user cannot switch a radio item off (E_FAIL).
  HRESULT STDMETHODCALLTYPE ChangeState(long state) override;


 protected:
  MenuRadioItem() : ToggleMenuItemBase(MFT_OWNERDRAW | MFT_RADIOCHECK), member_(Identity()) {}
  void ReleaseParts() override;
  void DrawOnMark(HDC dc, const RECT& entry, bool selected, bool grayed) override;

 private:
  RadioGroupMember member_;
};
