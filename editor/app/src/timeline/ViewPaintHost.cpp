/*
 * Draws a list of painters into a window each time that window reports a paint event. Attach
 * registers the observer whose HandleEvent calls Paint, and Paint draws either straight to the
 * window or through a memory picture. OnUpdate draws nothing itself: it invalidates the window, so
 * the drawing follows with the next paint event.
 */
#include "app/ViewPaintHost.h"

void ViewPaintHost::Attach(CQVWindow* window) {
  Detach();
  window_ = window;
  if (!window_) return;
  window_->AddObserver(&observer_, kQVWindowEvent, 0);
  Paint();
}

void ViewPaintHost::Detach() {
  // The old window has to drop the observer before window_ is replaced, or its paint events would
  // still reach this host.
  if (window_) window_->RemoveObserver(&observer_);
  window_ = nullptr;
}

void ViewPaintHost::SetDoubleBuffered(bool on) {
  doubleBuffered_ = on;
  SetDirty(1);
  Notify();
}

void ViewPaintHost::SetBackground(bool on, const CQVColor& color) {
  background_ = on;
  backgroundColor_ = color;
  SetDirty(1);
  Notify();
}

void ViewPaintHost::Paint() {
  // Both Attach and paint events arrive here, so a window that cannot be drawn yet is simply
  // skipped.
  if (!window_ || !window_->IsReadyToPaint()) return;
  RECT client{};
  GetClientRect(window_->GetHWND(), &client);
  CQVClientDC dc(*window_);
  if (!doubleBuffered_) {
    Draw(dc, client);
    return;
  }
  CQVMemoryDC buffer(dc, client.right - client.left, client.bottom - client.top);
  // Without memory for the picture the view is drawn straight to the window.
  if (!buffer.IsValid()) {
    Draw(dc, client);
    return;
  }
  Draw(buffer, client);
  buffer.CopyTo(dc, client.left, client.top);
}

void ViewPaintHost::Draw(XQVDC& dc, const RECT& client) {
  if (background_) {
    CQVBrush brush(backgroundColor_);
    dc.FillRect(client, brush);
  }
  const PainterList* list = painters.GetTarget();
  if (!list) return;
  for (int i = 0; i < list->GetCount(); ++i) list->GetAt(i)->Paint(window_, dc, client, client);
}

void ViewPaintHost::OnUpdate() {
  // The painters draw what they read at the paint; the window is only told
  // to paint again.
  if (window_ && window_->IsValid()) InvalidateRect(window_->GetHWND(), nullptr, FALSE);
}

int ViewPaintHost::Observer::HandleEvent(CQVEvent& event) {
  if (event.type == kQVWindowEvent && event.code == kQVPaint) owner.Paint();
  return 0;
}
