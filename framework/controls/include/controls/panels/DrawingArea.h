#pragma once
// "drawingarea": a surface its listeners paint. The area fills its
// background (colour, then an optional tiled image) and asks every
// IPaintListener to draw; listeners learn its size when they are added and
// whenever it changes.
#include "core/components/ComponentBase.h"
#include "core/components/ComponentFaces.h"
#include "interfaces/DrawingAreaFace.h"
#include "interfaces/Events.h"

OSTREL_GUID(CLSID_DrawingArea, 0xA224CE71, 0x01DE, 0x11D4, 0x95, 0x16, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);

class DrawingArea : public AddFaces<EventSourceFace<ComponentBase>, IDrawingArea> {
 public:
  using ComponentBase::Invalidate;

  // The common attributes, then the optional "background" image.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;
  // Every listener hears the new size.
  void STDMETHODCALLTYPE OnSized() override;

  // IDrawingArea
  HRESULT STDMETHODCALLTYPE Invalidate() override { return ComponentBase::Invalidate(0); }
  HRESULT STDMETHODCALLTYPE SetOption(long flag) override;
  HRESULT STDMETHODCALLTYPE SetBackgroundColor(COLORREF color) override;

  // IEventSource: a listener added is told the area's size at once.
  HRESULT STDMETHODCALLTYPE AddListener(IUnknown* listener) override;

  bool OptionSet() const { return option_; }

 private:
  long background_ = -1;
  RECT backgroundBounds_{0, 0, 0, 0};
  bool option_ = true;
};
