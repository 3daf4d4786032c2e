// The demo product ends with its primary window, as the encoder's product
// does with its main window: on the real host with layouts/meters.xml, whose
// audio gain window only hides when closed.
#include <gtest/gtest.h>

#include <windows.h>

#include "DemoProductHost.h"
#include "core/com/FaceOf.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/HostServices.h"
#include "kestrin/ProductFaces.h"

namespace {

// Runs the GUI thread's messages for at most `limitMs`, until the host is
// told to quit (the last window's unlock); true once it is.
bool PumpUntilQuit(DWORD limitMs) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start <= limitMs) {
    MSG message;
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      continue;
    }
    if (message.message == WM_QUIT) return true;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return false;
}

long RootWindowCount(IKSOObjectFactory* factory) {
  InterfacePtr<IUnknown> services;
  if (FAILED(factory->CreateInstance(IID_IHostServices, services.Receive()))) return -1;
  const auto root = FaceOf<IComponentContainer>(services.Get());
  return root.IsSet() ? root->GetCount() : -1;
}

TEST(DemoProductEnd, ClosingThePrimaryWindowClosesTheWindowsOpenedBesideItAndQuits) {
  DemoProductHost shared;
  ASSERT_NO_FATAL_FAILURE(shared.Stage());
  ASSERT_NO_FATAL_FAILURE(shared.Start("meters.xml", {{"meterchannels", "1"}}));
  // Selecting the job at the start opened the gain window.
  ASSERT_TRUE(shared.Window(kWindowAudioLimiter).IsSet());
  ASSERT_EQ(RootWindowCount(shared.factory.Get()), 2);
  const HWND primary = FindWindowA(nullptr, "Audio levels");
  ASSERT_NE(primary, nullptr);

  // The close box's message.
  PostMessageA(primary, WM_CLOSE, 0, 0);
  EXPECT_TRUE(PumpUntilQuit(10000)) << "the host was not told to quit";
  EXPECT_EQ(RootWindowCount(shared.factory.Get()), 0);
  EXPECT_FALSE(shared.Window(kWindowAudioLimiter).IsSet());
  // Once it has ended, the product opens no window again.
  EXPECT_EQ(FaceOf<IKestrinWindowOpener>(shared.product.Get())->OpenWindow(kWindowAudioLimiter), E_FAIL);
  EXPECT_EQ(RootWindowCount(shared.factory.Get()), 0);
}

}  // namespace
