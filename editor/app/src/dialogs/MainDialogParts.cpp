/*
 * Lays three kinds of child window over placeholder items of a dialog: a picture, the preview's
 * video window and the time line's host. The picture may be chosen before its window exists and is
 * then loaded on attaching. The video window remembers the rectangle of its item and fits each new
 * picture size into it.
 */
#include "app/MainDialogParts.h"

#include "app/PreviewController.h"
#include "media/EditorLog.h"

using editor::WriteLog;

namespace {
// The picture and the video host are visible children over their item.
constexpr DWORD kPictureStyle = 0x10000200;
}  // namespace

// Before the window exists this only records the request; pending_ stays set until
// AttachWindowItem calls UpdateImage again.
void CQVLateLoadImageControl::SetImageResource(UINT id) {
  imageId_ = id;
  wanted_ = true;
  pending_ = true;
  UpdateImage();
}

void CQVLateLoadImageControl::UpdateImage() {
  WriteLog(1, "CQVLateLoadImageControl::UpdateImage()");
  if (pending_ && IsValid()) {
    std::unique_ptr<CQVBitmapImage> logo;
    // With a request pending but no picture wanted, logo stays null and SetImage receives null.
    if (wanted_) {
      WriteLog(1, "CQVLateLoadImageControl::UpdateImage(): loading resource");
      logo = std::make_unique<CQVBitmapImage>();
      // A failed load also passes null on, and since pending_ is cleared below it is not tried
      // again until the next SetImageResource.
      if (!logo->Load(imageId_)) logo.reset();
    }
    SetBackgroundColor(GetSysColor(COLOR_BTNFACE));
    WriteLog(1, "CQVLateLoadImageControl::UpdateImage(), calling SetImage(pLogo=%p)", static_cast<void*>(logo.get()));
    // The control gets the new picture before logo_ lets go of the old one; the other way round it
    // would briefly point at a deleted picture.
    SetImage(logo.get());
    logo_ = std::move(logo);
    pending_ = false;
  }
  WriteLog(1, "CQVLateLoadImageControl::UpdateImage(): done");
}

BOOL CQVLateLoadImageControl::AttachWindowItem(int id, CQVWindow* dialog) {
  if (!CreateOverItem(dialog, id, kPictureStyle)) return FALSE;
  Show(TRUE);
  UpdateImage();
  return TRUE;
}

void CQVPlayerClientWindow::SetPreviewer(CGuiEdPreviewer* previewer) { previewer_ = previewer; }

BOOL CQVPlayerClientWindow::AttachWindowItem(int id, CQVWindow* dialog) {
  if (!CreateOverItem(dialog, id, kPictureStyle)) return FALSE;
  const POINT position = GetPosition();
  const SIZE size = GetSize();
  // Kept from the item's first placement, so that later sizes are measured against the full area
  // and not against an already shrunken window.
  area_ = RECT{position.x, position.y, position.x + size.cx, position.y + size.cy};
  // The previewer has to be set before attaching, or it is not given the window here.
  if (previewer_) previewer_->AttachWindow(GetHWND());
  return TRUE;
}

void CQVPlayerClientWindow::CalcAndSetNewSize(int width, int height) {
  WriteLog(1, "CQVPlayerClientWindow::CalcAndSetNewSize(newSize=(%d,%d))", width, height);
  if (width <= 0 || height <= 0) return;
  const int areaWidth = area_.right - area_.left;
  const int areaHeight = area_.bottom - area_.top;
  if (width > areaWidth || height > areaHeight) {
    // The smaller scale keeps the proportions and fits both sides. In an area of 320x240, a
    // 640x360 picture has scales 0.5 and 0.67, so it becomes 320x180 and sits 30 pixels down. A
    // smaller picture is centred without being enlarged.
    const double xScale = static_cast<double>(areaWidth) / width;
    const double yScale = static_cast<double>(areaHeight) / height;
    const double scale = xScale < yScale ? xScale : yScale;
    width = static_cast<int>(width * scale);
    height = static_cast<int>(height * scale);
  }
  const POINT at{area_.left + (areaWidth - width) / 2, area_.top + (areaHeight - height) / 2};
  WriteLog(1, "CQVPlayerClientWindow::CalcAndSetNewSize(): calling MoveAndSize(pt=(%ld,%ld), sz=(%d,%d))", at.x, at.y,
           width, height);
  MoveAndSize(at, SIZE{width, height});
  WriteLog(1, "CQVPlayerClientWindow::CalcAndSetNewSize(): done");
}

int CQVPlayerClientWindow::OnEvent(CQVEvent& event) {
  WriteLog(2, "CQVPlayerClientWindow::OnEvent(type=%u, event=%u, platform event=%p)", event.type, event.code,
           reinterpret_cast<void*>(event.words[kQVWordWParam]));
  // The engine draws the picture; the window's own mouse input means nothing.
  if (event.type == kQVMouseEvent) return 1;
  return CQVControl::OnEvent(event);
}

BOOL CTimeLineHost::AttachWindowItem(int id, CQVWindow* dialog) { return CreateOverItem(dialog, id, kStyle, flags_); }
