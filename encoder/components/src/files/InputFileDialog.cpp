/*
 * Runs the open dialog with optional multiple selection and splits the returned buffer into full
 * paths, which GetPaths hands out as pointers owned by this object.
 */
#include "eqcomponents/InputFileDialog.h"

#include <cstring>

namespace {
constexpr std::size_t kBufferSize = 2048;
}  // namespace

HRESULT InputFileDialog::SetMultiSelect(long multiSelect) {
  multiSelect_ = multiSelect != 0;
  return S_OK;
}

HRESULT InputFileDialog::GetPaths(long* count, const char* const** paths) {
  if (!count || !paths) return E_INVALIDARG;
  *count = GetCount();
  *paths = pathPointers_.data();
  return S_OK;
}

FileBrowserBase::DialogSetup InputFileDialog::Setup() {
  DialogSetup setup = OpenFileBrowser::Setup();
  setup.flags |= OFN_HIDEREADONLY | (multiSelect_ ? OFN_ALLOWMULTISELECT : 0);
  setup.bufferSize = kBufferSize;
  return setup;
}

void InputFileDialog::TakeResult(const std::vector<char>& buffer, const OPENFILENAMEA& dialog) {
  paths_.clear();
  const std::size_t offset = std::min<std::size_t>(dialog.nFileOffset, buffer.size());
  // One file arrives as "C:\v\a.mpg"; several arrive as "C:\v", NUL, then NUL-terminated names.
  // The offset is 5 in both cases, and only the second needs the backslash added.
  std::string folder(buffer.data(), strnlen(buffer.data(), offset));
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  for (std::size_t at = offset; at < buffer.size() && buffer[at];) {
    const std::size_t length = strnlen(buffer.data() + at, buffer.size() - at);
    paths_.push_back(folder + std::string(buffer.data() + at, length));
    at += length + 1;
  }
  pathPointers_.clear();
  // Pointers are taken once paths_ is complete, since growing it could move the strings.
  for (const std::string& path : paths_) pathPointers_.push_back(path.c_str());
  if (!paths_.empty()) SetChosenPath(paths_.front());
}
