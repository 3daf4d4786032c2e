/*
 * Measures text through a memory context made on first use and kept until destruction. Measure
 * holds the lock throughout, because the context and its selected font are shared by its callers.
 */
#include "paint/TextMeasurer.h"

TextMeasurer::~TextMeasurer() {
  if (!dc_) return;
  // The context's first font goes back in before font_ is destroyed, which happens after this
  // body.
  SelectObject(dc_, original_);
  DeleteDC(dc_);
}

void TextMeasurer::SelectFont(const char* face, long style, long size) {
  const std::string wanted = face ? face : "";
  if (font_ && wanted == face_ && style == style_ && size == size_) return;
  auto font = std::make_unique<Font>(face, style, size);
  // The font it replaces is deselected before it is deleted.
  SelectObject(dc_, font->Handle());
  font_ = std::move(font);
  face_ = wanted;
  style_ = style;
  size_ = size;
}

bool TextMeasurer::Measure(const std::wstring& text, const char* face, long style, long size, SIZE* extent) {
  const std::lock_guard<std::mutex> hold(lock_);
  if (!dc_) {
    dc_ = CreateCompatibleDC(nullptr);
    if (!dc_) return false;
    original_ = GetCurrentObject(dc_, OBJ_FONT);
  }
  SelectFont(face, style, size);
  RECT box{0, 0, 0, 0};
  // DT_CALCRECT only sizes the box and draws nothing.
  DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &box, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  *extent = {box.right - box.left, box.bottom - box.top};
  return true;
}
