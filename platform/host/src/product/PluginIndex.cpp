/*
 * Keeps a plug-in's namespace and component rows in a text file tied to one build of its DLL.
 * Writing stamps the DLL, formats the rows and replaces the file; reading stamps the DLL again and
 * accepts the text when the recorded stamp is equal. Format and parser must change together, since
 * the parser refuses what departs from the expected lines and the caller then goes without an
 * index.
 */
#include "product/PluginIndex.h"

#include <objbase.h>

#include <fstream>
#include <sstream>

#include "product/HostConfiguration.h"

namespace {

constexpr char kFirstLine[] = "ostrel plug-in index 1";

std::string ClassIdText(const CLSID& id) {
  // A class id in braces takes 38 characters and a terminator, which fits in 40.
  wchar_t wide[40] = {};
  StringFromGUID2(id, wide, 40);
  return std::string(wide, wide + wcslen(wide));
}

// "word rest": true with `rest` when `line` begins with "word ".
bool Take(std::string_view line, std::string_view word, std::string_view& rest) {
  // The size test comes first so that line[word.size()] exists. "dll 5 7" with "dll" leaves "5 7";
  // "dllx 5" fails at the space.
  if (line.size() <= word.size() || line.substr(0, word.size()) != word || line[word.size()] != ' ') return false;
  rest = line.substr(word.size() + 1);
  return true;
}

}  // namespace

bool DllStamp::Of(const std::string& path, DllStamp& stamp) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
  // The high half counts units of 2^32: high 1 and low 5 give 4294967301.
  stamp.size = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  stamp.lastWrite =
      (static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
  return true;
}

std::string PluginIndexPath(const std::string& dllPath) {
  return dllPath + ".index";
}

std::string FormatPluginIndex(const DllStamp& stamp, const PluginIndex& index) {
  std::ostringstream text;
  text << kFirstLine << "\ndll " << stamp.size << ' ' << stamp.lastWrite << "\nnamespace " << index.nameSpace << '\n';
  for (const PluginComponent& component : index.components) {
    text << "component " << ClassIdText(component.classId);
    if (!component.name.empty()) text << ' ' << component.name;
    text << '\n';
  }
  text << "end\n";
  return text.str();
}

bool ParsePluginIndex(std::string_view text, const DllStamp& stamp, PluginIndex& index) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) return false;  // cut short while written
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  std::string_view rest;
  // Four lines are the least: first line, dll, namespace and end, for a plug-in without
  // components.
  if (lines.size() < 4 || lines[0] != kFirstLine || lines.back() != "end") return false;
  if (!Take(lines[1], "dll", rest)) return false;
  std::istringstream words{std::string(rest)};
  DllStamp recorded;
  char after = 0;
  // Reading one more character must fail, so "dll 4096 99 x" is refused even when both numbers
  // match the stamp.
  if (!(words >> recorded.size >> recorded.lastWrite) || words >> after || !(recorded == stamp)) return false;

  // Rows gather in a local object, so a bad line further down leaves the caller's index untouched.
  PluginIndex read;
  if (!Take(lines[2], "namespace", rest)) return false;
  read.nameSpace = std::string(rest);
  // The bound leaves out the closing "end" line.
  for (size_t i = 3; i + 1 < lines.size(); ++i) {
    if (!Take(lines[i], "component", rest)) return false;
    // The first space alone separates id from name, so a name may contain spaces. Without a space,
    // substr takes the whole rest as the id.
    const size_t space = rest.find(' ');
    PluginComponent component{};
    if (!ParseClassId(std::string(rest.substr(0, space)), component.classId)) return false;
    if (space != std::string_view::npos) {
      component.name = std::string(rest.substr(space + 1));
      if (component.name.empty()) return false;
    }
    read.components.push_back(std::move(component));
  }
  index = std::move(read);
  return true;
}

bool ReadPluginIndex(const std::string& dllPath, PluginIndex& index) {
  DllStamp stamp;
  if (!DllStamp::Of(dllPath, stamp)) return false;
  std::ifstream file(PluginIndexPath(dllPath), std::ios::binary);
  if (!file) return false;
  std::ostringstream text;
  text << file.rdbuf();
  return ParsePluginIndex(text.str(), stamp, index);
}

void WritePluginIndex(const std::string& dllPath, const PluginIndex& index) {
  DllStamp stamp;
  if (!DllStamp::Of(dllPath, stamp)) return;
  const std::string text = FormatPluginIndex(stamp, index);
  // Shared with no one while written: a host reading it meanwhile finds no
  // index, one writing it meanwhile gives up, and an index cut short by a
  // crash lacks its last line.
  HANDLE file = CreateFileA(PluginIndexPath(dllPath).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}
