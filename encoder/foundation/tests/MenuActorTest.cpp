// The menu actor against a recording manager found through the shared
// registry, items that are fake controls, and menus written as inline XML
// whose elements it changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeContainer.h"
#include "FakeObject.h"
#include "FakeControl.h"
#include "InlineXml.h"
#include "LayoutElement.h"
#include "RecordingWindowManager.h"
#include "ActorHostTest.h"
#include "ServiceHost.h"
#include "StagedBroker.h"
#include "TableBuilder.h"
#include "TestText.h"
#include "core/attributes/ElementNames.h"
#include "core/containers/ChildContainer.h"
#include "core/dll/ObjectBrokerClient.h"
#include "interfaces/Buffer.h"
#include "interfaces/ChildCollections.h"
#include "interfaces/ComponentList.h"
#include "interfaces/Plugin.h"
#include "kestrin/ManagerLink.h"
#include "kestrin/ManagerRegistry.h"
#include "kestrin/ManagerTable.h"
#include "kestrin/MenuActor.h"
#include "startup/ComponentLibrary.h"

using testsupport::FakeContainer;
using testsupport::FakeRef;
using testsupport::InlineXml;
using testsupport::MakeFake;

namespace {

// Records what is handed to the host's component list.
class RecordingComponentList final : public MultiInterfaceObject<IComponentList> {
 public:
  // Raw pointers for comparing identity only. No reference is taken, so an entry must not be
  // called through once its component may be gone.
  std::vector<IUnknown*> discarded;
  // Dispose and DisposeObject leave no trace, so an empty discarded list rules out calls of
  // Discard and nothing else.
  HRESULT STDMETHODCALLTYPE Dispose(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Discard(IUnknown* component) override {
    discarded.push_back(component);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DisposeObject(IUnknown*) override { return S_OK; }
};

// A failed read becomes "(none)", which keeps it apart from a value that was read and is empty.
std::string Attribute(IKSOXmlElement* element, const char* name) {
  std::string text;
  return SUCCEEDED(ReadElementText(element, name, &text)) ? text : "(none)";
}

// The element below `root` (or `root` itself) whose "id" is `id`.
InterfacePtr<IKSOXmlElement> ById(IKSOXmlElement* root, const std::string& id) {
  // The search is depth first and looks at an element before its children, so the first match in
  // document order wins if an id occurs twice.
  if (Attribute(root, "id") == id) return InterfacePtr<IKSOXmlElement>(root);
  InterfacePtr<IComponentContainer> children;
  // An element without the container face is a leaf, and the search below it ends with an empty
  // pointer.
  if (FAILED(children.QueryFrom(root))) return {};
  for (long i = 0; i < children->GetCount(); ++i) {
    InterfacePtr<IUnknown> child;
    InterfacePtr<IKSOXmlElement> element;
    // A child that cannot be fetched or is no element is passed over; its later siblings are still
    // searched.
    if (FAILED(children->GetAt(i, child.Receive())) || FAILED(element.QueryFrom(child.Get()))) continue;
    if (auto found = ById(element.Get(), id); found.IsSet()) return found;
  }
  return {};
}

// The children of an element as "<local type>:<text>".
std::vector<std::string> Children(IKSOXmlElement* element) {
  std::vector<std::string> children;
  InterfacePtr<IComponentContainer> list;
  // An element without the container face gives an empty list, the same answer as a container with
  // no children.
  if (FAILED(list.QueryFrom(element))) return children;
  for (long i = 0; i < list->GetCount(); ++i) {
    InterfacePtr<IUnknown> child;
    InterfacePtr<IKSOXmlElement> childElement;
    list->GetAt(i, child.Receive());
    if (FAILED(childElement.QueryFrom(child.Get()))) continue;
    const std::string text = Attribute(childElement.Get(), "text");
    // The colon appears only when a text could be read: an actors element gives "actors", an item
    // with the text Cut gives "menuitem:Cut", and an item whose text is empty would give
    // "menuitem:".
    children.push_back(FrameworkLocalName(childElement.Get()) + (text == "(none)" ? "" : ":" + text));
  }
  return children;
}

// Returned as a std::string so that the layouts and expected type names can be joined to it with
// +.
std::string Ns() { return kOstrelNamespace; }

// Each test gets one sited actor, held by three faces: actorObject_ for its identity, actor_ for
// the menu operations and binding_ for attaching controls. Controls that go through Attach are
// listed in attached_, and TearDown detaches those still in the list. A test that attaches a
// control directly through binding_ has to detach it itself.
class MenuActorTest : public ActorHostTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ActorHostTest::SetUp());
    // Everything the host offers is in place before SetSite at the end of SetUp, so it does not
    // matter whether the actor looks a service up while being sited or later.
    host_->Provide(kManagers[0].classId, manager_);
    host_->Provide(CLSID_ComponentListA, list_);
    // Each run of the factory makes a new element. An added item consists of several (the item,
    // its actors element and the menu actor in that), and one shared object could not be parent
    // and child at once.
    host_->ProvideEach(IID_IKSOXmlElement, [](IUnknown** out) {
      InterfacePtr<LayoutElement> element;
      const HRESULT hr = MakeObject(element);
      // QueryInterface adds the reference that the caller receives. The local pointer gives up its
      // own on return, so the element then belongs to the caller alone.
      return SUCCEEDED(hr) ? element->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(out)) : hr;
    });
    host_->ProvideEach(IID_IKSOBuffer, [](IUnknown** out) {
      return ObjectBrokerClient::Instance().CreateInstance(IID_IKSOBuffer, IID_IUnknown,
                                                           reinterpret_cast<void**>(out));
    });
    host_->ProvideEach(CLSID_ChildContainer, [](IUnknown** out) {
      InterfacePtr<IComponentContainer> container;
      const HRESULT hr = ChildContainer::Create(container.Receive());
      return SUCCEEDED(hr) ? container->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(out)) : hr;
    });
    ASSERT_EQ(CreateForInterface<MenuActor>(nullptr, IID_IUnknown, reinterpret_cast<void**>(actorObject_.Receive())),
              S_OK);
    ASSERT_EQ(actor_.QueryFrom(actorObject_.Get()), S_OK);
    ASSERT_EQ(binding_.QueryFrom(actorObject_.Get()), S_OK);
    InterfacePtr<ISiteInit> site;
    ASSERT_EQ(site.QueryFrom(actorObject_.Get()), S_OK);
    ASSERT_EQ(site->SetSite(host_->Site()), S_OK);
  }
  void TearDown() override {
    // This detaches the controls but leaves their entries in attached_. A test that calls it
    // between rounds has to clear the list afterwards, or the same controls are detached again at
    // the end.
    for (auto& [control, element] : attached_) binding_->StopListening(control->AsUnknown());
  }

  // An item (or menu) control configured from the element, attached with
  // `actorElement` (the control's own element when null).
  FakeRef<FakeControl> Attach(IKSOXmlElement* element, IKSOXmlElement* actorElement = nullptr,
                              HRESULT expected = S_OK) {
    auto control = MakeFake<FakeControl>(element);
    // The result is checked with EXPECT_EQ, so a wrong code is reported and the control is still
    // listed and returned.
    EXPECT_EQ(binding_->ListenTo(control->AsUnknown(), actorElement ? actorElement : element), expected);
    // The control is listed even when the attach was expected to fail. The check with the unknown
    // manager relies on this, because Detach finds only listed controls.
    attached_.push_back({control, InterfacePtr<IKSOXmlElement>(element)});
    return control;
  }
  HRESULT Detach(FakeControl* control) {
    for (auto entry = attached_.begin(); entry != attached_.end(); ++entry) {
      if (entry->first.Get() != control) continue;
      // Erasing the entry drops the reference held by attached_, and control is a raw pointer. The
      // caller must hold a reference of its own across this call, as the tests do with the FakeRef
      // that Attach returned.
      attached_.erase(entry);
      return binding_->StopListening(control->AsUnknown());
    }
    // This code comes from the fixture and not from the actor: the control was not attached
    // through Attach or has already been detached.
    return E_UNEXPECTED;
  }
  // The menu's root actor: attached to the element "menu" with the actor
  // element "actor" of the layout.
  void AttachRoot(const InlineXml& layout) {
    // The two elements have different parts: "menu" becomes the element of the control, while
    // "actor" carries the root flag and the manager name. The returned reference is dropped here,
    // and attached_ keeps the control alive.
    Attach(ById(layout.Get(), "menu").Get(), ById(layout.Get(), "actor").Get());
  }
  // Checks the result code and returns a value in either case. "(none)" means that no text object
  // came back, an empty string that one came back with nothing in it.
  std::string TextAt(ULONG position, const char* elementName, const char* parentRole, HRESULT expected = S_OK) {
    InterfacePtr<ITextObject> text;
    EXPECT_EQ(actor_->GetMenuItemText(position, elementName, parentRole, text.Receive()), expected) << position;
    return text.IsSet() ? testsupport::Narrow(text.Get()) : "(none)";
  }

  FakeRef<RecordingWindowManager> manager_ = MakeFake<RecordingWindowManager>();
  FakeRef<RecordingComponentList> list_ = MakeFake<RecordingComponentList>();
  InterfacePtr<IUnknown> actorObject_;
  InterfacePtr<IKestrinMenuActor> actor_;
  InterfacePtr<IActor> binding_;
  // Each entry holds a reference to the control and one to its element, so a test may drop the
  // result of Attach and still have the control alive until TearDown.
  std::vector<std::pair<FakeRef<FakeControl>, InterfacePtr<IKSOXmlElement>>> attached_;
};

