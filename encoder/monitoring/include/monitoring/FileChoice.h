#pragma once
// Runs a file or folder picker made by class id through a factory (the
// save-file class, the folder-browse class) with the texts given, and
// reads back the path chosen.
#include <string>

#include "interfaces/ObjectFactory.h"

struct FileChoice {
  const CLSID* classId = nullptr;
  std::string title;
  std::string initialFile;
  std::string initialFolder;
  std::string filter;            // the IFileDialog format list; none when empty
  std::string defaultExtension;  // none when empty
};

// S_OK with *path set when the user confirmed, S_FALSE when the picker was
// cancelled, E_FAIL when it cannot be made or lacks IModalDialog,
// IFileDialog or IFileDialogResult.
HRESULT ChooseFile(IKSOObjectFactory* factory, const FileChoice& choice, std::string* path);
