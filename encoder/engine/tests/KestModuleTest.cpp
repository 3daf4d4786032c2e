// kest3290 reached as the host reaches it: loaded by its built name, its
// library describing its one class and creating the product.
#include <gtest/gtest.h>

#include <cstring>

#include "ProcessFigures.h"
#include "StagedBroker.h"
#include "TestStage.h"
#include "core/dll/DllAccessPath.h"
#include "core/dll/DllLoader.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/Plugin.h"
#include "interfaces/PropertyList.h"
#include "kestrin/ManagerHostFace.h"
#include "kestrin/ProductFaces.h"

namespace {

TEST(KestModule, DescribesAndCreatesTheProduct) {
  testsupport::UseStagedBroker();
  GetDllAccessPath().SetPath("DT_Plugins", testsupport::StagedFolder("Plugins").c_str());
  char name[MAX_PATH];
  std::size_t length = sizeof(name);
  DllLoader::CreateName("kest", name, length, 9, 0);
  EXPECT_STREQ(name, "kest3290.dll");
  DllLoader loader;
  ASSERT_EQ(loader.Open(name, DT_Plugins), DllLoader::kNoError) << name;
  {
    InterfacePtr<IUnknown> object;
    ASSERT_EQ(reinterpret_cast<KSOCreateInstanceProc>(loader.GetSymbol(kKSOCreateInstance))(object.Receive()), S_OK);
    InterfacePtr<IComponentLibrary> library;
    ASSERT_EQ(library.QueryFrom(object.Get()), S_OK);
    InterfacePtr<IKSOPlugin> plugin;
    ASSERT_EQ(plugin.QueryFrom(object.Get()), S_OK);
    const char* description = nullptr;
    plugin->GetPluginInfo(nullptr, &description, nullptr, nullptr, nullptr);
    EXPECT_STREQ(description, "Kestrin Product DLL");
    EXPECT_STREQ(library->GetLibraryName(), "kestproduct");

    ASSERT_EQ(plugin->InitPlugin(testsupport::StagedBrokerFactory()), S_OK);
    ASSERT_EQ(library->GetComponentCount(), 1);
    InterfacePtr<IKSOPropertyList> row;
    ASSERT_EQ(library->DescribeComponent(0, row.Receive()), S_OK);
    InterfacePtr<IKSOBuffer> classId;
    ASSERT_EQ(row->GetPropertyBuffer("ComponentCLSID", classId.Receive()), S_OK);
    EXPECT_EQ(std::memcmp(classId->GetBuffer(), &CLSID_KestrinProduct, sizeof(GUID)), 0);
    EXPECT_EQ(CLSID_KestrinProduct.Data1, 0xFFB48152u);
    InterfacePtr<IKSOBuffer> element;
    const HRESULT named = row->GetPropertyCString("ComponentName", element.Receive());
    EXPECT_FALSE(SUCCEEDED(named) && element.IsSet()) << "no layout places the product";

    InterfacePtr<IUnknown> product;
    ASSERT_EQ(library->CreateComponent(&CLSID_KestrinProduct, product.Receive(), nullptr), S_OK);
    InterfacePtr<IKestrinManagerHost> host;
    EXPECT_EQ(host.QueryFrom(product.Get()), S_OK);
    InterfacePtr<IKestrinProduct> asProduct;
    EXPECT_EQ(asProduct.QueryFrom(product.Get()), S_OK);
    // A product given no work runs no thread: the managers of a window opened
    // under another product make and drop one at each look-up for the
    // running product.
    EXPECT_EQ(testsupport::ThreadsStartedIn(GetModuleHandleA(name)), 0u);
  }
  // The product's threads are gone with it: the DLL unloads cleanly.
  reinterpret_cast<KSOShutdownProc>(loader.GetSymbol(kKSOShutdown))();
}

}  // namespace
