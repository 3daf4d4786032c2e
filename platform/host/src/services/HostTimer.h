#pragma once
// A timer of the host (a new one per request). It is created stopped; only
// Start and Stop change that. Ticks come from SetTimer on the host's message
// window, so they run on the GUI thread, also inside modal loops. Program
// gives a run of a number of ticks, after which the timer stops and its sinks
// hear RunEnded; a count of 0 ticks until stopped. Sinks are added through
// the timer's IEventSource and told with the timer as sender.
#include "ComSupport.h"
#include "core/collections/ListenerList.h"
#include "interfaces/Events.h"
#include "interfaces/TimerService.h"

class HostTimer final : public MultiInterfaceObject<ITimerService, IEventSource> {
 public:
  // The window whose message loop delivers the ticks (the GUI thread's).
  void SetWindow(HWND window) { window_ = window; }
  void STDMETHODCALLTYPE Shutdown() override;

  HRESULT STDMETHODCALLTYPE SetPeriod(ULONG milliseconds) override;
  HRESULT STDMETHODCALLTYPE Program(ULONG intervalMs, ULONG count) override;
  BOOL STDMETHODCALLTYPE IsRunning() override { return running_; }
  // Stops the timer and gives back the programmed count.
  HRESULT STDMETHODCALLTYPE Reset() override;
  HRESULT STDMETHODCALLTYPE GetPeriod(ULONG* milliseconds) override;
  // E_FAIL without a window or a period.
  HRESULT STDMETHODCALLTYPE Start() override;
  HRESULT STDMETHODCALLTYPE Stop() override;

  HRESULT STDMETHODCALLTYPE AddListener(IUnknown* listener) override { return sinks_.AddListener(listener); }
  HRESULT STDMETHODCALLTYPE RemoveListener(IUnknown* listener) override { return sinks_.RemoveListener(listener); }

 private:
  static void CALLBACK OnTimer(HWND window, UINT message, UINT_PTR id, DWORD time);
  void Tick();
  IUnknown* Sender() { return static_cast<ITimerService*>(this); }

  ListenerList sinks_;
  HWND window_ = nullptr;
  ULONG period_ = 0;
  ULONG programmed_ = 0;  // ticks of a run; 0 for no end
  ULONG remaining_ = 0;
  BOOL running_ = FALSE;
};

// The companion a control library hands its idle timer to. The stand-in
// host has nothing to do with it.
class IdleCompanion final : public MultiInterfaceObject<IIdleCompanion> {
 public:
  HRESULT STDMETHODCALLTYPE Init(ITimerService* idleService, const char* libraryName) override {
    return idleService != nullptr ? S_OK : E_INVALIDARG;
  }
};