// A context menu with a "Recent" submenu that holds nothing but its actors.
std::string RecentMenu() {
  // The attribute root='true' is what makes the popup the actor's root menu. The same kind of
  // layout without it, in a later test, has its elements left unchanged.
  return "<o:popupmenu xmlns:o='" + Ns() + "' id='menu' role='Context'>"
         "<actors><o:MenuActor id='actor' root='true' manager='Main'/></actors>"
         "<o:menu id='recent' role='Recent'><actors/></o:menu>"
         "</o:popupmenu>";
}

// Positions do not mean the same to each operation. Reading counts the actors element, so "a.wme"
// is read at 1; removing starts after that element, so the same item is removed at 0.
TEST_F(MenuActorTest, AddsItemsReadsThemAndRemovesThemLastFirstDownToNone) {
  InlineXml layout(RecentMenu());
  AttachRoot(layout);
  for (const char* name : {"a.wme", "b.wme", "c.wme"}) EXPECT_EQ(actor_->AddMenuItem(name, "menu", "Recent"), S_OK);
  EXPECT_EQ(actor_->GetAddedItemCount(), 3);
  // The pointer returned by ById is released at the end of this statement. The raw pointer stays
  // usable because layout holds the tree, so layout must outlive it.
  IKSOXmlElement* recent = ById(layout.Get(), "recent").Get();
  EXPECT_EQ(Children(recent), (std::vector<std::string>{"actors", "menuitem:a.wme", "menuitem:b.wme", "menuitem:c.wme"}));
  // Reading counts every child: position 0 is the actors element.
  EXPECT_EQ(TextAt(0, "menu", "Recent"), "");
  EXPECT_EQ(TextAt(1, "menu", "Recent"), "a.wme");
  EXPECT_EQ(TextAt(3, "menu", "Recent"), "c.wme");
  // The submenu has four children, actors and three items, at positions 0 to 3. Position 4 is the
  // first one past the end and gives a failure without a text object.
  EXPECT_EQ(TextAt(4, "menu", "Recent", E_FAIL), "(none)");

  // The new item carries its role and a bare "actors" with a menu actor of
  // the same role and manager.
  InterfacePtr<IComponentContainer> children;
  ASSERT_EQ(children.QueryFrom(recent), S_OK);
  InterfacePtr<IUnknown> added;
  ASSERT_EQ(children->GetAt(1, added.Receive()), S_OK);
  InterfacePtr<IKSOXmlElement> item;
  ASSERT_EQ(item.QueryFrom(added.Get()), S_OK);
  EXPECT_EQ(ElementTypeName(item.Get()), Ns() + ":menuitem");
  EXPECT_EQ(Attribute(item.Get(), "role"), "a.wme");
  InterfacePtr<IKSOXmlElement> actors;
  InterfacePtr<IComponentContainer> itemChildren;
  ASSERT_EQ(itemChildren.QueryFrom(item.Get()), S_OK);
  ASSERT_EQ(itemChildren->GetCount(), 1);
  InterfacePtr<IUnknown> actorsChild;
  itemChildren->GetAt(0, actorsChild.Receive());
  ASSERT_EQ(actors.QueryFrom(actorsChild.Get()), S_OK);
  // Unlike the item and its menu actor, the actors element is in no namespace, just as the layouts
  // write it without the o: prefix.
  EXPECT_EQ(ElementTypeName(actors.Get()), "actors");
  InterfacePtr<IComponentContainer> actorsChildren;
  ASSERT_EQ(actorsChildren.QueryFrom(actors.Get()), S_OK);
  InterfacePtr<IUnknown> actorChild;
  ASSERT_EQ(actorsChildren->GetAt(0, actorChild.Receive()), S_OK);
  InterfacePtr<IKSOXmlElement> actorElement;
  ASSERT_EQ(actorElement.QueryFrom(actorChild.Get()), S_OK);
  EXPECT_EQ(ElementTypeName(actorElement.Get()), Ns() + ":MenuActor");
  EXPECT_EQ(Attribute(actorElement.Get(), "role"), "a.wme");
  // AddMenuItem takes no manager name, so this one has to follow the manager='Main' of the actor
  // element attached as root.
  EXPECT_EQ(Attribute(actorElement.Get(), "manager"), "Main");

  const std::vector<std::vector<std::string>> left = {
      {"actors", "menuitem:a.wme", "menuitem:b.wme"}, {"actors", "menuitem:a.wme"}, {"actors"}};
  // The comparison comes before the decrement, so the body sees 2, 1 and 0 and the loop ends
  // although a ULONG can never be negative. The index 2 - position then runs through left from 0
  // to 2.
  for (ULONG position = 3; position-- > 0;) {
    EXPECT_EQ(actor_->RemoveMenuItem(position, "menu", "Recent"), S_OK);
    EXPECT_EQ(Children(recent), left[2 - position]) << position;
  }
  EXPECT_EQ(actor_->GetAddedItemCount(), 0);
  EXPECT_TRUE(list_->discarded.empty()) << "a popup menu's items are no live components";
}

