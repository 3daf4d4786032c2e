/*
 * Builds the save dialog and the Yes/No box from objects the host context creates, sets them up
 * through one interface and runs them modally through another. Whatever is not a clear
 * confirmation by the user comes back as a failure or as No.
 */
#include "engine/ProductDialogs.h"

#include "core/components/SiteLookups.h"
#include "core/text/TextFunctions.h"
#include "core/util/MessageBoxSeam.h"
#include "interfaces/ModalDialog.h"
#include "kestrin/FileDialogFaces.h"

namespace {

// Hands `value` to one of the dialog's text setters.
template <class Dialog>
HRESULT SetText(Dialog* dialog, HRESULT (STDMETHODCALLTYPE Dialog::*setter)(ITextObject*), const char* value) {
  // A null value is set as an empty text.
  InterfacePtr<ITextObject> text;
  HRESULT hr = CreateTextFromString(value ? value : "", text.Receive());
  return SUCCEEDED(hr) ? (dialog->*setter)(text.Get()) : hr;
}

}  // namespace

// S_OK only when the dialog ended with outcome 1 and gave a path that is not empty. A cancelled
// dialog and a technical failure both return E_FAIL, so callers cannot tell them apart.
HRESULT RunSaveDialog(IKSOObjectFactory* context, const char* title, const char* file, const char* filter,
                      std::string& chosen) {
  if (!context) return E_FAIL;
  InterfacePtr<IFileDialogResult> dialog;
  InterfacePtr<IModalDialog> modal;
  if (FAILED(CreateSiteObject(context, CLSID_OutputFileDialog, dialog.Receive())) ||
      FAILED(modal.QueryFrom(dialog.Get()))) {
    return E_FAIL;
  }
  // The texts must be set before Run. Their results are ignored: a dialog without its title or
  // filter still opens.
  SetText<IFileDialog>(dialog.Get(), &IFileDialog::SetTitle, title);
  SetText<IFileDialog>(dialog.Get(), &IFileDialog::SetInitialFile, file);
  SetText<IFileDialog>(dialog.Get(), &IFileDialog::SetFilterFromFormats, filter);
  long outcome = 0;
  if (FAILED(modal->Run(&outcome)) || outcome != 1) return E_FAIL;
  InterfacePtr<IMutableTextObject> path;
  InterfacePtr<IKSOBuffer> bytes;
  if (FAILED(CreateTextObject(path.Receive())) || FAILED(dialog->GetFileName(path.Get())) ||
      FAILED(TextToBuffer(path.Get(), bytes.Receive()))) {
    return E_FAIL;
  }
  // The bytes are read as a C string, so they must end in a zero.
  chosen = reinterpret_cast<const char*>(bytes->GetBuffer());
  return chosen.empty() ? E_FAIL : S_OK;
}

bool AskYesNo(IKSOObjectFactory* context, const char* caption, const char* text) {
  constexpr UINT kFlags = MB_YESNO | MB_ICONWARNING;
  InterfacePtr<IMessageBoxSetup> setup;
  InterfacePtr<IModalDialog> box;
  // Only a service that cannot be created or set up leads to the fallback below. Once the box is
  // set up, a failing Run counts as No, so the user is not asked a second time.
  if (context && SUCCEEDED(CreateSiteObject(context, CLSID_MessageBoxService, setup.Receive())) &&
      SUCCEEDED(box.QueryFrom(setup.Get())) && SUCCEEDED(setup->Setup(caption, text, kFlags))) {
    long answer = 0;
    return SUCCEEDED(box->Run(&answer)) && answer == IDYES;
  }
  return ShowMessageBox(nullptr, text, caption, kFlags) == IDYES;
}
