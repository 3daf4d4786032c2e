#pragma once
// Times as text: an element that shows a time, and an edit field in which
// the user types one ([d:]hh:mm:ss.mmm with the locale's separators). A time
// is shown with as many fields as its reference needs (the maximum, or the
// time itself when larger).
#include "app/EditFieldElement.h"
#include "app/ValueReference.h"

// Inputs: the time and its reference. Output: the text.
class CTimeTextElement : public CStringValue {
 public:
  CIntegerReference time{*this};
  CIntegerReference reference{*this};
  void SetSeparators(char timeSeparator, char decimalSeparator);
  editor::CRefString GetValue() const override;

 private:
  char timeSeparator_ = ':';
  char decimalSeparator_ = '.';
};

// Inputs: the value (written back when the user commits), the maximum and
// the length limit (0 for the edit's own). Output: the committed action,
// called with the committed time. The user's text is committed when the
// edit loses the focus (185) or a command is about to run (60004); a text
// that is no time brings the value's text back. The element itself changes
// with each of the user's edits, for what depends on a time typed and not
// yet committed.
class CTimeEntryElement : public CWindowElement {
 public:
  CIntegerReference value{*this};
  CIntegerReference maximum{*this};
  CIntegerReference maxLength{*this};
  CActionReference committed{*this};

  void Attach(CQVEdit* edit) { CWindowElement::Attach(edit); }
  void SetTimeSeparator(char separator) { timeSeparator_ = separator; }
  void SetDecimalSeparator(char separator) { decimalSeparator_ = separator; }
  void SetClampToMaximum(bool clamp) { clamp_ = clamp; }
  // The user has typed a time that a commit would take.
  bool HoldsTypedTime() const;

  using CWindowElement::Update;
  void Update(int onlyChanged) override;
  void OnControlEvent(CQVEvent& event) override;
  void OnEvent60000() override;
  void OnEvent60002() override { edited_ = false; }

 protected:
  // Types 4 and 16 are heard, as the library expects of time fields, and
  // ignored.
  UINT EventTypes() const override { return kQVWindowEvent | kQVControlEvent | 4 | 16; }

 private:
  CQVEdit* Edit() const { return static_cast<CQVEdit*>(GetControl()); }
  bool Parse(const editor::CRefString& text, std::uint32_t* time) const;
  void Display(int onlyChanged);
  void Commit();

  char timeSeparator_ = ':';
  char decimalSeparator_ = '.';
  bool clamp_ = false;
  editor::CRefString displayed_;
  bool displayedValid_ = false;
  bool edited_ = false;
};
