/*
 * Checks that a context is one of the host's by asking for IHostContext, then lets it show itself
 * below the button.
 */
#include "windowing/WindowButtonService.h"

#include "building/ContextComponent.h"

HRESULT WindowButtonService::ShowContext(IUnknown* context, IUnknown* button) {
  if (context == nullptr || button == nullptr) return E_INVALIDARG;
  InterfacePtr<IHostContext> hosted;
  if (FAILED(hosted.QueryFrom(context))) return E_FAIL;
  return hosted->ShowBelow(button);
}
