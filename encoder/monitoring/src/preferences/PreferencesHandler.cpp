/*
 * Keeps the program's settings as attributes of named sections in an XML file that is loaded once,
 * on first use. The setters turn their value into text and pass it to Store; the getters read text
 * through Stored and convert it. Changes stay in memory until Save or the destructor writes the
 * file. A file that is unusable is backed up and replaced by the defaults; if it cannot be backed
 * up, it is left alone and saving is refused. lock_ is not recursive: public methods take it, and
 * helpers such as LoadLocked, SaveLocked and Section expect it to be held.
 */
#include "monitoring/PreferencesHandler.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "preferences/DefaultPreferences.h"
#include "core/dll/DllAccessPath.h"
#include "foundation/FilePath.h"
#include "foundation/FilePaths.h"
#include "foundation/LogBinding.h"

namespace {
constexpr char kSource[] = "ceqpreferenceshandler";
constexpr char kFileName[] = "kestrin.pref";
// Compared as exact text: a file with any other version is backed up and replaced. A version in
// kDefaultPreferences has to match it, or the next start would reject the file written by this
// one.
constexpr char kVersion[] = "0.5";

// The loop that runs once makes the two calls a single statement, so the macro can follow an if
// without braces. __LINE__ gives the line of the use, not of this definition.
#define PREFERENCES_LOG(logClass, ...)                      \
  do {                                                      \
    SetLogLocation(kSource, __LINE__);                      \
    LogMessage(logClass, kLogAreaEncoderUI, __VA_ARGS__);   \
  } while (0)

// The folder of the running program, with its backslash.
std::string ProgramFolder() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A length equal to MAX_PATH means the path was cut off, and 0 means the call failed; both lead
  // to an empty folder.
  std::string folder(path, length < MAX_PATH ? length : 0);
  const size_t slash = folder.rfind('\\');
  return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

// An element or attribute name the writer can put out as it is; anything
// else would leave a file that no longer parses.
bool IsWritableName(const char* name) {
  // "tempDir" and "_a.b" pass, while "2nd", "a b" and an empty name do not. The casts are needed
  // because the character tests are undefined for negative values.
  if (!*name || !(std::isalpha(static_cast<unsigned char>(*name)) || *name == '_')) return false;
  for (const char* c = name + 1; *c; ++c) {
    if (!(std::isalnum(static_cast<unsigned char>(*c)) || std::strchr("_-.", *c))) return false;
  }
  return true;
}

// The version as the tail of a file name beside the file: no folder
// separators or other characters a name may not hold, and no trailing dots or
// spaces, which Windows drops ("kestrin.pref." would be the file itself).
std::string BackupSuffix(std::string version) {
  ReplaceForbiddenFileChars(version);
  for (char& c : version) {
    if (c == '"' || static_cast<unsigned char>(c) < 0x20) c = '_';
  }
  while (!version.empty() && (version.back() == '.' || version.back() == ' ')) version.pop_back();
  // A version of "..." loses all its dots and ends up here as "bak", the same as no version at
  // all.
  return version.empty() ? "bak" : version;
}

bool CopyBytes(std::istream& in, std::ostream& out) {
  char block[4096];
  // The last read usually fails for want of a full block but still delivers bytes, hence the test
  // of gcount. A file of 5000 bytes is written as 4096 and then 904.
  while (in.read(block, sizeof(block)) || in.gcount() > 0) {
    if (!out.write(block, in.gcount())) return false;
  }
  // The end of the file sets other flags than a read error does; only the error makes the copy
  // fail.
  return !in.bad();
}

// atoi's reading (blanks, a sign, digits up to the first other character)
// with the value wrapped to 32 bits where atoi's would be undefined, so the
// unsigned form SetInt writes for a negative number reads back as that number.
long ReadInt(const std::string& text) {
  const char* c = text.c_str();
  while (std::isspace(static_cast<unsigned char>(*c))) ++c;
  const bool negative = *c == '-';
  if (*c == '-' || *c == '+') ++c;
  // Unsigned arithmetic wraps instead of overflowing: with 32 bits, "4294967301" reads as 5.
  unsigned long value = 0;
  for (; *c >= '0' && *c <= '9'; ++c) value = value * 10u + static_cast<unsigned long>(*c - '0');
  if (negative) value = 0u - value;
  return static_cast<long>(value);
}

bool IsPathKey(const char* section, const char* key) {
  return std::strcmp(section, "paths") == 0 &&
         (std::strcmp(key, "audiences") == 0 || std::strcmp(key, "servers") == 0 || std::strcmp(key, "tempDir") == 0);
}

bool IsLogFileKey(const char* section, const char* key) {
  return std::strcmp(section, "fileLogging") == 0 && std::strcmp(key, "filename") == 0;
}

// The value a key has when the file lacks it; null for none.
const char* BuiltInDefault(const char* section, const char* key) {
  if (IsLogFileKey(section, key)) return "kestrin.log";
  if (!IsPathKey(section, key)) return nullptr;
  if (std::strcmp(key, "audiences") == 0) return ".\\audiences\\";
  if (std::strcmp(key, "servers") == 0) return ".\\servers\\";
  // IsPathKey has let through three keys, so only "tempDir" is left here.
  return "%TEMP%";
}
}  // namespace

