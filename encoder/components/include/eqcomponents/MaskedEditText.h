#pragma once
// "maskededittext": an eqedittext whose every change is checked against a
// character mask and a set of forbidden characters; a refused change beeps
// and puts back the last accepted text. The accepted text is read as a
// number; a field left with a number outside its range (an empty one is 0)
// says so in a message box, shows the closest bound, selected, and keeps the
// focus.
//
// Attributes (besides eqedittext's): "mask" (see EditMask.h), "forbidden"
// (characters that may not occur), "minvalue" and "maxvalue" (decimal; -1 or
// absent is no bound; a minimum above the maximum drops both), "isfloat"
// (two decimals instead of an integer).
#include <string>

#include "eqcomponents/EQEditText.h"

class MaskedEditText final : public AddFaces<EQEditText, IMaskedEditText> {
 public:
  // E_INVALIDARG without an element.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE HandleMessage(NativeMessage* message) override;
  // An empty field with a bound becomes "0" first; with an invalid value
  // (0 outside the range, too) the field corrects it and keeps the focus (S_OK).
  HRESULT STDMETHODCALLTYPE ReleaseFocus() override;

  double value() const { return value_; }
  bool valid() const { return valid_; }
  const std::string& lastValidText() const { return lastValidText_; }
  double minValue() const { return minValue_; }
  double maxValue() const { return maxValue_; }

 private:
  static constexpr double kNoBound = -1.0;
  bool HasLower() const { return minValue_ != kNoBound; }
  bool HasUpper() const { return maxValue_ != kNoBound; }

  // Checks the text after a change (EN_UPDATE).
  void OnUpdate();
  // Puts `text` in the field without checking it again.
  void Show(const std::string& text);
  std::string CurrentText();
  // The selection moved back by one, within the last accepted text.
  void SelectBackOne();
  void Accept(const std::string& text);
  // Leaving a valid field: an empty field with a bound gets "0", which is
  // then checked as a typed "0" would be.
  void FillEmpty();
  // Forces the value into the range, with the message; the field keeps the
  // focus, all selected.
  void Correct();
  // The focus goes or has gone while the value is invalid: corrected once the
  // move is over, then the focus comes back.
  void ReclaimFocusLater();

  std::string mask_;
  std::string forbidden_;
  double minValue_ = kNoBound;
  double maxValue_ = kNoBound;
  double value_ = 0.0;
  bool valid_ = true;
  std::string lastValidText_;
  bool isFloat_ = false;
  bool writing_ = false;
  bool correcting_ = false;  // its box is open
};
