// The stand-in's entries: the log system for the product; the records, a
// message with every field given, waiting for its delivery, the line of
// writers waiting for room and how long they wait, for tests and benchmarks.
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

extern "C" HRESULT __cdecl InjectLogMessage(const char* source, unsigned long level, long area, const char* areaName,
                                             long time, const char* text, const char* job) {
  ObservedMessage message;
  message.source = source ? source : "";
  message.level = level;
  message.area = area;
  message.areaName = areaName ? areaName : "";
  message.time = time;
  message.job = job ? job : "";
  LogSystem::Instance().Inject(std::move(message), text ? text : "");
  return S_OK;
}

extern "C" HRESULT __cdecl DrainLogMessages(DWORD milliseconds) {
  return LogSystem::Instance().Drain(milliseconds) ? S_OK : E_FAIL;
}

extern "C" HRESULT __cdecl WaitForWaitingLogWriters(ULONG count, DWORD milliseconds) {
  return LogSystem::Instance().WaitForWaitingWriters(count, milliseconds) ? S_OK : E_FAIL;
}

extern "C" DWORD __cdecl SetLogFullWait(DWORD milliseconds) { return LogSystem::Instance().SetFullWait(milliseconds); }

extern "C" void __cdecl CountLogWriterWaits(LogWriterWaits* waits) {
  if (waits) *waits = LogSystem::Instance().WriterWaits();
}
