#pragma once
// A tray's grid as the host builds it: a host started over the staged tree
// with the control library, the extended library (the grid) and stag3290 (the
// "Main" manager the trays register with), and a window holding one grid of
// the tray's columns, rows 18 pixels high, built from a layout file; or the
// window of any layout text or of a shipped layout file.
#include <string>
#include <vector>

#include "core/com/InterfacePtr.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/LayoutFactoryFaces.h"
#include "product/Host.h"

class HostedGrid {
 public:
  // False, with the reason printed, when the host does not start.
  bool Start();
  // A grid of columns of the given widths in a new window; none on failure.
  InterfacePtr<IUnknown> Build(const std::vector<int>& columnWidths);
  // The window of the definition "main" of a layout text; none on failure.
  InterfacePtr<IUnknown> BuildWindow(const std::string& layout);
  // The window of a definition of a layout file (a full path); none on failure.
  InterfacePtr<IUnknown> BuildWindowOf(const std::string& path, const char* definition);
  // Takes down the windows built.
  void Clear();
  IUnknown* Site() { return host_.ApplicationSite(); }

 private:
  std::vector<InterfacePtr<IUnknown>> documents_;  // after the host, which keeps their elements
  Host host_;
  InterfacePtr<IComponentBuilder> builder_;
  InterfacePtr<ILayoutFactory> factory_;
  std::vector<InterfacePtr<IUnknown>> windows_;
};
