/*
 * Shared behaviour of buttons drawn from images with a label. Configure reads the common
 * attributes, and Draw passes the local rectangle to DrawButton. Mouse and key handlers keep
 * mousePressed_, mouseOver_ and keyPressed_ and ask for a repaint; a release is accepted only
 * after a press that was accepted. State images can be read and replaced by attribute name, with
 * ReplaceImage keeping the image registrations in step. The remaining methods help with drawing,
 * measuring, hit testing and reading attributes.
 */
#include "controls/buttons/ImageButtonBase.h"

#include <cstring>

#include "controls/common/FocusMarker.h"
#include "core/attributes/AttributeValues.h"
#include "core/components/SiteLookups.h"
#include "interfaces/DrawingServiceFaces.h"

namespace {

// Presses the buttons leave to others: double clicks and the right button.
constexpr ULONG kRefusedPressFlags = kMouseDoubleClick | kMouseRight;

// Bit values for DrawLabel's format; kFormatCentreMiddle is kFormatMiddle with bit 0x01 added, and
// the word wrap bit is combined with either.
constexpr ULONG kFormatMiddle = 0x08;
constexpr ULONG kFormatCentreMiddle = 0x09;
constexpr ULONG kFormatWordWrap = 0x400;

}  // namespace

HRESULT ImageButtonBase::LoadPrimaryImage() {
  // The result is kept so that Configure can fail on a missing image even when the base class's
  // Configure succeeds.
  primaryImageResult_ = TooltipComponent::LoadPrimaryImage();
  return primaryImageResult_;
}

HRESULT ImageButtonBase::Configure(IKSOXmlElement* element) {
  // Reset first, so that a failure from an earlier load doesn't fail this run.
  primaryImageResult_ = S_OK;
  HRESULT hr = TooltipComponent::Configure(element);
  if (SUCCEEDED(hr)) hr = primaryImageResult_;
  if (FAILED(hr)) return hr;
  AttributeReader reader = GetAttributeReader(element);

  hitTestNonTransparent_ = reader.ReadHitTestByPixels();
  focusImage_ = UseImageAttribute(element, "focusimg", -1, kRegisterImage);

  InterfacePtr<ITextObject> label;
  // Without a label in the element, the present text stays.
  if (SUCCEEDED(ReadLabelMnemonic(element, label.Receive())) && label.IsSet()) SetText(label.Get());

  BOOL wordWrap = FALSE;
  reader.ReadBool("wordwrap", &wordWrap, false);
  wordWrap_ = wordWrap != FALSE;
  return hr;
}

// The rectangle passed in is ignored; the whole button is drawn each time.
HRESULT ImageButtonBase::Draw(IDrawingSurface* surface, const RECT*) {
  if (!surface) return E_INVALIDARG;
  return DrawButton(surface, GetLocalRect());
}

HRESULT ImageButtonBase::ReleaseResources() {
  // A button that loses its resources in the middle of a press gives the mouse capture back, as
  // the matching OnButtonUp will then be refused.
  if (mousePressed_) {
    ReleaseMouse();
    mousePressed_ = false;
  }
  return TooltipComponent::ReleaseResources();
}

HRESULT ImageButtonBase::HitTest(POINT point) {
  return ContainsPoint(point) ? S_OK : E_FAIL;
}

HRESULT ImageButtonBase::OnButtonDown(const MouseEvent* event) {
  if (!event) return E_INVALIDARG;
  if (event->flags & kRefusedPressFlags) return E_FAIL;
  mousePressed_ = true;
  // Capture brings the release to this button even when the mouse has moved off it; OnButtonUp and
  // ReleaseResources end it.
  CaptureMouse();
  Invalidate(0);
  return S_OK;
}

// Doesn't test where the mouse is, so a release outside the button also returns S_OK.
HRESULT ImageButtonBase::OnButtonUp(const MouseEvent*) {
  if (!mousePressed_) return E_FAIL;
  mousePressed_ = false;
  ReleaseMouse();
  Invalidate(0);
  return S_OK;
}

HRESULT ImageButtonBase::OnMouseEnter(const MouseEvent*) {
  mouseOver_ = true;
  Invalidate(0);
  return S_OK;
}

HRESULT ImageButtonBase::OnMouseLeave(const MouseEvent*) {
  mouseOver_ = false;
  Invalidate(0);
  return S_OK;
}

