// The preview context menu against the "Main" manager's preview client, a
// recording context-menu service and menu items with their roles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeControl.h"
#include "FakeObject.h"
#include "TestElements.h"
#include "RecordingPreferences.h"
#include "ActorHostTest.h"
#include "ServiceHost.h"
#include "StagedBroker.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/HostServices.h"
#include "kestrin/ManagerRegistry.h"
#include "kestrin/ManagerTable.h"
#include "kestrin/MediaPreviewContextMenuActor.h"
#include "startup/ComponentLibrary.h"

using testsupport::FakeRef;
using testsupport::MakeFake;

namespace {

// The "Main" manager's previews: which are shown, and the calls that change them.
class PreviewManager final : public MultiInterfaceObject<IKestrinVideoWindowActorClient> {
 public:
  // Order: audio input, audio output, video input, video output. The alternating values give the
  // test one shown and one hidden preview of each kind, audio and video.
  bool shown[4] = {true, false, true, false};
  std::vector<std::string> calls;
  BOOL STDMETHODCALLTYPE IsAudioInputShown() override { return shown[0]; }
  BOOL STDMETHODCALLTYPE IsAudioOutputShown() override { return shown[1]; }
  BOOL STDMETHODCALLTYPE IsVideoInputShown() override { return shown[2]; }
  BOOL STDMETHODCALLTYPE IsVideoOutputShown() override { return shown[3]; }
  HRESULT STDMETHODCALLTYPE ShowAudioInput(long show) override { return Call("AudioInput", show); }
  HRESULT STDMETHODCALLTYPE ShowAudioOutput(long show) override { return Call("AudioOutput", show); }
  HRESULT STDMETHODCALLTYPE ShowVideoInput(long show) override { return Call("VideoInput", show); }
  HRESULT STDMETHODCALLTYPE ShowVideoOutput(long show) override { return Call("VideoOutput", show); }

