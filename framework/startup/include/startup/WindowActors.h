#pragma once
// Actors that close, minimise, maximise or restore the top-level window
// their control sits in. A control outside any window is left alone.
#include "interfaces/Events.h"
#include "interfaces/Window.h"
#include "startup/ActorBase.h"

OSTREL_GUID(CLSID_CloseActor, 0x903C86ED, 0xDA7A, 0x11D3, 0x94, 0xEE, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);
OSTREL_GUID(CLSID_VYNMinimizeActor, 0x5A5E5B5D, 0xD3E2, 0x4934, 0x8E, 0x54, 0x1F, 0x9A, 0xCD, 0x56, 0x11, 0x82);
OSTREL_GUID(CLSID_VYNMaximizeActor, 0x91D04CBB, 0x6C67, 0x48C1, 0xAE, 0x85, 0x93, 0x7F, 0xED, 0xB0, 0x7F, 0xCA);

// The IWindow of the nearest native-window owner above the control that is a
// window (a native group box on the way is passed); empty when there is none.
InterfacePtr<IWindow> FindControlWindow(IUnknown* control);

class CloseActor final : public ActorWith<IActivateListener> {
 public:
  // Only activatable controls (E_INVALIDARG otherwise).
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE Activated(IUnknown* sender) override;
};

class VYNMinimizeActor final : public ActorWith<IActivateListener> {
 public:
  HRESULT STDMETHODCALLTYPE Activated(IUnknown* sender) override;
};

// On maximises the window, off restores it.
class VYNMaximizeActor final : public ActorWith<IToggleListener> {
 public:
  HRESULT STDMETHODCALLTYPE StateChanged(IToggleState* sender, long state) override;
};
