/*
 * Cuts the last two parts off the SDK's path, so C:\App\bin\sdk gives C:\App; too short a path
 * gives an empty string.
 */
#include "mainwindow/InstallationFolder.h"

#include "core/dll/DllAccessPath.h"

std::string InstallationFolder() {
  const char* sdk = GetDllAccessPath().GetPathForType(DT_EncSDK);
  std::string folder = sdk ? sdk : "";
  for (int cut = 0; cut < 2; ++cut) {
    const size_t last = folder.rfind('\\');
    folder.resize(last == std::string::npos ? 0 : last);
  }
  return folder;
}