PreferencesHandler::~PreferencesHandler() {
  std::lock_guard<std::mutex> lock(lock_);
  // A handler that was never loaded has no document and writes nothing. Otherwise the flag given
  // to the first load decides.
  if (!document_ || !saveOnRelease_) return;
  if (FAILED(SaveLocked())) PREFERENCES_LOG(kLogError, "Failed to write out Applications Settings File");
}

HRESULT PreferencesHandler::Load(bool saveOnRelease) {
  std::lock_guard<std::mutex> lock(lock_);
  return LoadLocked(saveOnRelease);
}

// A getter or setter that comes before Load settles that the settings are saved on release, since
// only the first load's flag counts.
HRESULT PreferencesHandler::EnsureLoaded() { return LoadLocked(true); }

// Puts the preferences in the folder above the SDK's. "C:\Enc\sdk\" gives "C:\Enc\" and the path
// "C:\Enc\kestrin.pref". The SDK path is expected to end in a backslash; without it the cut falls
// one folder higher.
void PreferencesHandler::LocateFile() {
  const char* sdk = GetDllAccessPath().GetPathForType(DT_EncSDK);
  const std::string folder = sdk ? sdk : "";
  // The folder above the SDK's: cut at the last backslash, then at the one before.
  const size_t last = folder.rfind('\\');
  // A backslash at position 0 has nothing before it, and last - 1 would wrap round and search the
  // whole string again.
  const size_t parent = last == std::string::npos || last == 0 ? std::string::npos : folder.rfind('\\', last - 1);
  if (parent == std::string::npos) {
    folder_ = ProgramFolder();
    PREFERENCES_LOG(kLogWarning, "The encoder SDK folder \"%s\" has no parent folder; preferences are kept in %s",
                    folder.c_str(), folder_.c_str());
  } else {
    folder_ = folder.substr(0, parent + 1);
  }
  path_ = folder_ + kFileName;
}

HRESULT PreferencesHandler::LoadLocked(bool saveOnRelease) {
  if (loaded_) return loadResult_;
  // Set before the work is done, so a failed load is not tried again; later calls get the stored
  // result, and their flag is ignored.
  loaded_ = true;
  saveOnRelease_ = saveOnRelease;
  LocateFile();
  document_ = std::make_unique<XmlDocument>();
  HRESULT hr = document_->LoadFile(path_.c_str());
  bool bad = FAILED(hr);
  bool hasVersion = false;
  std::string version;
  if (bad) {
    PREFERENCES_LOG(kLogWarning, "Kestrin settings file does not exist or can't be parsed");
  } else {
    const XmlNode attribute = document_->GetRoot().FindAttribute("version");
    hasVersion = !attribute.GetName().empty();
    version = attribute.GetText();
    // A file that parses but has no version attribute is accepted; only a version that differs
    // makes it bad.
    if (hasVersion && version != kVersion) {
      PREFERENCES_LOG(kLogWarning, "Preferences file is wrong version for this product");
      bad = true;
    }
  }
  if (bad) {
    if (FileExists(path_.c_str()) && !BackUp(version, hasVersion)) {
      keepFile_ = true;
      UseDefaultInMemory();
      // The session can run on the defaults, so this counts as a successful load; keepFile_ makes
      // later saves fail.
      hr = S_OK;
    } else {
      hr = WriteDefault();
      // The defaults are used here too, but hr keeps the failure for the caller. A document
      // therefore exists after each load, and callers of EnsureLoaded can go on without checking
      // its result.
      if (FAILED(hr)) UseDefaultInMemory();
    }
  }
  // The nodes are taken only now because WriteDefault and UseDefaultInMemory replace the document.
  root_ = document_->GetRoot();
  applicationState_ = root_.FindChild("applicationState");
  if (applicationState_.GetName().empty()) {
    size_t index = 0;
    root_.AddChild("applicationState", nullptr, &index);
    applicationState_ = root_.GetChild(index);
  }
  loadResult_ = hr;
  return hr;
}

