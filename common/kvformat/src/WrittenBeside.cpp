/*
 * Replaces a set of files by writing new ones beside them first, so no target is touched until the
 * write callback has succeeded for the whole set.
 */
#include "media/WrittenBeside.h"

#include "core/util/FileBeside.h"
#include "core/util/MoveOver.h"

namespace editor {

namespace {

// The new files, removed unless they have been moved over their targets.
class FilesBeside {
 public:
  ~FilesBeside() {
    for (const std::string& path : paths) {
      if (!path.empty()) DeleteFileA(path.c_str());
    }
  }
  std::vector<std::string> paths;
};

}  // namespace

HRESULT WriteBesideAndMoveOver(const std::vector<std::string>& targets,
                               const std::function<HRESULT(const std::vector<std::string>& files)>& write) {
  FilesBeside files;
  for (const std::string& target : targets) {
    std::string path = MakeFileBeside(target, "kvt");
    if (path.empty()) {
      const DWORD error = GetLastError();
      return HRESULT_FROM_WIN32(error != ERROR_SUCCESS ? error : ERROR_CANNOT_MAKE);
    }
    files.paths.push_back(std::move(path));
  }
  const HRESULT written = write(files.paths);
  if (FAILED(written)) return written;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    // If a move fails, earlier targets stay replaced and the files not yet moved are deleted.
    const DWORD moved = MoveOver(files.paths[i], targets[i]);
    if (moved != ERROR_SUCCESS) return HRESULT_FROM_WIN32(moved);
    // An empty path tells the destructor there is nothing left to delete.
    files.paths[i].clear();
  }
  return written;
}

}  // namespace editor
