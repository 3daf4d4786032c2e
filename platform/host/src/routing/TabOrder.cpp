#include "routing/TabOrder.h"

#include "core/com/FaceOf.h"
#include "core/windows/ComponentPlacement.h"
#include "core/windows/HostWindow.h"
#include "input/FocusState.h"
#include "windows/ComponentParent.h"
#include "interfaces/Component.h"

namespace {

// The system keeps the tab stop on the checked radio button of a group
// only, and leaves the others to arrow keys that only a dialog's own loop
// moves by; every radio button is a tab stop here.
bool IsTabStop(HWND native) {
  if (!IsWindowEnabled(native)) return false;
  if (GetWindowLongPtrA(native, GWL_STYLE) & WS_TABSTOP) return true;
  return (SendMessageA(native, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0;
}

// A window of its own that hangs from this one's container, as the
// encoder's tool windows hang from its main window, has its own stops: the
// focus put on one of them would take the keys away to that window.
bool IsWindowOfItsOwn(const PlacedComponent& entry) {
  const HWND native = entry.native ? NativeWindowOf(entry.component.Get()) : nullptr;
  return native && !(GetWindowLongPtrA(native, GWL_STYLE) & WS_CHILD);
}

void AddInTreeOrder(const std::vector<PlacedComponent>& placed, std::vector<InterfacePtr<IUnknown>>& order) {
  for (const PlacedComponent& entry : placed) {
    if (IsWindowOfItsOwn(entry)) continue;
    order.push_back(entry.component);
    if (entry.native) AddInTreeOrder(PlaceComponents(entry.component.Get()), order);
  }
}

}  // namespace

std::vector<InterfacePtr<IUnknown>> TreeOrder(IUnknown* window) {
  std::vector<InterfacePtr<IUnknown>> order;
  AddInTreeOrder(PlaceComponents(window), order);
  return order;
}

bool IsInTabOrder(IUnknown* component) {
  // The focus never goes where it cannot be seen: onto a hidden control or
  // one whose container is hidden or disabled.
  const auto placed = FaceOf<IOstrelComponent>(component);
  if (placed.IsSet() && (!placed->IsShown() || !placed->IsEffectivelyEnabled())) return false;
  if (const HWND native = NativeWindowOf(component)) {
    return (GetWindowLongPtrA(native, GWL_STYLE) & WS_VISIBLE) != 0 && IsTabStop(native);
  }
  return FocusState::CanTake(component);
}

std::vector<InterfacePtr<IUnknown>> TabOrder(IUnknown* window) {
  std::vector<InterfacePtr<IUnknown>> order;
  for (InterfacePtr<IUnknown>& candidate : TreeOrder(window)) {
    if (IsInTabOrder(candidate.Get()) && !StopHolding(candidate.Get(), order)) order.push_back(std::move(candidate));
  }
  return order;
}

IUnknown* StopHolding(IUnknown* component, const std::vector<InterfacePtr<IUnknown>>& order) {
  for (InterfacePtr<IUnknown> current(component); current.IsSet(); current = ParentComponentOf(current.Get())) {
    for (const auto& stop : order) {
      if (SameComponent(stop.Get(), current.Get())) return stop.Get();
    }
    // What a native container holds has stops of its own.
    if (NativeWindowOf(current.Get())) return nullptr;
  }
  return nullptr;
}
