/*
 * Turns each log call into one LogEntry for the store and one ObservedMessage for the observers,
 * and hands out the process's single log object under its several interfaces. Callers leave a
 * location, a parent thread or a name in maps keyed by thread id, and WriteMessage picks up what
 * its own thread has there. One mutex guards those maps; the store and the delivery are used
 * outside it.
 */
#include "LogSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "FunctionalAreas.h"

namespace {

}  // namespace

LogSystem& LogSystem::Instance() {
  // Never released: the processes' log bindings release their references
  // while the process ends, possibly after this DLL's own teardown.
  static LogSystem* instance = [] {
    IUnknown* unknown = nullptr;
    CreateAggregatable<LogSystem>(nullptr, &unknown);
    // The cast goes through AggregatableObject because each interface brings its own IUnknown
    // base, which makes a direct cast ambiguous.
    return static_cast<LogSystem*>(static_cast<AggregatableObject*>(unknown));
  }();
  return *instance;
}

HRESULT LogSystem::GetWriterSource(IUnknown** source) {
  if (!source) return E_POINTER;
  *source = static_cast<ILogWriter*>(this);
  AddRef();
  return S_OK;
}

HRESULT LogSystem::GetObserverRegistry(IKSOLogObserverRegistry** registry) {
  if (!registry) return E_POINTER;
  *registry = this;
  AddRef();
  return S_OK;
}

HRESULT LogSystem::GetFunctionalAreas(IKSOFunctionalAreas** areas, const char*) {
  if (!areas) return E_POINTER;
  *areas = nullptr;
  InterfacePtr<IUnknown> list;
  const HRESULT hr = CreateAggregatable<FunctionalAreaList>(nullptr, list.Receive());
  if (FAILED(hr)) return hr;
  // The caller's reference comes from QueryInterface; the one in `list` is released on return, so
  // a failed query frees the new list.
  return list->QueryInterface(IID_IKSOFunctionalAreas, reinterpret_cast<void**>(areas));
}

HRESULT LogSystem::RegisterThread(DWORD parentThreadId, DWORD threadId) {
  std::lock_guard<std::mutex> guard(lock_);
  parents_[threadId] = parentThreadId;
  return S_OK;
}

HRESULT LogSystem::UnregisterThread(DWORD threadId) {
  std::lock_guard<std::mutex> guard(lock_);
  names_.erase(threadId);
  // The name goes even when the thread was never registered, which S_FALSE reports.
  return parents_.erase(threadId) ? S_OK : S_FALSE;
}

HRESULT LogSystem::NameThread(DWORD threadId, const char* name) {
  std::lock_guard<std::mutex> guard(lock_);
  if (name && *name) {
    names_[threadId] = name;
  } else {
    names_.erase(threadId);
  }
  return S_OK;
}

HRESULT LogSystem::SetLocation(const char* file, int line) {
  std::lock_guard<std::mutex> guard(lock_);
  // A second call before the thread's next message replaces the first.
  locations_[GetCurrentThreadId()] = Location{file ? file : "", line};
  return S_OK;
}

HRESULT LogSystem::WriteMessage(const char* source, unsigned long logClass, int area, int messageNumber,
                                const char* format, va_list arguments) {
  LogEntry entry;
  entry.thread = GetCurrentThreadId();
  entry.logClass = logClass;
  entry.area = area;
  entry.messageNumber = messageNumber;
  entry.source = source ? source : "";
  // The store and the file keep the text's start; the observers get it
  // whole, formatted again once the delivery has room for it.
  char start[sizeof(LogRecordView::text)] = {};
  size_t length = 0;
  if (format) {
    va_list measure;
    va_copy(measure, arguments);
    // vsnprintf returns the full length even when the text is cut, so `length` can exceed what
    // `start` holds; a formatting error's negative result becomes 0.
    length = static_cast<size_t>(std::max(std::vsnprintf(start, sizeof start, format, measure), 0));
    va_end(measure);
  }
  entry.text = LogStore::Kept(start, length);
  {
    std::lock_guard<std::mutex> guard(lock_);
    const auto location = locations_.find(entry.thread);
    if (location != locations_.end()) {
      // A location serves one message only: it is moved out and its entry erased.
      entry.file = std::move(location->second.file);
      entry.line = location->second.line;
      locations_.erase(location);
    }
    const auto parent = parents_.find(entry.thread);
    if (parent != parents_.end()) entry.parentThread = parent->second;
    const auto name = names_.find(entry.thread);
    if (name != names_.end()) entry.threadName = name->second;
  }
  ObservedMessage observed;
  observed.source = entry.source.c_str();
  observed.level = logClass;
  observed.area = area;
  observed.areaName = FunctionalAreaName(entry.source.c_str(), area);
  observed.time = static_cast<long>(std::time(nullptr));
  // The job an observer shows is the name the log file tags the line with.
  observed.job = entry.threadName.c_str();
  // Submit may wait for room, so `lock_` is already released here. It calls the lambda before
  // returning or not at all, which keeps the captured `arguments` valid, and skips it for length
  // 0, so a null format is never formatted.
  delivery_.Submit(std::move(observed), length, [&](char* room) {
    va_list fill;
    va_copy(fill, arguments);
    std::vsnprintf(room, length + 1, format, fill);
    va_end(fill);
  });
  // Moved last, since `observed` was filled from the entry's strings; the store gets the message
  // even when the delivery drops it.
  store_.Add(std::move(entry));
  return S_OK;
}

HRESULT LogSystem::GetRecord(ULONG index, LogRecordView* record) {
  if (!record) return E_POINTER;
  return store_.Copy(index, *record) ? S_OK : E_INVALIDARG;
}

HRESULT LogSystem::GetLogFilePath(char* path, ULONG size) {
  if (!path || size == 0) return E_POINTER;
  const std::string& file = store_.FilePath();
  // The terminator needs a place too: a path of 10 characters takes a size of at least 11.
  if (file.size() >= size) return E_INVALIDARG;
  std::memcpy(path, file.c_str(), file.size() + 1);
  return S_OK;
}
