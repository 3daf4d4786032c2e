/*
 * Keeps an edit field in step with a text or a number node. Refresh writes the limit and the
 * node's value to the field; Commit reads the field back into the node, on each change or on
 * leaving, as commitMode_ says. cached_ holds the text last shown or read, which lets Refresh
 * leave alone a field that already says the same.
 */
#include "app/EditFieldElement.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
bool ParseNumber(const std::string& text, int* value) { return std::sscanf(text.c_str(), "%d", value) == 1; }
}  // namespace

std::string ReadEditText(const CQVEdit& edit, int maxLength) {
  // A maxLength of zero or less gives room for 16384 characters; the extra one is the terminator.
  std::vector<char> buffer(static_cast<size_t>(maxLength > 0 ? maxLength : 16384) + 1);
  edit.GetText(buffer.data(), static_cast<int>(buffer.size()));
  return buffer.data();
}

CEditFieldElement::CEditFieldElement() { Connect(&limit_); }

void CEditFieldElement::SetMaxLength(int n) { limit_.SetValue(EditLimitFor(n)); }

void CEditFieldElement::SetWindow(CQVEdit* edit) {
  // The cached text belongs to the previous control and says nothing about the new one.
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
  if (!onlyChanged || limit_.IsChanged()) edit->SetLimit(EditLimitFor(limit_.GetValue()));
  if (mode_ == kNumber && (!onlyChanged || number.IsChanged())) {
    const int value = number.GetValue();
    int shown = 0;
    // Numbers are compared by value, not by spelling: with "007" in the field and 7 in the node,
    // the user's "007" stays.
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
  cached_ = ReadEditText(*Edit(), limit_.GetValue());
  hasCached_ = true;
  if (mode_ == kText) {
    text.SetValue(cached_.c_str());
    return;
  }
  int value = 0;
  // On leaving, text that does not start with a number is replaced by the node's value. When
  // committing on each change, it stores 0 instead.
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
  // Without the cache, Refresh writes the field even if the value equals the text last shown.
  hasCached_ = false;
  Refresh(0);
}
