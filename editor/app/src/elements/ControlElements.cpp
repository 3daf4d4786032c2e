/*
 * Binds check boxes, radio buttons and popup lists to value nodes in both directions. Update
 * writes the nodes' state to the control, all of it when onlyChanged is zero and otherwise only
 * what moved, and does nothing while the control is missing or not valid. OnControlEvent carries
 * the user's click or selection back into the node.
 */
#include "app/ControlElements.h"

namespace {
bool IsUsable(const CQVWindow* control) { return control && control->IsValid(); }
}  // namespace

void CCheckBoxElement::Update(int onlyChanged) {
  if (!IsUsable(GetControl())) return;
  if (!onlyChanged || value.IsChanged()) Quietly([&] { Control()->SetCheck(value.GetValue()); });
  CWindowElement::Update(onlyChanged);
}

void CCheckBoxElement::OnControlEvent(CQVEvent& event) {
  if (event.type == kQVControlEvent && event.code == kQVClicked && IsUsable(GetControl()))
    value.SetValue(Control()->GetCheck() != FALSE);
}

void CRadioButtonElement::SetChoiceValue(int choice) {
  choice_ = choice;
  SetDirty(1);
  Notify();
}

void CRadioButtonElement::Update(int onlyChanged) {
  if (!IsUsable(GetControl())) return;
  // The choice is the element's own: its node being dirty means it moved.
  if (!onlyChanged || value.IsChanged() || IsDirty())
    Quietly([&] { Control()->SetCheck(value.GetValue() == choice_); });
  CWindowElement::Update(onlyChanged);
}

// The click stores this button's choice, not its check state: of two buttons on one node with
// choices 1 and 2, a click on the second stores 2, and Update then checks it and unchecks the
// first.
void CRadioButtonElement::OnControlEvent(CQVEvent& event) {
  if (event.type == kQVControlEvent && event.code == kQVClicked) value.SetValue(choice_);
}

void CPopupListElement::Update(int onlyChanged) {
  CQVPopupList* control = Control();
  if (!IsUsable(control)) return;
  const bool rebuild = !onlyChanged || items.IsMembershipChanged() || items.IsItemChanged();
  if (rebuild) {
    Quietly([&] {
      control->RemoveAll();
      editor::CRefString text;
      for (int i = 0; i < items.GetCount(); ++i) {
        items.GetItem(i, &text);
        control->AddEntry(text.c_str());
      }
    });
  }
  // A rebuild replaces the entries, so the selection is set again even when its own node has not
  // changed.
  if (rebuild || selection.IsChanged()) Quietly([&] { control->SetSelection(selection.GetValue()); });
  CWindowElement::Update(onlyChanged);
}

void CPopupListElement::OnControlEvent(CQVEvent& event) {
  if (event.type == kQVControlEvent && event.code == kQVSelectionChanged && IsUsable(GetControl()))
    selection.SetValue(Control()->GetSelection());
}
