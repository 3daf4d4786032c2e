#pragma once
// The bases of the audio meters' windowless components.
//
// MeterGraphicBase: a component that can hold children (kept where the
// layout puts them, laid out again when it moves or changes size), has
// state tooltips, and tells its IActivateListener listeners when it is
// clicked. Attributes: "enabledtooltip", "disabledtooltip".
//
// AudioLevelDisplayBase: adds the level display: a level and a floor in
// decibels (both -1000.0 at first) and an optional sunken 3D border.
// Attribute: "drawBorders", on only for exactly "true" or "TRUE".
#include "controls/common/TooltipComponent.h"
#include "core/components/ComponentFaces.h"
#include "core/containers/StaticContainer.h"
#include "interfaces/Activatable.h"
#include "interfaces/Input.h"
#include "kestrin/AudioLevels.h"
#include "kestrin/AudioMeterFaces.h"

class MeterGraphicBase : public AddFaces<EventSourceFace<TooltipComponent>, IMouseInput, IActivatable> {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  void STDMETHODCALLTYPE Shutdown() override;

  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE SetPosition(POINT position) override;
  HRESULT STDMETHODCALLTYPE SetSize(SIZE size) override;
  HRESULT STDMETHODCALLTYPE SetBounds(POINT position, SIZE size) override;

  // IMouseInput: a left press released over the component activates it.
  HRESULT STDMETHODCALLTYPE HitTest(POINT point) override;
  HRESULT STDMETHODCALLTYPE OnButtonDown(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnButtonUp(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnMouseEnter(const MouseEvent*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnMouseLeave(const MouseEvent*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnMouseMove(const MouseEvent*) override { return S_OK; }

  // IActivatable: E_FAIL while hidden or disabled.
  HRESULT STDMETHODCALLTYPE Activate() override;

  // The attribute is "true" or "TRUE": true; another text: false; absent:
  // `byDefault`.
  bool ReadBooleanAttribute(IKSOXmlElement* element, const char* name, bool byDefault);

 protected:
  MeterGraphicBase() : container_(static_cast<AggregatableObject*>(this)) {}

 private:
  StaticContainer container_;
  bool pressed_ = false;
};

class AudioLevelDisplayBase : public AddFaces<MeterGraphicBase, IKestrinAudioLevelDisplay> {
 public:
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;

  HRESULT STDMETHODCALLTYPE UpdateFromPrefilter(IKestrinLevelMeterPrefilter*) override { return S_OK; }
  // A level that is not a number is silence.
  HRESULT STDMETHODCALLTYPE SetLevel(float level) override;
  HRESULT STDMETHODCALLTYPE Reset() override;
  HRESULT STDMETHODCALLTYPE MarkClipped() override { return S_OK; }
  LONG STDMETHODCALLTYPE IsIdle() override { return OnIsIdle(); }
  // A floor at or above 0 dB cannot scale a meter: E_INVALIDARG, the old
  // floor stays.
  HRESULT STDMETHODCALLTYPE SetFloor(float floor) override;
  HRESULT STDMETHODCALLTYPE ShowStereoLabels() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetChannelCount(LONG) override { return S_OK; }
  // Stores the level: 1 when it differs from the stored one.
  LONG STDMETHODCALLTYPE OnLevel(float level) override;
  void STDMETHODCALLTYPE OnReset() override { OnLevel(kSilentLevel); }
  LONG STDMETHODCALLTYPE OnIsIdle() override { return 1; }

  float Level() const { return level_; }
  float Floor() const { return floor_; }
  bool DrawsBorders() const { return drawBorders_; }

 protected:
  AudioLevelDisplayBase() = default;
  // After the floor changed.
  virtual void OnFloorChanged() {}
  // The sunken border over the bounds, when asked for.
  void DrawBorderIfSet(IDrawingSurface* surface);

  long margin_ = 0;  // pixels kept free at the top and the bottom

 private:
  float level_ = kSilentLevel;
  float floor_ = kSilentLevel;
  bool drawBorders_ = false;
};
