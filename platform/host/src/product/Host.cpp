#include "product/Host.h"

#include <vector>

#include "building/ComponentLists.h"
#include "services/HostObjectTable.h"
#include "product/HostReports.h"
#include "product/EndUnderWay.h"
#include "core/dll/DllAccessPath.h"
#include "core/dll/ObjectBrokerClient.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/PageControl.h"
#include "interfaces/Product.h"

HRESULT Host::AddHostObjects() {
  for (const HostObjectRow& row : HostObjectTable()) {
    const HostParts* parts = &parts_;
    if (row.lifetime == HostObjectRow::Lifetime::kEachRequest) {
      router_->AddHostObject(*row.id, [parts, create = row.create](IUnknown*, IUnknown** out) {
        return create(*parts, out);
      });
      continue;
    }
    InterfacePtr<IUnknown> shared;
    const HRESULT hr = row.create(parts_, shared.Receive());
    if (FAILED(hr)) return hr;
    router_->AddHostObject(*row.id, [shared](IUnknown*, IUnknown** out) { return HandOut(shared.Get(), out); });
  }
  return S_OK;
}

HRESULT Host::Start(const HostConfiguration& configuration) {
  if (started_) return S_FALSE;
  if (FAILED(made_)) return made_;
  for (const auto& folder : configuration.folders) {
    GetDllAccessPath().SetPath(folder.first.c_str(), folder.second.c_str());
  }
  // The encoder SDK's folder joins the DLL search path, so that a component
  // loading an SDK DLL by bare name (the log system) finds it there before
  // any other part of the process has loaded it.
  if (const char* sdk = GetDllAccessPath().GetPathForType(DT_EncSDK)) SetDllDirectoryA(sdk);
  HRESULT hr = ObjectBrokerClient::Instance().EnsureRoot();
  if (FAILED(hr)) {
    ReportHostError("The object broker could not be loaded", ObjectBrokerClient::Instance().GetLoadError());
    return hr;
  }
  if (FAILED(hr = parts_.services->Open())) {
    ReportHostError("The host's message window could not be created", "");
    return hr;
  }
  started_ = true;

  parts_.site->Bind(router_);
  if (FAILED(hr = AddHostObjects())) {
    ReportHostError("The host's services could not be made", "");
    Shutdown();
    return hr;
  }
  router_->SetPlugins(&plugins_);
  router_->SetApplicationSite(ApplicationSite());
  // The page manager is one per host, whoever asks for it.
  router_->Services().Declare(CLSID_PageControlManager);
  actors_.SetPlugins(&plugins_);
  parts_.builder->Configure(&plugins_, ApplicationSite(), static_cast<IComponentContainer*>(parts_.services.Get()),
                            &actors_);
  windowSites_ = std::make_unique<WindowSites>(router_, static_cast<IHostServices*>(parts_.services.Get()));
  parts_.builder->SetWindowSites(windowSites_.get());
  parts_.listA->Configure(parts_.services.Get(), false, &actors_);
  parts_.listB->Configure(parts_.services.Get(), true, &actors_);
  parts_.windowsChanging->Configure(static_cast<IComponentContainer*>(parts_.services.Get()), parts_.listB.Get());
  parts_.frames->SetBuilder(parts_.builder.Get());
  FrameService* frames = parts_.frames.Get();
  parts_.layoutFactory->SetLoadObserver([frames](LayoutDocument* document) { frames->AddDocument(document); });

  for (const PluginSpec& plugin : configuration.plugins) {
    std::string error;
    const HRESULT loaded = plugins_.Add(plugin, ApplicationSite(), error);
    if (FAILED(loaded)) ReportHostError("Failed to load plug-in - " + plugin.stem, error);
  }
  return S_OK;
}

int Host::RunProduct(REFCLSID productClass, const CommandLineOptions& options) {
  if (!started_) return 1;
  InterfacePtr<IUnknown> object;
  InterfacePtr<IProduct> product;
  HRESULT hr = router_->Create(productClass, nullptr, ApplicationSite(), object.Receive());
  if (SUCCEEDED(hr)) hr = product.QueryFrom(object.Get());
  if (FAILED(hr)) {
    ReportHostError("The product could not be created", "");
    return 1;
  }
  // Managers create the product again by its class id and must get this one.
  router_->Services().RegisterInstance(productClass, object.Get());

  InterfacePtr<IKSOPropertyList> optionsObject;
  hr = options.MakeOptionsObject(optionsObject.Receive());
  if (FAILED(hr)) ReportHostError("The command line options could not be passed on", "");
  // The product reports its own start failures.
  if (SUCCEEDED(hr) && SUCCEEDED(hr = product->Start(optionsObject.Get()))) {
    // The run may end with windows open: hidden tool windows, or a main
    // window whose close the product asked for from another thread just
    // after the quit. Their actors and managers hold the product, and they
    // save their state through its services, so they go before it stops.
    // The end of the user's session ends the run from within its loop; the
    // product's Run touches nothing of the product once the loop returns.
    const auto endRun = [this, &product, &object, productClass] {
      if (!product.IsSet()) return;
      EndUnderWay::SetRun(nullptr, {});
      TakeDownOpenWindows();
      product->Stop();
      router_->Services().RegisterInstance(productClass, nullptr);
      product.Release();
      object.Release();
    };
    EndUnderWay::SetRun(object.Get(), endRun);
    IProduct* running = product.Get();
    hr = running->Run();
    endRun();
  }
  router_->Services().RegisterInstance(productClass, nullptr);
  return SUCCEEDED(hr) ? 0 : 1;
}

void Host::TakeDownOpenWindows() {
  // Dropping the root container's references is not enough: a window's
  // components hold one another until taken down, so a window still open
  // would stay on screen, routed to components whose plug-in is unloaded
  // next, and the first message it gets would run code that is gone.
  auto* root = static_cast<IComponentContainer*>(parts_.services.Get());
  std::vector<InterfacePtr<IUnknown>> open;
  for (long index = 0, count = root->GetCount(); index < count; ++index) {
    InterfacePtr<IUnknown> child;
    if (SUCCEEDED(root->GetAt(index, child.Receive()))) open.push_back(std::move(child));
  }
  for (const auto& window : open) TakeDownComponent(window.Get(), &actors_);
}

void Host::Shutdown() {
  if (!started_) return;
  started_ = false;
  // Components and services of the plug-ins go before the plug-ins unload;
  // the actors let go of their controls first.
  TakeDownOpenWindows();
  actors_.DetachAll();
  parts_.services->Close();
  parts_.builder->Configure(nullptr, nullptr, nullptr, nullptr);
  parts_.builder->SetWindowSites(nullptr);
  windowSites_.reset();
  actors_.SetPlugins(nullptr);
  parts_.windowsChanging->Configure(nullptr, nullptr);
  parts_.layoutFactory->SetLoadObserver(nullptr);
  parts_.frames->SetBuilder(nullptr);
  parts_.frames->Clear();
  parts_.listA->Configure(nullptr, false);
  parts_.listB->Configure(nullptr, true);
  router_->Detach();
  parts_.site->Bind(nullptr);
  plugins_.Shutdown();
}
