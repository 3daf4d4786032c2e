#include "qvgui/QVCommonDialogs.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

namespace {
HWND OwnerOf(CQVWindow* parent) { return parent && parent->IsValid() ? parent->GetHWND() : nullptr; }
}  // namespace

CQVMessageBox::CQVMessageBox(CQVWindow* parent, const char* text, const char* caption, UINT flags)
    : parent_(parent), text_(text ? text : ""), caption_(caption ? caption : ""), flags_(flags) {}

int CQVMessageBox::DoModal() { return MessageBoxA(OwnerOf(parent_), text_.c_str(), caption_.c_str(), flags_); }

CQVOpenFileDialog::CQVOpenFileDialog(CQVWindow* parent) : parent_(parent) {}

int CQVOpenFileDialog::DoModal() {
  // The system wants the pairs separated by NULs and ended by two.
  std::string filter = filter_;
  std::replace(filter.begin(), filter.end(), '|', '\0');
  filter.append(2, '\0');
  std::vector<char> path(MAX_PATH * 4, '\0');
  path_.copy(path.data(), std::min(path_.size(), path.size() - 1));

  OPENFILENAMEA dialog = {};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = OwnerOf(parent_);
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.lpstrInitialDir = folder_.empty() ? nullptr : folder_.c_str();
  dialog.lpstrTitle = title_.empty() ? nullptr : title_.c_str();
  dialog.lpstrDefExt = extension_.empty() ? nullptr : extension_.c_str();
  dialog.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER;
  if (options_ & kQVFileOverwritePrompt) dialog.Flags |= OFN_OVERWRITEPROMPT;
  if (options_ & kQVFilePathMustExist) dialog.Flags |= OFN_PATHMUSTEXIST;
  const bool save = (options_ & kQVFileSave) != 0;
  if (!save) dialog.Flags |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
  if (!(save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog))) return IDCANCEL;
  path_ = path.data();
  return IDOK;
}