// In this menu renaming counts Cut as 0 and Copy as 1. Removing counts the separator as 0, the
// group as 1, Cut as 2 and Copy as 3, so one item has two different positions depending on the
// operation.
TEST_F(MenuActorTest, RenamingSkipsLeadingActorsGroupsAndSeparatorsWhileRemovingSkipsOnlyTheActors) {
  const std::string menu = "<o:popupmenu xmlns:o='" + Ns() + "' id='menu' role='Context'>"
                           "<actors><o:MenuActor id='actor' root='true' manager='Main'/></actors>"
                           "<o:menu id='edit' role='Edit'><actors/><o:menuseparator/><o:menugroup/>"
                           "<o:menuitem text='Cut' role='Cut'/><o:menuitem text='Copy' role='Copy'/></o:menu>"
                           "</o:popupmenu>";
  struct Case {
    const char* operation;
    ULONG position;
    std::vector<std::string> children;
  };
  // Positions past the last item (rename 2 and 5, remove 4) are no error: the call returns S_OK
  // and the children stay as they were.
  for (const Case& c : {
           Case{"rename", 0, {"actors", "menuseparator", "menugroup", "menuitem:Snip", "menuitem:Copy"}},
           Case{"rename", 1, {"actors", "menuseparator", "menugroup", "menuitem:Cut", "menuitem:Snip"}},
           Case{"rename", 2, {"actors", "menuseparator", "menugroup", "menuitem:Cut", "menuitem:Copy"}},
           Case{"rename", 5, {"actors", "menuseparator", "menugroup", "menuitem:Cut", "menuitem:Copy"}},
           Case{"remove", 0, {"actors", "menugroup", "menuitem:Cut", "menuitem:Copy"}},
           Case{"remove", 2, {"actors", "menuseparator", "menugroup", "menuitem:Copy"}},
           Case{"remove", 4, {"actors", "menuseparator", "menugroup", "menuitem:Cut", "menuitem:Copy"}},
       }) {
    // The operations change the elements, so each case parses the menu again. The actor is the
    // same one throughout and takes the new menu as its root.
    InlineXml layout(menu);
    AttachRoot(layout);
    if (std::string(c.operation) == "rename") {
      EXPECT_EQ(actor_->RenameMenuItem(c.position, "Snip", "menu", "Edit"), S_OK);
    } else {
      EXPECT_EQ(actor_->RemoveMenuItem(c.position, "menu", "Edit"), S_OK);
    }
    InterfacePtr<IKSOXmlElement> edit = ById(layout.Get(), "edit");
    EXPECT_EQ(Children(edit.Get()), c.children) << c.operation << " " << c.position;
    if (std::string(c.operation) == "rename" && c.position == 0) {
      // Reading skips nothing, so the item renamed at 0 is read at 3, behind actors, menuseparator
      // and menugroup.
      EXPECT_EQ(TextAt(3, "menu", "Edit"), "Snip");
      EXPECT_EQ(Attribute(ById(layout.Get(), "edit").Get(), "role"), "Edit");
    }
    // The controls of this round are detached before the next layout is attached. The order
    // matters: TearDown walks attached_, so clearing it first would leave the controls attached to
    // the actor.
    TearDown();
    attached_.clear();
  }
}

