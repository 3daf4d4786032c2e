/*
 * Stands for the event side of a site: it keeps the listeners and tells them to paint when Redraw
 * is called. The other setters store what they were given or count the call, and notify nobody.
 * Detach drops the listeners and the surface together.
 */
#include "players/SiteEventTarget.h"

#include <algorithm>

#include "interfaces/Buffer.h"

namespace players {

HRESULT SiteEventTarget::AddListener(ISiteEvents* listener) {
  if (!listener) return E_INVALIDARG;
  listeners_.emplace_back(listener);
  return S_OK;
}

HRESULT SiteEventTarget::RemoveListener(ISiteEvents* listener) {
  const auto found = std::find_if(listeners_.begin(), listeners_.end(),
                                  [listener](const auto& held) { return held.Get() == listener; });
  if (found == listeners_.end()) return E_FAIL;
  // Takes out one entry only: a listener added twice has to be removed twice.
  listeners_.erase(found);
  return S_OK;
}

HRESULT SiteEventTarget::SetSize(long width, long height) {
  size_ = {width, height};
  return S_OK;
}

HRESULT SiteEventTarget::Redraw() {
  // A listener may withdraw while it paints.
  const auto listeners = listeners_;
  for (const auto& listener : listeners) listener->OnSiteEvent(kSitePaintEvent, 0, surface_.Get());
  return S_OK;
}

HRESULT SiteEventTarget::Switch(long on) {
  setting_ = on;
  return S_OK;
}

HRESULT SiteEventTarget::Reset() {
  ++resets_;
  return S_OK;
}

HRESULT SiteEventTarget::StartTransition(IKSOPropertyList* settings) {
  InterfacePtr<IKSOBuffer> type;
  if (!settings || FAILED(settings->GetPropertyCString("type", type.Receive())) || !type.IsSet()) return E_FAIL;
  BYTE* data = nullptr;
  ULONG length = 0;
  if (FAILED(type->Get(&data, &length)) || !data || length == 0) return E_FAIL;
  // The buffer's length counts the closing NUL, which is left out here: 5 bytes for "fade" give 4
  // characters.
  transition_.assign(reinterpret_cast<const char*>(data), length - 1);
  return S_OK;
}

void SiteEventTarget::Detach() {
  listeners_.clear();
  surface_.Release();
}

}  // namespace players
