#pragma once
// The weighted column container, made by class id only: it stacks its
// children top to bottom and shares the height they leave free among them by
// weight. Each child is stretched to its slot's height and the container's
// width, or placed in its slot by a compass alignment; code sets the
// parameters through IWeightedLayoutParams (defaults: centred, weight 100,
// stretched both ways). It stands for its parent's size: GetSize answers the
// parent's, SetSize sizes the parent too.
#include <map>

#include "core/components/ComponentBase.h"
#include "core/containers/ContainerBase.h"
#include "interfaces/ExtendedFaces.h"

class ExPlainControl final : public AddFaces<ComponentBase, IWeightedLayoutParams> {
 public:
  struct Params {
    USHORT alignment = 0;
    USHORT weight = 100;
    bool stretchWidth = true;
    bool stretchHeight = true;
  };

  ExPlainControl();

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  void STDMETHODCALLTYPE Shutdown() override;
  HRESULT STDMETHODCALLTYPE GetSize(SIZE* size) override;
  HRESULT STDMETHODCALLTYPE SetSize(SIZE size) override;
  void STDMETHODCALLTYPE OnSized() override { LayOut(); }

  // IWeightedLayoutParams
  HRESULT STDMETHODCALLTYPE SetDefaults(USHORT alignment, USHORT weight, BOOL stretchWidth,
                                        BOOL stretchHeight) override;
  HRESULT STDMETHODCALLTYPE SetChildParams(IUnknown* child, USHORT alignment, USHORT weight, BOOL stretchWidth,
                                           BOOL stretchHeight) override;

  // Places the children in the own size; E_FAIL for an empty size and
  // 0x80040009 without children.
  HRESULT LayOut();

 private:
  class Container final : public ContainerBase {
   public:
    Container(IUnknown* owner, ExPlainControl& control) : ContainerBase(owner), control_(control) {}
    HRESULT STDMETHODCALLTYPE Layout() override { return control_.LayOut(); }
    // Passed on to the parent's layout.
    HRESULT STDMETHODCALLTYPE RequestChildSize(IUnknown* child, SIZE size) override;

   protected:
    void ChildRemoved(IUnknown* child) override;

   private:
    ExPlainControl& control_;
  };

  const Params& ParamsOf(IUnknown* child) const;
  InterfacePtr<IOstrelComponent> ParentComponent();

  Container container_;
  Params defaults_;
  std::map<IUnknown*, Params> params_;  // by the child's identity
  bool sizingParent_ = false;
};
