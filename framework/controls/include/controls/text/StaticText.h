#pragma once
// "statictext": a label with an optional background image that can size
// itself to its text: "autoheight" to the text wrapped to its width,
// "autowidth" to the text on one line.
#include "controls/common/BackgroundImageProperty.h"
#include "controls/common/TooltipComponent.h"
#include "core/text/TextRef.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/FullControlFaces.h"
#include "interfaces/StaticControls.h"
#include "interfaces/ControlClasses.h"

class StaticText : public AddFaces<TooltipComponent, ITextProperty, IMnemonicTargetFull, ITextColors> {
 public:
  StaticText() : background_(*this) {}

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  // The background image's size when there is one; else 20 x 20 without
  // text; else the "width" attribute with the wrapped height, or the text on
  // one line.
  HRESULT STDMETHODCALLTYPE GetPreferredSize(SIZE* size) override;
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;

  // ITextProperty: the label; once configured the automatic sizing follows.
  HRESULT STDMETHODCALLTYPE SetText(ITextObject* text) override;
  HRESULT STDMETHODCALLTYPE GetText(ITextObject** text) override { return GetLabel(text); }
  long STDMETHODCALLTYPE GetTextLength() override { return GetLabelLength(); }

  // IMnemonicTarget
  HRESULT STDMETHODCALLTYPE SetMnemonic(long index) override;
  long STDMETHODCALLTYPE GetMnemonic() override { return mnemonic_; }

  // ITextColors
  HRESULT STDMETHODCALLTYPE GetFontColor(COLORREF* colour) override;
  HRESULT STDMETHODCALLTYPE SetFontColor(COLORREF colour) override;
  HRESULT STDMETHODCALLTYPE GetTextBackgroundColor(COLORREF* colour) override;
  HRESULT STDMETHODCALLTYPE SetTextBackgroundColor(COLORREF colour) override;

  // The height the text needs wrapped to the width, in the component's font.
  long WrappedHeight(long width);
  // The size of the text on one line in the component's font.
  SIZE OneLineSize();
  // Whether the box has room for one line only and the label needs more (it
  // is wider or holds line breaks).
  bool HoldsOneLineOnly(const RECT& bounds, ITextObject* label);
  unsigned TextFormat() const { return format_; }
  IImageProperty* Background() { return &background_; }

 private:
  // Sizes the component to its text as "autoheight" / "autowidth" ask.
  void ApplyAutoSize();
  SIZE Measure(ITextObject* text);

  TextRef text_;  // the text measured for sizing; the label draws it
  long mnemonic_ = -1;
  bool autoHeight_ = false;
  bool autoWidth_ = false;
  unsigned format_ = 0;
  BackgroundImageProperty background_;
  COLORREF textBackground_ = kNoBackground;
  bool configured_ = false;
};
