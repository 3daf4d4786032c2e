// stgd3290, the demo's stand-in for the encoder's product: when the host
// starts it, it declares the manager registry, the preferences handler and
// the log receiver as host services, as the encoder's product does, so that
// every actor reaches the one shared registry, set of preferences and
// receiver, which the log ticker starts. Its table carries the
// file-recording manager under the "Main" manager's class id, the log
// ticker, and the statistics demo's product under the encoder product's.
#include "DemoLogTicker.h"
#include "FileRecordingManager.h"
#include "StatisticsDemoProduct.h"
#include "interfaces/ServiceRegistry.h"
#include "kestrin/KestrinPreferences.h"
#include "kestrin/LogReceiverFace.h"
#include "kestrin/ManagerTable.h"
#include "startup/ComponentLibrary.h"
#include "startup/LibraryCache.h"

namespace {
using Row = ComponentRegistrationRow;

const GUID kMainManager = kManagers[0].classId;

const Row kComponentTable[] = {
    Row::Class(kMainManager, &CreateAggregatable<FileRecordingManager>),
    Row::Class(CLSID_DemoLogTicker, &CreateAggregatable<DemoLogTicker>),
    Row::ComponentName("DemoLogTicker"),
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
    if (FAILED(hr = services->Declare(CLSID_PreferencesHandler))) return hr;
    return services->Declare(CLSID_LogReceiver);
  }
};

}  // namespace

LibraryCache& PluginLibraryCache() {
  static LibraryCache library(&CreateAggregatable<DemoLibrary>);
  return library;
}
