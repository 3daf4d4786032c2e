/*
 * Answers interface requests itself first and passes those it does not know to the aggregated
 * component, while Shutdown ends the routing before it drops that component.
 */
#include "windows/LayoutWindow.h"

#include "interfaces/WindowFace.h"
#include "routing/RoutedWindows.h"

void LayoutWindow::Shutdown() {
  // The window component routes its window to this object's identity.
  RoutedWindows::Instance().RemoveComponent(static_cast<AggregatableObject*>(this));
  // The same object can have another address through this base, so both pointers are removed.
  RoutedWindows::Instance().RemoveComponent(static_cast<ILayoutWindow*>(this));
  inner_.Release();
}

HRESULT LayoutWindow::InnerQueryInterface(REFIID iid, void** out) {
  const HRESULT hr = MultiInterfaceObject::InnerQueryInterface(iid, out);
  // After Shutdown there is no inner object, and E_NOINTERFACE stands.
  if (hr != E_NOINTERFACE || !inner_.IsSet()) return hr;
  return inner_->QueryInterface(iid, out);
}

HRESULT LayoutWindow::GetWindowObject(IUnknown** window) {
  if (window == nullptr) return E_INVALIDARG;
  *window = nullptr;
  if (!inner_.IsSet()) return E_FAIL;
  return inner_->QueryInterface(IID_IWindow, reinterpret_cast<void**>(window));
}
