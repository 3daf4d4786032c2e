/*
 * Gives a window a rounded outline, with a default rounding and optional separate ones for single
 * corners. Configure reads them from the element, and Resize builds a fresh region from them for
 * each size.
 */
#include "core/windows/RoundedRectFrame.h"

#include "core/attributes/AttributeValues.h"

namespace {

struct CornerAttribute {
  const char* name;
  bool top;
  bool left;
};

// The flags tell Resize which quarter of the window a named corner covers.
constexpr CornerAttribute kCorners[] = {
    {"topleft", true, true}, {"topright", true, false}, {"bottomleft", false, true}, {"bottomright", false, false}};

}  // namespace

HRESULT RoundedRectFrame::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  KeepElement(element);
  element->GetAttributeInt("ellipsewidth", &ellipseWidth_);
  element->GetAttributeInt("ellipseheight", &ellipseHeight_);
  for (const CornerAttribute& corner : kCorners) {
    Pair ellipse;
    // A corner whose attribute can't be read is left out and keeps the default rounding.
    if (SUCCEEDED(ReadPointAttribute(element, corner.name, &ellipse))) {
      corners_.push_back(Corner{corner.top, corner.left, ellipse.x, ellipse.y});
    }
  }
  return S_OK;
}

HRESULT RoundedRectFrame::Resize(SIZE size) {
  if (!window()) return E_FAIL;
  const long width = size.cx;
  const long height = size.cy;
  HRGN region = CreateRoundRectRgn(0, 0, width, height, ellipseWidth_, ellipseHeight_);
  // A corner's own rounding is cut to its quarter and added to the default
  // shape, so it can only fill a corner out, never round it more.
  for (const Corner& corner : corners_) {
    HRGN rounded = CreateRoundRectRgn(0, 0, width, height, corner.ellipseWidth, corner.ellipseHeight);
    // Quarters meet at the halved size, so an odd pixel goes to the right or bottom: at width 201,
    // the left is 0..100 and the right 100..201.
    HRGN quarter = CreateRectRgn(corner.left ? 0 : width / 2, corner.top ? 0 : height / 2,
                                 corner.left ? width / 2 : width, corner.top ? height / 2 : height);
    CombineRgn(rounded, rounded, quarter, RGN_AND);
    CombineRgn(region, region, rounded, RGN_OR);
    DeleteObject(quarter);
    DeleteObject(rounded);
  }
  // The region now belongs to ApplyRegion and must not be deleted here.
  ApplyRegion(region);
  return S_OK;
}
