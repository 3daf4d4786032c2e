#pragma once
// What the host loads: the folder of each DLL type, the plug-ins and the
// product class. Read from a small text file ("kshost.cfg" beside the host, or
// the file given by the host's -hostconfig option), over defaults that point
// at the staged build tree (stage\bin\kshost.exe, stage\<type>\*.dll).
//
// File format, one entry per line; '#' starts a comment line:
//   folder <DLL type name> <folder>          e.g. folder DT_Plugins ..\Plugins
//   plugin <stem> <major> <minor> [<DLL type name> | <folder>]
//   product <class id in braces>
// Relative folders are taken from the configuration file's folder. When the
// file names any plug-in, its list replaces the default one.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

// Far beyond any configuration: a few dozen lines.
inline constexpr long long kMaxHostConfigurationBytes = 1024 * 1024;

struct PluginSpec {
  std::string stem;      // "ostp" for ostp3201.dll
  int major = 0;
  int minor = 0;
  unsigned dllType = 1;  // DT_Plugins unless a folder is given
  std::string folder;    // when set, the DLL is loaded from here instead
  // A default plug-in that the build has not produced yet is skipped quietly;
  // a plug-in the configuration names must load.
  bool optional = false;
  // Loaded while the host starts even when its index would let it wait
  // until one of its classes is first asked for.
  bool atStart = false;
};

struct HostConfiguration {
  // {"DT_Plugins", "C:\\...\\stage\\Plugins"} and so on.
  std::vector<std::pair<std::string, std::string>> folders;
  std::vector<PluginSpec> plugins;
  CLSID product{};

  // The staged tree seen from `hostFolder` (the folder of kshost.exe).
  static HostConfiguration Defaults(const std::string& hostFolder);

  // Applies the entries of `text` over `*this`; relative folders are taken
  // from `baseFolder`. On a malformed line: E_INVALIDARG and `error` says which.
  HRESULT Apply(std::string_view text, const std::string& baseFolder, std::string& error);
  // Applies the file's entries. A file that is missing, no regular file or
  // larger than kMaxHostConfigurationBytes is KSO_E_CANTOPEN.
  HRESULT ApplyFile(const std::string& path, std::string& error);
};

// A class id written in braces; false when `text` is none.
bool ParseClassId(const std::string& text, CLSID& id);
// The folder part of a path, with its trailing backslash.
std::string FolderOf(const std::string& path);
// `path` made absolute against `baseFolder` (absolute paths stay as they are).
std::string ResolvePath(const std::string& path, const std::string& baseFolder);
