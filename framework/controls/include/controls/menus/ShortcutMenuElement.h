#pragma once
// A labelled menu component with a shortcut: the shortcut as layouts write
// it, its key and modifiers, and the text the entry shows for it, which the
// label carries after a tab.
#include <string>

#include "controls/menus/LabelledMenuElement.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/MenuItems.h"

class ShortcutMenuElement : public AddFaces<LabelledMenuElement, IShortcutText, IShortcutKey> {
 public:
  // IShortcutText. Set parses the text (E_FAIL when it names no key), sets
  // the key and keeps the text. Invoke is the class's command.
  HRESULT STDMETHODCALLTYPE SetShortcutText(ITextObject* text) override;
  HRESULT STDMETHODCALLTYPE GetShortcutText(ITextObject** text) override;

  // IShortcutKey. Set does nothing for the key and modifiers it holds;
  // otherwise the label is rewritten for them, and they are kept only when
  // that succeeds.
  HRESULT STDMETHODCALLTYPE SetShortcutKey(ULONG key, ULONG modifiers) override;
  HRESULT STDMETHODCALLTYPE GetShortcutKey(ULONG* key, ULONG* modifiers) override;

  // The text drawn right of the label, empty without a shortcut.
  const std::string& ShortcutDisplay() const { return display_; }

 protected:
  using AddFaces::AddFaces;

  // Reads "shortcutkey"; a value that names no key is reported as an invalid
  // value and its failure returned.
  HRESULT ConfigureShortcut(IKSOXmlElement* element);
  // The label cut at its tab, with a tab and the shortcut's text appended
  // when a key is set. E_FAIL (nothing changed) when a key has no text.
  virtual HRESULT ApplyShortcut(ULONG key, ULONG modifiers);
  // Sets the label's own part, keeping the shortcut text after it.
  HRESULT SetLabelKeepingShortcut(const std::string& label);

 private:
  InterfacePtr<ITextObject> shortcutText_;
  ULONG key_ = 0;
  ULONG modifiers_ = 0;
  std::string display_;
};
