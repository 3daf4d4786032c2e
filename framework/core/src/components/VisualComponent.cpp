/*
 * Gives a component its bounds, colours, label, font, primary image and focus state, and draws its
 * background and label. SetSite comes before Configure, which relies on the site for services,
 * reads the element's attributes and passes many of them through the same setters used at run
 * time. Those setters store the value first and then call Invalidate; moves and resizes also call
 * it beforehand, and afterwards run the OnMoved and OnSized hooks. The flags in visualFlags_ tell
 * the drawing code which colours are in force.
 */
#include "core/components/VisualComponent.h"

#include <cstring>

#include "core/components/EventFunctors.h"
#include "core/components/SiteLookups.h"
#include "core/containers/ContainerChildren.h"
#include "core/text/LabelText.h"
#include "core/text/TextFunctions.h"
#include "interfaces/FocusManager.h"
#include "interfaces/HostServices.h"
#include "interfaces/Input.h"

namespace {

// Every child that owns a native window learns that an ancestor moved; nested
// containers are walked the same way.
void NotifyMoved(IComponentContainer* container) {
  for (const InterfacePtr<IUnknown>& child : ChildrenOf(container)) {
    InterfacePtr<IParentMoved> moved;
    // A container that also answers IParentMoved is told before its own children are, so the news
    // travels from the top down.
    if (SUCCEEDED(moved.QueryFrom(child.Get())) && moved.IsSet()) moved->ParentMoved();
    InterfacePtr<IComponentContainer> nested;
    if (SUCCEEDED(nested.QueryFrom(child.Get())) && nested.IsSet()) NotifyMoved(nested.Get());
  }
}

}  // namespace

VisualComponent::VisualComponent() : images_(*this), fontFace_("Arial") {}

VisualComponent::~VisualComponent() = default;

HRESULT VisualComponent::InnerQueryInterface(REFIID iid, void** out) {
  // The image client is the images_ member, not this object, so it has to be answered here before
  // the base class looks.
  if (out && IsEqualIID(iid, IID_IImageClient)) return Answer(static_cast<IImageClient*>(&images_), out);
  return AddFaces::InnerQueryInterface(iid, out);
}

void VisualComponent::OnEffectiveEnabledChanged(BOOL) {
  Invalidate(0);
}

HRESULT VisualComponent::GetPosition(POINT* position) {
  if (!position) return E_INVALIDARG;
  *position = {left_, top_};
  return S_OK;
}

HRESULT VisualComponent::GetSize(SIZE* size) {
  if (!size) return E_INVALIDARG;
  *size = {width_, height_};
  return S_OK;
}

void VisualComponent::NotifyDescendantsMoved() {
  InterfacePtr<IComponentContainer> container;
  // The query goes through Identity() because this class does not itself know whether the whole
  // object is a container; if it is not, there is nobody to tell.
  if (SUCCEEDED(container.QueryFrom(Identity())) && container.IsSet()) NotifyMoved(container.Get());
}

HRESULT VisualComponent::SetPosition(POINT position) {
  if (position.x == left_ && position.y == top_) return S_OK;
  // Invalidate runs once with the old position and once with the new, so that both the area left
  // behind and the area now covered can be repainted.
  Invalidate(0);
  left_ = position.x;
  top_ = position.y;
  Invalidate(0);
  NotifyDescendantsMoved();
  OnMoved();
  return S_OK;
}

HRESULT VisualComponent::MoveBy(POINT delta) {
  if (delta.x == 0 && delta.y == 0) return S_OK;
  return SetPosition({left_ + delta.x, top_ + delta.y});
}

HRESULT VisualComponent::SetSize(SIZE size) {
  if (size.cx == width_ && size.cy == height_) return S_OK;
  Invalidate(0);
  StoreSize(size);
  Invalidate(0);
  OnSized();
  return S_OK;
}

HRESULT VisualComponent::SetBounds(POINT position, SIZE size) {
  const bool samePosition = position.x == left_ && position.y == top_;
  const bool sameSize = size.cx == width_ && size.cy == height_;
  // A change to just one part is passed on, so that only its own hook runs. When both change, the
  // fields are updated together and OnMoved and OnSized each see the final bounds.
  if (samePosition) return sameSize ? S_OK : SetSize(size);
  if (sameSize) return SetPosition(position);
  Invalidate(0);
  left_ = position.x;
  top_ = position.y;
  StoreSize(size);
  Invalidate(0);
  NotifyDescendantsMoved();
  OnMoved();
  OnSized();
  return S_OK;
}