// Two menus match the role "Recent", and the later one in document order gets the item even though
// it is nested deeper. When no menu below the root matches, the root steps in only for its own
// role: "Context" reaches it, "Nowhere" does not.
TEST_F(MenuActorTest, TheLastMatchingParentReceivesItemsAndTheRootServesWhenNoneMatches) {
  const std::string menu = "<o:popupmenu xmlns:o='" + Ns() + "' id='menu' role='Context'>"
                           "<actors><o:MenuActor id='actor' root='true' manager='Main'/></actors>"
                           "<o:menu id='first' role='Recent'/>"
                           "<o:menu id='outer' role='Other'><o:menu id='second' role='Recent'/></o:menu>"
                           "</o:popupmenu>";
  InlineXml layout(menu);
  AttachRoot(layout);
  EXPECT_EQ(actor_->AddMenuItem("x", "menu", "Recent"), S_OK);
  EXPECT_EQ(actor_->AddMenuItem("y", "menu", "Context"), S_OK);   // the root's own role
  EXPECT_EQ(actor_->AddMenuItem("z", "menu", "Nowhere"), S_OK);   // no parent: counted all the same
  EXPECT_EQ(Children(ById(layout.Get(), "first").Get()), std::vector<std::string>{});
  EXPECT_EQ(Children(ById(layout.Get(), "second").Get()), std::vector<std::string>{"menuitem:x"});
  EXPECT_EQ(Children(ById(layout.Get(), "menu").Get()),
            (std::vector<std::string>{"actors", "menu", "menu", "menuitem:y"}));
  EXPECT_EQ(actor_->GetAddedItemCount(), 3);
  // Reading has no fallback to the root.
  EXPECT_EQ(TextAt(0, "menu", "Context", E_FAIL), "(none)");
  // The count falls even though no parent is found and no child goes: 3 becomes 2 here and 1 with
  // the next call, which does remove a child.
  EXPECT_EQ(actor_->RemoveMenuItem(0, "menu", "Nowhere"), S_OK);
  EXPECT_EQ(actor_->RemoveMenuItem(0, "menu", "Context"), S_OK);  // past "actors": the first submenu
  EXPECT_EQ(Children(ById(layout.Get(), "menu").Get()), (std::vector<std::string>{"actors", "menu", "menuitem:y"}));
  EXPECT_EQ(actor_->GetAddedItemCount(), 1);
}

