// The lockable layout: lock counting, the limits it fixes and gives back,
// and the manager it finds at configuration.
#include <gtest/gtest.h>

#include "FakeLayoutComponent.h"
#include "FakeObject.h"
#include "TestElements.h"
#include "RecordingWindowManager.h"
#include "ActorHostTest.h"
#include "ServiceHost.h"
#include "StagedBroker.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/XmlConfigurable.h"
#include "kestrin/EqLockableLayout.h"
#include "kestrin/ManagerRegistry.h"
#include "kestrin/ManagerTable.h"
#include "startup/ComponentLibrary.h"

using testsupport::MakeFake;

namespace {

// SIZE has no comparison of its own. The checks use EXPECT_TRUE with == because EXPECT_EQ looks
// the operator up through the namespace of SIZE and would not find one declared here.
bool operator==(SIZE a, SIZE b) { return a.cx == b.cx && a.cy == b.cy; }

// The four pointers are interfaces of one layout object, and they keep it alive after SetUp drops
// its own reference.
class EqLockableLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseStagedBroker();
    InterfacePtr<IUnknown> object;
    ASSERT_EQ(CreateForInterface<EqLockableLayout>(nullptr, IID_IUnknown, reinterpret_cast<void**>(object.Receive())),
              S_OK);
    ASSERT_EQ(lock_.QueryFrom(object.Get()), S_OK);
    ASSERT_EQ(limits_.QueryFrom(object.Get()), S_OK);
    ASSERT_EQ(variable_.QueryFrom(object.Get()), S_OK);
    ASSERT_EQ(component_.QueryFrom(object.Get()), S_OK);
    // The limits and the 320x240 bounds all differ, so a check can tell a locked size from a saved
    // limit. The numbers in the tests build on these.
    variable_->SetMinSize(SIZE{100, 50});
    variable_->SetMaxSize(SIZE{900, 700});
    component_->SetBounds(POINT{0, 0}, SIZE{320, 240});
  }

  SIZE Min() {
    SIZE size{};
    limits_->GetMinSize(&size);
    return size;
  }
  SIZE Max() {
    SIZE size{};
    limits_->GetMaxSize(&size);
    return size;
  }

  InterfacePtr<IEqLockableLayout> lock_;
  InterfacePtr<ISizeConstraints> limits_;
  InterfacePtr<IVYNUIVariableSizeConstraints> variable_;
  InterfacePtr<IOstrelComponent> component_;
};

// The first lock takes the current size, 320x240, and sets both limits to it. Later locks only
// count, so the resize to 500x400 in between changes nothing, and the limits return when the count
// reaches 0.
TEST_F(EqLockableLayoutTest, LocksNestAndTheLastUnlockGivesTheLimitsBack) {
  EXPECT_FALSE(lock_->IsLocked());
  SIZE locked{};
  EXPECT_EQ(lock_->GetLockedSize(&locked), E_FAIL);
  EXPECT_EQ(lock_->Lock(), 1);
  component_->SetBounds(POINT{0, 0}, SIZE{500, 400});
  EXPECT_EQ(lock_->Lock(), 2) << "a second lock keeps the first size";
  EXPECT_EQ(lock_->Unlock(), 1);
  EXPECT_TRUE(lock_->IsLocked());
  EXPECT_EQ(lock_->GetLockedSize(&locked), S_OK);
  EXPECT_TRUE(locked == (SIZE{320, 240}));
  EXPECT_TRUE(Min() == (SIZE{320, 240}));
  EXPECT_TRUE(Max() == (SIZE{320, 240}));

  EXPECT_EQ(lock_->Unlock(), 0);
  EXPECT_TRUE(Min() == (SIZE{100, 50}));
  EXPECT_TRUE(Max() == (SIZE{900, 700}));
  EXPECT_EQ(lock_->Unlock(), 0) << "never below 0";
  EXPECT_TRUE(Min() == (SIZE{100, 50})) << "the saved limits again";
}

