/*
 * Shows a vertical list that scrolls by moving the items themselves. offset_ is the number of
 * pixels scrolled away at the top; PlaceItems stacks the children from it and records the content
 * height, from which MaxOffset takes the limit. Wheel, keys and scroll bar all move the list
 * through ScrollBy, which writes the new offset back to the bar. Configure builds the first items
 * from markup, and AddItem adds more from code.
 */
#include "excomponents/lists/ListArea.h"

#include <algorithm>
#include <cstring>

#include "core/attributes/AttributeValues.h"
#include "core/com/FaceOf.h"
#include "excomponents/elements/ElementHelpers.h"
#include "interfaces/Layout.h"
#include "interfaces/RangeControl.h"

namespace {

}  // namespace

HRESULT ListArea::InnerQueryInterface(REFIID iid, void** out) { return AddFaces::InnerQueryInterface(iid, out); }

void ListArea::Shutdown() {
  scrollBar_.Release();
  itemHeights_.clear();
  AreaBase::Shutdown();
}

HRESULT ListArea::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  ShortString select;
  if (SUCCEEDED(GetAttributeString(element, "selecttype", select))) {
    if (std::strcmp(select.c_str(), "singleline") == 0) {
      selectFlags_ |= 1;
    } else if (std::strcmp(select.c_str(), "multiline") == 0) {
      selectFlags_ |= 2;
    } else {
      // An unknown word is only reported; the area is still configured.
      ReportError("selecttype option not recognized ", select.c_str());
    }
  }
  HRESULT hr = AreaBase::Configure(element);
  if (FAILED(hr)) return hr;
  AttributeReader reader = GetAttributeReader(element);
  reader.ReadInt("VGap", &vgap_, false);
  reader.ReadInt("HGap", &hgap_, false);

  InterfacePtr<IUnknown> document;
  GetElementDocument(element, document.Receive());
  for (const NamedChildElement& child : ChildElementsOf(element)) {
    if (_stricmp(child.name.c_str(), "listitem") != 0) continue;
    ShortString definition;
    if (FAILED(GetAttributeString(child.element.Get(), "layoutdefinition", definition)) || !document.IsSet()) {
      // A failing item ends the loop, but the items built before it are still laid out below.
      hr = E_FAIL;
      break;
    }
    if (FAILED(hr = BuildLayoutDefinition(site(), document.Get(), definition.c_str(), Children(), nullptr,
                                          nullptr))) {
      break;
    }
  }
  firstVisible_ = 0;
  LayOut();
  return SUCCEEDED(hr) ? S_OK : E_FAIL;
}

long ListArea::ViewHeight() {
  SIZE size{};
  GetSize(&size);
  return size.cy;
}

// Zero when the content fits; content 500 high in a view of 200 can scroll by 300.
long ListArea::MaxOffset() { return std::max(0L, contentHeight_ - ViewHeight()); }

void ListArea::PlaceItems() {
  SIZE size{};
  GetSize(&size);
  // With a gap of 4 and an offset of 30 the first item sits at y = -26, and stays visible only if
  // it is taller than 26.
  long y = vgap_ - offset_;
  firstVisible_ = -1;
  lastVisible_ = -1;
  const long count = Children()->GetCount();
  for (long i = 0; i < count; ++i) {
    InterfacePtr<IUnknown> child;
    if (FAILED(Children()->GetAt(i, child.Receive()))) continue;
    const auto component = FaceOf<IOstrelComponent>(child.Get());
    if (!component.IsSet()) continue;
    long height = 0;
    // A height asked for through ChildSizeRequested wins over the child's minimum height; a child
    // with neither gets 0.
    if (const auto fixed = itemHeights_.find(IdentityOf(child.Get())); fixed != itemHeights_.end()) {
      height = fixed->second;
    } else if (const auto limits = FaceOf<ISizeConstraints>(child.Get()); limits.IsSet()) {
      SIZE minimum{};
      limits->GetMinSize(&minimum);
      height = minimum.cy;
    }
    component->SetBounds({0, y}, {std::max(0L, size.cx - 1), height});
    const bool shown = y < size.cy && y + height > 0;
    component->SetVisible(shown);
    if (shown) {
      if (firstVisible_ < 0) firstVisible_ = i;
      lastVisible_ = i;
    }
    if (const auto layout = FaceOf<ILayout>(child.Get()); layout.IsSet()) layout->Layout();
    y += height + vgap_;
  }
  // With no item in view firstVisible_ falls back to 0, while lastVisible_ stays -1.
  if (firstVisible_ < 0) firstVisible_ = 0;
  // Adding the offset back undoes the shift, so the height does not depend on the scroll position:
  // three items of 20 with a gap of 4 give 4 + 3 * 24 = 76.
  contentHeight_ = y + offset_;
}

