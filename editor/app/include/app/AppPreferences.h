#pragma once
// The editor's stored preferences: the folder the file dialogs start in, how
// "Play Selection" prepares its preview, and the help page's address. They
// live under the shared store of "Morvane" / "TaviMediaEditor" 9.0; without
// a store the defaults apply and nothing is written.
#include <memory>

#include "media/FileSpec.h"
#include "media/PrefsTable.h"
#include "media/RefString.h"

class AppPreferences {
 public:
  AppPreferences(const char* company, const char* product, int major, int minor);

  void Load();
  // The project folder only when it is set; the help path never.
  void Save();

  // 1: "Play Selection" plays an accurately cut copy; 0: the range itself.
  int accuratePreview = 1;
  editor::CFileSpec projectFolder;
  editor::CRefString helpPath;

 private:
  std::unique_ptr<editor::CPrefsTable> table_;
};
