/*
 * Runs a save dialog with the stored default extension and passes the result of RunDialog to
 * Outcome.
 */
#include "eqcomponents/SaveFileBrowser.h"

HRESULT SaveFileBrowser::Run(long* outcome) {
  std::vector<char> buffer;
  OPENFILENAMEA dialog;
  return Outcome(RunDialog(Setup(), buffer, dialog), outcome);
}

FileBrowserBase::DialogSetup SaveFileBrowser::Setup() {
  DialogSetup setup;
  setup.save = true;
  setup.flags = kFlags;
  setup.defaultExtension = defaultExtension_.Get();
  return setup;
}
