#pragma once
// A rectangle drawn with an outline and up to eight grab handles, for
// showing and editing a selection: handles 0 top-left, 1 top-centre,
// 2 top-right, 3 middle-left, 4 middle-right, 5 bottom-left, 6 bottom-centre,
// 7 bottom-right. The outline leaves the handles free. In inverting mode
// everything is drawn by inverting what lies below, each pixel once, so a
// second drawing in the same place restores the picture.
#include "qvgui/QVDC.h"

// The brush of a patterned outline: the pattern bitmap, or a black
// backward-diagonal hatch without one or on a system outside the NT family
// (platform id other than 2), where pattern brushes from bitmaps are not
// trusted.
class PatternBrush {
 public:
  PatternBrush() = default;
  PatternBrush(const PatternBrush&) = delete;
  PatternBrush& operator=(const PatternBrush&) = delete;
  ~PatternBrush();

  void Make(HBITMAP pattern);
  void Make(HBITMAP pattern, DWORD platformId);
  // Fills from (x1, y1) to (x2, y2), both ends included, with the pattern
  // laid from its origin.
  void Fill(XQVDC& dc, int x1, int y1, int x2, int y2) const;
  // Moves the pattern; it wraps at its period.
  void Shift(int dx, int dy);
  HBRUSH GetHandle() const { return brush_; }
  SIZE GetPeriod() const { return period_; }
  POINT GetOrigin() const { return origin_; }

 private:
  HBRUSH brush_ = nullptr;
  POINT origin_{};
  SIZE period_{8, 8};
};

class RectTracker {
 public:
  enum Index { kUnused = 0, kInside = 1, kFirstHandle = 2, kIndexCount = 10 };
  static constexpr int kHandleCount = 8;

  void SetRect(const RECT& rect);
  const RECT& GetRect() const { return rect_; }
  void SetHandleSize(int width, int height);
  SIZE GetHandleSize() const { return SIZE{handleWidth_, handleHeight_}; }
  // Index kInside the move zone, kFirstHandle + k handle k.
  void SetEnabled(int index, bool enabled);
  bool IsEnabled(int index) const { return enabled_[index]; }
  void SetInverting(bool on) { inverting_ = on; }
  void SetOutline(bool on) { outline_ = on; }
  void SetPatterned(bool on, HBITMAP pattern);
  void SetColors(const CQVColor& outline, const CQVColor& handle);
  // The handle's rectangle; empty when disabled or dropped for want of room.
  const RECT& Handle(int handle) const { return handles_[handle]; }
  void Draw(XQVDC& dc) const;
  PatternBrush& Pattern() { return pattern_; }

 private:
  void ComputeHandles();
  void DrawOutline(XQVDC& dc) const;
  void DrawSegment(XQVDC& dc, int x1, int y1, int x2, int y2) const;
  void DrawHandles(XQVDC& dc) const;

  RECT rect_{};
  bool inverting_ = false;
  bool outline_ = true;
  bool patterned_ = false;
  CQVColor outlineColor_{255, 255, 255};
  CQVColor handleColor_{0, 0, 0};
  int handleWidth_ = 3;
  int handleHeight_ = 3;
  bool enabled_[kIndexCount] = {true, true, true, true, true, true, true, true, true, true};
  RECT handles_[kHandleCount] = {};
  PatternBrush pattern_;
};