HRESULT VisualComponent::SetSite(IUnknown* context) {
  const HRESULT hr = ComponentObject::SetSite(context);
  if (FAILED(hr)) return hr;
  InterfacePtr<ITextRenderer> renderer;
  // A failed lookup leaves renderer empty and does not fail the call; labelText_ is then given a
  // null renderer.
  CreateSiteObject(site(), CLSID_DrawingService, renderer.Receive());
  labelText_.SetRenderer(renderer.Get());
  return hr;
}

HRESULT VisualComponent::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  HRESULT hr = ComponentObject::Configure(element);
  if (FAILED(hr)) return hr;
  AttributeReader reader = GetAttributeReader(element);

  // The position is written straight to the fields, so configuring does not run OnMoved or notify
  // descendants.
  left_ = 0;
  top_ = 0;
  reader.ReadInt("left", &left_, false);
  reader.ReadInt("top", &top_, false);

  COLORREF color = 0;
  // One attribute feeds both the fill colour and the colour behind the text, since the single flag
  // kHasBackground switches both on in drawing.
  if (reader.ReadColor("bgcolor", &color, false)) {
    SetBackgroundColor(color);
    SetTextBackgroundColor(color);
  }
  if (reader.ReadColor("fontcolor", &color, false)) SetFontColor(color);
  if (reader.ReadColor("disabledfontcolor", &color, false)) SetDisabledFontColor(color);

  InterfacePtr<ITextObject> label;
  const char* attribute = "label";
  // "label" takes precedence, and "text" is read only when it yields nothing. The name is kept in
  // attribute so that BoundText is told which one supplied the text.
  if (FAILED(element->GetAttributeText(attribute, label.Receive())) || !label.IsSet()) {
    attribute = "text";
    element->GetAttributeText(attribute, label.Receive());
  }
  InterfacePtr<ITextObject> bounded;
  if (label.IsSet() && SUCCEEDED(BoundText(label.Get(), attribute, bounded.Receive()))) SetLabel(bounded.Get());

  reader.ReadString("font", &fontFace_, false);
  reader.ReadInt("fontsize", &fontSize_, false);
  ReadFontStyle(element);
  // All three font values must have been read by now, because they are handed over together.
  labelText_.SetFont(fontFace_, fontStyle_, fontSize_);

  // The image has to be loaded before the size is asked for, since GetPreferredSize measures
  // primaryImage_. The width and height attributes are read last so that they override it: a 40 by
  // 20 image with width 60 gives 60 by 20.
  LoadPrimaryImage();
  SIZE preferred{width_, height_};
  GetPreferredSize(&preferred);
  width_ = preferred.cx;
  height_ = preferred.cy;
  reader.ReadInt("width", &width_, false);
  reader.ReadInt("height", &height_, false);

  // The current state is the default, so a component made focusable earlier stays so unless the
  // attribute says otherwise.
  BOOL focusable = IsFocusable();
  reader.ReadBool("_vyn_focusable", &focusable, false);
  SetFocusable(focusable != FALSE);
  BOOL enabled = TRUE;
  reader.ReadBool("enabled", &enabled, false);
  SetEnabled(enabled);
  BOOL visible = TRUE;
  reader.ReadBool("visible", &visible, false);
  SetVisible(visible);

  ReadFocus(element);
  return S_OK;
}

void VisualComponent::ReadFontStyle(IKSOXmlElement* element) {
  fontStyle_ = kFontNormal;
  ShortString style;
  if (!GetAttributeReader(element).ReadString("fontstyle", &style, false)) return;
  static constexpr struct {
    const char* word;
    long style;
  } kStyles[] = {{"normal", kFontNormal}, {"bold", kFontBold}, {"italic", kFontItalic}, {"underline", kFontUnderline}};
  for (const auto& entry : kStyles) {
    // The whole value must equal one word, case included. "bold" is accepted, while "Bold" or
    // "bold italic" is reported and leaves the normal style.
    if (std::strcmp(style.c_str(), entry.word) == 0) {
      fontStyle_ = entry.style;
      return;
    }
  }
  ReportInvalidValue(element, "fontstyle");
}

void VisualComponent::ReadFocus(IKSOXmlElement* element) {
  ShortString focus;
  if (!GetAttributeReader(element).ReadString("focus", &focus, false)) return;
  InterfacePtr<IFocusable> focusable;
  // For a component that is not focusable the attribute is ignored, and even an unknown word goes
  // unreported.
  if (FAILED(focusable.QueryFrom(Identity())) || !focusable.IsSet()) return;
  const char* word = focus.c_str();
  if (std::strcmp(word, "initial") == 0) {
    InterfacePtr<IFocusManager> manager;
    if (SUCCEEDED(CreateSiteObject(site(), IID_IHostServices, manager.Receive())) && manager.IsSet()) {
      // Only "initial" has an effect here; "default", "cancel" and "auto" are accepted as valid
      // words without further action.
      manager->SetInitialFocus(Identity());
    }
  } else if (std::strcmp(word, "default") != 0 && std::strcmp(word, "cancel") != 0 &&
             std::strcmp(word, "auto") != 0) {
    ReportInvalidValue(element, "focus");
  }
}

