#pragma once
// Loads one DLL by file name from the folder of its DLL type, hands it this
// module's DLL access paths, and looks up its entries. Never throws: every
// operation leaves an error code and text behind.
#include <windows.h>

#include <cstddef>
#include <string>

class DllLoader {
 public:
  enum ErrorCode : DWORD {
    kNoError = 0,
    kLoadError = 1,    // load or unload failed, or the loader is in the wrong state
    kSymbolError = 2,  // entry not found, or nothing loaded
  };

  DllLoader() = default;
  DllLoader(const DllLoader&) = delete;
  DllLoader& operator=(const DllLoader&) = delete;
  ~DllLoader();

  // Loads `name` from the folder of DLL type `type` (low 16 bits; DT_NotDef,
  // or a type without a folder, leaves the search to the system) without
  // critical-error boxes, then passes it the access paths when it exports
  // SetDLLAccessPath. Returns the error code.
  DWORD Open(const char* name, unsigned type);
  // Frees the loaded DLL. Returns the error code.
  DWORD Close();
  // The address of an exported entry, or null.
  void* GetSymbol(const char* name);

  DWORD GetErrorCode() const { return error_; }
  const char* GetErrorText() const { return errorText_.c_str(); }
  // The path the DLL was loaded from; empty when nothing is loaded.
  const char* GetFileName() const { return fileName_.c_str(); }

  // Writes "<stem>32<major><minor>.dll" into `buffer` and sets `length` to
  // the characters written. A buffer shorter than the stem + 32 gets nothing
  // written and `length` 0.
  static void CreateName(const char* stem, char* buffer, std::size_t& length, int major, int minor);

 private:
  DWORD Fail(DWORD code, const char* text);

  HMODULE module_ = nullptr;
  DWORD error_ = kNoError;
  std::string errorText_;
  bool loaded_ = false;
  std::string fileName_;
};
