#include "TestStage.h"

#include <windows.h>

namespace testsupport {

std::string StageFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  // stage\tests\program.exe -> stage\ .
  for (int i = 0; i < 2; ++i) {
    const auto slash = folder.find_last_of("\\/");
    folder.resize(slash == std::string::npos ? 0 : slash);
  }
  return folder + "\\";
}

std::string StagedFolder(const char* typeFolder) {
  return StageFolder() + typeFolder + "\\";
}

}  // namespace testsupport
