#pragma once
// The folder picker callers create by CLSID_FolderBrowseDialog: the system's
// folder browser with the title and initial folder given, run modally over
// the active window. Run's outcome is 1 with a folder chosen, else 2; the
// folder then comes back through GetFileName, without a trailing "\".
#include <string>

#include "ComSupport.h"
#include "interfaces/FileDialogs.h"
#include "interfaces/ModalDialog.h"

class FolderBrowseDialog final : public MultiInterfaceObject<IModalDialog, IFileDialogResult> {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  // IModalDialog
  HRESULT STDMETHODCALLTYPE Run(long* outcome) override;
  HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return E_NOTIMPL; }
  long STDMETHODCALLTYPE GetResult() override { return result_; }

  // IFileDialog: a file and a filter mean nothing to a folder picker.
  HRESULT STDMETHODCALLTYPE SetInitialFile(ITextObject*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetInitialDirectory(ITextObject* directory) override;
  HRESULT STDMETHODCALLTYPE SetTitle(ITextObject* title) override;
  HRESULT STDMETHODCALLTYPE SetFilterFromFormats(ITextObject*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
  // IFileDialogResult
  HRESULT STDMETHODCALLTYPE SetDefaultExtension(ITextObject*) override { return S_OK; }
  // E_FAIL before a folder was chosen.
  HRESULT STDMETHODCALLTYPE GetFileName(ITextObject* name) override;

 private:
  std::string title_;
  std::string initialFolder_;
  std::string chosen_;
  long result_ = 2;
};
