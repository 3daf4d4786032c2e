/*
 * Checks that a site opened for a window leads to a focus manager whose listeners hear that window
 * alone, while the paint service and component container reached through it are the application's
 * own. The fixture opens the services, builds the sites over them and creates two windows with one
 * widget each, all writing to one shared log. Tests register listeners through a site, send window
 * messages and read back the log. The last test leaves the fixture aside and compares the scopes
 * of nested windows made by a host's builder.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "services/ApplicationServices.h"
#include "HostTestSupport.h"
#include "LayoutParser.h"
#include "windowing/WindowSites.h"
#include "WindowingFixtures.h"
#include "windowing/WindowingServices.h"
#include "core/components/SiteLookups.h"
#include "input/WindowScopes.h"
#include "core/containers/ContainerChildren.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/FocusManager.h"
#include "interfaces/HostServices.h"
#include "interfaces/KeyHandler.h"
#include "interfaces/PaintService.h"

namespace {

using hosttest::Log;
using hosttest::TestWindow;
using hosttest::Widget;

// A key handler and focus-manager client that logs "<name> key <code>",
// "<name> focus" and "<name> activated <flag>".
class Listener final : public MultiInterfaceObject<IKeyHandler, IFocusManagerClient> {
 public:
  HRESULT STDMETHODCALLTYPE HandleKey(const KeyEvent* key) override {
    log->push_back(name + " key " + std::to_string(key->code));
    // Failing leaves the key unhandled, so the tests can expect the application's listener to log
    // the same key after this one.
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE FocusChanged(long) override {
    log->push_back(name + " focus");
    return S_OK;
  }
  // Logs nothing, so a key line in the log can only come from HandleKey.
  HRESULT STDMETHODCALLTYPE Key(ULONG) override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE Activated(long flag) override {
    log->push_back(name + " activated " + std::to_string(flag));
    return S_OK;
  }
  std::string name;
  // Must be set before the listener is registered, as the logging methods use it unchecked.
  Log* log = nullptr;
};

struct WindowSitesTest : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(S_OK, MakeObject(services));
    ASSERT_EQ(S_OK, services->Open());
    sites = std::make_unique<WindowSites>(std::make_shared<ObjectRouter>(),
                                          static_cast<IHostServices*>(services.Get()));
    for (auto* window : {&first, &second}) {
      *window = InterfacePtr<TestWindow>::Adopt(TestWindow::Create(&log));
    }
    // The names start with "in-" so that a widget's own lines, such as "in-first.takefocus", do
    // not match the "first " prefix that Heard looks for.
    firstWidget = Widget::Add(first.Get(), "in-first", {10, 10, 50, 50}, &log);
    secondWidget = Widget::Add(second.Get(), "in-second", {10, 10, 50, 50}, &log);
  }
  // Takes things down in reverse: the windows drop their widgets first, then the sites go while
  // the services they were built over are still open, and the services close last.
  void TearDown() override {
    first->RemoveAll();
    second->RemoveAll();
    sites.reset();
    services->Close();
  }

  // A listener registered with the focus manager reached through `site`.
  InterfacePtr<Listener> Listen(IUnknown* site, const std::string& name) {
    InterfacePtr<IFocusManager> focus;
    // Asks for the host services as this site sees them and takes their focus manager interface,
    // so the site passed in decides which manager the listener joins.
    EXPECT_EQ(S_OK, CreateSiteObject(site, IID_IHostServices, focus.Receive()));
    InterfacePtr<Listener> listener;
    MakeObject(listener);
    listener->name = name;
    listener->log = &log;
    // A function that returns a value cannot use ASSERT, so a failed lookup is recorded above and
    // this check keeps the null manager from being called.
    if (focus.IsSet()) {
      EXPECT_EQ(S_OK, focus->AddKeyHandler(static_cast<IKeyHandler*>(listener.Get())));
      EXPECT_EQ(S_OK, focus->AddClient(listener.Get()));
    }
    return listener;
  }

  // What the listeners heard (not the components) since the log was cleared.
  Log Heard() const {
    Log heard;
    for (const std::string& line : log) {
      for (const char* name : {"first ", "second ", "application "}) {
        // Matches at the start of the line only: "first key 75" is kept, while
        // "in-first.takefocus" and "window.activated 1" are dropped. No name begins with another,
        // so a line is taken at most once.
        if (line.rfind(name, 0) == 0) heard.push_back(line);
      }
    }
    return heard;
  }
  Log Press(HWND window, WPARAM key) {
    log.clear();
    // SendMessage returns only after the window procedure has run, so the log is complete when it
    // is read. The last argument is a repeat count of one.
    SendMessageA(window, WM_KEYDOWN, key, 1);
    return Heard();
  }

  // Declared first so that it is destroyed last, since the windows and widgets keep its address.
  Log log;
  InterfacePtr<ApplicationServices> services;
  std::unique_ptr<WindowSites> sites;
  InterfacePtr<TestWindow> first;
  InterfacePtr<TestWindow> second;
  // Borrowed pointers: the parent window holds each widget, so they are good only until TearDown
  // empties the windows.
  Widget* firstWidget = nullptr;
  Widget* secondWidget = nullptr;
};

// A popup menu's shortcut keys are a key handler registered through its
// site: it must hear the keys typed in its own window only.
TEST_F(WindowSitesTest, ListenersOfAWindowsComponentsHearThatWindowOnly) {
  InterfacePtr<IUnknown> firstSite;
  InterfacePtr<IUnknown> secondSite;
  InterfacePtr<IUnknown> componentSite;
  ASSERT_EQ(S_OK, sites->OpenWindow(first->Unknown(), firstSite.Receive()));
  ASSERT_EQ(S_OK, sites->OpenWindow(second->Unknown(), secondSite.Receive()));
  // A component built inside the first window gets a site bound to it.
  ASSERT_EQ(S_OK, sites->SiteUnder(firstWidget->Unknown(), componentSite.Receive()));
  const auto inFirst = Listen(componentSite.Get(), "first");
  const auto inSecond = Listen(secondSite.Get(), "second");
  // Registered with the application's services: every window.
  InterfacePtr<Listener> everywhere;
  MakeObject(everywhere);
  everywhere->name = "application";
  everywhere->log = &log;
  InterfacePtr<IFocusManager> application;
  // Queried from the services directly rather than through a site, which gives the manager that
  // hears every window. The listener is added as a key handler only, so it logs no focus or
  // activation lines.
  ASSERT_EQ(S_OK, application.QueryFrom(static_cast<IHostServices*>(services.Get())));
  application->AddKeyHandler(static_cast<IKeyHandler*>(everywhere.Get()));

  // 'K' is 75 in decimal, as the listener prints it. The whole log is compared, so the order
  // counts too: the window's own listener first, then the application's.
  EXPECT_EQ(Press(first->Window(), 'K'), (Log{"first key 75", "application key 75"}));
  EXPECT_EQ(Press(second->Window(), 'K'), (Log{"second key 75", "application key 75"}));

  log.clear();
  InterfacePtr<IFocusManager> focus;
  ASSERT_EQ(S_OK, CreateSiteObject(componentSite.Get(), IID_IFocusManager, focus.Receive()));
  // The manager is reached from the first window but the widget lies in the second, and it is the
  // second window's listener that must be told.
  ASSERT_EQ(S_OK, focus->SetFocus(secondWidget->Unknown()));  // the focus of the component's window
  EXPECT_NE(std::find(log.begin(), log.end(), "second focus"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "first focus"), log.end());
  log.clear();
  // WA_ACTIVE is 1, hence the "activated 1" looked for. The search is for whole lines anywhere in
  // the log, because the window itself logs its activation as well.
  SendMessageA(first->Window(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_NE(std::find(log.begin(), log.end(), "first activated 1"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "second activated 1"), log.end());

  // Taken off again, a listener hears nothing more.
  ASSERT_EQ(S_OK, focus->RemoveKeyHandler(static_cast<IKeyHandler*>(inFirst.Get())));
  EXPECT_EQ(Press(first->Window(), 'K'), (Log{"application key 75"}));
  application->RemoveKeyHandler(static_cast<IKeyHandler*>(everywhere.Get()));
}

TEST_F(WindowSitesTest, AWindowsSiteAnswersEveryOtherServiceWithTheApplicationsOwn) {
  InterfacePtr<IUnknown> site;
  ASSERT_EQ(S_OK, sites->OpenWindow(first->Unknown(), site.Receive()));
  InterfacePtr<IPaintService> paint;
  InterfacePtr<IPaintService> applicationPaint;
  ASSERT_EQ(S_OK, CreateSiteObject(site.Get(), IID_IHostServices, paint.Receive()));
  ASSERT_EQ(S_OK, applicationPaint.QueryFrom(static_cast<IHostServices*>(services.Get())));
  // Compares raw interface pointers, so a wrapper or a second instance of the service would fail
  // here even if it behaved the same.
  EXPECT_EQ(paint.Get(), applicationPaint.Get());
  InterfacePtr<IComponentContainer> root;
  ASSERT_EQ(S_OK, CreateSiteObject(site.Get(), IID_IHostServices, root.Receive()));
  EXPECT_EQ(root.Get(), static_cast<IComponentContainer*>(services.Get()));

  // Outside every window there is no window site to give.
  auto* outside = testsupport::FakeContainer::Create();
  InterfacePtr<IUnknown> none;
  // S_FALSE counts as success for SUCCEEDED, so a caller has to look at the exact code or at the
  // pointer, which stays empty.
  EXPECT_EQ(S_FALSE, sites->SiteUnder(outside->AsUnknown(), none.Receive()));
  EXPECT_FALSE(none.IsSet());
  outside->Release();
}

// The builder opens a scope for each window it builds: windows nested in
// one another each get their own, and what is built inside a window belongs
// to that window's.
TEST(WindowSitesBuilding, EachBuiltWindowHasAScopeOfItsOwn) {
  hosttest::RecordedReports reports;
  hosttest::PluginRecord record;
  // Declared after the reports and the record so that it is destroyed before them.
  Host host;
  ASSERT_EQ(S_OK, host.Start(hosttest::TestConfiguration()));
  InterfacePtr<IComponentBuilder> builder;
  ASSERT_EQ(S_OK, CreateSiteObject(host.ApplicationSite(), CLSID_ComponentBuilder, builder.Receive()));
  InterfacePtr<LayoutDocument> document;
  std::string error;
  ASSERT_EQ(S_OK, ParseLayoutText("<layouts xmlns:t=\"" + hosttest::TestNamespace() +
                                      "\"><layoutdefinition name=\"main\"><t:recorder id='outer'>"
                                      "<t:recorder id='inner'/></t:recorder></layoutdefinition></layouts>",
                                  document, error))
      << error;
  LayoutElement* main = FindLayoutDefinition(document->Root(), "main");
  ASSERT_NE(main, nullptr);
  InterfacePtr<IUnknown> outer;
  ASSERT_EQ(S_OK, builder->Build(host.Services(), main, outer.Receive()));
  InterfacePtr<IComponentContainer> children;
  InterfacePtr<IUnknown> inner;
  ASSERT_EQ(S_OK, children.QueryFrom(outer.Get()));
  // Build hands back only the outermost window, so the nested one is fetched as its first child.
  ASSERT_EQ(S_OK, children->GetAt(0, inner.Receive()));

  const auto outerScope = WindowScopes::Instance().Find(outer.Get());
  const auto innerScope = WindowScopes::Instance().Find(inner.Get());
  // Both are checked for presence because the inequality below would also hold if just one scope
  // were missing.
  EXPECT_TRUE(outerScope);
  EXPECT_TRUE(innerScope);
  EXPECT_NE(outerScope, innerScope);
  RemoveChild(host.Services(), outer.Get());
}

}  // namespace
