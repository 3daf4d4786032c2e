#pragma once
// The demo product's stand-in for the encoder at work: while attached to a
// component it logs one message of each level every 300 ms, each level under
// a functional area of its own, so that the log viewer has rows coming in.
#include "startup/ActorBase.h"

OSTREL_GUID(CLSID_DemoLogTicker, 0x5E0B7C21, 0x4A3D, 0x4F6E, 0x9B, 0x12, 0x7C, 0x3E, 0x21, 0xA4, 0x58, 0x90);

class DemoLogTicker final : public ActorBase {
 public:
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override;

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  void Stop();

  UINT_PTR timer_ = 0;
};
