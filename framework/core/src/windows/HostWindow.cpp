/*
 * Climbs from a component to the native window that hosts it, and converts component positions to
 * ancestor or screen coordinates. Above takes one step up, FindHostWindow repeats it until an
 * object has a window handle, and SumOffsetsToAncestor adds up the positions along the way.
 * GetComponentScreenOrigin combines the two with the host's client origin. The other functions
 * repaint parts of a window or place it among its container's child windows.
 */
#include "core/windows/HostWindow.h"

#include "core/com/InterfacePtr.h"
#include "core/containers/ContainerChildren.h"
#include "interfaces/Component.h"
#include "interfaces/NativeWindow.h"
#include "interfaces/PopupMenuFace.h"
#include "interfaces/WindowFace.h"

namespace {

// The object above `object`: its parent container, or for a popup menu its
// owner. Null at the top.
InterfacePtr<IUnknown> Above(IUnknown* object) {
  InterfacePtr<IUnknown> next;
  InterfacePtr<IPopupMenu> popup;
  // The owner is tried first; a popup menu without one is then treated like an ordinary component.
  if (SUCCEEDED(popup.QueryFrom(object)) && popup.IsSet() && SUCCEEDED(popup->GetOwner(next.Receive())) &&
      next.IsSet()) {
    return next;
  }
  IOstrelComponent* component = nullptr;
  if (FAILED(object->QueryInterface(IID_IOstrelComponentEx, reinterpret_cast<void**>(&component))) || !component) {
    return {};
  }
  // QueryInterface has already counted this reference, so it is adopted and released once on
  // whichever path returns.
  auto held = InterfacePtr<IOstrelComponent>::Adopt(component);
  InterfacePtr<IComponentContainer> parent;
  if (FAILED(held->GetParent(parent.Receive())) || !parent.IsSet()) return {};
  next.QueryFrom(parent.Get());
  return next;
}

bool SameObject(IUnknown* a, IUnknown* b) {
  InterfacePtr<IUnknown> ia, ib;
  ia.QueryFrom(a);
  ib.QueryFrom(b);
  return ia.Get() == ib.Get();
}

}  // namespace

HWND NativeWindowOf(IUnknown* object) {
  InterfacePtr<INativeWindow> native;
  if (!object || FAILED(native.QueryFrom(object)) || !native.IsSet()) return nullptr;
  return native->GetWindow();
}

HWND TopWindowOf(IUnknown* object) {
  HWND window = NativeWindowOf(object);
  InterfacePtr<IUnknown> host;
  if (!window && object && SUCCEEDED(FindHostWindow(object, host.Receive()))) window = NativeWindowOf(host.Get());
  // GA_ROOT follows parents, not owners, so an owned dialog gives itself rather than its owner.
  return window ? GetAncestor(window, GA_ROOT) : nullptr;
}

HRESULT FindHostWindow(IUnknown* component, IUnknown** window) {
  if (!window) return E_POINTER;
  *window = nullptr;
  if (!component) return E_INVALIDARG;
  // The search starts one step above, so a component with a window of its own gets the window
  // around it, never itself.
  for (InterfacePtr<IUnknown> object = Above(component); object.IsSet(); object = Above(object.Get())) {
    if (NativeWindowOf(object.Get())) {
      // The caller receives its own reference and must release it.
      object.AddRefTo(window);
      return S_OK;
    }
  }
  return E_FAIL;
}

HRESULT SumOffsetsToAncestor(IUnknown* component, IUnknown* ancestor, long* dx, long* dy) {
  if (!component || !ancestor || !dx || !dy) return E_INVALIDARG;
  long x = 0;
  long y = 0;
  InterfacePtr<IUnknown> object(component);
  // The component's position counts and the ancestor's doesn't: a button at (5,5) in a panel at
  // (10,20) in the ancestor gives (15,25). A component that is its own ancestor gives (0,0).
  while (!SameObject(object.Get(), ancestor)) {
    InterfacePtr<IOstrelComponent> face;
    if (FAILED(face.QueryFrom(object.Get())) || !face.IsSet()) return E_FAIL;
    POINT position{};
    face->GetPosition(&position);
    x += position.x;
    y += position.y;
    InterfacePtr<IComponentContainer> parent;
    // Running out of parents means that `ancestor` isn't above the component; the outputs are then
    // left untouched.
    if (FAILED(face->GetParent(parent.Receive())) || !parent.IsSet()) return E_FAIL;
    parent.AddRefTo(object.Receive());
  }
  *dx = x;
  *dy = y;
  return S_OK;
}

HRESULT ToAncestorCoordinates(IUnknown* component, IUnknown* ancestor, POINT* point) {
  if (!point) return E_INVALIDARG;
  long dx = 0;
  long dy = 0;
  const HRESULT hr = SumOffsetsToAncestor(component, ancestor, &dx, &dy);
  if (FAILED(hr)) return hr;
  point->x += dx;
  point->y += dy;
  return S_OK;
}

HRESULT GetComponentScreenOrigin(IUnknown* component, POINT* origin) {
  if (!origin) return E_INVALIDARG;
  InterfacePtr<IUnknown> host;
  HRESULT hr = FindHostWindow(component, host.Receive());
  if (FAILED(hr)) return hr;
  // Components are placed in their window's client area; a framed top-level
  // window's outer corner lies a frame and a caption away from it.
  POINT screen{};
  if (!ClientToScreen(NativeWindowOf(host.Get()), &screen)) return E_FAIL;
  long dx = 0;
  long dy = 0;
  hr = SumOffsetsToAncestor(component, host.Get(), &dx, &dy);
  if (FAILED(hr)) return hr;
  *origin = {screen.x + dx, screen.y + dy};
  return S_OK;
}

HRESULT InvalidateRectOf(HWND window, long left, long top, long right, long bottom) {
  const RECT rect{left, top, right, bottom};
  return InvalidateRect(window, &rect, FALSE) ? S_OK : E_FAIL;
}

HRESULT ValidateRectOf(HWND window, long left, long top, long right, long bottom) {
  const RECT rect{left, top, right, bottom};
  return ValidateRect(window, &rect) ? S_OK : E_FAIL;
}

HRESULT RedrawRectNow(HWND window, const RECT& rect) {
  // An empty rectangle stands for the whole window here.
  const BOOL invalidated = IsRectEmpty(&rect) ? InvalidateRect(window, nullptr, FALSE)
                                              : InvalidateRect(window, &rect, FALSE);
  if (!invalidated) return E_FAIL;
  // UpdateWindow has the window paint before it returns, instead of waiting for the message queue
  // to run dry.
  return UpdateWindow(window) ? S_OK : E_FAIL;
}

void RestackChildWindows(IComponentContainer* container, HWND window) {
  for (const InterfacePtr<IUnknown>& child : ChildrenOf(container)) {
    if (const HWND childWindow = NativeWindowOf(child.Get())) {
      // Puts `window` directly behind this child's window. Each later child repeats the step, so
      // `window` ends up just beneath the last native child found.
      SetWindowPos(window, childWindow, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    InterfacePtr<IComponentContainer> nested;
    if (SUCCEEDED(nested.QueryFrom(child.Get())) && nested.IsSet()) RestackChildWindows(nested.Get(), window);
  }
}
