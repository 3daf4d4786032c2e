#pragma once
// The container part of container components (group boxes, windows, dialogs,
// table cells): the child collection, the layout state, and the layout mode
// of the "layoutmanager" attribute. In the dynamic mode every child fills the
// container up to its maximum; in the fixed mode children keep their bounds.
// It answers ILayout for its owner.
#include <windows.h>

#include "core/com/FacePart.h"
#include "core/containers/ChildCollection.h"
#include "core/containers/SinkRegistry.h"
#include "interfaces/Layout.h"
#include "interfaces/XmlElement.h"

class ContainerBase : public FacePart<ILayout> {
 public:
  enum LayoutMode : long { kFixedLayout = 0, kDynamicLayout = 1 };

  // `owner`: the component's controlling IUnknown (not held). The owner
  // answers IComponentContainer with Children(), ILayout with this part and
  // ILayoutState with State().
  explicit ContainerBase(IUnknown* owner);
  ContainerBase(const ContainerBase&) = delete;
  ContainerBase& operator=(const ContainerBase&) = delete;
  virtual ~ContainerBase() = default;

  // The layout pass: in the dynamic mode each child with IOstrelComponent and
  // ISizeConstraints is placed at 0, 0 with the container's size bounded by
  // its maximum; then the visible child layouts lay themselves out. Returns
  // the last failure of a child placement, else S_OK.
  HRESULT STDMETHODCALLTYPE Layout() override;
  // Dynamic: the request is passed on to the parent unchanged. Fixed: S_OK.
  HRESULT STDMETHODCALLTYPE RequestChildSize(IUnknown* child, SIZE size) override;

  // "layoutmanager": exactly "fixed" or "dynamic"; else `defaultMode`.
  void ReadLayoutManager(IKSOXmlElement* element, LayoutMode defaultMode);
  void SetLayoutMode(LayoutMode mode) { mode_ = mode; }
  LayoutMode GetLayoutMode() const { return mode_; }
  // Dynamic: takes the size, clamped into the owner's limits, then lays out.
  // Fixed: only lays out.
  HRESULT Resize(SIZE size);

  // The extent of the children with `child` at `proposed`; containers that
  // track their children's positions give it, others E_NOTIMPL.
  virtual HRESULT Extent(IUnknown* child, SIZE proposed, SIZE* extent);

  IComponentContainer* Children() { return &children_; }
  SinkRegistry& State() { return state_; }
  // Removes every child; owners call it in Shutdown, while their hooks can
  // still run.
  void RemoveAllChildren() { children_.RemoveAll(); }

 protected:
  IUnknown* Owner() const { return owner_; }

  // Hooks of the child collection for derived containers.
  virtual BOOL CanAddChild(IUnknown*) { return TRUE; }
  virtual void ChildAdded(IUnknown*) {}
  virtual void ChildRemoved(IUnknown*) {}

 private:
  class Collection final : public ChildCollection {
   public:
    Collection(IUnknown* owner, ContainerBase* container) : ChildCollection(owner), container_(container) {}
    BOOL STDMETHODCALLTYPE CanAdd(IUnknown* child) override { return container_->CanAddChild(child); }
    HRESULT STDMETHODCALLTYPE OnAdded(IUnknown* child) override;
    HRESULT STDMETHODCALLTYPE OnRemoved(IUnknown* child) override;

   private:
    ContainerBase* container_;
  };

  Collection children_;
  SinkRegistry state_;
  LayoutMode mode_ = kFixedLayout;
};
