#pragma once
// Elements that bind a check box, a radio button or a drop-down list to
// values. The value each one both shows and writes back on the user's action
// is one reference to a holder.
//
// Inputs beside the base ones: CCheckBoxElement value (boolean);
// CRadioButtonElement value (integer) and its choice (-1 unless set);
// CPopupListElement items (strings) and selection (index, -1 none).
#include "app/ListReference.h"
#include "app/WindowElement.h"
#include "qvgui/QVControls.h"

// The base for elements that also hear their control's commands.
class CControlElement : public CWindowElement {
 protected:
  UINT EventTypes() const override { return kQVWindowEvent | kQVControlEvent; }
  // Writes to the control without hearing its notifications back.
  template <typename Write>
  static void Quietly(Write write) {
    BeginSuppressEvents();
    write();
    EndSuppressEvents();
  }
};

class CCheckBoxElement : public CControlElement {
 public:
  CBooleanReference value{*this};

  void Attach(CQVCheckButton* control) { CWindowElement::Attach(control); }
  using CWindowElement::Update;
  void Update(int onlyChanged) override;
  void OnControlEvent(CQVEvent& event) override;

 private:
  CQVCheckButton* Control() const { return static_cast<CQVCheckButton*>(GetControl()); }
};

// Checked while the value equals its choice; a click writes the choice, so
// buttons sharing one value select by it.
class CRadioButtonElement : public CControlElement {
 public:
  CIntegerReference value{*this};

  void Attach(CQVRadioBtn* control) { CWindowElement::Attach(control); }
  void SetChoiceValue(int choice);
  using CWindowElement::Update;
  void Update(int onlyChanged) override;
  void OnControlEvent(CQVEvent& event) override;

 private:
  CQVRadioBtn* Control() const { return static_cast<CQVRadioBtn*>(GetControl()); }
  int choice_ = -1;
};

// Rebuilds its entries only when the items changed; otherwise a new
// selection only moves the selection.
class CPopupListElement : public CControlElement {
 public:
  ListReference<editor::CRefString> items{*this};
  CIntegerReference selection{*this};

  void Attach(CQVPopupList* control) { CWindowElement::Attach(control); }
  using CWindowElement::Update;
  void Update(int onlyChanged) override;
  void OnControlEvent(CQVEvent& event) override;

 private:
  CQVPopupList* Control() const { return static_cast<CQVPopupList*>(GetControl()); }
};
