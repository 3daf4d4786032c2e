/*
 * Loads a DLL and keeps the observer that its CreateFileObserver entry makes. Create first drops
 * any earlier observer, and Stop halts the observer before letting it go.
 */
#include "monitoring/LogFileWriter.h"

#include "core/dll/DllAccessPath.h"

HRESULT LogFileWriter::Create() {
  Release();
  char name[64];
  // Holds the buffer's size going in; 0 afterwards counts as failure.
  size_t length = sizeof name;
  DllLoader::CreateName("file", name, length, 9, 0);
  if (length == 0 || loader_.Open(name, DT_EncSDK) != DllLoader::kNoError) return E_FAIL;
  const auto entry = reinterpret_cast<CreateFileObserverProc>(loader_.GetSymbol("CreateFileObserver"));
  if (!entry || FAILED(entry(observer_.Receive())) || !observer_.IsSet()) {
    Release();
    return E_FAIL;
  }
  return S_OK;
}

void LogFileWriter::Stop() {
  if (observer_.IsSet()) observer_->Stop();
  Release();
}

void LogFileWriter::Release() {
  // The observer's code lives in the DLL: it goes first.
  observer_.Release();
  loader_.Close();
}
