#pragma once
// The one log-system object of the process: it answers the log system, the
// context and the writer, and the records interface the tests read.
#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "LogStore.h"
#include "core/com/AggregatableObject.h"
#include "encoder/LogSystemFaces.h"
#include "logsystem/LogRecords.h"

class LogSystem final : public MultiInterfaceObject<ILogSystem, ILogContext, ILogWriter, ILogRecords> {
 public:
  // The process's object (made on first use, kept to the end of the process).
  static LogSystem& Instance();

  // ILogSystem
  HRESULT STDMETHODCALLTYPE ReservedSystem3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReservedSystem4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetWriterSource(IUnknown** source) override;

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
};
