#pragma once
// The window-button service: shows the popup window of a window button's
// "context" component below the button.
#include "ComSupport.h"
#include "interfaces/WindowButtonServiceFace.h"

class WindowButtonService final : public MultiInterfaceObject<IWindowButtonService, IContextWindowShow> {
 public:
  // E_INVALIDARG for a null context or button, E_FAIL for a context that is
  // not the host's; else what the context's showing gives.
  HRESULT STDMETHODCALLTYPE ShowContext(IUnknown* context, IUnknown* button) override;
};
