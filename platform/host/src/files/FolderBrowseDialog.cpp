/*
 * Puts COM dialog faces over PickFolder. The setters only store narrow text; Run passes it on and
 * keeps the outcome, which decides whether GetFileName has a folder to give.
 */
#include "files/FolderBrowseDialog.h"

#include "core/text/TextFunctions.h"
#include "files/FolderPicker.h"

HRESULT FolderBrowseDialog::InnerQueryInterface(REFIID iid, void** out) {
  if (out && IsEqualIID(iid, IID_IFileDialog)) return Answer(static_cast<IFileDialogResult*>(this), out);
  return MultiInterfaceObject::InnerQueryInterface(iid, out);
}

HRESULT FolderBrowseDialog::SetInitialDirectory(ITextObject* directory) {
  // The loop below stops at three characters so that a drive root keeps its backslash: "C:\Temp\"
  // becomes "C:\Temp", but "C:\" stays as it is.
  initialFolder_ = NarrowText(directory);
  // The browser selects a folder by its name alone.
  while (initialFolder_.size() > 3 && initialFolder_.back() == '\\') initialFolder_.pop_back();
  return S_OK;
}

HRESULT FolderBrowseDialog::SetTitle(ITextObject* title) {
  title_ = NarrowText(title);
  return S_OK;
}

HRESULT FolderBrowseDialog::Run(long* outcome) {
  if (!outcome) return E_POINTER;
  result_ = *outcome = PickFolder(GetActiveWindow(), title_, initialFolder_, &chosen_) ? 1 : 2;
  return S_OK;
}

HRESULT FolderBrowseDialog::GetFileName(ITextObject* name) {
  if (!name) return E_POINTER;
  if (result_ != 1) return E_FAIL;
  return SetTextFromString(chosen_.c_str(), name);
}
