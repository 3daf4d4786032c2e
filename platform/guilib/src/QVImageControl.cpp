/*
 * Paints a bitmap centred on a solid background. The setters only store their value and invalidate
 * the window; the drawing itself happens when WM_PAINT arrives. The image is kept as a pointer and
 * read at each paint, so it must outlive its use here.
 */
#include "qvgui/QVImageControl.h"

#include "qvgui/QVBitmapImage.h"

void CQVImageControl::SetImage(const CQVBitmapImage* image) {
  image_ = image;
  if (IsValid()) InvalidateRect(GetHWND(), nullptr, TRUE);
}

void CQVImageControl::SetBackgroundColor(COLORREF color) {
  background_ = color;
  if (IsValid()) InvalidateRect(GetHWND(), nullptr, TRUE);
}

LRESULT CQVImageControl::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) return 1;
  if (message != WM_PAINT) return CQVControl::OnWndMsg(message, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(GetHWND(), &ps);
  Paint(dc);
  EndPaint(GetHWND(), &ps);
  return 1;
}

void CQVImageControl::Paint(HDC dc) const {
  RECT area{};
  GetClientRect(GetHWND(), &area);
  HBRUSH brush = CreateSolidBrush(background_);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
  if (!image_ || !image_->IsLoaded()) return;
  const SIZE size = image_->GetSize();
  CQVDC target(dc);
  // A 100-pixel client with a 40-pixel image starts at 30; a larger image starts negative and is
  // cropped evenly.
  image_->Draw(target, (area.right - size.cx) / 2, (area.bottom - size.cy) / 2, RECT{0, 0, size.cx, size.cy});
}
