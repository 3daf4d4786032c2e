#pragma once
// The "background" image of a container or layout: read and held through the
// component's image references, drawn stretched over the component's area.
#include <windows.h>

#include "core/components/VisualComponent.h"

struct BackgroundImage {
  // Reads "background" of the element; true when it names a known image.
  bool Read(VisualComponent& component, IKSOXmlElement* element);
  bool IsSet() const { return id != -1; }
  // Draws the image over the component's area; E_FAIL without an image.
  HRESULT Draw(VisualComponent& component, IDrawingSurface* surface) const;
  // The element's "width" and "height", each the image's where it is not
  // given, else the fallback's.
  SIZE ConfiguredSize(IKSOXmlElement* element, SIZE fallback) const;

  long id = -1;
  SIZE size{0, 0};
};
