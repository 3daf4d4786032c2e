#include "StagedNoiseFilter.h"

#include <gtest/gtest.h>

#include "TestStage.h"
#include "core/dll/DllAccessPath.h"
#include "core/dll/ModuleFunction.h"
#include "foundation/LogBinding.h"
#include "interfaces/Plugin.h"

namespace testsupport {

namespace {

}  // namespace

StagedNoiseFilter::StagedNoiseFilter() { Load(); }

// Kept apart from the constructor because the ASSERT macros return from the function, which needs
// a void return type. After a failure the later members stay null, which the destructor allows
// for.
void StagedNoiseFilter::Load() {
  const std::string sdkFolder = StagedFolder("EncSDK");
  GetDllAccessPath().SetPath("DT_EncSDK", sdkFolder.c_str());
  BindLogSystem();
  // GetModuleHandleA finds only a module that is already loaded, so this has to follow
  // BindLogSystem.
  if (HMODULE logSystem = GetModuleHandleA("eqlo3290.dll")) {
    if (auto entry = ModuleFunction<GetLogRecordsProc>(logSystem, "GetLogRecords")) entry(records_.Receive());
  }
  EXPECT_TRUE(records_.IsSet()) << "the log-system stand-in is not loaded";
  if (records_.IsSet()) records_->Clear();

  sdk_ = LoadLibraryA((sdkFolder + "kvse3290.dll").c_str());
  ASSERT_NE(sdk_, nullptr);
  auto createContext = ModuleFunction<HRESULT(__cdecl*)(IUnknown**)>(sdk_, "KSOCreatePrefilterContext");
  ASSERT_NE(createContext, nullptr);
  ASSERT_EQ(createContext(context_.Receive()), S_OK);

  plugin_ = LoadLibraryA((StagedFolder("Plugins") + "dnsf3290.dll").c_str());
  ASSERT_NE(plugin_, nullptr);
  // The plug-in finds the log system through its own access paths.
  const std::string block = "DT_EncSDK=" + sdkFolder + std::string(2, '\0');
  ASSERT_EQ(ModuleFunction<SetDLLAccessPathProc>(plugin_, "SetDLLAccessPath")(block.c_str()), S_OK);
  ASSERT_EQ(ModuleFunction<KSOCreateInstanceProc>(plugin_, "KSOCreateInstance")(library_.Receive()), S_OK);
}

StagedNoiseFilter::~StagedNoiseFilter() {
  // The library goes before KSOShutdown and FreeLibrary, while the plug-in's code is still there.
  library_.Release();
  if (plugin_) {
    ModuleFunction<KSOShutdownProc>(plugin_, "KSOShutdown")();
    FreeLibrary(plugin_);
  }
  context_.Release();
  if (sdk_) FreeLibrary(sdk_);
}

InterfacePtr<IUnknown> StagedNoiseFilter::NewFilter() const {
  InterfacePtr<IComponentLibrary> library;
  InterfacePtr<IUnknown> filter;
  // EXPECT is used since this function returns a value; on failure the test is marked failed and
  // the caller gets an empty pointer.
  EXPECT_EQ(library.QueryFrom(library_.Get()), S_OK);
  if (library.IsSet()) {
    EXPECT_EQ(library->CreateComponent(&CLSID_VideoNoiseFilter, filter.Receive(), nullptr), S_OK);
  }
  return filter;
}

std::vector<LogRecordView> StagedNoiseFilter::MessagesFrom(const char* file) const {
  std::vector<LogRecordView> found;
  LogRecordView view{};
  // Reads by index until GetRecord answers something other than S_OK; without records the list is
  // empty.
  for (ULONG i = 0; records_.IsSet() && records_->GetRecord(i, &view) == S_OK; ++i) {
    if (std::string(view.file) == file) found.push_back(view);
  }
  return found;
}

}  // namespace testsupport
