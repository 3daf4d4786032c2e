#pragma once
// A scroll bar the view draws itself from a skin bitmap, as one of its
// painters. A press on a button or a page area steps the position and, while
// held there, repeats the step every 100 ms; a press on the thumb drags it
// (moved more than 10 pixels off the bar across, the position returns to
// where the drag began until the pointer comes back).
//
// Inputs: position (read and written), page, range, enabled (true unless
// bound), active and pointer held (the pointer acts only while enabled and
// active; pointer held false ends a press), the bar's rectangle. The pointer
// input takes the pointer's points while a press lasts; the first point is
// the press. Without a range (or disabled) the bar draws its disabled state,
// or nothing when the skin has none.
#include <memory>

#include "app/ScrollGeometry.h"
#include "app/ScrollSkin.h"
#include "app/TimerElement.h"
#include "app/ViewPainter.h"
#include "app/ViewValues.h"

class SkinnedScrollBar : public ViewPainter {
 public:
  enum PointerState { kIdle, kStartButton, kPageBefore, kThumb, kPageAfter, kEndButton };
  enum PressedFlag { kStartPressed = 1, kEndPressed = 2, kThumbPressed = 4, kBeforePressed = 8, kAfterPressed = 16 };

  CIntegerReference position{*this};
  CIntegerReference page{*this};
  CIntegerReference range{*this};
  CDefaultedReference<bool> enabled{*this, true};
  CBooleanReference active{*this};
  CBooleanReference pointerHeld{*this};
  CRectReference rect{*this};

  SkinnedScrollBar();
  // E_POINTER without a bitmap, E_INVALIDARG for a grid the bar cannot use;
  // the bar then draws nothing.
  HRESULT SetSkin(bool vertical, std::unique_ptr<CQVBitmapImage> bitmap);
  void SetLineStep(int step);
  CPointVariable& Pointer() { return pointer_; }
  int GetPointerState() const { return state_; }
  int GetPressedFlags() const { return pressed_; }
  bool IsRepeating() const { return repeat_.GetValue(); }
  // What the bar's zones are now.
  ScrollGeometry Geometry() const;

  void Paint(CQVWindow* window, XQVDC& dc, const RECT& client, const RECT& clip) override;
  void OnUpdate() override;
  // One step of a held button or page area; the repeat timer's tick.
  void RepeatStep();

 private:
  struct PointerInput : CPointVariable {
    explicit PointerInput(SkinnedScrollBar& bar) : bar(bar) {}
    POINT GetValue() const override { return last; }
    void SetValue(const POINT& point) override { bar.OnPointer(point); }
    SkinnedScrollBar& bar;
    POINT last{};
  };
  struct TickInput : CIntegerVariable {
    explicit TickInput(SkinnedScrollBar& bar) : bar(bar) {}
    int GetValue() const override { return 0; }
    void SetValue(const int&) override { bar.RepeatStep(); }
    SkinnedScrollBar& bar;
  };
  // The repeat timer runs while the repeat control is on and the press
  // lasts, so the release that ends the press stops it in the same update.
  struct RepeatGate : CBooleanValue {
    explicit RepeatGate(const SkinnedScrollBar& bar) : bar(bar) {}
    bool GetValue() const override { return bar.repeat_.GetValue() && bar.active.GetValue(); }
    const SkinnedScrollBar& bar;
  };

  void OnPointer(POINT point);
  void Press(POINT point, const ScrollGeometry& geometry);
  void Move(POINT point, const ScrollGeometry& geometry);
  void Write(const ScrollGeometry& geometry, int value);
  void SetRepeat(bool on) { repeat_.SetValue(on); }
  RECT HeldZone(const ScrollGeometry::Zones& zones) const;
  void DrawPart(XQVDC& dc, const ScrollGeometry& geometry, int state, int part, const RECT& area, int fill) const;

  std::unique_ptr<ScrollSkin> skin_;
  bool vertical_ = false;
  int lineStep_ = 0;
  int state_ = kIdle;
  int pressed_ = 0;
  int grabOffset_ = 0;
  int dragStartPosition_ = 0;
  PointerInput pointer_{*this};
  CBooleanHolder repeat_;
  RepeatGate repeatGate_{*this};
  TickInput tick_{*this};
  CTimerElement repeatTimer_;
};