// Does nothing unless SetPrimaryImageAttribute named an attribute. If the element lacks it, the
// result is an error only when the image was marked as required; primaryImage_ changes only after
// a successful read.
HRESULT VisualComponent::LoadPrimaryImage() {
  if (primaryImageAttribute_.GetLength() == 0) return S_OK;
  IKSOXmlElement* own = element();
  const char* name = primaryImageAttribute_.c_str();
  if (!own || own->HasAttribute(name) != S_OK) {
    if (!primaryImageRequired_) return S_OK;
    const std::string text = "control " + ElementTypeName(own) + " is missing required attribute: ";
    ReportError(text.c_str(), name);
    return E_FAIL;
  }
  long id = -1;
  const HRESULT hr = ReadImageAttribute(own, name, &id);
  if (FAILED(hr)) return hr;
  primaryImage_ = id;
  if (primaryImageMode_ == kRegisterImage) images_.AddImage(id);
  return S_OK;
}

HRESULT VisualComponent::GetPreferredSize(SIZE* size) {
  if (!size) return E_INVALIDARG;
  *size = primaryImage_ != -1 ? GetImageSize(primaryImage_) : SIZE{width_, height_};
  return S_OK;
}

HRESULT VisualComponent::ReleaseResources() {
  images_.RemoveAll();
  return S_OK;
}

void VisualComponent::SetFocusable(bool focusable) {
  visualFlags_ = focusable ? visualFlags_ | kFocusable : visualFlags_ & ~kFocusable;
}

HRESULT VisualComponent::TakeFocus() {
  if (!IsFocusable()) return E_FAIL;
  if (HasFocus()) return S_OK;
  // The flag is set before listeners are told, so a listener that asks for the state already sees
  // the new one. ReleaseFocus keeps the same order.
  visualFlags_ |= kFocused;
  Invalidate(0);
  InterfacePtr<IFocusable> focusable;
  if (SUCCEEDED(focusable.QueryFrom(Identity())) && focusable.IsSet()) {
    FocusGainedFunctor gained(focusable.Get());
    NotifyListeners(gained);
  }
  return S_OK;
}

HRESULT VisualComponent::ReleaseFocus() {
  if (!HasFocus()) return S_FALSE;
  visualFlags_ &= ~kFocused;
  Invalidate(0);
  InterfacePtr<IFocusable> focusable;
  if (SUCCEEDED(focusable.QueryFrom(Identity())) && focusable.IsSet()) {
    FocusLostFunctor lost(focusable.Get());
    NotifyListeners(lost);
  }
  // S_FALSE is returned whether or not focus was held, so callers cannot use the result to tell
  // the two apart.
  return S_FALSE;
}

bool VisualComponent::ContainsPoint(POINT local) const {
  // The right and bottom edges are outside: a width of 10 accepts x from 0 to 9, and a component
  // of zero size contains no point.
  return local.x >= 0 && local.x < width_ && local.y >= 0 && local.y < height_;
}

HRESULT VisualComponent::SetLabel(ITextObject* label) {
  if (!label) return E_INVALIDARG;
  InterfacePtr<ITextObject> bounded;
  // Bounding comes before any change, so a failure leaves the old label in place.
  const HRESULT hr = BoundText(label, "label", bounded.Receive());
  if (FAILED(hr)) return hr;
  labelText_.SetText(bounded.Get());
  label_ = bounded;
  Invalidate(0);
  return S_OK;
}

HRESULT VisualComponent::GetLabel(ITextObject** label) {
  if (!label) return E_INVALIDARG;
  *label = nullptr;
  // An empty text object is created on first demand and kept, so a successful call gives the
  // caller an object even when no label was set.
  if (!label_.IsSet()) {
    InterfacePtr<IMutableTextObject> empty;
    const HRESULT hr = CreateTextObject(empty.Receive());
    if (FAILED(hr)) return hr;
    label_ = InterfacePtr<ITextObject>(empty.Get());
  }
  return label_.CopyTo(label);
}

long VisualComponent::GetLabelLength() const {
  return label_.IsSet() ? label_->GetLength() : 0;
}

