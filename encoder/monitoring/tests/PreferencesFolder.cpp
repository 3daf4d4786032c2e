/*
 * Sets up and restores what a preferences store depends on, the SDK path and the log, and answers
 * queries about the logged messages, with false when no records could be bound.
 */
#include "PreferencesFolder.h"

#include <windows.h>

#include "core/dll/DllAccessPath.h"

PreferencesFolder::PreferencesFolder() {
  testsupport::UseStagedLogSystem();
  records_ = testsupport::LogRecords();
  if (records_.IsSet()) records_->Clear();
  GetDllAccessPath().SetPath("DT_EncSDK", File("EncSDK\\").c_str());
}

PreferencesFolder::~PreferencesFolder() { testsupport::UseStagedLogSystem(); }

bool PreferencesFolder::Logged(const std::string& prefix, unsigned long logClass) const {
  if (!records_.IsSet()) return false;
  for (const LogRecordView& record : testsupport::RecordsStartingWith(records_.Get(), prefix)) {
    // One record must match in everything; the overload without a class checks the prefix alone.
    if (record.logClass == logClass && record.area == 9 && std::string(record.file) == "ceqpreferenceshandler") {
      return true;
    }
  }
  return false;
}

bool PreferencesFolder::Logged(const std::string& prefix) const {
  return records_.IsSet() && !testsupport::RecordsStartingWith(records_.Get(), prefix).empty();
}
