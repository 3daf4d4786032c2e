#pragma once
// A control that shows a bitmap, centred on its background colour (the
// dialog face unless set otherwise). The image stays the caller's.
#include "qvgui/QVControls.h"

class CQVBitmapImage;

class QVGUI_API CQVImageControl : public CQVControl {
 public:
  // Null shows the background alone.
  void SetImage(const CQVBitmapImage* image);
  const CQVBitmapImage* GetImage() const { return image_; }
  void SetBackgroundColor(COLORREF color);
  COLORREF GetBackgroundColor() const { return background_; }

  LRESULT OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(HDC dc) const;

  const CQVBitmapImage* image_ = nullptr;
  COLORREF background_ = GetSysColor(COLOR_BTNFACE);
};
