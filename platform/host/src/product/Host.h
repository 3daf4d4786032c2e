#pragma once
// The host program's parts wired together: the plug-in registry, the object
// router with the application site, the application services (message loop,
// dispatcher, dispatch, root container), the layout factory, the component
// builder and lists, the frame service, and the objects of the host object
// table. The thread that calls Start is the GUI thread.
#include <memory>

#include "building/ActorBindings.h"
#include "product/CommandLineOptions.h"
#include "product/HostConfiguration.h"
#include "product/HostParts.h"
#include "services/ObjectRouter.h"
#include "product/PluginRegistry.h"
#include "windowing/WindowSites.h"

class Host {
 public:
  Host() = default;
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  ~Host() { Shutdown(); }

  // Hands the DLL folders to the access paths, binds the object broker,
  // opens the application services and opens the plug-ins (those known by
  // their index load when first asked for, see PluginRegistry). A plug-in
  // that fails is reported and the others load; without the broker or the
  // message window the host cannot run (reported, failure returned).
  HRESULT Start(const HostConfiguration& configuration);

  // Creates the product (sited with the application site and registered as
  // the one instance of its class), starts it with the options, runs it,
  // takes down the windows the run left open and stops it. The process exit
  // code: 0 when it ran and ended well.
  int RunProduct(REFCLSID productClass, const CommandLineOptions& options);

  // Releases the windows, services and product, then unloads the plug-ins.
  void Shutdown();

  IUnknown* ApplicationSite() const { return static_cast<IKSOObjectFactory*>(parts_.site.Get()); }
  ApplicationServices* Services() const { return parts_.services.Get(); }
  const PluginRegistry& Plugins() const { return plugins_; }

 private:
  // Registers every row of the host object table with the router; shared
  // objects are made here, once.
  HRESULT AddHostObjects();
  // Takes down the top-level windows still open, their actors detached.
  void TakeDownOpenWindows();

  std::shared_ptr<ObjectRouter> router_ = std::make_shared<ObjectRouter>();
  PluginRegistry plugins_;
  HostParts parts_;
  HRESULT made_ = parts_.Make();
  ActorBindings actors_;
  std::unique_ptr<WindowSites> windowSites_;
  bool started_ = false;
};
