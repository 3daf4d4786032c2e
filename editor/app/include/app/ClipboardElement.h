#pragma once
// Puts its text on the clipboard as plain text when triggered.
#include "app/ValueReference.h"

class CClipboardElement : public CDataflowElement {
 public:
  CStringReference text{*this};
  // Nothing happens when the clipboard cannot be opened or the text stored.
  void Copy();
};
