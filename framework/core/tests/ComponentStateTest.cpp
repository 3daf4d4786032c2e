// Component base: defaults, visibility and enabled state with inheritance,
// parent changes, site services, geometry and focus.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FakeContainer.h"
#include "FakeHostServices.h"
#include "ProbeComponent.h"
#include "RecordingListener.h"
#include "StagedBroker.h"

using testsupport::FakeContainer;
using testsupport::FakeHost;
using testsupport::ProbeComponent;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Holds the components a test makes and the host they are sited on. Hooks of all components write
// to one log as "name.Hook(value)", which makes their order across the tree comparable, while
// host.services records repaint and mouse requests.
class ComponentStateTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::UseStagedBroker(); }
  void TearDown() override {
    // Two passes: links between the components are cut while each is still held through made, and
    // only then are the references released. With one pass, a component could be destroyed while
    // another is still linked to it.
    for (ProbeComponent* component : made) {
      component->SetParent(nullptr);
      component->RemoveAll();
    }
    for (ProbeComponent* component : made) component->Release();
  }
  ProbeComponent* Make(const char* name) {
    ProbeComponent* component = ProbeComponent::Create(name, &log);
    // made owns the reference from Create, so a test does not release what Make returns.
    made.push_back(component);
    return component;
  }
  // parent > child > grandchild, all sited, parent and child visible, the
  // grandchild's own visible bit clear.
  void MakeTree() {
    parent = Make("P");
    child = Make("C");
    grandchild = Make("G");
    for (ProbeComponent* c : {parent, child, grandchild}) c->SetSite(host.Site());
    child->SetParent(parent->AsContainer());
    grandchild->SetParent(child->AsContainer());
    parent->SetVisible(TRUE);
    child->SetVisible(TRUE);
    // Building the tree causes hook calls and repaint requests itself; dropping them lets a test's
    // expectations start with its own first action.
    log.clear();
    host.services->calls.clear();
  }

  FakeHost host;
  std::vector<std::string> log;
  std::vector<ProbeComponent*> made;
  ProbeComponent* parent = nullptr;
  ProbeComponent* child = nullptr;
  ProbeComponent* grandchild = nullptr;
};

TEST_F(ComponentStateTest, NewComponentIsEnabledButNotVisible) {
  ProbeComponent* component = Make("X");
  EXPECT_EQ(component->StateFlags(), 14u);
  EXPECT_FALSE(component->IsVisible());
  EXPECT_FALSE(component->IsShown());
  EXPECT_TRUE(component->IsEnabled());
  EXPECT_TRUE(component->IsEffectivelyEnabled());
  SIZE size{};
  POINT position{-1, -1};
  component->GetSize(&size);
  component->GetPosition(&position);
  EXPECT_EQ(size.cx, 20);
  EXPECT_EQ(size.cy, 20);
  EXPECT_EQ(position.x, 0);
  EXPECT_EQ(position.y, 0);
  component->GetMinSize(&size);
  // Before Configure the limits are wide open, from 1 to 0xFFFF, so they do not get in the way of
  // a size set directly.
  EXPECT_EQ(size.cx, 1);
  component->GetMaxSize(&size);
  EXPECT_EQ(size.cy, 0xFFFF);
  long id = 0;
  component->GetId(&id);
  // -1 means that no id was assigned; SetSite replaces it.
  EXPECT_EQ(id, -1);
  EXPECT_TRUE(component->IsFocusable());
  EXPECT_EQ(component->FontFace().c_str(), std::string("Arial"));
  IComponentContainer* none = nullptr;
  // Having no parent is E_FAIL, which a caller can tell from E_INVALIDARG for a missing output
  // pointer.
  EXPECT_EQ(component->GetParent(&none), E_FAIL);
  EXPECT_EQ(component->GetParent(nullptr), E_INVALIDARG);
}

