#pragma once
// "proportionallayout": children keep their proportions when the layout is
// resized. Each child's bounds are recorded when it is first laid out, with
// the layout's size of its first pass as the reference; later passes scale
// the recorded bounds by the layout's size over that reference, within each
// child's limits.
//
// XML: "background" (image; else "bgcolor" fills an image of the layout's
// size), "width", "height" (else the background's), "minsize", "maxsize"
// (else the size), children.
#include "core/attributes/BackgroundImage.h"
#include "core/collections/SortedPairVector.h"
#include "core/com/FacePart.h"
#include "core/components/ComponentBase.h"
#include "core/containers/ChildCollection.h"
#include "core/containers/PendingSizes.h"
#include "core/containers/SinkRegistry.h"
#include "interfaces/Layout.h"

class ProportionalLayout : public AddFaces<ComponentBase, ILayout, IVYNUIVariableSizeConstraints> {
 public:
  ProportionalLayout();

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  void STDMETHODCALLTYPE Shutdown() override;

  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  // 0x80040009 until the background is ready; then draws it.
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;

  // The proportional pass, in one batch of deferred geometry changes. Stops
  // at the first failure of a child, which it returns.
  HRESULT STDMETHODCALLTYPE Layout() override;
  // {-1, -1} withdraws the child's request. Otherwise the size, bounded by the
  // child's limits, is pending for the child and the layout asks its parent
  // for the size its children then reach; E_FAIL when that size is outside
  // the layout's own limits.
  HRESULT STDMETHODCALLTYPE RequestChildSize(IUnknown* child, SIZE size) override;

  HRESULT STDMETHODCALLTYPE SetMinSize(SIZE size) override;
  HRESULT STDMETHODCALLTYPE SetMaxSize(SIZE size) override;

 private:
  // The children; a child that leaves takes its records along.
  class ChildList final : public ChildCollection {
   public:
    ChildList(IUnknown* owner, ProportionalLayout* layout) : ChildCollection(owner), layout_(layout) {}
    HRESULT STDMETHODCALLTYPE OnRemoved(IUnknown* child) override;

   private:
    ProportionalLayout* layout_;
  };

  // The layout state; refreshing it rebases the layout on the size an
  // enclosing layout stored.
  class State final : public SinkRegistry {
   public:
    State(IUnknown* owner, IComponentContainer* children, ProportionalLayout* layout)
        : SinkRegistry(owner, children), layout_(layout) {}
    HRESULT STDMETHODCALLTYPE Refresh() override;
    // Refreshes the children (ILayoutState) in order.
    void RefreshChildren() { SinkRegistry::Refresh(); }

   private:
    ProportionalLayout* layout_;
  };

  // Told by the drawing service when the background image loads or goes.
  class BackgroundWatch final : public FacePart<IImageClient> {
   public:
    explicit BackgroundWatch(ProportionalLayout* layout)
        : FacePart(static_cast<AggregatableObject*>(layout)), layout_(layout) {}
    HRESULT STDMETHODCALLTYPE GetClientState() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ImageLoaded(long imageId) override;
    HRESULT STDMETHODCALLTYPE ImageFreed(long imageId) override;
    HRESULT STDMETHODCALLTYPE ImageChanged(long imageId) override;

   private:
    ProportionalLayout* layout_;
  };

  struct ChildBounds {
    SIZE size;
    POINT position;
  };

  // Scales a recorded child to the layout's size; records it when new.
  HRESULT PlaceChild(IUnknown* child, SIZE layoutSize);
  // Rescales every child from the current size to the stored target, then
  // forgets the records so the next pass takes the children afresh.
  HRESULT Rebase();
  void ReadBackground(IKSOXmlElement* element);

  ChildList children_;
  State state_;
  BackgroundWatch watch_;
  PendingSizes pendingSizes_;
  bool firstPass_ = true;
  SIZE reference_{0, 0};
  SortedPairVector<IUnknown*, ChildBounds> bounds_;  // by child identity
  bool hasMin_ = false;
  bool hasMax_ = false;
  BackgroundImage background_;
  bool backgroundFromAttribute_ = false;
  bool backgroundReady_ = false;
  bool backgroundCreated_ = false;  // made here from "bgcolor"; freed at shutdown
};
