#pragma once
// Measures single lines of text on one memory device context that it keeps,
// with the font of the last measurement kept selected: a layout measures
// thousands of texts in a row, mostly in one font, and making a context and
// a font for each cost far more than the measuring.
#include <windows.h>

#include <memory>
#include <mutex>
#include <string>

#include "paint/Fonts.h"

class TextMeasurer {
 public:
  TextMeasurer() = default;
  TextMeasurer(const TextMeasurer&) = delete;
  TextMeasurer& operator=(const TextMeasurer&) = delete;
  ~TextMeasurer();

  // The extent of the text on one line; false when no context can be made.
  bool Measure(const std::wstring& text, const char* face, long style, long size, SIZE* extent);

 private:
  void SelectFont(const char* face, long style, long size);

  std::mutex lock_;
  HDC dc_ = nullptr;
  HGDIOBJ original_ = nullptr;
  std::unique_ptr<Font> font_;
  std::string face_;
  long style_ = 0;
  long size_ = 0;
};