TEST_F(ComponentStateTest, HidingTellsTheHookBeforeTheChildrenAndShowingRestoresOnlyOwnVisibleChildren) {
  MakeTree();
  EXPECT_FALSE(grandchild->IsShown());

  EXPECT_EQ(parent->SetVisible(FALSE), S_OK);
  // Hiding runs from the top down. G gets no call because it was not shown before either, and
  // OnVisibleSet goes only to the component whose own bit was set, after the whole subtree has
  // changed.
  EXPECT_THAT(log, ElementsAre("P.OnShownChanged(0)", "C.OnShownChanged(0)", "P.OnVisibleSet(0)"));
  EXPECT_FALSE(child->IsShown());
  EXPECT_TRUE(child->IsVisible());  // its own bit is kept
  // Only one repaint is requested in the parent's name.
  EXPECT_THAT(host.services->CallsFor(parent->AsUnknown()), ElementsAre("Invalidate 0"));

  log.clear();
  parent->SetVisible(TRUE);
  // Showing runs the other way: C is told before P. G is left out because its own bit is still
  // clear.
  EXPECT_THAT(log, ElementsAre("C.OnShownChanged(1)", "P.OnShownChanged(1)", "P.OnVisibleSet(1)"));
  EXPECT_TRUE(child->IsShown());
  EXPECT_FALSE(grandchild->IsShown());

  // Showing the grandchild now shows it; hiding the parent hides it too.
  grandchild->SetVisible(TRUE);
  EXPECT_TRUE(grandchild->IsShown());
  parent->SetVisible(FALSE);
  EXPECT_FALSE(grandchild->IsShown());
}

TEST_F(ComponentStateTest, SettingTheSameVisibilityReturnsTheOldStateAndDoesNothing) {
  MakeTree();
  // When nothing changes, the result carries the state: S_FALSE, which is 1, for visible and S_OK,
  // which is 0, for hidden. S_OK is no proof of a no-op, since hiding a visible component returns
  // it too.
  EXPECT_EQ(child->SetVisible(TRUE), S_FALSE);
  EXPECT_EQ(grandchild->SetVisible(FALSE), S_OK);
  EXPECT_THAT(log, IsEmpty());
  EXPECT_THAT(host.services->calls, IsEmpty());
}

TEST_F(ComponentStateTest, EnabledStateReachesDescendantsBeforeTheHookAndOwnBitsSurvive) {
  MakeTree();
  // Clears the grandchild's own bit beforehand; it has to stay clear while the parent is switched
  // off and on.
  grandchild->SetEnabled(FALSE);
  log.clear();

  EXPECT_EQ(parent->SetEnabled(FALSE), S_OK);
  // Unlike hiding, disabling tells the child before the parent, and enabling below keeps that
  // order. G is silent in both, as its effective state stays disabled.
  EXPECT_THAT(log, ElementsAre("C.OnEffectiveEnabledChanged(0)", "P.OnEffectiveEnabledChanged(0)",
                               "P.OnEnabledSet(0)"));
  EXPECT_FALSE(child->IsEffectivelyEnabled());
  EXPECT_TRUE(child->IsEnabled());

  log.clear();
  parent->SetEnabled(TRUE);
  EXPECT_THAT(log, ElementsAre("C.OnEffectiveEnabledChanged(1)", "P.OnEffectiveEnabledChanged(1)",
                               "P.OnEnabledSet(1)"));
  EXPECT_TRUE(child->IsEffectivelyEnabled());
  EXPECT_FALSE(grandchild->IsEffectivelyEnabled());
  EXPECT_EQ(parent->SetEnabled(TRUE), S_FALSE);
}