bool PreferencesHandler::BackUp(const std::string& version, bool hasVersion) {
  // A version of "0.4" gives "kestrin.pref.0.4", and a file that could not be parsed gives
  // "kestrin.pref.bak". An earlier backup of the same name is overwritten.
  const std::string target = path_ + "." + BackupSuffix(hasVersion ? version : std::string());
  std::ifstream in(path_, std::ios::binary);
  std::ofstream out;
  if (in) out.open(target, std::ios::binary | std::ios::trunc);
  bool copied = in && out && CopyBytes(in, out);
  if (out.is_open()) {
    // Bytes still in the buffer are written on closing, so only the check after it shows whether
    // the whole copy reached the disk.
    out.close();
    copied = copied && !out.fail();
    // A part of the file would pass for the whole of it.
    if (!copied) DeleteFileA(target.c_str());
  }
  if (copied) {
    PREFERENCES_LOG(kLogWarning, "Existing preferences file backed up to %s.", target.c_str());
  } else {
    PREFERENCES_LOG(kLogError,
                    "Existing preferences file %s could not be backed up to %s; it is left as it is, and the "
                    "settings of this session run on the defaults and are not saved.",
                    path_.c_str(), target.c_str());
  }
  return copied;
}

HRESULT PreferencesHandler::WriteDefault() {
  // Makes each folder on the way down: for "C:\a\b\kestrin.pref" the calls are for "C:", "C:\a"
  // and "C:\a\b". Starting at 1 avoids an empty name when the path begins with a backslash.
  for (size_t i = 1; i < path_.size(); ++i) {
    if (path_[i] == '\\') MakeDirectory(path_.substr(0, i).c_str());
  }
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out << kDefaultPreferences;
  out.close();
  if (out.fail()) {
    PREFERENCES_LOG(kLogError, "Failed to write the default preferences file %s", path_.c_str());
  } else {
    PREFERENCES_LOG(kLogWarning, "Generated default preferences file");
  }
  document_ = std::make_unique<XmlDocument>();
  // Reading the file back is what decides the result; a failed write above is only logged.
  return document_->LoadFile(path_.c_str());
}

void PreferencesHandler::UseDefaultInMemory() {
  document_ = std::make_unique<XmlDocument>();
  document_->Parse(kDefaultPreferences, std::strlen(kDefaultPreferences));
}

HRESULT PreferencesHandler::Save() {
  std::lock_guard<std::mutex> lock(lock_);
  EnsureLoaded();
  return SaveLocked();
}

HRESULT PreferencesHandler::SaveLocked() {
  // The file on disk could not be backed up, so it must not be overwritten with this session's
  // settings.
  if (keepFile_) return E_FAIL;
  return document_->WriteFile(path_.c_str(), false);
}

std::string PreferencesHandler::GetPath() {
  std::lock_guard<std::mutex> lock(lock_);
  // path_ is filled in by the first load, and this call does not start one.
  return path_;
}

// Looks for the section under the root first, then under applicationState, and makes an empty one
// there if neither has it. Reading an unknown section therefore adds it to the document too. The
// node found is kept in sections_, so the search is done once for each name.
XmlNode PreferencesHandler::Section(const char* name) {
  const auto found = sections_.find(name);
  if (found != sections_.end()) return found->second;
  XmlNode node = root_.FindChild(name);
  if (node.GetName().empty()) node = applicationState_.FindChild(name);
  if (node.GetName().empty()) {
    size_t index = 0;
    applicationState_.AddChild(name, nullptr, &index);
    node = applicationState_.GetChild(index);
  }
  sections_.emplace(name, node);
  return node;
}

XmlNode PreferencesHandler::Attribute(const char* section, const char* key) {
  return Section(section).FindAttribute(key);
}

