#pragma once
// Layouts loaded and built as the product does, for the host's tests and
// benchmarks: the shipped layouts, each with the host configuration it is
// meant for, each definition built as a window and taken down as a closing
// window is.
#include <string>
#include <vector>

#include "ComSupport.h"
#include "interfaces/LayoutFactoryFaces.h"
#include "interfaces/ServiceRegistry.h"
#include "product/Host.h"

struct IComponentBuilder;
struct IKSOXmlElement;

namespace hosttest {

// A layout factory's load target that records what it was told.
class RecordingLoadTarget final : public MultiInterfaceObject<ILayoutLoadTarget> {
 public:
  HRESULT STDMETHODCALLTYPE OnLayoutFileLoaded(HRESULT loadStatus, IUnknown* loaded) override;
  int calls = 0;
  HRESULT status = E_PENDING;
  InterfacePtr<IUnknown> document;
};

// Loads the layout file through the factory; the load's status, and the
// document on success.
HRESULT LoadLayout(ILayoutFactory* factory, const std::string& path, InterfacePtr<IUnknown>& document);

// The product of a host configuration, made and registered as the host does
// for a run, but not started: the managers a layout's actors find ask the
// host for the product by its class id, and without the registered one each
// would make a product of its own. Registered while this lives.
class RegisteredProduct {
 public:
  RegisteredProduct(Host& host, REFCLSID productClass);
  ~RegisteredProduct();
  RegisteredProduct(const RegisteredProduct&) = delete;
  RegisteredProduct& operator=(const RegisteredProduct&) = delete;
  HRESULT Status() const { return status_; }

 private:
  InterfacePtr<IServiceRegistry> services_;
  CLSID class_;
  InterfacePtr<IUnknown> product_;
  HRESULT status_;
};

// The file names of layouts/*.xml.
std::vector<std::string> ShippedLayoutNames();
// A default host's configuration with the plug-ins of the layout's own .cfg
// (same name), when it has one.
HRESULT ShippedLayoutConfiguration(const std::string& layout, HostConfiguration& configuration, std::string& error);

// Builds the definition and takes its window down through the host's list
// (a released window would keep its native window and everything under it);
// the build's status, or the list's failure.
HRESULT BuildAndTakeDown(Host& host, IComponentBuilder* builder, IKSOXmlElement* definition);
// Does so for every named definition of a loaded layout document; how many
// built.
int BuildAndTakeDownEach(Host& host, IComponentBuilder* builder, ILayoutFactory* factory, IUnknown* document);

}  // namespace hosttest
