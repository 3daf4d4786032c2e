#pragma once
// What the host keeps of a plug-in between runs so that it can map the
// plug-in's element names and class ids without loading its DLL: the
// namespace and the component rows, in a small text file beside the DLL
// ("<dll>.index"). The file records the size and last write time of the DLL
// it was read from and is used only while both still match, so a rebuilt or
// replaced DLL is loaded and indexed anew: the index cannot go stale.
//
//   ostrel plug-in index 1
//   dll <size> <last write time, 100 ns units>
//   namespace <uri>
//   component <{class id}> [<element name>]     one line per row, in order
//   end
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

struct PluginComponent {
  CLSID classId;
  std::string name;  // the element name; empty when the row has none
};

struct PluginIndex {
  std::string nameSpace;
  std::vector<PluginComponent> components;
};

// Identifies one build of a DLL.
struct DllStamp {
  unsigned long long size = 0;
  unsigned long long lastWrite = 0;

  // The stamp of the file at `path`; false when it cannot be read.
  static bool Of(const std::string& path, DllStamp& stamp);
  bool operator==(const DllStamp& other) const { return size == other.size && lastWrite == other.lastWrite; }
};

// The file that indexes the DLL at `dllPath`.
std::string PluginIndexPath(const std::string& dllPath);

std::string FormatPluginIndex(const DllStamp& stamp, const PluginIndex& index);
// False (and `index` untouched) unless `text` is a whole index of `stamp`.
bool ParsePluginIndex(std::string_view text, const DllStamp& stamp, PluginIndex& index);

// The index beside the DLL, when there is one that matches the DLL.
bool ReadPluginIndex(const std::string& dllPath, PluginIndex& index);
// Writes the index beside the DLL. A file that cannot be written (a folder
// without write access, another host writing it at the same moment) is left
// alone: the plug-in is then loaded at start again next time.
void WritePluginIndex(const std::string& dllPath, const PluginIndex& index);
