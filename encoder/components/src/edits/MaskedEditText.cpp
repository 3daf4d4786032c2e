#include "eqcomponents/MaskedEditText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/util/MessageBoxSeam.h"
#include "eqcomponents/EditMask.h"
#include "kestrin/Beep.h"

namespace {

// Asks the field to correct its value and take the focus back once the
// focus move that left it invalid is over.
UINT ReclaimMessage() {
  static const UINT message = RegisterWindowMessageA("EQMaskedEditTextReclaimFocus");
  return message;
}

// A decimal attribute; whether it was there and one number (another text
// is reported and leaves the field without that bound).
bool ReadDecimal(AttributeReader& reader, const char* name, double* value) {
  ShortString text;
  if (!reader.ReadString(name, &text, false)) return false;
  if (!ParseWholeDouble(text.c_str(), value)) {
    reader.ReportInvalidValue(name);
    return false;
  }
  return true;
}

std::string Printed(const char* format, double value) {
  char text[64];
  if (format[1] == 'i') {
    std::snprintf(text, sizeof(text), format, static_cast<int>(value));
  } else {
    std::snprintf(text, sizeof(text), format, value);
  }
  return text;
}

}  // namespace

HRESULT MaskedEditText::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  AttributeReader reader = GetAttributeReader(element);
  ShortString text;
  if (reader.ReadString("mask", &text, false)) mask_ = text.c_str();
  if (reader.ReadString("forbidden", &text, false)) forbidden_ = text.c_str();
  const bool hasMinimum = ReadDecimal(reader, "minvalue", &minValue_);
  const bool hasMaximum = ReadDecimal(reader, "maxvalue", &maxValue_);
  if (hasMinimum && hasMaximum && minValue_ > maxValue_) minValue_ = maxValue_ = kNoBound;
  BOOL isFloat = FALSE;
  reader.ReadBool("isfloat", &isFloat, false);
  isFloat_ = isFloat != FALSE;
  return EQEditText::Configure(element);
}

HRESULT MaskedEditText::HandleMessage(NativeMessage* message) {
  if (!message) return E_INVALIDARG;
  if (message->message == WM_COMMAND && HIWORD(message->wParam) == EN_UPDATE && !writing_) {
    OnUpdate();
  } else if (message->message == WM_KILLFOCUS && !writing_) {
    if (valid_) FillEmpty();
    if (!valid_) ReclaimFocusLater();
  } else if (message->message == ReclaimMessage()) {
    // The correction's box runs the thread's messages: a second reclaim
    // posted as the focus left (released, then moved) comes inside it and
    // must not open a second box over the first.
    if (correcting_) return S_OK;
    if (!valid_) Correct();
    SetFocus(GetWindow());
    SetSelection(0, GetTextLength());
    return S_OK;
  }
  return EQEditText::HandleMessage(message);
}

HRESULT MaskedEditText::ReleaseFocus() {
  if (valid_) FillEmpty();
  if (!valid_) {
    ReclaimFocusLater();
    return S_OK;
  }
  return EQEditText::ReleaseFocus();
}

std::string MaskedEditText::CurrentText() {
  const HWND window = GetWindow();
  const int length = window ? GetWindowTextLengthA(window) : 0;
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  if (length > 0) GetWindowTextA(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

void MaskedEditText::Show(const std::string& text) {
  writing_ = true;
  SetWindowTextA(GetWindow(), text.c_str());
  writing_ = false;
}

void MaskedEditText::SelectBackOne() {
  long start = 0;
  long end = 0;
  GetSelection(&start, &end);
  const long limit = static_cast<long>(lastValidText_.size());
  start = std::clamp(start - 1, 0L, limit);
  end = std::clamp(end - 1, 0L, limit);
  Show(lastValidText_);
  SetSelection(start, std::max(start, end));
}

void MaskedEditText::OnUpdate() {
  std::string candidate = CurrentText();
  const std::size_t length = candidate.size();
  if (length > mask_.size()) {
    ActorBeep(0);
    if (length > lastValidText_.size() + 1) {
      // Several characters at once (a paste): cut to the mask and check that.
      long start = 0;
      long end = 0;
      GetSelection(&start, &end);
      const long limit = static_cast<long>(lastValidText_.size());
      candidate.resize(mask_.size());
      Show(candidate);
      SetSelection(std::clamp(start - 1, 0L, limit), std::clamp(end - 1, 0L, limit));
    } else {
      SelectBackOne();
      candidate = lastValidText_;
    }
  }
  const bool forbidden = length != 0 && !forbidden_.empty() && candidate.find_first_of(forbidden_) != std::string::npos;
  if (mask_.empty() || FirstFittingPosition(mask_, candidate) == mask_.size() || forbidden) {
    ActorBeep(0);
    SelectBackOne();
    return;
  }
  Accept(candidate);
}

void MaskedEditText::Accept(const std::string& text) {
  lastValidText_ = text;
  value_ = std::atof(text.c_str());
  if (isFloat_) value_ = std::atof(Printed("%.2f", value_).c_str());
  valid_ = !((HasLower() && value_ < minValue_) || (HasUpper() && value_ > maxValue_));
}

void MaskedEditText::FillEmpty() {
  if ((!HasLower() && !HasUpper()) || !CurrentText().empty()) return;
  // The emptied field is the value 0: a range without 0 corrects it as it
  // would a typed 0, instead of handing its actor a value it forbids.
  const std::string zero = isFloat_ ? "0.0" : "0";
  Accept(zero);
  Show(zero);
}

void MaskedEditText::Correct() {
  const char* number = isFloat_ ? "%.2f" : "%i";
  std::string message;
  double corrected = 0.0;
  if (HasLower() && HasUpper()) {
    corrected = value_ < minValue_ ? minValue_ : maxValue_;
    message = "Value must be from " + Printed(number, minValue_) + " to " + Printed(number, maxValue_) +
              ". Closest value inserted.";
  } else if (HasLower()) {
    corrected = minValue_;
    message = "Value must be " + Printed(number, minValue_) + " or greater. Minimum value inserted.";
  } else {
    corrected = maxValue_;
    message = "Value must be " + Printed(number, maxValue_) + " or less. Maximum value inserted.";
  }
  correcting_ = true;
  ShowMessageBox(nullptr, message.c_str(), "Invalid Value", MB_TASKMODAL | MB_ICONEXCLAMATION);
  correcting_ = false;
  lastValidText_ = Printed(number, corrected);
  value_ = std::atof(lastValidText_.c_str());
  valid_ = true;
  Show(lastValidText_);
  SetSelection(0, static_cast<long>(lastValidText_.size()));
}

void MaskedEditText::ReclaimFocusLater() {
  if (const HWND window = GetWindow()) PostMessageA(window, ReclaimMessage(), 0, 0);
}