// Both rounds ask for "popupmenu", although the second root is a contextmenu. The root is thus
// accepted for its role, whatever element name is passed.
TEST_F(MenuActorTest, APopupOrContextMenuRootTakesItemsUnderItsOwnRoleAsElementsOnly) {
  for (const char* kind : {"popupmenu", "contextmenu"}) {
    SCOPED_TRACE(kind);
    InlineXml layout("<o:" + std::string(kind) + " xmlns:o='" + Ns() + "' id='menu' role='DeviceDialogs'>" +
                     "<actors><o:MenuActor id='actor' root='true' manager='Main'/></actors></o:" + kind + ">");
    AttachRoot(layout);
    EXPECT_EQ(actor_->AddMenuItem("Camera Settings", "popupmenu", "DeviceDialogs"), S_OK);
    EXPECT_EQ(actor_->AddMenuItem("Camera Source", "popupmenu", "DeviceDialogs"), S_OK);
    EXPECT_EQ(Children(ById(layout.Get(), "menu").Get()),
              (std::vector<std::string>{"actors", "menuitem:Camera Settings", "menuitem:Camera Source"}));
    // Position 0 is the first child after the actors element, so "Camera Settings" goes and
    // "Camera Source" moves up.
    EXPECT_EQ(actor_->RemoveMenuItem(0, "popupmenu", "DeviceDialogs"), S_OK);
    EXPECT_EQ(Children(ById(layout.Get(), "menu").Get()),
              (std::vector<std::string>{"actors", "menuitem:Camera Source"}));
    EXPECT_TRUE(list_->discarded.empty()) << "no menu bar: no live item to discard";
    TearDown();
    attached_.clear();
  }
}