HRESULT ImageButtonBase::OnKeyDown(const KeyEvent*) {
  // Auto-repeat sends further key-downs while a key is held; they are refused until OnKeyUp. The
  // key itself is not checked here.
  if (keyPressed_) return E_FAIL;
  keyPressed_ = true;
  Invalidate(0);
  return S_OK;
}

HRESULT ImageButtonBase::OnKeyPress(const KeyEvent*) {
  return keyPressed_ ? S_OK : E_FAIL;
}

HRESULT ImageButtonBase::OnKeyUp(const KeyEvent*) {
  if (!keyPressed_) return E_FAIL;
  keyPressed_ = false;
  Invalidate(0);
  return S_OK;
}

HRESULT ImageButtonBase::SetFocusable(BOOL focusable) {
  VisualComponent::SetFocusable(focusable != FALSE);
  return S_OK;
}

// E_FAIL covers both an unknown name and a state without an image; *imageId is -1 in either case.
HRESULT ImageButtonBase::GetStateImage(const char* name, long* imageId) {
  if (!name || !imageId) return E_INVALIDARG;
  if (const long* field = ImageField(name)) {
    *imageId = *field;
    return *field == -1 ? E_FAIL : S_OK;
  }
  *imageId = -1;
  if (std::strcmp(name, "focusimg") == 0) *imageId = focusImage_;
  return *imageId == -1 ? E_FAIL : S_OK;
}

HRESULT ImageButtonBase::SetStateImage(const char* name, long imageId) {
  if (!name) return E_INVALIDARG;
  if (long* field = ImageField(name)) {
    // Compares the fields' addresses, not their ids, so replacing the image of a state that isn't
    // showing causes no repaint even if it shares its id with the one that is.
    const bool shown = field == CurrentImageField();
    const HRESULT hr = ReplaceImage(field, imageId);
    if (SUCCEEDED(hr) && shown) Invalidate(0);
    return hr;
  }
  if (std::strcmp(name, "focusimg") != 0) return E_FAIL;
  const HRESULT hr = ReplaceImage(&focusImage_, imageId);
  if (SUCCEEDED(hr) && VisualComponent::HasFocus()) Invalidate(0);
  return hr;
}

// Takes ownership of the registration: the new image is added before the old one is removed, and
// -1 is never registered.
HRESULT ImageButtonBase::ReplaceImage(long* field, long imageId) {
  if (!field) return E_INVALIDARG;
  if (*field == imageId) return S_OK;
  const long old = *field;
  *field = imageId;
  if (imageId != -1) images().AddImage(imageId);
  // Runs after the field was overwritten, so only other uses of the old image count. If enabled
  // and mouseOver are both 12 and mouseOver becomes 30, image 12 stays registered for enabled.
  if (old != -1 && !HoldsImage(old)) images().RemoveImage(old);
  return S_OK;
}

// Draws the whole image, either stretched over rect or, for kImageAtLeft, in its own size at the
// left edge and centred vertically: an image 16 high in a rectangle 40 high gets top 12 and bottom
// 28. Returns the image's own width in both modes, not the drawn width.
long ImageButtonBase::PlaceImage(IDrawingSurface* surface, const RECT& rect, long imageId, ImageMode mode) {
  const SIZE size = GetImageSize(imageId);
  const RECT source{0, 0, size.cx, size.cy};
  RECT destination = rect;
  if (mode == kImageAtLeft) {
    const long top = (rect.bottom - rect.top - size.cy) / 2;
    destination = {0, top, size.cx, top + size.cy};
  }
  surface->DrawImage(imageId, &source, &destination, kDrawImageAlphaStretch);
  return size.cx;
}

void ImageButtonBase::DrawImageAndLabel(IDrawingSurface* surface, const RECT& rect, long imageId,
                                        POINT textOffset, ImageMode mode, long mnemonic) {
  long imageWidth = 0;
  if (imageId != -1) {
    imageWidth = PlaceImage(surface, rect, imageId, mode);
    // The focus indication goes over the image and under the label. It is left out when there is
    // no state image or the button is disabled.
    if (VisualComponent::HasFocus() && IsEffectivelyEnabled()) {
      if (focusImage_ == -1) {
        DrawFocusMarker(surface, rect);
      } else {
        PlaceImage(surface, rect, focusImage_, mode);
      }
    }
  }

  RECT label = GetLocalRect();
  ULONG format = kFormatCentreMiddle;
  if (mode == kImageAtLeft) {
    format = kFormatMiddle;
    // Leaves a gap of 2 after the image: with an image 16 wide the label starts at 18, before
    // textOffset is added.
    label.left += imageWidth + 2;
  }
  if (wordWrap_) format |= kFormatWordWrap;
  // Only the left and top edges move; the right and bottom edges stay at the button's.
  label.left += textOffset.x;
  label.top += textOffset.y;
  DrawLabel(surface, &label, format, mnemonic);
}

