/*
 * Carries paint events from a display site to a Painter. Create returns an empty pointer if
 * something it needs is missing, and registers the listener only after its fields are set, since
 * events may follow; Close undoes the link.
 */
#include "eqcomponents/VideoSiteListener.h"

InterfacePtr<VideoSiteListener> VideoSiteListener::Create(Painter* window, IDisplaySite* site) {
  InterfacePtr<VideoSiteListener> listener;
  if (!window || !site) return listener;
  InterfacePtr<IUnknown> target;
  if (FAILED(site->GetEventTarget(target.Receive())) || !target.IsSet()) return listener;
  listener = InterfacePtr<VideoSiteListener>::Adopt(CreateOwnedObject<VideoSiteListener>());
  if (!listener.IsSet() || FAILED(listener->target_.QueryFrom(target.Get()))) return {};
  listener->window_ = window;
  // window_ is a bare pointer; this reference keeps its object alive.
  listener->windowHold_ = InterfacePtr<IUnknown>(window->PainterIdentity());
  listener->site_ = InterfacePtr<IDisplaySite>(site);
  listener->target_->AddListener(listener.Get());
  return listener;
}

HRESULT VideoSiteListener::OnSiteEvent(long code, LONG_PTR, IUnknown* object) {
  if (code == kSitePaintEvent && window_) window_->PaintSite(object);
  return S_OK;
}

void VideoSiteListener::Close() {
  if (target_.IsSet()) target_->RemoveListener(this);
  if (site_.IsSet()) site_->DetachEventTarget();
  target_.Release();
  site_.Release();
  // Cleared before the hold goes, as that release may destroy the window.
  window_ = nullptr;
  windowHold_.Release();
}
