/*
 * Writes through a callback into a temporary file and moves that over the target only once writing
 * and closing have both succeeded.
 */
#include "foundation/ReplacingFile.h"

#include <string>

#include "core/util/MoveOver.h"

HRESULT WriteReplacingFile(const char* path, const char* mode, const std::function<bool(std::FILE*)>& write) {
  if (!path || !*path) return E_FAIL;
  // Beside the target, so that replacing it is a rename on one volume.
  const std::string target(path);
  const auto slash = target.find_last_of("\\/");
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  char temporary[MAX_PATH] = {};
  // With 0 as its number the call also creates the file, so each failure from here on has to
  // delete it.
  if (!GetTempFileNameA(folder.c_str(), "new", 0, temporary)) return E_FAIL;
  std::FILE* file = std::fopen(temporary, mode);
  if (!file) {
    DeleteFileA(temporary);
    return E_FAIL;
  }
  const bool written = write(file) && std::ferror(file) == 0;
  // Buffered text may reach the disk only at the close, so its result counts too.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed || MoveOver(temporary, target, MOVEFILE_WRITE_THROUGH) != ERROR_SUCCESS) {
    DeleteFileA(temporary);
    return E_FAIL;
  }
  return S_OK;
}
