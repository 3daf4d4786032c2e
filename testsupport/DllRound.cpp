/*
 * Runs one load, use and free round on a DLL and reports whether it really left the process.
 * MakeAndCloseEngine fits as the use step for a playback engine.
 */
#include "DllRound.h"

#include "core/dll/DllAccessPath.h"
#include "core/dll/DllLoader.h"
#include "core/dll/ModuleFunction.h"
#include "playback/PlaybackFaces.h"

namespace testsupport {

DllRoundEnd LoadUseAndFree(const std::string& path, const std::function<void(HMODULE)>& use) {
  DllLoader loader;
  if (loader.Open(path.c_str(), DT_NotDef) != DllLoader::kNoError) return DllRoundEnd::kNotLoaded;
  // This handle adds no reference, so it cannot itself keep the DLL loaded after Close.
  const HMODULE module = GetModuleHandleA(path.c_str());
  if (!module) return DllRoundEnd::kNotLoaded;
  use(module);
  loader.Close();
  return GetModuleHandleA(path.c_str()) == nullptr ? DllRoundEnd::kFreed : DllRoundEnd::kStayedLoaded;
}

HRESULT MakeAndCloseEngine(HMODULE engineDll) {
  const auto create = ModuleFunction<CreateEngineProc>(engineDll, "CreateEngine");
  const auto close = ModuleFunction<CloseEngineProc>(engineDll, "CloseEngine");
  // Both entries are checked before an engine is made, so none is created that could not be
  // closed.
  if (!create || !close) return E_NOINTERFACE;
  IKSOClientEngine* engine = nullptr;
  const HRESULT made = create(&engine);
  if (FAILED(made)) return made;
  if (!engine) return E_POINTER;
  return close(engine);
}

}  // namespace testsupport
