#pragma once
// The one road to the common file dialogs (GetSaveFileNameA and
// GetOpenFileNameA). Tests put a function of their own in its place, which
// plays the user's part on the dialog's description.
#include <windows.h>
#include <commdlg.h>

#include <functional>

struct FileDialogOutcome {
  bool confirmed = false;
  // Why the dialog did not confirm: CommDlgExtendedError's code, 0 when the
  // user cancelled.
  DWORD error = 0;
};

using FileDialogFunction = std::function<FileDialogOutcome(OPENFILENAMEA& dialog, bool save)>;

FileDialogOutcome CallFileDialog(OPENFILENAMEA& dialog, bool save);

// Installs a replacement (an empty one restores the common dialogs); the
// previous one.
FileDialogFunction SetFileDialogFunction(FileDialogFunction function);
