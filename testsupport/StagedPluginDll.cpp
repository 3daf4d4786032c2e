/*
 * Points the DT_Plugins folder at the stage, loads the DLL from there by its built name, and finds
 * the entry points by symbol at each call.
 */
#include "StagedPluginDll.h"

#include <cstddef>

#include "TestStage.h"
#include "core/dll/DllAccessPath.h"
#include "interfaces/Plugin.h"

namespace testsupport {

StagedPluginDll::StagedPluginDll(const char* prefix, int major, int minor) {
  // Must come before Open, which is asked for a DLL of type DT_Plugins.
  GetDllAccessPath().SetPath("DT_Plugins", StagedFolder("Plugins").c_str());
  char name[MAX_PATH];
  std::size_t length = sizeof(name);
  DllLoader::CreateName(prefix, name, length, major, minor);
  loaded_ = loader_.Open(name, DT_Plugins) == DllLoader::kNoError;
}

// Needs IsLoaded() to be true: the address found is called as it stands.
HRESULT StagedPluginDll::CreateInstance(IUnknown** out) {
  return reinterpret_cast<KSOCreateInstanceProc>(loader_.GetSymbol(kKSOCreateInstance))(out);
}

HRESULT StagedPluginDll::Shutdown() {
  return reinterpret_cast<KSOShutdownProc>(loader_.GetSymbol(kKSOShutdown))();
}

}  // namespace testsupport
