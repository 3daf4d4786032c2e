#pragma once
// The application's values that the view network reads and writes, kept in
// plain holders, as the view's tests and its benchmark hand them over.
#include "app/ViewNetwork.h"

struct HeldViewValues {
  // The position stands for the position element as well: here nothing
  // seeks, so setting one is setting the other.
  ViewNetworkSources Sources(CDataflowElementList& owner, CActionElement& valueChanged, CQVWindow& view,
                             CQVWindow& zoomIn, CQVWindow& zoomOut) {
    ViewNetworkSources s;
    s.owner = &owner;
    s.position = &position;
    s.positionElement = &position;
    s.markIn = &markIn;
    s.markOut = &markOut;
    s.duration = &duration;
    s.viewScale = &viewScale;
    s.viewOrigin = &viewOrigin;
    s.playState = &playState;
    s.currentFile = &currentFile;
    s.valueChanged = &valueChanged;
    s.view = &view;
    s.zoomIn = &zoomIn;
    s.zoomOut = &zoomOut;
    return s;
  }

  CIntegerHolder position, markIn, markOut, duration, playState{1};
  CDoubleHolder viewScale{1.0}, viewOrigin{0.0};
  CStringHolder currentFile;
};
