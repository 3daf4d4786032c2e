#pragma once
// "TruncatingStaticText": a static text that, when its text is wider than
// its room, paints it cut at the end with "..." instead of wrapping it.
// The text itself is kept whole.
#include "controls/text/StaticText.h"

OSTREL_GUID(CLSID_TruncatingStaticText, 0xF732D7D1, 0xB913, 0x11D5, 0x93, 0x79, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);

class TruncatingStaticText final : public StaticText {
 public:
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;
};

// The characters to drop from a text `excess` pixels too wide: about one per
// 5 pixels and 3 more for the "...", never more than the text has.
unsigned long TruncatedCharacters(unsigned long excess, unsigned long length);
