/*
 * Navigates a browser control and follows it by what a listener hears. The fixture puts the staged
 * bin folder on the DLL search path before a control is built, and Make attaches the recorder once
 * the control exists, so the recordings start with the test's own calls. The tests cover a
 * completed navigation, one stopped from inside the listener, and two controls of which one is
 * closed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeObject.h"
#include "HostedLayout.h"
#include "TestStage.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/Events.h"
#include "interfaces/ExtendedFaces.h"
#include "interfaces/NativeWindow.h"

namespace {

// Records what it hears; calls Stop in BeforeNavigate when asked to.
class NavigationRecorder final : public MultiInterfaceObject<IHtmlWindowListener> {
 public:
  std::vector<std::string> heard;
  bool stop = false;
  // The address is recorded before Stop is called, so a cancelled navigation still leaves its
  // entry. The return value is S_OK either way: the cancelling is done by Stop, called back into
  // the window that is notifying.
  HRESULT STDMETHODCALLTYPE BeforeNavigate(IUnknown* window, const char* url) override {
    heard.push_back(std::string("before ") + url);
    if (stop) FaceOf<IHtmlWindow>(window)->Stop();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE NavigateComplete(IUnknown*) override {
    heard.push_back("complete");
    return S_OK;
  }
};

class NativeHtmlWindowTest : public gridtest::HostedLayout {
 protected:
  // The browser lies beside the host program.
  void SetUp() override { SetDllDirectoryA(testsupport::StagedFolder("bin").c_str()); }
  // The search path belongs to the whole process, so it is set back to the default for the tests
  // that follow.
  void TearDown() override { SetDllDirectoryA(nullptr); }

  // Gives an unset pointer when the build fails or the component is no browser control. Callers
  // assert on it before they navigate.
  InterfacePtr<IHtmlWindow> Make(const std::string& xml) {
    const auto built = Build(xml);
    const auto html = FaceOf<IHtmlWindow>(built.Get());
    if (html.IsSet()) FaceOf<IEventSource>(html.Get())->AddListener(recorder_);
    return html;
  }

  testsupport::FakeRef<NavigationRecorder> recorder_ = testsupport::MakeFake<NavigationRecorder>();
};

TEST_F(NativeHtmlWindowTest, NavigatingTellsTheListenersBeforeAndAfter) {
  const auto html = Make(R"(<o:nativehtmlwindow left="0" top="0" width="300" height="200" border="yes"
                              url="http://example.invalid/start"/>)");
  ASSERT_TRUE(html.IsSet()) << Reports();
  ASSERT_EQ(html->Navigate("http://example.invalid/next"), S_OK);
  // Compared before the calls below, so the list holds just this navigation: the address first,
  // then the completion.
  EXPECT_EQ(recorder_->heard, (std::vector<std::string>{"before http://example.invalid/next", "complete"}));
  EXPECT_EQ(html->Navigate(""), E_FAIL);
  EXPECT_EQ(html->Navigate(nullptr), E_FAIL);
  EXPECT_EQ(html->Refresh(), S_OK);
}

TEST_F(NativeHtmlWindowTest, AListenerThatStopsCancelsTheNavigation) {
  const auto html = Make(R"(<o:nativehtmlwindow left="0" top="0" width="300" height="200"/>)");
  ASSERT_TRUE(html.IsSet()) << Reports();
  recorder_->stop = true;
  // Stopping inside BeforeNavigate makes Navigate itself return E_ABORT, and no completion
  // follows.
  EXPECT_EQ(html->Navigate("http://example.invalid/blocked"), E_ABORT);
  EXPECT_EQ(recorder_->heard, (std::vector<std::string>{"before http://example.invalid/blocked"}));
}

TEST_F(NativeHtmlWindowTest, ClosingOneWindowLeavesTheOtherItsBrowser) {
  // Build hands back the first of the two elements. The unknown border word of the second is
  // reported but does not keep its window from being built.
  InterfacePtr<IUnknown> first = Build(R"(<o:nativehtmlwindow id="one" left="0" top="0" width="300" height="100"/>
                              <o:nativehtmlwindow id="two" left="0" top="100" width="300" height="100" border="maybe"/>)");
  ASSERT_TRUE(first.IsSet()) << Reports();
  EXPECT_NE(Reports().find("Border option not recognized maybe"), std::string::npos) << Reports();
  InterfacePtr<IComponentContainer> parent;
  // Find searches below the component it is given and "two" is a sibling, so the search has to
  // start from the common parent.
  FaceOf<IOstrelComponent>(first.Get())->GetParent(parent.Receive());
  ASSERT_TRUE(parent.IsSet());
  const InterfacePtr<IUnknown> second = Find<IUnknown>(FaceOf<IUnknown>(parent.Get()).Get(), "two");
  ASSERT_TRUE(second.IsSet());
  // The first window goes with its component.
  ASSERT_EQ(parent->RemoveFirst(), S_OK);
  // The handle is read while the test still holds a reference. After the container has let go, the
  // Release below drops that one, and the window must be gone with it.
  const HWND firstWindow = FaceOf<INativeWindow>(first.Get())->GetWindow();
  first.Release();
  EXPECT_FALSE(IsWindow(firstWindow));
  // GetModuleHandle neither loads a module nor adds a reference, so a result here means that
  // closing the first window did not unload the browser the second one needs.
  ASSERT_NE(GetModuleHandleA("quillpane.dll"), nullptr);
  const auto html = FaceOf<IHtmlWindow>(second.Get());
  FaceOf<IEventSource>(html.Get())->AddListener(recorder_);
  EXPECT_EQ(html->Navigate("http://example.invalid/still"), S_OK);
  EXPECT_EQ(recorder_->heard.size(), 2u);
}

}  // namespace
