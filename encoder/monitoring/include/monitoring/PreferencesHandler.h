#pragma once
// The encoder's settings in kestrin.pref, beside the encoder SDK's folder:
// typed reads and writes by section and key on the parsed file. A section is
// a child of the root or of its "applicationState"; one asked for that exists
// nowhere is made under "applicationState". A file that does not parse or
// has another version is backed up byte for byte and replaced by the
// built-in default; when no backup can be made the file is left alone and the
// session runs on the default without writing. One lock guards the tree, the
// section cache and the file, so any thread may call.
#include <windows.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/XmlDocument.h"

class PreferencesHandler {
 public:
  PreferencesHandler() = default;
  // Writes the settings back when loaded with saveOnRelease; a failure is logged.
  ~PreferencesHandler();
  PreferencesHandler(const PreferencesHandler&) = delete;
  PreferencesHandler& operator=(const PreferencesHandler&) = delete;

  // Reads the file once: a later call returns the first result. Any other
  // operation that comes first loads with saveOnRelease set.
  HRESULT Load(bool saveOnRelease);
  // The writer's result; E_FAIL when the file was kept from being replaced.
  HRESULT Save();

  // Null section, key or out place: E_POINTER with nothing changed. A get
  // that fails leaves its out place alone.
  HRESULT GetString(const char* section, const char* key, std::string* value);
  HRESULT SetString(const char* section, const char* key, const char* value);
  // Read as atoi reads, wrapped to 32 bits: "4294967295" is -1.
  HRESULT GetInt(const char* section, const char* key, long* value);
  // Written unsigned ("%u").
  HRESULT SetInt(const char* section, const char* key, long value);
  // 1 only for "true" exactly.
  HRESULT GetBool(const char* section, const char* key, BOOL* value);
  HRESULT SetBool(const char* section, const char* key, BOOL value);
  // A missing key reads as 0.0 and succeeds.
  HRESULT GetFloat(const char* section, const char* key, float* value);
  HRESULT SetFloat(const char* section, const char* key, float value);

  // The file's full path; empty before loading.
  std::string GetPath();

 private:
  HRESULT LoadLocked(bool saveOnRelease);
  HRESULT EnsureLoaded();
  HRESULT SaveLocked();
  void LocateFile();
  // Copies the bad file beside itself; false, logged, when no complete copy was made.
  bool BackUp(const std::string& version, bool hasVersion);
  HRESULT WriteDefault();
  void UseDefaultInMemory();
  XmlNode Section(const char* name);
  // The attribute, or an empty node when the key is missing.
  XmlNode Attribute(const char* section, const char* key);
  // The stored text; E_FAIL when the key is missing.
  HRESULT Stored(const char* section, const char* key, std::string* text);
  HRESULT Store(const char* section, const char* key, const std::string& value);

  std::mutex lock_;
  std::string path_;
  std::string folder_;  // the install folder that relative paths start from
  std::unique_ptr<XmlDocument> document_;
  XmlNode root_;
  XmlNode applicationState_;
  std::map<std::string, XmlNode> sections_;
  bool saveOnRelease_ = true;
  bool loaded_ = false;
  // Set when a bad file could not be backed up: it is never overwritten.
  bool keepFile_ = false;
  HRESULT loadResult_ = S_OK;
};
