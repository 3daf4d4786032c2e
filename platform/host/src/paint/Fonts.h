#pragma once
// Fonts of the drawing surface and the text renderer: a face, a style (1 bold,
// 2 italic, 4 underline) and a size in pixels (0: the default size).
#include <windows.h>

#include <string>

class Font {
 public:
  static constexpr long kDefaultSize = 13;

  Font() = default;
  Font(const char* face, long style, long size);
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font();

  HFONT Handle() const { return font_ ? font_ : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

 private:
  HFONT font_ = nullptr;
};
