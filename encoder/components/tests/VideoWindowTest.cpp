// The video window built by the real host from a layout file, bound to the
// players of the host's player-engine stand-in: where it places the video,
// what it paints onto the site, how it zooms, and what it refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ComponentsHost.h"
#include "FakeObject.h"
#include "MessagePump.h"
#include "RecordingErrorSink.h"
#include "SourceTree.h"
#include "StagedEncoderSdk.h"
#include "TestStage.h"
#include "WrittenId.h"
#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "interfaces/Buffer.h"
#include "interfaces/XmlConfigurable.h"
#include "eqcomponents/VideoWindow.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/LayoutFactoryFaces.h"
#include "interfaces/ServiceRegistry.h"
#include "jobmodel/PreviewSinkFaces.h"
#include "players/PlayerRegistry.h"
#include "players/StandInPlayer.h"
#include "product/Host.h"
#include "startup/LayoutWindowCreation.h"

namespace {

// Five video windows side by side: "pre" with a border of 5, "post" with
// 10 in a 15 x 15 box, and three "crop" windows with borders 1, 2 and 3; a
// window with a background image and one with a player type in other
// capitals.
const std::string kVideoLayout = std::string(R"xml(<?xml version="1.0" encoding="UTF-8"?>
<layouts xmlns:o="http://ns.zelvik.example/ui/ostrel.v1">
  <images folder=")xml") + SourceTreePath("layouts") + R"xml(\images\video"/>
  <layoutdefinition name="videos">
    <o:window title="Videos" width="900" height="500">
      <o:staticlayout left="0" top="0" width="900" height="500">
      <o:videowindow name="pre" playerName="pre" playerType="videoPreviewPlayer" borderSize="5"
                     left="0" top="0" width="410" height="410"/>
      <o:videowindow name="post" playerName="post" playerType="videoPreviewPlayer" borderSize="10"
                     left="420" top="0" width="15" height="15"/>
      <o:videowindow name="crop1" playerName="crop" playerType="cropEditingPlayer" borderSize="1"
                     left="440" top="0" width="60" height="60"/>
      <o:videowindow name="crop2" playerName="crop" playerType="cropEditingPlayer" borderSize="2"
                     left="510" top="0" width="60" height="60"/>
      <o:videowindow name="crop3" playerName="crop" playerType="cropEditingPlayer" borderSize="3"
                     left="580" top="0" width="60" height="60"/>
      <o:videowindow name="pictured" playerName="crop" playerType="cropEditingPlayer" bgcolor="rgb(0,0,255)"
                     background="videobg" left="440" top="100" width="200" height="100"/>
      <o:videowindow name="capitals" playerName="pre" playerType="VideoPreviewPlayer"
                     left="440" top="220" width="50" height="50"/>
      </o:staticlayout>
    </o:window>
  </layoutdefinition>
</layouts>
)xml";

