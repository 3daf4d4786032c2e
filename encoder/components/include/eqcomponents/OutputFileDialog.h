#pragma once
// The output-file component (CLSID_OutputFileDialog): a save dialog whose
// own checks run before it accepts a name: the first filter entry's
// extension is added to a name without one of its extensions, an existing
// file must be confirmed for replacing, and the product's destination lookup
// may refuse a name the selected job already writes to.
#include "eqcomponents/SaveFileBrowser.h"
#include "kestrin/DestinationLookup.h"

class OutputFileDialog final : public AddFaces<SaveFileBrowser, IOutputFileDialog> {
 public:
  // Runs the dialog with this component's hook; one at a time.
  HRESULT STDMETHODCALLTYPE Run(long* outcome) override;

  // IOutputFileDialog
  HRESULT STDMETHODCALLTYPE SetDestinationLookup(IUnknown* lookup) override;

  // The dialog's hook: CDN_FILEOK reaches the running component's OnFileOk;
  // everything else is left to the dialog (0).
  static UINT_PTR CALLBACK Hook(HWND child, UINT message, WPARAM wParam, LPARAM lParam);
  // The checks of a name the user confirmed in the dialog whose hook window
  // is `child`: 0 accepts it; a refusal answers 1 and keeps the dialog open.
  UINT_PTR OnFileOk(HWND child, const OFNOTIFYA* notify);

 private:
  // No default extension: the hook adds the filter's own.
  static constexpr DWORD kFlags =
      OFN_ENABLEHOOK | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES | OFN_ENABLESIZING;

  DialogSetup Setup() override;

  InterfacePtr<IKestrinDestinationLookup> lookup_;
};
