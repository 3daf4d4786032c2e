#pragma once
// The container part of the static layout: children keep the positions they
// were given; a child's size request is bounded by its limits and recorded
// for the layout, which grows to the children's extent.
#include "core/collections/SortedPairVector.h"
#include "core/containers/ContainerBase.h"

class StaticContainer : public ContainerBase {
 public:
  explicit StaticContainer(IUnknown* owner) : ContainerBase(owner) {}

  // Places every child at its own position again (so that native children
  // follow the layout), then lays out the child layouts.
  HRESULT STDMETHODCALLTYPE Layout() override;
  // {-1, -1} withdraws the child's request; any other size, bounded by the
  // child's minimum and maximum, is recorded for the child.
  HRESULT STDMETHODCALLTYPE RequestChildSize(IUnknown* child, SIZE size) override;
  // The largest right and bottom edges of the shown children, `child` at
  // `proposed`.
  HRESULT Extent(IUnknown* child, SIZE proposed, SIZE* extent) override;

  // The size the child asked for; false when it has no request recorded.
  bool RequestedSize(IUnknown* child, SIZE* size) const;

 protected:
  void ChildRemoved(IUnknown* child) override;

 private:
  // Keys are child identities; a child's entry goes with its request or with
  // the child, so a later child at the same address never inherits it.
  SortedPairVector<IUnknown*, SIZE> requested_;
};
