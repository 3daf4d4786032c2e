/*
 * Shows times as text and reads typed times back. The text element formats on request, while the
 * entry element ties an edit field to a time: typing only sets edited_, and Commit runs when the
 * focus leaves or on kCommitBeforeCommand. Commit parses the text, stores the time, and shows it
 * again in the standard spelling.
 */
#include "app/TimeElements.h"

#include "media/TimeText.h"

void CTimeTextElement::SetSeparators(char timeSeparator, char decimalSeparator) {
  timeSeparator_ = timeSeparator;
  decimalSeparator_ = decimalSeparator;
  // The separators are not a node, so the element itself has to report that its text changed.
  SetDirty(1);
  Notify();
}

editor::CRefString CTimeTextElement::GetValue() const {
  return editor::FormatTimeAuto(static_cast<std::uint32_t>(time.GetValue()),
                                static_cast<std::uint32_t>(reference.GetValue()), timeSeparator_, decimalSeparator_);
}

bool CTimeEntryElement::Parse(const editor::CRefString& text, std::uint32_t* time) const {
  return SUCCEEDED(editor::ParseTimeText(text, time, timeSeparator_, decimalSeparator_));
}

void CTimeEntryElement::Display(int onlyChanged) {
  CQVEdit* edit = Edit();
  BeginSuppressEvents();
  if (!onlyChanged || maxLength.IsChanged()) edit->SetLimit(EditLimitFor(maxLength.GetValue()));
  if (!onlyChanged || value.IsChanged()) {
    const auto time = static_cast<std::uint32_t>(value.GetValue());
    std::uint32_t shown = 0;
    // A field that already reads as the current time keeps its spelling, but only in an update of
    // changes: a full one rewrites it.
    const bool same = onlyChanged && displayedValid_ && Parse(displayed_, &shown) && shown == time;
    if (!same) {
      const auto limit = static_cast<std::uint32_t>(maximum.GetValue());
      // The reference passed on is never below the time: time 5000 with maximum 3000 passes 5000,
      // with maximum 9000 it passes 9000.
      displayed_ = editor::FormatTimeAuto(time, limit > time ? limit : time, timeSeparator_, decimalSeparator_);
      edit->SetText(displayed_.c_str());
      displayedValid_ = true;
      edited_ = false;
    }
  }
  EndSuppressEvents();
}

void CTimeEntryElement::Update(int onlyChanged) {
  CQVEdit* edit = Edit();
  if (!edit || !edit->IsValid()) return;
  Display(onlyChanged);
  CWindowElement::Update(onlyChanged);
}

void CTimeEntryElement::Commit() {
  displayed_ = ReadEditText(*Edit(), maxLength.GetValue()).c_str();
  displayedValid_ = true;
  std::uint32_t time = 0;
  if (!Parse(displayed_, &time)) {
    // Nothing is stored: the full display puts the node's time back and clears edited_.
    Display(0);
    return;
  }
  const auto limit = static_cast<std::uint32_t>(maximum.GetValue());
  // With clamp_ set, 5000 against a maximum of 3000 is stored as 3000.
  if (clamp_ && time > limit) time = limit;
  // Set before the action is invoked, so that what the action runs can already read the new time.
  value.SetValue(static_cast<int>(time));
  committed.Invoke(static_cast<int>(time));
  edited_ = false;
  SetDirty(1);
  Notify();
  // The canonical spelling replaces the user's.
  displayedValid_ = false;
  Display(0);
}

bool CTimeEntryElement::HoldsTypedTime() const {
  CQVEdit* edit = Edit();
  std::uint32_t time = 0;
  // Reads the live text, because displayed_ does not follow the typing.
  return edited_ && edit && edit->IsValid() && Parse(ReadEditText(*edit, maxLength.GetValue()).c_str(), &time);
}

void CTimeEntryElement::OnControlEvent(CQVEvent& event) {
  CQVEdit* edit = Edit();
  if (!edit || !edit->IsValid()) return;
  if (event.type == kQVControlEvent && event.code == kQVClicked) {
    // Nothing is parsed yet, so a half-typed time is left alone until it is committed.
    edited_ = true;
    SetDirty(1);
    Notify();
  } else if (event.type == kQVWindowEvent && (event.code == kQVFocusLost || event.code == kCommitBeforeCommand)) {
    if (edited_) Commit();
  }
}

void CTimeEntryElement::OnEvent60000() {
  edited_ = false;
  Update(0);
}
