#pragma once
// The library object of a plug-in DLL: tells the host what the DLL is, which
// components its registration table lists, and creates them by class id.
#include <windows.h>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/Plugin.h"
#include "startup/ComponentTable.h"
#include "startup/RegistrationRow.h"

// What a plug-in DLL states about itself besides its components.
struct PluginDefinition {
  const ComponentRegistrationRow* table;  // ended by an end row
  const char* description;                // the plug-in information's description
  const char* libraryName;                // IComponentLibrary GetLibraryName
  ULONG version;
};

class ComponentLibrary : public MultiInterfaceObject<IKSOPlugin, IComponentLibrary, IComponentLibraryInfo> {
 public:
  // IKSOPlugin
  HRESULT STDMETHODCALLTYPE GetPluginInfo(BOOL* loadMultiple, const char** description, const char** notice,
                                          const char** moreInfo, ULONG* version) override;
  HRESULT STDMETHODCALLTYPE InitPlugin(IUnknown* context) override;

  // IComponentLibrary
  int STDMETHODCALLTYPE GetComponentCount() override;
  const char* STDMETHODCALLTYPE GetLibraryName() override;
  HRESULT STDMETHODCALLTYPE DescribeComponent(int ordinal, IKSOPropertyList** out) override;
  HRESULT STDMETHODCALLTYPE CreateComponent(const CLSID* classId, IUnknown** out, IUnknown* outer) override;

  // IComponentLibraryInfo
  HRESULT STDMETHODCALLTYPE GetNamespace(IKSOBuffer** out) override;

 protected:
  // A DLL derives a default-constructible class that names its definition,
  // so that CreateAggregatable can make it.
  explicit ComponentLibrary(const PluginDefinition& definition) : definition_(definition) {}

  // Reads the registration table.
  HRESULT STDMETHODCALLTYPE FinalConstruct() override;

 private:
  const PluginDefinition& definition_;
  ComponentTable<ComponentCreator> table_;
  InterfacePtr<IKSOObjectFactory> factory_;  // the host context's, from InitPlugin
};

// A DLL's library class over its definition: ComponentLibraryFor<kDefinition>.
template <const PluginDefinition& Definition>
class ComponentLibraryFor final : public ComponentLibrary {
 public:
  ComponentLibraryFor() : ComponentLibrary(Definition) {}
};
