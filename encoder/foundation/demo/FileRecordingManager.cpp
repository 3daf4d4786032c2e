#include "FileRecordingManager.h"

#include <cstdio>
#include <cstdlib>

void FileRecordingManager::Write(const std::string& line) {
  const char* path = std::getenv("KESTRIN_DEMO_LOG");
  if (!path || !*path) return;
  if (FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

HRESULT FileRecordingManager::RegisterActor(IUnknown* actor, const char* role) {
  if (!actor) return E_FAIL;
  Write(std::string("RegisterActor ") + role);
  return S_OK;
}

HRESULT FileRecordingManager::UnregisterActor(IUnknown*, const char* role) {
  Write(std::string("UnregisterActor ") + role);
  return S_OK;
}

HRESULT FileRecordingManager::ButtonClicked(IUnknown*, const char* role) {
  Write(std::string("ButtonClicked ") + role);
  return S_OK;
}

HRESULT FileRecordingManager::StateChanged(long state, const char* role) {
  Write("StateChanged " + std::to_string(state) + " " + role);
  return S_OK;
}
