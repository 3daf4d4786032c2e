/*
 * Draws a player's state with plain GDI calls. PaintFrame builds the picture in an off-screen
 * bitmap and copies it over in one step, which avoids flicker. Draw works only from the rectangle
 * it is given, so the same code serves the bitmap, which starts at 0,0, and the window itself.
 * Nothing is kept between calls.
 */
#include "FramePainter.h"

#include <cstdio>
#include <cwchar>
#include <iterator>
#include <string>

namespace playback {

namespace {

// 3723045 ms gives 01:02:03.045. Hours are not wrapped, so long times simply grow wider.
std::wstring TimeText(ULONG milliseconds) {
  wchar_t text[32];
  std::swprintf(text, std::size(text), L"%02lu:%02lu:%02lu.%03lu", milliseconds / 3600000, milliseconds / 60000 % 60,
                milliseconds / 1000 % 60, milliseconds % 1000);
  return text;
}

const wchar_t* StateText(PlayState state) {
  switch (state) {
    case PlayState::kPlaying: return L"Playing";
    case PlayState::kPaused: return L"Paused";
    case PlayState::kStopped: return L"Stopped";
    case PlayState::kNone: break;
  }
  // Reached for kNone, and for a value outside the enum.
  return L"No presentation";
}

void FillRectColor(HDC dc, const RECT& rect, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

// Moves the place down 20 pixels after drawing, so that successive calls stack their lines.
// DT_NOPREFIX keeps an ampersand in a file name from turning into an underline.
void DrawLine(HDC dc, RECT& place, const std::wstring& text) {
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  place.top += 20;
  place.bottom += 20;
}

void Draw(HDC dc, const RECT& area, const FrameState& frame) {
  FillRectColor(dc, area, RGB(16, 24, 48));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(230, 230, 230));
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  const LONG width = area.right - area.left;
  const LONG height = area.bottom - area.top;
  // In an area 240 high starting at 0, the three lines take 80 to 98, 100 to 118 and 120 to 138.
  RECT line = {area.left + 4, area.top + height / 2 - 40, area.right - 4, area.top + height / 2 - 22};
  DrawLine(dc, line, frame.name);
  DrawLine(dc, line, TimeText(frame.position) + L" / " + TimeText(frame.length));
  wchar_t counter[64];
  std::swprintf(counter, std::size(counter), L"frame %lu - %ls", frame.position / kFrameMilliseconds,
                StateText(frame.state));
  DrawLine(dc, line, counter);
  SelectObject(dc, oldFont);

  // The bar along the bottom, filled to the position.
  const RECT track = {area.left + 8, area.bottom - 20, area.right - 8, area.bottom - 10};
  FillRectColor(dc, track, RGB(60, 60, 80));
  // A zero length would divide by zero, and the track is 16 narrower than the area.
  if (frame.length > 0 && width > 16) {
    // The product is taken in 64 bits: a track of 1904 at one hour gives 6854400000, too much for
    // 32. A track of 304 at 30000 of 120000 is filled to 76.
    const LONG filled = static_cast<LONG>(static_cast<ULONGLONG>(track.right - track.left) * frame.position / frame.length);
    const RECT done = {track.left, track.top, track.left + filled, track.bottom};
    FillRectColor(dc, done, RGB(80, 200, 120));
  }
}

}  // namespace

void PaintFrame(HDC dc, const RECT& area, const FrameState& frame) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return;
  HDC memory = CreateCompatibleDC(dc);
  // Made to match the window's dc, because a new memory dc holds a monochrome bitmap and would
  // yield another.
  HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
  if (memory == nullptr || bitmap == nullptr) {
    // Without room for a copy, straight onto the window.
    Draw(dc, area, frame);
  } else {
    HGDIOBJ old = SelectObject(memory, bitmap);
    const RECT local = {0, 0, width, height};
    Draw(memory, local, frame);
    BitBlt(dc, area.left, area.top, width, height, memory, 0, 0, SRCCOPY);
    // The bitmap must be out of the dc before it can be deleted.
    SelectObject(memory, old);
  }
  if (bitmap != nullptr) DeleteObject(bitmap);
  if (memory != nullptr) DeleteDC(memory);
}

}  // namespace playback
