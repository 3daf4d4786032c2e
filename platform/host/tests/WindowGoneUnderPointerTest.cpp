// Windows of the control library that go while the pointer rests on them or
// a control of theirs holds the mouse: a dialog closed by a key, a window
// destroyed, a window its owner let go of without taking it down. The host
// lets go of every component of such a window and never calls into one
// again, in its other windows nor once its plug-ins are unloaded.
#include <gtest/gtest.h>

#include <string>

#include "HostTestSupport.h"
#include "LayoutElement.h"
#include "LayoutParser.h"
#include "FakeObject.h"
#include "MessagePump.h"
#include "RecordingErrorSink.h"
#include "core/windows/ComponentPlacement.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/NativeWindow.h"
#include "routing/RoutedWindows.h"
#include "windows/HostedWindow.h"

namespace {

// A built window with one edit field (which takes the mouse on a press).
struct EditWindow {
  InterfacePtr<LayoutDocument> document;
  InterfacePtr<IUnknown> window;
  InterfacePtr<IUnknown> edit;
  HWND handle = nullptr;
  LPARAM inside = 0;  // a point of the edit field, in the window's client area
};

class WindowGoneUnderPointerTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(
        hosttest::StartBuildingHost(host, hosttest::ControlsTestConfiguration(), builder, errors));
  }
  void TearDown() override { host.Shutdown(); }

  void Build(EditWindow& built) {
    const std::string text = std::string("<layouts xmlns='") + kOstrelNamespace +
                             "'><layoutdefinition name='main'><window width='300' height='150'>"
                             "<staticlayout width='300' height='150'>"
                             "<edittext id='edit' left='20' top='20' width='120' height='24'/>"
                             "</staticlayout></window></layoutdefinition></layouts>";
    std::string error;
    ASSERT_EQ(S_OK, ParseLayoutText(text, built.document, error)) << error;
    ASSERT_EQ(S_OK, builder->Build(host.Services(), FindLayoutDefinition(built.document->Root(), "main"),
                                   built.window.Receive()));
    InterfacePtr<INativeWindow> native;
    ASSERT_EQ(S_OK, native.QueryFrom(built.window.Get()));
    built.handle = native->GetWindow();
    built.edit = hosttest::BuiltById(built.document->Root(), "edit");
    HWND holder = nullptr;
    RECT bounds{};
    ASSERT_TRUE(LocateInHostWindow(built.edit.Get(), &holder, &bounds));
    ASSERT_EQ(built.handle, holder);
    built.inside = MAKELPARAM(bounds.left + 5, bounds.top + 5);
  }

  testsupport::FakeRef<testsupport::RecordingErrorSink> errors =
      testsupport::MakeFake<testsupport::RecordingErrorSink>();
  hosttest::RecordedReports reports;
  Host host;
  InterfacePtr<IComponentBuilder> builder;
};

}  // namespace

// The field pressed in the first window holds the mouse when the window
// goes; the user's next click, in the other window, must reach that
// window's field (and focus it), not the field that went.
TEST_F(WindowGoneUnderPointerTest, AWindowThatGoesWhileItsFieldHoldsTheMouseLetsTheMouseGo) {
  const struct {
    const char* name;
    void (*takeDown)(HWND);
  } cases[] = {
      {"closed, as by a key", [](HWND window) { PostMessageA(window, WM_CLOSE, 0, 0); }},
      {"destroyed", [](HWND window) { DestroyWindow(window); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EditWindow going;
    EditWindow staying;
    ASSERT_NO_FATAL_FAILURE(Build(going));
    ASSERT_NO_FATAL_FAILURE(Build(staying));
    SendMessageA(going.handle, WM_MOUSEMOVE, 0, going.inside);
    SendMessageA(going.handle, WM_LBUTTONDOWN, MK_LBUTTON, going.inside);
    c.takeDown(going.handle);
    EXPECT_TRUE(testsupport::PumpMessagesUntil([&] { return !IsWindow(going.handle); }, 5000));

    SendMessageA(staying.handle, WM_MOUSEMOVE, 0, staying.inside);
    SendMessageA(staying.handle, WM_LBUTTONDOWN, MK_LBUTTON, staying.inside);
    SendMessageA(staying.handle, WM_LBUTTONUP, 0, staying.inside);
    FocusState* focus = HostedWindow::FocusOf(staying.handle);
    ASSERT_NE(nullptr, focus);
    EXPECT_TRUE(SameComponent(focus->Focused(), staying.edit.Get()));
    PostMessageA(staying.handle, WM_CLOSE, 0, 0);
    EXPECT_TRUE(testsupport::PumpMessagesUntil([&] { return !IsWindow(staying.handle); }, 5000));
  }
}

// The window's owner lets go of it without taking it down (it stays on
// screen, its components holding one another) while the pointer rests on
// its field; then the host ends and its plug-ins unload. The window must no
// longer be routed to components whose code is gone: the pointer passing
// over it again, or the process ending, would run that code.
TEST_F(WindowGoneUnderPointerTest, AWindowLeftOpenUnderThePointerIsLetGoWhenTheHostEnds) {
  EditWindow left;
  ASSERT_NO_FATAL_FAILURE(Build(left));
  SendMessageA(left.handle, WM_MOUSEMOVE, 0, left.inside);
  host.Services()->RemoveAll();
  left.window.Release();
  left.edit.Release();
  left.document.Release();
  testsupport::PumpMessagesUntil([] { return false; }, 100);
  host.Shutdown();

  ASSERT_FALSE(RoutedWindows::Instance().IsRouted(left.handle));
  SendMessageA(left.handle, WM_MOUSEMOVE, 0, left.inside);
  DestroyWindow(left.handle);
}
