#pragma once
// How any member of a grid finds its grid and the grid's data source.
#include "interfaces/GridFamily.h"

// Walks up the parents of `component` to the first that answers IGrid.
// E_INVALIDARG for a null out or one not null on entry, E_FAIL without a grid.
HRESULT FindParentGrid(IUnknown* component, IGrid** out);
// The data source bound to the grid of `component`; E_FAIL without one.
HRESULT GetGridDataSource(IUnknown* component, IKestrinLogRecordSource** out);
