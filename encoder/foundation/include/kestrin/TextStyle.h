#pragma once
// The style of a component's label as the encoder's windows read it.
#include "core/text/LabelTextState.h"

class TextStyle {
 public:
  // The label is not copied: it must outlive the style.
  explicit TextStyle(const LabelText& label) : label_(&label) {}
  // The line height the label measured on "A"; 0 until it has measured.
  long GetHeight() const { return label_->LineHeight(); }

 private:
  const LabelText* label_;
};
