#pragma once
// How window managers meet the product: they register under a fixed name
// and the product calls them back, on the GUI thread only. The deferred
// notifications are posted by the product's own worker and notification
// threads: each has its work run on the GUI thread and waits for it.
#include <unknwn.h>

#include "core/com/Guid.h"

struct IKestrinManagerHost : IUnknown {
  // 3: keeps the manager's interface for the name (releasing an earlier
  // one); E_FAIL for a missing argument or an unknown name.
  virtual HRESULT STDMETHODCALLTYPE RegisterManager(IUnknown* manager, const char* name) = 0;
  // 4: 0 for no name; E_FAIL for an unknown name.
  virtual HRESULT STDMETHODCALLTYPE UnregisterManager(const char* name) = 0;
  // 5-16: the deferred notifications, each returning once the GUI thread
  // has run its work. Never called on the GUI thread.
  virtual HRESULT STDMETHODCALLTYPE NotifyEncodeState() = 0;                          // 5
  virtual HRESULT STDMETHODCALLTYPE NotifyJobChanged(LONG index) = 0;                 // 6: -1 all
  virtual HRESULT STDMETHODCALLTYPE NotifyDestinations() = 0;                         // 7
  virtual HRESULT STDMETHODCALLTYPE NotifySelection() = 0;                            // 8
  virtual HRESULT STDMETHODCALLTYPE NotifyCaptureInput(LONG_PTR duration, LONG_PTR video, LONG_PTR audio,
                                                       LONG_PTR job) = 0;             // 9
  virtual HRESULT STDMETHODCALLTYPE NotifyStatisticsStart() = 0;                      // 10
  virtual HRESULT STDMETHODCALLTYPE NotifyStatisticsStop() = 0;                       // 11
  // 12, 13: posted after and before a run of the selected job (a JobRecord):
  // 13 starts the run's encoding previews, 12 stops them.
  virtual HRESULT STDMETHODCALLTYPE NotifyRestartPreviews(LONG_PTR job) = 0;          // 12
  virtual HRESULT STDMETHODCALLTYPE NotifyStopPreviews(LONG_PTR job) = 0;             // 13
  virtual HRESULT STDMETHODCALLTYPE NotifyClearCaptureMenus() = 0;                    // 14
  virtual HRESULT STDMETHODCALLTYPE NotifyShowCaptureMenus(IUnknown* input) = 0;      // 15
  virtual HRESULT STDMETHODCALLTYPE NotifyRestartSelectedPreviews() = 0;              // 16
  // 17: GUI thread: what the device registry asked of an owner (the
  // product posts it; arguments travel in the posted callback).
  virtual HRESULT STDMETHODCALLTYPE HandleDeviceRequest(IUnknown* owner, LONG giveUp, LONG listFlag) = 0;
};

OSTREL_GUID(IID_IKestrinManagerHost, 0x977A1A41, 0x740C, 0x11D5, 0x93, 0x65, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_INTERFACE_ID(IKestrinManagerHost, IID_IKestrinManagerHost);
