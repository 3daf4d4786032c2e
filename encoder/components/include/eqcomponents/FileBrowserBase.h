#pragma once
// The common part of the file components: the site's factory, the texts
// handed over (initial file, initial folder, title), the filter with its
// selected entry, and the path the last confirmed dialog returned. Runs a
// common file dialog modal to the active window, leaving the process's
// current folder as it found it.
#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "core/dll/ObjectFactoryPtr.h"
#include "interfaces/Component.h"
#include "interfaces/ModalDialog.h"
#include "interfaces/TextObject.h"
#include "kestrin/FileDialogFaces.h"

class FileBrowserBase : public MultiInterfaceObject<IModalDialog, ISiteInit> {
 public:
  // ISiteInit: E_INVALIDARG for a null context, E_FAIL when a factory is
  // held already.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;

  // IModalDialog: Run is each component's own.
  HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return E_NOTIMPL; }
  long STDMETHODCALLTYPE GetResult() override { return 2; }

  // The selected filter entry, one-based as the common dialog counts.
  long filterIndex() const { return filterIndex_; }
  const std::string& filter() const { return filter_; }
  const std::string& chosenPath() const { return chosenPath_; }

 protected:
  // What differs between the components' dialogs.
  struct DialogSetup {
    bool save = false;
    DWORD flags = 0;
    std::size_t bufferSize = MAX_PATH;
    bool titled = false;        // the title is passed (open dialogs)
    bool allFilesRule = false;  // "*.*" is kept only on its own entry
    LPOFNHOOKPROC hook = nullptr;
    ITextObject* defaultExtension = nullptr;
  };

  // The IFileDialog operations, reached through each component's table.
  HRESULT KeepText(InterfacePtr<ITextObject>& held, ITextObject* text);
  HRESULT SetInitialFileText(ITextObject* text) { return KeepText(initialFile_, text); }
  HRESULT SetInitialDirectoryText(ITextObject* text) { return KeepText(initialDirectory_, text); }
  HRESULT SetTitleText(ITextObject* text) { return KeepText(title_, text); }
  HRESULT SetFormats(ITextObject* formats);
  HRESULT CopyChosenPath(ITextObject* name);

  // Runs the dialog; the buffer and description are left as the dialog
  // returned them. S_OK when confirmed (the chosen path and filter entry
  // taken), E_FAIL when cancelled, a failure of the dialog (logged) else.
  HRESULT RunDialog(const DialogSetup& setup, std::vector<char>& buffer, OPENFILENAMEA& dialog);
  // Run's outcome and result from RunDialog's: 1 and S_OK, 2 and E_FAIL, or
  // 0 and the dialog's failure.
  static HRESULT Outcome(HRESULT run, long* outcome);

  void SetChosenPath(std::string path) { chosenPath_ = std::move(path); }

 private:
  ObjectFactoryPtr factory_;
  InterfacePtr<ITextObject> initialFile_;
  InterfacePtr<ITextObject> initialDirectory_;
  InterfacePtr<ITextObject> title_;
  std::string filter_;
  long filterIndex_ = 1;
  std::string chosenPath_;
};

// The IFileDialog slots of a component whose table is `Face` (a face that
// begins with IFileDialog's slots), answered for IFileDialog too.
template <class Face>
class FileDialogTable : public AddFaces<FileBrowserBase, Face> {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    if (out && IsEqualIID(iid, IID_IFileDialog)) return this->Answer(static_cast<Face*>(this), out);
    return AddFaces<FileBrowserBase, Face>::InnerQueryInterface(iid, out);
  }
  HRESULT STDMETHODCALLTYPE SetInitialFile(ITextObject* file) override { return this->SetInitialFileText(file); }
  HRESULT STDMETHODCALLTYPE SetInitialDirectory(ITextObject* directory) override {
    return this->SetInitialDirectoryText(directory);
  }
  HRESULT STDMETHODCALLTYPE SetTitle(ITextObject* title) override { return this->SetTitleText(title); }
  HRESULT STDMETHODCALLTYPE SetFilterFromFormats(ITextObject* formats) override { return this->SetFormats(formats); }
  HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
};
