/*
 * Stacks the children of a container from top to bottom and shares out the height they leave over
 * by weight. Layout parameters are kept per child, with one default set for children that have
 * none; LayOut reads them, measures the children and then places them. The control's size is tied
 * to its parent component: reads are answered by the parent and writes are passed on to it, with
 * one flag breaking the recursion between the two.
 */
#include "excomponents/layouts/ExPlainControl.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/com/FaceOf.h"
#include "interfaces/Layout.h"

namespace {

enum class Side { kStart, kCentre, kEnd };

// Where an alignment puts a child across (x) and along (y) its slot.
Side HorizontalSide(USHORT alignment) {
  // The codes run clockwise from the top left corner: 1 top left, 3 top right, 5 bottom right, 7
  // bottom left, with the edge centres between them. Other values centre the child both ways.
  switch (alignment) {
    case 1: case 7: case 8: return Side::kStart;
    case 3: case 4: case 5: return Side::kEnd;
    default: return Side::kCentre;
  }
}

Side VerticalSide(USHORT alignment) {
  switch (alignment) {
    case 1: case 2: case 3: return Side::kStart;
    case 5: case 6: case 7: return Side::kEnd;
    default: return Side::kCentre;
  }
}

}  // namespace

ExPlainControl::ExPlainControl() : container_(static_cast<AggregatableObject*>(this), *this) {}

HRESULT ExPlainControl::InnerQueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_IComponentContainer)) return Answer(container_.Children(), out);
  if (IsEqualIID(iid, IID_ILayout)) return Answer(static_cast<ILayout*>(&container_), out);
  if (IsEqualIID(iid, IID_ILayoutState)) return Answer(static_cast<ILayoutState*>(&container_.State()), out);
  return AddFaces::InnerQueryInterface(iid, out);
}

void ExPlainControl::Shutdown() {
  container_.RemoveAllChildren();
  params_.clear();
  ComponentBase::Shutdown();
}

InterfacePtr<IOstrelComponent> ExPlainControl::ParentComponent() {
  InterfacePtr<IComponentContainer> parent;
  if (FAILED(GetParent(parent.Receive())) || !parent.IsSet()) return {};
  return FaceOf<IOstrelComponent>(parent.Get());
}

HRESULT ExPlainControl::GetSize(SIZE* size) {
  if (!size) return E_INVALIDARG;
  // While sizingParent_ is set the parent is being resized from here, so the control answers with
  // its own size.
  if (const auto parent = ParentComponent(); parent.IsSet() && !sizingParent_) return parent->GetSize(size);
  return ComponentBase::GetSize(size);
}

HRESULT ExPlainControl::SetSize(SIZE size) {
  const HRESULT hr = ComponentBase::SetSize(size);
  // A nested call that arrives while the parent is being sized stores its size and stops here,
  // which ends the recursion.
  if (FAILED(hr) || sizingParent_) return hr;
  const auto parent = ParentComponent();
  if (!parent.IsSet()) return hr;
  // The parent's layout may size this control again.
  sizingParent_ = true;
  parent->SetSize(size);
  sizingParent_ = false;
  return hr;
}

HRESULT ExPlainControl::SetDefaults(USHORT alignment, USHORT weight, BOOL stretchWidth, BOOL stretchHeight) {
  defaults_ = {alignment, weight, stretchWidth != FALSE, stretchHeight != FALSE};
  return S_OK;
}

HRESULT ExPlainControl::SetChildParams(IUnknown* child, USHORT alignment, USHORT weight, BOOL stretchWidth,
                                       BOOL stretchHeight) {
  if (!child) return E_INVALIDARG;
  // Keyed by COM identity, so any interface pointer of the child finds the same entry, and a
  // second call replaces the first.
  params_[IdentityOf(child)] = {alignment, weight, stretchWidth != FALSE, stretchHeight != FALSE};
  return S_OK;
}

// The reference points into params_ or at defaults_, so it holds only until that entry is changed
// or erased.
const ExPlainControl::Params& ExPlainControl::ParamsOf(IUnknown* child) const {
  const auto found = params_.find(IdentityOf(child));
  return found != params_.end() ? found->second : defaults_;
}

HRESULT ExPlainControl::LayOut() {
  SIZE own{};
  // The base is asked directly, because the override would answer with the parent's size.
  ComponentBase::GetSize(&own);
  if (own.cx == 0 || own.cy == 0) return E_FAIL;
  IComponentContainer* children = container_.Children();
  const long n = children->GetCount();
  if (n == 0) return 0x80040009;

  // Placing waits for a second pass: a share needs the total weight and the leftover height, known
  // only once the children have been measured.
  struct Placed {
    InterfacePtr<IOstrelComponent> component;
    SIZE size;
    Params params;
  };
  std::vector<Placed> placed;
  int64_t totalWeight = 0;
  long leftover = own.cy;
  for (long i = 0; i < n; ++i) {
    InterfacePtr<IUnknown> child;
    if (FAILED(children->GetAt(i, child.Receive()))) continue;
    const Params& params = ParamsOf(child.Get());
    totalWeight += params.weight;
    const auto component = FaceOf<IOstrelComponent>(child.Get());
    if (!component.IsSet() || !FaceOf<ISizeConstraints>(child.Get()).IsSet()) continue;
    SIZE size{};
    component->GetSize(&size);
    leftover -= size.cy;
    placed.push_back({component, size, params});
  }
  long top = 0;
  for (const Placed& child : placed) {
    // In 64 bits: a large weight times a tall leftover overflows 32.
    const long share = totalWeight != 0 ? static_cast<long>(child.params.weight * int64_t{leftover} / totalWeight)
                                        : leftover / n;
    // In a control 100 high, children of height 20 and 30 with weights 1 and 4 leave 50, shared as
    // 10 and 40, so the slots run from 0 to 30 and from 30 to 100.
    const long bottom = top + child.size.cy + share;
    const long height = child.params.stretchHeight ? bottom - top : child.size.cy;
    long y = top;
    if (!child.params.stretchHeight) {
      const Side side = VerticalSide(child.params.alignment);
      // A centred child of height 20 in the slot from 0 to 30 gets y = 15 - 10 = 5.
      y = side == Side::kStart ? top : side == Side::kEnd ? bottom - height : top + (bottom - top) / 2 - height / 2;
    }
    const long width = child.params.stretchWidth ? own.cx : std::min(child.size.cx, own.cx);
    long x = 0;
    if (!child.params.stretchWidth) {
      const Side side = HorizontalSide(child.params.alignment);
      x = side == Side::kStart ? 0 : side == Side::kEnd ? own.cx - width : own.cx / 2 - width / 2;
    }
    child.component->SetPosition({x, y});
    child.component->SetSize({width, height});
    top = bottom;
  }
  return S_OK;
}

// The request goes one level up, to the layout that holds this control; without such a layout it
// counts as granted.
HRESULT ExPlainControl::Container::RequestChildSize(IUnknown* child, SIZE size) {
  const auto parent = control_.ParentComponent();
  const auto layout = FaceOf<ILayout>(parent.Get());
  return layout.IsSet() ? layout->RequestChildSize(child, size) : S_OK;
}

// A later object at the same address would otherwise inherit these parameters.
void ExPlainControl::Container::ChildRemoved(IUnknown* child) { control_.params_.erase(IdentityOf(child)); }
