#include "TestStage.h"

#include <windows.h>

#include <cstdio>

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

std::string StagedProgram(const char* name) { return "\"" + StageFolder() + "bin\\" + name + "\""; }

int RunCommand(const std::string& commandLine, std::string& output) {
  output.clear();
  // cmd strips the outer quotes of a line that starts with one.
  FILE* pipe = _popen(("\"" + commandLine + "\"").c_str(), "rb");
  if (pipe == nullptr) return -1;
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, n);
  return _pclose(pipe);
}

}  // namespace testsupport
