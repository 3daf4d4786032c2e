// The manager registry against a recording host, and the button actor's
// registration with a recording manager found through it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActorHostTest.h"
#include "FakeButton.h"
#include "FakeObject.h"
#include "TestElements.h"
#include "RecordingWindowManager.h"
#include "ServiceHost.h"
#include "StagedBroker.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Component.h"
#include "kestrin/ButtonActor.h"
#include "kestrin/ManagerRegistry.h"
#include "kestrin/ManagerTable.h"
#include "startup/ComponentLibrary.h"

using testsupport::FakeRef;
using testsupport::MakeFake;

namespace {

template <class T>
InterfacePtr<IUnknown> Create() {
  // EXPECT is used because gtest's ASSERT macros need a function that returns void; a failed
  // creation is reported here, and the caller goes on with whatever was received.
  InterfacePtr<IUnknown> object;
  EXPECT_EQ(CreateForInterface<T>(nullptr, IID_IUnknown, reinterpret_cast<void**>(object.Receive())), S_OK);
  return object;
}

// Builds the call texts that the host is expected to record, from indices into kManagers:
// "Declare" with 0 and 1 gives "Declare Main" and "Declare Preferences".
std::vector<std::string> Each(const char* verb, const std::vector<int>& order) {
  std::vector<std::string> calls;
  for (const int index : order) calls.push_back(std::string(verb) + " " + kManagers[index].shortName);
  return calls;
}

// The count is written out rather than taken from the table, so a change in the number of declared
// managers makes the comparison fail until it is changed here too.
std::vector<std::string> DeclarationOrder() {
  std::vector<int> order;
  for (int i = 0; i < 20; ++i) order.push_back(i);
  return Each("Declare", order);
}

TEST(ManagerRegistryTest, DeclaresTheManagersInOrderOnEverySiteAndWithdrawsThemAtTheEnd) {
  auto host = MakeFake<ServiceHost>();
  // With the registry's own class declared at the host, the end of the registry withdraws the
  // managers; the next test leaves this out and sees no withdrawal. Clearing the calls afterwards
  // leaves only what the registry itself does.
  ASSERT_EQ(host->Declare(CLSID_ManagerRegistry), S_OK);
  host->ClearCalls();
  InterfacePtr<IUnknown> registry = Create<ManagerRegistry>();
  InterfacePtr<ISiteInit> site;
  ASSERT_EQ(site.QueryFrom(registry.Get()), S_OK);
  ASSERT_EQ(site->SetSite(host->Site()), S_OK);
  EXPECT_EQ(host->Calls(), DeclarationOrder());

  // Setting the same site again is not skipped: the whole list is declared a second time, in the
  // same order.
  host->ClearCalls();
  ASSERT_EQ(site->SetSite(host->Site()), S_OK);
  EXPECT_EQ(host->Calls(), DeclarationOrder());

  host->ClearCalls();
  // Both pointers hold the one registry object, so both must let go before it ends and withdraws.
  // The withdrawal follows its own table, kManagerWithdrawalOrder, not the declaration order.
  site.Release();
  registry.Release();
  EXPECT_EQ(host->Calls(),
            Each("Withdraw", std::vector<int>(kManagerWithdrawalOrder.begin(), kManagerWithdrawalOrder.end())));
}

// A plug-in that declares the registry may load only after an actor has made
// one for a lookup: that registry's end must leave the managers shared, or
// the next lookup makes a second "Main" manager beside the one the first
// actor holds.
TEST(ManagerRegistryTest, ARegistryMadeBeforeItsClassIsAServiceLeavesTheManagersDeclared) {
  auto host = MakeFake<ServiceHost>();
  InterfacePtr<IUnknown> registry = Create<ManagerRegistry>();
  InterfacePtr<ISiteInit> site;
  ASSERT_EQ(site.QueryFrom(registry.Get()), S_OK);
  ASSERT_EQ(site->SetSite(host->Site()), S_OK);
  host->ClearCalls();
  site.Release();
  registry.Release();
  // No call at all may be recorded after the clearing, and the first manager must still be known
  // to the host.
  EXPECT_TRUE(host->Calls().empty());
  EXPECT_EQ(host->IsDeclared(kManagers[0].classId), S_OK);
}

TEST(ManagerRegistryTest, AFailedDeclarationStopsTheRestAndIsReturned) {
  auto host = MakeFake<ServiceHost>();
  // The fourth declaration is the first to fail, so three are recorded. The host's error comes
  // back from SetSite, and the three made before it are not withdrawn, as the list would show
  // that.
  host->failFromDeclaration = 4;
  InterfacePtr<IUnknown> registry = Create<ManagerRegistry>();
  InterfacePtr<ISiteInit> site;
  ASSERT_EQ(site.QueryFrom(registry.Get()), S_OK);
  EXPECT_EQ(site->SetSite(host->Site()), E_OUTOFMEMORY);
  EXPECT_EQ(host->Calls(), (std::vector<std::string>{"Declare Main", "Declare Preferences",
                                                       "Declare AudioLimiterWindowManager"}));
}

TEST(ManagerRegistryTest, FindsAManagerOnlyByItsExactNameAndOnlyOnceSited) {
  auto host = MakeFake<ServiceHost>();
  auto manager = MakeFake<RecordingWindowManager>();
  host->Provide(kManagers[0].classId, manager);
  InterfacePtr<IUnknown> registry = Create<ManagerRegistry>();
  InterfacePtr<IManagerRegistry> managers;
  ASSERT_EQ(managers.QueryFrom(registry.Get()), S_OK);

  // A marker that is never dereferenced: it shows that a failed lookup leaves the caller's pointer
  // as it was, rather than setting it to null.
  IUnknown* const untouched = reinterpret_cast<IUnknown*>(0x1);
  IUnknown* found = untouched;
  EXPECT_EQ(managers->FindManager("Main", &found), E_FAIL) << "no site, no factory";
  EXPECT_EQ(found, untouched);

  InterfacePtr<ISiteInit> site;
  ASSERT_EQ(site.QueryFrom(registry.Get()), S_OK);
  ASSERT_EQ(site->SetSite(host->Site()), S_OK);
  // Wrong case, a trailing blank, a shortened name and an empty one: the comparison neither folds
  // case, trims nor accepts a prefix.
  for (const char* name : {"main", "Main ", "Mai", ""}) {
    EXPECT_EQ(managers->FindManager(name, &found), E_FAIL) << name;
    EXPECT_EQ(found, untouched) << name;
  }
  ASSERT_EQ(managers->FindManager("Main", &found), S_OK);
  EXPECT_EQ(found, static_cast<IUnknown*>(manager));
  // A successful lookup hands the caller a reference of its own, which has to be released.
  found->Release();
  // A declared id the host has no class for: the host's answer, passed on.
  EXPECT_EQ(managers->FindManager("Input", &found), REGDB_E_CLASSNOTREG);

  // Starts as non-null so that the clearing shows: unlike FindManager, QueryInterface has to set
  // its result to null when it fails, as COM requires.
  void* other = untouched;
  EXPECT_EQ(registry->QueryInterface(IID_IKestrinWindowManager, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
}

// A button with its element, and a registry shared through the host.
class ButtonActorTest : public ActorHostTest {
 protected:
  void SetUp() override {
    // A fatal failure in the base's SetUp only returns from that function, so it is checked here
    // before host_ is used.
    ASSERT_NO_FATAL_FAILURE(ActorHostTest::SetUp());
    host_->Provide(kManagers[0].classId, manager_);
  }

  FakeRef<RecordingWindowManager> manager_ = MakeFake<RecordingWindowManager>();
  testsupport::ElementRef element_ = testsupport::Element("ButtonActor");
};

// Attaching twice registers the actor once but adds two listeners, so the first click is forwarded
// twice. One detach removes one listener and unregisters the actor, although the other listener
// stays.
TEST_F(ButtonActorTest, RegistersOnceForwardsClicksAndLetsGoAtDetach) {
  element_.With("role", "StartButton").With("manager", "Main");
  auto button = MakeFake<FakeButton>();
  InterfacePtr<IUnknown> actor = NewActor<ButtonActor>();
  InterfacePtr<IActor> face = FaceOf<IActor>(actor);
  ASSERT_EQ(face->ListenTo(button, element_.Get()), S_OK);
  ASSERT_EQ(face->ListenTo(button, element_.Get()), S_OK);
  EXPECT_EQ(manager_->ActorOf("StartButton"), actor.Get());
  button->Click();
  EXPECT_EQ(face->StopListening(button), S_OK);
  EXPECT_EQ(manager_->ActorOf("StartButton"), nullptr);
  EXPECT_TRUE(button->listeners.size() == 1) << "the second attach listens a second time";
  // Detached: no client any more, and an attach after a detach registers anew.
  button->Click();
  // One listener was left over and this attach adds another, which is why two detaches follow at
  // the end of the test.
  ASSERT_EQ(face->ListenTo(button, element_.Get()), S_OK);
  EXPECT_EQ(manager_->Calls(), (std::vector<std::string>{"RegisterActor StartButton",
                                                           "ButtonClicked source StartButton",
                                                           "ButtonClicked source StartButton",
                                                           "UnregisterActor null StartButton",
                                                           "RegisterActor StartButton"}));
  face->StopListening(button);
  face->StopListening(button);
}

TEST_F(ButtonActorTest, DrivesItsButtonThroughTheActorFace) {
  element_.With("role", "StartButton").With("manager", "Main");
  auto button = MakeFake<FakeButton>();
  InterfacePtr<IUnknown> actor = NewActor<ButtonActor>();
  ASSERT_EQ(FaceOf<IActor>(actor)->ListenTo(button, element_.Get()), S_OK);
  InterfacePtr<IKestrinButtonActor> driver;
  ASSERT_EQ(driver.QueryFrom(actor.Get()), S_OK);
  InterfacePtr<IKestrinControlActor> control;
  ASSERT_EQ(control.QueryFrom(actor.Get()), S_OK);
  // 0x100 has a low byte of zero, so Enable takes it as off, while EnableWhole sees a value other
  // than zero and takes it as on.
  EXPECT_EQ(driver->Enable(0x100), S_OK);
  EXPECT_FALSE(button->enabled) << "only the low byte counts";
  EXPECT_EQ(driver->EnableWhole(0x100), S_OK);
  EXPECT_TRUE(button->enabled) << "the whole argument counts";
  EXPECT_TRUE(driver->IsEnabled());
  EXPECT_EQ(control->Show(0), S_OK);
  EXPECT_FALSE(button->visible);
  FaceOf<IActor>(actor)->StopListening(button);
}

// A null role or manager means that the attribute is left off the element. Every row fails to
// attach yet leaves the button with one listener, so a caller has to detach even after a failure.
TEST_F(ButtonActorTest, AttachFailuresAndDetachWithoutAManager) {
  struct Case {
    const char* role;
    const char* manager;
    HRESULT attach;
  };
  const Case cases[] = {
      {nullptr, "Main", E_FAIL},          // no role
      {"StartButton", nullptr, E_FAIL},   // no manager
      {"StartButton", "main", E_FAIL},    // unknown name
  };
  for (const Case& c : cases) {
    auto element = testsupport::Element("ButtonActor");
    if (c.role) element.With("role", c.role);
    if (c.manager) element.With("manager", c.manager);
    auto button = MakeFake<FakeButton>();
    InterfacePtr<IUnknown> actor = NewActor<ButtonActor>();
    InterfacePtr<IActor> face = FaceOf<IActor>(actor);
    EXPECT_EQ(face->ListenTo(button, element.Get()), c.attach) << (c.role ? c.role : "-");
    EXPECT_EQ(button->listeners.size(), 1u) << "an unregistered actor keeps listening";
    // With no manager found, the click has nowhere to go; the check after the loop confirms that
    // no registration or click reached manager_ in any row.
    button->Click();
    EXPECT_EQ(face->StopListening(button), S_OK);
    EXPECT_TRUE(button->listeners.empty());
  }
  EXPECT_TRUE(manager_->Calls().empty());
}

}  // namespace
