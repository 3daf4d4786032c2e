#pragma once
// The input-file component (CLSID_InputFileDialog): the open browser that
// can take several files of one folder at once and hands out their full
// paths.
#include <string>
#include <vector>

#include "eqcomponents/OpenFileBrowser.h"

class InputFileDialog final : public AddFaces<OpenFileBrowser, IInputFileDialog> {
 public:
  // IInputFileDialog
  HRESULT STDMETHODCALLTYPE SetMultiSelect(long multiSelect) override;
  HRESULT STDMETHODCALLTYPE GetPaths(long* count, const char* const** paths) override;
  long STDMETHODCALLTYPE GetCount() override { return static_cast<long>(paths_.size()); }
  // Also IFileOpenDialog's: the first chosen path.
  HRESULT STDMETHODCALLTYPE GetFileName(ITextObject* name) override { return CopyChosenPath(name); }

  const std::vector<std::string>& paths() const { return paths_; }

 private:
  DialogSetup Setup() override;
  // The buffer holds the folder and, from the file offset on, one or more
  // NUL-terminated names; each confirmed run replaces the paths.
  void TakeResult(const std::vector<char>& buffer, const OPENFILENAMEA& dialog) override;

  bool multiSelect_ = false;
  std::vector<std::string> paths_;
  std::vector<const char*> pathPointers_;
};
