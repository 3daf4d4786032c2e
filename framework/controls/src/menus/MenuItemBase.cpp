/*
 * Sets up, measures and paints a menu item, leaving the images, the state mark and further
 * settings to derived classes. Configure reads the label and images before it inserts the entry,
 * and the shortcut after. Measure and Draw then work from the same label, font and image services.
 */
#include "controls/menus/MenuItemBase.h"

#include <algorithm>

#include "controls/menus/MenuDrawing.h"
#include "controls/menus/MenuLabel.h"
#include "core/components/SiteLookups.h"

HRESULT MenuItemBase::Configure(IKSOXmlElement* element) {
  HRESULT hr = LabelledMenuElement::Configure(element);
  if (FAILED(hr)) return hr;
  ReadImages(element);
  hr = InsertNewEntry();
  if (FAILED(hr)) return hr;
  hr = ConfigureShortcut(element);
  if (FAILED(hr)) return hr;
  return ConfigureItem(element);
}

HRESULT MenuItemBase::Measure(HWND window, SIZE* size) {
  if (!window || !size) return E_INVALIDARG;
  std::string text;
  // The tab becomes five wide letters that reserve the gap before the shortcut: "Open\tCtrl+O" is
  // measured as "OpenMMMMMCtrl+O".
  for (char c : Label()) text += c == '\t' ? std::string("MMMMM") : std::string(1, c);
  const GdiFont font = GdiFont::MenuFont();
  const SIZE extent = MeasureMenuText(window, font.Get(), text);
  size->cx = extent.cx + GetSystemMetrics(SM_CXMENUCHECK);
  size->cy = GetSystemMetrics(SM_CYMENU);
  const long image = MeasuringImage();
  if (image != -1) {
    const SIZE imageSize = MenuImageSize(Drawing(), image);
    size->cx += imageSize.cx;
    size->cy = std::max(size->cy, imageSize.cy);
  }
  return S_OK;
}

HRESULT MenuItemBase::Draw(HWND window, const DRAWITEMSTRUCT* item) {
  if (!item) return E_INVALIDARG;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool grayed = (item->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
  const RECT& entry = item->rcItem;
  FillMenuEntry(item->hDC, entry, selected);

  const long image = ShowsImage() ? CurrentImage() : -1;
  SIZE imageSize{};
  const COLORREF background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU);
  // If the image cannot be drawn, its size stays zero and the state mark takes its place.
  if (image != -1 && SUCCEEDED(DrawMenuImage(item->hDC, Drawing(), Surface(), image, entry, background))) {
    imageSize = MenuImageSize(Drawing(), image);
  } else {
    DrawStateMark(item->hDC, entry, selected, grayed);
  }

  const int column = GetSystemMetrics(SM_CXMENUCHECK);
  RECT text = entry;
  // With a column of 15, the text starts at 19 without an image, at 19 + 2 = 21 beside a 16 pixel
  // image and at 32 + 2 = 34 beside a 32 pixel one.
  text.left = entry.left + std::max<long>(imageSize.cx, column + 4) + (imageSize.cx > column ? 2 : 0);
  text.right -= column + 8;
  const GdiFont font = GdiFont::MenuFont();
  DrawMenuTexts(item->hDC, font.Get(), text, LabelBeforeTab(Label()), ShortcutDisplay(), selected, grayed);
  return S_OK;
}

long MenuItemBase::ReadImage(IKSOXmlElement* element, const char* attribute, long fallback) {
  long image = -1;
  return Reader(element).ReadImage(attribute, &image, false) ? image : fallback;
}

IDrawingService* MenuItemBase::Drawing() {
  // Created on first use. After a failure the pointer stays null, which the drawing functions
  // accept, and the next call tries again.
  if (!drawing_.IsSet()) CreateSiteObject(site(), CLSID_DrawingService, drawing_.Receive());
  return drawing_.Get();
}

IDrawingSurface* MenuItemBase::Surface() {
  if (!surface_.IsSet()) CreateSiteObject(site(), CLSID_OffscreenSurface, surface_.Receive());
  return surface_.Get();
}
