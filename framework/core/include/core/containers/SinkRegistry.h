#pragma once
// The layout state of a container (a part of every container and layout):
// which children asked for a size of their own, the container's limit
// override, a size an enclosing layout may store, and the size negotiation
// between the container, its children and its parent.
//
// It answers ILayoutState for its owner; layouts derive to supply Accumulate,
// which folds one child's limits into the container's totals.
#include <windows.h>

#include "core/collections/SortedPairVector.h"
#include "core/com/FacePart.h"
#include "core/com/InterfacePtr.h"
#include "core/containers/SizeLimits.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/Layout.h"
#include "interfaces/XmlElement.h"

class SinkRegistry : public FacePart<ILayoutState> {
 public:
  // `owner`: the container's controlling IUnknown; `children`: its child
  // collection. Neither is held.
  SinkRegistry(IUnknown* owner, IComponentContainer* children);
  SinkRegistry(const SinkRegistry&) = delete;
  SinkRegistry& operator=(const SinkRegistry&) = delete;
  virtual ~SinkRegistry() = default;

  // Asks each child that answers ILayoutState to refresh, stopping at the
  // first failure; S_OK.
  HRESULT STDMETHODCALLTYPE Refresh() override;
  HRESULT STDMETHODCALLTYPE SetStoredSize(SIZE size) override;
  HRESULT STDMETHODCALLTYPE GetStoredSize(SIZE* size) override;
  // Nothing here; layouts fold the child into the totals.
  HRESULT STDMETHODCALLTYPE Accumulate(SIZE childMin, SIZE childMax, SIZE childPreferred, POINT childPosition,
                                       SIZE* totalMin, SIZE* totalMax, SIZE* totalPreferred,
                                       BOOL useMinimum) override;

  // The children that asked for a size of their own (held while they are in
  // the set), compared by identity.
  void Add(IUnknown* child);
  void Remove(IUnknown* child);
  bool Contains(IUnknown* child) const;
  bool IsEmpty() const { return requesting_.Empty(); }

  SizeLimits& Limits() { return limits_; }

  // A child's limits. With ISizeConstraints: its own minimum and maximum, and
  // as preferred size its current size when measuring, else the proposed size
  // in `preferred`, brought into [min, max] (the maximum wins). Without it all
  // three are the current or proposed size. `position`: the child's position.
  static void ChildLimits(IUnknown* child, bool measure, SIZE* min, SIZE* max, SIZE* preferred, POINT* position);
  // The container's limits and preferred size from its (visible) children,
  // folded by Accumulate, with the override applied. `special`: a child
  // counted at the proposed size in `preferred` instead of being measured.
  void ComputeLimitsFromChildren(bool visibleOnly, SIZE* min, SIZE* max, SIZE* preferred, IUnknown* special);
  // Whether the container's limits and size already are these.
  bool LimitsUnchanged(SIZE min, SIZE max, SIZE preferred);
  // Passes a size request of the container to its parent's ILayout.
  HRESULT RequestSizeFromParent(SIZE size);
  // A child asked for `size`: lays the container out again when its limits
  // and size stay, else takes the new limits and asks the parent for the new
  // preferred size.
  HRESULT HandleChildSizeRequest(IUnknown* child, SIZE size, bool visibleOnly);
  // Sizes a configured container from its children, then its "width" and
  // "height" attributes.
  HRESULT ApplyInitialSize(IKSOXmlElement* element, bool visibleOnly);

 protected:
  IUnknown* Owner() const { return owner_; }
  IComponentContainer* Children() const { return children_; }

 private:
  IComponentContainer* children_;
  SizeLimits limits_;
  SortedPairVector<IUnknown*, InterfacePtr<IUnknown>> requesting_;
  SIZE storedSize_{0, 0};
};