// Adding, renaming and removing succeed without a root menu. The count goes to 1, stays there for
// the rename, drops to 0 and ends at 1, while the item "a" in the layout keeps its text.
TEST_F(MenuActorTest, WithoutARootMenuNothingChangesButTheCount) {
  // "root" is not set: no root menu is held.
  const std::string menu = "<o:popupmenu xmlns:o='" + Ns() + "' id='menu' role='Context'>"
                           "<actors><o:MenuActor id='actor' manager='Main'/></actors>"
                           "<o:menu id='recent' role='Recent'><o:menuitem text='a'/></o:menu>"
                           "</o:popupmenu>";
  InlineXml layout(menu);
  AttachRoot(layout);
  EXPECT_EQ(actor_->AddMenuItem("x", "menu", "Recent"), S_OK);
  EXPECT_EQ(actor_->RenameMenuItem(0, "b", "menu", "Recent"), S_OK);
  EXPECT_EQ(actor_->RemoveMenuItem(0, "menu", "Recent"), S_OK);
  EXPECT_EQ(actor_->AddMenuItem("y", "menu", "Recent"), S_OK);
  EXPECT_EQ(Children(ById(layout.Get(), "recent").Get()), std::vector<std::string>{"menuitem:a"});
  // Reading is the operation that lets the caller notice the absent root: it fails where the
  // others returned S_OK.
  EXPECT_EQ(TextAt(0, "menu", "Recent", E_FAIL), "(none)");
  EXPECT_EQ(actor_->GetAddedItemCount(), 1);
}

// A menu bar whose "File" menu is attached with the root actor and whose
// items attach by their "actor" attribute.
std::string FileMenuBar() {
  return "<o:menubar xmlns:o='" + Ns() + "' role='Bar'>"
         "<o:menu id='menu' role='File'><actors><o:MenuActor id='actor' root='true' role='File' manager='Main'/>"
         "</actors>"
         "<o:menuitem id='open' text='Open' role='Open' actor='MenuActor'/>"
         "<o:menutoggleitem id='wrap' text='Wrap' role='Wrap' actor='MenuActor'/>"
         "</o:menu></o:menubar>";
}

// The actor registers with the first attached control, not with each one. An attach that brings a
// tavirole adds a registration under that name, and the last detach unregisters the actor once,
// under the newer name.
TEST_F(MenuActorTest, RegistersOnceAndUnregistersAtTheLastDetach) {
  InlineXml layout(FileMenuBar());
  const std::string taviRole = "<o:MenuActor xmlns:o='" + Ns() + "' tavirole='FileMenu'/>";
  InlineXml second(taviRole);
  auto file = Attach(ById(layout.Get(), "menu").Get(), ById(layout.Get(), "actor").Get());
  auto open = Attach(ById(layout.Get(), "open").Get());
  EXPECT_EQ(manager_->Calls(), std::vector<std::string>{"RegisterActor MenuActor"});
  // A later attach with "tavirole" registers once more under it.
  auto wrap = MakeFake<FakeControl>(ById(layout.Get(), "wrap").Get());
  // This control bypasses Attach and is not in attached_, so TearDown would not detach it. The
  // test does so itself below.
  EXPECT_EQ(binding_->ListenTo(wrap->AsUnknown(), second.Get()), S_OK);
  EXPECT_EQ(manager_->Calls(), (std::vector<std::string>{"RegisterActor MenuActor", "RegisterActor FileMenu"}));
  EXPECT_EQ(manager_->ActorOf("MenuActor"), actorObject_.Get()) << "the actor's identity both times";
  EXPECT_EQ(manager_->ActorOf("FileMenu"), actorObject_.Get());

  EXPECT_EQ(binding_->StopListening(wrap->AsUnknown()), S_OK);
  EXPECT_EQ(Detach(open.Get()), S_OK);
  EXPECT_EQ(manager_->Calls().size(), 2u) << "still attached to the menu";
  // The menu was the last of three attached controls. Detaching the other two left the list of
  // calls at two entries; this one adds the third.
  EXPECT_EQ(Detach(file.Get()), S_OK);
  EXPECT_EQ(manager_->Calls().back(), "UnregisterActor actor FileMenu");
  // The role map lost its entries: nothing is enabled any more.
  EXPECT_EQ(actor_->EnableMenuItems(FALSE, 1, static_cast<const char*>("Open")), S_OK);

  // An unknown manager fails the first attach; the actor stays unregistered.
  InlineXml lost("<o:MenuActor xmlns:o='" + Ns() + "' role='Lost' manager='main'/>");
  manager_->onChosen = nullptr;
  auto lostItem = Attach(lost.Get(), nullptr, E_FAIL);
  lostItem->Fire<IActivateListener>([&](IActivateListener* l) { l->Activated(lostItem->AsUnknown()); });
  EXPECT_EQ(Detach(lostItem.Get()), S_OK);
  // The three calls are the two registrations and the one unregistration from above. The failed
  // attach, the choice fired on its item and the detach have added nothing.
  EXPECT_EQ(manager_->Calls().size(), 3u);
}

