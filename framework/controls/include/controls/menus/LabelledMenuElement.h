#pragma once
// A menu component with a label: the label in its stored form (see
// MenuLabel.h), answered as ITextProperty, and its mnemonic.
#include <string>

#include "controls/menus/MenuElement.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/FullControlFaces.h"

class LabelledMenuElement : public AddFaces<MenuElement, ITextProperty, IMnemonicTargetFull> {
 public:
  // The element part, then "label" (or "text" when it is absent) with its
  // mnemonic mark; without either the label stays as it is.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;

  // ITextProperty: the label in its stored form; setting it calls the label
  // hook. E_INVALIDARG for a null text or out.
  HRESULT STDMETHODCALLTYPE SetText(ITextObject* text) override;
  HRESULT STDMETHODCALLTYPE GetText(ITextObject** text) override;
  long STDMETHODCALLTYPE GetTextLength() override { return static_cast<long>(label_.size()); }

  // IMnemonicTarget: the index counts the label's characters as shown. Set
  // marks that character (E_FAIL unless it lies in the label, before its
  // tab); Get gives the marked index, -1 for none.
  HRESULT STDMETHODCALLTYPE SetMnemonic(long index) override;
  long STDMETHODCALLTYPE GetMnemonic() override;

  const std::string& Label() const { return label_; }

 protected:
  using AddFaces::AddFaces;

  // Stores the label and calls the hook.
  HRESULT SetLabel(std::string label);
  // Called when the label changed; by default the entry shows the new label.
  virtual HRESULT OnLabelChanged() { return MutableEntry().SetText(label_); }
  std::string EntryText() const override { return label_; }

 private:
  std::string label_;
};
