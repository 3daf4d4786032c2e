#pragma once
// A preferences store's surroundings for tests: a temporary install folder
// whose "EncSDK" subfolder is the DT_EncSDK access path (so kestrin.pref lies
// in the temporary folder), and the log stand-in's records, emptied.
#include <string>
#include <vector>

#include "StagedLogSystem.h"
#include "TemporaryFolder.h"

class PreferencesFolder {
 public:
  // Binds the log stand-in first: it is found in the staged DT_EncSDK folder.
  PreferencesFolder();
  // Points DT_EncSDK back at the staged folder.
  ~PreferencesFolder();

  const std::string& Path() const { return folder_.Path(); }
  std::string File(const char* name) const { return folder_.File(name); }
  std::string Preferences() const { return File("kestrin.pref"); }
  std::vector<std::string> FileNames() const { return testsupport::FileNamesIn(Path()); }

  // Whether a message starting with `prefix` was logged at `logClass` by the store.
  bool Logged(const std::string& prefix, unsigned long logClass) const;
  bool Logged(const std::string& prefix) const;

 private:
  testsupport::TemporaryFolder folder_;
  InterfacePtr<ILogRecords> records_;
};
