#pragma once
// "nativecombobox": the drop-down list with an edit field. Its IEditText
// works on the edit part; typing tells the ITextListener listeners, choosing
// an item the ISelectionListener listeners.
#include "controls/native/NativeDropDownList.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/ControlClasses.h"

class NativeComboBox : public AddFaces<NativeDropDownList, IEditText> {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  // "maxnumcharacters", the items, the tooltips and the common native
  // attributes.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE HandleMessage(NativeMessage* message) override;

  // IEditText over the edit part. The field is never a password or
  // read-only field.
  HRESULT STDMETHODCALLTYPE SetText(ITextObject* text) override { return SetLabel(text); }
  HRESULT STDMETHODCALLTYPE GetText(ITextObject** text) override { return ReadWindowText(text); }
  long STDMETHODCALLTYPE GetTextLength() override;
  BOOL STDMETHODCALLTYPE IsPassword() override { return FALSE; }
  BOOL STDMETHODCALLTYPE IsReadOnly() override { return FALSE; }
  HRESULT STDMETHODCALLTYPE SetReadOnly(BOOL readOnly) override { return readOnly ? E_NOTIMPL : S_OK; }
  HRESULT STDMETHODCALLTYPE GetSelection(long* start, long* end) override;
  HRESULT STDMETHODCALLTYPE SetSelection(long start, long end) override;
  HRESULT STDMETHODCALLTYPE GetSelectedText(ITextObject** text) override;
  HRESULT STDMETHODCALLTYPE ReplaceSelection(ITextObject* text) override;
  long STDMETHODCALLTYPE GetMaxCharacters() override { return maxCharacters_; }
  HRESULT STDMETHODCALLTYPE SetMaxCharacters(long count) override;

  // IDropDownList's selection (an item index) beside IEditText's.
  using NativeDropDownList::GetSelection;
  using NativeDropDownList::SetSelection;

 private:
  // The edit part's own limit until one is set.
  long maxCharacters_ = 0x7FFFFFFE;
};
