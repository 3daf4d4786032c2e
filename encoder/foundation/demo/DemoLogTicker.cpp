/*
 * Runs a repeating thread timer that logs sample messages, and ties it to a component's listening.
 * ListenTo starts the log receiver ahead of the timer, so that it can be in place before the first
 * tick. StopListening and Shutdown both stop the timer first, then save and let go of the
 * receiver.
 */
#include "DemoLogTicker.h"

#include <cstdlib>

#include "core/components/SiteLookups.h"
#include "foundation/LogBinding.h"
#include "monitoring/DispatchWindowOpener.h"

namespace {

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
  // Each level under an area of its own, so that the viewer's area filter
  // has something to tell apart: capture, encoder UI, network, files.
  static int tick = 0;
  ++tick;
  SetLogLocation(__FILE_NAME__, __LINE__);
  LogMessage(kLogDiagnostic1, 3, "Tick %d: frame timing checked", tick);
  SetLogLocation(__FILE_NAME__, __LINE__);
  // The made-up rate runs from 300 to 349 and starts over: tick 75 gives 325.
  LogMessage(kLogInformational, kLogAreaEncoderUI, "Tick %d: encoding at %d kbit/s", tick, 300 + tick % 50);
  SetLogLocation(__FILE_NAME__, __LINE__);
  LogMessage(kLogWarning1, 7, "Tick %d: input buffer %d%% full", tick, 60 + tick % 40);
  SetLogLocation(__FILE_NAME__, __LINE__);
  LogMessage(kLogError1, 8, "Tick %d: server did not answer", tick);
}

}  // namespace

UINT_PTR StartDemoLogTicks() { return SetTimer(nullptr, 0, 300, &Tick); }

void StopDemoLogTicks(UINT_PTR& timer) {
  if (timer) KillTimer(nullptr, timer);
  // With the id cleared, Shutdown after StopListening does not kill the timer again.
  timer = 0;
}

void DemoLogTicker::StartReceiver() {
  if (receiver_.IsSet()) return;
  InterfacePtr<IKestrinWindowOpener> opener;
  if (SUCCEEDED(CreateSiteObject(Context(), CLSID_LogReceiver, receiver_.Receive())) &&
      SUCCEEDED(DispatchWindowOpener::Create(Context(), opener.Receive()))) {
    receiver_->Initialize(opener.Get());
  }
}

void DemoLogTicker::StopReceiver() {
  if (!receiver_.IsSet()) return;
  // The rows are saved before receiving stops and the pointer is released; an unset or empty
  // variable skips the save.
  if (const char* path = std::getenv("KESTRIN_DEMO_MESSAGES"); path && *path) receiver_->SaveToFile(path);
  receiver_->StopReceiving();
  receiver_.Release();
}

HRESULT DemoLogTicker::ListenTo(IUnknown* control, IKSOXmlElement* element) {
  const HRESULT hr = ActorBase::ListenTo(control, element);
  // A second ListenTo while the timer runs adds neither a timer nor a receiver.
  if (SUCCEEDED(hr) && !timer_) {
    StartReceiver();
    timer_ = StartDemoLogTicks();
  }
  return hr;
}

HRESULT DemoLogTicker::StopListening(IUnknown* control) {
  StopDemoLogTicks(timer_);
  StopReceiver();
  return ActorBase::StopListening(control);
}

void DemoLogTicker::Shutdown() {
  StopDemoLogTicks(timer_);
  StopReceiver();
  ActorBase::Shutdown();
}
