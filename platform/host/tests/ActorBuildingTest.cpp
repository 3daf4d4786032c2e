#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>

#include "FakeObject.h"
#include "HostTestPlugin.h"
#include "HostTestSupport.h"
#include "LayoutParser.h"
#include "RecordingErrorSink.h"
#include "core/attributes/XmlElementBuilding.h"
#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "interfaces/Activatable.h"
#include "interfaces/ChildCollections.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/ComponentList.h"
#include "interfaces/MessageDispatch.h"
#include "interfaces/PageControl.h"
#include "interfaces/XmlConfigurable.h"

using hosttest::PluginRecord;

namespace {

// Records the lock calls of the application's dispatcher with the count
// after each; while a loop awaits an unlock, the unlock ends it.
class LockRecorder final : public MultiInterfaceObject<IMessageTarget> {
 public:
  HRESULT STDMETHODCALLTYPE Lock() override {
    calls.push_back("Lock " + std::to_string(++locks));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Unlock() override {
    calls.push_back("Unlock " + std::to_string(--locks));
    if (loop != nullptr) loop->Quit();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Deliver(ULONG, ULONG_PTR) override { return S_OK; }

  std::vector<std::string> calls;
  long locks = 0;
  IApplicationControl* loop = nullptr;
};

// Ends a loop whose awaited unlock never comes, so the test fails instead of
// hanging.
IApplicationControl* stuckLoop = nullptr;
void CALLBACK QuitStuckLoop(HWND, UINT, UINT_PTR, DWORD) {
  if (stuckLoop != nullptr) stuckLoop->Quit();
}

// The fail-safe of one run: its timer and its loop go with the run, so that
// neither ends a later test's loop early (a quit posted after a run has
// returned, or a timer left behind, would end the next run at once or
// halfway).
class FailSafe {
 public:
  explicit FailSafe(IApplicationControl* loop) : timer_(SetTimer(nullptr, 0, 5000, &QuitStuckLoop)) {
    stuckLoop = loop;
  }
  ~FailSafe() {
    KillTimer(nullptr, timer_);
    stuckLoop = nullptr;
  }
  FailSafe(const FailSafe&) = delete;
  FailSafe& operator=(const FailSafe&) = delete;

 private:
  UINT_PTR timer_;
};

class ActorBuildingTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(hosttest::StartBuildingHost(host, hosttest::TestConfiguration(), builder, errors));
    root = host.Services();
  }

  std::string LayoutText(const std::string& name, const std::string& content) const {
    return "<layouts xmlns:t=\"" + hosttest::TestNamespace() + "\"><layoutdefinition name=\"" + name + "\">" +
           content + "</layoutdefinition></layouts>";
  }

  // The root element of definition "main".
  IKSOXmlElement* Layout(const std::string& content) {
    std::string error;
    EXPECT_EQ(S_OK, ParseLayoutText(LayoutText("main", content), document, error)) << error;
    return FindLayoutDefinition(document->Root(), "main");
  }

  // The recorded lines, with the components that were never configured (the
  // actors) named "actor1", "actor2", ... in order of appearance.
  std::vector<std::string> Lines() const {
    std::map<std::string, std::string> actors;
    std::vector<std::string> lines;
    for (const std::string& line : record.Lines()) {
      std::string named;
      std::string rest = line;
      std::smatch serial;
      while (std::regex_search(rest, serial, std::regex("#\\d+"))) {
        auto& name = actors[serial.str()];
        if (name.empty()) name = "actor" + std::to_string(actors.size());
        named += serial.prefix().str() + name;
        rest = serial.suffix().str();
      }
      lines.push_back(named + rest);
    }
    return lines;
  }

