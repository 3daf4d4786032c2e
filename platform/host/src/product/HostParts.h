#pragma once
// The host's objects that the host itself calls (to wire, configure or drop
// them); every other object it offers comes from the host object table.
#include "services/ApplicationServices.h"
#include "building/ComponentBuilder.h"
#include "building/ComponentLists.h"
#include "windows/FrameService.h"
#include "services/HostSite.h"
#include "building/LayoutFactory.h"
#include "windowing/WindowsChangingService.h"

struct HostParts {
  // Makes every part; the first failure is returned.
  HRESULT Make();

  InterfacePtr<HostSite> site;
  InterfacePtr<ApplicationServices> services;
  InterfacePtr<LayoutFactory> layoutFactory;
  InterfacePtr<ComponentBuilder> builder;
  InterfacePtr<ComponentList> listA;
  InterfacePtr<ComponentList> listB;
  InterfacePtr<FrameService> frames;
  InterfacePtr<WindowsChangingService> windowsChanging;
};
