// The routines actors share: attribute reads into buffers, the search by
// element name, opening layout windows and the reverse text search.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FakeContainer.h"
#include "FakeHostServices.h"
#include "TestElements.h"
#include "FakeObject.h"
#include "ServiceHost.h"
#include "ProbeComponent.h"
#include "StagedBroker.h"
#include "TableBuilder.h"
#include "TestText.h"
#include "core/com/InterfacePtr.h"
#include "core/attributes/ElementNames.h"
#include "core/dll/ObjectBrokerClient.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/ComponentList.h"
#include "interfaces/ModalDialog.h"
#include "interfaces/Plugin.h"
#include "interfaces/WindowFace.h"
#include "interfaces/XmlConfigurable.h"
#include "kestrin/ActorRoutines.h"
#include "kestrin/LayoutWindowOpening.h"
#include "kestrin/ManagerLink.h"
#include "kestrin/TextStyle.h"
#include "LayoutElement.h"

using testsupport::FakeContainer;
using testsupport::FakeRef;
using testsupport::MakeFake;

namespace {

// A component configured from an element.
class ConfiguredComponent final : public MultiInterfaceObject<IXmlConfigurable> {
 public:
  // The element is given at construction, so Configure has no part in these tests and says so with
  // E_NOTIMPL.
  explicit ConfiguredComponent(IKSOXmlElement* element) : element_(element) {}
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override { return E_NOTIMPL; }
  // Hands out the element the attribute routines read from; a component made without one fails
  // here.
  HRESULT STDMETHODCALLTYPE GetElement(IKSOXmlElement** out) override {
    return element_.IsSet() ? element_.CopyTo(out) : E_FAIL;
  }

