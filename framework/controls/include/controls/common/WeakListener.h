#pragma once
// A listener that stands in for a target without holding it. Event sources
// keep their listeners alive; a control listening to its own children (or to
// a notifier it holds) would keep itself alive through them. The stand-in
// answers the target's interfaces while attached, none once Detach is called.
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"

class WeakListener final : public AggregatableObject {
 public:
  // A new stand-in for `target` (not held).
  static InterfacePtr<IUnknown> For(IUnknown* target);
  // Cuts the stand-in off; `listener` is what For gave.
  static void Detach(IUnknown* listener);

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

 private:
  friend HRESULT CreateAggregatable<WeakListener>(IUnknown* outer, IUnknown** out);
  WeakListener() = default;

  IUnknown* target_ = nullptr;
};
