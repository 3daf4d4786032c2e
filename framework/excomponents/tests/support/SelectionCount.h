#pragma once
// Counts the selection-changed events and row activations of what it
// listens to.
#include <vector>

#include "core/com/AggregatableObject.h"
#include "interfaces/Events.h"

class SelectionCount final : public MultiInterfaceObject<ISelectionListener, IListItemListener> {
 public:
  int changes = 0;
  std::vector<long> activated;
  HRESULT STDMETHODCALLTYPE SelectionChanged(IUnknown*) override {
    ++changes;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ItemActivated(IUnknown*, long row) override {
    activated.push_back(row);
    return S_OK;
  }
};
