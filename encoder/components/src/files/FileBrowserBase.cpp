/*
 * Holds the texts, filter and result shared by the file browsers and runs the common dialog with
 * them. The setters store what the next run needs; RunDialog turns it into an OPENFILENAMEA, and
 * only a confirmed dialog replaces the chosen path and filter entry. CopyChosenPath then hands out
 * that path, and Outcome turns the run's result into the number a caller sees.
 */
#include "eqcomponents/FileBrowserBase.h"

#include <cstring>

#include "core/text/TextFunctions.h"
#include "eqcomponents/FileDialogCall.h"
#include "eqcomponents/FileFilter.h"
#include "foundation/LogBinding.h"

HRESULT FileBrowserBase::SetSite(IUnknown* context) {
  if (!context) return E_INVALIDARG;
  // The site can be set once; a later call fails and keeps the first.
  if (factory_.Get()) return E_FAIL;
  return factory_.Assign(context) ? S_OK : E_FAIL;
}

HRESULT FileBrowserBase::KeepText(InterfacePtr<ITextObject>& held, ITextObject* text) {
  // A null text drops the one held before and answers E_FAIL.
  held = InterfacePtr<ITextObject>(text);
  return held.IsSet() ? S_OK : E_FAIL;
}

HRESULT FileBrowserBase::SetFormats(ITextObject* formats) {
  return FilterFromFormats(NarrowText(formats), &filter_, &filterIndex_);
}

HRESULT FileBrowserBase::CopyChosenPath(ITextObject* name) {
  if (!name) return E_INVALIDARG;
  return SetTextFromString(chosenPath_.c_str(), name);
}

HRESULT FileBrowserBase::RunDialog(const DialogSetup& setup, std::vector<char>& buffer, OPENFILENAMEA& dialog) {
  char currentDirectory[MAX_PATH] = {};
  const bool remembered = GetCurrentDirectoryA(sizeof(currentDirectory), currentDirectory) != 0;

  const std::string filter = FilterForDialog(filter_);
  std::string initialFile = NarrowText(initialFile_.Get());
  // "*.*" as the initial name would show every file whatever entry is
  // selected; it stays only when the "All Files" entry is the selected one.
  if (setup.allFilesRule && initialFile == "*.*") {
    const long allFiles = AllFilesEntry(filter_);
    if (allFiles < 1 || allFiles != filterIndex_) initialFile.clear();
  }
  buffer.assign(setup.bufferSize, '\0');
  // The buffer is zero-filled and its last byte left alone, so a longer name is cut but still
  // terminated. This needs a bufferSize of at least 1.
  std::strncpy(buffer.data(), initialFile.c_str(), buffer.size() - 1);
  const std::string directory =
      initialDirectory_.IsSet() ? NarrowText(initialDirectory_.Get()) : std::string(currentDirectory);
  const std::string title = NarrowText(title_.Get());
  const std::string extension = NarrowText(setup.defaultExtension);

  dialog = {};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = GetActiveWindow();
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = static_cast<DWORD>(filterIndex_);
  dialog.lpstrFile = buffer.data();
  dialog.nMaxFile = static_cast<DWORD>(buffer.size());
  dialog.lpstrInitialDir = directory.c_str();
  dialog.lpstrTitle = setup.titled && title_.IsSet() ? title.c_str() : nullptr;
  dialog.lpstrDefExt = setup.defaultExtension ? extension.c_str() : nullptr;
  dialog.Flags = setup.flags;
  dialog.lpfnHook = setup.hook;

  const FileDialogOutcome outcome = CallFileDialog(dialog, setup.save);
  // The common dialog can change the process's current directory as the user browses, so it is put
  // back whether or not a name was confirmed.
  if (remembered) SetCurrentDirectoryA(currentDirectory);
  // The description points into this frame's strings.
  dialog.lpstrFilter = dialog.lpstrInitialDir = dialog.lpstrTitle = dialog.lpstrDefExt = nullptr;

  if (outcome.confirmed) {
    chosenPath_.assign(buffer.data(), strnlen(buffer.data(), buffer.size()));
    filterIndex_ = static_cast<long>(dialog.nFilterIndex);
    return S_OK;
  }
  // No error code means the user cancelled. Real failures carry the dialog's code in the HRESULT,
  // for example 0x3003 becomes 0x80043003, which keeps them distinct from E_FAIL.
  if (outcome.error == 0) return E_FAIL;
  KSO_LOG(kLogError, "The file dialog failed with error 0x%lx", static_cast<unsigned long>(outcome.error));
  return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, outcome.error);
}

HRESULT FileBrowserBase::Outcome(HRESULT run, long* outcome) {
  // Relies on RunDialog using plain E_FAIL for cancelling only: 1 is confirmed, 2 cancelled, 0 any
  // other failure.
  const long value = run == S_OK ? 1 : run == E_FAIL ? 2 : 0;
  if (outcome) *outcome = value;
  return run;
}
