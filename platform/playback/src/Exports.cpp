// The playback engine's entry points.
#include <algorithm>
#include <vector>

#include "ClientEngine.h"
#include "Scheduler.h"
#include "core/dll/DllAccessPath.h"

namespace {

// The engines handed out and not yet closed: CloseEngine refuses any other
// pointer rather than take it for one of its own.
std::vector<IKSOClientEngine*>& OpenEngines() {
  static std::vector<IKSOClientEngine*> engines;
  return engines;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) playback::Scheduler::SetModule(module);
  return TRUE;
}

extern "C" HRESULT __cdecl SetDLLAccessPath(const char* block) { return GetDllAccessPath().SetAccessPaths(block); }

extern "C" HRESULT __cdecl CreateEngine(IKSOClientEngine** engine) {
  if (engine == nullptr) return E_POINTER;
  playback::ClientEngine* created = playback::ClientEngine::Create();
  *engine = created;
  if (created == nullptr) return E_FAIL;
  OpenEngines().push_back(created);
  return S_OK;
}

extern "C" HRESULT __cdecl CloseEngine(IKSOClientEngine* engine) {
  std::vector<IKSOClientEngine*>& engines = OpenEngines();
  const auto found = std::find(engines.begin(), engines.end(), engine);
  if (found == engines.end()) return E_INVALIDARG;
  engines.erase(found);
  static_cast<playback::ClientEngine*>(engine)->Close();
  engine->Release();
  return S_OK;
}