TEST_F(ComponentStateTest, SetParentMovesTheComponentAndTakesOverTheParentsState) {
  FakeContainer* hiddenParent = FakeContainer::Create();
  FakeContainer* otherParent = FakeContainer::Create();
  // Neither shown nor enabled, this parent overrides the component's own bits without clearing
  // them. They take effect again under otherParent.
  hiddenParent->shown = FALSE;
  hiddenParent->enabled = FALSE;
  ProbeComponent* component = Make("X");
  component->SetVisible(TRUE);
  EXPECT_TRUE(component->IsShown());

  EXPECT_EQ(component->SetParent(hiddenParent), S_OK);
  EXPECT_THAT(hiddenParent->calls, ElementsAre("Append"));
  EXPECT_FALSE(component->IsShown());
  EXPECT_FALSE(component->IsEffectivelyEnabled());
  IComponentContainer* held = nullptr;
  // GetParent hands out a counted reference, so it is released once compared.
  ASSERT_EQ(component->GetParent(&held), S_OK);
  EXPECT_EQ(held, static_cast<IComponentContainer*>(hiddenParent));
  held->Release();

  log.clear();
  EXPECT_EQ(component->SetParent(otherParent), S_OK);
  // The component leaves through its old container, which looks up its index with Find and then
  // removes it there.
  EXPECT_THAT(hiddenParent->calls, ElementsAre("Append", "Find", "RemoveAt"));
  EXPECT_TRUE(hiddenParent->children.empty());
  EXPECT_EQ(otherParent->children.size(), 1u);
  EXPECT_TRUE(component->IsShown());
  EXPECT_TRUE(component->IsEffectivelyEnabled());
  // Both effective states go from 0 to 1 before OnParentChanged runs, so that hook already sees
  // the settled state.
  EXPECT_THAT(log, ElementsAre("X.OnShownChanged(1)", "X.OnEffectiveEnabledChanged(1)", "X.OnParentChanged()"));

  // The same parent again does nothing; a parent that refuses leaves none.
  log.clear();
  EXPECT_EQ(component->SetParent(otherParent), S_OK);
  EXPECT_THAT(log, IsEmpty());
  // The component leaves the old parent before the new one is asked, so a refused Append does not
  // bring it back to otherParent.
  hiddenParent->appendResult = E_OUTOFMEMORY;
  EXPECT_EQ(component->SetParent(hiddenParent), E_OUTOFMEMORY);
  EXPECT_EQ(component->GetParent(&held), E_FAIL);
  EXPECT_TRUE(otherParent->children.empty());

  hiddenParent->Release();
  otherParent->Release();
}

TEST_F(ComponentStateTest, ReparentingUnderAHiddenParentHidesTheWholeSubtree) {
  MakeTree();
  // Without its own bit set, the grandchild would be hidden anyway and the test could not see the
  // effect of the new parent.
  grandchild->SetVisible(TRUE);
  FakeContainer* hidden = FakeContainer::Create();
  hidden->shown = FALSE;
  child->SetParent(hidden);
  EXPECT_FALSE(child->IsShown());
  EXPECT_FALSE(grandchild->IsShown());
  // With no parent only the own bits along the branch count. C's was never cleared, so C and G are
  // shown again.
  child->SetParent(nullptr);
  EXPECT_TRUE(grandchild->IsShown());
  hidden->Release();
}

TEST_F(ComponentStateTest, SetSiteTakesTheServicesAndAnIdAndFailsCleanlyWithoutThem) {
  ProbeComponent* component = Make("X");
  EXPECT_EQ(component->SetSite(host.Site()), S_OK);
  long id = 0;
  component->GetId(&id);
  EXPECT_EQ(id, 1);
  component->SetVisible(TRUE);
  component->Invalidate(4);
  component->Validate(2);
  component->CaptureMouse();
  component->ReleaseMouse();
  component->ReleaseMouse();  // nobody holds the capture now
  // The first entry comes from SetVisible, the second from the explicit Invalidate(4).
  EXPECT_THAT(host.services->CallsFor(component->AsUnknown()),
              ElementsAre("Invalidate 0", "Invalidate 4", "Validate 2", "Capture", "ReleaseCapture"));

  ProbeComponent* unsited = Make("Y");
  EXPECT_EQ(unsited->SetSite(nullptr), E_FAIL);
  auto bare = testsupport::MakeFake<testsupport::FakeSite>();
  bare->Provide(IID_IHostServices, host.services);
  bare->Provide(CLSID_ProductServiceDA5E, host.errors);  // answers no IIdSource
  // Host services alone are not enough: with no id source SetSite fails, and the id stays -1.
  EXPECT_TRUE(FAILED(unsited->SetSite(bare)));
  unsited->GetId(&id);
  EXPECT_EQ(id, -1);
}

