/*
 * Makes the host's objects, offers them through the router under class or interface ids, and runs
 * a product among them. The constructor only makes the objects; Start checks them, brings up the
 * broker and the message window, connects the parts and loads the plug-ins last. RunProduct works
 * only between Start and Shutdown, and keeps the product registered under its class id while it
 * runs. Shutdown takes the connections apart before the plug-ins unload.
 */
#include "Host.h"

#include "HostPropertyList.h"
#include "HostTimer.h"
#include "WindowButtonService.h"
#include "LayoutElement.h"
#include "HostReports.h"
#include "core/DllAccessPath.h"
#include "core/ObjectBrokerClient.h"
#include "interfaces/LayoutFactory.h"
#include "interfaces/Product.h"
#include "input/CursorTable.h"
#include "interfaces/ContextMenuService.h"
#include "interfaces/Cursor.h"
#include "interfaces/DeferredGeometry.h"
#include "interfaces/DrawingSurface.h"
#include "interfaces/FocusManager.h"
#include "interfaces/ImageService.h"
#include "interfaces/MouseCapture.h"
#include "interfaces/PageControl.h"
#include "interfaces/PaintService.h"
#include "interfaces/TooltipService.h"
#include "interfaces/WindowService.h"
#include "paint/DrawingService.h"
#include "paint/GdiSurface.h"
#include "paint/ImageService.h"

namespace {

// A provider handing out the one shared object.
template <class T>
ObjectRouter::Provider Shared(const InterfacePtr<T>& object) {
  // The provider holds a plain pointer and no reference, so the host must keep the object for as
  // long as the router can call the provider. The cast by way of AggregatableObject picks a single
  // IUnknown where the object has several interfaces.
  IUnknown* unknown = static_cast<AggregatableObject*>(object.Get());
  return [unknown](IUnknown*, IUnknown** out) { return HandOut(unknown, out); };
}

}  // namespace

// A constructor returns no result, so the outcome of each MakeObject is left in its pointer: Start
// looks for unset ones and answers E_OUTOFMEMORY.
Host::Host() {
  MakeObject(site_);
  MakeObject(services_);
  MakeObject(layoutFactory_);
  MakeObject(translationLoader_);
  MakeObject(builder_);
  MakeObject(idSource_);
  MakeObject(windowsChanging_);
  MakeObject(service2B62_);
  MakeObject(listA_);
  MakeObject(listB_);
  MakeObject(directory_);
  MakeObject(frames_);
  MakeObject(drawingService_);
  MakeObject(imageService_);
  MakeObject(cursorTable_);
}