// Parses the element's label into text and a mnemonic index and gives the index to this component
// if it is an IMnemonicTarget. It does not store the label. A null label argument is allowed when
// only the mnemonic matters; otherwise the caller receives its own reference.
HRESULT VisualComponent::ReadLabelMnemonic(IKSOXmlElement* element, ITextObject** label) {
  if (!element) return E_INVALIDARG;
  InterfacePtr<ITextObject> raw;
  if (FAILED(element->GetAttributeText("label", raw.Receive())) || !raw.IsSet()) return E_FAIL;
  TextRef text;
  long index = -1;
  const HRESULT hr = ParseMnemonic(raw.Get(), &text, &index);
  if (FAILED(hr)) return hr;
  // An index of -1 means the text has no mnemonic, and the target is then left untouched.
  if (index != -1) {
    InterfacePtr<IMnemonicTarget> target;
    if (SUCCEEDED(target.QueryFrom(Identity())) && target.IsSet()) target->SetMnemonic(index);
  }
  if (label) {
    *label = text.Get();
    if (*label) (*label)->AddRef();
  }
  return S_OK;
}

void VisualComponent::SetColor(COLORREF* field, BYTE bit, COLORREF color) {
  *field = color;
  // Values above 0xFFFFFF switch the colour off: 0x0000FF sets the bit, while 0xFF000000 is stored
  // but clears it.
  visualFlags_ = color <= 0xFFFFFF ? visualFlags_ | bit : visualFlags_ & ~bit;
  Invalidate(0);
}

void VisualComponent::SetBackgroundColor(COLORREF color) {
  SetColor(&background_, kHasBackground, color);
}

void VisualComponent::ClearBackgroundColor() {
  background_ = kNoBackground;
  visualFlags_ &= ~kHasBackground;
  Invalidate(0);
}

void VisualComponent::SetFontColor(COLORREF color) {
  SetColor(&fontColor_, kHasFontColor, color);
}

void VisualComponent::SetDisabledFontColor(COLORREF color) {
  SetColor(&disabledFontColor_, kHasDisabledFontColor, color);
}

void VisualComponent::SetTextBackgroundColor(COLORREF color) {
  SetColor(&textBackground_, kHasBackground, color);
}

void VisualComponent::SetPrimaryImageAttribute(const char* name, long mode, bool required) {
  primaryImageAttribute_ = name ? name : "";
  primaryImageMode_ = mode;
  primaryImageRequired_ = required;
}

long VisualComponent::UseImageAttribute(IKSOXmlElement* element, const char* name, long defaultId, long mode) {
  // A missing attribute gives defaultId, whereas one that is present but cannot be read gives -1,
  // so callers can tell the cases apart if their default is not -1.
  if (!element || !name || element->HasAttribute(name) != S_OK) return defaultId;
  long id = -1;
  if (FAILED(ReadImageAttribute(element, name, &id))) return -1;
  if (mode == kRegisterImage) images_.AddImage(id);
  return id;
}

void VisualComponent::FillBackground(IDrawingSurface* surface, const RECT* rect) {
  if (surface && HasBackgroundColor()) surface->FillRectangle(rect, background_);
}

void VisualComponent::DrawLabel(IDrawingSurface* surface, const RECT* rect, ULONG flags, long mnemonic,
                                ITextObject* shown) {
  // A text passed in shown replaces the stored label for this one drawing.
  ITextObject* text = shown ? shown : labelText_.Text();
  if (!surface || !text || text->GetLength() == 0) return;
  if (fontFace_.GetLength() > 0) surface->SetFont(fontFace_.c_str(), fontStyle_, fontSize_);
  constexpr ULONG kOwnColor = 0x100;
  constexpr ULONG kOpaque = 0x200;
  constexpr ULONG kDisabledLook = 0x1000;
  if (IsEffectivelyEnabled()) {
    if (HasFontColor()) {
      surface->SetTextColour(fontColor_);
      flags |= kOwnColor;
    } else if (!(flags & kOwnColor)) {
      surface->SetTextColour(0);
      flags |= kOwnColor;
    }
  } else if (HasDisabledFontColor()) {
    surface->SetTextColour(disabledFontColor_);
    flags |= kOwnColor;
  } else {
    // With no disabled colour configured, the surface is asked for its disabled look instead of
    // being given a colour.
    flags |= kDisabledLook;
  }
  if (HasBackgroundColor()) {
    surface->SetTextBackgroundColour(textBackground_);
    flags |= kOpaque;
  }
  InterfacePtr<IMnemonicDraw> mnemonicDraw;
  // Surfaces without IMnemonicDraw still get the text, just without the mnemonic.
  if (mnemonic != -1 && SUCCEEDED(mnemonicDraw.QueryFrom(surface)) && mnemonicDraw.IsSet()) {
    mnemonicDraw->DrawTextMnemonic(text, rect, flags, mnemonic);
  } else {
    surface->DrawTextInRect(text, rect, flags);
  }
}
