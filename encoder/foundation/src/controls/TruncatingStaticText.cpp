#include "kestrin/TruncatingStaticText.h"

#include <algorithm>

#include "core/text/TextRef.h"

unsigned long TruncatedCharacters(unsigned long excess, unsigned long length) {
  return std::min(excess / 5 + 3, length);
}

HRESULT TruncatingStaticText::Draw(IDrawingSurface* surface, const RECT* rect) {
  const RECT bounds = GetLocalRect();
  const long available = bounds.right - bounds.left;
  const long width = OneLineSize().cx;
  InterfacePtr<ITextObject> kept;
  if (width < available || FAILED(GetLabel(kept.Receive())) || !kept.IsSet()) {
    return StaticText::Draw(surface, rect);
  }

  // The cut is estimated once per paint; the shortened text is not measured again.
  TextRef shortened = TextRef(kept.Get()).Duplicate();
  const long length = shortened.GetLength();
  const long dropped = static_cast<long>(
      TruncatedCharacters(static_cast<unsigned long>(width - std::max(available, 0L)), static_cast<unsigned long>(length)));
  if (!shortened.Get() ||
      FAILED(shortened.Get()->ReplaceRangeWithChars(length - dropped, dropped, L"...", 3))) {
    return StaticText::Draw(surface, rect);
  }
  SetLabel(shortened.Get());
  const HRESULT hr = StaticText::Draw(surface, rect);
  SetLabel(kept.Get());
  // Swapping the label asked for a repaint of what was just painted; left
  // standing, it would paint again and again.
  Validate(0);
  return hr;
}