  // The component built from the element with the given "id" below `element`.
  InterfacePtr<IUnknown> Built(IKSOXmlElement* element, const std::string& id) {
    InterfacePtr<IKSOBuffer> value;
    if (SUCCEEDED(element->GetAttribute("id", value.Receive())) &&
        id == reinterpret_cast<const char*>(value->GetBuffer())) {
      InterfacePtr<IUnknown> component;
      element->GetComponent(component.Receive());
      return component;
    }
    InterfacePtr<IComponentContainer> children;
    if (FAILED(children.QueryFrom(element))) return {};
    for (long i = 0; i < children->GetCount(); ++i) {
      InterfacePtr<IUnknown> child;
      InterfacePtr<IKSOXmlElement> childElement;
      children->GetAt(i, child.Receive());
      if (FAILED(childElement.QueryFrom(child.Get()))) continue;
      if (auto found = Built(childElement.Get(), id); found.IsSet()) return found;
    }
    return {};
  }

  // Records the application's locks from now until the test ends.
  void RecordLocks() {
    ASSERT_EQ(S_OK, MakeObject(locks));
    ASSERT_EQ(S_OK, host.Services()->Register(locks.Get()));
  }

  // Runs the message loop until an unlock ends it (5 s at most).
  void RunUntilUnlocked() {
    ApplicationServices* services = host.Services();
    const FailSafe failSafe(services);
    locks->calls.push_back("loop");
    locks->loop = services;
    services->Run();
    locks->loop = nullptr;
  }

  void TearDown() override {
    if (locks.IsSet()) host.Services()->Unregister(locks.Get());
  }

  hosttest::RecordedReports reports;
  testsupport::FakeRef<testsupport::RecordingErrorSink> errors =
      testsupport::MakeFake<testsupport::RecordingErrorSink>();
  PluginRecord record;
  Host host;
  InterfacePtr<IComponentBuilder> builder;
  IComponentContainer* root = nullptr;
  InterfacePtr<LayoutDocument> document;
  InterfacePtr<LockRecorder> locks;
};

}  // namespace

// The actors of an "actors" child (prefixed or not) exist before the
// component is configured, prepare a window, and attach once it is built,
// each with its own element; an "actor" attribute binds the nearest listed
// instance of that name, else a new one. Taking the window down detaches all.
TEST_F(ActorBuildingTest, ListedActorsPrepareTheWindowAndAttachAfterItsChildrenThenDetachAtTakeDown) {
  IKSOXmlElement* main = Layout(
      "<t:recorder id='main'>"
      "  <t:recorder id='inner' actor='probeactor'>"
      "    <t:actors><t:probeactor id='near'/></t:actors>"
      "    <t:recorder id='deep' actor='PROBEACTOR'/>"
      "  </t:recorder>"
      "  <actors><t:probeactor id='far'/><t:probeactor id='picky' refuse='true'/></actors>"
      "</t:recorder>");
  InterfacePtr<IUnknown> window;
  ASSERT_EQ(S_OK, builder->Build(root, main, window.Receive()));
  InterfacePtr<IUnknown> lone;
  ASSERT_EQ(S_OK, builder->Build(root, Layout("<t:recorder id='lone' actor='probeactor'/>"), lone.Receive()));

  const std::vector<std::string> built{
      "SetSite main", "SetSite actor1", "SetSite actor2",
      "Prepare actor1 main far", "Prepare actor2 main picky",
      "SetParent main host", "Configure main",
      "SetSite inner", "SetSite actor3", "Prepare actor3 inner near", "SetParent inner main", "Configure inner",
      "SetSite deep", "SetParent deep inner", "Configure deep", "Children deep 0",
      "ListenTo actor3 deep deep",  // the nearest listed instance: inner's
      "Children inner 1",
      "ListenTo actor3 inner near", "ListenTo actor1 inner inner",  // its own, then main's
      "Children main 1",
      // The refusing actor lets go of what it may have hooked at once.
      "ListenTo actor1 main far", "ListenTo actor2 main picky", "StopListening actor2 main",
      "SetSite lone", "SetParent lone host", "Configure lone", "Children lone 0",
      "SetSite actor4", "ListenTo actor4 lone lone",  // nothing listed above: a new instance
  };
  EXPECT_EQ(built, Lines());
  EXPECT_EQ((std::vector<std::string>{"Failed to attach actor - probeactor"}), errors->Messages());

  InterfacePtr<IComponentList> listA;
  ASSERT_EQ(S_OK, CreateSiteObject(host.ApplicationSite(), CLSID_ComponentListA, listA.Receive()));
  ASSERT_EQ(S_OK, listA->Dispose(window.Get()));
  std::vector<std::string> takenDown = built;
  takenDown.insert(takenDown.end(), {"StopListening actor3 deep", "StopListening actor3 inner",
                                     "StopListening actor1 inner", "StopListening actor1 main", "SetParent main none"});
  EXPECT_EQ(takenDown, Lines());
}

