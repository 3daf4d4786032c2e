/*
 * Refuses site take-overs and keeps a list of listeners.
 */
#include "windowing/VideoWindowService.h"

#include <algorithm>

HRESULT VideoWindowService::TakeOver(IUnknown*, SIZE*, double*, long*, IUnknown** site) {
  if (site) *site = nullptr;
  return E_FAIL;
}

HRESULT VideoWindowService::AddListener(IUnknown* listener) {
  if (!listener) return E_INVALIDARG;
  listeners_.emplace_back(listener);
  return S_OK;
}

HRESULT VideoWindowService::RemoveListener(IUnknown* listener) {
  // Compares raw pointers, so a listener must be withdrawn through the pointer it was added with.
  // If added twice, it needs two removals.
  const auto found = std::find_if(listeners_.begin(), listeners_.end(),
                                  [listener](const auto& held) { return held.Get() == listener; });
  if (found == listeners_.end()) return E_FAIL;
  listeners_.erase(found);
  return S_OK;
}
