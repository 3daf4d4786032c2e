#pragma once
// The editor view's UI-logic network: the timeline window (ruler, clip bar,
// selection with its two grips, position line, scroll bar) and its zoom
// buttons, bound to the application's document values. Every element made
// is owned by the given element list.
//
// Geometry: with W the view's width, D the duration and Z the view scale,
// the view spans D / Z milliseconds from the view origin over W - 50 pixels.
// Without a document (D = 0) or before the view has a width the scale is 0:
// nothing is drawn on the time axis and nothing divides by zero.
#include <functional>

#include "app/DataflowElementList.h"
#include "app/RouterEventElement.h"
#include "app/ViewTransform.h"
#include "app/ViewValues.h"
#include "qvgui/QVBitmapImage.h"

// What the network reads and writes of the application.
struct ViewNetworkSources {
  CDataflowElementList* owner = nullptr;
  // Drawn as the position line.
  CIntegerValue* position = nullptr;
  // Written by drags on the ruler; sets the position without seeking.
  CIntegerVariable* positionElement = nullptr;
  CIntegerVariable* markIn = nullptr;
  CIntegerVariable* markOut = nullptr;
  CIntegerValue* duration = nullptr;
  CDoubleVariable* viewScale = nullptr;
  CDoubleVariable* viewOrigin = nullptr;
  // 2 while playing.
  CIntegerValue* playState = nullptr;
  // The document's path, empty without one.
  CStringValue* currentFile = nullptr;
  // Invoked, with the position, when a drag on the ruler ends.
  CActionElement* valueChanged = nullptr;
  // The timeline window and the "+" and "-" buttons.
  CQVWindow* view = nullptr;
  CQVWindow* zoomIn = nullptr;
  CQVWindow* zoomOut = nullptr;
  // Loads a bitmap of the program's module into the image (the string
  // service's loader); unset, the image loads it by itself.
  std::function<HRESULT(CQVBitmapImage& image, UINT id)> loadBitmap;
};

// What the view area network hands on to the rest of the view.
struct ViewAreaParts {
  ViewTransform* transform = nullptr;
  CDoubleVariable* viewOrigin = nullptr;
  CDoubleValue* visibleSpan = nullptr;
  IRouterEventHandler* zoomIn = nullptr;
  IRouterEventHandler* zoomOut = nullptr;
  CBooleanValue* zoomInEnabled = nullptr;
  CBooleanValue* zoomOutEnabled = nullptr;
};

// The time-to-pixel geometry and the zoom. Clears `parts` first; S_OK or
// E_OUTOFMEMORY.
HRESULT BuildViewAreaNetwork(const ViewNetworkSources& sources, ViewAreaParts* parts);
// The whole view network, after the view area network. Failures of the
// area network or of the pointer hub come back unchanged; E_OUTOFMEMORY
// when an element cannot be made; E_POINTER without an owner list.
HRESULT BuildViewNetwork(const ViewNetworkSources& sources);
