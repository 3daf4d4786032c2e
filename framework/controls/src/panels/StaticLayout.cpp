/*
 * Holds children over one background image stretched to its bounds. The image comes from the
 * "background" attribute or, without one, is a solid image made once the size is known, and Draw
 * treats both alike. Two flags record whether a region was registered and whether an image was
 * created, so that Shutdown undoes just that.
 */
#include "controls/panels/StaticLayout.h"

#include "core/containers/ContainerSizing.h"
#include "core/com/InterfacePtr.h"
#include "core/com/Result.h"
#include "interfaces/DrawingServiceFaces.h"
#include "interfaces/PaintService.h"

HRESULT StaticLayout::InnerQueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_IComponentContainer)) return Answer(container_.Children(), out);
  if (IsEqualIID(iid, IID_ILayout)) return Answer(static_cast<ILayout*>(&container_), out);
  if (IsEqualIID(iid, IID_ILayoutState)) return Answer(static_cast<ILayoutState*>(&container_.State()), out);
  return ComponentBase::InnerQueryInterface(iid, out);
}

void StaticLayout::Shutdown() {
  // The same identity that Configure registered is now given no image and an empty size.
  if (regionRegistered_ && paintService()) paintService()->SetBackgroundRegion(Identity(), -1, SIZE{0, 0});
  regionRegistered_ = false;
  // The image set gives back only its own reference; a solid background made
  // here would stay in the process's image store, past this host.
  InterfacePtr<IDrawingService> drawing;
  // Only UseSolidBackground sets this flag, so an image named by the attribute is not passed to
  // FreeImage here.
  if (backgroundCreated_ && SUCCEEDED(GetDrawingService(drawing.Receive()))) {
    images().RemoveImage(background_);
    drawing->FreeImage(background_);
  }
  backgroundCreated_ = false;
  container_.RemoveAllChildren();
  ComponentBase::Shutdown();
}

HRESULT StaticLayout::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  const HRESULT hr = ComponentBase::Configure(element);
  if (FAILED(hr)) return hr;
  // The children must exist before the sizing below, since both SizeFromImage and the limits look
  // at them.
  CreateChildren(element, 0);

  background_ = -1;
  hasBackground_ = false;
  if (element->HasAttribute("background") == S_OK && SUCCEEDED(ReadImageAttribute(element, "background", &background_))) {
    images().AddImage(background_);
    hasBackground_ = true;
    backgroundSize_ = GetImageSize(background_);
    if (paintService() && SUCCEEDED(paintService()->SetBackgroundRegion(Identity(), background_, backgroundSize_))) {
      regionRegistered_ = true;
    }
  }
  ApplyWidthHeightAttributes(Identity(), element);
  if (hasBackground_) SizeFromImage(element, backgroundSize_);

  SIZE size{};
  GetSize(&size);
  SIZE minimum{};
  SIZE maximum{};
  ReadScaledLimits(element, size, container_.Children(), &minimum, &maximum);
  SetMinSize(minimum);
  SetMaxSize(maximum);
  // This comes last because the solid image is made at the layout's current size, which the steps
  // above settle.
  if (!hasBackground_) UseSolidBackground();
  return hr;
}

void StaticLayout::SizeFromImage(IKSOXmlElement* element, SIZE image) {
  // An axis neither the attributes nor the children size is the image's.
  SIZE size{};
  GetSize(&size);
  const SIZE extent = ChildrenExtent(container_.Children());
  // With neither attribute, children 120 wide and 0 high, and an image of 300 by 50, the width
  // stays as it is and the height becomes 50.
  if (element->HasAttribute("width") != S_OK && extent.cx == 0) size.cx = image.cx;
  if (element->HasAttribute("height") != S_OK && extent.cy == 0) size.cy = image.cy;
  StoreSize(size);
}

void StaticLayout::UseSolidBackground() {
  // The common attributes have read (and reported) "bgcolor".
  const COLORREF color = HasBackgroundColor() ? BackgroundColor() : kDefaultColor;
  SIZE size{};
  GetSize(&size);
  long image = -1;
  // With an empty axis, no paint service or a failed call there is no image. hasBackground_ then
  // stays false and Draw answers KSO_E_WRONGSTATE.
  if (size.cx == 0 || size.cy == 0 || !paintService() ||
      FAILED(paintService()->CreateSolidImage(size.cx, size.cy, color, &image)) || image == -1) {
    return;
  }
  background_ = image;
  backgroundCreated_ = true;
  backgroundSize_ = GetImageSize(image);
  hasBackground_ = true;
  images().AddImage(image);
  // The layout takes the size of the image it got, or keeps its own if that image reports no
  // width.
  StoreSize(backgroundSize_.cx > 0 ? backgroundSize_ : size);
}

HRESULT StaticLayout::Draw(IDrawingSurface* surface, const RECT*) {
  if (!surface) return E_INVALIDARG;
  if (!hasBackground_) return KSO_E_WRONGSTATE;
  if (background_ == -1) return S_OK;
  const RECT source{0, 0, backgroundSize_.cx, backgroundSize_.cy};
  const RECT bounds = GetLocalRect();
  return surface->DrawImage(background_, &source, &bounds, kDrawImageAlphaStretch);
}
