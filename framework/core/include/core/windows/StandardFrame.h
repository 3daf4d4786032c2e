#pragma once
// The frame of ordinary windows: the system's border stays, the frame only
// switches the sunken client edge ("raised" windows). It also answers
// IWindowFrame, so a window holds every kind of frame through one face.
#include "core/com/AggregatableObject.h"
#include "interfaces/WindowFrame.h"

class StandardFrame : public MultiInterfaceObject<IStandardFrame, IWindowFrame> {
 public:
  // IStandardFrame and IWindowFrame share their slots 3-5.
  HRESULT STDMETHODCALLTYPE Attach(IUnknown* window) override;
  HRESULT STDMETHODCALLTYPE Detach() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Resize(SIZE) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetRaised(BOOL raised) override;

 private:
  HWND window_ = nullptr;
};
