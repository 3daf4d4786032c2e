#include "core/util/CommandLineFile.h"

#include <windows.h>

#include "core/util/AnsiPath.h"

namespace {

std::string NotAFile(const std::wstring& name, NamedKind kind) {
  return ShownName(name) + (kind == NamedKind::kFolder ? " is a folder, not a file" : " is a device, not a file");
}

bool SameName(const std::wstring& name, const wchar_t* other) { return _wcsicmp(name.c_str(), other) == 0; }

// The names the system keeps for its devices in every folder: CON, PRN, AUX,
// NUL, COM1-9 and LPT1-9, with any extension ("con.kv"), and the console's
// CONIN$ and CONOUT$. Such a name opens the device where it is there and
// fails as a missing or an unreadable file where it is not (no console, no
// printer port); no file of that name is ever read or written.
bool IsDeviceName(std::wstring name) {
  while (!name.empty() && name.back() == L':') name.pop_back();
  const std::wstring last = name.substr(name.find_last_of(L"\\/:") + 1);
  if (SameName(last, L"CONIN$") || SameName(last, L"CONOUT$")) return true;
  std::wstring base = last.substr(0, last.find(L'.'));
  while (!base.empty() && base.back() == L' ') base.pop_back();
  if (base.size() == 3) {
    return SameName(base, L"CON") || SameName(base, L"PRN") || SameName(base, L"AUX") || SameName(base, L"NUL");
  }
  const std::wstring port = base.substr(0, 3);
  return base.size() == 4 && (SameName(port, L"COM") || SameName(port, L"LPT")) && base[3] >= L'1' && base[3] <= L'9';
}

// `taken`: the short form that opens another file, if that is why.
std::string Unspellable(const std::wstring& name, const std::string& taken) {
  if (taken.empty()) {
    return "the ANSI code page cannot spell " + ShownName(name) + ", and the file system keeps no short name for it";
  }
  const std::size_t slash = taken.find_last_of("\\/");
  return "the ANSI code page cannot spell " + ShownName(name) + ", and its short name " +
         ShownName(WidenAnsi(taken.substr(slash == std::string::npos ? 0 : slash + 1))) + " is another file's";
}

}  // namespace

NamedKind KindOfName(const std::wstring& name) {
  if (IsDeviceName(name)) return NamedKind::kDevice;
  // No access asked: a file another program holds still answers; the backup
  // flag opens a folder.
  const HANDLE handle = CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // Something is there that will not be queried: the program's own open says why.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME
               ? NamedKind::kMissing
               : NamedKind::kFile;
  }
  NamedKind kind = NamedKind::kFile;
  BY_HANDLE_FILE_INFORMATION information{};
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    kind = NamedKind::kDevice;
  } else if (GetFileInformationByHandle(handle, &information) &&
             (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    kind = NamedKind::kFolder;
  }
  CloseHandle(handle);
  return kind;
}

CommandLineFile FileToRead(const std::wstring& name) {
  CommandLineFile file;
  file.kind = KindOfName(name);
  std::string path, taken;
  const bool exact = ExactAnsiPath(name, path, &taken);
  if (exact) file.path = path;
  if (file.kind == NamedKind::kMissing) {
    file.refusal = ShownName(name) + " does not exist";
  } else if (file.kind != NamedKind::kFile) {
    file.refusal = NotAFile(name, file.kind);
  } else if (!exact) {
    file.refusal = Unspellable(name, taken);
  }
  return file;
}

CommandLineFile FileToWrite(const std::wstring& name, bool deviceWritten) {
  CommandLineFile file;
  file.kind = KindOfName(name);
  if (file.kind == NamedKind::kFolder || (file.kind == NamedKind::kDevice && !deviceWritten)) {
    file.refusal = NotAFile(name, file.kind);
    return file;
  }
  std::string path, taken;
  if (ExactAnsiPathToWrite(name, path, file.made, &taken)) {
    file.path = path;
  } else {
    if (file.made) DeleteFileW(name.c_str());
    file.made = false;
    file.refusal = Unspellable(name, taken);
  }
  return file;
}

std::string ShownName(const std::wstring& name) {
  if (name.empty()) return std::string();
  const int length = static_cast<int>(name.size());
  const int size = WideCharToMultiByte(CP_UTF8, 0, name.data(), length, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, name.data(), length, text.data(), size, nullptr, nullptr);
  return text;
}

bool AnsiText(const std::wstring& argument, std::string& text) {
  if (!AnsiSpells(argument)) return false;
  text = AnsiPath(argument);
  return true;
}
