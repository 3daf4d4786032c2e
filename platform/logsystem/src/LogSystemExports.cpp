// The stand-in's entries: the log system for the product, the records for tests.
#include "LogSystem.h"

extern "C" HRESULT __cdecl KSOGetLogSystemInterface(ILogSystem** system) {
  if (!system) return E_POINTER;
  LogSystem& instance = LogSystem::Instance();
  instance.CountEntryCall();
  *system = &instance;
  instance.AddRef();
  return S_OK;
}

extern "C" HRESULT __cdecl GetLogRecords(ILogRecords** records) {
  if (!records) return E_POINTER;
  LogSystem& instance = LogSystem::Instance();
  *records = &instance;
  instance.AddRef();
  return S_OK;
}
