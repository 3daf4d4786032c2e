/*
 * Builds the object network behind a timeline view: ruler, position line, selection and clip bars,
 * scroll bar and zoom buttons. BuildViewAreaNetwork sets up the transform from time to pixels and
 * the zoom; BuildViewNetwork calls it first and hangs painters and pointer handling on the result.
 * Both make their elements through a Builder, check its status and only then bind inputs to
 * sources. From then on the bindings carry the work: pointer input writes values, clamps limit
 * them on the way to the document, and the painters read them back. The view is attached only
 * after the parts it feeds are bound.
 */
#include "app/ViewNetwork.h"

#include <memory>

#include "app/CursorElements.h"
#include "app/EnableElement.h"
#include "app/FocusKeepers.h"
#include "app/LogicNodes.h"
#include "app/PointerHub.h"
#include "app/Propagation.h"
#include "app/RectAdaptors.h"
#include "app/RectHandleDrag.h"
#include "app/SkinnedScrollBar.h"
#include "app/StringNodes.h"
#include "app/TimeRulerPainter.h"
#include "app/TrackerPainter.h"
#include "app/ValueAdaptors.h"
#include "app/ViewPaintHost.h"
#include "app/ViewPainters.h"
#include "app/WindowElement.h"
#include "app/ZoomElement.h"
#include "TrimdeskResources.h"

namespace {
// The time axis leaves this many pixels free at the view's right.
constexpr double kRightMargin = 50.0;
// The two bands meet at y = 37 without overlapping. The clip and selection bars, 4 to 11, lie
// inside the ruler band, so a grip on the selection and the ruler cover the same pixels.
constexpr RECT kRulerBand{0, 0, 1000, 37};
constexpr RECT kScrollBand{0, 37, 415, 56};
constexpr int kBarTop = 4;
constexpr int kBarBottom = 11;
constexpr int kScrollLineStep = 100;
constexpr double kPositionLineTop = 0.0;
constexpr double kPositionLineBottom = 200.0;
constexpr int kGripCursor = 11;
constexpr int kPlaying = 2;
const CQVColor kViewBackground(251, 251, 235);
const CQVColor kRulerForeground(122, 115, 100);
const CQVColor kClipBarColor(215, 215, 215);
const CQVColor kSelectionColor(151, 153, 170);
const CQVColor kPositionColor(255, 0, 0);
const CQVColor kGripColor(0, 0, 0);

// Runs a zoom command for a click on its button.
class ZoomTrigger : public CDataflowElement, public IRouterEventHandler {
 public:
  ZoomTrigger(CZoomElement& zoom, CZoomElement::Command command) : zoom_(zoom), command_(command) {}
  void OnRouterEvent(CQVEvent&) override {
    BeginPropagationBatch();
    zoom_.Run(command_);
    EndPropagationBatch();
  }

 private:
  CZoomElement& zoom_;
  CZoomElement::Command command_;
};

// Whether a zoom command can change the zoom.
class ZoomEnabled : public CBooleanValue {
 public:
  ZoomEnabled(CZoomElement& zoom, CZoomElement::Command command) : zoom_(zoom), command_(command) {
    Connect(&zoom_);
  }
  bool GetValue() const override { return zoom_.IsEnabled(command_); }

 private:
  CZoomElement& zoom_;
  CZoomElement::Command command_;
};

// Makes the elements of a network in one list and remembers the first
// failure, so that a build can make everything, check once, then bind.
class Builder {
 public:
  explicit Builder(CDataflowElementList& owner) : owner_(owner) {}
  template <typename Element, typename... Args>
  Element* Make(Args&&... args) {
    // The result may be null and later Make calls still run, so Status() has to be checked before
    // anything a group of calls returned is dereferenced.
    Element* element = MakeOwned<Element>(owner_, std::forward<Args>(args)...);
    if (!element) Fail(E_OUTOFMEMORY);
    return element;
  }
  void Fail(HRESULT hr) {
    if (SUCCEEDED(status_) && FAILED(hr)) status_ = hr;
  }
  // Points every input at its source; the first failure is kept.
  template <typename... Bindings>
  void Bind(Bindings... results) {
    (Fail(results), ...);
  }
  HRESULT Status() const { return status_; }