TEST_F(ComponentStateTest, MovesRepaintOldAndNewPlaceAndTellNativeDescendants) {
  MakeTree();
  FakeContainer* native = FakeContainer::Create();
  struct Moved final : MultiInterfaceObject<IParentMoved> {
    int count = 0;
    HRESULT STDMETHODCALLTYPE ParentMoved() override {
      ++count;
      return S_OK;
    }
  };
  auto* movedChild = new Moved;
  // The test's own reference keeps the counter readable after the tree has let go of the object.
  movedChild->AddRef();
  // Two levels below the component that moves: the notice must pass through C and G, and arrives
  // although G is not shown.
  grandchild->Append(static_cast<AggregatableObject*>(movedChild));

  EXPECT_EQ(parent->SetPosition({5, 6}), S_OK);
  EXPECT_EQ(parent->SetPosition({5, 6}), S_OK);
  // The second SetPosition names the same place and counts as no move.
  EXPECT_EQ(movedChild->count, 1);
  // Both repaints belong to the one real move, old place and new place; the repeat adds none.
  EXPECT_THAT(host.services->CallsFor(parent->AsUnknown()), ElementsAre("Invalidate 0", "Invalidate 0"));
  parent->MoveBy({1, -1});
  POINT position{};
  parent->GetPosition(&position);
  EXPECT_EQ(position.x, 6);
  EXPECT_EQ(position.y, 5);
  EXPECT_EQ(movedChild->count, 2);

  log.clear();
  parent->SetBounds({6, 5}, {30, 40});  // same place: only the size changes
  parent->SetBounds({0, 0}, {10, 10});
  // The first call gives only OnSized, the second OnMoved before OnSized. The notice count rises
  // by one, from 2 to 3.
  EXPECT_THAT(log, ElementsAre("P.OnSized()", "P.OnMoved()", "P.OnSized()"));
  EXPECT_EQ(movedChild->count, 3);
  grandchild->RemoveAll();
  movedChild->Release();
  native->Release();
}

TEST_F(ComponentStateTest, FocusChangesTellTheFocusListeners) {
  ProbeComponent* component = Make("X");
  std::vector<std::string> events;
  auto* listener = testsupport::RecordingListener::Create("l", &events);
  component->AddListener(listener->AsUnknown());
  EXPECT_EQ(component->TakeFocus(), S_OK);
  EXPECT_EQ(component->TakeFocus(), S_OK);
  EXPECT_TRUE(component->HasFocus());
  // The answer is S_FALSE with or without the focus; only the events show that the first call
  // changed something.
  EXPECT_EQ(component->ReleaseFocus(), S_FALSE);
  EXPECT_EQ(component->ReleaseFocus(), S_FALSE);
  // Two calls each way give one event each, so listeners hear of changes, not of calls.
  EXPECT_THAT(events, ElementsAre("l.FocusGained", "l.FocusLost"));
  // The sender is the component's IFocusable face. The cast matters, as interfaces of one object
  // can lie at different addresses.
  EXPECT_EQ(listener->lastSender, static_cast<IFocusable*>(component));
  component->SetFocusable(false);
  EXPECT_EQ(component->TakeFocus(), E_FAIL);
  EXPECT_EQ(component->AddListener(nullptr), E_INVALIDARG);
  component->RemoveListener(listener->AsUnknown());
  listener->Release();
}

}  // namespace
