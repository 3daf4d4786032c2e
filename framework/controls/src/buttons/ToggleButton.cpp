/*
 * Runs a two-state button, including the check box and radio button looks. Configure reads the
 * attributes and sets the first state, and LoadPrimaryImage fills the images for on and off. Mouse
 * and key releases go to ChangeState, which refuses to switch a hidden or disabled button and
 * notifies listeners, while SetState changes the state, redraws and refreshes the tooltip without
 * notifying. CurrentImageField and DrawButton choose the image and the label offset from the
 * state, the hover and the press.
 */
#include "controls/buttons/ToggleButton.h"

#include <cstring>

#include "core/attributes/ElementNames.h"
#include "core/components/EventFunctors.h"
#include "core/components/SiteLookups.h"

ToggleButton::ToggleButton() {
  SetPrimaryImageAttribute("enabledoffimg", kRegisterImage, true);
}

HRESULT ToggleButton::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  ReadFocusable(element);
  // The element name chooses the look: a check box and a radio button show
  // their image at the left, the others fill the button with it.
  const std::string name = FrameworkLocalName(element);
  fillsButton_ = name != "checkbox" && name != "radiobutton";
  for (const char* tooltip : {"enabledontooltip", "enabledofftooltip", "disabledontooltip", "disabledofftooltip"}) {
    if (tooltips().ReadTooltip(element, tooltip) == S_FALSE) ReportTextCut(tooltip);
  }
  const HRESULT hr = ImageButtonBase::Configure(element);
  if (FAILED(hr)) return hr;

  AttributeReader reader = GetAttributeReader(element);
  BOOL initial = FALSE;
  reader.ReadBool("initialstate", &initial, false);
  // SetState rather than ChangeState, so listeners hear nothing of the initial state and a
  // disabled button can still start as on.
  SetState(initial);
  cursor_ = ReadCursorAttribute(site(), element, "cursor");
  depressedTextOffset_ = ReadOffset(element, "depressedtextoffset");
  onTextOffset_ = ReadOffset(element, "ontextoffset");
  return hr;
}

HRESULT ToggleButton::LoadPrimaryImage() {
  const HRESULT hr = ImageButtonBase::LoadPrimaryImage();
  if (FAILED(hr)) return hr;
  IKSOXmlElement* own = element();
  // The two enabled images are stored before the others because they are the defaults below:
  // without "mouseoveroffimg", the hover image for off is the enabled off image.
  enabledOffImage_ = GetPrimaryImage();
  if (own->HasAttribute("enabledonimg") != S_OK) {
    // Reported as required, but the button still works with its off images.
    const std::string text = "control " + ElementTypeName(own) + " is missing required attribute: ";
    ReportError(text.c_str(), "enabledonimg");
  }
  enabledOnImage_ = UseImageAttribute(own, "enabledonimg", -1, kRegisterImage);
  disabledOnImage_ = UseImageAttribute(own, "disabledonimg", enabledOnImage_, kRegisterImage);
  disabledOffImage_ = UseImageAttribute(own, "disabledoffimg", enabledOffImage_, kRegisterImage);
  mouseOverOnImage_ = UseImageAttribute(own, "mouseoveronimg", enabledOnImage_, kDoNotRegisterImage);
  mouseOverOffImage_ = UseImageAttribute(own, "mouseoveroffimg", enabledOffImage_, kDoNotRegisterImage);
  const long depressed = UseImageAttribute(own, "depressedimg", -1, kRegisterImage);
  // A "depressedimg" serves both states, and the separate on and off attributes are then not read.
  // Without it each state has its own image, falling back to its enabled one.
  if (depressed != -1) {
    depressedOnImage_ = depressed;
    depressedOffImage_ = depressed;
  } else {
    depressedOnImage_ = UseImageAttribute(own, "depressedonimg", enabledOnImage_, kRegisterImage);
    depressedOffImage_ = UseImageAttribute(own, "depressedoffimg", enabledOffImage_, kRegisterImage);
  }
  return hr;
}

HRESULT ToggleButton::GetPreferredSize(SIZE* size) {
  if (!size) return E_INVALIDARG;
  *size = enabledOffImage_ != -1 ? GetImageSize(enabledOffImage_) : SIZE{0, 0};
  // The size comes from the off image in both states, so toggling doesn't change it; without that
  // image it starts at 0 by 0. The label is measured only when the image sits at the left.
  if (!fillsButton_) MeasureLabelWidth(element(), &size->cx);
  return S_OK;
}

HRESULT ToggleButton::SetMnemonic(long index) {
  mnemonic_ = index;
  return S_OK;
}

HRESULT ToggleButton::SetState(long state) {
  // Compares on with off, not the numbers: setting 5 on a button whose state is 1 changes nothing,
  // and state_ stays 1.
  if ((state != 0) != IsOn()) {
    state_ = state;
    Invalidate(0);
  }
  // Runs even without a change, so the tooltip is also refreshed when Configure passes off to a
  // button that is already off.
  RefreshTooltip();
  return S_OK;
}

