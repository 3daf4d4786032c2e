#pragma once
// "eqedittext": the native edit field with an explicit single- or multi-line
// switch ("edittype" "multiline", exactly, for several lines; anything else
// one line), Enter swallowed in a single-line field, and the whole text
// selected when the field is reached with the Tab key (not by a click).
// Attributes besides the native edit's: none.
#include "controls/native/NativeEditText.h"
#include "eqcomponents/EditFieldFaces.h"

// 1 while the Tab key is held down; one flag for every field of the library.
bool TabKeyDown();

class EQEditText : public AddFaces<NativeEditText, IKeyPreview> {
 public:
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE HandleMessage(NativeMessage* message) override;

  // IKeyPreview: the Tab key's state; every key goes on.
  HRESULT STDMETHODCALLTYPE KeyPressed(ULONG* code) override;
  HRESULT STDMETHODCALLTYPE KeyNotified(ULONG*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE KeyReleased(ULONG* code) override;

  bool IsMultiLine() const { return multiLine_; }

 protected:
  // Selects the whole text when the Tab key brought the focus.
  void SelectAllWhenTabbed();

 private:
  bool multiLine_ = false;
};
