#pragma once
// An image-map or events text file: one item per line,
// "milliseconds<TAB>text", times rising.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kvtools {

struct MergeItem {
  std::uint32_t time = 0;
  std::string text;
};

// KV_E_FILE when the file cannot be read; KV_E_BAD_MERGE_TEXT with `error`
// naming the line for a bad one.
HRESULT ReadMergeText(const char* path, std::vector<MergeItem>& items, std::string& error);
HRESULT ParseMergeText(const std::string& text, std::vector<MergeItem>& items, std::string& error);

}  // namespace kvtools
