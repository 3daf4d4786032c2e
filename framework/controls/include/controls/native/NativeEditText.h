#pragma once
// "nativeedittext": an EDIT window as the framework's edit field. It answers
// IEditText (also as ITextProperty) like the self-drawn edit text, and tells
// its ITextListener listeners after every change of its text.
#include "controls/native/NativeControl.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/ControlClasses.h"

class NativeEditText : public AddFaces<NativeControl, IEditText> {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  // "passwordfield", "edittype" ("singleline" or "multiline", any case),
  // "readonly", "maxnumcharacters", "text", the tooltips and the common
  // native attributes.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE HandleMessage(NativeMessage* message) override;
  HBRUSH STDMETHODCALLTYPE CtlColor(HDC deviceContext) override;

  // IEditText
  HRESULT STDMETHODCALLTYPE SetText(ITextObject* text) override;
  HRESULT STDMETHODCALLTYPE GetText(ITextObject** text) override;
  long STDMETHODCALLTYPE GetTextLength() override;
  BOOL STDMETHODCALLTYPE IsPassword() override;
  BOOL STDMETHODCALLTYPE IsReadOnly() override;
  HRESULT STDMETHODCALLTYPE SetReadOnly(BOOL readOnly) override;
  HRESULT STDMETHODCALLTYPE GetSelection(long* start, long* end) override;
  HRESULT STDMETHODCALLTYPE SetSelection(long start, long end) override;
  HRESULT STDMETHODCALLTYPE GetSelectedText(ITextObject** text) override;
  HRESULT STDMETHODCALLTYPE ReplaceSelection(ITextObject* text) override;
  long STDMETHODCALLTYPE GetMaxCharacters() override;
  HRESULT STDMETHODCALLTYPE SetMaxCharacters(long count) override;

  bool IsMultiline() const { return multiline_; }

 private:
  // Paints the parts of a multi-line field its text does not cover, so that
  // erasing the whole field does not flicker.
  void EraseAroundText(HDC deviceContext);
  // The background: the button face when read-only or disabled.
  COLORREF BackgroundColor();

  bool multiline_ = false;
};
