#pragma once
// A context-menu handler that stands in for a control without holding it.
// The host keeps its handlers alive, and the service takes the handler's own
// face, so the QueryInterface stand-in of WeakListener cannot serve: a
// control that registered itself to watch the next press would be kept alive
// by its own watching. After Detach every event is ignored.
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/ContextMenuService.h"

class WeakContextMenuHandler final : public MultiInterfaceObject<IContextMenuHandler> {
 public:
  // A new stand-in for `target` (not held).
  static InterfacePtr<WeakContextMenuHandler> For(IContextMenuHandler* target);
  void Detach() { target_ = nullptr; }

  HRESULT STDMETHODCALLTYPE ButtonDown(IUnknown* sender, const MouseEvent* event) override {
    return Forward(&IContextMenuHandler::ButtonDown, sender, event);
  }
  HRESULT STDMETHODCALLTYPE ButtonUp(IUnknown* sender, const MouseEvent* event) override {
    return Forward(&IContextMenuHandler::ButtonUp, sender, event);
  }
  HRESULT STDMETHODCALLTYPE MouseMove(IUnknown* sender, const MouseEvent* event) override {
    return Forward(&IContextMenuHandler::MouseMove, sender, event);
  }
  HRESULT STDMETHODCALLTYPE MouseEnter(IUnknown* sender, const MouseEvent* event) override {
    return Forward(&IContextMenuHandler::MouseEnter, sender, event);
  }
  HRESULT STDMETHODCALLTYPE MouseLeave(IUnknown* sender, const MouseEvent* event) override {
    return Forward(&IContextMenuHandler::MouseLeave, sender, event);
  }

 private:
  using Event = HRESULT (STDMETHODCALLTYPE IContextMenuHandler::*)(IUnknown*, const MouseEvent*);
  HRESULT Forward(Event event, IUnknown* sender, const MouseEvent* mouse);

  IContextMenuHandler* target_ = nullptr;
};
