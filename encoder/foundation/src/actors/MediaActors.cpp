/*
 * Connects media window controls to the code that drives them: input goes to display_, background
 * images to media_, and layout and size queries to component_. SetInput records the frame and
 * player sizes of uncompressed video, and VideoSize picks between them for GetScaleFactor and
 * GetVideoSize. The interfaces may be empty, so each use is guarded and has its own fallback
 * result.
 */
#include "kestrin/MediaActors.h"

#include <algorithm>
#include <cstring>

#include "interfaces/Layout.h"

namespace {
// An integer of the input, signed or unsigned (the SDK describes its
// formats with unsigned sizes), 0 when it has none.
long IntegerOf(ITypedPropertyBag* input, const char* name) {
  LONG value = 0;
  if (SUCCEEDED(input->GetInt32(name, &value))) return value;
  ULONG size = 0;
  // A size above 0x7FFFFFFF becomes 0, since it would turn negative in a 32-bit long: 1920 passes,
  // 0x80000000 does not.
  return SUCCEEDED(input->GetUInt32(name, &size)) && size <= 0x7FFFFFFF ? static_cast<long>(size) : 0;
}
}  // namespace

HRESULT MediaWindowActor::TakeControl(IUnknown* control, IKSOXmlElement*) {
  if (control) {
    control->QueryInterface(IID_IVideoWindowControl, reinterpret_cast<void**>(media_.Receive()));
    control->QueryInterface(IID_IOstrelComponent, reinterpret_cast<void**>(component_.Receive()));
  }
  return S_OK;
}

void MediaWindowActor::DropControl() {
  media_.Release();
  component_.Release();
}

HRESULT MediaWindowActor::SetSource(IUnknown* source) {
  source_ = InterfacePtr<IUnknown>(source);
  return S_OK;
}

HRESULT MediaWindowActor::SetDisplay(IUnknown* display) {
  // Releasing first means that a null display clears the old one instead of leaving it in use.
  display_.Release();
  if (display) display->QueryInterface(IID_IMediaDisplay, reinterpret_cast<void**>(display_.Receive()));
  return S_OK;
}

HRESULT MediaWindowActor::SetInput(ITypedPropertyBag* input, LONG_PTR value) {
  // A null input counts as read, so clearing the input still triggers a layout; the sizes recorded
  // earlier are kept.
  bool formatRead = input == nullptr;
  if (input) {
    const char* format = nullptr;
    formatRead = SUCCEEDED(input->GetString("MediaFormat", &format));
    if (formatRead && format && std::strcmp(format, "UncompressedVideo") == 0) {
      frame_ = SIZE{IntegerOf(input, "videoFrameWidth"), IntegerOf(input, "videoFrameHeight")};
      player_ = SIZE{IntegerOf(input, "videoPlayerDisplayWidth"), IntegerOf(input, "videoPlayerDisplayHeight")};
    }
  }
  if (formatRead && component_.IsSet()) {
    InterfacePtr<ILayout> layout;
    if (SUCCEEDED(layout.QueryFrom(component_.Get()))) layout->Layout();
  }
  return display_.IsSet() ? display_->SetInput(input, value) : E_FAIL;
}

HRESULT MediaWindowActor::SetDisplaySecond(LONG_PTR value) {
  return display_.IsSet() ? display_->SetSecond(value) : S_OK;
}

HRESULT MediaWindowActor::SetDisplayFirst(LONG_PTR value) {
  return display_.IsSet() ? display_->SetFirst(value) : S_OK;
}

HRESULT MediaWindowActor::SetMediaValue(LONG_PTR value) {
  // The value is the name of the image the preview shows.
  return media_.IsSet() ? media_->SetBackground(reinterpret_cast<const char*>(value)) : E_FAIL;
}

// The player size wins only if both sides are nonzero: 640x0 falls back to the frame size.
SIZE MediaWindowActor::VideoSize() const { return player_.cx != 0 && player_.cy != 0 ? player_ : frame_; }

HRESULT MediaWindowActor::GetScaleFactor(double* factor) {
  if (!factor) return E_POINTER;
  const SIZE video = VideoSize();
  // Without a component this stays 0x0, and a video with a size then gets factor 0. For 1280x720
  // in 640x480 the candidates are 1.0, 0.5 and about 0.667, so the factor is 0.5; the 1.0 keeps
  // small videos from being enlarged.
  SIZE available{};
  if (component_.IsSet()) component_->GetSize(&available);
  // A video of no size is shown as it is, never divided by.
  if (video.cx <= 0 || video.cy <= 0) {
    *factor = 1.0;
    return S_OK;
  }
  *factor = std::min({1.0, static_cast<double>(available.cx) / video.cx,
                      static_cast<double>(available.cy) / video.cy});
  return S_OK;
}

HRESULT MediaWindowActor::GetVideoSize(long* width, long* height) {
  if (!width || !height) return E_POINTER;
  const SIZE video = VideoSize();
  *width = video.cx;
  *height = video.cy;
  return S_OK;
}

HRESULT VideoWindowActor::TakeControl(IUnknown* control, IKSOXmlElement*) {
  if (control) control->QueryInterface(IID_IOstrelComponentEx, reinterpret_cast<void**>(component_.Receive()));
  return S_OK;
}
