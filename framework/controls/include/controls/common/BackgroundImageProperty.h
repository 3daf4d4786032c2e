#pragma once
// The IImageProperty face of a self-drawn control: the image it draws over
// its area (static images, the background of static texts and group boxes)
// and its background colour. A part of its owner, whose IUnknown it answers
// with.
#include "core/attributes/BackgroundImage.h"
#include "core/com/FacePart.h"
#include "core/components/VisualComponent.h"
#include "interfaces/StaticControls.h"

class BackgroundImageProperty final : public FacePart<IImageProperty> {
 public:
  explicit BackgroundImageProperty(VisualComponent& owner)
      : FacePart(static_cast<AggregatableObject*>(&owner)), component_(owner) {}

  HRESULT STDMETHODCALLTYPE GetImage(long* imageId) override;
  // The old image is given back, the new one held and measured (0 x 0 for
  // -1), and the owner repainted; nothing for the id it holds.
  HRESULT STDMETHODCALLTYPE SetImage(long imageId) override;
  HRESULT STDMETHODCALLTYPE GetBackgroundColor(COLORREF* colour) override;
  HRESULT STDMETHODCALLTYPE SetBackgroundColor(COLORREF colour) override;
  HRESULT STDMETHODCALLTYPE ClearBackgroundColor() override;

  // Reads the image attribute (reporting an unknown name); true when found.
  bool Read(IKSOXmlElement* element, const char* attribute);
  // Draws the image stretched over the owner's area; nothing without one.
  void Draw(IDrawingSurface* surface) const;
  bool IsSet() const { return image_.IsSet(); }
  long Id() const { return image_.id; }
  SIZE Size() const { return image_.size; }

 private:
  VisualComponent& component_;
  BackgroundImage image_;
};
