/*
 * Reads a merge text into timed items, stopping at the first bad line with its number in the
 * error. ReadMergeText checks and loads the file, then hands its text to ParseMergeText, which
 * works on any string.
 */
#include "MergeText.h"

#include <fstream>
#include <sstream>

#include "kvtools/KVToolsFaces.h"
#include "media/StreamReader.h"

namespace kvtools {

namespace {

// A merge text is typed by hand; anything this large is not one.
constexpr std::streamoff kMaxMergeFile = 16 << 20;
// At most 999999999, which fits 32 bits, so neither std::stoul nor the cast can overflow.
constexpr std::size_t kMaxTimeDigits = 9;

}  // namespace

HRESULT ReadMergeText(const char* path, std::vector<MergeItem>& items, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::string("cannot read ") + path;
    return KV_E_FILE;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || size > kMaxMergeFile) {
    error = std::string(path) + " is larger than a merge text can be";
    return KV_E_BAD_MERGE_TEXT;
  }
  in.seekg(0);
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), size);
  return ParseMergeText(text, items, error);
}

HRESULT ParseMergeText(const std::string& text, std::vector<MergeItem>& items, std::string& error) {
  items.clear();
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // The file is opened in binary mode, so CRLF line ends arrive with their '\r'.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::size_t tab = line.find('\t');
    const std::string time = line.substr(0, tab);
    // Clears the items too, so a caller never sees half a list.
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why;
      items.clear();
      return KV_E_BAD_MERGE_TEXT;
    };
    // Without a tab, time holds the whole line; this check must come first to name the real fault.
    if (tab == std::string::npos) return fail("expected milliseconds, a tab and the text");
    if (time.empty() || time.size() > kMaxTimeDigits || time.find_first_not_of("0123456789") != std::string::npos) {
      return fail("the time is not a number of milliseconds");
    }
    MergeItem item;
    item.time = static_cast<std::uint32_t>(std::stoul(time));
    item.text = line.substr(tab + 1);
    if (item.text.size() > editor::kMaxPayload) return fail("the text is longer than a packet holds");
    // Equal times pass; only a step back fails.
    if (!items.empty() && item.time < items.back().time) return fail("the time goes back");
    items.push_back(std::move(item));
  }
  return S_OK;
}

}  // namespace kvtools
