/*
 * Holds at most one DLL at a time, from Open to Close or destruction. Open puts the folder
 * registered for the type before the name, loads the library and passes the folder table on to it
 * if it exports SetDLLAccessPath. Failures go through Fail, which keeps a code and text for later
 * reading.
 */
#include "core/dll/DllLoader.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "core/dll/DllAccessPath.h"

DllLoader::~DllLoader() {
  if (loaded_) Close();
}

DWORD DllLoader::Open(const char* name, unsigned type) {
  if (loaded_) return Fail(kLoadError, "DLL already open");
  if (name == nullptr) return Fail(kLoadError, "Unable to load library");

  std::string path;
  if ((type & 0xFFFF) != 0) {
    if (const char* folder = GetDllAccessPath().GetPathForType(type)) path = folder;
  }
  path += name;

  // A missing DLL or drive must not stop an unattended run with a box.
  const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  HMODULE module = LoadLibraryA(path.c_str());
  SetErrorMode(previousMode);
  if (module == nullptr) return Fail(kLoadError, "Unable to load library");

  module_ = module;
  loaded_ = true;
  error_ = kNoError;
  errorText_.clear();
  fileName_ = std::move(path);
  // The export is optional, and the result of passing the table on does not affect Open.
  if (void* entry = reinterpret_cast<void*>(GetProcAddress(module_, "SetDLLAccessPath"))) {
    GetDllAccessPath().PassToDll(reinterpret_cast<SetDLLAccessPathProc>(entry));
  }
  return error_;
}

DWORD DllLoader::Close() {
  if (!loaded_) return Fail(kLoadError, "DLL not loaded");
  FreeLibrary(module_);
  module_ = nullptr;
  loaded_ = false;
  error_ = kNoError;
  errorText_.clear();
  fileName_.clear();
  return error_;
}

void* DllLoader::GetSymbol(const char* name) {
  if (!loaded_) {
    Fail(kSymbolError, "DLL not loaded");
    return nullptr;
  }
  void* entry = name != nullptr ? reinterpret_cast<void*>(GetProcAddress(module_, name)) : nullptr;
  if (entry == nullptr) Fail(kSymbolError, "Symbol not found");
  return entry;
}

// On entry length is the buffer's capacity, on return the characters written, or 0 on failure.
// "fact" with 0 and 1 gives "fact3201.dll". The 32 spare bytes cover the longest case: 2 digits,
// two numbers of up to 11 characters, ".dll" and the null make 29.
void DllLoader::CreateName(const char* stem, char* buffer, std::size_t& length, int major, int minor) {
  if (buffer != nullptr && length > 0) buffer[0] = '\0';
  if (stem == nullptr || buffer == nullptr || length < std::strlen(stem) + 32) {
    length = 0;
    return;
  }
  const int written = std::snprintf(buffer, length, "%s32%d%d.dll", stem, major, minor);
  length = written > 0 ? static_cast<std::size_t>(written) : 0;
}

DWORD DllLoader::Fail(DWORD code, const char* text) {
  error_ = code;
  errorText_ = text;
  return code;
}
