/*
 * Creates a GDI font from the face, style bits and size, and deletes it with the object.
 */
#include "paint/Fonts.h"

Font::Font(const char* face, long style, long size) {
  LOGFONTA description{};
  // A negative height asks for the character height; a positive one would mean the cell height,
  // with internal leading.
  description.lfHeight = -(size > 0 ? size : kDefaultSize);
  description.lfWeight = (style & 1) ? FW_BOLD : FW_NORMAL;
  description.lfItalic = (style & 2) ? TRUE : FALSE;
  description.lfUnderline = (style & 4) ? TRUE : FALSE;
  description.lfCharSet = DEFAULT_CHARSET;
  description.lfQuality = DEFAULT_QUALITY;
  // Longer names are cut to 31 characters and the terminator.
  lstrcpynA(description.lfFaceName, face && *face ? face : "Arial", LF_FACESIZE);
  font_ = CreateFontIndirectA(&description);
}

Font::~Font() {
  if (font_) DeleteObject(font_);
}