 private:
  InterfacePtr<IKSOXmlElement> element_;
};

class ActorRoutinesTest : public ::testing::Test {
 protected:
  // Runs before each test body, so the staged broker is in place before the first element or
  // buffer is made.
  void SetUp() override { testsupport::UseStagedBroker(); }
};

// The size counts the terminating null. "StartButton" has 11 characters, so 12 is the smallest
// size that holds it whole, 6 leaves room for "Start" and 1 for the null alone. A cut text still
// counts as S_OK.
TEST_F(ActorRoutinesTest, TheRoleIsCutToTheBufferAndAMissingOneLeavesItUntouched) {
  auto element = testsupport::Element("ButtonActor");
  element.With("role", "StartButton");
  auto component = MakeFake<ConfiguredComponent>(element.Get());
  struct Case {
    std::size_t size;
    const char* expected;
  };
  for (const Case& c : {Case{64, "StartButton"}, Case{12, "StartButton"}, Case{6, "Start"}, Case{1, ""},
                        Case{0, "#########"}}) {
    char buffer[64];
    std::memset(buffer, '#', sizeof(buffer));
    // Size 0 must write nothing at all, not even a null. This one ends the filler after nine
    // characters, so the untouched buffer can be compared as a string; in the other cases the
    // routine's own null comes into play.
    buffer[9] = '\0';
    EXPECT_EQ(GetRoleAttribute(component, buffer, c.size), S_OK) << c.size;
    EXPECT_STREQ(buffer, c.expected) << c.size;
  }
  // The element has no "manager" attribute. The read fails and the caller's earlier text survives,
  // so a default can be put in the buffer beforehand. A null component fails in the same way.
  char untouched[8] = "keep";
  EXPECT_TRUE(FAILED(ReadAttributeText(component, "manager", untouched, sizeof(untouched))));
  EXPECT_STREQ(untouched, "keep");
  EXPECT_EQ(GetActorRole(nullptr, untouched, sizeof(untouched)), E_FAIL);
}

TEST_F(ActorRoutinesTest, FindsChildrenByElementNameWithOrWithoutTheFrameworkNameSpace) {
  // The tree holds one candidate for each rule: a qualified button directly under the root, an
  // unqualified one a level deeper, one from a foreign namespace, and a name that merely begins
  // with "button". The roles tell them apart in the result.
  const std::string ns = std::string(kOstrelNamespace) + ":";
  using testsupport::Element;
  InterfacePtr<IKSOXmlElement> tree =
      Element("window", {}, {Element(ns + "button", {{"role", "a"}}),
                             Element("group", {}, {Element("button", {{"role", "b"}})}),
                             Element("urn:other:button", {{"role", "c"}}), Element(ns + "buttons")});
  struct Case {
    bool recursive;
    std::vector<std::string> roles;
  };
  // The flat search sees direct children only and finds "a"; the recursive one also enters the
  // group and adds "b" after it. Role "c" and "buttons" must turn up in neither.
  for (const Case& c : {Case{false, {"a"}}, Case{true, {"a", "b"}}}) {
    InterfacePtr<FakeContainer> found(FakeContainer::Create());
    // The pointer holds a reference of its own, so the one from Create is given back, here and
    // wherever a container is made.
    found->Release();
    EXPECT_EQ(FindComponentsByName(tree.Get(), "button", c.recursive, found->AsUnknown()), S_OK);
    std::vector<std::string> roles;
    for (const auto& child : found->children) {
      InterfacePtr<IKSOXmlElement> element;
      ASSERT_EQ(element.QueryFrom(child.Get()), S_OK);
      InterfacePtr<IKSOBuffer> role;
      ASSERT_EQ(element->GetAttribute("role", role.Receive()), S_OK);
      roles.push_back(testsupport::BufferText(role.Get()));
    }
    EXPECT_EQ(roles, c.roles) << c.recursive;
  }
  // Each call has a single bad argument and the rest valid, so every check is proved by itself: no
  // tree, an empty name, a null name, no container for the results.
  InterfacePtr<FakeContainer> result(FakeContainer::Create());
  result->Release();
  EXPECT_EQ(FindComponentsByName(nullptr, "button", true, result->AsUnknown()), E_INVALIDARG);
  EXPECT_EQ(FindComponentsByName(tree.Get(), "", true, result->AsUnknown()), E_INVALIDARG);
  EXPECT_EQ(FindComponentsByName(tree.Get(), nullptr, true, result->AsUnknown()), E_INVALIDARG);
  EXPECT_EQ(FindComponentsByName(tree.Get(), "button", true, nullptr), E_INVALIDARG);
}

// In "abcabcab" the text "ab" stands at 0, 3 and 6. The start limits where a match may begin, not
// where it ends: from 5 the answer is 3, from 3 it is still 3, and from 2 it is 0.
TEST_F(ActorRoutinesTest, ReverseSearchFindsTheLastOccurrenceAtOrBeforeTheStart) {
  const TextRef text(testsupport::MakeText("abcabcab").Get());
  struct Case {
    const char* other;
    long start;
    long expected;
  };
  // kNoPosition searches from the end. "abc" gives 3 because at 6 just two characters are left,
  // and a search text longer than the whole gives -1 instead of reading past the start.
  for (const Case& c : {Case{"ab", kNoPosition, 6}, Case{"ab", 5, 3}, Case{"ab", 3, 3}, Case{"ab", 2, 0},
                        Case{"abc", kNoPosition, 3}, Case{"x", kNoPosition, -1},
                        Case{"abcabcabc", kNoPosition, -1}}) {
    EXPECT_EQ(ReverseFindText(text, testsupport::MakeText(c.other).Get(), c.start), c.expected)
        << c.other << " from " << c.start;
  }
  // Reserving room in an empty reference counts as success.
  EXPECT_EQ(ReserveText(TextRef(), 100), S_OK);
}

// A window class of the layout window kind: records how it was opened and
// run, and hands itself out as the window built (which it can withhold).
class RecordingLayoutWindow final
    : public MultiInterfaceObject<ILayoutDialogLoader, IModalLayoutDialog, IWindow> {
 public:
  explicit RecordingLayoutWindow(std::vector<std::string>* log) : log_(log) {}
  bool handsOutWindow = true;

  // The base answers for the interfaces in its template list. IID_IModalDialog is a further id
  // that callers ask for, and it gets the IModalLayoutDialog face of the same object.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    if (out && IsEqualIID(iid, IID_IModalDialog)) return Answer(static_cast<IModalLayoutDialog*>(this), out);
    return MultiInterfaceObject::InnerQueryInterface(iid, out);
  }
  IComponentContainer* lastOwner = nullptr;  // not held

