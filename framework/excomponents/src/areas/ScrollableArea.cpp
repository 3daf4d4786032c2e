#include "excomponents/areas/ScrollableArea.h"

#include <algorithm>
#include <cstring>

#include "core/attributes/AttributeValues.h"
#include "controls/common/WeakListener.h"
#include "core/com/FaceOf.h"
#include "interfaces/ControlState.h"

// Not a stop of Tab of its own unless "focusable" says so: the focus goes to
// what it scrolls (a list that moves its selection by the arrow keys), whose
// keys an area in front of it would only pass up, away from the list.
ScrollableArea::ScrollableArea() : model_(static_cast<AggregatableObject*>(this), *this) { SetFocusable(false); }

HRESULT ScrollableArea::InnerQueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_IScrollModel)) return Answer(static_cast<IScrollModel*>(&model_), out);
  return AreaBase::InnerQueryInterface(iid, out);
}

void ScrollableArea::Shutdown() {
  for (const auto& client : ChildrenAs<IScrollClient>()) {
    client->SetVerticalScrollBar(&model_, nullptr);
    client->SetHorizontalScrollBar(&model_, nullptr);
  }
  for (const auto& listener : listeners_) {
    for (const InterfacePtr<IUnknown>* bar : {&vertical_, &horizontal_}) {
      if (const auto source = FaceOf<IEventSource>(bar->Get()); source.IsSet()) source->RemoveListener(listener.Get());
    }
    WeakListener::Detach(listener.Get());
  }
  listeners_.clear();
  vertical_.Release();
  horizontal_.Release();
  AreaBase::Shutdown();
}

HRESULT ScrollableArea::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  AttributeReader reader = GetAttributeReader(element);
  reader.ReadBool("disablenoscroll", &disableNoScroll_, false);
  HRESULT hr = AreaBase::Configure(element);
  if (FAILED(hr)) return hr;
  if (FAILED(hr = CreateChildren(element, 0))) return hr;
  FindBars();
  if (vertical_.IsSet() || horizontal_.IsSet()) {
    HandBarsToClients();
    LayOut();
  }
  return S_OK;
}

void ScrollableArea::FindBars() {
  const long count = Children()->GetCount();
  for (long i = 0; i < count && !(vertical_.IsSet() && horizontal_.IsSet()); ++i) {
    InterfacePtr<IUnknown> child;
    InterfacePtr<IKSOXmlElement> element;
    ShortString orientation;
    if (FAILED(Children()->GetAt(i, child.Receive())) || !FaceOf<IRangeControl>(child.Get()).IsSet() ||
        FAILED(GetComponentElement(child.Get(), element.Receive())) ||
        FAILED(GetAttributeString(element.Get(), "orientation", orientation))) {
      continue;
    }
    AttributeReader reader = GetAttributeReader(element.Get());
    if (_stricmp(orientation.c_str(), "vertical") == 0 && !vertical_.IsSet()) {
      vertical_ = child;
      reader.ReadInt("width", &verticalWidth_, false);
      reader.ReadInt("top", &verticalTop_, false);
    } else if (_stricmp(orientation.c_str(), "horizontal") == 0 && !horizontal_.IsSet()) {
      horizontal_ = child;
      reader.ReadInt("height", &horizontalHeight_, false);
      reader.ReadInt("left", &horizontalLeft_, false);
    }
  }
}

bool ScrollableArea::IsBar(IUnknown* child) const {
  const auto identity = FaceOf<IUnknown>(child);
  return (vertical_.IsSet() && identity.Get() == FaceOf<IUnknown>(vertical_.Get()).Get()) ||
         (horizontal_.IsSet() && identity.Get() == FaceOf<IUnknown>(horizontal_.Get()).Get());
}

void ScrollableArea::HandBarsToClients() {
  for (const auto& client : ChildrenAs<IScrollClient>()) {
    if (IsBar(client.Get())) continue;
    if (!FaceOf<IValueListener>(client.Get()).IsSet() && !FaceOf<IScrollListener>(client.Get()).IsSet()) continue;
    const InterfacePtr<IUnknown> listener = WeakListener::For(client.Get());
    listeners_.push_back(listener);
    for (const InterfacePtr<IUnknown>* bar : {&vertical_, &horizontal_}) {
      if (const auto source = FaceOf<IEventSource>(bar->Get()); source.IsSet()) source->AddListener(listener.Get());
    }
    if (const auto bar = FaceOf<IRangeControl>(vertical_.Get()); bar.IsSet()) client->SetVerticalScrollBar(&model_, bar.Get());
    if (const auto bar = FaceOf<IRangeControl>(horizontal_.Get()); bar.IsSet()) {
      client->SetHorizontalScrollBar(&model_, bar.Get());
    }
  }
}

HRESULT ScrollableArea::GetBar(const InterfacePtr<IUnknown>& bar, IRangeControl** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!bar.IsSet()) return E_FAIL;
  return bar->QueryInterface(IID_IRangeControl, reinterpret_cast<void**>(out));
}

void ScrollableArea::Reevaluate(const InterfacePtr<IUnknown>& bar, bool* needed) {
  double minimum = 0;
  double maximum = 0;
  const auto value = FaceOf<IValueControl>(bar.Get());
  const bool now = value.IsSet() && SUCCEEDED(value->GetRange(&minimum, &maximum)) && maximum > minimum;
  if (now == *needed) return;
  *needed = now;
  LayOut();
}

HRESULT ScrollableArea::LayOut() {
  SIZE size{};
  GetSize(&size);
  const long b = Border();
  const long vw = vertical_.IsSet() && (verticalNeeded_ || disableNoScroll_) ? verticalWidth_ : 0;
  const long hh = horizontal_.IsSet() && (horizontalNeeded_ || disableNoScroll_) ? horizontalHeight_ : 0;
  if (const auto bar = FaceOf<IOstrelComponent>(vertical_.Get()); bar.IsSet()) {
    bar->SetBounds({size.cx - b - vw, b + verticalTop_}, {vw, std::max(0L, size.cy - 2 * b - verticalTop_ - hh)});
    if (!disableNoScroll_) bar->SetVisible(verticalNeeded_);
  }
  if (const auto bar = FaceOf<IOstrelComponent>(horizontal_.Get()); bar.IsSet()) {
    bar->SetBounds({b + horizontalLeft_, size.cy - b - hh}, {std::max(0L, size.cx - 2 * b - horizontalLeft_ - vw), hh});
    if (!disableNoScroll_) bar->SetVisible(horizontalNeeded_);
  }
  std::vector<InterfacePtr<IOstrelComponent>> content;
  for (const auto& child : ChildrenAs<IOstrelComponent>()) {
    if (!IsBar(child.Get())) content.push_back(child);
  }
  const long n = static_cast<long>(content.size());
  const long free = size.cx - 2 * b - vw;
  long x = b;
  for (long i = 0; i < n; ++i) {
    const long width = i + 1 < n ? free / n : free - x + b;
    content[i]->SetBounds({x, b}, {std::max(0L, width), std::max(0L, size.cy - 2 * b - hh)});
    x += width;
  }
  return S_OK;
}
