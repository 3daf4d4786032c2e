/*
 * Runs the window where the user picks an audio device, a video device or both, and hands them to
 * the product as a capture source. Controls arrive through RegisterActor by role name, and their
 * later reports update audio_ and video_, one record per medium. UpdateAvailability sets the ticks
 * from the device lists, and UpdateOk then works out whether the OK button may be used, so they
 * run in that order. Accept sends the ticked devices with the source name and duration, then hides
 * the window.
 */
#include "mainwindow/AddCaptureInputWindowManager.h"

#include <cstring>

#include "kestrin/ManagerHostFace.h"
#include "kestrin/ProductFaces.h"
#include "kestrin/ProductRegistration.h"
#include "kestrin/RoleNames.h"

namespace {

template <class Face>
bool KeepAs(IUnknown* actor, InterfacePtr<Face>* kept) {
  kept->Release();
  return SUCCEEDED(kept->QueryFrom(actor));
}

}  // namespace

void AddCaptureInputWindowManager::Shutdown() {
  audio_ = Kind();
  video_ = Kind();
  sourceName_.Release();
  liveDuration_.Release();
  window_.Release();
  okay_.Release();
  sourceText_.Release();
  capture_.Release();
  product_.Release();
}

// Each step runs only if the one before succeeded. Registration comes last, so the product learns
// of this manager only once capture_ and product_ are set.
HRESULT AddCaptureInputWindowManager::SetSite(IUnknown* context) {
  InterfacePtr<IKSOObjectFactory> factory;
  if (!context || FAILED(factory.QueryFrom(context))) return E_FAIL;
  InterfacePtr<IUnknown> made;
  InterfacePtr<IKestrinManagerHost> host;
  HRESULT hr = FindRunningProduct(factory.Get(), made);
  if (SUCCEEDED(hr)) hr = capture_.QueryFrom(made.Get());
  if (SUCCEEDED(hr)) hr = product_.QueryFrom(made.Get());
  if (SUCCEEDED(hr)) hr = host.QueryFrom(made.Get());
  if (SUCCEEDED(hr)) hr = host->RegisterManager(static_cast<IKestrinWindowManager*>(this), "AddCaptureInputWindowManager");
  return hr;
}

HRESULT AddCaptureInputWindowManager::GetJobFactory(IKVJobFactory** factory) {
  if (!factory) return E_POINTER;
  *factory = nullptr;
  return product_.IsSet() ? product_->GetJobFactory(factory) : E_FAIL;
}

// The drop-down and the check box of one medium share a record. Other roles give null, so callers
// check the role first or test the result.
AddCaptureInputWindowManager::Kind* AddCaptureInputWindowManager::KindOf(const char* role) {
  if (IsRole(role, "AudioDeviceDropDown") || IsRole(role, "AudioDeviceCheckBox")) return &audio_;
  if (IsRole(role, "VideoDeviceDropDown") || IsRole(role, "VideoDeviceCheckBox")) return &video_;
  return nullptr;
}

HRESULT AddCaptureInputWindowManager::RegisterActor(IUnknown* actor, const char* role) {
  if (!actor || !role) return E_FAIL;
  bool kept = false;
  if (IsRole(role, "AudioDeviceDropDown")) {
    audio_.list.Release();
    // Both lists are kept in the same pointer type and differ only by interface id, so the id is
    // passed explicitly instead of going through KeepAs.
    kept = SUCCEEDED(actor->QueryInterface(IID_IKestrinAudioCaptureDeviceList,
                                           reinterpret_cast<void**>(audio_.list.Receive())));
  } else if (IsRole(role, "VideoDeviceDropDown")) {
    video_.list.Release();
    kept = SUCCEEDED(actor->QueryInterface(IID_IKestrinVideoCaptureDeviceList,
                                           reinterpret_cast<void**>(video_.list.Receive())));
  } else if (Kind* kind = KindOf(role)) {
    // The drop-down roles were handled above, so only the two check box roles get here.
    kept = KeepAs(actor, &kind->box);
  } else if (IsRole(role, "SourceNameEdit")) {
    kept = KeepAs(actor, &sourceName_);
  } else if (IsRole(role, "editLiveDuration")) {
    kept = KeepAs(actor, &liveDuration_);
  } else if (IsRole(role, "BaseWindow")) {
    kept = KeepAs(actor, &window_);
  } else if (IsRole(role, "okay")) {
    kept = KeepAs(actor, &okay_);
  }
  // An unknown role and a control without the needed interface both end here, before any state is
  // recalculated.
  if (!kept) return E_FAIL;
  UpdateAvailability();
  UpdateOk();
  return S_OK;
}