 private:
  // Records the preview's name and the raw argument, so ShowAudioInput(0) leaves "AudioInput 0".
  // The shown flags stay as they are, and a later query still gives the initial answer.
  HRESULT Call(const char* preview, long show) {
    calls.push_back(std::string(preview) + " " + std::to_string(show));
    return S_OK;
  }
};

// Records the order and number of calls but not the handler passed in, so the test can tell when
// the actor registers, not which object it registers.
class RecordingMenuService final : public MultiInterfaceObject<IContextMenuService> {
 public:
  std::vector<std::string> calls;
  HRESULT STDMETHODCALLTYPE Register(IContextMenuHandler*) override {
    calls.push_back("Register");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Unregister(IContextMenuHandler*) override {
    calls.push_back("Unregister");
    return S_OK;
  }
};

using MediaPreviewContextMenuActorTest = ActorHostTest;

// A new actor and its site face, the actor not yet sited.
void CreateUnsited(InterfacePtr<IUnknown>& actor, InterfacePtr<ISiteInit>& site) {
  // A failed ASSERT_ returns from this helper only. Callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE, or they would go on with null pointers.
  ASSERT_EQ(CreateForInterface<MediaPreviewContextMenuActor>(nullptr, IID_IUnknown,
                                                             reinterpret_cast<void**>(actor.Receive())),
            S_OK);
  ASSERT_EQ(site.QueryFrom(actor.Get()), S_OK);
}

TEST_F(MediaPreviewContextMenuActorTest, ShowsTheItemThatChangesEachPreviewAndCarriesOutTheChosenOne) {
  auto previews = MakeFake<PreviewManager>();
  auto menuService = MakeFake<RecordingMenuService>();
  // The services go into the host before the actor is sited: SetSite needs the manager and fails
  // without it, as the last test shows.
  host_->Provide(kManagers[0].classId, previews);
  host_->Provide(CLSID_PreferencesHandler, MakeFake<RecordingPreferences>());
  host_->Provide(IID_IHostServices, menuService);

  InterfacePtr<IUnknown> actor;
  InterfacePtr<ISiteInit> site;
  ASSERT_NO_FATAL_FAILURE(CreateUnsited(actor, site));
  ASSERT_EQ(site->SetSite(host_->Site()), S_OK);
  InterfacePtr<IActor> face;
  ASSERT_EQ(face.QueryFrom(actor.Get()), S_OK);

  // Show and hide roles alternate in the order of PreviewManager::shown. Preview n has its show
  // item at 2n and its hide item at 2n + 1, so items[6] shows the video output.
  const char* roles[] = {"ShowAudioInputPreview", "HideAudioInputPreview",  "ShowAudioOutputPreview",
                         "HideAudioOutputPreview", "ShowVideoInputPreview",  "HideVideoInputPreview",
                         "ShowVideoOutputPreview", "HideVideoOutputPreview"};
  std::vector<FakeRef<FakeControl>> items;
  for (const char* role : roles) {
    auto element = testsupport::Element("menuitem");
    element.With("role", role);
    items.push_back(MakeFake<FakeControl>(element.Get()));
    ASSERT_EQ(face->ListenTo(items.back(), element.Get()), S_OK);
  }
  EXPECT_EQ(menuService->calls, std::vector<std::string>{"Register"}) << "once for all items";

  InterfacePtr<IMenuListener> menu;
  ASSERT_EQ(menu.QueryFrom(actor.Get()), S_OK);
  menu->MenuOpening(nullptr);
  std::vector<bool> visible;
  for (const auto& item : items) visible.push_back(item->visible != FALSE);
  // A shown preview offers only its hide item and a hidden one only its show item. Audio input is
  // shown and gives false, true; audio output is hidden and gives true, false.
  EXPECT_EQ(visible, (std::vector<bool>{false, true, true, false, false, true, true, false}));

  InterfacePtr<IActivateListener> activation;
  ASSERT_EQ(activation.QueryFrom(actor.Get()), S_OK);
  // items[1] hides the audio input and items[6] shows the video output, which is why the recorded
  // arguments are 0 and 1.
  activation->Activated(items[1]);
  activation->Activated(items[6]);
  EXPECT_EQ(previews->calls, (std::vector<std::string>{"AudioInput 0", "VideoOutput 1"}));

  InterfacePtr<IContextMenuHandler> mouse;
  ASSERT_EQ(mouse.QueryFrom(actor.Get()), S_OK);
  const MouseEvent left{5, 6, kMouseLeft};
  const MouseEvent right{30, 40, kMouseRight};
  // The left press comes second on purpose of the check below: an actor that stored the position
  // of both presses would answer 5 instead of 30.
  mouse->ButtonDown(nullptr, &right);
  mouse->ButtonDown(nullptr, &left);
  // The position is read through the class: tests hold the object itself.
  EXPECT_EQ(static_cast<MediaPreviewContextMenuActor*>(static_cast<AggregatableObject*>(actor.Get()))->LastPosition().x,
            30);

  for (const auto& item : items) EXPECT_EQ(face->StopListening(item), S_OK);
  auto stranger = MakeFake<FakeControl>(nullptr);
  EXPECT_EQ(face->StopListening(stranger), S_OK) << "an unknown item is only logged";
  // All faces of the actor are released before the calls are read. The expected Unregister may
  // therefore come from the last detach or from the end of the actor; the check does not tell the
  // two apart.
  face.Release();
  menu.Release();
  activation.Release();
  mouse.Release();
  site.Release();
  actor.Release();
  EXPECT_EQ(menuService->calls, (std::vector<std::string>{"Register", "Unregister"}));
}

// Nothing is provided under kManagers[0].classId here. SetSite has to hand the failed lookup on to
// its caller instead of leaving an actor without a manager.
TEST_F(MediaPreviewContextMenuActorTest, SiteFailsWithoutTheMainManager) {
  InterfacePtr<IUnknown> actor;
  InterfacePtr<ISiteInit> site;
  ASSERT_NO_FATAL_FAILURE(CreateUnsited(actor, site));
  EXPECT_EQ(site->SetSite(host_->Site()), REGDB_E_CLASSNOTREG);
}

}  // namespace
