/*
 * These tests drive the host's object site from outside, asking it for objects by id and comparing
 * the COM identities that come back. The fixture starts a host, takes the factory and the service
 * registry from its application site, and keeps a reference to each object it creates. Most tests
 * then change what the registry holds and ask again, so equal identities mean a shared object and
 * different ones a new object. The lines logged by the test plug-in show how often an object was
 * given its site.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "core/com/FaceOf.h"
#include "services/HostObjectTable.h"
#include "HostTestPlugin.h"
#include "HostTestSupport.h"
#include "interfaces/ApplicationControl.h"
#include "interfaces/Buffer.h"
#include "interfaces/ContextMenuService.h"
#include "interfaces/Cursor.h"
#include "interfaces/DeferredGeometryFace.h"
#include "interfaces/DrawingServiceFaces.h"
#include "interfaces/DrawingSurface.h"
#include "interfaces/FocusManager.h"
#include "interfaces/ImageServiceFace.h"
#include "interfaces/LayoutFactoryFaces.h"
#include "interfaces/MouseCaptureFace.h"
#include "interfaces/PaintService.h"
#include "interfaces/ServiceRegistry.h"
#include "interfaces/TooltipService.h"
#include "interfaces/WindowServiceFace.h"

using hosttest::PluginRecord;
using hosttest::RecordedReports;

namespace {

// Members are destroyed in reverse order, so the created objects and the two site interfaces are
// released while the host still exists, and the host goes before the two recorders.
class SiteTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(S_OK, host.Start(hosttest::TestConfiguration()));
    ASSERT_EQ(S_OK, factory.QueryFrom(host.ApplicationSite()));
    ASSERT_EQ(S_OK, registry.QueryFrom(host.ApplicationSite()));
  }

  // The identity of what the site creates for the id; null on failure.
  IUnknown* Create(REFCLSID id) {
    InterfacePtr<IUnknown> object;
    if (FAILED(factory->CreateInstance(id, object.Receive()))) return nullptr;
    // The reference kept here is what makes comparing raw pointers sound. If an object were freed,
    // a later one could get its address and a new instance would look like the old one.
    created.push_back(object);
    return IdentityOf(object.Get());
  }

  size_t SiteCalls() const {
    size_t count = 0;
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test that adds 1 or 0.
    for (const std::string& line : record.Lines()) count += line.rfind("SetSite ", 0) == 0;
    return count;
  }

  RecordedReports reports;
  PluginRecord record;
  Host host;
  InterfacePtr<IKSOObjectFactory> factory;
  InterfacePtr<IServiceRegistry> registry;
  std::vector<InterfacePtr<IUnknown>> created;
};

}  // namespace

TEST_F(SiteTest, HostServicesAndTheirFacesAreOneObjectThatADeclarationDoesNotReplace) {
  IUnknown* services = Create(IID_IHostServices);
  ASSERT_NE(nullptr, services);
  EXPECT_EQ(services, Create(IID_IApplicationControl));
  EXPECT_EQ(services, Create(IID_IComponentContainer));
  IUnknown* layoutFactory = Create(CLSID_LayoutFactory);
  registry->Declare(CLSID_LayoutFactory);
  EXPECT_EQ(layoutFactory, Create(CLSID_LayoutFactory));
  // The shared objects above belong to the host, and none of these requests led to a logged
  // SetSite call.
  EXPECT_EQ(0u, SiteCalls());
}

TEST_F(SiteTest, ADeclaredServiceIsOneInstanceSitedOnceUntilWithdrawn) {
  EXPECT_EQ(S_FALSE, registry->IsDeclared(CLSID_HostTestRecorder));
  registry->Declare(CLSID_HostTestRecorder);
  EXPECT_EQ(S_OK, registry->IsDeclared(CLSID_HostTestRecorder));
  IUnknown* first = Create(CLSID_HostTestRecorder);
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(first, Create(CLSID_HostTestRecorder));
  EXPECT_EQ(1u, SiteCalls());

  registry->Withdraw(CLSID_HostTestRecorder);
  IUnknown* unshared = Create(CLSID_HostTestRecorder);
  EXPECT_NE(first, unshared);
  EXPECT_NE(unshared, Create(CLSID_HostTestRecorder));  // plain plug-in class again: new each time
  // Declaring the class again starts a new shared instance; the one from before the withdrawal
  // does not come back, although the fixture still holds it.
  registry->Declare(CLSID_HostTestRecorder);
  IUnknown* second = Create(CLSID_HostTestRecorder);
  EXPECT_NE(first, second);
  EXPECT_EQ(second, Create(CLSID_HostTestRecorder));
}

TEST_F(SiteTest, DeclaredServicesComeBeforeRegisteredInstances) {
  InterfacePtr<IUnknown> instance;
  ASSERT_EQ(S_OK, factory->CreateInstance(IID_IKSOBuffer, instance.Receive()));
  registry->RegisterInstance(CLSID_HostTestPlain, instance.Get());
  EXPECT_EQ(IdentityOf(instance.Get()), Create(CLSID_HostTestPlain));
  // The registered instance is hidden by the declaration, not lost: after Withdraw the same
  // instance answers again.
  registry->Declare(CLSID_HostTestPlain);
  IUnknown* shared = Create(CLSID_HostTestPlain);
  EXPECT_NE(IdentityOf(instance.Get()), shared);
  registry->Withdraw(CLSID_HostTestPlain);
  EXPECT_EQ(IdentityOf(instance.Get()), Create(CLSID_HostTestPlain));
  // Registering null takes the instance away, so the id falls back to the plug-in class.
  registry->RegisterInstance(CLSID_HostTestPlain, nullptr);
  EXPECT_NE(IdentityOf(instance.Get()), Create(CLSID_HostTestPlain));
}

TEST_F(SiteTest, BrokerObjectsAndPluginClassesAreNewEachTimeAndPluginObjectsAreSited) {
  EXPECT_NE(Create(IID_IKSOBuffer), Create(IID_IKSOBuffer));
  EXPECT_NE(Create(CLSID_HostTestRecorder), Create(CLSID_HostTestRecorder));
  EXPECT_EQ(2u, SiteCalls());
}

TEST_F(SiteTest, UnknownIdsFailAndHostObjectsAreNotAggregated) {
  InterfacePtr<IUnknown> object;
  EXPECT_EQ(E_FAIL, factory->CreateInstance(IID_IHostTestRecorder, object.Receive()));
  EXPECT_FALSE(object.IsSet());
  InterfacePtr<IUnknown> outer;
  ASSERT_EQ(S_OK, factory->CreateInstance(IID_IKSOBuffer, outer.Receive()));
  // The outer object is a real one, so the refusal comes from asking for aggregation and not from
  // a null argument.
  EXPECT_EQ(CLASS_E_NOAGGREGATION, factory->CreateInstanceWithOuter(IID_IHostServices, outer.Get(), object.Receive()));
}

TEST_F(SiteTest, ConcurrentRequestsForADeclaredServiceShareOneInstance) {
  registry->Declare(CLSID_HostTestRecorder);
  constexpr int kThreads = 8;
  IUnknown* seen[kThreads] = {};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([this, i, &seen] {
      InterfacePtr<IKSOObjectFactory> site;
      InterfacePtr<IUnknown> object;
      site.QueryFrom(host.ApplicationSite());
      if (SUCCEEDED(site->CreateInstance(CLSID_HostTestRecorder, object.Receive()))) {
        // Each thread writes its own slot, so the array needs no lock; it is read only after the
        // joins.
        seen[i] = IdentityOf(object.Get());
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (IUnknown* object : seen) EXPECT_EQ(seen[0], object);
  // Eight failed requests would leave eight equal null slots and pass the loop above.
  EXPECT_NE(nullptr, seen[0]);
  // A second instance that lost a race and was dropped after being sited would show here as a
  // count of 2.
  EXPECT_EQ(1u, SiteCalls());
}

TEST_F(SiteTest, TheDrawingImageAndCursorServicesAreSharedAndEveryOffscreenSurfaceIsNew) {
  IUnknown* services = Create(IID_IHostServices);
  for (const GUID* face : {&IID_IPaintService, &IID_IMouseCaptureService, &IID_IDeferredGeometryService,
                           &IID_ITooltipService, &IID_IFocusManager, &IID_IContextMenuService, &IID_ICursorService,
                           &IID_IWindowService}) {
    EXPECT_EQ(services, Create(*face));
  }
  for (const GUID* shared : {&CLSID_DrawingService, &CLSID_ImageService, &CLSID_CursorTable}) {
    IUnknown* first = Create(*shared);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, Create(*shared));
  }
  IUnknown* surface = Create(CLSID_OffscreenSurface);
  ASSERT_NE(nullptr, surface);
  EXPECT_NE(surface, Create(CLSID_OffscreenSurface));
  InterfacePtr<IDrawingSurface> drawing;
  EXPECT_EQ(S_OK, drawing.QueryFrom(surface));
}

TEST_F(SiteTest, EveryRowOfTheHostObjectTableIsAnsweredOnceAndAsItsLifetimeSays) {
  // CLSID has no ordering of its own, so the set needs ClassIdLess.
  std::set<CLSID, ClassIdLess> ids;
  for (const HostObjectRow& row : HostObjectTable()) {
    EXPECT_TRUE(ids.insert(*row.id).second) << "a second row for one id";
    IUnknown* first = Create(*row.id);
    ASSERT_NE(nullptr, first);
    if (row.lifetime == HostObjectRow::Lifetime::kShared) {
      EXPECT_EQ(first, Create(*row.id));
    } else {
      EXPECT_NE(first, Create(*row.id));
    }
  }
}