// A drawing surface that counts the rectangles filled into it.
struct CountingSurface final : MultiInterfaceObject<IDrawingSurface> {
  HRESULT STDMETHODCALLTYPE SelectImage(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DrawImage(long, const RECT*, const RECT*, long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DrawFrame(const RECT*, long, COLORREF) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetFont(const char*, long, long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetTextBackgroundColour(COLORREF) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetTextColour(COLORREF) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FillRectangle(const RECT*, COLORREF) override {
    ++fills;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DrawTextInRect(ITextObject*, const RECT*, ULONG) override { return S_OK; }
  int fills = 0;
};

// Lets the new window paint and its sites settle.
void Settle() { testsupport::PumpMessagesUntil([] { return false; }, 50); }

class VideoWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char folder[MAX_PATH];
    GetTempPathA(sizeof(folder), folder);
    layout_ = std::string(folder) + "video-window-" + std::to_string(GetCurrentProcessId()) + ".xml";
    std::ofstream(layout_) << kVideoLayout;
  }
  static void TearDownTestSuite() { DeleteFileA(layout_.c_str()); }

  void SetUp() override {
    StartComponentsHost(host_);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(context_.QueryFrom(host_.ApplicationSite()), S_OK);
    InterfacePtr<IServiceRegistry> services;
    ASSERT_EQ(services.QueryFrom(host_.ApplicationSite()), S_OK);
    ASSERT_EQ(services->RegisterInstance(CLSID_ErrorReportService, errors_), S_OK);
    auto loaded = testsupport::MakeFake<LoadedLayout>();
    ASSERT_EQ(LoadLayoutFile(context_.Get(), layout_.c_str(), loaded.Get()), S_OK);
    ASSERT_TRUE(loaded->document.IsSet());
    ASSERT_EQ(CreateLayoutWindow(context_.Get(), loaded->document.Get(), "videos", 0, nullptr, nullptr, SW_SHOW,
                                 window_.Receive()),
              S_OK);
    Settle();
  }
  void TearDown() override {
    window_.Release();
    host_.Shutdown();
  }

  // The video window whose "name" attribute is `name`.
  VideoWindow* Video(const char* name) {
    InterfacePtr<IComponentContainer> windowChildren;
    InterfacePtr<IUnknown> area;
    InterfacePtr<IComponentContainer> children;
    if (FAILED(windowChildren.QueryFrom(window_.Get())) || FAILED(windowChildren->GetAt(0, area.Receive())) ||
        FAILED(children.QueryFrom(area.Get()))) {
      return nullptr;
    }
    for (long i = 0; i < children->GetCount(); ++i) {
      InterfacePtr<IUnknown> child;
      children->GetAt(i, child.Receive());
      auto control = FaceOf<IVideoWindowControl>(child.Get());
      auto configurable = FaceOf<IXmlConfigurable>(child.Get());
      InterfacePtr<IKSOXmlElement> element;
      if (!control.IsSet() || !configurable.IsSet() || FAILED(configurable->GetElement(element.Receive()))) continue;
      InterfacePtr<IKSOBuffer> value;
      if (SUCCEEDED(element->GetAttribute("name", value.Receive())) &&
          std::string(reinterpret_cast<const char*>(value->GetBuffer())) == name) {
        return static_cast<VideoWindow*>(control.Get());
      }
    }
    return nullptr;
  }
  players::StandInPlayer* Player(const char* name) {
    InterfacePtr<IPlayerRegistry> registry;
    InterfacePtr<IUnknown> player;
    if (FAILED(CreateSiteObject(host_.ApplicationSite(), CLSID_PlayerRegistry, registry.Receive())) ||
        FAILED(registry->Find(name, player.Receive()))) {
      return nullptr;
    }
    return static_cast<players::StandInPlayer*>(FaceOf<IPlayerView>(player.Get()).Get());
  }
  // The stand-in's site that `video` uses.
  players::DisplaySite* SiteOf(VideoWindow* video, const char* player) {
    for (const auto& site : Player(player)->Sites()) {
      HWND window = nullptr;
      site->GetWindowHandle(&window);
      long left = 0, top = 0, right = 0, bottom = 0;
      video->GetVideoRect(&left, &top, &right, &bottom);
      RECT placed{};
      GetWindowRect(window, &placed);
      MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&placed), 2);
      if (placed.left == left && placed.top == top) return site.Get();
    }
    return nullptr;
  }

  static inline std::string layout_;
  Host host_;
  InterfacePtr<IKSOObjectFactory> context_;
  InterfacePtr<IUnknown> window_;
  testsupport::FakeRef<testsupport::RecordingErrorSink> errors_ =
      testsupport::MakeFake<testsupport::RecordingErrorSink>();
};

TEST_F(VideoWindowTest, AnswersThePopupOwnerAndTheSiteHandBackByTheirWrittenIds) {
  VideoWindow* video = Video("pre");
  ASSERT_NE(video, nullptr);
  IUnknown* window = static_cast<IVideoWindowControl*>(video);
  InterfacePtr<IUnknown> handBack;
  EXPECT_EQ(window->QueryInterface(testsupport::WrittenId("{1D2FE8EB-7034-4F85-A52F-9374DCD3B7CD}"),
                                  reinterpret_cast<void**>(handBack.Receive())),
            S_OK);
  InterfacePtr<IUnknown> owner;
  ASSERT_EQ(window->QueryInterface(testsupport::WrittenId("{E100F4A0-4902-11D4-82F5-00D0B772F29D}"),
                                  reinterpret_cast<void**>(owner.Receive())),
            S_OK);
  auto* popups = static_cast<IPopupOwner*>(owner.Get());
  InterfacePtr<IComponentContainer> menus;
  ASSERT_EQ(popups->GetMenuContainer(menus.Receive()), S_OK);
  EXPECT_EQ(menus.Get(), FaceOf<IComponentContainer>(window).Get()) << "the window's own children";
  EXPECT_EQ(popups->OpenMenuAt(POINT{5, 5}, TRUE), E_FAIL) << "no menu holds the point";
}

