/*
 * Connects the audio limiter window's controls to the product's audio gain. SetSite binds the
 * product and registers the manager with it; actors then arrive by role through RegisterActor and
 * are kept in one slot per role. Slider moves reach the product through ValueChanged, while
 * SetGain carries a gain the other way, into the slider. Both directions share updating_, which
 * tells the manager's own slider moves from the user's.
 */
#include "monitoring/AudioLimiterWindowManager.h"

#include <cstring>

#include "interfaces/WindowFace.h"
#include "kestrin/ManagerHostFace.h"

namespace {

constexpr char kRegistrationName[] = "AudioLimiterWindowManagerInterface";
constexpr char kWindowRole[] = "AudioLimiterWindow";
constexpr char kScaleRole[] = "AudioLimiterScale";
constexpr char kSliderRole[] = "AudioLimiterSlider";
constexpr char kMenuRole[] = "AudioLimiterMenuItem";

bool Is(const char* role, const char* name) { return role && std::strcmp(role, name) == 0; }

// The old reference is dropped before the new query, so a slot never keeps an earlier actor. When
// unregistering, the slot is emptied whichever actor is passed.
template <class Face>
void Hold(InterfacePtr<Face>& slot, IUnknown* actor, bool registering) {
  slot.Release();
  if (registering && actor) slot.QueryFrom(actor);
}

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
  HRESULT hr = factory_.QueryFrom(context);
  if (FAILED(hr)) return hr;
  InterfacePtr<IUnknown> product;
  InterfacePtr<IKestrinManagerHost> host;
  hr = factory_->CreateInstance(CLSID_KestrinProduct, product.Receive());
  if (SUCCEEDED(hr)) hr = product_.QueryFrom(product.Get());
  if (SUCCEEDED(hr)) hr = host.QueryFrom(product.Get());
  // Registration comes last, after product_ is bound, and is skipped if an earlier step failed;
  // the first failure is what the caller gets.
  if (SUCCEEDED(hr)) {
    hr = host->RegisterManager(static_cast<IKestrinAudioLimiterWindowManager*>(this), kRegistrationName);
  }
  return hr;
}

HRESULT AudioLimiterWindowManager::RegisterActor(IUnknown* actor, const char* role) {
  if (!actor) return E_FAIL;
  return Keep(actor, role, true);
}

HRESULT AudioLimiterWindowManager::UnregisterActor(IUnknown* actor, const char* role) {
  return Keep(actor, role, false);
}

// A role that matches no slot is still counted in actors_ and answered with S_OK.
HRESULT AudioLimiterWindowManager::Keep(IUnknown* actor, const char* role, bool registering) {
  if (Is(role, kWindowRole)) {
    Hold(window_, actor, registering);
  } else if (Is(role, kScaleRole)) {
    Hold(scale_, actor, registering);
  } else if (Is(role, kSliderRole)) {
    Hold(slider_, actor, registering);
    // Its start at 0 is the manager's own move, not the user's gain.
    updating_ = true;
    if (slider_.IsSet()) slider_->SetValue(0.0);
    updating_ = false;
  } else if (Is(role, kMenuRole)) {
    Hold(menu_, actor, registering);
  }
  actors_ += registering ? 1 : -1;
  return S_OK;
}

void AudioLimiterWindowManager::OpenWindowIfMissing() {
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

// Each step guards the next: with no window actor, window or component face, the answer is FALSE.
BOOL AudioLimiterWindowManager::IsWindowShown() {
  InterfacePtr<IWindow> window;
  InterfacePtr<IOstrelComponent> component;
  return window_.IsSet() && SUCCEEDED(window_->GetWindow(window.Receive())) && window.IsSet() &&
         SUCCEEDED(component.QueryFrom(window.Get())) && component->IsShown();
}

HRESULT AudioLimiterWindowManager::GetWindowTitle(ITextObject** title) {
  return window_.IsSet() ? window_->GetTitle(title) : E_FAIL;
}

HRESULT AudioLimiterWindowManager::SetGain(LONG enabled, float gain) {
  updating_ = true;
  OpenWindowIfMissing();
  if (slider_.IsSet()) {
    slider_->SetValue(gain);
    slider_->Enable(enabled != 0 ? 1 : 0);
  }
  updating_ = false;
  return S_OK;
}

// gain_ follows every slider report, but the product is told only when updating_ is clear. The
// reset to 0 in Keep, if reported here, thus sets gain_ to 0 without a SetAudioGain call.
HRESULT AudioLimiterWindowManager::ValueChanged(double value, const char* role) {
  if (!Is(role, kSliderRole)) return S_OK;
  gain_ = static_cast<float>(value);
  if (product_.IsSet() && !updating_) product_->SetAudioGain(1, gain_);
  return S_OK;
}

// The failure result does not hold the window open, so only the menu text has to change here, back
// to the one that offers showing.
HRESULT AudioLimiterWindowManager::CloseQuery() {
  SetMenuText(false);
  return E_FAIL;
}

HRESULT AudioLimiterWindowManager::MenuItemChosen(const char* role) {
  OpenWindowIfMissing();
  if (Is(role, kMenuRole)) ShowWindow(!IsWindowShown());
  return S_OK;
}
