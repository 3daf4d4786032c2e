#pragma once
// Owns the painting of one window: on each of its paints, an optional
// background and then every painter of its list, in order, into one device
// context, drawn off screen first when double-buffered. A change of a
// painter repaints the window.
#include "app/ViewPainter.h"

class ViewPaintHost : public CDataflowElement {
 public:
  CReferenceBase<PainterList> painters{*this};

  ViewPaintHost() : observer_(*this) {}
  ~ViewPaintHost() override { Detach(); }
  // Leaves any previous window, hears the new one's window events and paints
  // at once.
  void Attach(CQVWindow* window);
  void Detach();
  void SetDoubleBuffered(bool on);
  void SetBackground(bool on, const CQVColor& color);
  // Nothing while the window is missing or not ready to paint.
  void Paint();
  void OnUpdate() override;

 private:
  struct Observer : CQVRouter {
    explicit Observer(ViewPaintHost& owner) : owner(owner) {}
    int HandleEvent(CQVEvent& event) override;
    ViewPaintHost& owner;
  };
  void Draw(XQVDC& dc, const RECT& client);

  Observer observer_;
  CQVWindow* window_ = nullptr;
  bool doubleBuffered_ = false;
  bool background_ = false;
  CQVColor backgroundColor_;
};