HRESULT PreferencesHandler::Store(const char* section, const char* key, const std::string& value) {
  if (!section || !key) return E_POINTER;
  // Names are checked before anything is changed, so one that would spoil the file never gets into
  // the document.
  if (!IsWritableName(section) || !IsWritableName(key)) return E_INVALIDARG;
  std::lock_guard<std::mutex> lock(lock_);
  EnsureLoaded();
  XmlNode node = Section(section);
  XmlNode attribute = node.FindAttribute(key);
  if (attribute.GetName().empty()) {
    node.SetAttribute(key, value);
  } else {
    attribute.SetText(value);
  }
  return S_OK;
}

HRESULT PreferencesHandler::Stored(const char* section, const char* key, std::string* text) {
  if (!section || !key) return E_POINTER;
  std::lock_guard<std::mutex> lock(lock_);
  // The result can be ignored, as a load leaves a document to read from even when it reports a
  // failure.
  EnsureLoaded();
  // A name the file cannot hold is in no section, and none is made for it.
  if (!IsWritableName(section)) return E_FAIL;
  const XmlNode attribute = Attribute(section, key);
  if (attribute.GetName().empty()) return E_FAIL;
  *text = attribute.GetText();
  return S_OK;
}

HRESULT PreferencesHandler::GetString(const char* section, const char* key, std::string* value) {
  if (!value) return E_POINTER;
  std::string text;
  const HRESULT hr = Stored(section, key, &text);
  // A null section or key has to leave here, because BuiltInDefault compares both as strings.
  if (hr == E_POINTER) return hr;
  if (FAILED(hr)) {
    const char* fallback = BuiltInDefault(section, key);
    if (!fallback) return hr;
    text = fallback;
  }
  // The macros stay for the callers to expand: the temporary folder, the output file's folder.
  const bool macro = text == "%TEMP%" || text == "%OUTPUTDIR%";
  // With no stored value, "servers" becomes ".\servers\" and is resolved against the preferences
  // folder, while "tempDir" stays "%TEMP%". Stored values go through the same step.
  if ((IsPathKey(section, key) && !macro) || IsLogFileKey(section, key)) {
    text = InstallDirectory::ResolveAgainst(folder_, text.c_str());
  }
  *value = text;
  return S_OK;
}

HRESULT PreferencesHandler::SetString(const char* section, const char* key, const char* value) {
  if (!value) return E_POINTER;
  return Store(section, key, value);
}

// A missing key returns a failure and leaves the value untouched, so a caller can put its own
// default there beforehand. GetBool does the same.
HRESULT PreferencesHandler::GetInt(const char* section, const char* key, long* value) {
  if (!value) return E_POINTER;
  std::string text;
  const HRESULT hr = Stored(section, key, &text);
  if (SUCCEEDED(hr)) *value = ReadInt(text);
  return hr;
}

HRESULT PreferencesHandler::SetInt(const char* section, const char* key, long value) {
  char text[16];
  // A long has 32 bits on Windows, so -1 is written as 4294967295 and ReadInt turns it back into
  // -1. Ten digits are the most there can be, which fits the buffer.
  std::snprintf(text, sizeof(text), "%lu", static_cast<unsigned long>(value));
  return Store(section, key, text);
}

HRESULT PreferencesHandler::GetBool(const char* section, const char* key, BOOL* value) {
  if (!value) return E_POINTER;
  std::string text;
  const HRESULT hr = Stored(section, key, &text);
  // Only the exact text "true" counts, which is what SetBool writes; "TRUE" or "1" reads as 0.
  if (SUCCEEDED(hr)) *value = text == "true" ? 1 : 0;
  return hr;
}

HRESULT PreferencesHandler::SetBool(const char* section, const char* key, BOOL value) {
  return Store(section, key, value ? "true" : "false");
}

HRESULT PreferencesHandler::GetFloat(const char* section, const char* key, float* value) {
  if (!value) return E_POINTER;
  std::string text;
  // Unlike GetInt and GetBool, a missing key is no failure here: the text stays empty, which
  // converts to 0, and the call returns S_OK.
  if (Stored(section, key, &text) == E_POINTER) return E_POINTER;
  *value = static_cast<float>(std::atof(text.c_str()));
  return S_OK;
}

HRESULT PreferencesHandler::SetFloat(const char* section, const char* key, float value) {
  char text[64];
  // Six decimals are kept, so 0.0000001 is stored as 0.000000. The largest float needs 39 digits
  // before the point, which with sign, point and decimals still fits in 64 characters.
  std::snprintf(text, sizeof(text), "%f", static_cast<double>(value));
  return Store(section, key, text);
}
