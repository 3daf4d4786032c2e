/*
 * Stacks children along one axis and shares the available length among them by limits, preferred
 * size and weight. Configure creates the children from the XML and gives them weights, while the
 * ChildList callbacks keep the weight table, request state and pending sizes in step with the
 * container. A child's size request is queued and reported to state_; the next Layout applies the
 * queue before it distributes the space and sets bounds.
 */
#include "core/layouts/LayoutBase.h"

#include <algorithm>
#include <utility>

#include "core/attributes/AttributeReader.h"
#include "core/attributes/AttributeValues.h"
#include "core/attributes/ElementNames.h"
#include "core/com/FaceOf.h"
#include "core/containers/ContainerChildren.h"
#include "core/containers/ContainerSizing.h"
#include "core/layouts/SizeDistribution.h"

namespace {

constexpr SIZE kWithdraw{-1, -1};

bool IsWithdrawal(SIZE size) { return size.cx == -1 && size.cy == -1; }

// The child's limits: its own, or its current size for both.
void LimitsOf(IUnknown* child, IOstrelComponent* component, SIZE* min, SIZE* max) {
  component->GetSize(min);
  *max = *min;
  auto constraints = FaceOf<ISizeConstraints>(child);
  if (constraints.IsSet()) {
    constraints->GetMinSize(min);
    constraints->GetMaxSize(max);
  }
}

}  // namespace

// state_ receives the address of vertical_, not its value, and Accumulate reads the axis through
// it.
LayoutBase::LayoutBase(bool vertical)
    : children_(static_cast<AggregatableObject*>(this), this),
      state_(static_cast<AggregatableObject*>(this), &children_, &vertical_),
      vertical_(vertical) {}

LayoutBase::~LayoutBase() = default;

HRESULT LayoutBase::InnerQueryInterface(REFIID iid, void** out) {
  if (out) {
    if (IsEqualIID(iid, IID_IComponentContainer)) return Answer(static_cast<IComponentContainer*>(&children_), out);
    if (IsEqualIID(iid, IID_ILayoutState)) return Answer(static_cast<ILayoutState*>(&state_), out);
  }
  return AddFaces::InnerQueryInterface(iid, out);
}

void LayoutBase::Shutdown() {
  children_.RemoveAll();
  pendingSizes_.Clear();
  ComponentBase::Shutdown();
}

HRESULT LayoutBase::ChildList::OnAdded(IUnknown* child) {
  layout_->weights_.AddChild(child);
  // created_ is set only while CreateChildElement runs, which gives the children noted here their
  // weight afterwards.
  if (layout_->created_) layout_->created_->push_back(child);
  return S_OK;
}

HRESULT LayoutBase::ChildList::OnRemoved(IUnknown* child) {
  layout_->weights_.RemoveChild(child);
  layout_->state_.Remove(child);
  layout_->pendingSizes_.Drop(child);
  // A child can leave again while its element is still being processed. If it stayed in the list,
  // SetWeight would put its pointer back into the weight table.
  if (std::vector<IUnknown*>* created = layout_->created_) {
    created->erase(std::remove(created->begin(), created->end(), child), created->end());
  }
  return S_OK;
}

HRESULT LayoutBase::State::Accumulate(SIZE childMin, SIZE childMax, SIZE childPreferred, POINT childPosition,
                                      SIZE* totalMin, SIZE* totalMax, SIZE* totalPreferred, BOOL useMinimum) {
  const SIZE preferred = useMinimum ? childMin : childPreferred;
  // Along the axis the children add up; across it the largest far edge counts.
  auto fold = [this, childPosition](SIZE child, SIZE* total) {
    if (*vertical_) {
      total->cy += child.cy;
      total->cx = std::max(total->cx, childPosition.x + child.cx);
    } else {
      total->cx += child.cx;
      total->cy = std::max(total->cy, childPosition.y + child.cy);
    }
  };
  // In a vertical layout, starting from zero, a child of 100 x 20 at x 0 and one of 80 x 30 at x
  // 40 total 120 x 50. useMinimum changes only what goes into the preferred total.
  fold(childMin, totalMin);
  fold(childMax, totalMax);
  fold(preferred, totalPreferred);
  return S_OK;
}