// Adds the label's width to *width, so the caller sets the starting value. Without a font, a text
// or a renderer, *width stays as it was. The extra 2 equals the gap DrawImageAndLabel leaves:
// starting from an image width of 16, a text 50 wide gives 68.
void ImageButtonBase::MeasureLabelWidth(IKSOXmlElement* element, long* width) {
  if (!element || !width) return;
  AttributeReader reader = GetAttributeReader(element);
  ShortString face;
  if (!reader.ReadString("font", &face, false)) return;
  long size = 0;
  reader.ReadInt("fontsize", &size, false);
  // The style is one exact word; anything else, including a combination of words, leaves the
  // normal style.
  long style = kFontNormal;
  ShortString styleWord;
  if (reader.ReadString("fontstyle", &styleWord, false)) {
    if (std::strcmp(styleWord.c_str(), "bold") == 0) style = kFontBold;
    if (std::strcmp(styleWord.c_str(), "italic") == 0) style = kFontItalic;
    if (std::strcmp(styleWord.c_str(), "underline") == 0) style = kFontUnderline;
  }
  InterfacePtr<ITextObject> text;
  // The "label" attribute comes first; "text" is read only when that gives nothing.
  if ((FAILED(element->GetAttributeText("label", text.Receive())) || !text.IsSet()) &&
      (FAILED(element->GetAttributeText("text", text.Receive())) || !text.IsSet())) {
    return;
  }
  InterfacePtr<ITextRenderer> renderer;
  SIZE extent{};
  if (FAILED(CreateSiteObject(site(), CLSID_DrawingService, renderer.Receive())) || !renderer.IsSet() ||
      FAILED(renderer->Measure(text.Get(), face.c_str(), style, size, &extent))) {
    return;
  }
  *width += extent.cx + 2;
}

// With pixel testing off, every point is a hit, so the caller has to check the bounds itself.
HRESULT ImageButtonBase::HitTestImage(POINT point, long imageId) {
  if (!hitTestNonTransparent_) return S_OK;
  if (imageId == -1) return E_FAIL;
  InterfacePtr<IDrawingService> drawing;
  if (FAILED(GetDrawingService(drawing.Receive())) || !drawing.IsSet()) return E_FAIL;
  const RECT rect = GetLocalRect();
  // The rectangle lets the point be matched to the image as laid over the whole button. Only S_OK
  // is a hit; other success codes such as S_FALSE count as a miss.
  return drawing->HitTestPixel(imageId, &rect, point) == S_OK ? S_OK : E_FAIL;
}

void ImageButtonBase::ReadFocusable(IKSOXmlElement* element) {
  // A button is focusable unless the attribute says otherwise.
  BOOL focusable = TRUE;
  GetAttributeReader(element).ReadBool("focusable", &focusable, false);
  VisualComponent::SetFocusable(focusable != FALSE);
}

void ImageButtonBase::ReadFocusRole(IKSOXmlElement* element) {
  // Cleared first, so a missing or unknown word leaves the button without a role even if it had
  // one before.
  focusRole_ = kRoleNone;
  ShortString focus;
  if (!element || FAILED(GetAttributeString(element, "focus", focus))) return;
  if (std::strcmp(focus.c_str(), "default") == 0) focusRole_ = kRoleDefault;
  if (std::strcmp(focus.c_str(), "cancel") == 0) focusRole_ = kRoleCancel;
}

// Enter activates the default button without focus and any other button only with it; Escape needs
// the cancel role and ignores focus; space needs focus whatever the role.
bool ImageButtonBase::IsActivationKey(const KeyEvent& key) {
  const bool focused = VisualComponent::HasFocus() != FALSE;
  return (key.code == kKeyEnter && (IsDefaultButton() || focused)) || (key.code == kKeyEscape && IsCancelButton()) ||
         (key.code == ' ' && focused);
}

// A missing or unreadable attribute counts as no offset.
POINT ImageButtonBase::ReadOffset(IKSOXmlElement* element, const char* name) {
  Pair pair{};
  if (FAILED(ReadPointAttribute(element, name, &pair))) return {0, 0};
  return {pair.x, pair.y};
}
