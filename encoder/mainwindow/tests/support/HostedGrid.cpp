/*
 * Starts a host, then turns layout text into live windows. Build wraps column widths in a layout,
 * BuildWindow puts the text in a temporary file, and BuildWindowOf loads a file and builds the
 * named definition. Start must have succeeded first, because the build steps use its factory and
 * builder unchecked. Each window and its document are also kept here, so a caller may drop its own
 * pointer.
 */
#include "HostedGrid.h"

#include <cstdio>
#include <fstream>

#include "LayoutLoadTarget.h"
#include "core/components/SiteLookups.h"
#include "core/dll/OwnModule.h"
#include "excomponents/elements/ElementHelpers.h"
#include "startup/FactoryObjects.h"

namespace {

// Widths {100, 250} give two columns in that order. A column's height of 360 is the grid's 380
// less the header's 20, room for twenty 18-pixel rows.
std::string GridLayout(const std::vector<int>& columnWidths) {
  std::string text =
      "<layouts xmlns:o=\"http://ns.zelvik.example/ui/ostrel.v1\"><layoutdefinition name=\"main\">"
      "<o:window title=\"tray\" width=\"700\" height=\"400\">"
      "<o:staticlayout left=\"0\" top=\"0\" width=\"700\" height=\"400\">"
      "<o:grid id=\"tray\" left=\"0\" top=\"0\" width=\"660\" height=\"380\" bgcolor=\"#FFFFFF\" selecttype=\"multiline\">"
      "<gridheader height=\"20\"/><gridrow height=\"18\"/>";
  for (int width : columnWidths) {
    text += "<o:gridcolumn width=\"" + std::to_string(width) +
            "\" height=\"360\"><o:subgridcolumn><o:statictext height=\"18\"/></o:subgridcolumn></o:gridcolumn>";
  }
  return text + "</o:grid></o:staticlayout></o:window></layoutdefinition></layouts>";
}

}  // namespace

bool HostedGrid::Start() {
  const std::string bin = ProgramFolder();
  HostConfiguration configuration = HostConfiguration::Defaults(bin);
  std::string error;
  if (FAILED(configuration.Apply("plugin ostc 0 1\nplugin osta 0 1\nplugin ostp 0 1\nplugin ostx 0 1\nplugin stag 9 0\n",
                                 bin, error)) ||
      FAILED(host_.Start(configuration))) {
    std::printf("the host did not start: %s\n", error.c_str());
    return false;
  }
  return SUCCEEDED(CreateSiteObject(host_.ApplicationSite(), CLSID_ComponentBuilder, builder_.Receive())) &&
         SUCCEEDED(CreateSiteObject(host_.ApplicationSite(), CLSID_LayoutFactory, factory_.Receive()));
}

InterfacePtr<IUnknown> HostedGrid::Build(const std::vector<int>& columnWidths) {
  const InterfacePtr<IUnknown> window = BuildWindow(GridLayout(columnWidths));
  InterfacePtr<IOstrelComponent> grid;
  InterfacePtr<IUnknown> found;
  // The id must match the one GridLayout writes. If it is not found, the returned pointer stays
  // empty.
  if (window.IsSet() && SUCCEEDED(FindDescendantByAttribute("id", "tray", window.Get(), grid.Receive()))) {
    found.QueryFrom(grid.Get());
  }
  return found;
}

InterfacePtr<IUnknown> HostedGrid::BuildWindow(const std::string& layout) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  // The process id keeps test programs running side by side from overwriting each other's file.
  const std::string path = std::string(folder) + "hosted-grid-" + std::to_string(GetCurrentProcessId()) + ".xml";
  // The temporary stream is closed at the end of this statement, before the file is loaded.
  std::ofstream(path, std::ios::binary) << layout;
  InterfacePtr<IUnknown> window = BuildWindowOf(path, "main");
  std::remove(path.c_str());
  return window;
}

InterfacePtr<IUnknown> HostedGrid::BuildWindowOf(const std::string& path, const char* name) {
  InterfacePtr<IKSOObjectFactory> factory;
  InterfacePtr<IKSOBuffer> file;
  factory.QueryFrom(host_.ApplicationSite());
  CreateTextBuffer(factory.Get(), path.c_str(), file.Receive());
  InterfacePtr<LayoutLoadTarget> target;
  MakeObject(target);
  factory_->Load(0, file.Get(), target.Get());
  InterfacePtr<IKSOXmlElement> definition;
  InterfacePtr<IUnknown> window;
  // The status is read straight after Load. If the load or the lookup fails, Build is skipped and
  // the window stays empty.
  if (SUCCEEDED(target->status) &&
      SUCCEEDED(factory_->FindLayout(target->document.Get(), name, definition.Receive()))) {
    builder_->Build(host_.Services(), definition.Get(), window.Receive());
  }
  documents_.push_back(target->document);
  windows_.push_back(window);
  return window;
}

void HostedGrid::Clear() {
  // Lets go of the windows before emptying the host's services. The documents stay until this
  // object is destroyed.
  windows_.clear();
  host_.Services()->RemoveAll();
}
