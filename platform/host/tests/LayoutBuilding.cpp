/*
 * Loads layout files through a layout factory, builds their definitions into windows and takes
 * those windows down again, all against a host the caller supplies. A path becomes a document by
 * way of a recording load target, and that document is then walked definition by definition.
 * Results travel as HRESULTs, and a failed step skips the steps that depend on it.
 */
#include "LayoutBuilding.h"

#include <windows.h>

#include "BrokerObjects.h"
#include "LayoutDocument.h"
#include "LayoutElement.h"
#include "SourceTree.h"
#include "TestStage.h"
#include "core/components/SiteLookups.h"
#include "interfaces/ComponentBuilderFaces.h"

namespace hosttest {

HRESULT RecordingLoadTarget::OnLayoutFileLoaded(HRESULT loadStatus, IUnknown* loaded) {
  ++calls;
  status = loadStatus;
  document = InterfacePtr<IUnknown>(loaded);
  return S_OK;
}

HRESULT LoadLayout(ILayoutFactory* factory, const std::string& path, InterfacePtr<IUnknown>& document) {
  InterfacePtr<IKSOBuffer> name;
  InterfacePtr<RecordingLoadTarget> target;
  HRESULT hr = MakeTextBuffer(path, name.Receive());
  if (SUCCEEDED(hr)) hr = MakeObject(target);
  if (SUCCEEDED(hr)) hr = factory->Load(0, name.Get(), target.Get());
  // The status handed to the target counts too. It starts as E_PENDING, a failure code, so a
  // target that was never called back fails here and the caller's document stays untouched.
  if (SUCCEEDED(hr)) hr = target->status;
  if (SUCCEEDED(hr)) document = target->document;
  return hr;
}


RegisteredProduct::RegisteredProduct(Host& host, REFCLSID productClass) : class_(productClass) {
  status_ = services_.QueryFrom(host.ApplicationSite());
  if (SUCCEEDED(status_)) status_ = CreateSiteObject(host.ApplicationSite(), productClass, product_.Receive());
  if (SUCCEEDED(status_)) status_ = services_->RegisterInstance(productClass, product_.Get());
}

RegisteredProduct::~RegisteredProduct() {
  // status_ covers the whole constructor, so the entry is cleared only if it was made; after an
  // early failure services_ may be empty.
  if (SUCCEEDED(status_)) services_->RegisterInstance(class_, nullptr);
}

std::vector<std::string> ShippedLayoutNames() {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((SourceTreePath("layouts\\") + "*.xml").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    names.push_back(found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

HRESULT ShippedLayoutConfiguration(const std::string& layout, HostConfiguration& configuration, std::string& error) {
  configuration = HostConfiguration::Defaults(testsupport::StagedFolder("bin"));
  // The extension is cut at the last dot: "demo.xml" looks for "demo.cfg". A name without a dot is
  // used whole.
  const std::string own = SourceTreePath("layouts\\") + layout.substr(0, layout.rfind('.')) + ".cfg";
  if (GetFileAttributesA(own.c_str()) == INVALID_FILE_ATTRIBUTES) return S_OK;
  return configuration.ApplyFile(own, error);
}

HRESULT BuildAndTakeDown(Host& host, IComponentBuilder* builder, IKSOXmlElement* definition) {
  InterfacePtr<IUnknown> window;
  HRESULT hr = builder->Build(host.Services(), definition, window.Receive());
  // Tests the window, not hr: one that came back from a failed build must also reach the list to
  // be taken down.
  if (window.IsSet()) {
    const HRESULT listed = ServiceListAddById(host.ApplicationSite(), window.Get(), false);
    if (SUCCEEDED(hr) && FAILED(listed)) hr = listed;
  }
  // This reference goes before the list is emptied, or it would keep the window alive past
  // RemoveAll.
  window.Release();
  host.Services()->RemoveAll();
  return hr;
}

int BuildAndTakeDownEach(Host& host, IComponentBuilder* builder, ILayoutFactory* factory, IUnknown* document) {
  LayoutDocument* layout = AsLayoutDocument(document);
  if (layout == nullptr || layout->Root() == nullptr) return 0;
  int built = 0;
  for (LayoutElement* definition : layout->Root()->ChildElements()) {
    const std::string* name = definition->FindAttribute("name");
    InterfacePtr<IKSOXmlElement> element;
    // Children without a name, or that the factory does not find, are skipped and not counted.
    if (name == nullptr || FAILED(factory->FindLayout(document, name->c_str(), element.Receive()))) continue;
    if (SUCCEEDED(BuildAndTakeDown(host, builder, element.Get()))) ++built;
  }
  return built;
}

}  // namespace hosttest
