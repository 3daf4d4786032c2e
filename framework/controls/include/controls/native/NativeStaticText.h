#pragma once
// "nativestatictext": a STATIC window showing a text, wrapped to the
// control's width at its spaces.
#include "controls/native/NativeControl.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/ControlClasses.h"

class NativeStaticText : public AddFaces<NativeControl, ITextProperty> {
 public:

  // "align" ("center", "right"), "valign" ("middle"; "bottom" is reported),
  // "text", the tooltips and the common native attributes.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HBRUSH STDMETHODCALLTYPE CtlColor(HDC deviceContext) override;
  // The window shows '&' as a mnemonic mark: a literal one is doubled.
  BOOL STDMETHODCALLTYPE UsesMnemonicMarkup() override { return TRUE; }
  // The text is shown again with its mark, wrapped.
  HRESULT STDMETHODCALLTYPE SetMnemonic(long index) override;
  // The text is wrapped again for the new width.
  void STDMETHODCALLTYPE OnSized() override;

  // ITextProperty: the text as given (unwrapped).
  HRESULT STDMETHODCALLTYPE SetText(ITextObject* text) override;
  HRESULT STDMETHODCALLTYPE GetText(ITextObject** text) override { return GetLabel(text); }
  long STDMETHODCALLTYPE GetTextLength() override;

 private:
  // Sets the window text wrapped to the current width and redraws.
  void ShowWrapped();
};

// The text with spaces turned into line feeds where a line would be wider
// than `width` in the device context's font. A word wider than the width
// keeps a line of its own; a width of 0 or less wraps nothing.
std::string WrapText(HDC deviceContext, const std::string& text, long width);
