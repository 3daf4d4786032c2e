#pragma once
// The host program's parts wired together: the plug-in registry, the object
// router with the application site, the application services (message loop,
// dispatcher, dispatch, root container), the layout factory, the component
// builder, the small product services, and the drawing, image and cursor
// services. The thread that calls Start is the
// GUI thread.
#include <memory>

#include "ActorBindings.h"
#include "ApplicationServices.h"
#include "CommandLineOptions.h"
#include "ComponentBuilder.h"
#include "ComponentLists.h"
#include "FrameService.h"
#include "HostConfiguration.h"
#include "HostSite.h"
#include "LayoutFactory.h"
#include "ObjectRouter.h"
#include "PluginRegistry.h"
#include "ProductServiceObjects.h"
#include "TranslationLoader.h"
#include "WindowsChangingService.h"
#include "input/CursorTable.h"
#include "paint/DrawingService.h"
#include "paint/ImageService.h"

class Host {
 public:
  Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  ~Host() { Shutdown(); }

  // Hands the DLL folders to the access paths, binds the object broker,
  // opens the application services and loads the plug-ins. A plug-in that
  // fails is reported and the others load; without the broker or the message
  // window the host cannot run (reported, failure returned).
  HRESULT Start(const HostConfiguration& configuration);

  // Creates the product (sited with the application site and registered as
  // the one instance of its class), starts it with the options, runs it and
  // stops it. The process exit code: 0 when it ran and ended well.
  int RunProduct(REFCLSID productClass, const CommandLineOptions& options);

  // Releases the windows, services and product, then unloads the plug-ins.
  void Shutdown();

  IUnknown* ApplicationSite() const { return static_cast<IKSOObjectFactory*>(site_.Get()); }
  ApplicationServices* Services() const { return services_.Get(); }
  const PluginRegistry& Plugins() const { return plugins_; }

 private:
  void AddHostObjects();

  std::shared_ptr<ObjectRouter> router_ = std::make_shared<ObjectRouter>();
  PluginRegistry plugins_;
  InterfacePtr<HostSite> site_;
  InterfacePtr<ApplicationServices> services_;
  InterfacePtr<LayoutFactory> layoutFactory_;
  InterfacePtr<TranslationLoader> translationLoader_;
  InterfacePtr<ComponentBuilder> builder_;
  InterfacePtr<IdSource> idSource_;
  InterfacePtr<WindowsChangingService> windowsChanging_;
  InterfacePtr<ComponentService2B62> service2B62_;
  InterfacePtr<ComponentList> listA_;
  InterfacePtr<ComponentList> listB_;
  InterfacePtr<ComponentDirectory> directory_;
  InterfacePtr<FrameService> frames_;
  InterfacePtr<DrawingService> drawingService_;
  InterfacePtr<ImageService> imageService_;
  InterfacePtr<CursorTable> cursorTable_;
  ActorBindings actors_;
  bool started_ = false;
};