HRESULT AddCaptureInputWindowManager::UnregisterActor(IUnknown*, const char* role) {
  if (IsRole(role, "AudioDeviceDropDown")) audio_.list.Release();
  if (IsRole(role, "VideoDeviceDropDown")) video_.list.Release();
  if (IsRole(role, "AudioDeviceCheckBox")) audio_.box.Release();
  if (IsRole(role, "VideoDeviceCheckBox")) video_.box.Release();
  if (IsRole(role, "SourceNameEdit")) sourceName_.Release();
  if (IsRole(role, "editLiveDuration")) liveDuration_.Release();
  if (IsRole(role, "BaseWindow")) window_.Release();
  if (IsRole(role, "okay")) okay_.Release();
  return S_OK;
}

void AddCaptureInputWindowManager::UpdateAvailability() {
  for (Kind* kind : {&audio_, &video_}) {
    // "None" alone is no device.
    const bool available = kind->list.IsSet() && kind->list->GetItemCount() > 1;
    // The tick is reset only when availability changes or no box is registered. If a list grows
    // from 1 row to 3, its box becomes ticked; if the user then clears it, later refreshes leave
    // it clear.
    if (available != kind->available || !kind->box.IsSet()) {
      kind->available = available;
      kind->checked = available;
    }
    if (kind->box.IsSet()) kind->box->SetState(kind->checked ? 1 : 0);
  }
}

void AddCaptureInputWindowManager::UpdateOk() {
  // Row 0 is "None", so a ticked kind counts only from row 1 on. One ready kind is enough: audio
  // ticked at row 2 enables OK with video unticked.
  const auto ready = [](const Kind& kind) { return kind.checked && kind.index > 0; };
  okEnabled_ = ready(audio_) || ready(video_);
  if (okay_.IsSet()) okay_->Enable(okEnabled_ ? 1 : 0);
}

HRESULT AddCaptureInputWindowManager::ShowWindow() {
  UpdateAvailability();
  UpdateOk();
  return window_.IsSet() ? window_->ShowWindow(TRUE) : E_FAIL;
}

HRESULT AddCaptureInputWindowManager::SelectionChanged(const char* role, long index, ITextObject* device) {
  if (!IsRole(role, "AudioDeviceDropDown") && !IsRole(role, "VideoDeviceDropDown")) return S_OK;
  Kind* kind = KindOf(role);
  kind->index = index;
  // Row 0 or a negative index stores no device, whatever text came with the report.
  kind->device = InterfacePtr<ITextObject>(index > 0 ? device : nullptr);
  UpdateOk();
  return S_OK;
}

HRESULT AddCaptureInputWindowManager::StateChanged(long state, const char* role) {
  if (!IsRole(role, "AudioDeviceCheckBox") && !IsRole(role, "VideoDeviceCheckBox")) return S_OK;
  // Only the low byte of the state counts, so 1 is ticked and 0 is not.
  KindOf(role)->checked = static_cast<BYTE>(state) != 0;
  UpdateOk();
  return S_OK;
}

HRESULT AddCaptureInputWindowManager::TextChanged(ITextObject* text, const char* role) {
  // The latest text object is kept here for Accept, whereas the duration is read from its control
  // only at that point.
  if (IsRole(role, "SourceNameEdit")) sourceText_ = InterfacePtr<ITextObject>(text);
  return S_OK;
}

HRESULT AddCaptureInputWindowManager::ButtonClicked(IUnknown*, const char* role) {
  // okEnabled_ is tested again here, so a click reported while OK is disabled does nothing.
  if (IsRole(role, "okay") && okEnabled_) Accept();
  return S_OK;
}

void AddCaptureInputWindowManager::Accept() {
  InterfacePtr<ITextObject> duration;
  if (liveDuration_.IsSet()) liveDuration_->GetText(duration.Receive());
  // Only a ticked kind's device is used.
  ITextObject* video = video_.checked ? video_.device.Get() : nullptr;
  ITextObject* audio = audio_.checked ? audio_.device.Get() : nullptr;
  // Either device may be null: when its box is clear, or when its box is ticked but the list
  // stands on "None".
  if (capture_.IsSet()) capture_->AddCaptureSource(sourceText_.Get(), video, audio, duration.Get());
  if (window_.IsSet()) window_->ShowWindow(FALSE);
}