TEST_F(VideoWindowTest, TheVideoRectangleFollowsTheTargetInsideTheBorder) {
  struct Case {
    const char* video;
    SIZE component;
    SIZE target;
    SIZE expectedSize;
    POINT expectedPosition;
  };
  const Case cases[] = {
      // Border 5: the target fits the 400 x 400 area and is centred.
      {"pre", {410, 410}, {320, 240}, {320, 240}, {5 + 40, 5 + 80}},
      // It does not fit 200 x 300: its shape, as wide as the area.
      {"pre", {210, 310}, {320, 240}, {200, 150}, {5, 5 + 75}},
      // No target: the whole area.
      {"pre", {210, 310}, {0, 0}, {200, 300}, {5, 5}},
      // Border 10 in 15 x 15 leaves no area, never a negative one.
      {"post", {15, 15}, {320, 240}, {0, 0}, {10, 10}},
  };
  for (const Case& test : cases) {
    VideoWindow* video = Video(test.video);
    ASSERT_NE(video, nullptr) << test.video;
    ASSERT_TRUE(video->HasSite()) << test.video;
    video->SetTargetSize(test.target.cx, test.target.cy);
    video->SetSize(test.component);
    EXPECT_EQ(video->DisplaySize().cx, test.expectedSize.cx) << test.video << " " << test.component.cx;
    EXPECT_EQ(video->DisplaySize().cy, test.expectedSize.cy) << test.video << " " << test.component.cx;
    EXPECT_EQ(video->VideoPosition().x, test.expectedPosition.x) << test.video << " " << test.component.cx;
    EXPECT_EQ(video->VideoPosition().y, test.expectedPosition.y) << test.video << " " << test.component.cx;
  }
}

TEST_F(VideoWindowTest, TheSiteWindowCoversTheComputedRectangleAndIsNotResizedInPlace) {
  VideoWindow* video = Video("pre");
  video->SetTargetSize(320, 240);
  video->SetSize({410, 410});
  players::DisplaySite* site = SiteOf(video, "pre");
  ASSERT_NE(site, nullptr);
  RECT placed{};
  GetClientRect(site->Window(), &placed);
  EXPECT_EQ(placed.right, 320);
  EXPECT_EQ(placed.bottom, 240);
  // A new size at the same place: the site and its target hear it, the
  // window stays.
  video->SetTargetSize(0, 0);
  video->SetSize({410, 410});
  const int sizeCalls = site->SizeCalls();
  video->SetSize({410, 300});  // same left and top, only the height changes
  EXPECT_EQ(site->SizeCalls(), sizeCalls + 1);
  EXPECT_EQ(site->Target()->Size().cy, 290);
  RECT after{};
  GetClientRect(site->Window(), &after);
  EXPECT_EQ(after.bottom, 400);
  // The component moving in its window takes the site window along.
  video->SetPosition({30, 20});
  EXPECT_EQ(SiteOf(video, "pre"), site);
}

TEST_F(VideoWindowTest, TheFrameIsDrawnAtABorderOfTwoOnly) {
  const std::pair<const char*, int> cases[] = {{"crop1", 0}, {"crop2", 8}, {"crop3", 0}};
  for (const auto& [name, fills] : cases) {
    auto surface = testsupport::MakeFake<CountingSurface>();
    const RECT all{0, 0, 60, 60};
    ASSERT_EQ(Video(name)->Draw(surface.Get(), &all), S_OK);
    EXPECT_EQ(surface->fills, fills) << name;
  }
}

