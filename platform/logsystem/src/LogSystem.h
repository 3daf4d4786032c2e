#pragma once
// The one log-system object of the process: it answers the log system, the
// context, the writer and the observer registry, and the records interface
// the tests read.
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "LogStore.h"
#include "ObserverDelivery.h"
#include "core/com/AggregatableObject.h"
#include "encoder/LogSystemFaces.h"
#include "logsystem/LogRecords.h"

class LogSystem final
    : public MultiInterfaceObject<ILogSystem, ILogContext, ILogWriter, IKSOLogObserverRegistry, ILogRecords> {
 public:
  // The process's object (made on first use, kept to the end of the process).
  static LogSystem& Instance();

  // ILogSystem
  HRESULT STDMETHODCALLTYPE ReservedSystem3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReservedSystem4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetWriterSource(IUnknown** source) override;
  HRESULT STDMETHODCALLTYPE GetObserverRegistry(IKSOLogObserverRegistry** registry) override;
  HRESULT STDMETHODCALLTYPE GetFunctionalAreas(IKSOFunctionalAreas** areas, const char* language) override;

  // ILogContext
  HRESULT STDMETHODCALLTYPE NameThread(DWORD threadId, const char* name) override;
  HRESULT STDMETHODCALLTYPE ReservedContext4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReservedContext5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RegisterThread(DWORD parentThreadId, DWORD threadId) override;
  HRESULT STDMETHODCALLTYPE UnregisterThread(DWORD threadId) override;
  HRESULT STDMETHODCALLTYPE SetLocation(const char* file, int line) override;

  // ILogWriter
  HRESULT STDMETHODCALLTYPE WriteMessage(const char* source, unsigned long logClass, int area, int messageNumber,
                                         const char* format, va_list arguments) override;

  // IKSOLogObserverRegistry
  HRESULT STDMETHODCALLTYPE Register(IUnknown* observer, long, long, long) override {
    return delivery_.Add(observer);
  }
  HRESULT STDMETHODCALLTYPE ReservedRegistry4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Unregister(IUnknown* observer, long) override { return delivery_.Remove(observer); }

  // A message with every field given, as if written (tests only); then
  // waiting until the observers heard everything submitted so far.
  void Inject(ObservedMessage message, const char* text) {
    const size_t length = std::strlen(text);
    delivery_.Submit(std::move(message), length, [&](char* room) { std::memcpy(room, text, length); });
  }
  bool Drain(DWORD milliseconds) { return delivery_.Drain(milliseconds); }
  bool WaitForWaitingWriters(ULONG count, DWORD milliseconds) { return delivery_.WaitForWaiters(count, milliseconds); }
  DWORD SetFullWait(DWORD milliseconds) { return delivery_.SetFullWait(milliseconds); }
  LogWriterWaits WriterWaits() { return delivery_.Waits(); }

  // ILogRecords
  ULONG STDMETHODCALLTYPE GetCapacity() override { return LogStore::kCapacity; }
  ULONG STDMETHODCALLTYPE GetCount() override { return static_cast<ULONG>(store_.Count()); }
  ULONG STDMETHODCALLTYPE GetReceived() override { return store_.Received(); }
  HRESULT STDMETHODCALLTYPE GetRecord(ULONG index, LogRecordView* record) override;
  void STDMETHODCALLTYPE Clear() override { store_.Clear(); }
  ULONG STDMETHODCALLTYPE GetEntryCalls() override { return entryCalls_; }
  HRESULT STDMETHODCALLTYPE GetLogFilePath(char* path, ULONG size) override;

  void CountEntryCall() { ++entryCalls_; }

 private:
  template <class T>
  friend HRESULT CreateAggregatable(IUnknown* outer, IUnknown** out);
  LogSystem() = default;

  struct Location {
    std::string file;
    int line = 0;
  };

  std::mutex lock_;
  std::map<DWORD, Location> locations_;  // by thread, until its next message
  std::map<DWORD, DWORD> parents_;       // registered threads and their parents
  std::map<DWORD, std::string> names_;   // named threads
  std::atomic<ULONG> entryCalls_{0};
  LogStore store_;
  ObserverDelivery delivery_;
};
