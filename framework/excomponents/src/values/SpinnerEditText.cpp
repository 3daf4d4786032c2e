/*
 * Joins a spinner and an edit box so that both show one number. The spinner holds the value;
 * ShowValue writes it to the edit box as text, and TakeText reads typed text back. Configure finds
 * the two children, listens to both and registers for keys, and Shutdown undoes this. The showing_
 * flag keeps the two directions from feeding each other.
 */
#include "excomponents/values/SpinnerEditText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "controls/common/WeakListener.h"
#include "core/com/FaceOf.h"
#include "core/text/TextFunctions.h"
#include "core/components/SiteLookups.h"
#include "excomponents/elements/ElementHelpers.h"
#include "interfaces/FocusManager.h"
#include "interfaces/HostServices.h"

void SpinnerEditText::Shutdown() {
  // Must come before the children are released, because removing the listener goes through them.
  StopListening();
  spinner_.Release();
  edit_.Release();
  AreaBase::Shutdown();
}

// A set listener_ marks that Configure got as far as listening, so repeated calls and a failed
// Configure pass through harmlessly. Detach comes after the removals and severs the listener from
// this component, even if someone still holds it.
void SpinnerEditText::StopListening() {
  if (!listener_.IsSet()) return;
  InterfacePtr<IFocusManager> focus;
  if (SUCCEEDED(CreateSiteObject(site(), IID_IHostServices, focus.Receive()))) focus->RemoveKeyHandler(listener_.Get());
  for (IUnknown* child : {static_cast<IUnknown*>(spinner_.Get()), static_cast<IUnknown*>(edit_.Get())}) {
    if (const auto source = FaceOf<IEventSource>(child); source.IsSet()) source->RemoveListener(listener_.Get());
  }
  WeakListener::Detach(listener_.Get());
  listener_.Release();
}

HRESULT SpinnerEditText::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  // The limits are lifted before the children are created from these elements, so that LayOut can
  // squeeze or stretch them freely.
  for (const NamedChildElement& child : ChildElementsOf(element)) {
    if (FAILED(child.element->SetAttributeString("minsize", "0,0")) ||
        FAILED(child.element->SetAttributeString("maxsize", "65000,65000"))) {
      return E_INVALIDARG;
    }
  }
  HRESULT hr = AreaBase::Configure(element);
  if (FAILED(hr)) return hr;
  if (FAILED(hr = CreateChildren(element, 0))) return hr;
  // Children are recognised by interface, not by name or order. If several match, the last one
  // wins; without both kinds Configure fails.
  for (const auto& child : ChildrenAs<IUnknown>()) {
    if (const auto spinner = FaceOf<IValueControl>(child.Get()); spinner.IsSet()) spinner_ = spinner;
    if (const auto edit = FaceOf<IEditText>(child.Get()); edit.IsSet()) edit_ = edit;
  }
  if (!spinner_.IsSet() || !edit_.IsSet()) return E_INVALIDARG;
  // The natural size has to be read before the first LayOut, which may change it.
  if (const auto spinner = FaceOf<IOstrelComponent>(spinner_.Get()); spinner.IsSet()) spinner->GetSize(&spinnerSize_);
  // The children hold their listeners; the component holds its children.
  listener_ = WeakListener::For(Identity());
  for (IUnknown* child : {static_cast<IUnknown*>(spinner_.Get()), static_cast<IUnknown*>(edit_.Get())}) {
    if (const auto source = FaceOf<IEventSource>(child); source.IsSet()) source->AddListener(listener_.Get());
  }
  InterfacePtr<IFocusManager> focus;
  if (SUCCEEDED(CreateSiteObject(site(), IID_IHostServices, focus.Receive()))) focus->AddKeyHandler(listener_.Get());
  LayOut();
  ShowValue();
  return S_OK;
}

