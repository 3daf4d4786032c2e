#pragma once
// Timers of the host (a new one per creation). Created stopped; only Start and
// Stop change that. Ticks arrive on the GUI thread, also inside modal loops.
// Sinks are added and removed through the timer's IEventSource.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(CLSID_TimerService, 0x8E943548, 0xA738, 0x4AB2, 0x97, 0x00, 0xBB, 0x80, 0x58, 0xE4, 0xB0, 0x50);
OSTREL_GUID(IID_ITimerService, 0x97800EDD, 0x6E7F, 0x4C91, 0x90, 0x6D, 0x47, 0xDE, 0x0B, 0x05, 0x92, 0xF5);
OSTREL_GUID(IID_ITimerSink, 0xB788E1D2, 0x9C73, 0x4E96, 0x88, 0xD4, 0xF3, 0xF2, 0xFF, 0x84, 0xB8, 0x57);
// The companion a library hands its idle timer and name to.
OSTREL_GUID(CLSID_IdleCompanion, 0xDCFD4E50, 0x6095, 0x4C44, 0x89, 0xE1, 0x32, 0xCE, 0x7F, 0x20, 0xC0, 0x0E);
OSTREL_GUID(IID_IIdleCompanion, 0x91994294, 0xC0CB, 0x446C, 0xA8, 0x23, 0xCA, 0x60, 0xC9, 0x14, 0xC5, 0x25);

struct ITimerService : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetPeriod(ULONG milliseconds) = 0;                 // 3
  // 4: a run of `count` ticks, `intervalMs` apart, then RunEnded.
  virtual HRESULT STDMETHODCALLTYPE Program(ULONG intervalMs, ULONG count) = 0;
  virtual BOOL STDMETHODCALLTYPE IsRunning() = 0;                                      // 5
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;                                       // 6
  virtual HRESULT STDMETHODCALLTYPE GetPeriod(ULONG* milliseconds) = 0;                // 7
  virtual HRESULT STDMETHODCALLTYPE Start() = 0;                                       // 8
  virtual HRESULT STDMETHODCALLTYPE Stop() = 0;                                        // 9
};

struct ITimerSink : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Stopped(IUnknown* timer) = 0;   // 3
  virtual HRESULT STDMETHODCALLTYPE RunEnded(IUnknown* timer) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE Started(IUnknown* timer) = 0;   // 5
  virtual HRESULT STDMETHODCALLTYPE Tick(IUnknown* timer) = 0;      // 6
};

struct IIdleCompanion : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Init(ITimerService* idleService, const char* libraryName) = 0;  // 3
};
OSTREL_INTERFACE_ID(ITimerService, IID_ITimerService);
OSTREL_INTERFACE_ID(ITimerSink, IID_ITimerSink);
OSTREL_INTERFACE_ID(IIdleCompanion, IID_IIdleCompanion);
