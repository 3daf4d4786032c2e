/*
 * Keeps an edit control and a dataflow value in step, as text or as a number. Refresh writes a
 * changed value to the control with events suppressed, and OnControlEvent brings the user's typing
 * back through Commit, at each change or on leaving the field as the commit mode says. Both
 * directions remember the control's text in a cache, so a value that the control already shows is
 * not written again.
 */
#include "app/EditFieldElement.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
// A number at the start is enough, so "12ab" gives 12. Text without one, empty text included,
// leaves *value untouched.
bool ParseNumber(const std::string& text, int* value) { return std::sscanf(text.c_str(), "%d", value) == 1; }
}  // namespace

CEditFieldElement::CEditFieldElement() { Connect(&limit_); }

void CEditFieldElement::SetMaxLength(int n) {
  limit_.SetValue(n > 0 ? n : 0);
  // Commit needs a bound for its buffer even when no length limit is set.
  readSize_ = n > 0 ? n : kDefaultReadSize;
}

void CEditFieldElement::SetWindow(CQVEdit* edit) {
  hasCached_ = false;
  Attach(edit);
}

void CEditFieldElement::Show(const std::string& shown) {
  Edit()->SetText(shown.c_str());
  cached_ = shown;
  hasCached_ = true;
}

void CEditFieldElement::Refresh(int onlyChanged) {
  CQVEdit* edit = Edit();
  if (!edit || !edit->IsValid()) return;
  BeginSuppressEvents();
  if (!onlyChanged || limit_.IsChanged()) edit->SetLimit(limit_.GetValue());
  if (mode_ == kNumber && (!onlyChanged || number.IsChanged())) {
    const int value = number.GetValue();
    int shown = 0;
    // Compared as numbers, not as text: "007" stays as typed while the value is 7.
    if (!hasCached_ || !ParseNumber(cached_, &shown) || shown != value) {
      char digits[21];
      _itoa(value, digits, 10);
      Show(digits);
    }
  } else if (mode_ == kText && (!onlyChanged || text.IsChanged())) {
    const editor::CRefString value = text.GetValue();
    if (!hasCached_ || cached_ != value.c_str()) Show(value.c_str());
  }
  EndSuppressEvents();
  CWindowElement::Update(onlyChanged);
}

void CEditFieldElement::Commit() {
  std::vector<char> buffer(static_cast<size_t>(readSize_) + 1);
  Edit()->GetText(buffer.data(), static_cast<int>(buffer.size()));
  cached_ = buffer.data();
  hasCached_ = true;
  if (mode_ == kText) {
    text.SetValue(cached_.c_str());
    return;
  }
  int value = 0;
  // On leaving the field, text that holds no number is replaced by the current value, since
  // Refresh cannot parse the cache either. In the other mode it counts as 0.
  if (!ParseNumber(cached_, &value) && commitMode_ == kCommitOnLeave) {
    Refresh(0);
    return;
  }
  number.SetValue(value);
  SetDirty(1);
  Notify();
}

void CEditFieldElement::OnControlEvent(CQVEvent& event) {
  CQVEdit* edit = Edit();
  if (!edit || !edit->IsValid()) return;
  if (event.type == kQVControlEvent && event.code == kQVClicked) {
    if (commitMode_ == kCommitOnChange) Commit();
  } else if (event.type == kQVWindowEvent) {
    if (event.code == kQVFocusLost || event.code == kCommitBeforeCommand) {
      if (commitMode_ == kCommitOnLeave) Commit();
    } else if (event.code == kQVFocusGained) {
      edit->SelectAll();
    }
  }
}

void CEditFieldElement::OnEvent60000() {
  // With the cache dropped, Refresh writes the value even if it equals what was last shown.
  hasCached_ = false;
  Refresh(0);
}