void Host::AddHostObjects() {
  // These ids all lead to the one services object; an interface it does not answer itself is
  // sought in the windowing object it aggregates.
  for (const GUID* face : {&IID_IHostServices, &IID_IApplicationControl, &IID_IMessageDispatcher,
                           &IID_IDispatchService, &IID_IComponentContainer, &IID_IPaintService,
                           &IID_IMouseCaptureService, &IID_IDeferredGeometryService, &IID_ITooltipService,
                           &IID_IFocusManager, &IID_IContextMenuService, &IID_ICursorService, &IID_IWindowService}) {
    router_->AddHostObject(*face, Shared(services_));
  }
  router_->AddHostObject(CLSID_LayoutFactory, Shared(layoutFactory_));
  router_->AddHostObject(CLSID_XmlFileLoader, Shared(translationLoader_));
  router_->AddHostObject(CLSID_ComponentBuilder, Shared(builder_));
  router_->AddHostObject(CLSID_ProductServiceDA5E, Shared(idSource_));
  router_->AddHostObject(CLSID_ProductService9F5E, Shared(windowsChanging_));
  router_->AddHostObject(CLSID_ProductService2B62, Shared(service2B62_));
  router_->AddHostObject(CLSID_ComponentListA, Shared(listA_));
  router_->AddHostObject(CLSID_ComponentListB, Shared(listB_));
  router_->AddHostObject(CLSID_ComponentDirectory, Shared(directory_));
  router_->AddHostObject(CLSID_FrameService, Shared(frames_));
  router_->AddHostObject(CLSID_HostPropertyList, [](IUnknown*, IUnknown** out) { return CreateHostPropertyList(out); });
  router_->AddHostObject(CLSID_IdleCompanion, [](IUnknown*, IUnknown** out) {
    InterfacePtr<IdleCompanion> companion;
    const HRESULT hr = MakeObject(companion);
    return SUCCEEDED(hr) ? HandOutUnknown(companion, out) : hr;
  });
  // A new timer per request, ticking through the host's message window.
  ApplicationServices* services = services_.Get();
  router_->AddHostObject(CLSID_TimerService, [services](IUnknown*, IUnknown** out) {
    InterfacePtr<HostTimer> timer;
    const HRESULT hr = MakeObject(timer);
    if (FAILED(hr)) return hr;
    // The handle is read when the request comes, so the timer gets the message window that is open
    // then.
    timer->SetWindow(services->MessageWindowHandle());
    return HandOutUnknown(timer, out);
  });
  router_->AddHostObject(CLSID_WindowButtonService, [](IUnknown*, IUnknown** out) {
    InterfacePtr<WindowButtonService> service;
    const HRESULT hr = MakeObject(service);
    return SUCCEEDED(hr) ? HandOutUnknown(service, out) : hr;
  });
  router_->AddHostObject(CLSID_DrawingService, Shared(drawingService_));
  router_->AddHostObject(CLSID_ImageService, Shared(imageService_));
  router_->AddHostObject(CLSID_CursorTable, Shared(cursorTable_));
  // Each request gets a surface of its own, to draw into images.
  router_->AddHostObject(CLSID_OffscreenSurface, [](IUnknown*, IUnknown** out) {
    InterfacePtr<GdiSurface> surface;
    const HRESULT hr = MakeObject(surface);
    return SUCCEEDED(hr) ? HandOutUnknown(surface, out) : hr;
  });
  // An element is asked for by its interface id instead of a class id, and each request makes a
  // new one.
  router_->AddHostObject(IID_IKSOXmlElement, [](IUnknown*, IUnknown** out) {
    InterfacePtr<LayoutElement> element;
    const HRESULT hr = MakeObject(element);
    return SUCCEEDED(hr) ? HandOutUnknown(element, out) : hr;
  });
}

HRESULT Host::Start(const HostConfiguration& configuration) {
  if (started_) return S_FALSE;
  if (!site_.IsSet() || !services_.IsSet() || !layoutFactory_.IsSet() || !translationLoader_.IsSet() ||
      !builder_.IsSet() || !idSource_.IsSet() || !windowsChanging_.IsSet() || !service2B62_.IsSet() ||
      !listA_.IsSet() || !listB_.IsSet() || !directory_.IsSet() || !frames_.IsSet() ||
      !drawingService_.IsSet() || !imageService_.IsSet() || !cursorTable_.IsSet()) {
    return E_OUTOFMEMORY;
  }
  // The folders are set before the broker and the plug-ins are loaded, the steps below that bring
  // in DLLs.
  for (const auto& folder : configuration.folders) {
    GetDllAccessPath().SetPath(folder.first.c_str(), folder.second.c_str());
  }
  HRESULT hr = ObjectBrokerClient::Instance().EnsureRoot();
  if (FAILED(hr)) {
    ReportHostError("The object broker could not be loaded", ObjectBrokerClient::Instance().GetLoadError());
    return hr;
  }
  if (FAILED(hr = services_->Open())) {
    ReportHostError("The host's message window could not be created", "");
    return hr;
  }
  // Set only once the broker and the message window are there; after a failed start RunProduct
  // returns 1 and Shutdown does nothing.
  started_ = true;

  site_->Bind(router_);
  AddHostObjects();
  router_->SetPlugins(&plugins_);
  router_->SetApplicationSite(ApplicationSite());
  // The page manager is one per host, whoever asks for it.
  router_->Services().Declare(CLSID_PageControlManager);
  actors_.SetPlugins(&plugins_);
  builder_->Configure(&plugins_, ApplicationSite(), static_cast<IComponentContainer*>(services_.Get()), &actors_);
  listA_->Configure(services_.Get(), false, &actors_);
  listB_->Configure(services_.Get(), true, &actors_);
  windowsChanging_->Configure(static_cast<IComponentContainer*>(services_.Get()), listB_.Get());
  frames_->SetBuilder(builder_.Get());
  FrameService* frames = frames_.Get();
  // The observer keeps a plain pointer to the frame service, so Shutdown removes the observer
  // before it clears that service.
  layoutFactory_->SetLoadObserver([frames](LayoutDocument* document) { frames->AddDocument(document); });

  // Load hands each plug-in the application site, so the router behind it has to be filled and
  // bound by now.
  for (const PluginSpec& plugin : configuration.plugins) {
    std::string error;
    const HRESULT loaded = plugins_.Load(plugin, ApplicationSite(), error);
    if (FAILED(loaded)) ReportHostError("Failed to load plug-in - " + plugin.stem, error);
  }
  return S_OK;
}

