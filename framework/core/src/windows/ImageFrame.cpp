/*
 * Shapes a window after an image. Configure looks the image up by name and keeps its id; Resize
 * then builds a region from the opaque pixels and stretches it when the window's size differs from
 * the image's. Resize fails until an image is known and a window is attached.
 */
#include "core/windows/ImageFrame.h"

#include "core/attributes/AttributeValues.h"
#include "core/components/SiteLookups.h"
#include "core/windows/ImageRegion.h"

HRESULT ImageFrame::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  KeepElement(element);
  ShortString name;
  if (FAILED(GetAttributeString(element, "image", name))) return E_FAIL;
  const long id = FindImageByName(site(), name.c_str());
  if (id == -1) return E_FAIL;
  image_ = id;
  return S_OK;
}

HRESULT ImageFrame::Resize(SIZE size) {
  if (!window() || image_ == -1) return E_FAIL;
  if (size.cx < 1 || size.cy < 1) return E_INVALIDARG;
  InterfacePtr<IDrawingService> drawing;
  if (FAILED(CreateSiteObject(site(), CLSID_DrawingService, drawing.Receive()))) return E_FAIL;
  RECT bounds{};
  if (FAILED(drawing->GetImageRect(image_, &bounds))) return E_FAIL;
  const long menuHeight = GetMenu(window()) ? GetSystemMetrics(SM_CYMENU) : 0;
  HRGN region = CreateRegionFromImage(drawing.Get(), image_, &IsTopByteTransparent, menuHeight);
  if (!region) return E_FAIL;
  // The menu band is part of the natural size: a 200 by 100 image under a 20 pixel menu counts as
  // 200 by 120, so a 400 by 240 window scales by 2 both ways.
  const SIZE natural{bounds.right - bounds.left, bounds.bottom - bounds.top + menuHeight};
  if (size.cx == natural.cx && size.cy == natural.cy) return ApplyRegion(region);

  HRGN scaled = CreateScaledRegion(region, static_cast<float>(size.cx) / static_cast<float>(natural.cx),
                                   static_cast<float>(size.cy) / static_cast<float>(natural.cy));
  // ApplyRegion disposes of the region it is given, but this unscaled one never reaches it.
  DeleteObject(region);
  return scaled ? ApplyRegion(scaled) : E_FAIL;
}
