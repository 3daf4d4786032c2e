#pragma once
// The background of a top-level window, its IImageProperty face: an image
// stretched over the client area, else a colour, else the dialog face of a
// framed window. A part of the window, whose IUnknown it answers with; a
// change repaints the window.
#include "core/com/FacePart.h"
#include "core/components/ComponentObject.h"
#include "interfaces/DrawingSurface.h"
#include "interfaces/StaticControls.h"
#include "interfaces/WindowGeometry.h"

class WindowBackground final : public FacePart<IImageProperty> {
 public:
  // `window` and `geometry` are the owning window's (not held).
  WindowBackground(ComponentObject& window, IWindowGeometry& geometry)
      : FacePart(static_cast<AggregatableObject*>(&window)), window_(window), geometry_(geometry) {}

  // The image id is kept as given: the window neither holds nor measures it.
  HRESULT STDMETHODCALLTYPE GetImage(long* imageId) override;
  HRESULT STDMETHODCALLTYPE SetImage(long imageId) override;
  // E_FAIL while no colour is set.
  HRESULT STDMETHODCALLTYPE GetBackgroundColor(COLORREF* colour) override;
  HRESULT STDMETHODCALLTYPE SetBackgroundColor(COLORREF colour) override;
  HRESULT STDMETHODCALLTYPE ClearBackgroundColor() override;

  // Reads "background" and "bgcolor" at configuration, without repainting.
  void Configure(IKSOXmlElement* element, AttributeReader& reader);
  long Image() const { return image_; }
  // Paints the client area; E_FAIL when an unframed window has neither an
  // image nor a colour, so that default processing paints it.
  HRESULT Draw(IDrawingSurface* surface, const RECT& client, bool framed);

 private:
  ComponentObject& window_;
  IWindowGeometry& geometry_;
  long image_ = -1;
  COLORREF colour_ = 0;
  bool hasColour_ = false;
};
