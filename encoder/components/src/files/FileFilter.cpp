/*
 * Converts file filters between their text forms and answers questions about them. A format list
 * of "description:patterns:" entries joined by '|' becomes a '%' separated filter plus a 1-based
 * index, and that filter becomes the NUL separated text the Windows dialogs read. The lookups rely
 * on descriptions and patterns taking turns in the '%' form.
 */
#include "eqcomponents/FileFilter.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

constexpr char kAllFormats[] = "All Formats";
constexpr char kAllFilesFilter[] = "All Files (*.*)%*.*%";

// Empty pieces are kept: "a%b%%" gives "a", "b", "" and "". Dropping them would shift the
// description and pattern pairs.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::string::size_type start = 0;
  for (;;) {
    const auto end = text.find(separator, start);
    pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return pieces;
    start = end + 1;
  }
}

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

struct Format {
  std::string description;
  std::string patterns;
};

}  // namespace

HRESULT FilterFromFormats(const std::string& formats, std::string* filter, long* filterIndex) {
  if (!filter || !filterIndex) return E_INVALIDARG;
  if (formats.empty()) {
    filter->clear();
    return S_OK;
  }
  std::vector<Format> entries;
  for (const std::string& entry : Split(formats, '|')) {
    const auto first = entry.find(':');
    const auto second = first == std::string::npos ? first : entry.find(':', first + 1);
    // Two colons are required and text after the second is ignored. Both outputs are still
    // untouched at this point.
    if (second == std::string::npos) return E_INVALIDARG;
    entries.push_back({entry.substr(0, first), entry.substr(first + 1, second - first - 1)});
  }

  const bool allFormats = formats.find(kAllFormats) != std::string::npos;
  long index = 1;
  std::string made;
  if (allFormats && entries.size() < 2) {
    made = kAllFilesFilter;
  } else {
    std::string joined;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      made += entries[i].description + "%";
      if (allFormats && entries[i].description.find(kAllFormats) != std::string::npos) {
        index = static_cast<long>(i) + 1;
        // The patterns gathered from the entries before this one replace its own.
        // "A:*.a:|B:*.b:|All Formats::" gives "A%*.a%B%*.b%All Formats%*.a;*.b%%" and index 3.
        made += joined + "%";
        continue;
      }
      made += entries[i].patterns + "%";
      if (!allFormats) continue;
      for (const std::string& pattern : Split(entries[i].patterns, ';')) {
        if (pattern.empty()) continue;
        joined += (joined.empty() ? "" : ";") + pattern;
      }
    }
    made += "%";
  }
  *filter = made;
  *filterIndex = index;
  return S_OK;
}

std::string FilterForDialog(const std::string& filter) {
  // sizeof counts the literal's terminator, so one NUL lies inside the string's length.
  if (filter.empty()) return std::string("All Files", sizeof("All Files"));
  std::string dialog = filter;
  std::replace(dialog.begin(), dialog.end(), '%', '\0');
  dialog.push_back('\0');
  return dialog;
}

// Counts entries from 1 and gives 0 when there is none. In "A%*.a%All Files (*.*)%*.*%" the match
// is piece 2, hence entry 2.
long AllFilesEntry(const std::string& filter) {
  const std::vector<std::string> pieces = Split(filter, '%');
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // Entries are pairs of pieces: description, patterns.
    if (Upper(pieces[i]).find("ALL FILES") != std::string::npos) return static_cast<long>(i / 2) + 1;
  }
  return 0;
}

// Checks the typed name against the first entry's patterns, ignoring case. With
// "MPEG%*.mpg;*.mpeg%%", "clip" and "clip.v2" both get ".mpg", while "clip.MPEG" gets nothing.
std::string ExtensionToAppend(const std::string& filter, const std::string& name) {
  const std::vector<std::string> pieces = Split(filter, '%');
  if (pieces.size() < 2) return {};
  std::vector<std::string> extensions;  // as the filter writes them
  for (const std::string& pattern : Split(pieces[1], ';')) {
    const auto dot = pattern.find('.');
    if (dot == std::string::npos) continue;
    const std::string extension = pattern.substr(dot);
    if (extension == ".*") return {};
    extensions.push_back(extension);
  }
  if (extensions.empty()) return {};

  const auto folder = name.find_last_of("\\/");
  const auto dot = name.rfind('.');
  // A dot before the last separator belongs to a folder name, not to an extension.
  if (dot != std::string::npos && (folder == std::string::npos || dot > folder)) {
    const std::string typed = Upper(name.substr(dot));
    for (const std::string& extension : extensions) {
      if (Upper(extension) == typed) return {};
    }
  }
  return extensions.front();
}
