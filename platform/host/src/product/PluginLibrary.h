#pragma once
// One loaded plug-in DLL: its library object, initialised with the host's
// application site, and the components it describes.
#include <string>
#include <vector>

#include "ComSupport.h"
#include "product/HostConfiguration.h"
#include "core/dll/DllLoader.h"
#include "interfaces/Plugin.h"

class PluginLibrary {
 public:
  struct Component {
    CLSID classId;
    std::string name;  // the element name; empty when the row has none
  };

  PluginLibrary() = default;
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;
  ~PluginLibrary() { Unload(); }

  // Loads the DLL by its built name, creates its library object, gives it
  // the site (InitPlugin) and reads its namespace and component rows.
  // S_FALSE when an optional plug-in's DLL does not exist. On failure `error`
  // says why and nothing stays loaded.
  HRESULT Load(const PluginSpec& spec, IUnknown* site, std::string& error);
  // Releases the library object, lets the DLL drop its own (KSOShutdown) and
  // unloads it. Every component of the DLL must be released before.
  void Unload();

  HRESULT CreateComponent(REFCLSID classId, IUnknown* outer, IUnknown** out);

  const std::string& FileName() const { return fileName_; }
  const std::string& Namespace() const { return namespace_; }
  const std::vector<Component>& Components() const { return components_; }

 private:
  HRESULT ReadComponents(std::string& error);

  DllLoader loader_;
  bool loaded_ = false;
  std::string fileName_;
  std::string namespace_;
  InterfacePtr<IComponentLibrary> library_;
  std::vector<Component> components_;
};
