/*
 * Plays the audio visualisation manager for two taps and shows a test its use in two ways. Starts,
 * stops, channel counts, labels, tap changes and prefilter bindings leave "Meters." entries in the
 * journal, in call order. The public arrays hold the state by tap: EnableTap and DisableTap write
 * the flag that IsTapEnabled answers from, and RegisterLevelPrefilter stores the pointer.
 */
#pragma once
// A recording audio visualisation manager: the taps it is told to show, the
// level-meter prefilters bound to them, its starts and stops.
#include <string>

#include "Journal.h"
#include "foundation/RefObject.h"
#include "kestrin/AudioMeterFaces.h"

class RecordingMeters final : public RefObject<IKestrinAudioVisualizationManager> {
 public:
  explicit RecordingMeters(Journal& journal) : journal_(journal) {}
  HRESULT STDMETHODCALLTYPE Reserved3() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetFloor(float) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Start() override { return Heard("Start"); }
  HRESULT STDMETHODCALLTYPE Stop() override { return Heard("Stop"); }
  HRESULT STDMETHODCALLTYPE Toggle() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE StopWhenIdle() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ClearClips() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ShowStereoLabels() override { return Heard("ShowStereoLabels"); }
  HRESULT STDMETHODCALLTYPE SetChannelCount(LONG count) override {
    return Heard("SetChannelCount " + std::to_string(count));
  }
  HRESULT STDMETHODCALLTYPE EnableTap(LONG tap) override {
    // The low bit picks the element, so taps 0 and 2 land on 0 and taps 1 and 3 on 1, and no
    // number reaches past the array. The entry keeps the number as given.
    enabled[tap & 1] = true;
    return Heard("EnableTap " + std::to_string(tap));
  }
  HRESULT STDMETHODCALLTYPE DisableTap(LONG tap) override {
    enabled[tap & 1] = false;
    return Heard("DisableTap " + std::to_string(tap));
  }
  LONG STDMETHODCALLTYPE IsTapEnabled(LONG tap) override { return enabled[tap & 1] ? 1 : 0; }
  HRESULT STDMETHODCALLTYPE AddDisplay(IUnknown*, LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Clear() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RegisterLevelPrefilter(IUnknown* prefilter, LONG tap) override {
    registered[tap & 1] = prefilter;
    return Heard("RegisterLevelPrefilter " + std::to_string(tap));
  }
  HRESULT STDMETHODCALLTYPE UnregisterLevelPrefilter(LONG tap) override {
    // Leaves `registered` as it was, so the unbinding shows in the journal alone.
    return Heard("UnregisterLevelPrefilter " + std::to_string(tap));
  }
  HRESULT STDMETHODCALLTYPE ResetDisplays() override { return S_OK; }

  bool enabled[2] = {true, true};
  IUnknown* registered[2] = {};  // not held: compared only

 private:
  HRESULT Heard(const std::string& call) {
    journal_.Add("Meters." + call);
    return S_OK;
  }
  Journal& journal_;
};