TEST_F(VideoWindowTest, ABackgroundIsPaintedOntoTheSitesSurface) {
  // Each paint of the component has its site painted anew.
  const auto paint = [](VideoWindow* video, SIZE size) {
    video->SetTargetSize(0, 0);
    video->SetSize(size);
    auto surface = testsupport::MakeFake<CountingSurface>();
    const RECT all{0, 0, size.cx, size.cy};
    video->Draw(surface.Get(), &all);
  };
  // Without a colour or an image: one pixel of 0, stretched.
  VideoWindow* plain = Video("crop1");
  paint(plain, {60, 60});
  players::DisplaySite* plainSite = SiteOf(plain, "crop");
  ASSERT_NE(plainSite, nullptr);
  EXPECT_EQ(plainSite->Background().width, 1);
  EXPECT_EQ(plainSite->Background().height, 1);
  EXPECT_EQ(plainSite->Background().pixels.at(0), 0u);
  // A 64 x 48 image in a 200 x 100 site: centred, the margins blue.
  VideoWindow* pictured = Video("pictured");
  paint(pictured, {200, 100});
  players::DisplaySite* site = SiteOf(pictured, "crop");
  ASSERT_NE(site, nullptr);
  const auto& picture = site->Background();
  ASSERT_EQ(picture.width, 200);
  ASSERT_EQ(picture.height, 100);
  EXPECT_EQ(picture.pixels.at(0) & 0xFFFFFF, 0x0000FFu) << "margin";
  // The image's middle (its yellow disc) at the site's middle.
  EXPECT_EQ(picture.pixels.at(50 * 200 + 100) & 0xFFFFFF, 0xF0C040u);
  EXPECT_NE(picture.pixels.at(50 * 200 + 70) & 0xFFFFFF, 0x0000FFu) << "inside the image";
  EXPECT_EQ(picture.pixels.at(50 * 200 + 30) & 0xFFFFFF, 0x0000FFu) << "left of the image";
}

// The players live as long as the host: a closed window's sites must leave
// them, or each window that ever showed a player would leave its site (with
// its picture, and a running player's frames) behind.
TEST_F(VideoWindowTest, AWindowTakenDownGivesItsSitesBackAndTheyGo) {
  ASSERT_NE(SiteOf(Video("pictured"), "crop"), nullptr);
  ASSERT_EQ(ServiceListAddById(host_.ApplicationSite(), window_.Get(), false), S_OK);
  window_.Release();
  Settle();
  for (const char* player : {"pre", "crop"}) {
    SCOPED_TRACE(player);
    EXPECT_TRUE(Player(player)->Sites().empty());
    EXPECT_EQ(Player(player)->LiveSites(), 0u);
  }
}

TEST_F(VideoWindowTest, ZoomChangesOnlyForANewValue) {
  VideoWindow* video = Video("pre");
  double zoom = 0;
  ASSERT_EQ(video->GetZoom(&zoom), S_OK);
  video->ZoomByName("doublesize");
  double after = 0;
  video->GetZoom(&after);
  EXPECT_EQ(after, zoom) << "names are exact";
  players::DisplaySite* site = SiteOf(video, "pre");
  ASSERT_NE(site, nullptr);
  video->ZoomByName("DoubleSize");
  const int once = site->SizeCalls();
  video->SetZoom(2.0);
  EXPECT_EQ(site->SizeCalls(), once) << "the same zoom again";
  EXPECT_EQ(video->GetZoom(&after), S_OK);
  EXPECT_EQ(video->GetZoom(nullptr), E_INVALIDARG);
}

TEST_F(VideoWindowTest, ThePreferredSizeIsThePlaceholderUntilTheVideoSizeIsKnown) {
  VideoWindow* video = Video("crop1");
  SIZE size{};
  video->SetVideoSize(0, 0);
  ASSERT_EQ(video->GetPreferredSize(&size), S_OK);
  EXPECT_EQ(size.cx, 320);
  EXPECT_EQ(size.cy, 240);
  SIZE known{};
  EXPECT_EQ(video->GetVideoSize(&known), E_FAIL);
  EXPECT_EQ(video->GetKnownVideoSize(&known), static_cast<HRESULT>(0x80040009));
  EXPECT_EQ(known.cx, 0);
  // The site proposes the stand-in's video size; it becomes the preferred one.
  SIZE proposal{352, 288};
  video->SizeChanging(0, 0, &proposal);
  video->GetPreferredSize(&size);
  EXPECT_EQ(size.cx, 352);
  EXPECT_EQ(size.cy, 288);
}

