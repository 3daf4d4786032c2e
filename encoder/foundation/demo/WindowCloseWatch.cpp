/*
 * Runs a callback once when a window's close goes ahead, by listening to that window's events, and
 * separately queues a window for the host's deferred take-down.
 */
#include "WindowCloseWatch.h"

#include <new>
#include <utility>

#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "interfaces/ComponentContainer.h"

InterfacePtr<WindowCloseWatch> WindowCloseWatch::Start(IUnknown* window, std::function<void()> closing) {
  auto source = FaceOf<IEventSource>(window);
  InterfacePtr<WindowCloseWatch> watch(new (std::nothrow) WindowCloseWatch());
  if (!source.IsSet() || !watch.IsSet() || FAILED(source->AddListener(static_cast<IWindowListener*>(watch.Get())))) {
    return {};
  }
  // Filled in only once listening has succeeded, so a watch dropped on the failure path has no
  // window to leave.
  watch->window_ = source;
  watch->closing_ = std::move(closing);
  return watch;
}

void WindowCloseWatch::Stop() {
  const InterfacePtr<IEventSource> window = std::move(window_);
  closing_ = nullptr;
  if (window.IsSet()) window->RemoveListener(static_cast<IWindowListener*>(this));
}

void WindowCloseWatch::End(InterfacePtr<WindowCloseWatch>& watch) {
  if (watch.IsSet()) watch->Stop();
  watch.Release();
}

HRESULT WindowCloseWatch::WindowCloseQuery(IUnknown*, long* proceed) {
  if (!proceed || *proceed == 0 || !closing_) return S_OK;
  const InterfacePtr<IWindowListener> keep(this);  // the window lets go of it in Stop
  // Taken out before Stop, which clears closing_. A query that arrives later finds it empty and
  // returns early, so the callback cannot run twice.
  const auto closing = std::move(closing_);
  Stop();
  closing();
  return S_OK;
}

HRESULT CloseWindowForGood(IUnknown* context, IUnknown* window) {
  const auto container = FaceOf<IComponentContainer>(window);
  if (!container.IsSet()) return E_INVALIDARG;
  return ServiceListAddById(context, container.Get(), true);
}
