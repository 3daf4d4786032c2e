/*
 * Climbs from a component through its parents to the nearest grid, and reaches that grid's data
 * source by the same climb.
 */
#include "excomponents/grid/GridLookup.h"

#include "core/com/FaceOf.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Component.h"

// The search starts at the parent, so a grid passed in is not its own answer. *out must come in
// empty; a chain that ends without a grid gives E_FAIL.
HRESULT FindParentGrid(IUnknown* component, IGrid** out) {
  if (!out || *out) return E_INVALIDARG;
  InterfacePtr<IUnknown> current(component);
  while (current.IsSet()) {
    const auto placed = FaceOf<IOstrelComponent>(current.Get());
    InterfacePtr<IComponentContainer> parent;
    if (!placed.IsSet() || FAILED(placed->GetParent(parent.Receive())) || !parent.IsSet()) break;
    if (const auto grid = FaceOf<IGrid>(parent.Get()); grid.IsSet()) return grid.CopyTo(out);
    current.QueryFrom(parent.Get());
  }
  return E_FAIL;
}

HRESULT GetGridDataSource(IUnknown* component, IKestrinLogRecordSource** out) {
  InterfacePtr<IGrid> grid;
  HRESULT hr = FindParentGrid(component, grid.Receive());
  if (FAILED(hr)) return hr;
  const auto binding = FaceOf<IGridDataBinding>(grid.Get());
  return binding.IsSet() ? binding->GetDataSource(out) : E_FAIL;
}