HRESULT ListArea::LayOut() {
  PlaceItems();
  // A shorter list or a taller view can leave the offset past the end.
  if (offset_ > MaxOffset()) {
    offset_ = MaxOffset();
    PlaceItems();
  }
  UpdateScrollBar();
  return S_OK;
}

void ListArea::UpdateScrollBar() {
  if (!scrollBar_.IsSet()) return;
  const auto bar = FaceOf<IOstrelComponent>(scrollBar_.Get());
  const long view = ViewHeight();
  if (contentHeight_ > view) {
    if (bar.IsSet()) bar->SetEnabled(TRUE);
    // The range is the distance that can be scrolled, so the bar's value and offset_ are the same
    // number.
    scrollBar_->SetRange(0, contentHeight_ - view);
    if (const auto range = FaceOf<IRangeControl>(scrollBar_.Get()); range.IsSet()) range->SetIncrement(kLineStep);
    scrollBar_->SetValue(offset_);
  } else if (bar.IsSet()) {
    bar->SetEnabled(FALSE);
  }
}

// Every step lands within [0, end], so no blank space shows under the last item. Whether a step is refused
// depends on the offset alone, not on the rows added from code: items built from "listitem" elements are
// not counted there, and the list must still scroll back once item 0 has left the view.
HRESULT ListArea::ScrollBy(long delta) {
  const long end = MaxOffset();
  // Only a step down at the end is refused; a step up at the top is clamped to no movement and
  // succeeds.
  if (delta >= 1 && offset_ >= end) return E_FAIL;
  const long target = std::clamp(offset_ + delta, 0L, end);
  if (target != offset_) {
    offset_ = target;
    PlaceItems();
    Invalidate(0);
  }
  // Written only on a difference; if the bar reports the value back, ValueChanged finds a delta of
  // zero and the exchange ends.
  if (scrollBar_.IsSet() && static_cast<long>(scrollBar_->GetValue()) != offset_) scrollBar_->SetValue(offset_);
  return S_OK;
}

HRESULT ListArea::ChildSizeRequested(IUnknown* child, SIZE size) {
  if (!child) return E_INVALIDARG;
  IUnknown* identity = IdentityOf(child);
  const auto stored = itemHeights_.find(identity);
  // An unchanged height must stop here: PlaceItems runs the child's own layout, and a child that
  // repeats its request from there would start LayOut again without end.
  if (stored != itemHeights_.end() && stored->second == size.cy) return S_OK;
  itemHeights_[identity] = size.cy;
  return LayOut();
}

// The index counts rows added from code since the last RemoveAllRows, starting at 0. No layout is
// run here, so the caller has to ask for one once its rows are in.
HRESULT ListArea::AddItem(IKSOXmlElement* element, long* index) {
  if (!element || !index) return E_INVALIDARG;
  const HRESULT hr = BuildElement(site(), element, Children(), nullptr);
  if (FAILED(hr)) return hr;
  *index = itemCount_++;
  return S_OK;
}

HRESULT ListArea::RemoveAllRows() {
  DisposeChildren(site(), Children(), false);
  // The heights belong to the children just disposed of; a new child at an old address must not
  // pick one up.
  itemHeights_.clear();
  itemCount_ = 0;
  offset_ = 0;
  firstVisible_ = 0;
  LayOut();
  Invalidate(0);
  return S_OK;
}

