#pragma once
// The drawing surface over GDI: components draw on it in their own
// coordinates (the host places the origin and clip for each), and the
// off-screen service hands out the same surface to draw into images.
// It draws into a 32-bit target: the window's back buffer, or the image
// chosen with SelectImage (-1 goes back to the back buffer).
#include <memory>
#include <string>

#include "ComSupport.h"
#include "interfaces/DrawingSurface.h"
#include "paint/Dib.h"
#include "paint/Fonts.h"

class GdiSurface final : public MultiInterfaceObject<IDrawingSurface, IMnemonicDraw> {
 public:
  GdiSurface();
  ~GdiSurface() override;

  // The target drawn into until an image is selected; not held.
  void SetBackBuffer(const Dib* buffer);
  // Device point of the local origin, and the device rectangle drawing is
  // clipped to.
  void Place(POINT origin, const RECT& clip);
  HDC Dc() const { return dc_; }

  // IDrawingSurface
  HRESULT STDMETHODCALLTYPE SelectImage(long imageId) override;
  HRESULT STDMETHODCALLTYPE DrawImage(long imageId, const RECT* source, const RECT* destination, long mode) override;
  HRESULT STDMETHODCALLTYPE DrawFrame(const RECT* rect, long width, COLORREF colour) override;
  HRESULT STDMETHODCALLTYPE SetFont(const char* face, long style, long size) override;
  HRESULT STDMETHODCALLTYPE SetTextBackgroundColour(COLORREF colour) override;
  HRESULT STDMETHODCALLTYPE SetTextColour(COLORREF colour) override;
  HRESULT STDMETHODCALLTYPE FillRectangle(const RECT* rect, COLORREF colour) override;
  HRESULT STDMETHODCALLTYPE DrawTextInRect(ITextObject* text, const RECT* rect, ULONG flags) override;

  // IMnemonicDraw
  HRESULT STDMETHODCALLTYPE DrawFocusMarker(const RECT* rect, long width, COLORREF colour) override;
  HRESULT STDMETHODCALLTYPE DrawTextMnemonic(ITextObject* text, const RECT* rect, ULONG flags,
                                             long mnemonicIndex) override;

 private:
  // The target's pixels (back buffer or selected image), or null.
  const Dib* Target() const { return selected_ ? selected_.get() : backBuffer_; }
  void SelectTarget();
  // The device rectangle of a local one, cut to the clip and the target.
  RECT DeviceArea(const RECT& local) const;
  HRESULT DrawString(const std::wstring& text, const RECT& rect, ULONG flags, bool prefixed);

  HDC dc_ = nullptr;
  HGDIOBJ initialBitmap_ = nullptr;
  const Dib* backBuffer_ = nullptr;
  std::shared_ptr<const Dib> selected_;
  POINT origin_{0, 0};
  RECT clip_{0, 0, 0, 0};
  bool clipped_ = false;
  std::unique_ptr<Font> font_ = std::make_unique<Font>();
  std::string face_ = "Arial";
  long style_ = 0;
  long size_ = 0;
  COLORREF textColour_ = RGB(0, 0, 0);
  COLORREF textBackground_ = RGB(255, 255, 255);
};
