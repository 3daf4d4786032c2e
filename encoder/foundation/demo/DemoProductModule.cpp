// stgd3290, the demo's stand-in for the encoder's product: when the host
// starts it, it declares the manager registry as a host service, so that every
// actor reaches the one shared registry; its table carries the file-recording
// manager under the "Main" manager's class id.
#include "FileRecordingManager.h"
#include "interfaces/ServiceRegistry.h"
#include "kestrin/ManagerTable.h"
#include "startup/ComponentLibrary.h"
#include "startup/LibraryCache.h"

namespace {
using Row = ComponentRegistrationRow;

const GUID kMainManager = kManagers[0].classId;

const Row kComponentTable[] = {
    Row::Class(kMainManager, &CreateAggregatable<FileRecordingManager>),
    Row::End(),
};

const PluginDefinition kDemoDefinition = {kComponentTable, "Kestrin demo product", "kestrindemo", 1};

class DemoLibrary final : public ComponentLibrary {
 public:
  DemoLibrary() : ComponentLibrary(kDemoDefinition) {}

  HRESULT STDMETHODCALLTYPE InitPlugin(IUnknown* context) override {
    HRESULT hr = ComponentLibrary::InitPlugin(context);
    if (FAILED(hr)) return hr;
    InterfacePtr<IServiceRegistry> services;
    hr = services.QueryFrom(context);
    return SUCCEEDED(hr) ? services->Declare(CLSID_ManagerRegistry) : hr;
  }
};

}  // namespace

LibraryCache& PluginLibraryCache() {
  static LibraryCache library(&CreateAggregatable<DemoLibrary>);
  return library;
}
