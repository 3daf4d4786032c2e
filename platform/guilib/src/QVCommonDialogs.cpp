/*
 * Runs the system's message box and its open and save dialogs. The file dialog widens its ANSI
 * settings for the wide API and, on IDOK, leaves the chosen path in path_; otherwise path_ keeps
 * its earlier value.
 */
#include "qvgui/QVCommonDialogs.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

namespace {
HWND OwnerOf(CQVWindow* parent) { return parent && parent->IsValid() ? parent->GetHWND() : nullptr; }

std::wstring Wide(const std::string& text) {
  // MultiByteToWideChar fails on a length of 0, hence the early return. After that the first call
  // measures and the second fills.
  if (text.empty()) return std::wstring();
  const int length = static_cast<int>(text.size());
  std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

// Null for an empty text: the system's own default then applies.
const wchar_t* OrNull(const std::wstring& text) { return text.empty() ? nullptr : text.c_str(); }
}  // namespace

CQVMessageBox::CQVMessageBox(CQVWindow* parent, const char* text, const char* caption, UINT flags)
    : parent_(parent), text_(text ? text : ""), caption_(caption ? caption : ""), flags_(flags) {}

int CQVMessageBox::DoModal() { return MessageBoxA(OwnerOf(parent_), text_.c_str(), caption_.c_str(), flags_); }

CQVOpenFileDialog::CQVOpenFileDialog(CQVWindow* parent) : parent_(parent) {}

int CQVOpenFileDialog::DoModal() {
  // The system wants the pairs separated by NULs and ended by two.
  std::wstring filter = Wide(filter_);
  // "Text|*.txt" becomes "Text", NUL, "*.txt" and the two closing NULs.
  std::replace(filter.begin(), filter.end(), L'|', L'\0');
  filter.append(2, L'\0');
  // Named locals, because the structure only points at the strings and they must live until the
  // dialog returns.
  const std::wstring folder = Wide(folder_), title = Wide(title_), extension = Wide(extension_);
  std::vector<wchar_t> path(MAX_PATH * 4, L'\0');
  // The earlier path is offered as the initial name, cut if needed so that the last element stays
  // NUL.
  path_.copy(path.data(), std::min(path_.size(), path.size() - 1));

  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = OwnerOf(parent_);
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.lpstrInitialDir = OrNull(folder);
  dialog.lpstrTitle = OrNull(title);
  dialog.lpstrDefExt = OrNull(extension);
  dialog.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER;
  if (options_ & kQVFileOverwritePrompt) dialog.Flags |= OFN_OVERWRITEPROMPT;
  if (options_ & kQVFilePathMustExist) dialog.Flags |= OFN_PATHMUSTEXIST;
  const bool save = (options_ & kQVFileSave) != 0;
  // Opening demands an existing file whatever the options say; saving checks only what they ask
  // for.
  if (!save) dialog.Flags |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
  // An error, such as a path too long for the buffer, also gives zero and so reads as a cancel.
  if (!(save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog))) return IDCANCEL;
  path_ = path.data();
  return IDOK;
}
