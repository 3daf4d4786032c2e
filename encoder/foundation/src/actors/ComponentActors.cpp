/*
 * Implements the actors for images, link buttons and progress bars, each passing its manager's
 * calls to faces queried from the control. The faces are optional when a control is taken, so
 * attaching succeeds without them. Later, enable and show calls quietly succeed without a
 * component, while image and progress calls return E_FAIL without their face.
 */
#include "kestrin/ComponentActors.h"

#include "core/components/SiteLookups.h"
#include "foundation/UrlLauncher.h"

namespace {
// The manager's enable and show flags arrive in the low byte.
bool LowByte(ULONG flag) { return static_cast<BYTE>(flag) != 0; }
}  // namespace

// --- StaticImageActor

HRESULT StaticImageActor::TakeControl(IUnknown* control, IKSOXmlElement*) {
  // The two queries are independent and their results are not looked at, so an image without a
  // component face can still change its picture.
  if (!control) return S_OK;
  image_.QueryFrom(control);
  component_.QueryFrom(control);
  return S_OK;
}

void StaticImageActor::DropControl() {
  image_.Release();
  component_.Release();
}

HRESULT StaticImageActor::SetImageByName(const char* name) {
  if (!image_.IsSet()) return E_FAIL;
  return image_->SetImage(FindImageByName(Context(), name));
}

HRESULT StaticImageActor::GetBackgroundColor(COLORREF* colour) {
  return image_.IsSet() ? image_->GetBackgroundColor(colour) : E_FAIL;
}

HRESULT StaticImageActor::SetBackgroundColor(COLORREF colour) {
  return image_.IsSet() ? image_->SetBackgroundColor(colour) : E_FAIL;
}

// Takes the whole flag where Show takes the low byte: 0x100 is passed on as non-zero here but
// hides the image there.
HRESULT StaticImageActor::ShowWhole(ULONG flag) {
  if (component_.IsSet()) component_->SetVisible(static_cast<BOOL>(flag));
  return S_OK;
}

HRESULT StaticImageActor::Enable(ULONG flag) {
  if (component_.IsSet()) component_->SetEnabled(LowByte(flag));
  return S_OK;
}

HRESULT StaticImageActor::Show(ULONG flag) {
  if (component_.IsSet()) component_->SetVisible(LowByte(flag));
  return S_OK;
}

// --- UrlButtonActor

HRESULT UrlButtonActor::InnerQueryInterface(REFIID iid, void** out) {
  if (out && IsEqualIID(iid, IID_IKestrinControlActor)) return Answer(static_cast<IKestrinUrlButtonActor*>(this), out);
  return ManagedActor::InnerQueryInterface(iid, out);
}

HRESULT UrlButtonActor::TakeControl(IUnknown* control, IKSOXmlElement* element) {
  // Cleared before reading, so an address from an earlier control does not stay behind if the
  // element supplies none.
  url_.clear();
  ReadElementText(element, "url", &url_);
  void* face = nullptr;
  if (control && SUCCEEDED(control->QueryInterface(IID_IOstrelComponentEx, &face))) {
    control_ = InterfacePtr<IOstrelComponent>::Adopt(static_cast<IOstrelComponent*>(face));
  }
  return S_OK;
}

HRESULT UrlButtonActor::Enable(ULONG flag) {
  if (control_.IsSet()) control_->SetEnabled(LowByte(flag));
  return S_OK;
}

HRESULT UrlButtonActor::Show(ULONG flag) {
  if (control_.IsSet()) control_->SetVisible(LowByte(flag));
  return S_OK;
}

HRESULT UrlButtonActor::SetUrl(const char* url) {
  // A null address is stored as an empty one, which turns off the browser launch in Activated.
  url_ = url ? url : "";
  return S_OK;
}

HRESULT UrlButtonActor::Activated(IUnknown* sender) {
  // The browser is opened before the manager hears of the click. The launch's result is not looked
  // at; the caller gets the client's result, or S_OK without a client.
  if (!url_.empty()) OpenInDefaultBrowser(url_.c_str());
  IKestrinButtonActorClient* client = ManagerClient<IKestrinButtonActorClient>();
  return client ? client->ButtonClicked(sender, Role()) : S_OK;
}

// --- ProgressBarActor

HRESULT ProgressBarActor::TakeControl(IUnknown* control, IKSOXmlElement* element) {
  if (control) value_.QueryFrom(control);
  // The base's result is the one returned, so a missing value face does not fail the attachment;
  // it shows up later as E_FAIL from SetProgress.
  return ComponentActorBase::TakeControl(control, element);
}

void ProgressBarActor::DropControl() {
  value_.Release();
  ComponentActorBase::DropControl();
}

HRESULT ProgressBarActor::SetProgress(double value) {
  return value_.IsSet() ? value_->SetValue(value) : E_FAIL;
}