HRESULT LayoutBase::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  if (background_.Read(*this, element)) StoreSize(background_.size);
  HRESULT hr = ComponentBase::Configure(element);
  // A failure here is returned at the end, but the limits, flags and initial size are still read.
  if (SUCCEEDED(hr)) hr = CreateChildElements(element);

  SizeLimits& limits = state_.Limits();
  Pair pair{};
  if (ReadSizeAttribute(element, "minsize", &pair) == S_OK) {
    limits.hasMin = true;
    limits.minSize = SIZE{pair.x, pair.y};
  }
  if (ReadSizeAttribute(element, "maxsize", &pair) == S_OK) {
    limits.hasMax = true;
    limits.maxSize = SIZE{pair.x, pair.y};
  }
  AttributeReader reader = GetAttributeReader(element);
  // Each flag starts at the value that changes nothing, so only an explicit false turns squeezing
  // off and only an explicit true brings in invisible children.
  BOOL flag = TRUE;
  if (reader.ReadBool("squeeze", &flag, false) && !flag) squeeze_ = false;
  flag = FALSE;
  if (reader.ReadBool("layoutinvisiblechildren", &flag, false) && flag) layoutVisibleOnly_ = false;
  // Must follow the flags, since it is given layoutVisibleOnly_ as just read.
  state_.ApplyInitialSize(element, layoutVisibleOnly_);
  return hr;
}

HRESULT LayoutBase::CreateChildElements(IKSOXmlElement* element) {
  auto childElements = FaceOf<IComponentContainer>(element);
  HRESULT result = S_OK;
  for (const InterfacePtr<IUnknown>& child : ChildrenOf(childElements.Get())) {
    auto childElement = FaceOf<IKSOXmlElement>(child.Get());
    if (!childElement.IsSet() || !AcceptsChildElement(childElement.Get())) continue;
    const HRESULT hr = CreateChildElement(childElement.Get());
    // The first failure is the one returned; the remaining elements are still created.
    if (FAILED(hr) && SUCCEEDED(result)) result = hr;
  }
  return result;
}

HRESULT LayoutBase::CreateChildElement(IKSOXmlElement* element) {
  std::vector<IUnknown*> created;
  created_ = &created;
  // The percentage holds for this element only and is put back below, so the next sibling does not
  // inherit it.
  const unsigned long savedPercent = currentPercent_;
  HRESULT hr = S_OK;
  if (FrameworkLocalName(element) == "expand") {
    hr = CreateChildren(element, 0);
    int percent = 0;
    if (SUCCEEDED(ReadIntAttribute(element, "percent", &percent))) {
      // Zero and negative percentages both become 0, as the weight is unsigned.
      currentPercent_ = percent > 0 ? static_cast<unsigned long>(percent) : 0;
    }
  } else {
    hr = CreateChildrenAlternate(element, 0);
  }
  // The vector is local, so the pointer to it must be cleared before returning.
  created_ = nullptr;
  for (IUnknown* child : created) weights_.SetWeight(child, CurrentPercent(child));
  currentPercent_ = savedPercent;
  return hr;
}

HRESULT LayoutBase::Draw(IDrawingSurface* surface, const RECT*) { return background_.Draw(*this, surface); }

bool LayoutBase::IsLaidOut(IUnknown* child) const {
  if (!layoutVisibleOnly_) return true;
  auto component = FaceOf<IOstrelComponent>(child);
  return component.IsSet() && component->IsVisible();
}

