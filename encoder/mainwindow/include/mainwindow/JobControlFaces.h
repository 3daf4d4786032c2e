#pragma once
// How the Encode and Stop buttons reach the jobs: the encode-controls actor
// walks the selection through the main window manager's job control, which
// forwards each call to the product.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(CLSID_EncodeControlsActor, 0xE5E7C247, 0x5A9B, 0x11D5, 0x93, 0x5E, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinEncodeControls, 0xE5E7C241, 0x5A9B, 0x11D5, 0x93, 0x5E, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinJobControl, 0xE5E7C242, 0x5A9B, 0x11D5, 0x93, 0x5E, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);

struct IKestrinEncodeControls : IUnknown {
  // 3: recomputes and sets both buttons' enabled states and reports them.
  virtual HRESULT STDMETHODCALLTYPE Refresh(LONG* encodeEnabled, LONG* stopEnabled) = 0;
};

// Jobs by their index in the product's job list.
struct IKestrinJobControl : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE StartJob(LONG index) = 0;            // 3
  virtual HRESULT STDMETHODCALLTYPE StopJob(LONG index) = 0;             // 4
  virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;                     // 5: 0
  virtual HRESULT STDMETHODCALLTYPE QueueJob(LONG index) = 0;            // 6
  virtual HRESULT STDMETHODCALLTYPE DequeueJob(LONG index) = 0;          // 7
  // 8: E_FAIL when no job is encoding.
  virtual HRESULT STDMETHODCALLTYPE GetEncodingJob(LONG* index) = 0;
  virtual LONG STDMETHODCALLTYPE GetJobState(LONG index) = 0;           // 9: 0 out of range
  // 10: 1 while a start or stop request of the job waits for the worker.
  virtual LONG STDMETHODCALLTYPE IsRequestPending(LONG index) = 0;
  virtual LONG STDMETHODCALLTYPE GetJobRowCount() = 0;                  // 11
  virtual LONG STDMETHODCALLTYPE GetSelectedJobCount() = 0;             // 12
  // 13: as the product writes them, the first selected job last.
  virtual HRESULT STDMETHODCALLTYPE GetSelectedJobs(LONG* indices, LONG* count) = 0;
};

OSTREL_INTERFACE_ID(IKestrinEncodeControls, IID_IKestrinEncodeControls);
OSTREL_INTERFACE_ID(IKestrinJobControl, IID_IKestrinJobControl);
