/*
 * Shows the Windows open or save dialog and reports the result as a FileDialogOutcome. A function
 * installed with SetFileDialogFunction takes the place of comdlg32; otherwise the entry points are
 * looked up on the first call that needs them and kept in statics.
 */
#include "eqcomponents/FileDialogCall.h"

#include <cderr.h>

#include <utility>

#include "core/dll/SystemFunction.h"

namespace {

FileDialogFunction& Replacement() {
  static FileDialogFunction replacement;
  return replacement;
}

}  // namespace

FileDialogOutcome CallFileDialog(OPENFILENAMEA& dialog, bool save) {
  if (Replacement()) return Replacement()(dialog, save);
  // comdlg32 (and the print spooler it brings) is loaded by the first dialog.
  static const auto open = SystemFunction<decltype(&GetOpenFileNameA)>("comdlg32.dll", "GetOpenFileNameA");
  static const auto saveAs = SystemFunction<decltype(&GetSaveFileNameA)>("comdlg32.dll", "GetSaveFileNameA");
  static const auto lastError = SystemFunction<decltype(&CommDlgExtendedError)>("comdlg32.dll", "CommDlgExtendedError");
  FileDialogOutcome outcome;
  const auto show = save ? saveAs : open;
  if (!show || !lastError) {
    outcome.error = CDERR_INITIALIZATION;
    return outcome;
  }
  outcome.confirmed = show(&dialog) != FALSE;
  // CommDlgExtendedError gives 0 after a plain cancel, so unconfirmed with error 0 means the user
  // backed out.
  if (!outcome.confirmed) outcome.error = lastError();
  return outcome;
}

FileDialogFunction SetFileDialogFunction(FileDialogFunction function) {
  return std::exchange(Replacement(), std::move(function));
}
