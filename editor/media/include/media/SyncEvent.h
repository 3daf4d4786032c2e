#pragma once
// A Win32 event behind a small interface, the one object of the editor's
// containers meant to be shared between threads.
#include <windows.h>

namespace editor {

class ISyncEvent {
 public:
  virtual ~ISyncEvent() = default;
  virtual HRESULT Set() = 0;
  virtual HRESULT Reset() = 0;
  // S_OK when signalled within `timeoutMs`; E_FAIL on a time-out or failure.
  virtual HRESULT Wait(DWORD timeoutMs) = 0;
};

class CSyncEvent : public ISyncEvent {
 public:
  // A new event, not signalled; `name` null makes it unnamed. E_OUTOFMEMORY
  // with a null `out` when the object cannot be allocated.
  static HRESULT Create(CSyncEvent** out, const char* name, bool manualReset);

  ~CSyncEvent() override;
  HRESULT Set() override;
  HRESULT Reset() override;
  HRESULT Wait(DWORD timeoutMs) override;

 private:
  CSyncEvent(const char* name, bool manualReset);
  CSyncEvent(const CSyncEvent&) = delete;
  CSyncEvent& operator=(const CSyncEvent&) = delete;

  HANDLE event_;
};

}  // namespace editor
