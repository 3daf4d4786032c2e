#pragma once
// The demo product's stand-in for the encoder at work: while attached to a
// component it logs one message of each level every 300 ms, each level under
// a functional area of its own, so that the log viewer has rows coming in.
// The demo product runs the same ticks without a component.
// It starts the shared log receiver when it first listens, once every
// plug-in is loaded: the receiver's class comes from stag3290, which loads
// after the demo product. When it stops, the receiver's rows are saved to the
// file KESTRIN_DEMO_MESSAGES names, if set, for the demo to check.
#include "kestrin/LogReceiverFace.h"
#include "startup/ActorBase.h"

// A thread timer of the calling thread (its ticks come through the message
// loop); 0 when none could be made. Stopping clears the id.
UINT_PTR StartDemoLogTicks();
void StopDemoLogTicks(UINT_PTR& timer);

OSTREL_GUID(CLSID_DemoLogTicker, 0x5E0B7C21, 0x4A3D, 0x4F6E, 0x9B, 0x12, 0x7C, 0x3E, 0x21, 0xA4, 0x58, 0x90);

class DemoLogTicker final : public ActorBase {
 public:
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override;

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  void StartReceiver();
  void StopReceiver();

  UINT_PTR timer_ = 0;
  InterfacePtr<IKestrinLogReceiver> receiver_;
};
