// stag3290 loaded and unloaded by the host's plug-in code while one of its
// workers still runs: a worker that does the last release of its manager and
// then returns through the DLL's code keeps the DLL loaded until it has ended.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FakeObject.h"
#include "FakeSite.h"
#include "ProductFaceDefaults.h"
#include "RecordingActor.h"
#include "RecordingPreferences.h"
#include "StagedBroker.h"
#include "TestStage.h"
#include "core/com/AggregatableObject.h"
#include "core/dll/DllAccessPath.h"
#include "foundation/HandleOwner.h"
#include "foundation/SignalCounter.h"
#include "interfaces/Buffer.h"
#include "interfaces/DispatchService.h"
#include "interfaces/PropertyList.h"
#include "kestrin/RegistrationOnlyManagerHost.h"
#include "kestrin/UpgradeNotificationFace.h"
#include "mainwindow/JobTrayFaces.h"
#include "mainwindow/MainWindowClientFaces.h"
#include "mainwindow/UpgradeNotificationWindowManager.h"
#include "product/PluginLibrary.h"

using testsupport::FakeRef;
using testsupport::MakeFake;

namespace {

constexpr char kDll[] = "stag3290.dll";
constexpr DWORD kWorkerLimitMs = 30000;

// A product that has stopped taking work: it refuses every posted call, and
// holds the first thread that posts until the test lets it go.
class ClosingProduct final : public AddFaces<AggregatableObject, ProductFaceDefaults, RegistrationOnlyManagerHost> {
 public:
  SignalCounter arrived;
  SignalCounter go;
  HandleOwner worker;  // the held thread, for waiting until it has ended

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    if (out && IsEqualIID(iid, IID_IKestrinWindowOpener)) return Answer(static_cast<IKestrinProduct*>(this), out);
    return AddFaces::InnerQueryInterface(iid, out);
  }
  HRESULT STDMETHODCALLTYPE RegisterManager(IUnknown*, const char*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE UnregisterManager(const char*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PostCallback(IUnknown*) override {
    if (!worker.Get()) {
      worker.Reset(OpenThread(SYNCHRONIZE, FALSE, GetCurrentThreadId()));
      arrived.Add(1);
      go.WaitFor(1);
    }
    return E_FAIL;
  }
};

class WorkersAtUnloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseStagedBroker();
    // The upgrade check finds its update DLL beside the encoder SDK's folder.
    GetDllAccessPath().SetPath("DT_EncSDK", testsupport::StagedFolder("EncSDK").c_str());
    site_->Provide(CLSID_KestrinProduct, product_);
    site_->Provide(CLSID_PreferencesHandler, preferences_);
    ASSERT_EQ(GetModuleHandleA(kDll), nullptr) << "loaded before the test";
    PluginSpec spec;
    spec.stem = "stag";
    spec.major = 9;
    spec.folder = testsupport::StagedFolder("Plugins");
    spec.atStart = true;
    std::string error;
    ASSERT_EQ(plugin_.Open(spec, site_, error), S_OK) << error;
  }

  // A manager of the DLL with its site set.
  InterfacePtr<IUnknown> MakeManager(REFCLSID classId) {
    InterfacePtr<IUnknown> manager;
    InterfacePtr<ISiteInit> init;
    EXPECT_EQ(plugin_.CreateComponent(classId, nullptr, manager.Receive()), S_OK);
    EXPECT_EQ(init.QueryFrom(manager.Get()), S_OK);
    EXPECT_EQ(init.IsSet() ? init->SetSite(site_) : E_NOINTERFACE, S_OK);
    return manager;
  }

  // A drop of two files, which the main window manager imports on a worker.
  InterfacePtr<IKSOPropertyList> TwoFiles() {
    InterfacePtr<IUnknown> made;
    InterfacePtr<IKSOPropertyList> list;
    EXPECT_EQ(site_->CreateInstance(IID_IKSOPropertyList, made.Receive()), S_OK);
    EXPECT_EQ(list.QueryFrom(made.Get()), S_OK);
    list->SetPropertyULONG32("Count", 2);
    for (ULONG32 i = 0; i < 2; ++i) {
      const std::string url = "file://C:\\in\\" + std::to_string(i) + ".txt";
      InterfacePtr<IUnknown> bytes;
      InterfacePtr<IKSOBuffer> buffer;
      site_->CreateInstance(IID_IKSOBuffer, bytes.Receive());
      buffer.QueryFrom(bytes.Get());
      buffer->Set(reinterpret_cast<const BYTE*>(url.c_str()), static_cast<ULONG>(url.size() + 1));
      list->SetPropertyCString(("URL" + std::to_string(i)).c_str(), buffer.Get());
    }
    return list;
  }

  FakeRef<testsupport::FakeSite> site_ = MakeFake<testsupport::FakeSite>();
  FakeRef<ClosingProduct> product_ = MakeFake<ClosingProduct>();
  FakeRef<RecordingPreferences> preferences_ = MakeFake<RecordingPreferences>();
  PluginLibrary plugin_;
};

TEST_F(WorkersAtUnloadTest, AWorkerThatEndsItsManagerKeepsTheDllLoadedUntilItHasLeftIt) {
  const struct {
    const char* name;
    GUID manager;
    // Starts the manager's worker, which then posts to the product.
    std::function<void(IUnknown*)> start;
  } roads[] = {
      {"the user's upgrade check", CLSID_UpgradeNotificationWindowManager,
       [](IUnknown* manager) {
         InterfacePtr<IKestrinUpgradeNotificationWindowManager> check;
         ASSERT_EQ(check.QueryFrom(manager), S_OK);
         ASSERT_EQ(check->RequestCheck(), S_OK);
         // The window's arrival runs the check.
         ASSERT_EQ(check->RegisterActor(MakeFake<RecordingActor>(), "UpgradeNot"), S_OK);
       }},
      {"the import of dropped files", CLSID_MainWindowManager,
       [this](IUnknown* manager) {
         InterfacePtr<IKestrinJobTrayClient> tray;
         ASSERT_EQ(tray.QueryFrom(manager), S_OK);
         ASSERT_EQ(tray->DropFiles(reinterpret_cast<ULONG_PTR>(TwoFiles().Get())), S_OK);
       }},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    std::string error;
    ASSERT_EQ(plugin_.EnsureLoaded(error), S_OK) << error;
    {
      InterfacePtr<IUnknown> manager = MakeManager(road.manager);
      ASSERT_TRUE(manager.IsSet());
      ASSERT_NO_FATAL_FAILURE(road.start(manager.Get()));
      ASSERT_EQ(product_->arrived.WaitFor(1, kWorkerLimitMs), S_OK) << "the worker never posted";
    }
    // The worker now holds the manager's last reference, and the host lets
    // the DLL go.
    plugin_.Unload();
    EXPECT_NE(GetModuleHandleA(kDll), nullptr) << "freed while its worker still runs in it";
    product_->go.Add(1);
    ASSERT_EQ(WaitForSingleObject(product_->worker.Get(), kWorkerLimitMs), WAIT_OBJECT_0) << "the worker never ended";
    EXPECT_EQ(GetModuleHandleA(kDll), nullptr) << "still loaded after its worker ended";
    product_->worker.Reset();
  }
}

}  // namespace