// An element made on the fly (a menu item a manager adds) has no element
// above it: it borrows the actor listed by the components above the one it
// is built into.
TEST_F(ActorBuildingTest, AnElementMadeOnTheFlyBorrowsTheActorListedAboveItsComponent) {
  IKSOXmlElement* main = Layout(
      "<t:recorder id='bar'>"
      "  <actors><t:probeactor id='lender'/></actors>"
      "  <t:recorder id='menu'/>"
      "</t:recorder>");
  InterfacePtr<IUnknown> window;
  ASSERT_EQ(S_OK, builder->Build(root, main, window.Receive()));
  InterfacePtr<IKSOXmlElement> added;
  ASSERT_EQ(S_OK, CreateXmlElement(host.ApplicationSite(), (hosttest::TestNamespace() + ":recorder").c_str(),
                                   added.Receive()));
  ASSERT_EQ(S_OK, SetAttributeString(host.ApplicationSite(), added.Get(), "id", "added"));
  ASSERT_EQ(S_OK, SetAttributeString(host.ApplicationSite(), added.Get(), "actor", "probeactor"));
  InterfacePtr<IComponentContainer> menu;
  ASSERT_EQ(S_OK, menu.QueryFrom(Built(main, "menu").Get()));
  record.Clear();
  InterfacePtr<IUnknown> item;
  ASSERT_EQ(S_OK, builder->Build(menu.Get(), added.Get(), item.Receive()));
  const std::vector<std::string> lines = Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "ListenTo actor2 added added") << "the bar's instance, not a new one";
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("SetSite actor", 0) == 0; }),
            0);
}

// Searches collect components into child collections the host makes: a new,
// empty one on every request.
TEST_F(ActorBuildingTest, EachRequestForAChildCollectionGetsANewEmptyOne) {
  InterfacePtr<IComponentContainer> first;
  InterfacePtr<IComponentContainer> second;
  ASSERT_EQ(S_OK, CreateSiteObject(host.ApplicationSite(), CLSID_ChildContainer, first.Receive()));
  ASSERT_EQ(S_OK, CreateSiteObject(host.ApplicationSite(), CLSID_ChildContainer, second.Receive()));
  EXPECT_NE(IdentityOf(first.Get()), IdentityOf(second.Get()));
  IKSOXmlElement* element = Layout("<t:recorder id='one'/>");
  EXPECT_EQ(S_OK, first->Append(element));
  EXPECT_EQ(1, first->GetCount());
  EXPECT_TRUE(second->IsEmpty());
}

