/*
 * Scales its children with its own size. The first Layout takes the current size as reference and
 * records each child's bounds; later passes derive sizes and positions from those records. A
 * child's request is checked against the layout's limits, queued and passed to the parent, while a
 * refresh through State runs Rebase, which rescales the children to a stored size and starts the
 * records afresh. The background is either an image read from the element, which is watched for
 * changes, or a plain one created here.
 */
#include "core/layouts/ProportionalLayout.h"

#include <algorithm>

#include "core/attributes/AttributeValues.h"
#include "core/attributes/ColorParsing.h"
#include "core/com/FaceOf.h"
#include "core/com/Result.h"
#include "core/containers/ContainerChildren.h"
#include "core/containers/ContainerSizing.h"

namespace {

constexpr SIZE kWithdraw{-1, -1};

// Adding a half before truncation rounds values from zero up: 2.4 gives 2 and 2.5 gives 3.
long Nearest(double value) { return static_cast<long>(value + 0.5); }

// Raised to the child's minimum, then lowered to its maximum; a child that
// reports no limits counts as 1 x 1 to 0xFFFF x 0xFFFF.
SIZE ClampToChild(IUnknown* child, SIZE size) {
  SIZE min{1, 1}, max{0xFFFF, 0xFFFF};
  auto constraints = FaceOf<ISizeConstraints>(child);
  if (constraints.IsSet()) {
    constraints->GetMinSize(&min);
    constraints->GetMaxSize(&max);
  }
  // The maximum is applied last, so it wins if the limits conflict: 80 to 60 always gives 60.
  size.cx = std::min(std::max(size.cx, min.cx), max.cx);
  size.cy = std::min(std::max(size.cy, min.cy), max.cy);
  return size;
}

// 0x00BBGGRR into the drawing service's 0x00RRGGBB.
COLORREF SwapRedAndBlue(COLORREF colour) {
  // 0x00112233 becomes 0x00332211; the top byte is dropped.
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

}  // namespace

ProportionalLayout::ProportionalLayout()
    : children_(static_cast<AggregatableObject*>(this), this),
      state_(static_cast<AggregatableObject*>(this), &children_, this),
      watch_(this) {}

HRESULT ProportionalLayout::InnerQueryInterface(REFIID iid, void** out) {
  if (out) {
    if (IsEqualIID(iid, IID_IComponentContainer)) return Answer(static_cast<IComponentContainer*>(&children_), out);
    if (IsEqualIID(iid, IID_ILayoutState)) return Answer(static_cast<ILayoutState*>(&state_), out);
  }
  return AddFaces::InnerQueryInterface(iid, out);
}

void ProportionalLayout::Shutdown() {
  InterfacePtr<IDrawingService> drawing;
  if (background_.IsSet() && SUCCEEDED(GetDrawingService(drawing.Receive()))) {
    // Undoes what ReadBackground did: an image from the attribute was subscribed to, and only one
    // created here is freed.
    if (backgroundFromAttribute_) drawing->Unsubscribe(&watch_, background_.id);
    if (backgroundCreated_) drawing->FreeImage(background_.id);
  }
  children_.RemoveAll();
  pendingSizes_.Clear();
  ComponentBase::Shutdown();
}

HRESULT ProportionalLayout::ChildList::OnRemoved(IUnknown* child) {
  layout_->bounds_.Erase(child);
  layout_->state_.Remove(child);
  layout_->pendingSizes_.Drop(child);
  return S_OK;
}

HRESULT ProportionalLayout::State::Refresh() { return layout_->Rebase(); }

HRESULT ProportionalLayout::BackgroundWatch::ImageLoaded(long imageId) {
  // Notices for other images are ignored.
  if (imageId == layout_->background_.id) layout_->backgroundReady_ = true;
  return S_OK;
}

HRESULT ProportionalLayout::BackgroundWatch::ImageFreed(long imageId) {
  if (imageId == layout_->background_.id) layout_->Invalidate(0);
  return S_OK;
}

HRESULT ProportionalLayout::BackgroundWatch::ImageChanged(long imageId) {
  if (imageId == layout_->background_.id) layout_->Invalidate(0);
  return S_OK;
}

HRESULT ProportionalLayout::Configure(IKSOXmlElement* element) {
  const HRESULT hr = ComponentBase::Configure(element);
  if (FAILED(hr)) return hr;
  CreateChildren(element, 0);
  ReadBackground(element);
  return hr;
}

void ProportionalLayout::ReadBackground(IKSOXmlElement* element) {
  if (background_.Read(*this, element)) {
    backgroundFromAttribute_ = true;
    // An image that reads is loaded already; later loads are told.
    backgroundReady_ = true;
    if (paintService()) paintService()->SetBackgroundRegion(Identity(), background_.id, background_.size);
    InterfacePtr<IDrawingService> drawing;
    if (SUCCEEDED(GetDrawingService(drawing.Receive()))) drawing->Subscribe(&watch_, background_.id);
  }

  SIZE minimum{};
  GetMinSize(&minimum);
  const SIZE size = background_.ConfiguredSize(element, minimum);
  SetSize(size);

  Pair limit{};
  // A limit without an attribute falls back to the configured size, so 400 x 300 with neither
  // attribute is fixed at that size. hasMin_ and hasMax_ remember the difference, because
  // RequestChildSize may move only the limits that were not given.
  hasMin_ = ReadSizeAttribute(element, "minsize", &limit) == S_OK;
  ComponentBase::SetMinSize(hasMin_ ? SIZE{limit.x, limit.y} : size);
  hasMax_ = ReadSizeAttribute(element, "maxsize", &limit) == S_OK;
  ComponentBase::SetMaxSize(hasMax_ ? SIZE{limit.x, limit.y} : size);

  // From here on only a layout without an image is concerned; it gets a plain one in the
  // background colour.
  if (background_.IsSet()) return;
  COLORREF colour = 0xFF000000;
  ShortString text;
  if (SUCCEEDED(GetAttributeString(element, "bgcolor", text))) {
    COLORREF read = 0;
    if (FAILED(ParseColor(text.c_str(), &read))) ReportInvalidValue(element, "bgcolor");
    colour = SwapRedAndBlue(read);
  }
  InterfacePtr<IDrawingService> drawing;
  long image = -1;
  // An empty size gets no image.
  if (size.cx != 0 && size.cy != 0 && SUCCEEDED(GetDrawingService(drawing.Receive())) &&
      SUCCEEDED(drawing->CreateImage(size.cx, size.cy, 32, &image, colour))) {
    background_.id = image;
    background_.size = size;
    backgroundCreated_ = true;
    backgroundReady_ = true;
  }
}

HRESULT ProportionalLayout::Draw(IDrawingSurface* surface, const RECT*) {
  // backgroundReady_ is set when an image is read, created or reported as loaded; until then
  // drawing is refused.
  if (!backgroundReady_) return KSO_E_WRONGSTATE;
  background_.Draw(*this, surface);
  return S_OK;
}

HRESULT ProportionalLayout::Layout() {
  BeginDeferredGeometry();
  SIZE own{};
  GetSize(&own);
  // Rebase sets firstPass_ again, so the reference is also renewed after a refresh.
  if (firstPass_) {
    firstPass_ = false;
    reference_ = own;
  }
  // Nothing scales from or to an empty size: the children are taken afresh.
  if (reference_.cx == 0 || reference_.cy == 0 || own.cx == 0 || own.cy == 0) {
    reference_ = own;
    bounds_.Clear();
  }
  // Runs before the loop so that a child recorded for the first time in this pass is recorded with
  // the size it asked for.
  pendingSizes_.ApplyAll();
  HRESULT hr = S_OK;
  for (const InterfacePtr<IUnknown>& child : ChildrenOf(&children_)) {
    hr = PlaceChild(child.Get(), own);
    // Leaves the loop, not the method, so that EndDeferredGeometry still runs.
    if (FAILED(hr)) break;
  }
  EndDeferredGeometry();
  return hr;
}

HRESULT ProportionalLayout::PlaceChild(IUnknown* child, SIZE layoutSize) {
  auto component = FaceOf<IOstrelComponent>(child);
  if (!component.IsSet() || !FaceOf<ISizeConstraints>(child).IsSet()) return S_OK;
  HRESULT hr = S_OK;
  // Scaling starts from the recorded bounds, not the current ones, so rounding does not build up
  // over many resizes. With reference 200 x 100 and a layout of 300 x 100, a child of 50 x 20 at
  // (20, 10) becomes 75 x 20 at (30, 10).
  if (const ChildBounds* recorded = bounds_.Find(child)) {
    const double sx = static_cast<double>(layoutSize.cx) / reference_.cx;
    const double sy = static_cast<double>(layoutSize.cy) / reference_.cy;
    const SIZE size =
        ClampToChild(child, SIZE{Nearest(sx * recorded->size.cx), Nearest(sy * recorded->size.cy)});
    hr = component->SetSize(size);
    if (SUCCEEDED(hr)) {
      hr = component->SetPosition(POINT{Nearest(sx * recorded->position.x), Nearest(sy * recorded->position.y)});
    }
  } else {
    ChildBounds record{};
    component->GetSize(&record.size);
    component->GetPosition(&record.position);
    bounds_.Insert({child, record});
    hr = component->SetSize(record.size);
  }
  if (FAILED(hr)) return hr;
  // The child's own layout runs last, because it works from the size just set.
  auto layout = FaceOf<ILayout>(child);
  return layout.IsSet() ? layout->Layout() : S_OK;
}

HRESULT ProportionalLayout::Rebase() {
  SIZE target{};
  state_.GetStoredSize(&target);
  // A stored size of 0 x 0 means there is none, and only the refresh below takes place.
  if (target.cx != 0 || target.cy != 0) {
    SIZE current{};
    GetSize(&current);
    // An empty current size gives no scale and would divide by zero; the children then stay as
    // they are, but the target is still taken.
    if (current.cx != 0 && current.cy != 0) {
      const double sx = static_cast<double>(target.cx) / current.cx;
      const double sy = static_cast<double>(target.cy) / current.cy;
      for (const InterfacePtr<IUnknown>& child : ChildrenOf(&children_)) {
        auto component = FaceOf<IOstrelComponent>(child.Get());
        if (!component.IsSet()) continue;
        POINT position{};
        SIZE size{};
        component->GetPosition(&position);
        component->GetSize(&size);
        // The far edges keep their proportion.
        const long right = Nearest((position.x + size.cx) * sx);
        const long bottom = Nearest((position.y + size.cy) * sy);
        // When clamping changes the size, the near edge moves and the far edge holds. Doubling the
        // layout with a child at x 10, width 30 and maximum 40 gives right 80, width 40 and x 40.
        const SIZE scaled = ClampToChild(child.Get(), SIZE{Nearest(size.cx * sx), Nearest(size.cy * sy)});
        auto sizing = FaceOf<ILayoutState>(child.Get());
        if (sizing.IsSet()) {
          // Storing the size instead of setting it leaves a nested ProportionalLayout its old
          // size, which its own Rebase needs to work out the scale for its children.
          sizing->SetStoredSize(scaled);
        } else {
          component->SetSize(scaled);
        }
        component->SetPosition(POINT{right - scaled.cx, bottom - scaled.cy});
      }
    }
    SetSize(target);
    // Cleared so that a later refresh does not take the same target again.
    state_.SetStoredSize(SIZE{0, 0});
  }
  state_.RefreshChildren();
  // The next pass takes the children and the reference afresh.
  bounds_.Clear();
  // Makes the next Layout use the size it finds as reference, to match the records taken then.
  firstPass_ = true;
  return S_OK;
}

HRESULT ProportionalLayout::RequestChildSize(IUnknown* child, SIZE size) {
  auto identity = FaceOf<IUnknown>(child);
  InterfacePtr<IChildEnumerator> position;
  if (!identity.IsSet() || FAILED(children_.Find(identity.Get(), position.Receive()))) return E_INVALIDARG;
  if (size.cx == kWithdraw.cx && size.cy == kWithdraw.cy) {
    state_.Remove(identity.Get());
    if (state_.IsEmpty()) return state_.RequestSizeFromParent(kWithdraw);
    SIZE own{};
    GetSize(&own);
    // While other children still have requests, the layout asks to keep its current size.
    return state_.RequestSizeFromParent(own);
  }
  state_.Add(identity.Get());
  const SIZE bounded = ClampToChild(identity.Get(), size);
  const SIZE layoutSize = ChildrenExtent(&children_, identity.Get(), bounded);
  // Limits that came from no attribute follow the new extent, so in practice a configured limit is
  // what refuses a request: with a minsize of 100 x 100, an extent of 80 x 120 fails.
  if (!hasMin_) ComponentBase::SetMinSize(layoutSize);
  if (!hasMax_) ComponentBase::SetMaxSize(layoutSize);
  SIZE min{}, max{};
  GetMinSize(&min);
  GetMaxSize(&max);
  if (layoutSize.cx < min.cx || layoutSize.cy < min.cy || layoutSize.cx > max.cx || layoutSize.cy > max.cy) {
    return E_FAIL;
  }
  // Queued only after the check, so a refused size does not reach the child in the next Layout.
  pendingSizes_.Set(identity.Get(), bounded);
  return state_.RequestSizeFromParent(layoutSize);
}

// hasMin_ is left alone, so without a minsize attribute the next child request that is not a
// withdrawal replaces this value. SetMaxSize and hasMax_ work the same way.
HRESULT ProportionalLayout::SetMinSize(SIZE size) {
  ComponentBase::SetMinSize(size);
  return S_OK;
}

HRESULT ProportionalLayout::SetMaxSize(SIZE size) {
  ComponentBase::SetMaxSize(size);
  return S_OK;
}
