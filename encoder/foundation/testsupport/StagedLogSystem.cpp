/*
 * Directs the log binding to the staged library and reads back what it received.
 * UseStagedLogSystem has to come before the first binding.
 */
#include "StagedLogSystem.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "TestStage.h"
#include "core/dll/DllAccessPath.h"
#include "core/dll/ModuleFunction.h"
#include "foundation/LogBinding.h"

namespace testsupport {

void UseStagedLogSystem() {
  GetDllAccessPath().SetPath("DT_EncSDK", StagedFolder("EncSDK").c_str());
}

InterfacePtr<ILogRecords> LogRecords() {
  // GetModuleHandleA only finds a module that is already loaded, so binding comes first. A failed
  // expectation does not stop the test, and the caller then gets an empty pointer.
  BindLogSystem();
  InterfacePtr<ILogRecords> records;
  HMODULE module = GetModuleHandleA("eqlo3290.dll");
  EXPECT_NE(module, nullptr) << "the log-system stand-in is not loaded";
  if (!module) return records;
  auto entry = ModuleFunction<GetLogRecordsProc>(module, "GetLogRecords");
  EXPECT_NE(entry, nullptr);
  if (entry) entry(records.Receive());
  return records;
}

std::vector<LogRecordView> RecordsStartingWith(ILogRecords* records, const std::string& prefix) {
  std::vector<LogRecordView> found;
  LogRecordView view{};
  for (ULONG i = 0; records->GetRecord(i, &view) == S_OK; ++i) {
    // Searching backwards from position 0 matches only at the start.
    if (std::string(view.text).rfind(prefix, 0) == 0) found.push_back(view);
  }
  return found;
}

}  // namespace testsupport
