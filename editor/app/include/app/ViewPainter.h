#pragma once
// The base of the editor view's painters and the ordered list the paint host
// draws. A painter's settings mark it changed, so the view repaints.
//
// Inputs: visible (true unless bound; a hidden painter draws nothing) and
// the transform.
#include "app/FlatCollection.h"
#include "app/ViewTransform.h"
#include "qvgui/QVDC.h"
#include "qvgui/QVWindow.h"

class ViewPainter : public CDataflowElement {
 public:
  CDefaultedReference<bool> visible{*this, true};
  TransformLink transform{*this};

  // Draws into `dc`, whose area is the window's `client` rectangle; only
  // `clip` needs drawing.
  virtual void Paint(CQVWindow* window, XQVDC& dc, const RECT& client, const RECT& clip) = 0;

 protected:
  void Changed() {
    SetDirty(1);
    Notify();
  }
};

// Painters in drawing order; the list does not own them.
class PainterList : public CFlatCollection<ViewPainter> {};
