#pragma once
// Measuring and drawing owner-drawn menu entries with GDI: the background,
// the label and shortcut texts (grayed entries embossed), check marks and
// radio dots; images are drawn by the drawing service.
#include <windows.h>

#include <string>

#include "interfaces/DrawingServiceFaces.h"
#include "interfaces/DrawingSurface.h"

// A font made for measuring or drawing, deleted with the holder.
class GdiFont {
 public:
  // The menu font of the system (lfMenuFont of the non-client metrics).
  static GdiFont MenuFont();
  GdiFont(GdiFont&& other) noexcept : font_(other.font_) { other.font_ = nullptr; }
  ~GdiFont();
  GdiFont(const GdiFont&) = delete;
  GdiFont& operator=(const GdiFont&) = delete;
  GdiFont& operator=(GdiFont&&) = delete;

  HFONT Get() const { return font_; }

 private:
  explicit GdiFont(HFONT font) : font_(font) {}
  HFONT font_;
};

// The extent of the text on one line in the font, measured on the window's DC.
SIZE MeasureMenuText(HWND window, HFONT font, const std::string& text);

// Fills the entry with the highlight colour when selected, else the menu colour.
void FillMenuEntry(HDC dc, const RECT& entry, bool selected);

// Draws the label left-aligned and the shortcut right-aligned in the
// rectangle, one line, vertically centred, '&' underlining the mnemonic. A
// grayed entry that is not selected is drawn white one pixel down and right,
// then in the gray text colour over it.
void DrawMenuTexts(HDC dc, HFONT font, const RECT& textRect, const std::string& label, const std::string& shortcut,
                   bool selected, bool grayed);

// The system check mark near the entry's left edge, vertically centred.
void DrawMenuCheckMark(HDC dc, const RECT& entry, bool selected, bool grayed);
// A round dot near the entry's left edge, vertically centred.
void DrawMenuRadioDot(HDC dc, const RECT& entry, bool selected, bool grayed);

// The image's size; 0, 0 without it.
SIZE MenuImageSize(IDrawingService* drawing, long imageId);
// Draws the image centred in the check column when it is narrower, else at
// the entry's left; vertically centred. It is laid over the background colour
// by the drawing service's surface (`surface`), with the transparency that
// every image has there, and the result copied to the device context.
HRESULT DrawMenuImage(HDC dc, IDrawingService* drawing, IDrawingSurface* surface, long imageId, const RECT& entry,
                      COLORREF background);
