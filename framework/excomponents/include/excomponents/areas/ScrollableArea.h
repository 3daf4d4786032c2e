#pragma once
// "scrollablearea": a container that places one vertical and one horizontal
// scroll bar (scroll-bar children with an "orientation") along its right and
// bottom edges, shares the rest among its other children left to right, and
// hands its bars to the children that scroll (IScrollClient) through its
// scroll model. A bar shows while its range is not empty.
//
// Attributes: those of the area base ("focusable" false by default), and
// "disablenoscroll" (boolean: a bar keeps its place while not needed). Of
// each bar child: "orientation" ("vertical" / "horizontal"), "width" and
// "top" (vertical), "height" and "left" (horizontal).
#include <vector>

#include "core/com/FacePart.h"
#include "excomponents/areas/AreaBase.h"
#include "interfaces/GridFamily.h"

class ScrollableArea : public AreaBase {
 public:
  ScrollableArea();

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  void STDMETHODCALLTYPE Shutdown() override;
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT LayOut() override;

  IScrollModel* Model() { return &model_; }
  bool VerticalNeeded() const { return verticalNeeded_; }
  bool HorizontalNeeded() const { return horizontalNeeded_; }

 private:
  class ScrollModelPart final : public FacePart<IScrollModel> {
   public:
    ScrollModelPart(IUnknown* owner, ScrollableArea& area) : FacePart(owner), area_(area) {}
    HRESULT STDMETHODCALLTYPE GetVerticalBar(IRangeControl** bar) override { return area_.GetBar(area_.vertical_, bar); }
    HRESULT STDMETHODCALLTYPE GetHorizontalBar(IRangeControl** bar) override {
      return area_.GetBar(area_.horizontal_, bar);
    }
    void STDMETHODCALLTYPE UpdateVerticalBar() override { area_.Reevaluate(area_.vertical_, &area_.verticalNeeded_); }
    void STDMETHODCALLTYPE UpdateHorizontalBar() override {
      area_.Reevaluate(area_.horizontal_, &area_.horizontalNeeded_);
    }

   private:
    ScrollableArea& area_;
  };

  void FindBars();
  void HandBarsToClients();
  HRESULT GetBar(const InterfacePtr<IUnknown>& bar, IRangeControl** out);
  // A bar is needed while its range is not empty; a change lays out again.
  void Reevaluate(const InterfacePtr<IUnknown>& bar, bool* needed);
  bool IsBar(IUnknown* child) const;

  ScrollModelPart model_;
  // The clients' stand-ins on the bars: a bar is the clients' sibling, and a
  // client holds its bar.
  std::vector<InterfacePtr<IUnknown>> listeners_;
  InterfacePtr<IUnknown> vertical_;
  InterfacePtr<IUnknown> horizontal_;
  bool verticalNeeded_ = false;
  bool horizontalNeeded_ = false;
  long verticalWidth_ = 15;
  long horizontalHeight_ = 15;
  long verticalTop_ = 0;
  long horizontalLeft_ = 0;
  BOOL disableNoScroll_ = FALSE;
};
