/*
 * Makes a folder for one test and writes, reads and deletes its files through the wide-character
 * calls, so names outside the ANSI code page reach the disk unchanged. BestFit turns a name into
 * its twin's, so MakeTwin and TwinBytes given the same name meet at the same file. The destructor
 * deletes the folder, so programs the test started should have closed their files by then.
 */
#include "ForeignNames.h"

#include <windows.h>

#include <string>

#include "TestStage.h"
#include "core/util/AnsiPath.h"

namespace testsupport {

namespace {

// What the system's best fit makes of a name for the ANSI command line.
std::wstring BestFit(const std::wstring& name) {
  const int length = static_cast<int>(name.size());
  // The first call measures and the second converts. Flags of 0 leave the best fit on, which is
  // the point here.
  const int size = WideCharToMultiByte(CP_ACP, 0, name.data(), length, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, name.data(), length, ansi.data(), size, nullptr, nullptr);
  return WidenAnsi(ansi);
}

// The folder must end with a backslash, since the pattern and the names are appended directly.
void RemoveAll(const std::wstring& folder) {
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      // Following these two would recurse without end; `continue` still runs FindNextFileW in the
      // loop condition.
      if (name == L"." || name == L"..") continue;
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        RemoveAll(folder + name + L"\\");
      } else {
        // A test may leave a file read-only, which would not be deleted.
        SetFileAttributesW((folder + name).c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW((folder + name).c_str());
      }
    } while (FindNextFileW(search, &found));
    // An open search keeps the folder in use, so it is closed before the folder is removed.
    FindClose(search);
  }
  RemoveDirectoryW(folder.c_str());
}

std::string ReadBytes(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "missing";
  std::string bytes;
  char chunk[65536];
  // A successful read of 0 bytes marks the end; a failed read also stops and returns what came
  // before it.
  for (DWORD got = 0; ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0;) bytes.append(chunk, got);
  CloseHandle(file);
  return bytes;
}

}  // namespace

ForeignNames::ForeignNames(const std::wstring& folder) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  // The process id keeps test programs running at the same time apart.
  folder_ = std::wstring(temp) + folder + L"_" + std::to_wstring(GetCurrentProcessId()) + L"\\";
  // Clears what a run that never reached its destructor may have left under the same process id.
  RemoveAll(folder_);
  CreateDirectoryW(folder_.c_str(), nullptr);
}

ForeignNames::~ForeignNames() { RemoveAll(folder_); }

bool ForeignNames::CodePageSpellsThem() { return AnsiSpells(L"\x03a9\x043a"); }

std::wstring ForeignNames::Command(const char* program) { return WidenAnsi(StagedProgram(program)) + L" "; }

std::wstring ForeignNames::Path(const std::wstring& name) const { return folder_ + name; }

void ForeignNames::Write(const std::wstring& name, const std::string& bytes) const {
  const HANDLE file =
      CreateFileW(Path(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

void ForeignNames::MakeTwin(const std::wstring& name, const std::string& bytes) const { Write(BestFit(name), bytes); }

std::wstring ForeignNames::MakeAliasTwin(const std::wstring& name, const std::string& bytes) const {
  // The system gives a short name only to a file that exists, so an empty one is made, asked about
  // and deleted again.
  Write(name, "");
  wchar_t alias[MAX_PATH] = {};
  const DWORD length = GetShortPathNameW(Path(name).c_str(), alias, MAX_PATH);
  // Deleted before the result is checked, so that the long name is gone on failure too.
  DeleteFileW(Path(name).c_str());
  // 0 means failure, and a length of MAX_PATH or more means the buffer was too small.
  if (length == 0 || length >= MAX_PATH) return std::wstring();
  const std::wstring shortPath(alias, length);
  // Only the last part is wanted, as Write puts the folder in front again.
  const std::wstring shortName = shortPath.substr(shortPath.find_last_of(L'\\') + 1);
  Write(shortName, bytes);
  return shortName;
}

std::string ForeignNames::TwinBytes(const std::wstring& name) const { return ReadBytes(Path(BestFit(name))); }

std::string ForeignNames::Bytes(const std::wstring& name) const { return ReadBytes(Path(name)); }

std::string ForeignNames::BytesAt(const std::wstring& path) { return ReadBytes(path); }

}  // namespace testsupport
