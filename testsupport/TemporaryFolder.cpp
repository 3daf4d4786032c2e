#include "TemporaryFolder.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/util/FolderFiles.h"

namespace testsupport {

namespace {

void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = folder + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path + "\\");
      } else {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}

// Each folder is named after the program that made it, ft<process id>_<n>.tmp.
const char kFolderPrefix[] = "ft";

// The temporary folder's path is ASCII on the machines the tests run on.
std::string TempFolder() {
  char base[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, base);
  return base;
}

// A DLL a test loaded from its folder (a copy of the log system, which stays
// bound) cannot be removed while the program runs: the folder stays, and the
// next test program in the prefix removes it once no process of its number
// is left.
void SweepFoldersOfEndedPrograms() {
  const std::string base = TempFolder();
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((base + kFolderPrefix + "*_*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    char* end = nullptr;
    const unsigned long id = std::strtoul(found.cFileName + sizeof kFolderPrefix - 1, &end, 10);
    if (end == found.cFileName + sizeof kFolderPrefix - 1 || *end != '_') continue;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (process) {
      CloseHandle(process);
      continue;
    }
    if (GetLastError() == ERROR_INVALID_PARAMETER) RemoveTree(base + found.cFileName + "\\");
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

}  // namespace

TemporaryFolder::TemporaryFolder() {
  [[maybe_unused]] static const bool swept = (SweepFoldersOfEndedPrograms(), true);
  static LONG made = 0;
  const std::string base = TempFolder() + kFolderPrefix + std::to_string(GetCurrentProcessId()) + "_";
  do {
    path_ = base + std::to_string(InterlockedIncrement(&made)) + ".tmp";
  } while (!CreateDirectoryA(path_.c_str(), nullptr) && GetLastError() == ERROR_ALREADY_EXISTS);
  path_ += "\\";
}

TemporaryFolder::~TemporaryFolder() { RemoveTree(path_); }

std::string FixturePath(const std::string& name) {
  static const TemporaryFolder fixtures;
  return fixtures.File(name.c_str());
}

std::wstring FixturePathW(const std::wstring& name) {
  const std::string folder = FixturePath("");
  return std::wstring(folder.begin(), folder.end()) + name;
}

std::vector<std::string> FileNamesIn(const std::string& folder) { return SortedFileNames(folder + "*"); }

std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
}

}  // namespace testsupport
