#pragma once
// The open-file browser: the common open dialog, titled, for one existing
// file; "*.*" as the initial name stays only on the "All Files" entry.
#include "eqcomponents/FileBrowserBase.h"

class OpenFileBrowser : public FileDialogTable<IFileOpenDialog> {
 public:
  // IModalDialog: as the save browser's.
  HRESULT STDMETHODCALLTYPE Run(long* outcome) override;

  // IFileOpenDialog
  HRESULT STDMETHODCALLTYPE GetFileName(ITextObject* name) override { return CopyChosenPath(name); }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }

 protected:
  static constexpr DWORD kFlags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES;

  virtual DialogSetup Setup();
  // A confirmed dialog's buffer and description.
  virtual void TakeResult(const std::vector<char>& buffer, const OPENFILENAMEA& dialog) {}
};
