#pragma once
// The staged dnsf3290 and the SDK stand-in's prefilter context, loaded as the
// SDK loads them, and the log-system stand-in's records of what they logged.
#include <string>
#include <vector>

#include "core/com/InterfacePtr.h"
#include "logsystem/LogRecords.h"
#include "prefilter/PrefilterConfig.h"
#include "prefilter/PrefilterSdk.h"

namespace testsupport {

class StagedNoiseFilter {
 public:
  StagedNoiseFilter();
  ~StagedNoiseFilter();

  // A new filter from the DLL's component library.
  InterfacePtr<IUnknown> NewFilter() const;
  IUnknown* Context() const { return context_.Get(); }
  ILogRecords* Records() const { return records_.Get(); }
  // The messages logged since the fixture was made, with this source file name.
  std::vector<LogRecordView> MessagesFrom(const char* file) const;

 private:
  // Fails the test when a DLL or an entry point is missing.
  void Load();

  HMODULE plugin_ = nullptr;
  HMODULE sdk_ = nullptr;
  InterfacePtr<IUnknown> library_;
  InterfacePtr<IUnknown> context_;
  InterfacePtr<ILogRecords> records_;
};

}  // namespace testsupport
