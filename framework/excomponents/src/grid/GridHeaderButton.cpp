/*
 * Draws and runs a header button with a two-line bevel and an optional sort mark at its right end.
 * Configure reads the sort image, the sort switch and the colours, under attribute names that
 * GridColumn::BuildHeader also writes for raised headers. Mouse events pass through the base class
 * first, then update the pressed and sorted state that DrawButton shows, and are reported to
 * listeners. A release over the button also leads to Activate.
 */
#include "excomponents/grid/GridHeaderButton.h"

#include <algorithm>
#include <cstring>

#include "core/components/EventFunctors.h"
#include "core/components/SiteLookups.h"

namespace {

constexpr char kSortedImageName[] = "sortedimg";
constexpr double kShadowFactor = 0.4;
constexpr double kLightFactor = 0.25;

// Scales the three low bytes one by one, dropping fractions, and keeps the high byte as it is. A
// factor of 0.25 turns a channel of 201 into 50.
COLORREF Scaled(COLORREF colour, double factor) {
  const auto part = [&](int shift) { return static_cast<COLORREF>(static_cast<int>(((colour >> shift) & 0xFF) * factor)) << shift; };
  return (colour & 0xFF000000) | part(0) | part(8) | part(16);
}

}  // namespace

GridHeaderButton::Colours GridHeaderButton::ColoursFromFace(COLORREF face) {
  return {face, Scaled(face, kLightFactor), Scaled(face, kShadowFactor), 0xFFFFFF, 0x000000};
}

// System colours are fetched on each call instead of being stored, so a later drawing picks up
// changed system settings.
GridHeaderButton::Colours GridHeaderButton::CurrentColours() const {
  if (!systemColours_) return colours_;
  return {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW),
          GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW)};
}

HRESULT GridHeaderButton::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  ReadEnabledTooltips(element);
  ReadFocusable(element);
  const HRESULT hr = ImageButtonBase::Configure(element);
  if (FAILED(hr)) return hr;
  AttributeReader reader = GetAttributeReader(element);
  // The test is for S_OK itself, because S_FALSE would also pass a SUCCEEDED check.
  if (element->HasAttribute("sortimg") == S_OK) {
    long image = -1;
    if (SUCCEEDED(ReadImageAttribute(element, "sortimg", &image))) ReplaceImage(&sortImage_, image);
  }
  reader.ReadBool("enablesort", &enableSort_, false);
  COLORREF face = 0;
  if (reader.ReadColor("bgcolor", &face, false)) {
    // An explicit background colour turns the system colours off, and the whole palette is then
    // derived from that colour.
    systemColours_ = false;
    colours_ = ColoursFromFace(face);
  }
  cursor_ = ReadCursorAttribute(site(), element, "cursor");
  return hr;
}

// The sort image is kept apart from the base class's images, so it has to be added to this check.
bool GridHeaderButton::HoldsImage(long imageId) const {
  return imageId == sortImage_ || ImageButtonBase::HoldsImage(imageId);
}

HRESULT GridHeaderButton::GetStateImage(const char* name, long* imageId) {
  if (name && std::strcmp(name, kSortedImageName) == 0) {
    if (!imageId) return E_INVALIDARG;
    // -1 means that no sort image is set.
    if (sortImage_ == -1) return E_FAIL;
    *imageId = sortImage_;
    return S_OK;
  }
  return ImageButtonBase::GetStateImage(name, imageId);
}

HRESULT GridHeaderButton::SetStateImage(const char* name, long imageId) {
  if (name && std::strcmp(name, kSortedImageName) == 0) {
    const HRESULT hr = ReplaceImage(&sortImage_, imageId);
    // A repaint is needed only if the mark can be on show at this moment.
    if (sorted_ && enableSort_) Invalidate(0);
    return hr;
  }
  return ImageButtonBase::SetStateImage(name, imageId);
}

