#pragma once
// "slider": a track and a thumb drawn from images, holding a double value in
// a double range. Values map to pixels of the long axis between two insets
// (where the minimum and the maximum sit); the thumb follows drags, the
// track pages toward a held press (or, snapping, moves the thumb to it), and
// the arrow keys and the wheel step the value. Scroll bars use it as their
// track.
#include "controls/values/NotifierHookup.h"
#include "controls/values/SliderParts.h"
#include "controls/common/TooltipComponent.h"
#include "core/components/ComponentFaces.h"
#include "core/containers/ChildArray.h"
#include "interfaces/ControlState.h"
#include "interfaces/Events.h"
#include "interfaces/Input.h"
#include "interfaces/RangeControl.h"

OSTREL_GUID(CLSID_Slider, 0xA1DCB930, 0xE0E3, 0x11D3, 0x95, 0x00, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);

class Slider : public AddFaces<EventSourceFace<FocusableFace<TooltipComponent>>,
                               IValueControl,
                               IRangeControl,
                               IKeyboardInput,
                               INotifierListener,
                               IMouseWheelInput> {
 public:
  // The paging direction of a held track press.
  enum Paging : long { kPagingUp = 0, kPagingDown = 1, kPagingNone = 2 };

  Slider();

  // Its children's collection (the parts) answers IComponentContainer.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  void STDMETHODCALLTYPE Shutdown() override;

  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  // Ends a held press and lets the notifier go.
  HRESULT STDMETHODCALLTYPE ReleaseResources() override;
  // 20 x 20, or the track image's size grown to the thumb image's.
  HRESULT STDMETHODCALLTYPE GetPreferredSize(SIZE* size) override;
  // Along the long axis the base's maximum (at most 65526); across it, the
  // current size.
  HRESULT STDMETHODCALLTYPE GetMaxSize(SIZE* size) override;
  void STDMETHODCALLTYPE OnSized() override;
  void STDMETHODCALLTYPE OnEffectiveEnabledChanged(BOOL enabled) override;

  // IValueControl
  HRESULT STDMETHODCALLTYPE SetRange(double minimum, double maximum) override;
  HRESULT STDMETHODCALLTYPE GetRange(double* minimum, double* maximum) override;
  HRESULT STDMETHODCALLTYPE SetValue(double value) override;
  double STDMETHODCALLTYPE GetValue() override { return value_; }

  // IRangeControl: the slider has no line increment.
  double STDMETHODCALLTYPE GetIncrement() override { return 0.0; }
  HRESULT STDMETHODCALLTYPE SetIncrement(double) override { return E_NOTIMPL; }
  double STDMETHODCALLTYPE GetPageIncrement() override { return pageIncrement_; }
  HRESULT STDMETHODCALLTYPE SetPageIncrement(double increment) override;

  // IFocusable: the track shows the focus.
  HRESULT STDMETHODCALLTYPE TakeFocus() override;
  HRESULT STDMETHODCALLTYPE ReleaseFocus() override;

  // IKeyboardInput: the arrows of the slider's axis page, home and end go to
  // the ends; other keys are not taken.
  HRESULT STDMETHODCALLTYPE OnKeyDown(const KeyEvent* key) override;
  HRESULT STDMETHODCALLTYPE OnKeyPress(const KeyEvent*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE OnKeyUp(const KeyEvent*) override { return E_FAIL; }

  // INotifierListener: a held track press pages toward the pointer.
  HRESULT STDMETHODCALLTYPE NotifierStopped(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE NotifierRunEnded(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE NotifierTick(IUnknown*) override;

  // IMouseWheelInput: a notch forward lowers the value by one.
  HRESULT STDMETHODCALLTYPE OnMouseWheel(const MouseWheelEvent* event) override;

  // What the parts report, points in the slider's coordinates. A press on
  // either part focuses a focusable slider.
  void TrackPressed(const MouseEvent& event);
  void TrackReleased();
  void TrackEntered();
  void TrackLeft();
  void TrackMoved(POINT point) { lastMouse_ = point; }
  // A thumb press grabs the thumb where it was hit.
  void ThumbPressed(POINT point);
  void ThumbDragged(POINT point);
  void ThumbReleased(POINT point);
  void ThumbHovered();

  // Value <-> pixel along the long axis.
  long PixelOfValue(double value) const;
  double ValueAtPixel(long pixel) const;
  // The thumb's centre for the current value, in the slider's coordinates.
  POINT ThumbCentre();
  long StartInset() const { return startInset_; }
  long EndInset() const { return endInset_; }
  bool IsHorizontal() const { return horizontal_; }
  long PagingDirection() const { return paging_; }
  SliderTrack* Track() const { return track_; }
  SliderThumb* Thumb() const { return thumb_; }

 private:
  void ReadImages(IKSOXmlElement* element);
  void ReadRange(IKSOXmlElement* element);
  void ReadOrientation(IKSOXmlElement* element);
  HRESULT CreateParts();
  void ReleaseParts();
  void ComputeInsets();
  void PlaceParts();
  void UpdatePartEnabling();
  long LongAxis(POINT point) const { return horizontal_ ? point.x : point.y; }
  // One page toward the value under the pointer, never against the
  // direction the press took first.
  void PageTowardPointer();
  void StepBy(double delta, bool up);
  void FocusFromPress();

  ChildArray children_;
  SliderTrack* track_ = nullptr;  // held through children_
  SliderThumb* thumb_ = nullptr;
  TrackImages trackImages_;
  ThumbImages thumbImages_;
  NotifierHookup notifier_;
  double minimum_ = 0.0;
  double maximum_ = 100.0;
  double value_ = 0.0;
  double pageIncrement_ = 10.0;
  bool horizontal_ = true;
  bool decreasing_ = false;
  bool snapThumbToMouse_ = true;
  bool hitTestByPixels_ = false;
  long startInset_ = 0;
  long endInset_ = 0;
  bool pressed_ = false;
  long paging_ = kPagingNone;
  POINT lastMouse_{0, 0};
  long grabOffset_ = 0;
  POINT dragStart_{0, 0};
};