TEST_F(MenuActorTest, PassesChoicesTogglesAndOpeningsToTheManagerToggleRoleFirst) {
  InlineXml layout(FileMenuBar());
  auto file = Attach(ById(layout.Get(), "menu").Get(), ById(layout.Get(), "actor").Get());
  auto open = Attach(ById(layout.Get(), "open").Get());
  auto wrap = Attach(ById(layout.Get(), "wrap").Get());
  open->Fire<IActivateListener>([&](IActivateListener* l) { l->Activated(open->AsUnknown()); });
  // Changing the state of the fake is all that is done here, and it has to reach the manager as a
  // toggle with the item's role and new state.
  wrap->SetState(1);
  file->Fire<IMenuListener>([&](IMenuListener* l) { l->MenuOpening(file->AsUnknown()); });
  // The expected list has no entry for this event: the opening of a menu is passed on to the
  // manager, its closing is not.
  file->Fire<IMenuListener>([&](IMenuListener* l) { l->MenuClosed(file->AsUnknown()); });
  EXPECT_EQ(manager_->Calls(), (std::vector<std::string>{"RegisterActor MenuActor", "MenuItemChosen Open",
                                                         "MenuItemToggled Wrap 1", "MenuOpening"}));
}

TEST_F(MenuActorTest, EnablesChecksAndRenamesLiveItemsByRoleSkippingUnknownRoles) {
  InlineXml layout(FileMenuBar());
  Attach(ById(layout.Get(), "menu").Get(), ById(layout.Get(), "actor").Get());
  auto open = Attach(ById(layout.Get(), "open").Get());
  auto wrap = Attach(ById(layout.Get(), "wrap").Get());
  // The item no longer answers the toggle face. Checking it must leave its state at 0 and still go
  // on to "Wrap", which comes next in the same call.
  open->answersToggle = false;
  const char* none = nullptr;
  // The number before the roles has to match how many follow, with unknown and null roles counted
  // too: Open, Wrap, Missing and the null make 4.
  EXPECT_EQ(actor_->CheckMenuItems(1, 4, static_cast<const char*>("Open"), static_cast<const char*>("Wrap"),
                                   static_cast<const char*>("Missing"), none),
            S_OK);
  EXPECT_EQ(open->state, 0) << "no toggle";
  EXPECT_EQ(wrap->state, 1);
  // This finds an attached control by its role and sets the text on the control, whereas
  // RenameMenuItem takes a position below a parent element.
  EXPECT_EQ(actor_->SetMenuItemText("Open", "Open..."), S_OK);
  EXPECT_EQ(actor_->SetMenuItemText("Missing", "x"), S_OK);
  ASSERT_TRUE(open->text.IsSet());
  EXPECT_EQ(testsupport::Narrow(open->text.Get()), "Open...");
  EXPECT_FALSE(wrap->text.IsSet());
  // Here the unknown and the null role come before a known one. The check covers the result code,
  // not whether "Wrap" ended up disabled.
  EXPECT_EQ(actor_->EnableMenuItems(FALSE, 3, static_cast<const char*>("Missing"), none,
                                    static_cast<const char*>("Wrap")),
            S_OK);
}

