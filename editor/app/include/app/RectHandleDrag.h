#pragma once
// Drags one handle of a rectangle with the pointer. Each write is a pointer
// position: the first of a drag anchors it (the zone and the handle's place
// are taken then), each later one moves the handle by the distance the
// pointer moved. The rectangle is not normalised: a left edge dragged past
// the right one stays there, for the target's writers to limit.
//
// Zones: 0 top-left, 1 top, 2 top-right, 3 left, 4 right, 5 bottom-left,
// 6 bottom, 7 bottom-right, 8 inside (moves the whole rectangle). The drag
// ends when the element updates with tracking off; while tracking is off
// writes do nothing. Reads give {0, 0}.
#include "app/ViewValues.h"

class RectHandleDrag : public CPointVariable {
 public:
  CRectReference target{*this};
  CDefaultedReference<int> zone{*this, 8};
  CBooleanReference trackingEnabled{*this};

  POINT GetValue() const override { return POINT{}; }
  void SetValue(const POINT& pointer) override;
  void OnUpdate() override;
  bool IsDragging() const { return dragging_; }

 private:
  bool dragging_ = false;
  int zone_ = 8;
  POINT start_{};
  POINT anchor_{};
};