HRESULT ToggleButton::ChangeState(long state) {
  // An unchanged state succeeds even on a disabled or hidden button, because this test comes
  // before the one that refuses.
  if ((state != 0) == IsOn()) return S_OK;
  if (!IsEffectivelyEnabled() || !IsShown()) return E_FAIL;
  const HRESULT hr = SetState(state);
  if (SUCCEEDED(hr)) {
    ToggleFunctor changed(static_cast<IToggleState*>(this));
    NotifyListeners(changed);
  }
  return hr;
}

HRESULT ToggleButton::OnButtonUp(const MouseEvent* event) {
  const HRESULT hr = ImageButtonBase::OnButtonUp(event);
  // The pointer must still be on the button, so dragging off before letting go leaves the state as
  // it was.
  if (SUCCEEDED(hr) && IsMouseOver()) ChangeState(!IsOn());
  return hr;
}

HRESULT ToggleButton::OnMouseEnter(const MouseEvent* event) {
  const HRESULT hr = ImageButtonBase::OnMouseEnter(event);
  if (cursor_ != -1 && IsEffectivelyEnabled()) {
    activeCursor_.reset();
    activeCursor_ = std::make_unique<ScopedCursor>(site(), 0, cursor_);
  }
  return hr;
}

HRESULT ToggleButton::OnMouseLeave(const MouseEvent* event) {
  const HRESULT hr = ImageButtonBase::OnMouseLeave(event);
  activeCursor_.reset();
  return hr;
}

HRESULT ToggleButton::OnKeyDown(const KeyEvent* key) {
  if (!key) return E_INVALIDARG;
  // Keys other than the space bar don't reach the base, so they can't start a key press here.
  return key->code == ' ' ? ImageButtonBase::OnKeyDown(key) : E_FAIL;
}

HRESULT ToggleButton::OnKeyUp(const KeyEvent* key) {
  const HRESULT hr = ImageButtonBase::OnKeyUp(key);
  if (SUCCEEDED(hr)) ChangeState(!IsOn());
  return hr;
}

long* ToggleButton::ImageField(const char* name) {
  static constexpr struct {
    const char* name;
    long ToggleButton::*field;
  } kImages[] = {{"enabledonimg", &ToggleButton::enabledOnImage_},
                 {"enabledoffimg", &ToggleButton::enabledOffImage_},
                 {"disabledonimg", &ToggleButton::disabledOnImage_},
                 {"disabledoffimg", &ToggleButton::disabledOffImage_},
                 {"mouseoveronimg", &ToggleButton::mouseOverOnImage_},
                 {"mouseoveroffimg", &ToggleButton::mouseOverOffImage_},
                 {"depressedimg", &ToggleButton::depressedOnImage_},
                 {"depressedonimg", &ToggleButton::depressedOnImage_},
                 {"depressedoffimg", &ToggleButton::depressedOffImage_}};
  // The match is case-sensitive, and an unknown name gives null, which callers must expect.
  for (const auto& entry : kImages) {
    if (std::strcmp(name, entry.name) == 0) return &(this->*entry.field);
  }
  return nullptr;
}

bool ToggleButton::HoldsImage(long imageId) const {
  for (long id : {enabledOffImage_, disabledOffImage_, mouseOverOffImage_, enabledOnImage_, disabledOnImage_,
                  mouseOverOnImage_, depressedOnImage_, depressedOffImage_}) {
    if (id == imageId) return true;
  }
  return ImageButtonBase::HoldsImage(imageId);
}

long* ToggleButton::CurrentImageField() {
  const bool on = IsOn();
  if (!IsEffectivelyEnabled()) return on ? &disabledOnImage_ : &disabledOffImage_;
  const bool pressed = (IsMouseOver() && IsMousePressed()) || (VisualComponent::HasFocus() && IsKeyPressed());
  if (pressed) return on ? &depressedOnImage_ : &depressedOffImage_;
  if (IsMouseOver()) return on ? &mouseOverOnImage_ : &mouseOverOffImage_;
  return on ? &enabledOnImage_ : &enabledOffImage_;
}

HRESULT ToggleButton::DrawButton(IDrawingSurface* surface, const RECT& rect) {
  POINT offset{0, 0};
  // The mouse press offset wins over the on offset. A key press gets the depressed image but not
  // the depressed offset.
  if (IsMouseOver() && IsMousePressed()) {
    offset = depressedTextOffset_;
  } else if (IsOn()) {
    offset = onTextOffset_;
  }
  DrawImageAndLabel(surface, rect, CurrentImage(), offset, fillsButton_ ? kImageFills : kImageAtLeft, mnemonic_);
  return S_OK;
}

void ToggleButton::UpdateTooltip() {
  tooltips().UpdateOnOff(Identity(), IsEffectivelyEnabled() != FALSE, IsOn());
}