TEST_F(VideoWindowTest, ATransitionEndWithoutAPresentationDoesNothing) {
  VideoWindow* video = Video("post");
  video->SetVisible(FALSE);
  EXPECT_EQ(video->PlayerEvent(0, kTransitionEnd), S_OK);
  EXPECT_FALSE(video->IsVisible());
  // Once a presentation begins, the end shows the window.
  video->PresentationBegins();
  video->PlayerEvent(0, kTransitionEnd);
  EXPECT_TRUE(video->IsVisible());
}

TEST_F(VideoWindowTest, RunningPlayersShowTheirPatternWhereTheVideoIsWanted) {
  VideoWindow* video = Video("pre");
  players::StandInPlayer* player = Player("pre");
  players::DisplaySite* site = SiteOf(video, "pre");
  ASSERT_NE(site, nullptr);
  video->SetVideoVisible(1);
  ASSERT_EQ(player->SetMode(3), S_OK);
  EXPECT_TRUE(site->Running());
  EXPECT_TRUE(site->VideoShown());
  EXPECT_EQ(site->Target()->Transition(), "irisWipe");
  const unsigned before = site->FrameCount();
  EXPECT_TRUE(testsupport::PumpMessagesUntil([&] { return site->FrameCount() > before; }, 2000))
      << "the pattern moves on";
  ASSERT_EQ(player->SetMode(4), S_OK);
  EXPECT_FALSE(site->VideoShown());
}

TEST_F(VideoWindowTest, ARunningPlayerShowsItsVideoInEveryWindowBoundToIt) {
  // Nobody asks these windows to show video: the player does when it runs.
  players::StandInPlayer* player = Player("crop");
  std::vector<std::pair<VideoWindow*, players::DisplaySite*>> windows;
  for (const char* name : {"crop1", "crop2", "crop3", "pictured"}) {
    VideoWindow* video = Video(name);
    ASSERT_NE(video, nullptr) << name;
    windows.emplace_back(video, SiteOf(video, "crop"));
    ASSERT_NE(windows.back().second, nullptr) << name;
  }
  ASSERT_EQ(player->SetMode(3), S_OK);
  for (const auto& [video, site] : windows) {
    long visible = 0;
    video->GetVideoVisible(&visible);
    EXPECT_EQ(visible, 1);
    EXPECT_TRUE(site->VideoShown());
  }
  ASSERT_EQ(player->SetMode(4), S_OK);
  for (const auto& [video, site] : windows) EXPECT_FALSE(site->VideoShown());
}

