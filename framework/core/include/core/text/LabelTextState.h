#pragma once
// A component's label as it is drawn: a copy of the label text, the font it
// is drawn in and the line height measured with the host's text renderer.
#include "core/com/InterfacePtr.h"
#include "core/text/ShortString.h"
#include "interfaces/DrawingServiceFaces.h"
#include "interfaces/TextObject.h"

class LabelText {
 public:
  // Keeps a clone of the text.
  HRESULT SetText(ITextObject* text);
  ITextObject* Text() const { return text_.Get(); }
  void SetRenderer(ITextRenderer* renderer) { renderer_ = InterfacePtr<ITextRenderer>(renderer); }
  // Takes the font and measures the height of a line ("A") in it.
  HRESULT SetFont(const ShortString& face, long style, long size);
  long LineHeight() const { return lineHeight_; }

 private:
  InterfacePtr<ITextObject> text_;
  InterfacePtr<ITextRenderer> renderer_;
  ShortString face_;
  long style_ = 0;
  long size_ = 0;
  long lineHeight_ = 0;
};
