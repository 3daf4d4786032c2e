/*
 * Links the audio limiter window, its slider and its menu item to the product's audio gain. Actors
 * arrive by role and are held in Keep, and the window is opened through the product when something
 * needs it and none is registered. SetGain carries a gain to the slider, and ValueChanged carries
 * slider moves to the product. updating_ marks moves the manager makes itself, and ValueChanged
 * tells the product nothing while it is set.
 */
#include "monitoring/AudioLimiterWindowManager.h"

#include "interfaces/WindowFace.h"
#include "kestrin/ProductRegistration.h"
#include "monitoring/ManagerRoles.h"

namespace {

constexpr char kAudioLimiterWindowManagerInterface[] = "AudioLimiterWindowManagerInterface";
constexpr char kAudioLimiterWindowRole[] = "AudioLimiterWindow";
constexpr char kScaleRole[] = "AudioLimiterScale";
constexpr char kSliderRole[] = "AudioLimiterSlider";
constexpr char kMenuRole[] = "AudioLimiterMenuItem";

}  // namespace

void AudioLimiterWindowManager::Shutdown() {
  window_.Release();
  scale_.Release();
  slider_.Release();
  menu_.Release();
  product_.Release();
  factory_.Release();
}

HRESULT AudioLimiterWindowManager::SetSite(IUnknown* context) {
  factory_.Release();
  if (!context) return E_POINTER;
  return RegisterWithProduct(context, static_cast<IKestrinAudioLimiterWindowManager*>(this), kAudioLimiterWindowManagerInterface,
                             factory_, product_);
}

HRESULT AudioLimiterWindowManager::RegisterActor(IUnknown* actor, const char* role) {
  if (!actor) return E_FAIL;
  return Keep(actor, role, true);
}

HRESULT AudioLimiterWindowManager::UnregisterActor(IUnknown* actor, const char* role) {
  return Keep(actor, role, false);
}

HRESULT AudioLimiterWindowManager::Keep(IUnknown* actor, const char* role, bool registering) {
  if (IsRole(role, kAudioLimiterWindowRole)) {
    KeepActorFace(window_, actor, registering);
  } else if (IsRole(role, kScaleRole)) {
    KeepActorFace(scale_, actor, registering);
  } else if (IsRole(role, kSliderRole)) {
    KeepActorFace(slider_, actor, registering);
    // Its start at 0 is the manager's own move, not the user's gain.
    updating_ = true;
    if (slider_.IsSet()) slider_->SetValue(0.0);
    updating_ = false;
  } else if (IsRole(role, kMenuRole)) {
    KeepActorFace(menu_, actor, registering);
  }
  // Counts every call, also for roles not held above, so registrations and removals must come in
  // pairs for the number to return to its start.
  actors_ += registering ? 1 : -1;
  return S_OK;
}

void AudioLimiterWindowManager::OpenWindowIfMissing() {
  // Reports nothing about success, so callers test the actor they need again afterwards.
  if (!window_.IsSet() && product_.IsSet()) product_->OpenWindow(kWindowAudioLimiter);
}

void AudioLimiterWindowManager::SetMenuText(bool shown) {
  if (menu_.IsSet()) menu_->SetMenuItemText(kMenuRole, shown ? kHideText : kShowText);
}

HRESULT AudioLimiterWindowManager::ShowWindow(BOOL show) {
  OpenWindowIfMissing();
  if (window_.IsSet()) window_->ShowWindow(show);
  SetMenuText(show != FALSE);
  return S_OK;
}

BOOL AudioLimiterWindowManager::IsWindowShown() {
  InterfacePtr<IWindow> window;
  InterfacePtr<IOstrelComponent> component;
  // Each step uses the result of the one before, and any failure counts as not shown.
  return window_.IsSet() && SUCCEEDED(window_->GetWindow(window.Receive())) && window.IsSet() &&
         SUCCEEDED(component.QueryFrom(window.Get())) && component->IsShown();
}

BOOL AudioLimiterWindowManager::IsWindowTopmost() { return window_.IsSet() && window_->IsTopmostWindow(); }

ULONG AudioLimiterWindowManager::GetWindowValue() {
  return window_.IsSet() ? static_cast<ULONG>(window_->GetActivationValue()) : 0;
}

HRESULT AudioLimiterWindowManager::SetGain(LONG enabled, float gain) {
  updating_ = true;
  OpenWindowIfMissing();
  // Without a slider the gain is dropped, since gain_ is not set here.
  if (slider_.IsSet()) {
    slider_->SetValue(gain);
    slider_->Enable(enabled != 0 ? 1 : 0);
  }
  updating_ = false;
  return S_OK;
}

HRESULT AudioLimiterWindowManager::ValueChanged(double value, const char* role) {
  if (!IsRole(role, kSliderRole)) return S_OK;
  // Recorded for the manager's own moves too; only the call to the product depends on updating_.
  gain_ = static_cast<float>(value);
  if (product_.IsSet() && !updating_) product_->SetAudioGain(1, gain_);
  return S_OK;
}

HRESULT AudioLimiterWindowManager::CloseQuery() {
  SetMenuText(false);
  return S_OK;  // kept hidden: the product opens the window type only once
}

HRESULT AudioLimiterWindowManager::MenuItemChosen(const char* role) {
  OpenWindowIfMissing();
  // The choice flips what the window itself reports, not a remembered state, and ShowWindow then
  // sets the matching menu text.
  if (IsRole(role, kMenuRole)) ShowWindow(!IsWindowShown());
  return S_OK;
}
