#pragma once
// The audio gain window's manager: shows and hides the window (made by the
// product, window type 8, the first time it is needed), keeps the text of
// its menu item in step, shows the selected job's gain on the slider when
// the product tells it, and writes the gain the user sets back through the
// product (SetAudioGain). Actors find it as "AudioLimiterWindowManager"; it
// registers with the product as "AudioLimiterWindowManagerInterface". GUI
// thread only.
//
// Roles: "AudioLimiterWindow", "AudioLimiterScale", "AudioLimiterSlider",
// "AudioLimiterMenuItem".
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Component.h"
#include "interfaces/ObjectFactory.h"
#include "kestrin/AudioMeterFaces.h"
#include "kestrin/ButtonActorFaces.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/MenuActorFaces.h"
#include "kestrin/ProductFaces.h"
#include "kestrin/WindowActorFaces.h"
#include "kestrin/ShowingWindowManagerFace.h"

class AudioLimiterWindowManager final
    : public AddFaces<AggregatableObject, IKestrinShowingWindowManager, IKestrinControlActor, IKestrinSliderActorClient,
                      IKestrinBasicWindowActorClient, IKestrinMenuActorClient, ISiteInit,
                      IKestrinAudioLimiterWindowManager> {
 public:
  static constexpr char kShowText[] = "Show Audio &Gain Control";
  static constexpr char kHideText[] = "Hide Audio &Gain Control";

  // ISiteInit: keeps the product's gain face and registers with it; the
  // failures as they come.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;

  // IKestrinWindowManager
  HRESULT STDMETHODCALLTYPE RegisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE UnregisterActor(IUnknown* actor, const char* role) override;
  // 5: the product's show (View, Audio Gain).
  HRESULT STDMETHODCALLTYPE ShowManagedWindow(LONG show) override { return ShowWindow(show != 0); }
  LONG STDMETHODCALLTYPE WindowQuery() override { return IsWindowTopmost(); }
  // The window's last activation value (0 without a window).
  ULONG STDMETHODCALLTYPE GetWindowValue() override;

  // IKestrinControlActor: answered, nothing to do.
  HRESULT STDMETHODCALLTYPE Enable(ULONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Show(ULONG) override { return S_OK; }

  // IKestrinSliderActorClient: a move of the "AudioLimiterSlider" by the
  // user becomes the selected jobs' gain.
  HRESULT STDMETHODCALLTYPE TrackingStarted(const char*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ValueChanged(double value, const char* role) override;
  HRESULT STDMETHODCALLTYPE TrackingEnded(const char*) override { return S_OK; }

  // IKestrinBasicWindowActorClient: closing the window resets the menu text
  // and lets it close.
  HRESULT STDMETHODCALLTYPE CloseQuery() override;
  HRESULT STDMETHODCALLTYPE WindowActivated(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE WindowStateChanged(long) override { return S_OK; }

  // IKestrinMenuActorClient: "AudioLimiterMenuItem" shows or hides the window.
  HRESULT STDMETHODCALLTYPE MenuOpening() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE MenuItemChosen(const char* role) override;
  HRESULT STDMETHODCALLTYPE MenuItemToggled(const char*, long) override { return S_OK; }

  // IKestrinAudioLimiterWindowManager
  HRESULT STDMETHODCALLTYPE ShowWindow(BOOL show) override;
  BOOL STDMETHODCALLTYPE IsWindowShown() override;
  BOOL STDMETHODCALLTYPE IsWindowTopmost() override;
  float STDMETHODCALLTYPE GetGain() override { return gain_; }
  HRESULT STDMETHODCALLTYPE SetGain(LONG enabled, float gain) override;
  HRESULT STDMETHODCALLTYPE DisableGain() override { return SetGain(0, 0.0f); }

  long ActorCount() const { return actors_; }

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  HRESULT Keep(IUnknown* actor, const char* role, bool registering);
  // The window through the product, when no window actor is attached.
  void OpenWindowIfMissing();
  void SetMenuText(bool shown);

  InterfacePtr<IKSOObjectFactory> factory_;
  InterfacePtr<IKestrinAudioGain> product_;
  float gain_ = 0.0f;
  bool updating_ = false;  // the manager itself moves the slider
  InterfacePtr<IKestrinBasicWindowActor> window_;
  InterfacePtr<IKestrinControlActor> scale_;
  InterfacePtr<IKestrinSliderActor> slider_;
  InterfacePtr<IKestrinMenuActor> menu_;
  long actors_ = 0;
};
