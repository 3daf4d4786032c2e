// stgd3290, the demo's stand-in for the encoder's product: when the host
// starts it, it declares the manager registry and the preferences handler as
// host services, as the encoder's product does, so that every actor reaches
// the one shared registry and the one set of preferences; its table carries
// the file-recording manager under the "Main" manager's class id and the
// statistics demo's product under the encoder product's.
#include "FileRecordingManager.h"
#include "StatisticsDemoProduct.h"
#include "interfaces/ServiceRegistry.h"
#include "kestrin/KestrinPreferences.h"
#include "kestrin/ManagerTable.h"
#include "startup/ComponentLibrary.h"
#include "startup/LibraryCache.h"

namespace {
using Row = ComponentRegistrationRow;

const GUID kMainManager = kManagers[0].classId;

const Row kComponentTable[] = {
    Row::Class(kMainManager, &CreateAggregatable<FileRecordingManager>),
    Row::Class(CLSID_KestrinProduct, &CreateAggregatable<StatisticsDemoProduct>),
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
    if (FAILED(hr) || FAILED(hr = services->Declare(CLSID_ManagerRegistry))) return hr;
    return services->Declare(CLSID_PreferencesHandler);
  }
};

}  // namespace

LibraryCache& PluginLibraryCache() {
  static LibraryCache library(&CreateAggregatable<DemoLibrary>);
  return library;
}