 private:
  CDataflowElementList& owner_;
  HRESULT status_ = S_OK;
};

// Names the sources a build cannot do without. view, zoomIn, zoomOut and loadBitmap are not part
// of the test; with no loadBitmap, LoadSkin reads the program's own resource.
bool HasValues(const ViewNetworkSources& s) {
  return s.owner && s.position && s.positionElement && s.markIn && s.markOut && s.duration && s.viewScale &&
         s.viewOrigin && s.playState && s.currentFile && s.valueChanged;
}

std::unique_ptr<CQVBitmapImage> LoadSkin(const ViewNetworkSources& sources) {
  std::unique_ptr<CQVBitmapImage> image(new (std::nothrow) CQVBitmapImage);
  if (!image) return nullptr;
  const HRESULT hr = sources.loadBitmap ? sources.loadBitmap(*image, IDB_VIEW_SKIN)
                                        : (image->Load(QVResourceId(kQVProgramModule, IDB_VIEW_SKIN)) ? S_OK
                                                                                                          : E_FAIL);
  if (FAILED(hr)) return nullptr;
  return image;
}
}  // namespace

HRESULT BuildViewAreaNetwork(const ViewNetworkSources& s, ViewAreaParts* parts) {
  if (!parts) return E_POINTER;
  *parts = ViewAreaParts{};
  if (!HasValues(s)) return E_POINTER;
  Builder b(*s.owner);
  auto* window = b.Make<CWindowElement>();
  auto* duration = b.Make<IntAsDouble>(true);
  auto* span = b.Make<QuotientValue>();
  auto* width = b.Make<RectPart>(RectPart::kWidth);
  auto* margin = b.Make<CDoubleHolder>(kRightMargin);
  auto* widthAsDouble = b.Make<IntAsDouble>(true);
  auto* usable = b.Make<DifferenceValue>();
  // span is duration / viewScale, and scale is the usable width / span, in pixels per millisecond.
  // A clip of 60000 at viewScale 4 shows 15000; a window 800 wide leaves 750 pixels after the
  // margin, so the scale is 0.05. A viewScale of zero makes both quotients 0, not infinite.
  auto* scale = b.Make<QuotientValue>();
  auto* transform = b.Make<ViewTransform>();
  auto* zoom = b.Make<CZoomElement>();
  // The next four elements take *zoom by reference, so a failed Make has to be caught before that
  // dereference and not by the later check.
  if (FAILED(b.Status())) return b.Status();
  auto* zoomIn = b.Make<ZoomTrigger>(*zoom, CZoomElement::kZoomIn);
  auto* zoomOut = b.Make<ZoomTrigger>(*zoom, CZoomElement::kZoomOut);
  auto* zoomInEnabled = b.Make<ZoomEnabled>(*zoom, CZoomElement::kZoomIn);
  auto* zoomOutEnabled = b.Make<ZoomEnabled>(*zoom, CZoomElement::kZoomOut);
  if (FAILED(b.Status())) return b.Status();

  // The PointAt calls are function arguments, so they all run whatever one of them returns, and
  // C++ leaves their order open; no binding in a group may rely on another. minimumSpan takes the
  // full width, without the margin.
  b.Bind(duration->source.PointAt(s.duration), span->a.PointAt(duration), span->b.PointAt(s.viewScale),
         width->source.PointAt(&window->ControlRect()), widthAsDouble->source.PointAt(width),
         usable->a.PointAt(widthAsDouble), usable->b.PointAt(margin), scale->a.PointAt(usable),
         scale->b.PointAt(span), transform->scaleX.PointAt(scale), transform->originX.PointAt(s.viewOrigin),
         zoom->origin.PointAt(s.viewOrigin), zoom->zoom.PointAt(s.viewScale), zoom->total.PointAt(s.duration),
         zoom->minimumSpan.PointAt(width));
  if (FAILED(b.Status())) return b.Status();
  window->Attach(s.view);
  *parts = ViewAreaParts{transform, s.viewOrigin, span, zoomIn, zoomOut, zoomInEnabled, zoomOutEnabled};
  return S_OK;
}