HRESULT LayoutBase::Layout() {
  // Queued sizes go in first, because GetSize below reads them back as preferred sizes.
  pendingSizes_.ApplyAll();
  SIZE own{};
  GetSize(&own);
  const long avail = vertical_ ? own.cy : own.cx;
  const long cross = vertical_ ? own.cx : own.cy;
  auto along = [this](SIZE size) { return static_cast<uint32_t>(vertical_ ? size.cy : size.cx); };

  // A copy, not a reference: the table rebuilds its list in place, and both loops need the same
  // entries at the same indexes.
  const std::vector<ChildWeightTable::Entry> order = weights_.InOrder(&children_);
  std::vector<DistributionRecord> records;
  records.reserve(order.size());
  for (const ChildWeightTable::Entry& entry : order) {
    auto component = FaceOf<IOstrelComponent>(entry.child);
    if (!component.IsSet() || !IsLaidOut(entry.child)) {
      // An empty record keeps the records aligned with order, which the second loop relies on.
      records.emplace_back(0, 0, 0, 0);
      continue;
    }
    SIZE min{}, max{}, current{};
    LimitsOf(entry.child, component.Get(), &min, &max);
    component->GetSize(&current);
    // A child with an outstanding request prefers its current size; the others prefer their
    // minimum. A child without a weight counts as 100.
    const uint32_t pref = state_.Contains(entry.child) ? along(current) : along(min);
    records.emplace_back(along(min), along(max), pref, entry.weight.value_or(100));
  }
  // A negative length becomes 0 before the cast, which would otherwise turn it into a huge
  // unsigned value.
  SizeDistribution distribution(std::move(records), static_cast<uint32_t>(std::max(avail, 0L)));
  distribution.Distribute(squeeze_);

  long offset = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    const long size = static_cast<long>(distribution.Records()[i].size);
    auto component = FaceOf<IOstrelComponent>(order[i].child);
    if (component.IsSet() && IsLaidOut(order[i].child)) {
      POINT position{};
      SIZE min{}, max{};
      component->GetPosition(&position);
      LimitsOf(order[i].child, component.Get(), &min, &max);
      if (vertical_) {
        // Across the axis the child keeps its position and gets the rest of the width, up to its
        // maximum. With cross 200 and x 30, a maximum of 150 gives 150 and one of 500 gives 170;
        // at x 220 the width is 0.
        const long width = std::max(0L, std::min(cross - position.x, max.cx));
        component->SetBounds(POINT{position.x, offset}, SIZE{width, size});
      } else {
        const long height = std::max(0L, std::min(cross - position.y, max.cy));
        component->SetBounds(POINT{offset, position.y}, SIZE{size, height});
      }
    }
    // Sizes 30, 0 and 50 place the children at 0, 30 and 30.
    offset += size;
  }
  QueryChildLayouts(&children_);
  return S_OK;
}

HRESULT LayoutBase::RequestChildSize(IUnknown* child, SIZE size) {
  auto identity = FaceOf<IUnknown>(child);
  InterfacePtr<IChildEnumerator> position;
  if (!identity.IsSet() || FAILED(children_.Find(identity.Get(), position.Receive()))) return E_INVALIDARG;
  if (IsWithdrawal(size)) return WithdrawRequest(identity.Get());

  state_.Add(identity.Get());
  // The child is not resized here; the size waits for the next Layout.
  pendingSizes_.Set(identity.Get(), size);
  return state_.HandleChildSizeRequest(identity.Get(), size, layoutVisibleOnly_);
}

HRESULT LayoutBase::WithdrawRequest(IUnknown* child) {
  state_.Remove(child);
  // With no requests left, the layout withdraws its own. Otherwise it asks for the total its
  // children now prefer, and a total of 0 x 0 also counts as a withdrawal.
  if (state_.IsEmpty()) return state_.RequestSizeFromParent(kWithdraw);
  SIZE min{}, max{}, preferred{};
  state_.ComputeLimitsFromChildren(layoutVisibleOnly_, &min, &max, &preferred, nullptr);
  if (preferred.cx == 0 && preferred.cy == 0) return state_.RequestSizeFromParent(kWithdraw);
  return state_.RequestSizeFromParent(preferred);
}

HRESULT LayoutBase::SetMinSize(SIZE size) {
  ComponentBase::SetMinSize(size);
  return S_OK;
}

HRESULT LayoutBase::SetMaxSize(SIZE size) {
  ComponentBase::SetMaxSize(size);
  return S_OK;
}
