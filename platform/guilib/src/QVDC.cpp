/*
 * Wraps GDI device contexts so that drawing without a handle does nothing and queries return an
 * empty value. The base class does the drawing; the client, screen and memory classes obtain the
 * handle in their constructors and give it back in their destructors. Small tables translate the
 * library's mode numbers to the system's and back.
 */
#include "qvgui/QVDC.h"

#include "qvgui/QVWindow.h"

namespace {
struct ModePair {
  int library;
  int system;
};
constexpr ModePair kBackgroundModes[] = {{kQVOpaque, OPAQUE}, {kQVTransparent, TRANSPARENT}};
constexpr ModePair kMixModes[] = {{kQVMixCopy, R2_COPYPEN}, {kQVMixInvert, R2_NOT}};

template <size_t N>
const ModePair* ByLibrary(const ModePair (&pairs)[N], int mode) {
  for (const ModePair& pair : pairs)
    if (pair.library == mode) return &pair;
  // Null tells the mode setters to change nothing and only report the current mode.
  return nullptr;
}

// A system mode set behind the library's back reads as the first pair's.
template <size_t N>
int ToLibrary(const ModePair (&pairs)[N], int system) {
  for (const ModePair& pair : pairs)
    if (pair.system == system) return pair.library;
  return pairs[0].library;
}
}  // namespace

// Returns the pen that was selected before. The caller selects it back before deleting its own,
// since GDI objects should not be deleted while a DC holds them.
HPEN XQVDC::SetPen(HPEN pen) { return dc_ && pen ? static_cast<HPEN>(SelectObject(dc_, pen)) : nullptr; }

HBRUSH XQVDC::SetBrush(HBRUSH brush) {
  return dc_ && brush ? static_cast<HBRUSH>(SelectObject(dc_, brush)) : nullptr;
}

HFONT XQVDC::SetFont(HFONT font) { return dc_ && font ? static_cast<HFONT>(SelectObject(dc_, font)) : nullptr; }

CQVColor XQVDC::SetTextColor(const CQVColor& color) {
  return dc_ ? CQVColor(::SetTextColor(dc_, color.GetColorRef())) : CQVColor();
}

CQVColor XQVDC::SetBackgroundColor(const CQVColor& color) {
  return dc_ ? CQVColor(::SetBkColor(dc_, color.GetColorRef())) : CQVColor();
}

int XQVDC::SetBackgroundMode(int mode) {
  if (!dc_) return 0;
  const ModePair* pair = ByLibrary(kBackgroundModes, mode);
  // On a fresh DC, whose mode is OPAQUE, setting kQVTransparent returns kQVOpaque. A number
  // missing from the table returns the current mode and leaves it set.
  const int previous = pair ? ::SetBkMode(dc_, pair->system) : ::GetBkMode(dc_);
  return ToLibrary(kBackgroundModes, previous);
}

int XQVDC::SetMixMode(int mode) {
  if (!dc_) return 0;
  const ModePair* pair = ByLibrary(kMixModes, mode);
  const int previous = pair ? ::SetROP2(dc_, pair->system) : ::GetROP2(dc_);
  return ToLibrary(kMixModes, previous);
}

void XQVDC::FillRect(const RECT& rect, HBRUSH brush) {
  if (dc_ && brush) ::FillRect(dc_, &rect, brush);
}

void XQVDC::Rectangle(const RECT& rect) {
  if (dc_) ::Rectangle(dc_, rect.left, rect.top, rect.right, rect.bottom);
}

POINT XQVDC::MoveTo(int x, int y) {
  POINT previous{};
  if (dc_) MoveToEx(dc_, x, y, &previous);
  return previous;
}

// From (0, 5) to (10, 5) the first line covers x 0 to 9 and the second draws the pixel at 10.
void XQVDC::LineTo(int x, int y) {
  if (!dc_) return;
  // GDI leaves the last pixel out: it is drawn as a line of its own.
  ::LineTo(dc_, x, y);
  ::LineTo(dc_, x + 1, y);
  // The extra line left the position at x + 1; it goes back so that a following LineTo starts at
  // the requested point.
  MoveToEx(dc_, x, y, nullptr);
}

void XQVDC::TextOut(int x, int y, const char* text) {
  if (dc_ && text) ::TextOutA(dc_, x, y, text, lstrlenA(text));
}

SIZE XQVDC::GetTextExtent(const char* text) const {
  SIZE size{};
  if (dc_ && text) GetTextExtentPoint32A(dc_, text, lstrlenA(text), &size);
  return size;
}

void XQVDC::Copy(int x, int y, int width, int height, const XQVDC& source, int sourceX, int sourceY) {
  if (dc_ && source.dc_) BitBlt(dc_, x, y, width, height, source.dc_, sourceX, sourceY, SRCCOPY);
}

// The window handle is kept because ReleaseDC needs the one GetDC was given.
CQVClientDC::CQVClientDC(const CQVWindow& window)
    : XQVDC(window.IsValid() ? GetDC(window.GetHWND()) : nullptr), window_(window.GetHWND()) {}

CQVClientDC::~CQVClientDC() {
  if (dc_) ReleaseDC(window_, dc_);
}

CQVScreenDC::CQVScreenDC() : XQVDC(GetDC(nullptr)) {}

CQVScreenDC::~CQVScreenDC() {
  if (dc_) ReleaseDC(nullptr, dc_);
}

CQVMemoryDC::CQVMemoryDC(const XQVDC& like, int width, int height)
    : XQVDC(like.GetHandle() ? CreateCompatibleDC(like.GetHandle()) : nullptr), size_{width, height} {
  // Made to match `like`, not the new DC: a fresh memory DC holds a monochrome bitmap, and one
  // compatible with it would have no colours either.
  if (dc_ && width > 0 && height > 0) bitmap_ = CreateCompatibleBitmap(like.GetHandle(), width, height);
  if (bitmap_) {
    previous_ = SelectObject(dc_, bitmap_);
  } else if (dc_) {
    // Without its picture the DC would draw into a 1-pixel monochrome one.
    DeleteDC(dc_);
    dc_ = nullptr;
    size_ = SIZE{};
  }
}

CQVMemoryDC::~CQVMemoryDC() {
  // A handle that outlived the constructor has its bitmap selected, so both are present from here
  // on. The original bitmap goes back first, as a selected one cannot be deleted.
  if (!dc_) return;
  SelectObject(dc_, previous_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

void CQVMemoryDC::CopyTo(XQVDC& target, int x, int y) { target.Copy(x, y, size_.cx, size_.cy, *this, 0, 0); }
