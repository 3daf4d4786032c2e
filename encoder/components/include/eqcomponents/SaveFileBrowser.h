#pragma once
// The save-file browser: the common save dialog with the browser's filter
// and texts, a default extension, and the system's replace question.
#include "eqcomponents/FileBrowserBase.h"

class SaveFileBrowser : public FileDialogTable<IFileDialogResult> {
 public:
  // IModalDialog: outcome 1 and S_OK when a name was confirmed, 2 and E_FAIL
  // when cancelled, 0 and the dialog's failure when it could not run.
  HRESULT STDMETHODCALLTYPE Run(long* outcome) override;

  // IFileDialogResult
  HRESULT STDMETHODCALLTYPE SetDefaultExtension(ITextObject* extension) override {
    return KeepText(defaultExtension_, extension);
  }
  HRESULT STDMETHODCALLTYPE GetFileName(ITextObject* name) override { return CopyChosenPath(name); }

 protected:
  // A save dialog must accept a name that does not exist yet, so the
  // file-must-exist flag is left out: the common dialog would refuse every
  // new name with it.
  static constexpr DWORD kFlags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_LONGNAMES;

  virtual DialogSetup Setup();

 private:
  InterfacePtr<ITextObject> defaultExtension_;
};
