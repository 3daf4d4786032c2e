#include "DemoProductHost.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>

#include "SourceTree.h"
#include "TestStage.h"
#include "interfaces/Buffer.h"
#include "interfaces/PropertyList.h"
#include "interfaces/ServiceRegistry.h"
#include "kestrin/ProductFaces.h"
#include "startup/FactoryObjects.h"

void DemoProductHost::Stage(std::vector<std::string> others) {
  CreateDirectoryA(folder.File("EncSDK").c_str(), nullptr);
  others.push_back("kvse3290.dll");
  for (const std::string& dll : others) {
    ASSERT_TRUE(CopyFileA((testsupport::StagedFolder("EncSDK") + dll).c_str(),
                          (folder.File("EncSDK\\") + dll).c_str(), FALSE))
        << dll;
  }
}

void DemoProductHost::WritePreferences(const std::string& text) {
  std::ofstream(folder.Preferences(), std::ios::binary) << text;
}

void DemoProductHost::Start(const char* layoutFile, const Options& options) {
  HostConfiguration configuration = HostConfiguration::Defaults(testsupport::StagedFolder("bin"));
  std::string error;
  ASSERT_EQ(configuration.Apply(plugins, testsupport::StageFolder(), error),
            S_OK)
      << error;
  // Sends the host to the staged copies instead of the configured EncSDK folder; it must be done
  // before the host starts.
  for (auto& entry : configuration.folders) {
    if (entry.first == "DT_EncSDK") entry.second = folder.File("EncSDK\\");
  }
  ASSERT_EQ(host.Start(configuration), S_OK);
  ASSERT_EQ(factory.QueryFrom(host.ApplicationSite()), S_OK);
  InterfacePtr<IServiceRegistry> services;
  ASSERT_EQ(services.QueryFrom(host.ApplicationSite()), S_OK);
  // As the host registers the product it runs: every creation gets it.
  ASSERT_EQ(services->Declare(CLSID_KestrinProduct), S_OK);
  InterfacePtr<IUnknown> made;
  ASSERT_EQ(factory->CreateInstance(CLSID_KestrinProduct, made.Receive()), S_OK);
  ASSERT_EQ(product.QueryFrom(made.Get()), S_OK);
  ASSERT_EQ(demo.QueryFrom(made.Get()), S_OK);
  InterfacePtr<IKSOPropertyList> list;
  ASSERT_EQ(CreatePropertyList(factory.Get(), list.Receive()), S_OK);
  const bool fullPath = std::string(layoutFile).find(':') != std::string::npos;
  const std::string layout = fullPath ? layoutFile : SourceTreePath("layouts\\") + layoutFile;
  auto set = [&](const char* name, const std::string& value) {
    InterfacePtr<IKSOBuffer> text;
    ASSERT_EQ(CreateTextBuffer(factory.Get(), value.c_str(), text.Receive()), S_OK);
    list->SetPropertyCString(name, text.Get());
  };
  set("x", layout);
  for (const auto& [name, value] : options) set(name.c_str(), value);
  ASSERT_EQ(product->Start(list.Get()), S_OK);
}

// Also run by the destructor, hence after an explicit Stop() or a failed start, when the product
// may be unset. The pointers are released before the host shuts down.
void DemoProductHost::Stop() {
  if (product.IsSet()) product->Stop();
  demo.Release();
  product.Release();
  factory.Release();
  host.Shutdown();
}

InterfacePtr<IKestrinPreferences> DemoProductHost::Preferences() {
  InterfacePtr<IUnknown> made;
  InterfacePtr<IKestrinPreferences> preferences;
  if (factory.IsSet() && SUCCEEDED(factory->CreateInstance(CLSID_PreferencesHandler, made.Receive()))) {
    preferences.QueryFrom(made.Get());
  }
  return preferences;
}

InterfacePtr<IUnknown> DemoProductHost::Window(long type) {
  InterfacePtr<IUnknown> window;
  if (demo.IsSet()) demo->GetOpenedWindow(type, window.Receive());
  return window;
}
