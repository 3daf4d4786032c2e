/*
 * Checks how a button's context is shown as a popup window: built on demand, placed under the
 * button, and closed again by what happens to the owner window. The fixture binds a context to a
 * recording builder and a root container, then the tests append elements to the context and pass
 * it to ShowContext together with a button on a real host window. The builder's records tell what
 * was built and under which parent. Messages sent straight to the owner, the popup's visibility
 * and the log shared by host and button tell how it closes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComSupport.h"
#include "building/ComponentBuilder.h"
#include "building/ContextComponent.h"
#include "FakeObject.h"
#include "TestElements.h"
#include "TopWindowDouble.h"
#include "StagedBroker.h"
#include "windowing/WindowButtonService.h"
#include "WindowingFixtures.h"
#include "core/attributes/ElementNames.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/NativeWindow.h"
#include "interfaces/Plugin.h"
#include "interfaces/WindowFace.h"

namespace {

using testsupport::MakeFake;

// Builds a popup window (a real hidden top-level window that logs its
// showings) for any element, logging "<local name>" and the parent.
class PopupBuilder final : public MultiInterfaceObject<IComponentBuilder> {
 public:
  // Build is the one entry that makes anything; the other three refuse.
  HRESULT STDMETHODCALLTYPE BuildBefore(IUnknown*, IComponentContainer*, IKSOXmlElement*, IUnknown**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Build(IComponentContainer* parent, IKSOXmlElement* element, IUnknown** out) override {
    built.push_back(FrameworkLocalName(element));
    parents.push_back(parent);
    // Kept in a member so that tests can reach the handle after the call. Another Build would
    // replace it, while `built` and `parents` gain an entry per call.
    window = MakeFake<testsupport::TopWindowDouble>();
    return HandOut(static_cast<IUnknown*>(window), out);
  }
  HRESULT STDMETHODCALLTYPE BuildChildren(IComponentContainer*, IKSOXmlElement*, IUnknown**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE BuildChildrenWithSite(IComponentContainer*, IKSOXmlElement*,
                                                  IKSOObjectFactory*) override {
    return E_NOTIMPL;
  }

  std::vector<std::string> built;
  std::vector<IComponentContainer*> parents;
  // Null until Build has run, so tests ask for its handle only after a ShowContext that succeeded.
  testsupport::FakeRef<testsupport::TopWindowDouble> window{nullptr};
};

// Names the element as namespace, colon, local name; the builder logs the local part alone.
testsupport::ElementRef Element(const char* local) {
  return testsupport::Element(std::string(kOstrelNamespace) + ":" + local);
}

struct WindowButtonServiceTest : ::testing::Test {
  void SetUp() override {
    testsupport::UseStagedBroker();
    host = InterfacePtr<hosttest::TestWindow>::Adopt(hosttest::TestWindow::Create(&log));
    // Moves the host off the screen's origin, so client and screen coordinates differ and a popup
    // placed without conversion would be noticed.
    SetWindowPos(host->Window(), nullptr, 100, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    button = hosttest::Widget::Add(host.Get(), "button", RECT{20, 30, 60, 44}, &log);
    ASSERT_EQ(MakeObject(context), S_OK);
    ASSERT_EQ(MakeObject(service), S_OK);
    context->Bind(builder.Get(), root);
  }
  void TearDown() override {
    // The context was bound to `root`, so it shuts down before the fixture gives up its reference.
    context->Shutdown();
    root->Release();
  }

  // The elements the context holds.
  InterfacePtr<IComponentContainer> Held() {
    InterfacePtr<IComponentContainer> held;
    held.QueryFrom(static_cast<AggregatableObject*>(context.Get()));
    return held;
  }

  // Declared ahead of `host`, which holds its address, so it is destroyed after it.
  hosttest::Log log;
  InterfacePtr<hosttest::TestWindow> host;
  hosttest::Widget* button = nullptr;
  testsupport::FakeRef<PopupBuilder> builder = MakeFake<PopupBuilder>();
  testsupport::FakeContainer* root = testsupport::FakeContainer::Create();
  InterfacePtr<ContextComponent> context;
  InterfacePtr<WindowButtonService> service;
};

TEST_F(WindowButtonServiceTest, BuildsThePopupOnceUnderTheRootAndShowsItBelowTheButton) {
  ASSERT_EQ(Held()->Append(Element("popupwindow")), S_OK);
  IUnknown* shown = static_cast<AggregatableObject*>(context.Get());
  ASSERT_EQ(service->ShowContext(shown, button->Unknown()), S_OK);
  ASSERT_EQ(service->ShowContext(shown, button->Unknown()), S_OK);  // closes it
  ASSERT_EQ(service->ShowContext(shown, button->Unknown()), S_OK);
  // Three calls leave one entry: the third shows the window that the first had built.
  EXPECT_EQ(builder->built, std::vector<std::string>{"popupwindow"});
  EXPECT_EQ(builder->parents, std::vector<IComponentContainer*>{root});
  EXPECT_TRUE(IsWindowVisible(builder->window->GetWindow()));

  // The button's rectangle is 20, 30 to 60, 44, so this is its bottom left corner, converted
  // because GetWindowRect answers in screen coordinates.
  POINT below{20, 44};
  ClientToScreen(host->Window(), &below);
  RECT placed{};
  GetWindowRect(builder->window->GetWindow(), &placed);
  EXPECT_EQ(placed.left, below.x);
  EXPECT_EQ(placed.top, below.y);
}

// The popup closes as a drop-down list does, and is owned by the button's
// window so that it stays above it and goes with it.
TEST_F(WindowButtonServiceTest, ThePopupIsOwnedAndClosesOnEscapeASecondPressAndAPressOrDeactivationOfItsOwner) {
  ASSERT_EQ(Held()->Append(Element("popupwindow")), S_OK);
  IUnknown* shown = static_cast<AggregatableObject*>(context.Get());
  const HWND owner = host->Window();
  SetActiveWindow(owner);
  // Toggles: with the popup already visible, the same call hides it.
  auto open = [&] {
    EXPECT_EQ(service->ShowContext(shown, button->Unknown()), S_OK);
    return builder->window->GetWindow();
  };
  const HWND popup = open();
  EXPECT_TRUE(IsWindowVisible(popup));
  EXPECT_EQ(GetWindow(popup, GW_OWNER), owner);
  EXPECT_NE(GetActiveWindow(), popup);  // the keys stay with the owner

  // Escape in the owner closes it and goes no further.
  log.clear();
  SendMessageA(owner, WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_FALSE(IsWindowVisible(popup));
  // The same key reaches the log at the end of this test, when no popup is open, so an empty log
  // here means it was held back.
  EXPECT_TRUE(log.empty());
  // A second press of the button.
  open();
  open();
  EXPECT_FALSE(IsWindowVisible(popup));
  // A press on the button leaves it to the button's release; a press
  // elsewhere in the owner closes it.
  open();
  // The point 30, 35 lies inside the button; 150, 10 further down lies right of it and above it.
  SendMessageA(owner, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 35));
  SendMessageA(owner, WM_LBUTTONUP, 0, MAKELPARAM(30, 35));
  EXPECT_TRUE(IsWindowVisible(popup));
  SendMessageA(owner, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 10));
  EXPECT_FALSE(IsWindowVisible(popup));
  // The owner loses the activation.
  open();
  SendMessageA(owner, WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_FALSE(IsWindowVisible(popup));
  // Escape with nothing open is the window's as before.
  log.clear();
  SendMessageA(owner, WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_FALSE(log.empty());
}

TEST_F(WindowButtonServiceTest, AContextWithoutAPopupWindowOrNotTheHostsFails) {
  ASSERT_EQ(Held()->Append(Element("window")), S_OK);
  IUnknown* shown = static_cast<AggregatableObject*>(context.Get());
  // The context holds an element, but not a popupwindow, so the call fails before the builder is
  // asked.
  EXPECT_EQ(service->ShowContext(shown, button->Unknown()), E_FAIL);
  EXPECT_TRUE(builder->built.empty());
  EXPECT_EQ(service->ShowContext(button->Unknown(), button->Unknown()), E_FAIL);
  EXPECT_EQ(service->ShowContext(nullptr, button->Unknown()), E_INVALIDARG);
  EXPECT_EQ(service->ShowContext(shown, nullptr), E_INVALIDARG);
  EXPECT_TRUE(IsContextTag(std::string(kOstrelNamespace) + ":context"));
  // A longer name that merely starts with "context" must not match.
  EXPECT_FALSE(IsContextTag(std::string(kOstrelNamespace) + ":contextmenu"));
}

TEST_F(WindowButtonServiceTest, TheBuilderMakesTheHostsContextForItsElement) {
  InterfacePtr<ComponentBuilder> componentBuilder;
  ASSERT_EQ(MakeObject(componentBuilder), S_OK);
  // The root alone is enough to build a context element, and Build accepts a null parent for it.
  componentBuilder->Configure(nullptr, nullptr, root, nullptr);
  auto element = Element("context");
  InterfacePtr<IUnknown> built;
  ASSERT_EQ(componentBuilder->Build(nullptr, element.Get(), built.Receive()), S_OK);
  InterfacePtr<IHostContext> hosted;
  InterfacePtr<IComponentContainer> elements;
  EXPECT_EQ(hosted.QueryFrom(built.Get()), S_OK);
  EXPECT_EQ(elements.QueryFrom(built.Get()), S_OK);
  // Without its popup window the built context shows nothing.
  EXPECT_EQ(service->ShowContext(built.Get(), button->Unknown()), E_FAIL);
}

}  // namespace