// The spinner sits at the right and the edit box gets the rest. At width 100 with a 20-wide
// spinner, the edit box spans 0 to 80; at width 15 the spinner gets all 15 and the edit box none.
// Negative sizes are clamped to zero.
HRESULT SpinnerEditText::LayOut() {
  SIZE size{};
  GetSize(&size);
  // The spinner keeps its natural width while there is room for it; a
  // width it was squeezed to before is not taken for natural.
  const long spinner = std::min(size.cx, spinnerSize_.cx);
  const long height = std::max(0L, size.cy);
  if (const auto part = FaceOf<IOstrelComponent>(spinner_.Get()); part.IsSet()) {
    part->SetBounds({std::max(0L, size.cx - spinner), 0}, {std::max(0L, spinner), height});
  }
  if (const auto part = FaceOf<IOstrelComponent>(edit_.Get()); part.IsSet()) {
    part->SetBounds({0, 0}, {std::max(0L, size.cx - spinner), height});
  }
  return S_OK;
}

// The requested size is applied and then LayOut places both parts again, so the spinner and edit
// box end with the bounds computed there.
HRESULT SpinnerEditText::ChildSizeRequested(IUnknown* child, SIZE size) {
  const auto component = FaceOf<IOstrelComponent>(child);
  if (!component.IsSet()) return E_INVALIDARG;
  component->SetSize(size);
  return LayOut();
}

HRESULT SpinnerEditText::ShowValue() {
  if (!spinner_.IsSet() || !edit_.IsSet()) return E_FAIL;
  char text[64];
  // %g keeps six significant digits: 1234567 appears as 1.23457e+06.
  std::snprintf(text, sizeof(text), "%g", spinner_->GetValue());
  InterfacePtr<ITextObject> shown;
  HRESULT hr = CreateTextFromString(text, shown.Receive());
  if (FAILED(hr)) return hr;
  showing_ = true;
  hr = edit_->SetText(shown.Get());
  showing_ = false;
  return hr;
}

// strtod reads the leading number: "12abc" gives 12, and text without a number gives 0.
void SpinnerEditText::TakeText() {
  if (!spinner_.IsSet() || !edit_.IsSet()) return;
  InterfacePtr<ITextObject> text;
  ShortString chars;
  if (FAILED(edit_->GetText(text.Receive())) || FAILED(TextToShortString(text.Get(), chars))) return;
  spinner_->SetValue(std::strtod(chars.c_str(), nullptr));
}

HRESULT SpinnerEditText::TextChanged(IUnknown*) {
  // The value's own text, written back, would round it to six digits.
  if (!showing_) TakeText();
  return S_OK;
}

// Taking the text and writing the value back replaces what was typed with what the spinner
// accepted.
HRESULT SpinnerEditText::FocusLost(IFocusable*) {
  TakeText();
  return ShowValue();
}

HRESULT SpinnerEditText::AcceptStepKey(const KeyEvent* key) {
  if (!key) return E_INVALIDARG;
  return key->code == kKeyUp || key->code == kKeyDown ? S_OK : E_FAIL;
}

HRESULT SpinnerEditText::OnKeyDown(const KeyEvent* key) {
  const HRESULT accepted = AcceptStepKey(key);
  if (FAILED(accepted) || !spinner_.IsSet() || !edit_.IsSet()) return accepted;
  const double value = spinner_->GetValue();
  spinner_->SetValue(key->code == kKeyUp ? value + 1.0 : value - 1.0);
  // The value is read again because the spinner may have refused or limited the step; if it did
  // not move, the text is left alone.
  return spinner_->GetValue() != value ? ShowValue() : S_OK;
}

// Key-downs reach this through the focus manager, so it claims a step key only while the edit box
// has the focus. It then returns S_OK even if the value could not move; otherwise E_FAIL declines
// the key.
HRESULT SpinnerEditText::HandleKey(const KeyEvent* key) {
  if (!key || !(key->flags & kKeyFlagDown) || FAILED(AcceptStepKey(key))) return E_FAIL;
  const auto edit = FaceOf<IFocusable>(edit_.Get());
  if (!edit.IsSet() || !edit->HasFocus()) return E_FAIL;
  OnKeyDown(key);
  return S_OK;
}
