/*
 * Collects the root container's windows as held references, then gives them to the closing list
 * one by one.
 */
#include "windowing/WindowsChangingService.h"

#include <vector>

HRESULT WindowsChangingService::WindowsChanging() {
  if (root_ == nullptr || closing_ == nullptr) return S_OK;
  std::vector<InterfacePtr<IUnknown>> windows;
  const long count = root_->GetCount();
  for (long i = 0; i < count; ++i) {
    InterfacePtr<IUnknown> window;
    if (SUCCEEDED(root_->GetAt(i, window.Receive())) && window.IsSet()) windows.push_back(std::move(window));
  }
  HRESULT first = S_OK;
  // A failed Dispose does not stop the rest; the first failure is what the caller gets.
  for (const auto& window : windows) {
    const HRESULT hr = closing_->Dispose(window.Get());
    if (FAILED(hr) && SUCCEEDED(first)) first = hr;
  }
  return first;
}
