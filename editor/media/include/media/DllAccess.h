#pragma once
// The editor's view of the process-wide DLL access-path table: the storage,
// the hand-over block and the loading are the framework's (one table per
// module, passed on to every DLL loaded); the editor knows six DLL types,
// the last of them "DT_Update".
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/dll/DllAccessPath.h"
#include "core/dll/DllLoader.h"

namespace editor {

inline constexpr unsigned kDllTypeCount = 6;

// The name of a DLL type (low 16 bits of `type`), or null past the last.
const char* DllTypeName(unsigned type);

class DllAccessPath {
 public:
  DllAccessPath() = default;
  DllAccessPath(const DllAccessPath&) = delete;
  DllAccessPath& operator=(const DllAccessPath&) = delete;
  ~DllAccessPath() { ClearEnvironment(); }

  // E_FAIL for a type past the last; otherwise SetPath under its name.
  HRESULT SetPathForType(unsigned type, const char* folder);
  // Stores the folder with a trailing '\'; an empty folder is ignored.
  HRESULT SetPath(const char* name, const char* folder) { return Table().SetPath(name, folder); }
  const char* GetPathForType(unsigned type) const;
  const char* GetPath(const char* name) const { return Table().GetPath(name); }
  // Calls `entry` with every "name=folder" entry, unless there are none.
  HRESULT PassToDll(SetDLLAccessPathProc entry) const { return Table().PassToDll(entry); }

  // An environment setting ("NAME=value") kept for ClearEnvironment.
  void SetEnvironment(const char* text) { environment_ = text != nullptr ? text : ""; }
  // Hands a kept setting to the C runtime's environment (E_FAIL when it is
  // refused) and forgets it; S_OK with none. Also run at exit.
  HRESULT ClearEnvironment();

 private:
  static ::DllAccessPath& Table() { return ::GetDllAccessPath(); }

  std::string environment_;
};

DllAccessPath& GetDllAccessPath();

// Loads a DLL from the folder of one of the editor's DLL types.
class DllLoader : public ::DllLoader {
 public:
  DllLoader() = default;
  DllLoader(const char* name, unsigned type) { Open(name, type); }

  // The folder of `type` (when non-zero and set) followed by `name`. A
  // second Open fails with "DLL already open" and keeps the first DLL. With
  // a trace stream set, a loaded DLL's "Entry Point" line goes to it.
  DWORD Open(const char* name, unsigned type);

  // The process-wide trace of loaded DLLs; null (the default) traces nothing.
  static void SetTrace(std::FILE* stream);

  // "<stem>3260.dll"; nothing and `size` 0 when the buffer is shorter than
  // the stem + 32.
  static void CreateDllName(const char* stem, char* buffer, std::size_t& size) { CreateName(stem, buffer, size, 6, 0); }
};

// The media format's numbers are big-endian.
inline std::uint16_t SwapBytes16(std::uint16_t value) { return static_cast<std::uint16_t>((value >> 8) | (value << 8)); }
inline std::uint32_t SwapBytes32(std::uint32_t value) {
  return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

}  // namespace editor