HRESULT GridHeaderButton::DrawButton(IDrawingSurface* surface, const RECT& rect) {
  const long w = rect.right - rect.left;
  const long h = rect.bottom - rect.top;
  const Colours c = CurrentColours();
  const auto fill = [&](RECT band, COLORREF colour) { surface->FillRectangle(&band, colour); };
  fill({0, 0, w, h}, c.face);
  // The button looks pressed only when sorting is enabled; the four colours then trade places,
  // light against dark.
  const bool sunk = pressed_ && enableSort_;
  const COLORREF outerLit = sunk ? c.darkShadow : c.highlight;
  const COLORREF innerLit = sunk ? c.shadow : c.light;
  const COLORREF innerDark = sunk ? c.light : c.shadow;
  const COLORREF outerDark = sunk ? c.highlight : c.darkShadow;
  fill({0, 0, w, 1}, outerLit);
  fill({0, 1, 1, h}, outerLit);
  fill({0, 1, w, 2}, innerLit);
  fill({1, 1, 2, h}, innerLit);
  fill({w - 2, 1, w - 1, h}, innerDark);
  fill({1, h - 2, w - 1, h - 1}, innerDark);
  // The outer dark edges are drawn last and so own the corners they share with the lit edges.
  fill({w - 1, 0, w, h}, outerDark);
  fill({0, h - 1, w, h}, outerDark);
  const RECT inner{2, 0, w - 4, h - 2};
  DrawImageAndLabel(surface, inner, CurrentImage(), {0, 0}, kImageAtLeft, mnemonic_);
  if (enableSort_ && sorted_ && sortImage_ != -1) {
    // The mark keeps its own size at the right end, over the label.
    const RECT source = GetImageRect(sortImage_);
    const long mw = source.right - source.left;
    const long mh = source.bottom - source.top;
    // The mark is centred vertically and set against the right end. In a 100 by 20 button the
    // inner area runs from 2 to 96 and 0 to 18, so a 10 by 8 mark is drawn from x = 86 to 96 and y
    // = 5 to 13. A mark wider than the area is narrowed to fit.
    const long top = inner.top + std::max(0L, (inner.bottom - inner.top - mh) / 2);
    const RECT mark{std::max(inner.left, inner.right - mw), top, inner.right, top + mh};
    surface->DrawImage(sortImage_, &source, &mark, kDrawImageAlphaStretch);
  }
  return S_OK;
}

HRESULT GridHeaderButton::OnButtonDown(const MouseEvent* event) {
  const HRESULT hr = ImageButtonBase::OnButtonDown(event);
  if (FAILED(hr)) return hr;
  pressed_ = true;
  ButtonDownFunctor pressed(Identity());
  NotifyListeners(pressed);
  return hr;
}

HRESULT GridHeaderButton::OnButtonUp(const MouseEvent* event) {
  const HRESULT hr = ImageButtonBase::OnButtonUp(event);
  // Cleared even when the base call fails, so the button cannot stay drawn as pressed.
  pressed_ = false;
  SIZE size{};
  GetSize(&size);
  if (event && enableSort_ && event->x > kEdgeMargin && event->x < size.cx - kEdgeMargin && event->y > 0 &&
      event->y < size.cy) {
    // The order flips before the notifications below, so listeners already find the new state.
    sorted_ = !sorted_;
    Invalidate(0);
  }
  if (SUCCEEDED(hr) && IsMouseOver()) {
    ButtonUpFunctor released(Identity());
    NotifyListeners(released);
    Activate();
  }
  return hr;
}

HRESULT GridHeaderButton::OnMouseEnter(const MouseEvent* event) {
  const HRESULT hr = ImageButtonBase::OnMouseEnter(event);
  // Coming back with the button still held reports another press, the counterpart of the release
  // reported by OnMouseLeave.
  if (IsMousePressed()) {
    ButtonDownFunctor pressed(Identity());
    NotifyListeners(pressed);
  }
  if (cursor_ != -1) {
    // The old cursor scope must end before the new one begins; a plain assignment would create the
    // new one first and destroy the old one after it.
    activeCursor_.reset();
    activeCursor_ = std::make_unique<ScopedCursor>(site(), 0, cursor_);
  }
  return hr;
}

HRESULT GridHeaderButton::OnMouseLeave(const MouseEvent* event) {
  const HRESULT hr = ImageButtonBase::OnMouseLeave(event);
  if (IsMousePressed()) {
    ButtonUpFunctor released(Identity());
    NotifyListeners(released);
  }
  activeCursor_.reset();
  return hr;
}

// Also called by OnButtonUp, so a mouse click and a direct call reach listeners through the same
// event.
HRESULT GridHeaderButton::Activate() {
  ActivateFunctor activated(static_cast<IActivatable*>(this));
  NotifyListeners(activated);
  return S_OK;
}

// Only stores the index; DrawButton uses it the next time the button is drawn.
HRESULT GridHeaderButton::SetMnemonic(long index) {
  mnemonic_ = index;
  return S_OK;
}
