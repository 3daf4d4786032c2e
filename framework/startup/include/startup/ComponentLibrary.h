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
template <class Creator>
struct PluginDefinitionOf {
  const RegistrationRow<Creator>* table;  // ended by an end row
  const char* description;                // the plug-in information's description
  const char* libraryName;                // IComponentLibrary GetLibraryName
  ULONG version;
};
using PluginDefinition = PluginDefinitionOf<ComponentCreator>;

// The library over a table of `Creator` rows; instantiated for ComponentCreator
// and InterfaceCreator.
template <class Creator>
class ComponentLibraryOf : public MultiInterfaceObject<IKSOPlugin, IComponentLibrary, IComponentLibraryInfo> {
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
  explicit ComponentLibraryOf(const PluginDefinitionOf<Creator>& definition) : definition_(definition) {}

  // Reads the registration table.
  HRESULT STDMETHODCALLTYPE FinalConstruct() override;

 private:
  const PluginDefinitionOf<Creator>& definition_;
  ComponentTable<Creator> table_;
  InterfacePtr<IKSOObjectFactory> factory_;  // the host context's, from InitPlugin
};

extern template class ComponentLibraryOf<ComponentCreator>;
extern template class ComponentLibraryOf<InterfaceCreator>;
using ComponentLibrary = ComponentLibraryOf<ComponentCreator>;

// A DLL's library class over its definition: ComponentLibraryFor<kDefinition>.
template <const PluginDefinition& Definition>
class ComponentLibraryFor final : public ComponentLibrary {
 public:
  ComponentLibraryFor() : ComponentLibrary(Definition) {}
};

// The same for a table of InterfaceCreator rows.
template <const PluginDefinitionOf<InterfaceCreator>& Definition>
class InterfaceLibraryFor final : public ComponentLibraryOf<InterfaceCreator> {
 public:
  InterfaceLibraryFor() : ComponentLibraryOf<InterfaceCreator>(Definition) {}
};

// The InterfaceCreator of class T: CreateAggregatable, then the object's own
// answer for `iid` (only IID_IUnknown is valid when aggregated).
template <class T>
HRESULT CreateForInterface(IUnknown* outer, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  IUnknown* object = nullptr;
  const HRESULT hr = CreateAggregatable<T>(outer, &object);
  if (FAILED(hr)) return hr;
  if (IsEqualIID(iid, IID_IUnknown)) {
    *out = object;
    return hr;
  }
  const HRESULT answer = outer ? E_NOINTERFACE : object->QueryInterface(iid, out);
  object->Release();
  return answer;
}
