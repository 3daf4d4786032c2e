#pragma once
// Device contexts. XQVDC holds the drawing operations over a GDI device
// context; CQVDC wraps one the caller owns; the client, memory and screen DCs
// make their own and release them with themselves.
//
// Every setter returns the previous setting, which the caller hands back to
// the same setter to restore it. A DC without a device (one that could not
// be made) draws nothing and its setters return null or zero.
#include "qvgui/QVDrawObjects.h"

class CQVWindow;

// The library's background modes: 0 fills the gaps of text and styled lines
// with the background colour, 1 leaves them.
enum QVBackgroundMode : int { kQVOpaque = 0, kQVTransparent = 1 };
// The library's mix modes: 1 draws the pen's colour, 9 inverts what lies
// below (drawing twice restores it).
enum QVMixMode : int { kQVMixCopy = 1, kQVMixInvert = 9 };

class QVGUI_API XQVDC {
 public:
  XQVDC(const XQVDC&) = delete;
  XQVDC& operator=(const XQVDC&) = delete;
  virtual ~XQVDC() = default;

  HDC GetHandle() const { return dc_; }
  BOOL IsValid() const { return dc_ != nullptr; }

  HPEN SetPen(HPEN pen);
  HPEN SetPen(const CQVPen& pen) { return SetPen(pen.GetHandle()); }
  HBRUSH SetBrush(HBRUSH brush);
  HBRUSH SetBrush(const CQVBrush& brush) { return SetBrush(brush.GetHandle()); }
  HFONT SetFont(HFONT font);
  HFONT SetFont(const CQVFont& font) { return SetFont(font.GetHandle()); }
  CQVColor SetTextColor(const CQVColor& color);
  CQVColor SetBackgroundColor(const CQVColor& color);
  // An unknown mode changes nothing and returns the current one.
  int SetBackgroundMode(int mode);
  int SetMixMode(int mode);

  void FillRect(const RECT& rect, HBRUSH brush);
  void FillRect(const RECT& rect, const CQVBrush& brush) { FillRect(rect, brush.GetHandle()); }
  // Outlined with the pen and filled with the brush; right and bottom are
  // exclusive, as for FillRect.
  void Rectangle(const RECT& rect);
  // The previous current point.
  POINT MoveTo(int x, int y);
  // From the current point to (x, y), both ends drawn, each pixel once (so
  // an inverting line drawn twice leaves nothing). (x, y) becomes current.
  void LineTo(int x, int y);
  void TextOut(int x, int y, const char* text);
  SIZE GetTextExtent(const char* text) const;
  // Copies `width` by `height` pixels from (`sourceX`, `sourceY`) of
  // `source` to (`x`, `y`).
  void Copy(int x, int y, int width, int height, const XQVDC& source, int sourceX, int sourceY);

 protected:
  explicit XQVDC(HDC dc) : dc_(dc) {}
  HDC dc_;
};

class QVGUI_API CQVDC : public XQVDC {
 public:
  // Draws on `dc`, which stays the caller's.
  explicit CQVDC(HDC dc) : XQVDC(dc) {}
};

// The client area of a window.
class QVGUI_API CQVClientDC : public XQVDC {
 public:
  explicit CQVClientDC(const CQVWindow& window);
  ~CQVClientDC() override;

 private:
  HWND window_;
};

// The whole screen.
class QVGUI_API CQVScreenDC : public XQVDC {
 public:
  CQVScreenDC();
  ~CQVScreenDC() override;
};

// An off-screen picture of `width` by `height` pixels that matches `like`,
// drawn first and then copied to a window in one piece.
class QVGUI_API CQVMemoryDC : public XQVDC {
 public:
  CQVMemoryDC(const XQVDC& like, int width, int height);
  ~CQVMemoryDC() override;
  // The whole picture, its top left at (`x`, `y`) of `target`.
  void CopyTo(XQVDC& target, int x, int y);
  SIZE GetSize() const { return size_; }

 private:
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  SIZE size_;
};
