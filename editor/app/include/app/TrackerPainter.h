#pragma once
// Shows a selection rectangle through a RectTracker and exposes its handles
// to the pointer: the zone rectangles (handles 0-7, then the inside, as a
// list for hit tests) and the rectangle of the current zone, which, written,
// moves the selection's edges to a dragged handle.
//
// Inputs: the rectangle (device pixels); visible (true unless bound: a hidden
// tracker or an empty rectangle draws nothing and has no zones). Settings:
// inverting, outline, colours, patterned outline with its bitmap, handle
// size, the nine zone flags (0-7 the handles, 8 the inside), the current
// zone (0 none, 1-8 handles 0-7, 9 the inside).
#include <memory>

#include "app/RectTracker.h"
#include "app/ViewCollections.h"
#include "app/ViewPainter.h"
#include "qvgui/QVBitmapImage.h"

class TrackerPainter : public ViewPainter {
 public:
  static constexpr int kZoneCount = 9;
  static constexpr int kInsideZone = 8;

  CRectReference rect{*this};

  TrackerPainter();
  void SetInverting(bool on);
  void SetOutline(bool on);
  void SetColors(const CQVColor& outline, const CQVColor& handle);
  // The bitmap stays the caller's; the painter keeps a copy.
  void SetPatterned(bool on, HBITMAP pattern);
  void SetHandleSize(int width, int height);
  void SetZoneEnabled(int zone, bool enabled);
  void SetCurrentZone(int zone);
  static int NextZone(int zone) { return (zone + 1) % 10; }

  // The rectangle of zone `zone` (0-7 a handle, 8 the inside when enabled).
  RECT ZoneRect(int zone) const;
  RectCollection& ZoneRects() { return zoneRects_; }
  CRectVariable& CurrentZoneRect() { return currentZoneRect_; }
  const RectTracker* Tracker() const { return shown_ ? &tracker_ : nullptr; }

  void OnUpdate() override;
  void Paint(CQVWindow* window, XQVDC& dc, const RECT& client, const RECT& clip) override;

 private:
  struct ZoneRectValue : CRectValue {
    ZoneRectValue() = default;
    RECT GetValue() const override { return owner->ZoneRect(zone); }
    const TrackerPainter* owner = nullptr;
    int zone = 0;
  };
  struct CurrentZoneRectValue : CRectVariable {
    explicit CurrentZoneRectValue(TrackerPainter& owner) : owner(owner) {}
    RECT GetValue() const override;
    void SetValue(const RECT& rect) override;
    TrackerPainter& owner;
  };

  bool inverting_ = false;
  bool outline_ = true;
  CQVColor outlineColor_{255, 255, 255};
  CQVColor handleColor_{0, 0, 0};
  bool patterned_ = false;
  std::unique_ptr<CQVBitmapImage> pattern_;
  SIZE handleSize_{3, 3};
  bool zoneEnabled_[kZoneCount] = {true, true, true, true, true, true, true, true, true};
  int currentZone_ = 0;
  bool shown_ = false;
  RectTracker tracker_;
  ZoneRectValue zoneValues_[kZoneCount];
  RectCollection zoneRects_;
  CurrentZoneRectValue currentZoneRect_{*this};
};
