// The product's save dialog: the save-file component the host makes,
// asking the product whether a chosen file is another destination's already.
#include "core/components/SiteLookups.h"
#include "core/text/TextFunctions.h"
#include "engine/JobBags.h"
#include "engine/KestrinProduct.h"
#include "interfaces/ModalDialog.h"
#include "kestrin/FileDialogFaces.h"

// Returns S_OK with the path in `chosen`, S_FALSE when the user chose nothing, or the error of the
// step that failed. `chosen` is left untouched if the dialog can't be run or is dismissed.
HRESULT CKestrinProduct::AskSaveFile(const char* title, const char* filter, const std::string& folder,
                                     const std::string& file, std::string* chosen) {
  InterfacePtr<IFileDialogResult> dialog;
  HRESULT hr = CreateSiteObject(Context(), CLSID_OutputFileDialog, dialog.Receive());
  if (FAILED(hr)) return hr;
  dialog->SetInitialFile(NewText(file).Get());
  dialog->SetInitialDirectory(NewText(folder).Get());
  dialog->SetTitle(NewText(title).Get());
  dialog->SetFilterFromFormats(NewText(filter).Get());
  InterfacePtr<IOutputFileDialog> checked;
  // This face is optional: without it the dialog still runs, but doesn't ask the product about the
  // chosen file.
  if (SUCCEEDED(checked.QueryFrom(dialog.Get()))) {
    checked->SetDestinationLookup(static_cast<IKestrinDestinationLookup*>(this));
  }
  InterfacePtr<IModalDialog> modal;
  hr = modal.QueryFrom(dialog.Get());
  long outcome = 0;
  if (SUCCEEDED(hr)) hr = modal->Run(&outcome);
  if (FAILED(hr)) return hr;
  // An outcome other than 1 counts as dismissed, which is not an error.
  if (outcome != 1) return S_FALSE;
  auto name = NewText("");
  hr = dialog->GetFileName(name.Get());
  if (FAILED(hr)) return hr;
  *chosen = NarrowText(name.Get());
  // An accepted dialog with an empty name is treated like a dismissed one.
  return chosen->empty() ? S_FALSE : S_OK;
}
