#include "controls/common/WeakContextMenuHandler.h"

InterfacePtr<WeakContextMenuHandler> WeakContextMenuHandler::For(IContextMenuHandler* target) {
  InterfacePtr<WeakContextMenuHandler> handler = InterfacePtr<WeakContextMenuHandler>::Adopt(
      CreateOwnedObject<WeakContextMenuHandler>());
  if (handler.IsSet()) handler->target_ = target;
  return handler;
}

HRESULT WeakContextMenuHandler::Forward(Event event, IUnknown* sender, const MouseEvent* mouse) {
  if (target_ == nullptr) return S_OK;
  // The target may stop watching, and be let go, from inside the event.
  const InterfacePtr<IContextMenuHandler> target(target_);
  return (target.Get()->*event)(sender, mouse);
}
