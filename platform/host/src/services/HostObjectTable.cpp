#include "services/HostObjectTable.h"

#include "HostPropertyList.h"
#include "services/HostTimer.h"
#include "LayoutElement.h"
#include "product/ProductServiceObjects.h"
#include "product/WindowCyclingService.h"
#include "building/TranslationLoader.h"
#include "windowing/WindowButtonService.h"
#include "files/FolderBrowseDialog.h"
#include "core/containers/ChildContainer.h"
#include "input/CursorTable.h"
#include "interfaces/ChildCollections.h"
#include "interfaces/ContextMenuService.h"
#include "interfaces/Cursor.h"
#include "interfaces/DeferredGeometryFace.h"
#include "interfaces/DrawingSurface.h"
#include "interfaces/FocusManager.h"
#include "interfaces/ImageServiceFace.h"
#include "interfaces/ModalRunFace.h"
#include "interfaces/LayoutFactoryFaces.h"
#include "interfaces/MouseCaptureFace.h"
#include "interfaces/PaintService.h"
#include "interfaces/ProductServices.h"
#include "interfaces/TimerService.h"
#include "interfaces/TooltipService.h"
#include "interfaces/WindowServiceFace.h"
#include "paint/DrawingService.h"
#include "paint/GdiSurface.h"
#include "images/ImageService.h"
#include "players/PlayerRegistry.h"
#include "windowing/VideoWindowService.h"

namespace {

// A new default-made T.
template <class T>
HRESULT New(const HostParts&, IUnknown** out) {
  InterfacePtr<T> object;
  const HRESULT hr = MakeObject(object);
  return SUCCEEDED(hr) ? HandOutUnknown(object, out) : hr;
}

// One of the host's own parts.
template <auto Member>
HRESULT Part(const HostParts& parts, IUnknown** out) {
  return HandOutUnknown(parts.*Member, out);
}

HRESULT NewChildContainer(const HostParts&, IUnknown** out) {
  InterfacePtr<IComponentContainer> container;
  const HRESULT hr = ChildContainer::Create(container.Receive());
  return SUCCEEDED(hr) ? container->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(out)) : hr;
}

HRESULT NewPropertyList(const HostParts&, IUnknown** out) {
  return CreateHostPropertyList(out);
}

// A timer ticking through the host's message window.
HRESULT NewTimer(const HostParts& parts, IUnknown** out) {
  InterfacePtr<HostTimer> timer;
  const HRESULT hr = MakeObject(timer);
  if (FAILED(hr)) return hr;
  timer->SetWindow(parts.services->MessageWindowHandle());
  return HandOutUnknown(timer, out);
}

using Row = HostObjectRow;
constexpr auto kShared = Row::Lifetime::kShared;
constexpr auto kEachRequest = Row::Lifetime::kEachRequest;
constexpr auto kServices = &Part<&HostParts::services>;

const HostObjectRow kRows[] = {
    // The application services answer the host's own service faces.
    {&IID_IHostServices, kServices, kShared},
    {&IID_IApplicationControl, kServices, kShared},
    {&IID_IMessageDispatcher, kServices, kShared},
    {&IID_IDispatchService, kServices, kShared},
    {&IID_IComponentContainer, kServices, kShared},
    {&IID_IPaintService, kServices, kShared},
    {&IID_IMouseCaptureService, kServices, kShared},
    {&IID_IDeferredGeometryService, kServices, kShared},
    {&IID_ITooltipService, kServices, kShared},
    {&IID_IFocusManager, kServices, kShared},
    {&IID_IContextMenuService, kServices, kShared},
    {&IID_ICursorService, kServices, kShared},
    {&IID_IWindowService, kServices, kShared},
    {&IID_IModalRunService, kServices, kShared},
    {&CLSID_LayoutFactory, &Part<&HostParts::layoutFactory>, kShared},
    {&CLSID_XmlFileLoader, &New<TranslationLoader>, kShared},
    {&CLSID_ComponentBuilder, &Part<&HostParts::builder>, kShared},
    {&CLSID_ProductServiceDA5E, &New<IdSource>, kShared},
    {&CLSID_ProductService9F5E, &Part<&HostParts::windowsChanging>, kShared},
    {&CLSID_ProductService2B62, &New<ComponentService2B62>, kShared},
    {&CLSID_ComponentListA, &Part<&HostParts::listA>, kShared},
    {&CLSID_ComponentListB, &Part<&HostParts::listB>, kShared},
    {&CLSID_ComponentDirectory, &New<ComponentDirectory>, kShared},
    {&CLSID_FrameService, &Part<&HostParts::frames>, kShared},
    {&CLSID_HostPropertyList, &NewPropertyList, kEachRequest},
    {&CLSID_IdleCompanion, &New<IdleCompanion>, kEachRequest},
    {&CLSID_TimerService, &NewTimer, kEachRequest},
    {&CLSID_DrawingService, &New<DrawingService>, kShared},
    {&CLSID_ImageService, &New<ImageService>, kShared},
    {&CLSID_CursorTable, &New<CursorTable>, kShared},
    // Surfaces to draw into images, and layout elements built on the fly.
    {&CLSID_OffscreenSurface, &New<GdiSurface>, kEachRequest},
    {&IID_IKSOXmlElement, &New<LayoutElement>, kEachRequest},
    // A free list of components for searches that collect them.
    {&CLSID_ChildContainer, &NewChildContainer, kEachRequest},
    // Each window button gets the service that opens its popup window.
    {&CLSID_WindowButtonService, &New<WindowButtonService>, kEachRequest},
    // The product hands itself to the window-cycling service at start-up.
    {&CLSID_WindowCycling, &New<WindowCyclingService>, kShared},
    // A folder picker for each browse.
    {&CLSID_FolderBrowseDialog, &New<FolderBrowseDialog>, kEachRequest},
    // The players of the video windows, by name, and the service that would
    // hand a window a site the host holds.
    {&CLSID_PlayerRegistry, &New<PlayerRegistry>, kShared},
    {&CLSID_VideoWindowService, &New<VideoWindowService>, kShared},
};

}  // namespace

std::span<const HostObjectRow> HostObjectTable() {
  return kRows;
}
