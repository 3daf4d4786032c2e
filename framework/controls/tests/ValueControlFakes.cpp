/*
 * Gives the fakes of the value controls their longer bodies. Each fake keeps what it was told in
 * public lists, which a test reads afterwards, and timer ticks come only when the test calls Tick.
 * Two helpers wire real parts to fakes: one builds a notifier around a given timer, the other a
 * site that makes XML elements and hands other requests to an inner site.
 */
#include "ValueControlFakes.h"

#include <algorithm>
#include <cstdio>

#include "FakeObject.h"
#include "FakeSite.h"
#include "TestElements.h"
#include "controls/values/NotifierComponent.h"
#include "interfaces/XmlElement.h"

namespace valuefakes {

namespace {

// Refuses null and does not look for duplicates: a face added twice is listed twice and needs two
// removals.
template <class Face>
HRESULT AddTo(std::vector<InterfacePtr<Face>>& list, Face* face) {
  if (!face) return E_INVALIDARG;
  list.emplace_back(face);
  return S_OK;
}

// Removes the first match only. A face that is not listed gives S_FALSE, which still passes
// SUCCEEDED, so a test must compare with S_OK to tell the two apart.
template <class Face>
HRESULT RemoveFrom(std::vector<InterfacePtr<Face>>& list, Face* face) {
  const auto found = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.Get() == face; });
  if (found == list.end()) return S_FALSE;
  list.erase(found);
  return S_OK;
}

std::string Point(long x, long y) { return std::to_string(x) + "," + std::to_string(y); }

}  // namespace

void SinkTimer::Tick() {
  // Works on a copy, so a sink may add or remove listeners during its own tick. One removed
  // meanwhile still gets this tick; one added waits for the next.
  const auto sinksNow = sinks;
  for (const auto& sink : sinksNow) sink->Tick(static_cast<ITimerService*>(this));
}

HRESULT SinkTimer::Start() {
  running = TRUE;
  return Log("start");
}

HRESULT SinkTimer::Stop() {
  running = FALSE;
  return Log("stop");
}

HRESULT SinkTimer::AddListener(IUnknown* listener) {
  InterfacePtr<ITimerSink> sink;
  if (FAILED(sink.QueryFrom(listener))) return E_NOINTERFACE;
  sinks.push_back(sink);
  return Log("add sink");
}

// The call is logged whether or not the sink was listed; only a listener without ITimerSink leaves
// no entry.
HRESULT SinkTimer::RemoveListener(IUnknown* listener) {
  InterfacePtr<ITimerSink> sink;
  if (FAILED(sink.QueryFrom(listener))) return E_NOINTERFACE;
  RemoveFrom(sinks, sink.Get());
  return Log("remove sink");
}

InterfacePtr<IUnknown> MakeNotifier(IUnknown* timer) {
  auto site = testsupport::MakeFake<testsupport::FakeSite>();
  site->Provide(CLSID_TimerService, timer);
  IUnknown* made = nullptr;
  if (FAILED(CreateAggregatable<NotifierComponent>(nullptr, &made))) return {};
  auto notifier = InterfacePtr<IUnknown>::Adopt(made);
  // The casts hold because the object was made just above as a NotifierComponent with no outer
  // object.
  static_cast<NotifierComponent*>(static_cast<AggregatableObject*>(made))->SetSite(site);
  return notifier;
}

// `inner` must answer IKSOObjectFactory, since the requests passed on use inner_ without a check.
ElementMakingSite::ElementMakingSite(IUnknown* inner) { inner_.QueryFrom(inner); }

HRESULT ElementMakingSite::CreateInstance(REFCLSID clsid, IUnknown** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(clsid, IID_IKSOXmlElement)) {
    // The caller gets a reference of its own, as COM requires of an out pointer.
    auto element = testsupport::Element("");
    *out = element;
    (*out)->AddRef();
    return S_OK;
  }
  return inner_->CreateInstance(clsid, out);
}

HRESULT ElementMakingSite::CreateInstanceWithOuter(REFCLSID clsid, IUnknown* outer, IUnknown** out) {
  return inner_->CreateInstanceWithOuter(clsid, outer, out);
}

HRESULT WatchServices::AddClient(IFocusManagerClient* client) { return AddTo(clients, client); }
HRESULT WatchServices::RemoveClient(IFocusManagerClient* client) { return RemoveFrom(clients, client); }
HRESULT WatchServices::Register(IContextMenuHandler* handler) { return AddTo(handlers, handler); }
HRESULT WatchServices::Unregister(IContextMenuHandler* handler) { return RemoveFrom(handlers, handler); }

HRESULT ValueEventLog::ValueChanged(IValueControl* sender, double value) {
  char text[32];
  // %g drops trailing zeros, so 100 logs as "changed 100" and 0.5 as "changed 0.5".
  std::snprintf(text, sizeof text, "changed %g", value);
  return Log(text, sender);
}

HRESULT ValueEventLog::Paint(IDrawingSurface*, const RECT* rect, IUnknown*) {
  return Log("paint " + Point(rect->left, rect->top) + "," + Point(rect->right, rect->bottom));
}

HRESULT ValueEventLog::DragStarted(IUnknown*, const MouseEvent* at) { return Log("drag start " + Point(at->x, at->y)); }

HRESULT ValueEventLog::DragEnded(IUnknown*, const MouseEvent* at) { return Log("drag end " + Point(at->x, at->y)); }

HRESULT ValueEventLog::DragMoved(IUnknown*, const MouseEvent* at, const POINT* offset) {
  // A move at 5,3 with offset 2,-1 logs as "drag 5,3 by 2,-1".
  return Log("drag " + Point(at->x, at->y) + " by " + Point(offset->x, offset->y));
}

HRESULT ValueEventLog::Log(std::string event, IUnknown* sender) {
  events.push_back(std::move(event));
  // Events without a sender add nothing to `senders`, so the two lists may not line up by index.
  // The sender's IUnknown is stored because COM keeps that pointer the same for all faces of an
  // object. It is kept without a reference, for comparing only.
  if (sender) {
    InterfacePtr<IUnknown> identity;
    identity.QueryFrom(sender);
    senders.push_back(identity.Get());
  }
  return S_OK;
}

}  // namespace valuefakes
