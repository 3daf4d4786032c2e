#pragma once
// The sites of the components of windows: a window component gets a site of
// its own, which opens the window's scope of input listeners; the
// components built inside it get sites bound to the same window. GUI thread.
#include <memory>

#include "services/ObjectRouter.h"
#include "input/WindowScopes.h"

class WindowSites {
 public:
  // The router resolves the sites' requests; the application services
  // answer every host service face but the window's focus manager.
  WindowSites(std::shared_ptr<ObjectRouter> router, IUnknown* application);

  // A site for a new window component.
  HRESULT OpenWindow(IUnknown* window, IUnknown** site);
  // A site for a component built under `parent`, bound to the nearest
  // window above it; S_FALSE and no site when there is none.
  HRESULT SiteUnder(IUnknown* parent, IUnknown** site);

 private:
  HRESULT MakeSite(std::shared_ptr<WindowScope> scope, IUnknown** site);

  std::shared_ptr<ObjectRouter> router_;
  InterfacePtr<IUnknown> application_;
};
