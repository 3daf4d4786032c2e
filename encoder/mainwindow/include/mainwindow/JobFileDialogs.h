#pragma once
// The main window's two file-dialog routines over the encoder UI's file
// components, made by class id through the site's factory, and the
// filters of its dialogs.
#include <string>
#include <vector>

#include "interfaces/ObjectFactory.h"

struct FileDialogSetup {
  const char* title = "";
  std::string initialFile;    // none when empty
  std::string initialFolder;  // none when empty
  const char* filter = "";
};

extern const char kJobFileOpenFilter[];
extern const char kJobFileSaveFilter[];
extern const char kOutputFileFilter[];
extern const char kMediaFileFilter[];

// The open-file component; with `multiple` the user may choose several
// files. S_OK with the chosen paths; E_FAIL when the component or one of
// its faces is missing or the dialog was not confirmed.
HRESULT RunOpenFileDialog(IKSOObjectFactory* factory, const FileDialogSetup& setup, bool multiple,
                          std::vector<std::string>* paths);

// The save-file component, which asks `lookup` (IKestrinDestinationLookup)
// before it accepts a name. S_OK with the chosen path; E_FAIL as above.
HRESULT RunSaveFileDialog(IKSOObjectFactory* factory, const FileDialogSetup& setup, IUnknown* lookup,
                          std::string* path);
