/*
 * Wraps a Win32 event handle and turns the results of its calls into HRESULTs.
 */
#include "media/SyncEvent.h"

#include <new>

namespace editor {

HRESULT CSyncEvent::Create(CSyncEvent** out, const char* name, bool manualReset) {
  if (out == nullptr) return E_POINTER;
  *out = new (std::nothrow) CSyncEvent(name, manualReset);
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Starts non-signalled. With manualReset it stays signalled until Reset; otherwise releasing one
// waiter clears it.
CSyncEvent::CSyncEvent(const char* name, bool manualReset)
    : event_(CreateEventA(nullptr, manualReset ? TRUE : FALSE, FALSE, name)) {}

CSyncEvent::~CSyncEvent() {
  if (event_ != nullptr) CloseHandle(event_);
}

HRESULT CSyncEvent::Set() { return SetEvent(event_) == TRUE ? S_OK : E_FAIL; }

HRESULT CSyncEvent::Reset() { return ResetEvent(event_) == TRUE ? S_OK : E_FAIL; }

HRESULT CSyncEvent::Wait(DWORD timeoutMs) {
  // A timeout and a failed wait both come back as E_FAIL.
  return WaitForSingleObject(event_, timeoutMs) == WAIT_OBJECT_0 ? S_OK : E_FAIL;
}

}  // namespace editor
