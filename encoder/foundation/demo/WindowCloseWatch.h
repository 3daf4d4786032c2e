#pragma once
// The demo products end as the encoder's product does, when their primary
// window closes: the windows they opened besides it close with it, since a
// window that only hides when closed still holds the application open.
// `WindowCloseWatch` tells a product that a window's close goes ahead;
// `CloseWindowForGood` takes a window down as its own close does, whether or
// not it hides when closed. GUI thread.
#include <functional>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Events.h"

class WindowCloseWatch final : public MultiInterfaceObject<IWindowListener> {
 public:
  // Listens to a top-level window component until Stop, or until its close
  // goes ahead: then `closing` runs, once. Started once the layout's actors
  // have attached, the watch is the window's last listener, so a close that
  // reaches it goes ahead. Empty when the window has no listeners.
  static InterfacePtr<WindowCloseWatch> Start(IUnknown* window, std::function<void()> closing);
  // Leaves the window: `closing` never runs after this.
  void Stop();
  // Stops the watch held there, if any, and lets go of it.
  static void End(InterfacePtr<WindowCloseWatch>& watch);

  HRESULT STDMETHODCALLTYPE WindowActivated(IUnknown*, long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE WindowShowStateChanged(IUnknown*, long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE WindowCloseQuery(IUnknown* window, long* proceed) override;

 private:
  // The window holds the watch while it listens; the watch holds the window
  // until it leaves it.
  InterfacePtr<IEventSource> window_;
  std::function<void()> closing_;
};

// Hands the window component (a window built from a layout) to the host's
// deferred take-down, the road of an allowed close.
HRESULT CloseWindowForGood(IUnknown* context, IUnknown* window);
