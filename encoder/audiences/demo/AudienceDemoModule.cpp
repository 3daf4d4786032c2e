// audd3290, the audience demo's stand-in for the encoder's product: when the
// host starts it, it declares the manager registry and the preferences
// handler as host services, as the encoder's product does, so that every
// actor reaches the one shared registry and set of preferences.
#include "AudienceDemoProduct.h"
#include "interfaces/ServiceRegistry.h"
#include "kestrin/KestrinPreferences.h"
#include "kestrin/WindowManager.h"
#include "startup/ComponentLibrary.h"
#include "startup/LibraryCache.h"

namespace {
using Row = ComponentRegistrationRow;

const Row kComponentTable[] = {
    Row::Class(CLSID_KestrinProduct, &CreateAggregatable<AudienceDemoProduct>),
    Row::End(),
};

const PluginDefinition kDemoDefinition = {kComponentTable, "Kestrin audience demo product", "audiencedemo", 1};

class DemoLibrary final : public ComponentLibrary {
 public:
  DemoLibrary() : ComponentLibrary(kDemoDefinition) {}

  HRESULT STDMETHODCALLTYPE InitPlugin(IUnknown* context) override {
    HRESULT hr = ComponentLibrary::InitPlugin(context);
    InterfacePtr<IServiceRegistry> services;
    if (SUCCEEDED(hr)) hr = services.QueryFrom(context);
    if (SUCCEEDED(hr)) hr = services->Declare(CLSID_ManagerRegistry);
    if (SUCCEEDED(hr)) hr = services->Declare(CLSID_PreferencesHandler);
    return hr;
  }
};

}  // namespace

LibraryCache& PluginLibraryCache() {
  static LibraryCache library(&CreateAggregatable<DemoLibrary>);
  return library;
}
