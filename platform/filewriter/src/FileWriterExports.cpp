// The stand-in's entries: a new file writer for the preferences window, and
// the calls heard, for tests.
#include <new>

#include "CallRecord.h"
#include "FileObserver.h"
#include "filewriter/FileWriterCalls.h"

extern "C" HRESULT __cdecl CreateFileObserver(IKSOLogFileObserver** observer) {
  if (!observer) return E_POINTER;
  *observer = nullptr;
  RecordCall("CreateFileObserver");
  InterfacePtr<IUnknown> made;
  HRESULT hr = CreateAggregatable<FileObserver>(nullptr, made.Receive());
  if (FAILED(hr)) return hr;
  auto* writer = static_cast<FileObserver*>(static_cast<AggregatableObject*>(made.Get()));
  if (FAILED(hr = writer->Start())) return hr;
  return made->QueryInterface(IID_IKSOLogFileObserver, reinterpret_cast<void**>(observer));
}

extern "C" HRESULT __cdecl ReadFileWriterCalls(char* buffer, ULONG* size, LONG clear) {
  return CopyRecordedCalls(buffer, size, clear);
}