// The page manager is the host's one instance, also when a layout lists it:
// the component it is attached to becomes the page listener. The default
// page shows, although its control is built before the page set; another
// page's control shows its page when activated.
TEST_F(ActorBuildingTest, APageSetShowsTheDefaultPageAndThePageOfTheActivatedControl) {
  IKSOXmlElement* main = Layout(
      "<t:recorder id='main'>"
      "  <t:button id='showOne' actor='PageControlActor' PageItem='&amp;One'/>"
      "  <t:button id='showTwo' actor='PageControlActor' PageItem='T&amp;wo' PageDefault='true'/>"
      "  <pageset id='pages'>"
      "    <actors><PageControlManager/></actors>"
      "    <pageset id='first' name='One'/>"
      "    <pageset id='second' name='Two'/>"
      "  </pageset>"
      "</t:recorder>");
  InterfacePtr<IUnknown> window;
  ASSERT_EQ(S_OK, builder->Build(root, main, window.Receive()));
  EXPECT_EQ(std::vector<std::string>{}, errors->Messages());

  InterfacePtr<IPageChangeListener> manager;
  ASSERT_EQ(S_OK, CreateSiteObject(host.ApplicationSite(), CLSID_PageControlManager, manager.Receive()));
  InterfacePtr<IPageListener> listener;
  ASSERT_EQ(S_OK, manager->GetPageListener(listener.Receive()));
  EXPECT_EQ(IdentityOf(Built(main, "pages").Get()), IdentityOf(listener.Get()));

  auto shown = [&](const char* id) {
    InterfacePtr<IOstrelComponent> page;
    return SUCCEEDED(page.QueryFrom(Built(main, id).Get())) && page->IsVisible();
  };
  EXPECT_FALSE(shown("first"));
  EXPECT_TRUE(shown("second"));
  InterfacePtr<IUnknown> current;
  char name[8] = "";
  ASSERT_EQ(S_OK, manager->GetCurrentPage(current.Receive(), name, sizeof(name)));
  EXPECT_STREQ("Two", name);
  EXPECT_EQ(IdentityOf(Built(main, "showTwo").Get()), IdentityOf(current.Get()));

  InterfacePtr<IActivatable> showOne;
  ASSERT_EQ(S_OK, showOne.QueryFrom(Built(main, "showOne").Get()));
  ASSERT_EQ(S_OK, showOne->Activate());
  EXPECT_TRUE(shown("first"));
  EXPECT_FALSE(shown("second"));

  // Taken down, the page set is no listener any more.
  InterfacePtr<IComponentList> listA;
  ASSERT_EQ(S_OK, CreateSiteObject(host.ApplicationSite(), CLSID_ComponentListA, listA.Receive()));
  ASSERT_EQ(S_OK, listA->Dispose(window.Get()));
  EXPECT_EQ(E_FAIL, manager->GetPageListener(listener.Receive()));
}

// A layout switch asked for from inside a button's click runs after the
// click has returned: the new window opens before the old one, its controls
// and actors go (through list B, on a later turn), so the product's lock
// never drops to zero in between.
TEST_F(ActorBuildingTest, ASkinSwitchFromAClickOpensTheNewWindowBeforeTheOldOneClosesLater) {
  hosttest::TempFile next(".xml", LayoutText("primarylayout", "<t:recorder id='new'/>"));
  IKSOXmlElement* main = Layout(
      "<t:recorder id='old'>"
      "  <t:button id='switch' actor='SkinSwitchActor' xmlfilename='" + next.Path() +
      "' layoutdefinition='primarylayout'/>"
      "</t:recorder>");
  ASSERT_NO_FATAL_FAILURE(RecordLocks());
  InterfacePtr<IUnknown> window;
  ASSERT_EQ(S_OK, builder->Build(root, main, window.Receive()));
  window.Release();
  InterfacePtr<IActivatable> button;
  ASSERT_EQ(S_OK, button.QueryFrom(Built(main, "switch").Get()));
  std::ofstream(record.Path(), std::ios::app) << "click\n";
  ASSERT_EQ(S_OK, button->Activate());
  button.Release();
  std::ofstream(record.Path(), std::ios::app) << "click returned\n";
  EXPECT_EQ(1, root->GetCount());

  // The old window's unlock comes last and ends the loop.
  RunUntilUnlocked();

  std::vector<std::string> lines = Lines();
  lines.erase(lines.begin(), std::find(lines.begin(), lines.end(), "click"));
  EXPECT_EQ((std::vector<std::string>{
                "click", "Activate switch", "Activated switch", "click returned",
                "SetSite new", "SetParent new host", "Configure new", "Children new 0", "Show new 0",
                "RemoveListener switch", "SetParent old none", "Released switch",
            }),
            lines);
  EXPECT_EQ((std::vector<std::string>{"Lock 1", "loop", "Lock 2", "Unlock 1"}), locks->calls);
  ASSERT_EQ(1, root->GetCount());
  InterfacePtr<IUnknown> open;
  root->GetAt(0, open.Receive());
  InterfacePtr<IHostTestRecorder> recorder;
  ASSERT_EQ(S_OK, recorder.QueryFrom(open.Get()));
  EXPECT_TRUE(errors->Messages().empty());
}