TEST_F(VideoWindowTest, AStillFromTheSdkHoldsItsPictureAndStopsThePlayer) {
  // The encoder waits for the cropping preview to report mode 4 once its
  // still is there: the still comes from a sink attached to an input with
  // "sinkUpdateInterval" -1, before or after the player was set running.
  char folder[MAX_PATH];
  GetTempPathA(sizeof(folder), folder);
  const std::string clip = std::string(folder) + "still-" + std::to_string(GetCurrentProcessId()) + ".avi";
  std::ofstream(clip) << "data";
  testsupport::StagedEncoderSdk sdk;
  auto input = sdk.MakeInput({{"pluginType", "avFileInput"}, {"filename", clip.c_str()}});
  InterfacePtr<IKVSinkHost> host;
  ASSERT_EQ(host.QueryFrom(input.Get()), S_OK);
  players::StandInPlayer* player = Player("crop");
  players::DisplaySite* site = SiteOf(Video("pictured"), "crop");
  ASSERT_NE(site, nullptr);
  InterfacePtr<IUnknown> sink;
  ASSERT_EQ(player->GetSink(sink.Receive()), S_OK);
  const struct {
    LONG interval;
    bool runFirst;
    long mode;
  } cases[] = {{-1, true, 4}, {-1, false, 4}, {0, true, 3}, {0, false, 3}};
  for (const auto& test : cases) {
    SCOPED_TRACE(std::to_string(test.interval) + (test.runFirst ? " run first" : " attached first"));
    player->SetMode(5);
    if (test.runFirst) player->SetMode(3);
    auto settings = sdk.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
    settings->SetString("MediaFormat", "UncompressedVideo");
    ASSERT_EQ(host->DescribeFormat(settings.Get()), S_OK);
    settings->SetInt32("sinkUpdateInterval", test.interval);
    ASSERT_EQ(host->AttachSink(settings.Get(), sink.Get()), S_OK);
    if (!test.runFirst) player->SetMode(3);
    long mode = 0;
    player->GetMode(&mode);
    EXPECT_EQ(mode, test.mode);
    EXPECT_TRUE(site->VideoShown());
    // A live feed must move on within a while even on a loaded machine; a
    // still must not move in the same time.
    const unsigned frame = site->FrameCount();
    testsupport::PumpMessagesUntil([&] { return site->FrameCount() != frame; }, test.mode == 3 ? 5000 : 300);
    EXPECT_EQ(site->FrameCount() != frame, test.mode == 3) << "only a live feed moves on";
    EXPECT_EQ(site->Held(), test.mode == 4);
    ASSERT_EQ(host->DetachSink(sink.Get()), S_OK);
  }
  player->SetMode(5);
  EXPECT_FALSE(site->VideoShown());
  DeleteFileA(clip.c_str());
}

// What the cropping overlay tells its client.
struct RecordingOverlayClient final : MultiInterfaceObject<IKestrinCropOverlayClient> {
  HRESULT STDMETHODCALLTYPE CroppingSwitched(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DragEnded(long accepted) override {
    heard.push_back(accepted ? "accepted" : "ended");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RectangleDrawn(long left, long top, long right, long bottom) override {
    heard.push_back("drawn " + std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) + "," +
                    std::to_string(bottom));
    return S_OK;
  }
  std::vector<std::string> heard;
};

TEST_F(VideoWindowTest, TheCropOverlayEndsAnEditAfterEveryEdgeItsClientMoves) {
  // A typed or stepped edge reaches the client's write only through the
  // drag end that follows it; a drawn rectangle ends accepted.
  players::StandInPlayer* player = Player("crop");
  auto client = testsupport::MakeFake<RecordingOverlayClient>();
  ASSERT_EQ(player->SetClient(client), S_OK);
  player->SetLeft(10);
  player->SetTop(20);
  player->SetWidth(160);
  player->SetHeight(120);
  EXPECT_EQ(client->heard, std::vector<std::string>(4, "ended"));
  EXPECT_EQ(player->CropRectangle().right, 170);
  client->heard.clear();
  players::DisplaySite* site = SiteOf(Video("pictured"), "crop");
  ASSERT_NE(site, nullptr);
  HWND window = nullptr;
  site->GetWindowHandle(&window);
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 0));
  SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
  ASSERT_EQ(client->heard.size(), 2u);
  EXPECT_EQ(client->heard[0].rfind("drawn 0,0,", 0), 0u) << client->heard[0];
  EXPECT_EQ(client->heard[1], "accepted");
  player->SetClient(nullptr);
}

TEST_F(VideoWindowTest, BindingFailuresAreReportedAndLeaveTheWindowWithoutSite) {
  VideoWindow* video = Video("capitals");
  ASSERT_NE(video, nullptr);
  EXPECT_FALSE(video->HasSite());
  bool reported = false;
  for (const auto& message : errors_->Messages()) {
    if (message.find("unknown player type - VideoPreviewPlayer") != std::string::npos) reported = true;
  }
  EXPECT_TRUE(reported);
  HWND window = reinterpret_cast<HWND>(1);
  InterfacePtr<IUnknown> site;
  EXPECT_EQ(video->HandBack(&window, nullptr, nullptr, nullptr, site.Receive()), E_FAIL);
  EXPECT_EQ(window, nullptr);
  EXPECT_FALSE(site.IsSet());
}

}  // namespace