HRESULT BuildViewNetwork(const ViewNetworkSources& s) {
  ViewAreaParts area;
  const HRESULT areaStatus = BuildViewAreaNetwork(s, &area);
  if (FAILED(areaStatus)) return areaStatus;
  Builder b(*s.owner);
  ViewTransform* const transform = area.transform;

  auto* zero = b.Make<CIntegerHolder>(0);
  auto* positionClamp = b.Make<ClampedValue>(true, true);
  // Each mark is the other's limit. With markIn at 5000 and markOut at 20000, writing 25000 to
  // markInClamp stores 20000, so the marks can meet but not cross.
  auto* markInClamp = b.Make<ClampedValue>(true, true);
  auto* markOutClamp = b.Make<ClampedValue>(true, true);
  auto* rulerBand = b.Make<CRectHolder>(kRulerBand);
  auto* scrollBand = b.Make<CRectHolder>(kScrollBand);
  auto* barTop = b.Make<CIntegerHolder>(kBarTop);
  auto* barBottom = b.Make<CIntegerHolder>(kBarBottom);
  auto* ruler = b.Make<TimeRulerPainter>();
  auto* positionPressed = b.Make<CBooleanHolder>(false);
  auto* scrollPressed = b.Make<CBooleanHolder>(false);
  auto* selectionPressed = b.Make<CBooleanHolder>(false);
  auto* selectionZone = b.Make<CIntegerHolder>(0);
  auto* scrollBar = b.Make<SkinnedScrollBar>();
  auto* pageAsInt = b.Make<DoubleAsInt>(true);
  auto* originAsInt = b.Make<DoubleAsInt>(true);
  auto* line = b.Make<LinePainter>();
  auto* positionAsDouble = b.Make<IntAsDouble>(true);
  auto* positionX = b.Make<AxisProjection>(0);
  auto* selection = b.Make<RectFromEdges>();
  auto* selectionOnScreen = b.Make<RectProjection>();
  auto* selectionBar = b.Make<RectPainter>();
  auto* tracker = b.Make<TrackerPainter>();
  auto* clip = b.Make<RectFromEdges>();
  auto* clipOnScreen = b.Make<RectProjection>();
  auto* clipBar = b.Make<RectPainter>();
  auto* host = b.Make<ViewPaintHost>();
  auto* documentPresent = b.Make<CDocumentPresentNode>();
  auto* painters = b.Make<PainterList>();
  auto* positionCoordinates = b.Make<PointFromCoordinates>();
  auto* positionPoint = b.Make<PointProjection>();
  auto* releaseEdge = b.Make<CEdgeNode>();
  auto* positionPress = b.Make<CFanOutNode<bool>>();
  auto* selectionDrag = b.Make<RectHandleDrag>();
  auto* selectionPoint = b.Make<PointProjection>();
  auto* gripCursors = b.Make<CursorCollection>();
  CursorHolder* zoneCursors[TrackerPainter::kZoneCount];
  for (CursorHolder*& holder : zoneCursors) holder = b.Make<CursorHolder>();
  auto* playing = b.Make<CIntegerHolder>(kPlaying);
  auto* notPlaying = b.Make<CCompareNode>();
  auto* rulerHitArea = b.Make<GatedRect>();
  auto* hub = b.Make<PointerHub>();
  auto* zoomInClicks = b.Make<RouterEventElement>(area.zoomIn);
  auto* zoomOutClicks = b.Make<RouterEventElement>(area.zoomOut);
  auto* canZoomIn = b.Make<CAndNode>();
  auto* canZoomOut = b.Make<CAndNode>();
  auto* enable = b.Make<CEnableElement>();
  auto* zoomInFocus = b.Make<CFocusFallbackElement>();
  auto* zoomOutFocus = b.Make<CFocusFallbackElement>();
  if (FAILED(b.Status())) return b.Status();

  // The document's values, kept within the clip and the marks in order.
  b.Bind(positionClamp->target.PointAt(s.positionElement), positionClamp->minimum.PointAt(zero),
         positionClamp->maximum.PointAt(s.duration), markInClamp->target.PointAt(s.markIn),
         markInClamp->minimum.PointAt(zero), markInClamp->maximum.PointAt(s.markOut),
         markOutClamp->target.PointAt(s.markOut), markOutClamp->minimum.PointAt(s.markIn),
         markOutClamp->maximum.PointAt(s.duration));

  ruler->SetColors(kViewBackground, kRulerForeground);
  ruler->SetFont("Courier", 8, 11, 0, 0, 0);
  b.Bind(ruler->transform.PointAt(transform), ruler->rect.PointAt(rulerBand));

  // The scroll bar's position is the view origin in whole milliseconds. A
  // skin that cannot be loaded leaves the bar undrawn; the view still works.
  scrollBar->SetSkin(false, LoadSkin(s));
  scrollBar->SetLineStep(kScrollLineStep);
  // active and pointerHeld share scrollPressed: while it is true the bar takes points, and when it
  // drops the bar ignores them and OnUpdate lets go of the held part. The page is the rounded
  // visible span, so a page step asks for one screenful of time.
  b.Bind(scrollBar->rect.PointAt(scrollBand), pageAsInt->source.PointAt(area.visibleSpan),
         scrollBar->page.PointAt(pageAsInt), scrollBar->range.PointAt(s.duration),
         originAsInt->source.PointAt(area.viewOrigin), scrollBar->position.PointAt(originAsInt),
         scrollBar->active.PointAt(scrollPressed), scrollBar->pointerHeld.PointAt(scrollPressed));

  line->SetPen(kPositionColor, 1, false);
  line->SetEnds(kPositionLineTop, kPositionLineBottom);
  b.Bind(positionAsDouble->source.PointAt(s.position), positionX->source.PointAt(positionAsDouble),
         positionX->transform.PointAt(transform), line->x.PointAt(positionX), line->transform.PointAt(transform));

  // This rectangle mixes units: time from left to right, pixels from barTop to barBottom. Its
  // sides are the clamps, not the raw marks, so changes made through it keep the limits.
  // selectionOnScreen is the pixel form that the bar and the tracker use.
  b.Bind(selection->left.PointAt(markInClamp), selection->top.PointAt(barTop),
         selection->right.PointAt(markOutClamp), selection->bottom.PointAt(barBottom),
         selectionOnScreen->source.PointAt(selection), selectionOnScreen->transform.PointAt(transform),
         selectionBar->rect.PointAt(selectionOnScreen));
  selectionBar->SetPen(kSelectionColor, 1);
  selectionBar->SetBrushColor(kSelectionColor);

  // Only the grips on the selection's left and right edges.
  tracker->SetHandleSize(5, 11);
  tracker->SetInverting(false);
  tracker->SetOutline(false);
  tracker->SetColors(kGripColor, kGripColor);
  tracker->SetPatterned(false, nullptr);
  // These numbers count from 0. The two missing ones, 3 and 4, are cases 4 and 5 in
  // TrackerPainter's one-based switch, which move the left and the right edge.
  for (int zone : {0, 1, 2, 8, 5, 6, 7}) tracker->SetZoneEnabled(zone, false);
  b.Bind(tracker->rect.PointAt(selectionOnScreen));

  clipBar->SetPen(kClipBarColor, 1);
  clipBar->SetBrushColor(kClipBarColor);
  b.Bind(clip->left.PointAt(zero), clip->top.PointAt(barTop), clip->right.PointAt(s.duration),
         clip->bottom.PointAt(barBottom), clipOnScreen->source.PointAt(clip),
         clipOnScreen->transform.PointAt(transform), clipBar->rect.PointAt(clipOnScreen));

  for (ViewPainter* painter : std::initializer_list<ViewPainter*>{ruler, clipBar, tracker, selectionBar, line, scrollBar})
    b.Fail(painters->AddLeaf(painter));
  // The scroll bar gets documentPresent on enabled, not on visible like the painters beside it, so
  // without a document its range is 0 and Paint can still show the skin's disabled row.
  b.Bind(documentPresent->fileName.PointAt(s.currentFile), host->painters.PointAt(painters),
         ruler->visible.PointAt(documentPresent), line->visible.PointAt(documentPresent),
         clipBar->visible.PointAt(documentPresent), selectionBar->visible.PointAt(documentPresent),
         scrollBar->enabled.PointAt(documentPresent));
  host->SetDoubleBuffered(true);
  host->SetBackground(true, kViewBackground);

  // Pointer sinks: the ruler moves the position (seeking when the press
  // ends), the grips move the marks.
  b.Bind(positionCoordinates->x.PointAt(positionClamp), positionPoint->source.PointAt(positionCoordinates),
         positionPoint->transform.PointAt(transform));
  // The lambda runs after this function has returned, so it captures these two pointers by value
  // instead of the reference s. What they point to has to outlive releaseEdge.
  CActionElement* valueChanged = s.valueChanged;
  CIntegerVariable* positionElement = s.positionElement;
  releaseEdge->onFalse = [valueChanged, positionElement] { valueChanged->Invoke(positionElement->GetValue()); };
  // One press value feeds two holders: positionPressed keeps the state, and releaseEdge calls
  // valueChanged when it falls to false. Dragging moves the position, while the notification waits
  // for the release.
  b.Fail(positionPress->AddHolder(positionPressed));
  b.Fail(positionPress->AddHolder(releaseEdge));
  // A grip drag goes from the hub through selectionPoint, which turns pixels into time, to
  // selectionDrag, then into selection and on through the mark clamps to the document's marks.
  b.Bind(selectionDrag->target.PointAt(selection), selectionDrag->trackingEnabled.PointAt(selectionPressed),
         selectionDrag->zone.PointAt(selectionZone), selectionPoint->source.PointAt(selectionDrag),
         selectionPoint->transform.PointAt(transform));
  // Every zone gets a holder, also those without a cursor, added in zone order. That keeps cursor
  // n beside rectangle n of tracker->ZoneRects(), which was filled in the same order.
  for (int zone = 0; zone < TrackerPainter::kZoneCount; ++zone) {
    if (zone == 3 || zone == 4) zoneCursors[zone]->LoadB(kGripCursor);
    b.Fail(gripCursors->AddLeaf(zoneCursors[zone]));
  }
  // The ruler is hit through rulerHitArea, not rulerBand, so this comparison of playState with
  // kPlaying decides whether a press can move the position. Painting uses the plain band and does
  // not depend on it.
  notPlaying->SetOperator(1);
  b.Bind(notPlaying->a.PointAt(s.playState), notPlaying->b.PointAt(playing), rulerHitArea->source.PointAt(rulerBand),
         rulerHitArea->gate.PointAt(notPlaying));
  if (FAILED(b.Status())) return b.Status();

  // Each step runs only if the one before succeeded, and the view is attached after the third item
  // is in. The grips are added ahead of the ruler, whose band covers them.
  HRESULT hr = hub->Init();
  if (SUCCEEDED(hr)) hr = hub->AddItem(scrollPressed, &scrollBar->Pointer(), scrollBand, nullptr);
  if (SUCCEEDED(hr))
    hr = hub->AddZonedItem(selectionPressed, selectionPoint, &tracker->ZoneRects(), selectionZone, gripCursors);
  if (SUCCEEDED(hr)) hr = hub->AddItem(positionPress, positionPoint, rulerHitArea, nullptr);
  if (FAILED(hr)) return hr;
  hub->AttachWindow(s.view);
  host->Attach(s.view);

  zoomInClicks->Attach(s.zoomIn);
  zoomOutClicks->Attach(s.zoomOut);
  // A button needs both a document and a zoom command that can still change something. canZoomIn
  // and canZoomOut then drive the button's enabled state and the focus element's condition alike,
  // so the two cannot disagree.
  b.Fail(canZoomIn->AddInput(documentPresent));
  b.Fail(canZoomIn->AddInput(area.zoomInEnabled));
  b.Fail(canZoomOut->AddInput(documentPresent));
  b.Fail(canZoomOut->AddInput(area.zoomOutEnabled));
  b.Fail(enable->AddWindow(canZoomIn, s.zoomIn));
  b.Fail(enable->AddWindow(canZoomOut, s.zoomOut));
  b.Bind(zoomInFocus->condition.PointAt(canZoomIn), zoomOutFocus->condition.PointAt(canZoomOut));
  // Each focus element names its own button first and the other one second, so the pair is swapped
  // between the two calls.
  zoomInFocus->SetWindows(s.zoomIn, s.zoomOut);
  zoomOutFocus->SetWindows(s.zoomOut, s.zoomIn);
  return b.Status();
}
