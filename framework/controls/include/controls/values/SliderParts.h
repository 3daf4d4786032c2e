#pragma once
// The two windowless parts of a slider, its children: the track, which
// spans the slider, and the thumb, which sits on the value. They draw
// themselves and hand their mouse (and the thumb its keys and wheel) to the
// slider that owns them.
#include "core/components/ComponentBase.h"
#include "interfaces/Input.h"

class Slider;

// The images of a part's states.
struct TrackImages {
  long enabled = -1;
  long disabled = -1;
  long filled = -1;
  long focus = -1;
};
struct ThumbImages {
  long enabled = -1;
  long disabled = -1;
  long mouseOver = -1;
  long depressed = -1;
};

class SliderPart : public AddFaces<ComponentBase, IMouseInput> {
 public:
  // The slider the part reports to (not held: the slider holds its parts);
  // null cuts the part off.
  void SetOwner(Slider* owner) { owner_ = owner; }

  HRESULT STDMETHODCALLTYPE HitTest(POINT point) override { return ContainsPoint(point) ? S_OK : E_FAIL; }

 protected:
  SliderPart() = default;
  ~SliderPart() override = default;

  Slider* owner_ = nullptr;
};

class SliderTrack final : public SliderPart {
 public:
  void SetImages(const TrackImages& images) { images_ = images; }
  void SetFocused(bool focused);
  bool IsFocused() const { return focused_; }

  // Disabled: the disabled image; else the filled image up to the thumb's
  // centre and the enabled image after it, each cut from the image as if it
  // were stretched over the whole track; then the focus indication.
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;

  HRESULT STDMETHODCALLTYPE OnButtonDown(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnButtonUp(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnMouseEnter(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnMouseLeave(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnMouseMove(const MouseEvent* event) override;

 private:
  friend HRESULT CreateAggregatable<SliderTrack>(IUnknown* outer, IUnknown** out);
  SliderTrack() = default;


  TrackImages images_;
  bool focused_ = false;
};

class SliderThumb final : public AddFaces<SliderPart, IKeyboardInput, IMouseWheelInput> {
 public:
  void SetImages(const ThumbImages& images) { images_ = images; }
  void SetHitTestByPixels(bool byPixels) { byPixels_ = byPixels; }
  bool IsPressed() const { return pressed_; }
  bool IsHovered() const { return hovered_; }
  // The image of the thumb's state.
  long CurrentImage();

  // The state's image centred in the thumb, stretched.
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;

  HRESULT STDMETHODCALLTYPE HitTest(POINT point) override;
  HRESULT STDMETHODCALLTYPE OnButtonDown(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnButtonUp(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnMouseEnter(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnMouseLeave(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnMouseMove(const MouseEvent* event) override;

  // Keys and the wheel are the slider's.
  HRESULT STDMETHODCALLTYPE OnKeyDown(const KeyEvent* key) override;
  HRESULT STDMETHODCALLTYPE OnKeyPress(const KeyEvent* key) override;
  HRESULT STDMETHODCALLTYPE OnKeyUp(const KeyEvent* key) override;
  HRESULT STDMETHODCALLTYPE OnMouseWheel(const MouseWheelEvent* event) override;

 private:
  friend HRESULT CreateAggregatable<SliderThumb>(IUnknown* outer, IUnknown** out);
  SliderThumb() = default;

  // The event's point in the slider's coordinates.
  POINT InSlider(const MouseEvent& event);

  ThumbImages images_;
  bool pressed_ = false;
  bool hovered_ = false;
  bool byPixels_ = false;
};
