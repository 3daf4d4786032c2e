#pragma once
// "draghandle": an image button that reports a mouse drag to its
// IDragListener listeners: the start, every move with its offset from the
// start (the mouse is captured, so moves outside the handle count), and the
// end. A "cursor" shows while the pointer is over it and stays while a drag
// is held.
#include <memory>

#include "controls/buttons/ButtonStateImages.h"
#include "controls/buttons/ImageButtonBase.h"
#include "core/components/ScopedCursor.h"

OSTREL_GUID(CLSID_DragHandle, 0x4FE5C3C0, 0x3FAA, 0x4BB7, 0x90, 0xA9, 0x88, 0x5D, 0x4E, 0xB5, 0x37, 0xDC);

class DragHandle : public ImageButtonBase {
 public:
  DragHandle();

  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;

  HRESULT STDMETHODCALLTYPE HitTest(POINT point) override { return HitTestImage(point, CurrentImage()); }
  HRESULT STDMETHODCALLTYPE OnButtonDown(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnButtonUp(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnMouseMove(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnMouseEnter(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnMouseLeave(const MouseEvent* event) override;

  bool ShowsCursor() const { return activeCursor_ != nullptr; }

 protected:
  HRESULT DrawButton(IDrawingSurface* surface, const RECT& rect) override;
  bool HoldsImage(long imageId) const override;

 private:
  long* ImageField(const char* name) override;
  long* CurrentImageField() override;

  ButtonStateImages states_;
  POINT start_{0, 0};
  long cursor_ = -1;
  std::unique_ptr<ScopedCursor> activeCursor_;
};
