/*
 * Runs the open dialog with the settings from Setup and lets TakeResult read the buffer only after
 * S_OK.
 */
#include "eqcomponents/OpenFileBrowser.h"

HRESULT OpenFileBrowser::Run(long* outcome) {
  std::vector<char> buffer;
  OPENFILENAMEA dialog;
  const HRESULT hr = RunDialog(Setup(), buffer, dialog);
  if (hr == S_OK) TakeResult(buffer, dialog);
  return Outcome(hr, outcome);
}

FileBrowserBase::DialogSetup OpenFileBrowser::Setup() {
  DialogSetup setup;
  setup.flags = kFlags;
  setup.titled = true;
  setup.allFilesRule = true;
  return setup;
}
