/*
 * Runs a push button that reports presses, releases and activations to its listeners. The base
 * class tracks the mouse and key state, and the handlers here act on its result. A pointer that
 * leaves during a press sends a release and one that returns sends a new press, so what listeners
 * hear follows the depressed look. A mouse release over the button, or a key release the base
 * accepts, ends in Activate.
 */
#include "controls/buttons/PushButton.h"

#include "core/components/EventFunctors.h"
#include "core/components/SiteLookups.h"
#include <cstring>

PushButton::PushButton() {
  SetPrimaryImageAttribute("enabledimg", kRegisterImage, true);
}

HRESULT PushButton::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  ReadFocusable(element);
  ReadEnabledTooltips(element);
  const HRESULT hr = ImageButtonBase::Configure(element);
  if (FAILED(hr)) return hr;

  AttributeReader reader = GetAttributeReader(element);
  // Reset first, so that a missing or unknown style gives the plain one even when Configure runs
  // again. The comparison ignores case: "Cancel" gives kPushButtonCancel.
  style_ = kPushButtonPlain;
  ShortString style;
  if (reader.ReadString("style", &style, false)) {
    if (_stricmp(style.c_str(), "default") == 0) style_ = kPushButtonDefault;
    if (_stricmp(style.c_str(), "cancel") == 0) style_ = kPushButtonCancel;
  }
  states_.Read(*this, element);
  cursor_ = ReadCursorAttribute(site(), element, "cursor");
  depressedTextOffset_ = ReadOffset(element, "depressedtextoffset");
  return hr;
}

HRESULT PushButton::Activate() {
  if (!IsEffectivelyEnabled() || !IsShown()) return E_FAIL;
  ActivateFunctor activated(static_cast<IActivatable*>(this));
  NotifyListeners(activated);
  return S_OK;
}

HRESULT PushButton::SetMnemonic(long index) {
  mnemonic_ = index;
  return S_OK;
}

HRESULT PushButton::SetStyle(long style) {
  style_ = style;
  return S_OK;
}

void PushButton::SendPressed() {
  ButtonDownFunctor pressed(Identity());
  NotifyListeners(pressed);
}

void PushButton::SendReleased() {
  ButtonUpFunctor released(Identity());
  NotifyListeners(released);
}

HRESULT PushButton::OnButtonDown(const MouseEvent* event) {
  const HRESULT hr = ImageButtonBase::OnButtonDown(event);
  if (SUCCEEDED(hr)) SendPressed();
  return hr;
}

HRESULT PushButton::OnButtonUp(const MouseEvent* event) {
  const HRESULT hr = ImageButtonBase::OnButtonUp(event);
  // After a press, a drag off the button and a release there, OnMouseLeave has already sent the
  // release and the pointer is no longer over the button, so neither a second release nor an
  // activation follows.
  if (SUCCEEDED(hr) && IsMouseOver()) {
    SendReleased();
    Activate();
  }
  return hr;
}

HRESULT PushButton::OnMouseEnter(const MouseEvent* event) {
  const HRESULT hr = ImageButtonBase::OnMouseEnter(event);
  // The pointer came back while the press is held.
  if (IsMouseOver() && IsMousePressed()) SendPressed();
  if (cursor_ != -1 && IsEffectivelyEnabled()) {
    // Destroys the old cursor object before the new one is made; assignment alone would construct
    // the new one first and destroy the old one after it.
    activeCursor_.reset();
    activeCursor_ = std::make_unique<ScopedCursor>(site(), 0, cursor_);
  }
  return hr;
}

HRESULT PushButton::OnMouseLeave(const MouseEvent* event) {
  // Read before the base call, which may change the hover state.
  const bool wasOver = IsMouseOver();
  const HRESULT hr = ImageButtonBase::OnMouseLeave(event);
  if (wasOver && IsMousePressed()) SendReleased();
  activeCursor_.reset();
  return hr;
}

HRESULT PushButton::OnKeyDown(const KeyEvent* key) {
  if (!key) return E_INVALIDARG;
  return IsActivationKey(*key) ? ImageButtonBase::OnKeyDown(key) : E_FAIL;
}

HRESULT PushButton::OnKeyUp(const KeyEvent* key) {
  const HRESULT hr = ImageButtonBase::OnKeyUp(key);
  if (SUCCEEDED(hr)) Activate();
  return hr;
}

long* PushButton::ImageField(const char* name) { return states_.Field(name); }

bool PushButton::HoldsImage(long imageId) const {
  return states_.Holds(imageId) || ImageButtonBase::HoldsImage(imageId);
}

long* PushButton::CurrentImageField() {
  if (!IsEffectivelyEnabled()) return &states_.disabled;
  // A held mouse press shows only while the pointer is on the button, and a held key only while
  // the button has the focus.
  const bool pressed = (IsMouseOver() && IsMousePressed()) || (VisualComponent::HasFocus() && IsKeyPressed());
  if (pressed) return &states_.depressed;
  if (IsMouseOver()) return &states_.mouseOver;
  return &states_.enabled;
}

HRESULT PushButton::DrawButton(IDrawingSurface* surface, const RECT& rect) {
  // A key press shows the depressed image but leaves the label in place.
  const POINT offset = IsMouseOver() && IsMousePressed() ? depressedTextOffset_ : POINT{0, 0};
  DrawImageAndLabel(surface, rect, CurrentImage(), offset, kImageFills, mnemonic_);
  return S_OK;
}
