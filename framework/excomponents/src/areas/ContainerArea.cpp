#include "excomponents/areas/ContainerArea.h"

#include "core/attributes/AttributeValues.h"
#include "excomponents/areas/AreaBorder.h"
#include "excomponents/elements/BackgroundAttribute.h"

ContainerArea::ContainerArea() : container_(static_cast<AggregatableObject*>(this)), background_(*this) {}

HRESULT ContainerArea::InnerQueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_IComponentContainer)) return Answer(container_.Children(), out);
  if (IsEqualIID(iid, IID_ILayout)) return Answer(static_cast<ILayout*>(&container_), out);
  if (IsEqualIID(iid, IID_ILayoutState)) return Answer(static_cast<ILayoutState*>(&container_.State()), out);
  if (IsEqualIID(iid, IID_IImageProperty)) return Answer(static_cast<IImageProperty*>(&background_), out);
  return AddFaces::InnerQueryInterface(iid, out);
}

void ContainerArea::Shutdown() {
  container_.RemoveAllChildren();
  ComponentBase::Shutdown();
}

HRESULT ContainerArea::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  container_.ReadLayoutManager(element, ContainerBase::kDynamicLayout);
  ReadBackgroundAttribute(*this, background_, element);
  HRESULT hr = ComponentBase::Configure(element);
  if (FAILED(hr)) return hr;
  AttributeReader reader = GetAttributeReader(element);
  reader.ReadColor("bordercolor", &borderColour_, false);
  reader.ReadInt("border", &border_, false);
  if (FAILED(hr = CreateChildren(element, 0))) return hr;
  container_.Layout();
  return S_OK;
}

HRESULT ContainerArea::Draw(IDrawingSurface* surface, const RECT*) {
  if (!surface) return E_INVALIDARG;
  SIZE size{};
  GetSize(&size);
  const RECT all{0, 0, size.cx, size.cy};
  FillBackground(surface, &all);
  if (background_.IsSet()) {
    const RECT source = GetImageRect(background_.Id());
    const RECT image{0, 0, background_.Size().cx, background_.Size().cy};
    surface->DrawImage(background_.Id(), &source, &image, kDrawImageAlphaStretch);
  }
  PaintAreaBorder(surface, size, border_, borderColour_, false);
  return S_OK;
}

HRESULT ContainerArea::SetMinSize(SIZE size) {
  ComponentBase::SetMinSize(size);
  return S_OK;
}

HRESULT ContainerArea::SetMaxSize(SIZE size) {
  ComponentBase::SetMaxSize(size);
  return S_OK;
}