// In a menu bar an item exists twice, as a layout element and as a live control. Adding and
// removing therefore have two effects to check: the children of the element, and the calls to the
// builder or the component list.
TEST_F(MenuActorTest, MenuBarItemsAreBuiltAndDiscardedAsLiveComponents) {
  InlineXml layout(FileMenuBar());
  testsupport::TableBuilder builder(host_->Site());
  host_->Provide(CLSID_ComponentBuilder, builder);
  // The live File menu is a container the new item is built into.
  InterfacePtr<FakeContainer> fileMenu(FakeContainer::Create());
  // The new container comes with a reference and the pointer has added another. Giving one back
  // leaves fileMenu as the only owner.
  fileMenu->Release();
  ASSERT_EQ(binding_->ListenTo(fileMenu->AsUnknown(), ById(layout.Get(), "actor").Get()), S_OK);
  auto open = Attach(ById(layout.Get(), "open").Get());
  EXPECT_EQ(actor_->AddMenuItem("Recent", "menu", "File"), S_OK);
  // 80004005 is E_FAIL in hexadecimal. AddMenuItem returned S_OK all the same, and
  // "menuitem:Recent" is still among the children at the end, so the element stays without a live
  // item.
  EXPECT_EQ(builder.calls(), std::vector<std::string>{"menuitem: 80004005"}) << "built in the live File menu";
  EXPECT_EQ(actor_->RemoveMenuItem(0, "menu", "File"), S_OK);  // the "Open" item
  ASSERT_EQ(list_->discarded.size(), 1u);
  // The list holds plain IUnknown pointers, and an object with several interfaces has an IUnknown
  // base in each. The casts pick the one reached through IOstrelComponent, since the comparison is
  // by address.
  EXPECT_EQ(list_->discarded[0], static_cast<IUnknown*>(static_cast<IOstrelComponent*>(open.Get())));
  EXPECT_EQ(Children(ById(layout.Get(), "menu").Get()),
            (std::vector<std::string>{"actors", "menutoggleitem:Wrap", "menuitem:Recent"}));
  // The container was attached directly through binding_, so TearDown does not know it and it is
  // detached here.
  binding_->StopListening(fileMenu->AsUnknown());
}

// The manager's callback detaches the item and drops the test's references while Activated is
// still running. Only keep remains on the test's side, so a count of 2 or more inside the event
// shows a reference held for the length of the event.
TEST_F(MenuActorTest, AnItemDetachedDuringItsOwnChoiceIsReleasedOnlyAfterTheEvent) {
  InlineXml layout(FileMenuBar());
  Attach(ById(layout.Get(), "menu").Get(), ById(layout.Get(), "actor").Get());
  auto open = Attach(ById(layout.Get(), "open").Get());
  // A raw pointer without a reference. It stays usable after the callback has released open
  // because keep, set up before the event, holds the item.
  IUnknown* item = open->AsUnknown();
  ULONG referencesInEvent = 0;
  manager_->onChosen = [&](const std::string&) {
    Detach(open.Get());  // as the host's list does when it takes the item down at once
    open.Release();
    // Release returns the count that is left, so an AddRef followed by a Release reads the count
    // without changing it.
    item->AddRef();
    referencesInEvent = item->Release();
  };
  // Taken before keep exists, so it does not include that reference. It serves only the message of
  // the last check.
  item->AddRef();
  const ULONG before = item->Release();
  InterfacePtr<IActivateListener> listener;
  ASSERT_EQ(listener.QueryFrom(actorObject_.Get()), S_OK);
  // This has to be in place before the event: without it the item could be destroyed during or
  // right after the callback, and the reads of the count would touch a dead object. It is also the
  // one reference the final check allows.
  InterfacePtr<IUnknown> keep(item);
  listener->Activated(item);
  EXPECT_GE(referencesInEvent, 2u) << "the actor still holds the item while the event runs";
  item->AddRef();
  EXPECT_EQ(item->Release(), 1u) << "only the test holds it after the event (before: " << before << ")";
}

}  // namespace
