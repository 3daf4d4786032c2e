#pragma once
// The box layout: a windowless container that stacks its children along one
// axis (top to bottom or left to right) and shares its extent on that axis
// among them by their minimum, preferred and maximum sizes and weights. On
// the cross axis each child reaches from its own position to the layout's
// edge, up to its maximum.
//
// XML: "background" (image, giving the layout its size), "minsize" and
// "maxsize" (the layout's own limits over those of its children), "squeeze"
// (share the space when it is below the children's minima; default true),
// "layoutinvisiblechildren" (hidden children take space too; default false),
// "width" and "height"; children, where an "expand" element with "percent" P
// gives each of its children the weight P (others have 100).
#include <memory>
#include <vector>

#include "core/attributes/BackgroundImage.h"
#include "core/components/ComponentBase.h"
#include "core/containers/ChildCollection.h"
#include "core/containers/PendingSizes.h"
#include "core/containers/SinkRegistry.h"
#include "core/containers/SizeLimits.h"
#include "core/layouts/ChildWeightTable.h"
#include "interfaces/Layout.h"

class LayoutBase : public AddFaces<ComponentBase, ILayout, IVYNUIVariableSizeConstraints> {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  void STDMETHODCALLTYPE Shutdown() override;

  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  // Draws the background image over the layout; E_FAIL without one.
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;

  // ILayout: applies the children's pending sizes, shares the extent and
  // places the children, then lays out the child layouts. Always S_OK.
  HRESULT STDMETHODCALLTYPE Layout() override;
  // A child asks for a size of its own; {-1, -1} withdraws its request.
  // E_INVALIDARG for a component that is not a child of this layout.
  HRESULT STDMETHODCALLTYPE RequestChildSize(IUnknown* child, SIZE size) override;

  // IVYNUIVariableSizeConstraints: the component's limits.
  HRESULT STDMETHODCALLTYPE SetMinSize(SIZE size) override;
  HRESULT STDMETHODCALLTYPE SetMaxSize(SIZE size) override;

  // Primary slots after ComponentBase's: whether a child element becomes a
  // child (the table layouts accept only their own rows and cells), and the
  // weight of a child just created.
  virtual BOOL STDMETHODCALLTYPE AcceptsChildElement(IKSOXmlElement* element) { return TRUE; }
  virtual unsigned long STDMETHODCALLTYPE CurrentPercent(IUnknown* child) { return currentPercent_; }

 protected:
  // `vertical`: children stacked top to bottom, else left to right.
  explicit LayoutBase(bool vertical);
  ~LayoutBase() override;

 private:
  // The children; adding or removing one keeps the weight table in step and
  // tells the creation under way which children it made.
  class ChildList final : public ChildCollection {
   public:
    ChildList(IUnknown* owner, LayoutBase* layout) : ChildCollection(owner), layout_(layout) {}
    HRESULT STDMETHODCALLTYPE OnAdded(IUnknown* child) override;
    HRESULT STDMETHODCALLTYPE OnRemoved(IUnknown* child) override;

   private:
    LayoutBase* layout_;
  };

  // The layout state, folding children along the layout's axis.
  class State final : public SinkRegistry {
   public:
    State(IUnknown* owner, IComponentContainer* children, const bool* vertical)
        : SinkRegistry(owner, children), vertical_(vertical) {}
    HRESULT STDMETHODCALLTYPE Accumulate(SIZE childMin, SIZE childMax, SIZE childPreferred, POINT childPosition,
                                         SIZE* totalMin, SIZE* totalMax, SIZE* totalPreferred,
                                         BOOL useMinimum) override;

   private:
    const bool* vertical_;
  };

  // Creates the components of the accepted child elements with their weights.
  HRESULT CreateChildElements(IKSOXmlElement* element);
  // Creates one child element (or the children of an "expand" element) and
  // gives each component made its weight.
  HRESULT CreateChildElement(IKSOXmlElement* element);
  bool IsLaidOut(IUnknown* child) const;  // visible, or invisible ones count too
  HRESULT WithdrawRequest(IUnknown* child);

  ChildList children_;
  State state_;
  ChildWeightTable weights_;
  PendingSizes pendingSizes_;
  BackgroundImage background_;
  bool squeeze_ = true;
  bool vertical_;
  bool layoutVisibleOnly_ = true;
  unsigned long currentPercent_ = 100;
  // While child elements are being created: the components added so far.
  std::vector<IUnknown*>* created_ = nullptr;
};
