#pragma once
// The manager host of a stand-in product that takes the managers'
// registrations only: the deferred notifications, which the encoder's
// product alone sends from its worker threads, answer E_NOTIMPL.
#include "kestrin/ManagerHostFace.h"

struct RegistrationOnlyManagerHost : IKestrinManagerHost {
  HRESULT STDMETHODCALLTYPE NotifyEncodeState() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NotifyJobChanged(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NotifyDestinations() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NotifySelection() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NotifyCaptureInput(LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NotifyStatisticsStart() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NotifyStatisticsStop() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NotifyRestartPreviews(LONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NotifyStopPreviews(LONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NotifyClearCaptureMenus() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NotifyShowCaptureMenus(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NotifyRestartSelectedPreviews() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE HandleDeviceRequest(IUnknown*, LONG, LONG) override { return E_NOTIMPL; }
};

OSTREL_INTERFACE_ID(RegistrationOnlyManagerHost, IID_IKestrinManagerHost);
