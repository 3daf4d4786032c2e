#pragma once
// The host's objects that the host itself calls (to wire, configure or drop
// them); every other object it offers comes from the host object table.
#include "ApplicationServices.h"
#include "ComponentBuilder.h"
#include "ComponentLists.h"
#include "FrameService.h"
#include "HostSite.h"
#include "LayoutFactory.h"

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
};