HRESULT ListArea::ScrollToRow(long*) {
  Invalidate(0);
  return E_NOTIMPL;
}

// Null, or an object without the needed interface, leaves the area with no bar and returns
// S_FALSE.
HRESULT ListArea::SetScrollBar(IUnknown* bar) {
  scrollBar_.Release();
  if (bar) scrollBar_.QueryFrom(bar);
  UpdateScrollBar();
  return scrollBar_.IsSet() ? S_OK : S_FALSE;
}

HRESULT ListArea::ThumbDragStarted(IValueControl*) {
  tracking_ = true;
  return S_OK;
}

HRESULT ListArea::ValueChanged(IValueControl*, double value) {
  // Followed whether or not the thumb is held: a click in the track moves
  // the value too, and a value the list set itself changes nothing.
  const long delta = static_cast<long>(value - offset_);
  // The cast drops the fraction: a value of 120.7 at offset 120 gives 0 and moves nothing.
  return delta != 0 ? ScrollBy(delta) : S_OK;
}

HRESULT ListArea::ThumbDragEnded(IValueControl*) {
  tracking_ = false;
  return S_OK;
}

HRESULT ListArea::HitTest(POINT point) {
  SIZE size{};
  GetSize(&size);
  // The right and bottom edges lie outside. S_FALSE is a success code, so a caller has to compare
  // with S_OK instead of using SUCCEEDED.
  return point.x >= 0 && point.y >= 0 && point.x < size.cx && point.y < size.cy ? S_OK : S_FALSE;
}

HRESULT ListArea::OnMouseWheel(const MouseWheelEvent* event) {
  if (!event) return E_INVALIDARG;
  // A delta of -240 is two notches and so two steps down the list; the division drops any part of
  // a notch.
  const long notches = std::abs(event->delta / WHEEL_DELTA);
  for (long i = 0; i < notches; ++i) ScrollBy(event->delta > 0 ? -kWheelStep : kWheelStep);
  return S_OK;
}

HRESULT ListArea::OnKeyDown(const KeyEvent* key) {
  if (!key) return E_INVALIDARG;
  switch (key->code) {
    case kKeyUp:
    case kKeyRight:
      return ScrollBy(-kLineStep);
    case kKeyDown:
    case kKeyLeft:
      return ScrollBy(kLineStep);
    case kKeyPageUp:
      return ScrollBy(-ViewHeight());
    case kKeyPageDown:
      return ScrollBy(ViewHeight());
    case kKeyHome:
      // Home and End are turned into distances, so that clamping, placing and the bar's update
      // stay in ScrollBy.
      return ScrollBy(-offset_);
    case kKeyEnd:
      return ScrollBy(MaxOffset() - offset_);
    default:
      return E_FAIL;
  }
}

HRESULT ListArea::Draw(IDrawingSurface* surface, const RECT*) {
  if (!surface) return E_INVALIDARG;
  // A background that is set makes up the whole drawing; the fill and the border below are then
  // left out.
  if (Background().IsSet()) {
    Background().Draw(surface);
    return S_OK;
  }
  SIZE size{};
  GetSize(&size);
  const RECT all{0, 0, size.cx, size.cy};
  FillBackground(surface, &all);
  const long b = Border();
  if (b > 0) {
    const RECT left{0, 0, b, size.cy};
    const RECT top{0, 0, size.cx, b};
    const RECT bottom{0, size.cy - b, size.cx, size.cy};
    const RECT right{size.cx - b, 0, size.cx, size.cy};
    // Black left and top edges against white bottom and right ones look sunken. The white pair is
    // drawn last and takes the corners it shares with the black one.
    surface->FillRectangle(&left, 0x000000);
    surface->FillRectangle(&top, 0x000000);
    surface->FillRectangle(&bottom, 0xFFFFFF);
    surface->FillRectangle(&right, 0xFFFFFF);
  }
  return S_OK;
}
