#include "InstallFolder.h"

#include <windows.h>

#include "TestStage.h"

namespace testsupport {

namespace {

// Every file of a staged folder into a new folder of that name in `to`.
bool CopyStagedFiles(const char* name, const std::string& to) {
  const std::string from = StagedFolder(name);
  const std::string into = to + name + "\\";
  if (!CreateDirectoryA(into.c_str(), nullptr)) return false;
  for (const std::string& file : FileNamesIn(from)) {
    if (!CopyFileA((from + file).c_str(), (into + file).c_str(), TRUE)) return false;
  }
  return true;
}

}  // namespace

std::string MakeInstallFolder(const TemporaryFolder& folder) {
  for (const char* name : {"EncSDK", "audiences", "resources"}) {
    if (!CopyStagedFiles(name, folder.Path())) return "";
  }
  return folder.File("EncSDK\\");
}

}  // namespace testsupport
