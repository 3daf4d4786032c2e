/*
 * Lets a test compare painting as text: code under test draws through IDrawingSurface, and image
 * and fill calls append to one list in the order they arrive. The other calls answer S_OK and
 * leave no entry, so fonts, frames and text cannot be checked with it.
 */
#pragma once
// A drawing surface that records what is drawn: "fill l,t,r,b rrggbb" (the
// colour as 0xBBGGRR in hex) and "image <id> l,t,r,b".
#include <cstdio>
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "interfaces/DrawingSurface.h"

class DrawLog final : public MultiInterfaceObject<IDrawingSurface> {
 public:
  std::vector<std::string> calls;

  static std::string Rect(const RECT& r) {
    // Four 32-bit numbers of up to 11 characters, three commas and the end mark need 48.
    char text[64];
    std::snprintf(text, sizeof(text), "%ld,%ld,%ld,%ld", r.left, r.top, r.right, r.bottom);
    return text;
  }
  HRESULT STDMETHODCALLTYPE SelectImage(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DrawImage(long id, const RECT*, const RECT* destination, long) override {
    calls.push_back("image " + std::to_string(id) + " " + Rect(*destination));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DrawFrame(const RECT*, long, COLORREF) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetFont(const char*, long, long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetTextBackgroundColour(COLORREF) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetTextColour(COLORREF) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FillRectangle(const RECT* rect, COLORREF colour) override {
    // Padded to six digits: RGB(255, 0, 0) is logged as "0000ff".
    char text[16];
    std::snprintf(text, sizeof(text), "%06lx", static_cast<unsigned long>(colour));
    calls.push_back("fill " + Rect(*rect) + " " + text);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DrawTextInRect(ITextObject*, const RECT*, ULONG) override { return S_OK; }
};
