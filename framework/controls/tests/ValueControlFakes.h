#pragma once
// Fakes for the value controls: a timer that takes sinks, the watching
// services of a window (cursor position, focus-manager clients, context-menu
// handlers), a popup menu that records its showings, and a listener that logs
// every event of the value controls.
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/ContextMenuService.h"
#include "interfaces/ControlState.h"
#include "interfaces/Cursor.h"
#include "interfaces/DrawingAreaFace.h"
#include "interfaces/Events.h"
#include "interfaces/FocusManager.h"
#include "interfaces/HostServices.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/Notifiers.h"
#include "interfaces/PopupMenuFace.h"
#include "interfaces/TimerService.h"

namespace valuefakes {

// Logs "period <ms>", "start", "stop", "add sink", "remove sink"; Tick tells
// every sink.
class SinkTimer final : public MultiInterfaceObject<ITimerService, IEventSource> {
 public:
  std::vector<std::string> calls;
  std::vector<InterfacePtr<ITimerSink>> sinks;

  void Tick();

  HRESULT STDMETHODCALLTYPE SetPeriod(ULONG ms) override { return Log("period " + std::to_string(ms)); }
  HRESULT STDMETHODCALLTYPE Program(ULONG, ULONG) override { return E_NOTIMPL; }
  BOOL STDMETHODCALLTYPE IsRunning() override { return running; }
  HRESULT STDMETHODCALLTYPE Reset() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPeriod(ULONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Start() override;
  HRESULT STDMETHODCALLTYPE Stop() override;
  HRESULT STDMETHODCALLTYPE AddListener(IUnknown* listener) override;
  HRESULT STDMETHODCALLTYPE RemoveListener(IUnknown* listener) override;

  BOOL running = FALSE;

 private:
  HRESULT Log(std::string call) {
    calls.push_back(std::move(call));
    return S_OK;
  }
};

// The host services a watching control reaches: the pointer position it is
// given, and the clients and handlers registered.
class WatchServices final
    : public MultiInterfaceObject<IHostServices, ICursorService, IFocusManager, IContextMenuService> {
 public:
  POINT pointer{0, 0};
  std::vector<InterfacePtr<IFocusManagerClient>> clients;
  std::vector<InterfacePtr<IContextMenuHandler>> handlers;

  HRESULT STDMETHODCALLTYPE SetOverrideCursor(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetCursorPos(POINT* screenPoint) override {
    *screenPoint = pointer;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetHoverCursor(long) override { return S_OK; }

  HRESULT STDMETHODCALLTYPE AddClient(IFocusManagerClient* client) override;
  HRESULT STDMETHODCALLTYPE RemoveClient(IFocusManagerClient* client) override;
  HRESULT STDMETHODCALLTYPE AddKeyHandler(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveKeyHandler(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetFocus(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetInitialFocus(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetDefaultButton(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetCancelButton(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RegisterWindow(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE UnregisterWindow(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetFocus(IUnknown**) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE Register(IContextMenuHandler* handler) override;
  HRESULT STDMETHODCALLTYPE Unregister(IContextMenuHandler* handler) override;
};

// A notifier for a test's host site to hand out, sited on a site of its own
// that provides only `timer`: sited on the host's site it would hold the site
// that holds it, and neither would ever go.
InterfacePtr<IUnknown> MakeNotifier(IUnknown* timer);

// A site that makes a new element for every request of IID_IKSOXmlElement,
// as the host does, and passes every other request to `inner`.
class ElementMakingSite final : public MultiInterfaceObject<IKSOObjectFactory> {
 public:
  explicit ElementMakingSite(IUnknown* inner);
  HRESULT STDMETHODCALLTYPE CreateInstance(REFCLSID clsid, IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE CreateInstanceWithOuter(REFCLSID clsid, IUnknown* outer, IUnknown** out) override;

 private:
  InterfacePtr<IKSOObjectFactory> inner_;
};

// A popup menu over the whole owner that counts its showings.
class CountingPopup final : public MultiInterfaceObject<IPopupMenu> {
 public:
  int shown = 0;
  HRESULT STDMETHODCALLTYPE Show(const POINT*, BOOL) override {
    ++shown;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetRegion(RECT*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE SetRegion(const RECT*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetOwner(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetMode(long) override { return S_OK; }
  long STDMETHODCALLTYPE GetMode() override { return 0; }
  HRESULT STDMETHODCALLTYPE Cancel() override { return S_OK; }
};

// Logs each event as its name with its argument, e.g. "changed 100",
// "page up", "line down", "tick", "sized", "paint 0,0,40,30", "drag 5,3".
class ValueEventLog final
    : public MultiInterfaceObject<IScrollListener, IValueListener, INotifierListener, IRelayListener,
                                  IPaintListener, IDragListener> {
 public:
  std::vector<std::string> events;
  // The senders of the scroll and value events.
  std::vector<IUnknown*> senders;

  HRESULT STDMETHODCALLTYPE ThumbDragStarted(IValueControl* sender) override { return Log("began", sender); }
  HRESULT STDMETHODCALLTYPE ValueChanged(IValueControl* sender, double value) override;
  HRESULT STDMETHODCALLTYPE ThumbDragEnded(IValueControl* sender) override { return Log("ended", sender); }
  HRESULT STDMETHODCALLTYPE SteppedLineDown(IUnknown* sender) override { return Log("line down", sender); }
  HRESULT STDMETHODCALLTYPE SteppedLineUp(IUnknown* sender) override { return Log("line up", sender); }
  HRESULT STDMETHODCALLTYPE SteppedPageDown(IUnknown* sender) override { return Log("page down", sender); }
  HRESULT STDMETHODCALLTYPE SteppedPageUp(IUnknown* sender) override { return Log("page up", sender); }
  HRESULT STDMETHODCALLTYPE NotifierStopped(IUnknown*) override { return Log("stopped", nullptr); }
  HRESULT STDMETHODCALLTYPE NotifierRunEnded(IUnknown*) override { return Log("run ended", nullptr); }
  HRESULT STDMETHODCALLTYPE NotifierTick(IUnknown*) override { return Log("tick", nullptr); }
  HRESULT STDMETHODCALLTYPE RelayedFocusChange(long value) override { return Log("focus " + std::to_string(value)); }
  HRESULT STDMETHODCALLTYPE RelayedKey(long value) override { return Log("key " + std::to_string(value)); }
  HRESULT STDMETHODCALLTYPE RelayedActivation(long value) override {
    return Log("activation " + std::to_string(value));
  }
  HRESULT STDMETHODCALLTYPE AreaSized(IUnknown*) override { return Log("sized"); }
  HRESULT STDMETHODCALLTYPE Paint(IDrawingSurface*, const RECT* rect, IUnknown*) override;
  HRESULT STDMETHODCALLTYPE DragStarted(IUnknown*, const MouseEvent* at) override;
  HRESULT STDMETHODCALLTYPE DragEnded(IUnknown*, const MouseEvent* at) override;
  HRESULT STDMETHODCALLTYPE DragMoved(IUnknown*, const MouseEvent* at, const POINT* offset) override;

 private:
  HRESULT Log(std::string event, IUnknown* sender = nullptr);
};

}  // namespace valuefakes