// The exit code follows hr: a failure in creation, options, Start or Run gives 1. Stop follows a
// successful Start even when Run fails, and its own result does not count.
int Host::RunProduct(REFCLSID productClass, const CommandLineOptions& options) {
  if (!started_) return 1;
  InterfacePtr<IUnknown> object;
  InterfacePtr<IProduct> product;
  HRESULT hr = router_->Create(productClass, nullptr, ApplicationSite(), object.Receive());
  // An object without IProduct is reported like one that could not be created.
  if (SUCCEEDED(hr)) hr = product.QueryFrom(object.Get());
  if (FAILED(hr)) {
    ReportHostError("The product could not be created", "");
    return 1;
  }
  // Managers create the product again by its class id and must get this one.
  router_->Services().RegisterInstance(productClass, object.Get());

  InterfacePtr<IKSOPropertyList> optionsObject;
  hr = options.MakeOptionsObject(optionsObject.Receive());
  if (FAILED(hr)) ReportHostError("The command line options could not be passed on", "");
  // The product reports its own start failures.
  if (SUCCEEDED(hr) && SUCCEEDED(hr = product->Start(optionsObject.Get()))) {
    hr = product->Run();
    product->Stop();
  }
  // Also reached when the options, Start or Run failed, so the registration made above does not
  // outlast this call.
  router_->Services().RegisterInstance(productClass, nullptr);
  return SUCCEEDED(hr) ? 0 : 1;
}

void Host::Shutdown() {
  if (!started_) return;
  // Cleared first, so a further call, such as the destructor's after an explicit Shutdown, returns
  // at once.
  started_ = false;
  // Components and services of the plug-ins go before the plug-ins unload;
  // the actors let go of their controls first.
  actors_.DetachAll();
  // Close empties the root container while the builder, frame service and router are still
  // connected, so components can still reach them as they go.
  services_->Close();
  // From here on, nulls take back the pointers that Start handed out.
  builder_->Configure(nullptr, nullptr, nullptr, nullptr);
  actors_.SetPlugins(nullptr);
  windowsChanging_->Configure(nullptr, nullptr);
  layoutFactory_->SetLoadObserver(nullptr);
  frames_->SetBuilder(nullptr);
  frames_->Clear();
  listA_->Configure(nullptr, false);
  listB_->Configure(nullptr, true);
  router_->Detach();
  site_->Bind(nullptr);
  // Last, because unloading takes away the code that a plug-in's objects still need when they are
  // released.
  plugins_.Shutdown();
}
