/*
 * Actors that turn a control's activation or toggle into closing, minimising, maximising or
 * restoring the window around it. They share FindControlWindow, and a control outside any window
 * gives S_OK with nothing done.
 */
#include "startup/WindowActors.h"

#include "core/HostWindow.h"
#include "interfaces/Activatable.h"

namespace {

// Show states of IWindow slot 8.
constexpr long kMinimized = 0;
constexpr long kMaximized = 1;
constexpr long kNormal = 2;

HRESULT SetWindowShowState(IUnknown* control, long state) {
  InterfacePtr<IWindow> window = FindControlWindow(control);
  return window.IsSet() ? window->SetShowState(state) : S_OK;
}

}  // namespace

// Climbs from host to host until one answers IWindow, so containers in between are passed over.
// The control itself is not tested.
InterfacePtr<IWindow> FindControlWindow(IUnknown* control) {
  InterfacePtr<IUnknown> from(control);
  InterfacePtr<IWindow> window;
  while (from.IsSet()) {
    InterfacePtr<IUnknown> host;
    if (FAILED(FindHostWindow(from.Get(), host.Receive()))) break;
    if (SUCCEEDED(window.QueryFrom(host.Get()))) return window;
    from = host;
  }
  return {};
}

HRESULT CloseActor::ListenTo(IUnknown* control, IKSOXmlElement* element) {
  InterfacePtr<IActivatable> activatable;
  // Refused before the base attaches, since such a control could never trigger the close.
  if (!control || FAILED(activatable.QueryFrom(control))) return E_INVALIDARG;
  return ActorBase::ListenTo(control, element);
}

HRESULT CloseActor::Activated(IUnknown* sender) {
  InterfacePtr<IWindow> window = FindControlWindow(sender);
  if (!window.IsSet()) return S_OK;
  BOOL close = TRUE;
  return window->QueryClose(&close);
}

HRESULT VYNMinimizeActor::Activated(IUnknown* sender) { return SetWindowShowState(sender, kMinimized); }

HRESULT VYNMaximizeActor::StateChanged(IToggleState* sender, long state) {
  return SetWindowShowState(sender, state ? kMaximized : kNormal);
}
