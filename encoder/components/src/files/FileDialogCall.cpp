#include "eqcomponents/FileDialogCall.h"

#include <utility>

namespace {

FileDialogFunction& Replacement() {
  static FileDialogFunction replacement;
  return replacement;
}

}  // namespace

FileDialogOutcome CallFileDialog(OPENFILENAMEA& dialog, bool save) {
  if (Replacement()) return Replacement()(dialog, save);
  FileDialogOutcome outcome;
  outcome.confirmed = (save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog)) != FALSE;
  if (!outcome.confirmed) outcome.error = CommDlgExtendedError();
  return outcome;
}

FileDialogFunction SetFileDialogFunction(FileDialogFunction function) {
  return std::exchange(Replacement(), std::move(function));
}
