/*
 * Resizes a window or a component of variable size while the user drags a handle. ListenTo reads
 * the control's role: a drag component becomes the target, a dragger delivers the mouse events.
 * DragStarted records the start point and size, and DragMoved works out each new size from them.
 * If no drag component was given, DragStarted takes the window of the handle as the target.
 */
#include "startup/DragActor.h"

#include <algorithm>

#include "core/ElementNames.h"
#include "core/HostWindow.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/Window.h"
#include "interfaces/XmlConfigurable.h"
#include "startup/WindowActors.h"

namespace {

const char kBindFailed[] =
    "The drag handle control cannot attach to an object that does not support IVYNUIVariableSizeConstraints.\n";
const char kBindFailedDetail[] = "The drag handle will not be attached to any control.";

// A dialog is not resized unless its element says "resizeable".
bool IsResizable(IUnknown* target) {
  InterfacePtr<IXmlConfigurable> configurable;
  InterfacePtr<IKSOXmlElement> element;
  if (FAILED(configurable.QueryFrom(target)) || FAILED(configurable->GetElement(element.Receive())) ||
      !element.IsSet()) {
    // A target with no element to ask counts as resizable.
    return true;
  }
  BOOL resizeable = FrameworkLocalName(element.Get()) != "dialog";
  element->GetAttributeBool("resizeable", &resizeable);
  return resizeable != FALSE;
}

}  // namespace

DragActor::Role DragActor::RoleOf(IUnknown* control) {
  std::string role;
  if (!ReadComponentAttribute(control, "role", &role)) return Role::None;
  // lstrcmpiA ignores case, so "Dragger" and "dragger" name the same role.
  if (lstrcmpiA(role.c_str(), "dragger") == 0) return Role::Dragger;
  if (lstrcmpiA(role.c_str(), "dragcomponent") == 0) return Role::DragComponent;
  return Role::None;
}

HRESULT DragActor::ListenTo(IUnknown* control, IKSOXmlElement*) {
  if (!control) return E_INVALIDARG;
  const Role role = RoleOf(control);
  if (role == Role::None) return E_FAIL;
  if (role == Role::DragComponent) {
    // Cleared before Bind, so the fallback to the handle's window stays off even when the binding
    // fails.
    autoTarget_ = false;
    const HRESULT hr = Bind(control);
    if (FAILED(hr)) {
      ReportError(kBindFailed, kBindFailedDetail);
      return hr;
    }
  }
  if (!hostWindow_.IsSet()) FindHostWindow(control, hostWindow_.Receive());
  return role == Role::Dragger ? ActorBase::ListenTo(control, nullptr) : S_OK;
}

HRESULT DragActor::StopListening(IUnknown* control) {
  if (!control) return E_INVALIDARG;
  hostWindow_.Release();
  // A control of either role ends the binding when it leaves; the role decides only whether there
  // is a listener to remove.
  Unbind();
  return RoleOf(control) == Role::Dragger ? ActorBase::StopListening(control) : S_OK;
}

HRESULT DragActor::Bind(IUnknown* target) {
  // One target at a time: a second one is refused until Unbind.
  if (target_.IsSet()) return E_FAIL;
  if (!target || FAILED(target_.QueryFrom(target))) return E_FAIL;
  variableSize_.QueryFrom(target);
  InterfacePtr<IComponentContainer> parent;
  if (SUCCEEDED(target_->GetParent(parent.Receive())) && parent.IsSet()) parentLayout_.QueryFrom(parent.Get());
  InterfacePtr<IWindow> window;
  isWindow_ = SUCCEEDED(window.QueryFrom(target));
  resizable_ = IsResizable(target);
  if (!isWindow_ && !variableSize_.IsSet()) {
    // Clears the half-made binding, or the check at the top would refuse the next target.
    Unbind();
    return E_FAIL;
  }
  return S_OK;
}

void DragActor::Unbind() {
  target_.Release();
  variableSize_.Release();
  parentLayout_.Release();
  resizable_ = false;
  isWindow_ = false;
}

POINT DragActor::HostPoint(IUnknown* handle, const MouseEvent* at) const {
  POINT point{at->x, at->y};
  // The handle can move as the target is resized, so points are compared in the host window's
  // coordinates. Without a host window they stay relative to the handle.
  if (hostWindow_.IsSet()) ToAncestorCoordinates(handle, hostWindow_.Get(), &point);
  return point;
}

HRESULT DragActor::DragStarted(IUnknown* handle, const MouseEvent* at) {
  if (!handle || !at) return E_INVALIDARG;
  if (target_.IsSet() && !resizable_) {
    Unbind();
    return S_OK;
  }
  if (!target_.IsSet() && autoTarget_) {
    InterfacePtr<IWindow> window = FindControlWindow(handle);
    if (window.IsSet()) Bind(window.Get());
  }
  if (!target_.IsSet()) return S_OK;
  startPoint_ = HostPoint(handle, at);
  startSize_ = {};
  return target_->GetSize(&startSize_);
}

HRESULT DragActor::DragMoved(IUnknown* handle, const MouseEvent* at, const POINT*) {
  if (!handle || !at) return E_INVALIDARG;
  if (!target_.IsSet() || !resizable_ || (!isWindow_ && !variableSize_.IsSet())) return S_OK;
  const POINT point = HostPoint(handle, at);
  // Counted from the start of the drag, not from the last move: with start point (100, 50), start
  // size 300 x 200 and the pointer now at (130, 40), the size is 330 x 190. Neither side goes
  // below 0.
  const SIZE size{std::max<LONG>(0, point.x + startSize_.cx - startPoint_.x),
                  std::max<LONG>(0, point.y + startSize_.cy - startPoint_.y)};
  // A window, or a component without a parent layout, sets its own size; otherwise the parent
  // layout is asked to give its child the room.
  if (isWindow_ || !parentLayout_.IsSet()) return target_->SetSize(size);
  InterfacePtr<IUnknown> target;
  target.QueryFrom(target_.Get());
  return parentLayout_->RequestChildSize(target.Get(), size);
}
