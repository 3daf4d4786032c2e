#pragma once
// The windows the editor places over items of its main dialog: the picture
// shown when there is no video, the window the preview engine draws into,
// and the host of the time line. Each makes its own window over its
// placeholder item when the dialog attaches it.
#include <memory>

#include "qvgui/QVBitmapImage.h"
#include "qvgui/QVImageControl.h"

class CGuiEdPreviewer;

// A picture whose bitmap resource is loaded only once its window exists.
class CQVLateLoadImageControl : public CQVImageControl {
 public:
  // Shows the bitmap `id` (a QVResourceId) now or when the window is made.
  void SetImageResource(UINT id);
  UINT GetImageResource() const { return imageId_; }
  void UpdateImage();
  BOOL AttachWindowItem(int id, CQVWindow* dialog) override;

 private:
  UINT imageId_ = 0;
  bool wanted_ = false;
  bool pending_ = false;
  std::unique_ptr<CQVBitmapImage> logo_;
};

// The video host: the preview engine draws into it, and it keeps the video
// centred and scaled down to fit the area it was made over.
class CQVPlayerClientWindow : public CQVControl {
 public:
  // Not owned; handed the window once it exists.
  void SetPreviewer(CGuiEdPreviewer* previewer);
  BOOL AttachWindowItem(int id, CQVWindow* dialog) override;
  // Fits a video of `width` by `height` into the area: scaled down when it
  // is larger, never enlarged, centred. Nothing for a size that is not
  // positive.
  void CalcAndSetNewSize(int width, int height);
  const RECT& GetArea() const { return area_; }
  int OnEvent(CQVEvent& event) override;

 private:
  RECT area_{};
  CGuiEdPreviewer* previewer_ = nullptr;
};

// The host of the time line's view in the area of its placeholder.
class CTimeLineHost : public CQVControl {
 public:
  static constexpr DWORD kStyle = 0x10000600;
  // Added to the library's creation flags by the main dialog's controls.
  static constexpr UINT kCreationFlags = 0x4800;
  void AddCreationFlags(UINT flags) { flags_ |= flags; }
  BOOL AttachWindowItem(int id, CQVWindow* dialog) override;

 private:
  UINT flags_ = 0;
};