// A layout switch keeps the page the user chose: the new layout's page set
// shows it, not the page its own layout names the default.
TEST_F(ActorBuildingTest, ASkinSwitchKeepsThePageShown) {
  const std::string pages =
      "<t:button id='showOne' actor='PageControlActor' PageItem='&amp;One'/>"
      "<t:button id='showTwo' actor='PageControlActor' PageItem='T&amp;wo' PageDefault='true'/>"
      "<pageset id='pages'>"
      "  <actors><PageControlManager/></actors>"
      "  <pageset id='first' name='One'/>"
      "  <pageset id='second' name='Two'/>"
      "</pageset>";
  hosttest::TempFile next(".xml", LayoutText("primarylayout", "<t:recorder id='new'>" + pages + "</t:recorder>"));
  IKSOXmlElement* main = Layout("<t:recorder id='old'>" + pages +
                                "  <t:button id='switch' actor='SkinSwitchActor' xmlfilename='" + next.Path() +
                                "' layoutdefinition='primarylayout'/>"
                                "</t:recorder>");
  ASSERT_NO_FATAL_FAILURE(RecordLocks());
  InterfacePtr<IUnknown> window;
  ASSERT_EQ(S_OK, builder->Build(root, main, window.Receive()));
  window.Release();
  for (const char* id : {"showOne", "switch"}) {
    InterfacePtr<IActivatable> button;
    ASSERT_EQ(S_OK, button.QueryFrom(Built(main, id).Get()));
    ASSERT_EQ(S_OK, button->Activate());
  }
  // The old window's unlock ends the loop.
  RunUntilUnlocked();

  ASSERT_EQ(1, root->GetCount());
  InterfacePtr<IUnknown> open;
  root->GetAt(0, open.Receive());
  InterfacePtr<IXmlConfigurable> configurable;
  InterfacePtr<IKSOXmlElement> element;
  ASSERT_EQ(S_OK, configurable.QueryFrom(open.Get()));
  ASSERT_EQ(S_OK, configurable->GetElement(element.Receive()));
  auto shown = [&](const char* id) {
    InterfacePtr<IOstrelComponent> page;
    return SUCCEEDED(page.QueryFrom(Built(element.Get(), id).Get())) && page->IsVisible();
  };
  EXPECT_TRUE(shown("first"));
  EXPECT_FALSE(shown("second"));

  // The manager holds the new layout's control for the page, the old one's
  // having gone with its window.
  InterfacePtr<IPageChangeListener> manager;
  ASSERT_EQ(S_OK, CreateSiteObject(host.ApplicationSite(), CLSID_PageControlManager, manager.Receive()));
  InterfacePtr<IUnknown> current;
  char name[8] = "";
  ASSERT_EQ(S_OK, manager->GetCurrentPage(current.Receive(), name, sizeof(name)));
  EXPECT_STREQ("One", name);
  EXPECT_EQ(IdentityOf(Built(element.Get(), "showOne").Get()), IdentityOf(current.Get()));
  EXPECT_TRUE(errors->Messages().empty());
}