  HRESULT STDMETHODCALLTYPE OpenFromDocument(IUnknown* document, const char* name, IComponentContainer* owner,
                                             IUnknown** window) override {
    return Opened(std::string("OpenFromDocument ") + name, owner, window);
  }
  // Notes whether a provider was passed, as "context" or "none", so the log also proves that the
  // factory reached the window.
  HRESULT STDMETHODCALLTYPE OpenFromProvider(IUnknown* provider, const char* source, const char* name,
                                             IComponentContainer* owner, IUnknown** window) override {
    return Opened(std::string("OpenFromProvider ") + (provider ? "context " : "none ") + source + " " + name, owner,
                  window);
  }
  // The outcome goes both ways: the value the caller put in is logged, then replaced with 1. The
  // test can thus tell the starting value from the dialog's own answer.
  HRESULT STDMETHODCALLTYPE Run(long* outcome) override {
    log_->push_back("Run " + std::to_string(*outcome));
    *outcome = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return S_OK; }
  long STDMETHODCALLTYPE GetResult() override { return 0; }
  HRESULT STDMETHODCALLTYPE Cancel() override {
    log_->push_back("Cancel");
    return S_OK;
  }
  BOOL STDMETHODCALLTYPE IsModal() override { return FALSE; }

  HRESULT STDMETHODCALLTYPE Activated(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnSized(SIZE) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetShowStateNotify(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE QueryClose(BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Activate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetShowState(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Show(int command) override {
    log_->push_back("Show " + std::to_string(command));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE UseBackgroundRegion(long) override { return S_OK; }

 private:
  // The common end of both open calls. It reports S_OK even when the window is withheld, which
  // gives the tests an opening that succeeds without a window.
  HRESULT Opened(std::string call, IComponentContainer* owner, IUnknown** window) {
    lastOwner = owner;
    log_->push_back(call + (owner ? " owned" : " none"));
    if (window && handsOutWindow) {
      *window = static_cast<IWindow*>(this);
      // The caller receives a reference of its own and will release it.
      AddRef();
    }
    return S_OK;
  }

  std::vector<std::string>* log_;
};

// Covers both ways to open: a modal window runs and returns its code, a modeless one is shown and
// handed to the caller. The shared log proves which calls were made and in what order.
TEST_F(ActorRoutinesTest, LayoutWindowsRunModallyOrAreShownAndHandedOut) {
  std::vector<std::string> log;
  auto host = MakeFake<ServiceHost>();
  auto window = MakeFake<RecordingLayoutWindow>(&log);
  auto popup = MakeFake<RecordingLayoutWindow>(&log);
  // Two objects under two class ids: a request for the wrong window kind would return the other
  // object and fail the comparison of the window handed out.
  host->Provide(CLSID_LayoutWindowComponent, window);
  host->Provide(CLSID_LayoutPopupWindowComponent, popup);
  InterfacePtr<FakeContainer> owner(FakeContainer::Create());
  owner->Release();
  InterfacePtr<IKSOObjectFactory> context;
  ASSERT_EQ(context.QueryFrom(host->Site()), S_OK);

  // Starts at 0 while the log expects "Run 2", so the 2 is set by the opening routine and does not
  // come from the caller.
  long code = 0;
  EXPECT_EQ(OpenLayoutWindowForward(context.Get(), "a.xml", "prefs", &code, 7, owner.Get()), S_OK);
  EXPECT_EQ(code, 1) << "the dialog's own result code";
  // A modal opening with no place for the result code fails. The window has been opened by then,
  // which is why the log has a second OpenFromProvider entry with no Run after it.
  EXPECT_EQ(CreateLayoutWindowComponent(context.Get(), "a.xml", "prefs", nullptr, 7, owner.Get()), E_FAIL);

  InterfacePtr<IUnknown> shown;
  auto document = testsupport::Element("document");
  // With a document at hand the window is opened from it and "b.xml" does not appear in the log.
  // The false asks for the modeless way, so no code pointer is needed.
  EXPECT_EQ(CreateLayoutWindowEx(context.Get(), document, "b.xml", "log", nullptr, 3, false, shown.Receive(),
                                 WindowKind::Popup, owner.Get()),
            S_OK);
  EXPECT_EQ(shown.Get(), static_cast<IUnknown*>(popup));
  // Modeless: shown as it is, never through the dialog's Cancel slot.
  EXPECT_EQ(log, (std::vector<std::string>{"OpenFromProvider context a.xml prefs owned", "Run 2",
                                           "OpenFromProvider context a.xml prefs owned",
                                           "OpenFromDocument log owned", "Show 1"}));

  // The window now reports success without handing itself out. The routine must turn that into
  // E_FAIL, as it has nothing to show or return.
  popup->handsOutWindow = false;
  EXPECT_EQ(CreateLayoutWindowEx(context.Get(), nullptr, "b.xml", "log", nullptr, 3, false, shown.Receive(),
                                 WindowKind::Popup, owner.Get()),
            E_FAIL);
}

// The owner is found by climbing from the component through its parents to the first container
// that has a native window. The button and the panel have none, so the search ends at hostWindow.
TEST_F(ActorRoutinesTest, AWindowOpenedForAComponentIsOwnedByItsHostWindow) {
  std::vector<std::string> log;
  auto host = MakeFake<ServiceHost>();
  auto window = MakeFake<RecordingLayoutWindow>(&log);
  host->Provide(CLSID_LayoutWindowComponent, window);
  InterfacePtr<IKSOObjectFactory> context;
  ASSERT_EQ(context.QueryFrom(host->Site()), S_OK);
  // A button in a panel in a window with a native window of its own.
  auto make = [] {
    InterfacePtr<FakeContainer> container(FakeContainer::Create());
    container->Release();
    return container;
  };
  InterfacePtr<FakeContainer> hostWindow = make();
  InterfacePtr<FakeContainer> panel = make();
  InterfacePtr<FakeContainer> button = make();
  // The desktop's handle exists in every session, so the test gets a real window handle without
  // creating a window.
  hostWindow->window = GetDesktopWindow();
  panel->parent = hostWindow.Get();
  button->parent = panel.Get();

  long code = 0;
  EXPECT_EQ(OpenLayoutWindowFor(context.Get(), "c.xml", "about", &code, 5, button->AsUnknown()), S_OK);
  // The recorded owner must be the container with the window, neither the button that was passed
  // in nor the panel between them.
  EXPECT_EQ(window->lastOwner, static_cast<IComponentContainer*>(hostWindow.Get()));
  EXPECT_EQ(code, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"OpenFromProvider context c.xml about owned", "Run 2"}));

  // Without a window above it, nothing is opened.
  panel->parent = nullptr;
  EXPECT_EQ(OpenLayoutWindowFor(context.Get(), "c.xml", "about", &code, 5, button->AsUnknown()), E_FAIL);
  // The size is still 2 from the first opening: the failure comes before the window component is
  // asked to do anything.
  EXPECT_EQ(log.size(), 2u);
}

// The check goes by the window's class name. The desktop window is valid but of another class, and
// a null handle is answered with false as well.
TEST_F(ActorRoutinesTest, OnlyTheFrameworkWindowClassCounts) {
  EXPECT_FALSE(IsFrameworkWindow(GetDesktopWindow()));
  EXPECT_FALSE(IsFrameworkWindow(nullptr));
  WNDCLASSA windowClass{};
  // The default procedure is enough, because the window is never shown and exists just to carry
  // its class name.
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "ostrelwindowCLASS";
  ASSERT_NE(RegisterClassA(&windowClass), 0);
  HWND window = CreateWindowA("ostrelwindowCLASS", "", 0, 0, 0, 10, 10, nullptr, nullptr, windowClass.hInstance,
                              nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsFrameworkWindow(window));
  // The window goes first: Windows refuses to unregister a class while a window of it still
  // exists.
  DestroyWindow(window);
  UnregisterClassA("ostrelwindowCLASS", windowClass.hInstance);
  EXPECT_TRUE(IsWindowsNT());
}

// Records the components handed to the host's component list, by slot.
class RecordingComponentList final : public MultiInterfaceObject<IComponentList> {
 public:
  // The pointers are stored for comparison only and hold no reference, so a component must outlive
  // the checks made on them.
  std::vector<std::pair<int, IUnknown*>> calls;
  HRESULT STDMETHODCALLTYPE Dispose(IUnknown* component) override { return Record(3, component); }
  HRESULT STDMETHODCALLTYPE Discard(IUnknown* component) override { return Record(4, component); }
  HRESULT STDMETHODCALLTYPE DisposeObject(IUnknown* component) override { return Record(5, component); }

 private:
  // Slot 4 alone answers with S_FALSE. A call through another slot therefore shows up twice, in
  // the returned value and in the recorded number.
  HRESULT Record(int slot, IUnknown* component) {
    calls.emplace_back(slot, component);
    return slot == 4 ? S_FALSE : E_UNEXPECTED;
  }
};

TEST_F(ActorRoutinesTest, TheServiceListTakesTheComponentThroughItsFourthSlot) {
  auto host = MakeFake<ServiceHost>();
  auto list = MakeFake<RecordingComponentList>();
  InterfacePtr<IKSOObjectFactory> context;
  ASSERT_EQ(context.QueryFrom(host->Site()), S_OK);
  auto component = testsupport::Element("menuitem");
  // Asked before the list is provided, so the host's own error must come through unchanged. The
  // order matters, as the next line makes the list available for the rest of the test.
  EXPECT_EQ(AddToServiceList(component, context.Get()), REGDB_E_CLASSNOTREG) << "no list to hand it to";
  host->Provide(CLSID_ComponentListA, list);
  EXPECT_EQ(AddToServiceList(component, context.Get()), S_FALSE) << "the list's own result";
  ASSERT_EQ(list->calls.size(), 1u);
  EXPECT_EQ(list->calls[0], std::make_pair(4, static_cast<IUnknown*>(component)));
}

// Keeps the element it was configured from.
class ElementRecorder final : public MultiInterfaceObject<IXmlConfigurable> {
 public:
  // Static because the builder creates the recorder itself and the test never gets a pointer to
  // it. It also means the value carries over from one case to the next unless it is released.
  static InterfacePtr<IKSOXmlElement> last;
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override {
    last = InterfacePtr<IKSOXmlElement>(element);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetElement(IKSOXmlElement** out) override { return last.CopyTo(out); }
};
InterfacePtr<IKSOXmlElement> ElementRecorder::last;

// Follows a menu item from the call to the finished component: a new element is made by the host,
// filled with the attributes, and built into the menu by the builder. The recorder shows the
// element as the component received it.
TEST_F(ActorRoutinesTest, MenuItemsAreBuiltInTheContainerFromANewElement) {
  auto host = MakeFake<ServiceHost>();
  // A function instead of a single object, so that each item gets a new element and no attributes
  // remain from the case before.
  host->ProvideEach(IID_IKSOXmlElement, [](IUnknown** out) {
    InterfacePtr<LayoutElement> element;
    const HRESULT hr = MakeObject(element);
    return SUCCEEDED(hr) ? element->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(out)) : hr;
  });
  // Buffers for the attribute values come from the broker that SetUp put in place.
  host->ProvideEach(IID_IKSOBuffer, [](IUnknown** out) {
    return ObjectBrokerClient::Instance().CreateInstance(IID_IKSOBuffer, IID_IUnknown, reinterpret_cast<void**>(out));
  });
  testsupport::TableBuilder builder(host->Site());
  host->Provide(CLSID_ComponentBuilder, builder);
  InterfacePtr<IKSOObjectFactory> context;
  ASSERT_EQ(context.QueryFrom(host->Site()), S_OK);
  InterfacePtr<FakeContainer> menu(FakeContainer::Create());
  menu->Release();

  struct Case {
    const char* kind;
    const char* image;
    // A pair may also say that an attribute must be missing, so a wrongly set image is caught as
    // well as a missing one.
    std::vector<std::pair<const char*, const char*>> attributes;  // "(none)": not set
  };
  // The kind decides where the image goes: a plain item sets "enabledimg", a toggle item sets both
  // the on and the off image. "MenuItem" shows that the comparison ignores case, and the first
  // case that no image means no attribute.
  for (const Case& c : {Case{"menuitem", nullptr, {{"enabledimg", "(none)"}, {"enabledonimg", "(none)"}}},
                        Case{"MenuItem", "open", {{"enabledimg", "open"}, {"enabledonimg", "(none)"}}},
                        Case{"menutoggleitem", "wrap",
                             {{"enabledimg", "(none)"}, {"enabledonimg", "wrap"}, {"enabledoffimg", "wrap"}}}}) {
    builder.Register<ElementRecorder>(c.kind);
    // Cleared before each call, so the check after it proves that this case configured a component
    // and does not find the element of the last one.
    ElementRecorder::last.Release();
    EXPECT_EQ(CreateMenuItemComponent(menu->AsUnknown(), context.Get(), "Open", "MenuActor", "OpenRole", c.kind,
                                      c.image),
              S_OK);
    ASSERT_TRUE(ElementRecorder::last.IsSet()) << c.kind;
    IKSOXmlElement* element = ElementRecorder::last.Get();
    // The element's type is the framework namespace and the kind exactly as passed, so "MenuItem"
    // keeps its capitals even though it is treated like "menuitem".
    EXPECT_EQ(ElementTypeName(element), std::string(kOstrelNamespace) + ":" + c.kind);
    std::vector<std::pair<const char*, const char*>> expected = {
        {"text", "Open"}, {"actor", "MenuActor"}, {"role", "OpenRole"}};
    expected.insert(expected.end(), c.attributes.begin(), c.attributes.end());
    for (const auto& [name, value] : expected) {
      std::string text;
      // A failed read becomes "(none)", which lets set and missing attributes go through the same
      // comparison.
      EXPECT_EQ(SUCCEEDED(ReadElementText(element, name, &text)) ? text : "(none)", value) << c.kind << " " << name;
    }
  }
  // The static outlives the test, so the last element is given up here while the host and the
  // builder still exist.
  ElementRecorder::last.Release();
  EXPECT_EQ(menu->children.size(), 3u) << "each item is built into the menu";
  // The parent must be there and must be a container: null fails, and so does an object with other
  // interfaces only.
  EXPECT_EQ(CreateMenuItemComponent(nullptr, context.Get(), "a", "b", "c"), E_FAIL);
  auto notContainer = MakeFake<RecordingComponentList>();
  EXPECT_EQ(CreateMenuItemComponent(notContainer, context.Get(), "a", "b", "c"), E_FAIL);
}

// With neither renderer nor font the height is 0 and not an error. Once both are set, the 18 is
// what the fake drawing service measures for a line, so it changes if the fake's metrics do.
TEST_F(ActorRoutinesTest, TheTextStyleHeightIsTheLabelsMeasuredLineHeight) {
  LabelText label;
  EXPECT_EQ(TextStyle(label).GetHeight(), 0);
  auto renderer = MakeFake<testsupport::FakeDrawingService>();
  label.SetRenderer(renderer.Get());
  ASSERT_EQ(label.SetFont(ShortString("Tahoma"), 0, 8), S_OK);
  EXPECT_EQ(TextStyle(label).GetHeight(), 18);
}

}  // namespace