// SetLockedSize counts as one lock, so a single Unlock brings the count to 0. Since Lock never
// ran, the limits must have been saved on this path as well, or Unlock would restore zeros.
TEST_F(EqLockableLayoutTest, AnUnlockAfterSetLockedSizeRestoresTheLimitsNotZero) {
  EXPECT_EQ(lock_->SetLockedSize(200, 100), S_OK);
  EXPECT_TRUE(lock_->IsLocked());
  EXPECT_TRUE(Min() == (SIZE{200, 100}));
  EXPECT_TRUE(Max() == (SIZE{200, 100}));
  EXPECT_EQ(lock_->Unlock(), 0);
  EXPECT_TRUE(Min() == (SIZE{100, 50}));
  EXPECT_TRUE(Max() == (SIZE{900, 700}));
}

TEST_F(EqLockableLayoutTest, ChildrenFillTheLayoutUpToTheirMaximumFromItsOrigin) {
  struct Case {
    const char* name;
    SIZE max;
    bool constrained;
    const char* bounds;  // null: not placed
  };
  // Each side is the smaller of the layout's and the child's maximum: "narrow" gets min(320, 200)
  // by min(240, 500), which is 200x240. A child without size constraints is left where it is.
  const Case cases[] = {{"narrow", SIZE{200, 500}, true, "narrow.SetBounds 0,0 200x240"},
                        {"short", SIZE{900, 100}, true, "short.SetBounds 0,0 320x100"},
                        {"large", SIZE{0xFFFF, 0xFFFF}, true, "large.SetBounds 0,0 320x240"},
                        {"unconstrained", SIZE{10, 10}, false, nullptr}};
  InterfacePtr<IComponentContainer> children;
  ASSERT_EQ(children.QueryFrom(lock_.Get()), S_OK);
  std::vector<testsupport::FakeRef<testsupport::FakeLayoutComponent>> placed;
  for (const Case& c : cases) {
    auto child = MakeFake<testsupport::FakeLayoutComponent>(c.name, std::make_shared<testsupport::FakeLayoutComponent::Log>());
    child->maxSize = c.max;
    child->answersSizeConstraints = c.constrained;
    // A starting position away from 0,0 shows that placing really moves the child to the origin.
    child->position = POINT{7, 9};
    ASSERT_EQ(children->Append(child->AsUnknown()), S_OK);
    placed.push_back(child);
  }
  InterfacePtr<ILayout> layout;
  ASSERT_EQ(layout.QueryFrom(lock_.Get()), S_OK);
  EXPECT_EQ(layout->Layout(), S_OK);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    std::vector<std::string> bounds;
    // Other logged calls are skipped, but the comparison still demands exactly one SetBounds for
    // each placed child.
    for (const std::string& call : *placed[i]->log) {
      if (call.find(".SetBounds") != std::string::npos) bounds.push_back(call);
    }
    EXPECT_EQ(bounds, cases[i].bounds ? std::vector<std::string>{cases[i].bounds} : std::vector<std::string>{})
        << cases[i].name;
  }
  // The placed list is destroyed before the fixture lets go of the layout, so the children are
  // detached while the fakes are still held.
  children->RemoveAll();
}

TEST_F(EqLockableLayoutTest, ConfigurationFindsTheManagersLockClient) {
  auto host = MakeFake<ServiceHost>();
  auto manager = MakeFake<RecordingWindowManager>();
  ASSERT_EQ(ProvideManagerRegistry(host.Get()), S_OK);
  host->Provide(kManagers[1].classId, manager);

  InterfacePtr<ISiteInit> site;
  ASSERT_EQ(site.QueryFrom(lock_.Get()), S_OK);
  // The site has to be set before Configure, because the manager is looked up through the host
  // behind it.
  site->SetSite(host->Site());
  InterfacePtr<IXmlConfigurable> configurable;
  ASSERT_EQ(configurable.QueryFrom(lock_.Get()), S_OK);

  auto unknownManager = testsupport::Element("eqlockablelayout");
  // Manager names respect case: "preferences" fails where "Preferences" below succeeds.
  unknownManager.With("manager", "preferences");
  EXPECT_EQ(configurable->Configure(unknownManager.Get()), E_FAIL);

  auto element = testsupport::Element("eqlockablelayout");
  element.With("manager", "Preferences");
  EXPECT_EQ(configurable->Configure(element.Get()), S_OK);
  // A single entry also shows that the failed attempt never reached the manager.
  EXPECT_EQ(manager->Calls(), std::vector<std::string>{"LockClientQueried"});
}

}  // namespace
