#pragma once
// One folder on disk and what the editor needs around the files it writes:
// a temporary folder with free space, creating and removing folders, walking
// entries, deleting trees, and deleting or renaming read-only files.
#include <windows.h>

#include "media/RefString.h"

namespace editor {

class CFolder {
 public:
  // What FindFirst and FindNext found.
  enum FindResult { kFoundFile = 0, kFoundFolder = 1, kFoundNothing = 2 };

  CFolder() = default;
  CFolder(const CFolder&) = delete;
  CFolder& operator=(const CFolder&) = delete;
  virtual ~CFolder();

  // A bare drive gets a '\'; a trailing '\' goes from paths longer than 3.
  virtual void SetFolder(const char* path);
  // The first of TEMP, the module's folder and the Windows folder that has
  // free space, with `subfolder` appended; empty (and 0) when none has.
  virtual int SetToTempFolder(HMODULE module, const char* subfolder);
  virtual int Create();
  virtual int Exists();
  // Removes the folder; with `recurse`, all it holds first. 1 when done or
  // when there was no folder.
  virtual int DeleteTree(int recurse);
  // 0 only when the file exists and cannot be deleted (EACCES); else 1.
  virtual int DeleteFile(const char* name);
  virtual void GetCurrent();
  virtual int SetCurrent();
  virtual int IsRemovable();
  virtual int HasFreeSpace();
  // Writes folder + '\' + the entry's name into `buffer` when all of it and
  // its NUL fit. "." and ".." are skipped.
  virtual int FindFirst(const char* pattern, char* buffer, int bufferSize);
  virtual int FindNext(char* buffer, int bufferSize);
  virtual HRESULT Rename(const char* from, const char* to);
  // Removes the empty folder; 1 on success.
  virtual int Remove();

  const CRefString& GetPath() const { return path_; }

 private:
  void CloseSearch();
  // Reports the entry just found, or moves on past "." and "..".
  int Report(WIN32_FIND_DATAA& entry, char* buffer, int bufferSize);

  CRefString path_;
  HANDLE search_ = INVALID_HANDLE_VALUE;
};

// Moves `from` to `to`, replacing `to` even when it is read-only (it stays
// read-only). E_FAIL for a null argument or a failed move.
HRESULT RenameFile(const char* from, const char* to);

}  // namespace editor
