/*
 * Builds the host's configuration in two layers: Defaults fills in the staged folders, a list of
 * optional plug-ins and the default product, then Apply, directly or through ApplyFile, lays the
 * entries of a text over it. Apply stops at the first malformed line. Folder and product entries
 * change the object as they are read, while plug-ins gather in a local list that takes over after
 * the last line.
 */
#include "product/HostConfiguration.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <sstream>

#include "core/com/Result.h"
#include "files/RegularFileReader.h"
#include "interfaces/Product.h"

namespace {

// A name's position is the number stored in PluginSpec::dllType, and kStagedFolders is read with
// the same positions, so both tables must keep one order: DT_Codecs and its folder are both entry
// 2.
constexpr const char* kDllTypeNames[] = {"DT_NotDef", "DT_Plugins", "DT_Codecs", "DT_EncSDK",
                                         "DT_Common", "DT_Update_OB", "DT_Factorium", "DT_VYNPlugins"};
// Staged folder of each DLL type, relative to the host's folder (stage\bin).
constexpr const char* kStagedFolders[] = {nullptr, "..\\Plugins", "..\\Codecs", "..\\EncSDK",
                                          "..\\Common", "..\\Update_OB", "..\\Factorium", "..\\VYNPlugins"};

struct DefaultPlugin {
  const char* stem;
  int major;
  int minor;
};
constexpr DefaultPlugin kDefaultPlugins[] = {{"ostc", 0, 1}, {"osta", 0, 1}, {"ostp", 0, 1}, {"ostx", 0, 1},
                                             {"stag", 9, 0}, {"kest", 9, 0}, {"equi", 9, 0}};

// Plug-ins whose InitPlugin does what others rely on before any element of
// theirs is built: the control library starts its idle timer and companion.
constexpr const char* kPluginsLoadedAtStart[] = {"ostc"};

bool LoadsAtStart(const std::string& stem) {
  return std::find(std::begin(kPluginsLoadedAtStart), std::end(kPluginsLoadedAtStart), stem) !=
         std::end(kPluginsLoadedAtStart);
}

int DllTypeIndex(const std::string& name) {
  for (size_t i = 0; i < std::size(kDllTypeNames); ++i) {
    if (name == kDllTypeNames[i]) return static_cast<int>(i);
  }
  return -1;
}

void SetFolder(HostConfiguration& config, const std::string& typeName, const std::string& folder) {
  for (auto& entry : config.folders) {
    if (entry.first == typeName) {
      entry.second = folder;
      return;
    }
  }
  config.folders.emplace_back(typeName, folder);
}

// Exactly one digit: "9" gives 9, while "10", "-1" and an empty word are refused and leave `value`
// as it was.
bool ParseDigit(const std::string& word, int& value) {
  if (word.size() != 1 || word[0] < '0' || word[0] > '9') return false;
  value = word[0] - '0';
  return true;
}

bool IsAbsolute(const std::string& path) {
  return (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

// What tells two entries' DLLs apart, without regard to case as the file system.
std::string PluginKey(const PluginSpec& spec) {
  // Lines that name the same DLL must give the same key: "ostp 0 1" and "OSTP 0 1 DT_Plugins" both
  // become "ostp 0 1 1 ", since the type defaults to 1 and the folder is empty.
  std::string key = spec.stem + ' ' + std::to_string(spec.major) + ' ' + std::to_string(spec.minor) + ' ' +
                    std::to_string(spec.dllType) + ' ' + spec.folder;
  CharLowerBuffA(key.data(), static_cast<DWORD>(key.size()));
  return key;
}

}  // namespace

bool ParseClassId(const std::string& text, CLSID& id) {
  wchar_t wide[64] = {};
  // At most 63 characters are copied, so that the zeroed array still ends in a terminator.
  if (text.size() >= std::size(wide)) return false;
  std::copy(text.begin(), text.end(), wide);
  return SUCCEEDED(CLSIDFromString(wide, &id));
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ResolvePath(const std::string& path, const std::string& baseFolder) {
  // The base is joined as it stands, so it must end in a slash, as FolderOf returns it:
  // "C:\stage\bin\" and "..\Plugins" give "C:\stage\Plugins". With an empty base a relative path
  // is taken from the current directory.
  const std::string joined = IsAbsolute(path) ? path : baseFolder + path;
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(joined.c_str(), MAX_PATH, full, nullptr);
  // A failed call or a result too long for the buffer falls back to the joined path, unresolved.
  return length > 0 && length < MAX_PATH ? std::string(full, length) : joined;
}

HostConfiguration HostConfiguration::Defaults(const std::string& hostFolder) {
  HostConfiguration config;
  // Starts at 1 because DT_NotDef has no staged folder and its null entry must not reach
  // ResolvePath.
  for (size_t i = 1; i < std::size(kDllTypeNames); ++i) {
    config.folders.emplace_back(kDllTypeNames[i], ResolvePath(kStagedFolders[i], hostFolder));
  }
  for (const DefaultPlugin& plugin : kDefaultPlugins) {
    PluginSpec spec;
    spec.stem = plugin.stem;
    spec.major = plugin.major;
    spec.minor = plugin.minor;
    spec.optional = true;
    spec.atStart = LoadsAtStart(spec.stem);
    config.plugins.push_back(spec);
  }
  config.product = CLSID_DefaultProduct;
  return config;
}

HRESULT HostConfiguration::Apply(std::string_view text, const std::string& baseFolder, std::string& error) {
  std::istringstream lines{std::string(text)};
  std::vector<PluginSpec> plugins;
  // A plug-in named again is the same DLL: loading and starting it once per
  // line made a long file of repeats take the host's start for minutes.
  std::set<std::string> named;
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string keyword;
    if (!(words >> keyword) || keyword[0] == '#') continue;
    std::vector<std::string> args{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};

    bool valid = false;
    // Arguments are split at white space, so a folder with a space in it counts as two and makes
    // the line malformed.
    if (keyword == "folder" && args.size() == 2 && DllTypeIndex(args[0]) > 0) {
      SetFolder(*this, args[0], ResolvePath(args[1], baseFolder));
      valid = true;
    } else if (keyword == "plugin" && (args.size() == 3 || args.size() == 4)) {
      PluginSpec spec;
      spec.stem = args[0];
      spec.atStart = LoadsAtStart(spec.stem);
      valid = ParseDigit(args[1], spec.major) && ParseDigit(args[2], spec.minor);
      if (valid && args.size() == 4) {
        const int type = DllTypeIndex(args[3]);
        if (type >= 0) {
          spec.dllType = static_cast<unsigned>(type);
        } else {
          spec.folder = ResolvePath(args[3], baseFolder);
          if (spec.folder.back() != '\\') spec.folder += '\\';
        }
      }
      // insert reports false for a key already present, so the first of several equal lines sets
      // the plug-in's place in the list.
      if (valid && named.insert(PluginKey(spec)).second) plugins.push_back(spec);
    } else if (keyword == "product" && args.size() == 1) {
      valid = ParseClassId(args[0], product);
    }
    if (!valid) {
      error = "line " + std::to_string(number) + ": " + line;
      return E_INVALIDARG;
    }
  }
  if (!plugins.empty()) this->plugins = std::move(plugins);
  return S_OK;
}

HRESULT HostConfiguration::ApplyFile(const std::string& path, std::string& error) {
  std::string text;
  std::string fault;
  if (!ReadRegularFile(path, kMaxHostConfigurationBytes, &text, &fault)) {
    error = "cannot open " + path + ": " + fault;
    return KSO_E_CANTOPEN;
  }
  // The path is made absolute first: for a bare file name FolderOf would return an empty base.
  return Apply(text, FolderOf(ResolvePath(path, std::string())), error);
}
