/*
 * Tests the startup actors against fake controls, containers and windows. A typical test builds a
 * control with XML attributes, attaches an actor with ListenTo, fires the control or calls the
 * actor directly, and compares the calls or errors recorded. The fixture's site supplies the
 * services the actors ask for, so a page manager or switch helper is provided there before the
 * actors that use it attach. The fakes made by the fixture write to one shared log, which tests
 * clear when they want to see only the next step.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ActorFakes.h"
#include "TestElements.h"
#include "FakeObject.h"
#include "FakeSite.h"
#include "RecordingErrorSink.h"
#include "RecordingListener.h"
#include "StagedBroker.h"
#include "core/util/MessageBoxSeam.h"
#include "core/text/NarrowText.h"
#include "core/text/TextFunctions.h"
#include "interfaces/SkinSwitch.h"
#include "startup/DragActor.h"
#include "startup/ErrorReportService.h"
#include "startup/PageControlActor.h"
#include "startup/PageControlManager.h"
#include "startup/SkinSwitchActor.h"
#include "startup/WindowActors.h"
#include "ReferenceCount.h"

using testsupport::Element;
using testsupport::FakeRef;
using testsupport::MakeFake;
using Log = testsupport::FakeLayoutComponent::Log;

namespace {

// Creates the actor with no outer object, then casts the returned IUnknown back in two steps,
// through the AggregatableObject base it belongs to. Without a site the actor stays unsited, which
// lets a test see what it does before SetSite.
template <class Actor>
InterfacePtr<Actor> MakeActor(IUnknown* site = nullptr) {
  InterfacePtr<IUnknown> unknown;
  EXPECT_EQ(S_OK, CreateAggregatable<Actor>(nullptr, unknown.Receive()));
  InterfacePtr<Actor> actor(static_cast<Actor*>(static_cast<AggregatableObject*>(unknown.Get())));
  if (site) {
    EXPECT_EQ(S_OK, static_cast<ISiteInit*>(actor.Get())->SetSite(site));
  }
  return actor;
}

// An actor that keeps what it is given in the held-interface list.
class HoldingActor final : public ActorWith<> {
 public:
  // Lets a test hand over an object and then watch whether it dies with the actor.
  void Keep(IUnknown* object) { Hold(object, 7); }
};

// Records the page names it is asked to show.
class RecordingPageListener final : public MultiInterfaceObject<IPageListener> {
 public:
  HRESULT STDMETHODCALLTYPE ShowPage(ITextObject* name) override {
    const std::wstring wide = TextChars(name);
    const std::string page = NarrowFromWide(wide.c_str(), static_cast<long>(wide.size()));
    if (page == "Nowhere") return E_FAIL;  // as a page set without that page
    // Only pages that could be shown are recorded, so a refused name leaves the list as it was.
    pages.push_back(page);
    return S_OK;
  }
  std::vector<std::string> pages;
};

// Starts nothing; records how a layout switch was started.
class RecordingSwitch final : public MultiInterfaceObject<ISkinSwitchStart> {
 public:
  HRESULT STDMETHODCALLTYPE Start(IComponentContainer* parent, const char* fileName) override {
    // Puts both arguments into one string, so a single comparison checks the parent and the file
    // name.
    starts.push_back(std::string(parent ? "parent " : "no parent ") + fileName);
    return S_OK;
  }
  std::vector<std::string> starts;
};

class ActorsTest : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseStagedBroker();
    // Errors that actors report through this site are collected in errors instead of being shown.
    site->Provide(CLSID_ErrorReportService, errors);
  }

  // The tag shows up in results: the page actor names it in its error messages, and the drag actor
  // treats a dialog differently from other tags.
  InterfacePtr<FakeControl> Control(const std::string& name, const testsupport::Attributes& attributes = {},
                                    const std::string& tag = "pushbutton") {
    return FakeControl::Create(name, log, Element(tag, attributes).Get());
  }
  InterfacePtr<HostingWindow> Window(const testsupport::Attributes& attributes = {}, const std::string& tag = "window") {
    return HostingWindow::Create("win", log, Element(tag, attributes).Get());
  }

  // Shared by the controls and windows of a test, so calls on different fakes appear in one
  // sequence.
  std::shared_ptr<Log> log = std::make_shared<Log>();
  FakeRef<testsupport::FakeSite> site = MakeFake<testsupport::FakeSite>();
  FakeRef<testsupport::RecordingErrorSink> errors = MakeFake<testsupport::RecordingErrorSink>();
};

}  // namespace

TEST_F(ActorsTest, TheBaseAnswersItsFacesListensThroughItsSinkAndReleasesWhatItHolds) {
  auto actor = MakeActor<HoldingActor>();
  IUnknown* unknown = static_cast<AggregatableObject*>(actor.Get());
  for (const IID* iid : {&IID_IUnknown, &IID_IActor, &IID_IEventSink, &IID_ISiteInit}) {
    InterfacePtr<IUnknown> face;
    EXPECT_EQ(S_OK, unknown->QueryInterface(*iid, reinterpret_cast<void**>(face.Receive())));
  }
  // Starts out non-null, so the check below proves that a failed query clears the pointer.
  void* none = unknown;
  EXPECT_EQ(E_NOINTERFACE, unknown->QueryInterface(IID_IActivateListener, &none));
  EXPECT_EQ(nullptr, none);
  EXPECT_EQ(E_POINTER, unknown->QueryInterface(IID_IActor, nullptr));

  InterfacePtr<IKSOObjectFactory> context;
  // MakeActor was given no site here, so there is no context yet, and a null site is refused
  // rather than taken as a reset.
  EXPECT_EQ(E_FAIL, actor->GetContext(context.Receive()));
  EXPECT_EQ(E_INVALIDARG, actor->SetSite(nullptr));
  ASSERT_EQ(S_OK, actor->SetSite(site));
  ASSERT_EQ(S_OK, actor->GetContext(context.Receive()));
  EXPECT_EQ(static_cast<IKSOObjectFactory*>(site.Get()), context.Get());

  auto control = Control("button");
  EXPECT_EQ(E_INVALIDARG, actor->ListenTo(nullptr, nullptr));
  EXPECT_EQ(E_INVALIDARG, actor->StopListening(nullptr));
  EXPECT_EQ(S_OK, actor->StopListening(control->AsUnknown()));  // never listened
  ASSERT_EQ(S_OK, actor->ListenTo(control->AsUnknown(), nullptr));
  ASSERT_EQ(1u, control->listeners.size());
  // Both sides are cast to void* to compare plain addresses: what the control holds must be the
  // actor's own IEventSink face.
  EXPECT_EQ(static_cast<void*>(static_cast<IEventSink*>(actor.Get())), static_cast<void*>(control->listeners[0].Get()));
  EXPECT_EQ(S_OK, actor->StopListening(control->AsUnknown()));
  EXPECT_TRUE(control->listeners.empty());
  auto notASource = MakeFake<testsupport::RecordingErrorSink>();
  // The base accepts an object that sends no events. Actors that need more from their control,
  // such as CloseActor, add their own check.
  EXPECT_EQ(S_OK, actor->ListenTo(notASource, nullptr));

  std::vector<std::string> calls;
  auto* held = testsupport::RecordingListener::Create("held", &calls);
  // Fetched while the object is alive, because the flag is read after the object is gone.
  const auto destroyed = held->destroyedFlag();
  actor->Keep(held->AsUnknown());
  // Drops the test's own reference, so from here on only the actor keeps the object alive.
  held->Release();
  EXPECT_FALSE(*destroyed);
  context.Release();
  actor.Release();
  EXPECT_TRUE(*destroyed);
}

TEST_F(ActorsTest, ComponentAttributesAndErrorReportsGoThroughTheElementAndTheRealSink) {
  auto control = Control("button", {{"role", "dragger"}});
  InterfacePtr<IKSOBuffer> text;
  // A null component and one without an element both give E_FAIL, whatever attribute is asked for.
  EXPECT_EQ(E_FAIL, ActorBase::GetComponentAttribute(nullptr, "role", text.Receive()));
  EXPECT_EQ(E_FAIL, ActorBase::GetComponentAttribute(errors, "role", text.Receive()));
  EXPECT_TRUE(FAILED(ActorBase::GetComponentAttribute(control->AsUnknown(), "missing", text.Receive())));
  ASSERT_EQ(S_OK, ActorBase::GetComponentAttribute(control->AsUnknown(), "role", text.Receive()));
  EXPECT_STREQ("dragger", reinterpret_cast<const char*>(text->GetBuffer()));

  std::vector<std::string> boxes;
  // Catches the text of the message box, so no dialog halts the run. The previous handler is put
  // back before the result is checked, so a failed check cannot leave this one installed with a
  // reference to a dead local.
  MessageBoxHandler previous = SetMessageBoxHandler([&boxes](HWND, const char* text, const char* caption, UINT) {
    boxes.push_back(std::string(caption) + ": " + text);
    return IDOK;
  });
  InterfacePtr<IUnknown> service;
  ASSERT_EQ(S_OK, CreateAggregatable<ErrorReportService>(nullptr, service.Receive()));
  // A second site is needed because the fixture's own site answers with the recording sink, not
  // the real service.
  auto realSite = MakeFake<testsupport::FakeSite>();
  realSite->Provide(CLSID_ErrorReportService, service.Get());
  auto actor = MakeActor<HoldingActor>(realSite);
  EXPECT_EQ(S_OK, actor->ReportError("Failed to load XML file", ""));
  SetMessageBoxHandler(std::move(previous));
  // The error code is E_FAIL, 0x80004005, printed as a signed decimal number.
  EXPECT_EQ((std::vector<std::string>{"Error: Severity: 3\nError code: -2147467259\nUser code: 0\nFailed to load XML file"}),
            boxes);
}

// Each window actor drives the window its control sits in, also through a
// native container between them; a control outside any window is left alone.
TEST_F(ActorsTest, WindowActorsCloseMinimiseMaximiseAndRestoreTheControlsWindow) {
  struct Case {
    const char* actor;
    long toggle;  // -1: an activation
    const char* expected;
  };
  // The number after SetShowState is the show state: 0 minimised, 1 maximised, 2 normal. Toggling
  // to 1 maximises, and toggling to 0 restores with 2, not 0. The 1 after QueryClose is the TRUE
  // that CloseActor passes in.
  const Case cases[] = {
      {"close", -1, "win.QueryClose 1"},
      {"minimise", -1, "win.SetShowState 0"},
      {"maximise", 1, "win.SetShowState 1"},
      {"maximise", 0, "win.SetShowState 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.actor) + " " + std::to_string(c.toggle));
    log->clear();
    auto window = Window();
    InterfacePtr<testsupport::FakeContainer> box(testsupport::FakeContainer::Create());
    // The smart pointer took a reference of its own, so the one that came from Create is given
    // back.
    box->Release();
    // The box's own address serves as a non-null window handle; no real window is created.
    box->window = reinterpret_cast<HWND>(box.Get());
    box->SetParent(static_cast<IComponentContainer*>(window.Get()));
    auto control = Control("button");
    // The chain is now control, box, window, so the actor has to climb past the box to reach the
    // window.
    control->SetParent(static_cast<IComponentContainer*>(box.Get()));
    auto outside = Control("lonely");

    InterfacePtr<IActor> actor;
    const std::string kind = c.actor;
    if (kind == "close") actor = InterfacePtr<IActor>(MakeActor<CloseActor>(site).Get());
    if (kind == "minimise") actor = InterfacePtr<IActor>(MakeActor<VYNMinimizeActor>(site).Get());
    if (kind == "maximise") actor = InterfacePtr<IActor>(MakeActor<VYNMaximizeActor>(site).Get());
    ASSERT_EQ(S_OK, actor->ListenTo(control->AsUnknown(), nullptr));
    ASSERT_EQ(S_OK, actor->ListenTo(outside->AsUnknown(), nullptr));
    // Both controls fire, yet the log must hold a single line, because the lonely control has no
    // window to act on.
    for (FakeControl* fired : {control.Get(), outside.Get()}) {
      if (c.toggle < 0) {
        fired->Activate();
      } else {
        fired->SetState(c.toggle);
      }
    }
    EXPECT_EQ((Log{c.expected}), *log);
    actor->StopListening(control->AsUnknown());
    actor->StopListening(outside->AsUnknown());
  }
}

TEST_F(ActorsTest, TheCloseActorRefusesAControlThatCannotBeActivated) {
  auto control = Control("label");
  // Makes the actor's query for IActivatable fail, so ListenTo returns before the base adds a
  // listener to the control.
  control->activatable = false;
  auto actor = MakeActor<CloseActor>(site);
  EXPECT_EQ(E_INVALIDARG, actor->ListenTo(control->AsUnknown(), nullptr));
  EXPECT_EQ(E_INVALIDARG, actor->ListenTo(nullptr, nullptr));
  EXPECT_TRUE(control->listeners.empty());
}

// The handle sits at (90, 50) in its window; a drag that starts at (5, 5) on
// the handle and moves to (dx, dy) on it gives the window's size plus the
// move, never below 0.
TEST_F(ActorsTest, ADragResizesTheHandlesWindowByTheMoveClampedAtZero) {
  struct Case {
    LONG x;
    LONG y;
    const char* expected;
  };
  // The growth is the end point minus the start point. Ending at (15, 25) gives (10, 20), so
  // 100x60 becomes 110x80. Ending at x = -200 gives -205, and a width of -105 is clamped to 0
  // while the height stays 60.
  const Case cases[] = {
      {15, 25, "win.SetSize 110x80"},
      {-5, 5, "win.SetSize 90x60"},
      {-200, 5, "win.SetSize 0x60"},
      {5, -200, "win.SetSize 100x0"},
  };
  auto window = Window();
  window->size = {100, 60};
  // The role is written in capitals here and in lower case in the next test; both must be
  // accepted.
  auto handle = Control("handle", {{"role", "DRAGGER"}});
  handle->position = {90, 50};
  window->Add(handle.Get());
  auto actor = MakeActor<DragActor>(site);
  ASSERT_EQ(S_OK, actor->ListenTo(handle->AsUnknown(), nullptr));
  ASSERT_EQ(1u, handle->listeners.size());

  const MouseEvent start{5, 5, kMouseLeft};
  for (const Case& c : cases) {
    log->clear();
    // Each case starts again from 100x60, so none can build on the size left by the one before.
    window->size = {100, 60};
    ASSERT_EQ(S_OK, actor->DragStarted(handle->AsUnknown(), &start));
    const MouseEvent at{c.x, c.y, kMouseLeft};
    // The actor is called directly, so the test has to work out the offset from the starting point
    // (5, 5) itself.
    const POINT offset{c.x - 5, c.y - 5};
    EXPECT_EQ(S_OK, actor->DragMoved(handle->AsUnknown(), &at, &offset));
    EXPECT_EQ((Log{c.expected}), *log) << c.x << "," << c.y;
  }
  EXPECT_EQ(S_OK, actor->StopListening(handle->AsUnknown()));
  EXPECT_TRUE(handle->listeners.empty());
  EXPECT_TRUE(errors->reports.empty());
}

// A component named as the target is resized through its parent's layout
// when it has one, else directly; a dialog only when it says "resizeable".
TEST_F(ActorsTest, ADragComponentIsResizedUnlessItIsADialogThatDoesNotSayResizeable) {
  struct Case {
    const char* tag;
    testsupport::Attributes attributes;
    bool parentLayout;
    Log expected;
  };
  // 60x45 is the target's 50x40 plus the offset (10, 5). The two empty logs are a dialog that says
  // nothing and a layout that says "false": the explicit refusal holds for other tags too, even
  // with a parent layout to ask.
  const Case cases[] = {
      {"verticallayout", {}, true, {"win.RequestChildSize 60x45"}},
      {"verticallayout", {}, false, {"target.SetSize 60x45"}},
      {"dialog", {}, false, {}},
      {"dialog", {{"resizeable", "true"}}, false, {"target.SetSize 60x45"}},
      {"verticallayout", {{"resizeable", "false"}}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    auto window = Window();
    // Decides which path the resize takes: a request to the parent's layout, or SetSize on the
    // target.
    window->answersLayout = c.parentLayout;
    testsupport::Attributes attributes = c.attributes;
    attributes.push_back({"role", "dragcomponent"});
    auto target = Control("target", attributes, c.tag);
    // Without this the target would be refused when it attaches, as the control named "fixed" is
    // in the next test.
    target->answersVariableLimits = true;
    target->size = {50, 40};
    window->Add(target.Get());
    auto handle = Control("handle", {{"role", "dragger"}});
    window->Add(handle.Get());

    auto actor = MakeActor<DragActor>(site);
    ASSERT_EQ(S_OK, actor->ListenTo(target->AsUnknown(), nullptr));
    // The target is only resized and sends the actor nothing of interest, so no listener is added
    // to it. Drags come from the handle alone.
    EXPECT_TRUE(target->listeners.empty());
    ASSERT_EQ(S_OK, actor->ListenTo(handle->AsUnknown(), nullptr));
    // Leaves only the calls made by the drag itself for the comparison.
    log->clear();
    const MouseEvent start{0, 0, kMouseLeft};
    const MouseEvent at{10, 5, kMouseLeft};
    const POINT offset{10, 5};
    actor->DragStarted(handle->AsUnknown(), &start);
    actor->DragMoved(handle->AsUnknown(), &at, &offset);
    // The drag ends where the last move was, and this must not cause a second resize.
    actor->DragEnded(handle->AsUnknown(), &at);
    EXPECT_EQ(c.expected, *log);
    actor->StopListening(handle->AsUnknown());
    actor->StopListening(target->AsUnknown());
  }
}

TEST_F(ActorsTest, ADragActorRefusesMissingOrUnknownRolesAndReportsATargetThatCannotBeSized) {
  auto actor = MakeActor<DragActor>(site);
  auto noRole = Control("plain");
  auto otherRole = Control("other", {{"role", "mover"}});
  EXPECT_EQ(E_INVALIDARG, actor->ListenTo(nullptr, nullptr));
  // A missing role and an unknown one fail quietly. An error is reported only for a component that
  // has the right role but cannot be sized.
  EXPECT_EQ(E_FAIL, actor->ListenTo(noRole->AsUnknown(), nullptr));
  EXPECT_EQ(E_FAIL, actor->ListenTo(otherRole->AsUnknown(), nullptr));
  EXPECT_TRUE(errors->reports.empty());

  auto fixed = Control("fixed", {{"role", "dragcomponent"}});
  EXPECT_EQ(E_FAIL, actor->ListenTo(fixed->AsUnknown(), nullptr));
  ASSERT_EQ(1u, errors->reports.size());
  EXPECT_EQ(
      "The drag handle control cannot attach to an object that does not support IVYNUIVariableSizeConstraints.\n"
      "The drag handle will not be attached to any control.",
      errors->reports[0].message);
}

TEST_F(ActorsTest, ThePageManagerKeepsOneListenerAndTheCurrentPage) {
  auto manager = MakeActor<PageControlManager>();
  auto listener = MakeFake<RecordingPageListener>();
  InterfacePtr<IPageListener> held;
  EXPECT_EQ(E_INVALIDARG, manager->GetPageListener(nullptr));
  // E_FAIL means that no listener is held yet, as opposed to E_INVALIDARG for a null out pointer.
  EXPECT_EQ(E_FAIL, manager->GetPageListener(held.Receive()));
  EXPECT_EQ(E_INVALIDARG, manager->ListenTo(nullptr, nullptr));
  // The error sink is a valid object but no IPageListener, so the manager refuses it, where the
  // base would have accepted it.
  EXPECT_EQ(E_FAIL, manager->ListenTo(errors, nullptr));
  ASSERT_EQ(S_OK, manager->ListenTo(listener, nullptr));
  ASSERT_EQ(S_OK, manager->GetPageListener(held.Receive()));
  EXPECT_EQ(static_cast<IPageListener*>(listener.Get()), held.Get());
  EXPECT_EQ(E_INVALIDARG, manager->StopListening(nullptr));
  // A listener replaced before it leaves takes the new one with it no more.
  auto replaced = MakeFake<RecordingPageListener>();
  ASSERT_EQ(S_OK, manager->ListenTo(replaced, nullptr));
  ASSERT_EQ(S_OK, manager->ListenTo(listener, nullptr));
  EXPECT_EQ(S_OK, manager->StopListening(replaced));
  ASSERT_EQ(S_OK, manager->GetPageListener(held.Receive()));
  EXPECT_EQ(static_cast<IPageListener*>(listener.Get()), held.Get());
  EXPECT_EQ(S_OK, manager->StopListening(listener));
  EXPECT_EQ(E_FAIL, manager->GetPageListener(held.Receive()));

  auto page = Control("page");
  InterfacePtr<IUnknown> current;
  char name[8] = "unset";
  EXPECT_EQ(E_INVALIDARG, manager->GetCurrentPage(nullptr, name, sizeof(name)));
  // No page has been made current yet. The buffer must not be relied on after this failure; the
  // loop below resets it for each case.
  EXPECT_EQ(E_FAIL, manager->GetCurrentPage(current.Receive(), name, sizeof(name)));
  EXPECT_EQ(E_INVALIDARG, manager->SetCurrentPage(nullptr, "Two"));
  EXPECT_EQ(E_INVALIDARG, manager->SetCurrentPage(page->AsUnknown(), nullptr));
  // An empty name is refused just like a null one, so a current page always has a name to show.
  EXPECT_EQ(E_INVALIDARG, manager->SetCurrentPage(page->AsUnknown(), ""));
  ASSERT_EQ(S_OK, manager->SetCurrentPage(page->AsUnknown(), "Two"));

  // At most length - 1 characters and a NUL; no room for the NUL: nothing.
  struct Case {
    long length;
    const char* expected;
  };
  // A length of 3 leaves room for two characters and the NUL, giving "Tw", and 4 is the first that
  // fits "Two" whole. With 0 the buffer keeps "unset", but the call still succeeds and returns the
  // page.
  for (const Case& c : {Case{0, "unset"}, Case{1, ""}, Case{3, "Tw"}, Case{4, "Two"}, Case{8, "Two"}}) {
    std::strcpy(name, "unset");
    ASSERT_EQ(S_OK, manager->GetCurrentPage(current.Receive(), name, c.length));
    EXPECT_STREQ(c.expected, name) << c.length;
    EXPECT_EQ(page->AsUnknown(), current.Get());
  }
  // The name is optional: a caller that wants only the page may pass a null buffer, even with a
  // non-zero length.
  EXPECT_EQ(S_OK, manager->GetCurrentPage(current.Receive(), nullptr, 8));

  // A listener that comes after the page was made current shows it at once.
  EXPECT_TRUE(listener->pages.empty());
  ASSERT_EQ(S_OK, manager->ListenTo(listener, nullptr));
  EXPECT_EQ((std::vector<std::string>{"Two"}), listener->pages);

  // The held listener leaving alone is its window going: the page control
  // of that window is let go with it, and no page is current.
  const auto references = [&] { return testsupport::ReferencesTo(page->AsUnknown()); };
  // The test's own pointers, current among them, are counted both before and after, so the drop of
  // exactly one is the reference the manager held.
  const ULONG whileCurrent = references();
  ASSERT_EQ(S_OK, manager->StopListening(listener));
  EXPECT_EQ(whileCurrent - 1, references());
  EXPECT_EQ(E_FAIL, manager->GetCurrentPage(current.Receive(), name, sizeof(name)));
}

// The page name is "PageItem" without its ampersands; a default page becomes
// current and shows when its actor attaches, the others when activated.
TEST_F(ActorsTest, PageActorsShowTheirPageThroughTheManagersListener) {
  auto manager = MakeActor<PageControlManager>();
  // The page actors find the manager through the site, so it has to be provided before any of them
  // attaches.
  site->Provide(CLSID_PageControlManager, static_cast<IActor*>(manager.Get()));
  auto listener = MakeFake<RecordingPageListener>();
  ASSERT_EQ(S_OK, manager->ListenTo(listener, nullptr));

  auto first = Control("first", {{"PageItem", "&Settings"}});
  // Every ampersand goes, the doubled ones too, so "A&b&&out" becomes "About" and not "Ab&out".
  auto second = Control("second", {{"PageItem", "A&b&&out"}, {"PageDefault", "true"}});
  auto unnamed = Control("unnamed");
  auto firstActor = MakeActor<PageControlActor>(site);
  auto secondActor = MakeActor<PageControlActor>(site);
  auto unnamedActor = MakeActor<PageControlActor>(site);
  ASSERT_EQ(S_OK, firstActor->ListenTo(first->AsUnknown(), nullptr));
  EXPECT_TRUE(listener->pages.empty());
  ASSERT_EQ(S_OK, secondActor->ListenTo(second->AsUnknown(), nullptr));
  EXPECT_EQ((std::vector<std::string>{"About"}), listener->pages);
  InterfacePtr<IUnknown> current;
  char name[16] = "";
  // Attaching the default page also made it current, under the stripped name, without any
  // activation.
  ASSERT_EQ(S_OK, manager->GetCurrentPage(current.Receive(), name, sizeof(name)));
  EXPECT_STREQ("About", name);
  EXPECT_EQ(second->AsUnknown(), current.Get());
  // An item without a page name could never show a page: reported once.
  ASSERT_EQ(S_OK, unnamedActor->ListenTo(unnamed->AsUnknown(), nullptr));
  EXPECT_EQ(errors->Messages(), std::vector<std::string>{"control pushbutton is missing required attribute: PageItem"});
  // Removes the report about the missing attribute, so the check after the activations sees only
  // new errors.
  errors->reports.clear();

  first->Activate();
  unnamed->Activate();  // no page name: nothing to show
  second->Activate();
  // "About" came from attaching the default page, "Settings" from the first activation and the
  // last "About" from the third. The unnamed control adds neither a page nor an error.
  EXPECT_EQ((std::vector<std::string>{"About", "Settings", "About"}), listener->pages);
  EXPECT_TRUE(errors->reports.empty());

  // A name no page has is the layout's mistake: reported with the element,
  // and the page shown stays.
  auto lost = Control("lost", {{"PageItem", "Nowhere"}});
  auto lostActor = MakeActor<PageControlActor>(site);
  ASSERT_EQ(S_OK, lostActor->ListenTo(lost->AsUnknown(), nullptr));
  // The listener answers E_FAIL for "Nowhere". The actor turns that into the report checked below,
  // while the list of pages shown stays unchanged.
  lost->Activate();
  EXPECT_EQ((std::vector<std::string>{"About", "Settings", "About"}), listener->pages);
  EXPECT_EQ(errors->Messages(),
            std::vector<std::string>{"control pushbutton has incorrect or invalid value for PageItem"});
  lostActor->StopListening(lost->AsUnknown());

  EXPECT_EQ(S_OK, firstActor->StopListening(first->AsUnknown()));
  EXPECT_TRUE(first->listeners.empty());
  EXPECT_EQ(E_FAIL, firstActor->Activated(nullptr));  // the page object is gone
  secondActor->StopListening(second->AsUnknown());
  unnamedActor->StopListening(unnamed->AsUnknown());
}

TEST_F(ActorsTest, ASkinSwitchNeedsBothAttributesAndStartsTheHelperWithTheFileOnly) {
  auto helper = MakeFake<RecordingSwitch>();
  site->Provide(CLSID_SkinSwitchHelper, helper);
  auto actor = MakeActor<SkinSwitchActor>(site);
  auto fileOnly = Control("fileOnly", {{"xmlfilename", "other.xml"}});
  auto layoutOnly = Control("layoutOnly", {{"layoutdefinition", "primarylayout"}});
  // Either attribute alone is not enough, and the refusal comes before a listener is added.
  EXPECT_EQ(E_FAIL, actor->ListenTo(fileOnly->AsUnknown(), nullptr));
  EXPECT_EQ(E_FAIL, actor->ListenTo(layoutOnly->AsUnknown(), nullptr));
  EXPECT_TRUE(fileOnly->listeners.empty());

  auto button = Control("button", {{"xmlfilename", "skins\\dark.xml"}, {"layoutdefinition", "compact"}});
  ASSERT_EQ(S_OK, actor->ListenTo(button->AsUnknown(), nullptr));
  button->Activate();
  // "no parent" means the helper was given a null container. The value "compact" appears nowhere:
  // layoutdefinition must be present, but its value is not passed on.
  EXPECT_EQ((std::vector<std::string>{"no parent skins\\dark.xml"}), helper->starts);
  actor->StopListening(button->AsUnknown());
}
