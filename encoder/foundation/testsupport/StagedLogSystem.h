#pragma once
// The log-system stand-in as the tests see it: the staged eqlo3290.dll in
// this program's DT_EncSDK folder, and its store of received messages.
#include <string>
#include <vector>

#include "core/com/InterfacePtr.h"
#include "logsystem/LogRecords.h"

namespace testsupport {

// Points DT_EncSDK at the staged folder, so the log binding finds the stand-in.
void UseStagedLogSystem();

// The stand-in's records; binds the log system first. Fails the test when
// the stand-in is not loaded.
InterfacePtr<ILogRecords> LogRecords();

// Every kept record whose text starts with `prefix`, oldest first.
std::vector<LogRecordView> RecordsStartingWith(ILogRecords* records, const std::string& prefix);

}  // namespace testsupport
