/*
 * Runs a save dialog that checks the chosen name before it may close. Run publishes the object in
 * g_running, Hook passes the file-OK notification to it, and OnFileOk completes the extension,
 * asks about overwriting and consults the destination lookup.
 */
#include "eqcomponents/OutputFileDialog.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/util/MessageBoxSeam.h"
#include "eqcomponents/FileFilter.h"

namespace {

// The component whose dialog runs; the hook has no other way to it.
OutputFileDialog* g_running = nullptr;

constexpr char kDuplicateDestination[] =
    "Error: This job already has a destination using this folder and filename combination.  Please specify a "
    "different name and/or location.";

// Keeps the dialog open: the refusal travels in the dialog's message result.
UINT_PTR Refuse(HWND child) {
  // Both values must be nonzero: the dialog looks at the message result only when the hook itself
  // returns nonzero.
  SetWindowLongPtrA(child, DWLP_MSGRESULT, 1);
  return 1;
}

}  // namespace

HRESULT OutputFileDialog::Run(long* outcome) {
  // A second Run would point the hook at the wrong object, so it fails with outcome 0.
  if (g_running) {
    if (outcome) *outcome = 0;
    return E_FAIL;
  }
  g_running = this;
  const HRESULT hr = SaveFileBrowser::Run(outcome);
  g_running = nullptr;
  return hr;
}

HRESULT OutputFileDialog::SetDestinationLookup(IUnknown* lookup) {
  // The old lookup goes first, even if the new object turns out to lack the interface.
  lookup_.Release();
  if (!lookup) return S_OK;
  return lookup_.QueryFrom(lookup);
}

FileBrowserBase::DialogSetup OutputFileDialog::Setup() {
  DialogSetup setup;
  setup.save = true;
  setup.flags = kFlags;
  setup.hook = &Hook;
  return setup;
}

UINT_PTR CALLBACK OutputFileDialog::Hook(HWND child, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_NOTIFY || !g_running) return 0;
  const auto* notify = reinterpret_cast<const OFNOTIFYA*>(lParam);
  if (!notify || notify->hdr.code != static_cast<UINT>(CDN_FILEOK)) return 0;
  return g_running->OnFileOk(child, notify);
}

UINT_PTR OutputFileDialog::OnFileOk(HWND child, const OFNOTIFYA* notify) {
  OPENFILENAMEA* dialog = notify ? notify->lpOFN : nullptr;
  if (!dialog || !dialog->lpstrFile || dialog->nMaxFile == 0) return 0;
  char* file = dialog->lpstrFile;
  const std::size_t size = dialog->nMaxFile;
  std::string name(file, strnlen(file, size));

  // The extension comes first so that the checks below see the final name.
  const std::string extension = ExtensionToAppend(filter(), name);
  if (!extension.empty()) {
    // Room is kept for the NUL: with nMaxFile 260 the name is cut to 259 characters.
    name = (name + extension).substr(0, size - 1);
    std::memcpy(file, name.c_str(), name.size() + 1);
  }

  // The hook gets a child window of the dialog, so the parent is the right owner for messages.
  const HWND owner = GetParent(child);
  if (GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES) {
    const std::string question = name + " already exists.\nDo you want to replace it?";
    if (ShowMessageBox(owner, question.c_str(), "Save As", MB_ICONWARNING | MB_YESNO) != IDYES) return Refuse(child);
  }
  if (lookup_.IsSet() && FAILED(lookup_->CheckFileName(name.c_str()))) {
    ShowMessageBox(owner, kDuplicateDestination, "Invalid Destination File", MB_ICONWARNING);
    return Refuse(child);
  }
  return 0;
}
