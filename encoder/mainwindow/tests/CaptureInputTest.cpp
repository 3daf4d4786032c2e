// The Add Capture window: the two device lists over drop-down doubles,
// registered with the real manager found through the real manager registry,
// listing the encoder SDK stand-in's devices through the job factory the
// manager hands out; the check boxes, the OK button and the capture source
// recorded at the product. The same lists in the main window: the capture
// input built from their choice, and a job's capture input shown in them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "FakeDropDown.h"
#include "FakeObject.h"
#include "FakeSite.h"
#include "MainWindowFixture.h"
#include "RecordingActor.h"
#include "StagedBroker.h"
#include "StagedEncoderSdk.h"
#include "TestText.h"
#include "core/text/ShortString.h"
#include "kestrin/ManagerRegistry.h"
#include "kestrin/ProductFaces.h"
#include "kestrin/RegistrationOnlyManagerHost.h"
#include "mainwindow/AddCaptureInputWindowManager.h"
#include "mainwindow/CaptureDeviceListActor.h"

using testsupport::FakeRef;
using testsupport::MakeFake;

// The product's window opener as a face of its own, for the double below.
struct CaptureOpener : IKestrinWindowOpener {};
// The derived face keeps the identifier of the product's own opener, so a query for
// IID_IKestrinWindowOpener on the double is meant to find this face.
OSTREL_INTERFACE_ID(CaptureOpener, IID_IKestrinWindowOpener);

namespace {

// The product as the Add Capture window meets it: the SDK stand-in's job
// factory (or none), and the capture sources it is given, as texts.
class CaptureProduct final : public MultiInterfaceObject<IKestrinCaptureSource, CaptureOpener, RegistrationOnlyManagerHost> {
 public:
  // A null factory is allowed and stands for a product without devices: GetJobFactory then fails.
  explicit CaptureProduct(IKVJobFactory* factory) : factory_(factory) {}

  // Names given to RegisterManager, in the order of the calls.
  std::vector<std::string> registered;
  // One entry for each AddCaptureSource call, written as name|video|audio|duration.
  std::vector<std::string> sources;

  HRESULT STDMETHODCALLTYPE AddCaptureSource(ITextObject* name, ITextObject* video, ITextObject* audio,
                                             ITextObject* duration) override {
    sources.push_back(Text(name) + "|" + Text(video) + "|" + Text(audio) + "|" + Text(duration));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetJobFactory(IKVJobFactory** factory) override {
    if (!factory) return E_POINTER;
    *factory = nullptr;
    // The caller's pointer was cleared just before, so it holds null when there is no factory and
    // the call fails.
    return factory_.IsSet() ? factory_.CopyTo(factory) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE ShowHelp() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OpenWindow(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE QueryCodecs(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PostCallback(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RegisterManager(IUnknown* manager, const char* name) override {
    // A call without a manager or a name is refused before it is recorded, so `registered` holds
    // accepted registrations only.
    if (!manager || !name) return E_FAIL;
    registered.emplace_back(name);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE UnregisterManager(const char*) override { return S_OK; }

 private:
  static std::string Text(ITextObject* text) {
    ShortString value;
    if (!text) return "-";
    TextToShortString(text, value);
    return value.c_str();
  }
  InterfacePtr<IKVJobFactory> factory_;
};

// Each test calls Build itself instead of relying on SetUp, because whether the SDK's devices are
// offered must be settled before the list actors are connected. The drop-downs and recording
// actors are doubles; the registry, the manager and the two list actors are the real classes.
class CaptureInput : public ::testing::Test {
 protected:
  // The window as a layout builds it; the product lists the SDK's devices
  // unless `devices` is false.
  void Build(bool devices) {
    testsupport::UseStagedBroker();
    // The product takes its factory at construction and has no setter for it, so it is made here
    // and not with the other members.
    product_ = MakeFake<CaptureProduct>(devices ? sdk_.Factory() : nullptr);
    site_->Provide(CLSID_KestrinProduct, product_);
    site_->Provide(CLSID_AddCaptureInputWindowManager, manager_);
    site_->Provide(IID_IKSOXmlElement, testsupport::Element("listitem"));
    // The registry has its own site before the site offers it to others, and the manager is
    // already on offer by then, so the list actors connected further down can find both.
    ASSERT_EQ(registry_->SetSite(site_), S_OK);
    site_->Provide(CLSID_ManagerRegistry, registry_);
    ASSERT_EQ(manager_->SetSite(site_), S_OK);
    for (const char* role : {"BaseWindow", "AudioDeviceCheckBox", "VideoDeviceCheckBox", "SourceNameEdit",
                             "editLiveDuration", "okay"}) {
      // Stored first, since the registration on the next line looks the actor up again by its
      // role.
      actors_.emplace(role, MakeFake<RecordingActor>());
      ASSERT_EQ(manager_->RegisterActor(actors_.at(role), role), S_OK) << role;
    }
    // Both list actors get the site before they listen to their drop-downs, as the way to the
    // registry and the product leads through it. The window is shown last, once the six roles and
    // both lists are in place.
    ASSERT_EQ(audioActor_->SetSite(site_), S_OK);
    ASSERT_EQ(videoActor_->SetSite(site_), S_OK);
    ASSERT_EQ(audioActor_->ListenTo(audio_, audio_->Element()), S_OK);
    ASSERT_EQ(videoActor_->ListenTo(video_, video_->Element()), S_OK);
    ASSERT_EQ(manager_->ShowWindow(), S_OK);
  }
  void TearDown() override {
    audioActor_->StopListening(audio_);
    videoActor_->StopListening(video_);
  }
  RecordingActor& Actor(const char* role) { return *actors_.at(role).Get(); }
  // Tells the manager directly of a changed check box; the recording actor in that role is not
  // touched by this call.
  void Tick(const char* role, bool on) { manager_->StateChanged(on ? 1 : 0, role); }
  // Turns a failed GetSelectedDevice into "(none)", so that a list without a chosen device can be
  // compared as text like one with a device.
  std::string Selected(IKestrinCaptureDeviceList* list) {
    InterfacePtr<ITextObject> device;
    if (FAILED(list->GetSelectedDevice(device.Receive()))) return "(none)";
    ShortString value;
    TextToShortString(device.Get(), value);
    return value.c_str();
  }

  testsupport::StagedEncoderSdk sdk_;
  FakeRef<testsupport::FakeSite> site_ = MakeFake<testsupport::FakeSite>();
  FakeRef<CaptureProduct> product_{nullptr};
  FakeRef<ManagerRegistry> registry_ = MakeFake<ManagerRegistry>();
  FakeRef<AddCaptureInputWindowManager> manager_ = MakeFake<AddCaptureInputWindowManager>();
  FakeRef<FakeDropDown> audio_ = MakeFake<FakeDropDown>("AudioDeviceDropDown", "AddCapture");
  FakeRef<FakeDropDown> video_ = MakeFake<FakeDropDown>("VideoDeviceDropDown", "AddCapture");
  FakeRef<AudioCaptureDeviceDropListActor> audioActor_ = MakeFake<AudioCaptureDeviceDropListActor>();
  FakeRef<VideoCaptureDeviceDropListActor> videoActor_ = MakeFake<VideoCaptureDeviceDropListActor>();
  std::map<std::string, FakeRef<RecordingActor>> actors_;
};

TEST_F(CaptureInput, WithoutDevicesEachListHoldsOnlyNoneAndNothingIsTicked) {
  Build(false);
  EXPECT_EQ(product_->registered, std::vector<std::string>{"AddCaptureInputWindowManager"});
  // GetJobFactory fails here, which leaves the lists with their fixed first row alone.
  EXPECT_EQ(audio_->items, std::vector<std::string>{"None"});
  EXPECT_EQ(video_->items, std::vector<std::string>{"None"});
  EXPECT_EQ(audio_->selection, 0);
  // The tick follows from the devices: with none the box is set to 0, while the same box is set to
  // 1 when the product lists some.
  EXPECT_EQ(Actor("AudioDeviceCheckBox").Last("SetState"), "SetState 0");
  EXPECT_EQ(Actor("VideoDeviceCheckBox").Last("SetState"), "SetState 0");
  EXPECT_FALSE(manager_->OkEnabled());
  EXPECT_EQ(Actor("okay").Last("Enable"), "Enable 0");
  EXPECT_EQ(Actor("BaseWindow").Last("ShowWindow"), "ShowWindow 1");
}

TEST_F(CaptureInput, TheListsOfferTheSdksDevicesAndAnswerByText) {
  Build(true);
  EXPECT_EQ(audio_->items, (std::vector<std::string>{"None", "Stand-in Microphone", "Stand-in Mixer Line"}));
  EXPECT_EQ(video_->items, (std::vector<std::string>{"None", "Stand-in Camera", "Stand-in Capture Box"}));
  InterfacePtr<IKestrinCaptureDeviceList> audio;
  InterfacePtr<IKestrinCaptureDeviceList> video;
  // Row 0, "None", is selected from the start, yet it counts as no device: the list's own answer
  // below is "(none)".
  ASSERT_EQ(audio_->selection, 0);
  ASSERT_EQ(audioActor_->QueryInterface(IID_IKestrinAudioCaptureDeviceList, reinterpret_cast<void**>(audio.Receive())),
            S_OK);
  ASSERT_EQ(videoActor_->QueryInterface(IID_IKestrinVideoCaptureDeviceList, reinterpret_cast<void**>(video.Receive())),
            S_OK);
  // Each actor answers for its own kind only. The failed query goes through the same pointer and
  // leaves no list in it, so the audio list has to be asked for again afterwards.
  EXPECT_EQ(videoActor_->QueryInterface(IID_IKestrinAudioCaptureDeviceList, reinterpret_cast<void**>(audio.Receive())),
            E_NOINTERFACE);
  ASSERT_EQ(audioActor_->QueryInterface(IID_IKestrinAudioCaptureDeviceList, reinterpret_cast<void**>(audio.Receive())),
            S_OK);
  EXPECT_EQ(Selected(audio.Get()), "(none)");
  struct Row {
    const char* text;
    long selection;
    const char* selected;
  };
  // The rows run in order on one list. The first moves the selection to 2, so the second shows
  // that a text the video list does not hold, here an audio device, puts it back to "None" and
  // does not keep the old choice. A null text is accepted in the same way.
  const Row rows[] = {{"Stand-in Capture Box", 2, "Stand-in Capture Box"},
                      {"Stand-in Microphone", 0, "(none)"},
                      {"None", 0, "(none)"},
                      {nullptr, 0, "(none)"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text ? row.text : "null");
    // The temporary text lives until the end of the whole expression, so the raw pointer taken
    // from it stays valid during the call.
    EXPECT_EQ(video->SelectDevice(row.text ? testsupport::MakeText(row.text).Get() : nullptr), S_OK);
    EXPECT_EQ(video_->selection, row.selection);
    EXPECT_EQ(Selected(video.Get()), row.selected);
  }
  // "None" is counted as a row: one fixed row and two devices.
  EXPECT_EQ(video->GetItemCount(), 3);
}

TEST_F(CaptureInput, OkWaitsForATickedKindWithADeviceAndGivesTheDevices) {
  Build(true);
  // A kind with devices starts ticked; none is chosen yet.
  EXPECT_EQ(Actor("AudioDeviceCheckBox").Last("SetState"), "SetState 1");
  EXPECT_FALSE(manager_->OkEnabled());
  // Both kinds are ticked and audio still stands at "None", so one ticked kind with a device is
  // enough for OK.
  video_->SelectIndex(1);
  EXPECT_TRUE(manager_->OkEnabled());
  EXPECT_EQ(Actor("okay").Last("Enable"), "Enable 1");
  // The camera stays chosen but its kind is unticked, and audio is ticked without a device, so
  // neither kind counts.
  Tick("VideoDeviceCheckBox", false);
  EXPECT_FALSE(manager_->OkEnabled());
  video_->SelectIndex(0);
  Tick("VideoDeviceCheckBox", true);
  EXPECT_FALSE(manager_->OkEnabled()) << "\"None\" is no device";
  // Row 2 is the mixer line. Video, ticked but at "None", does not hold OK back.
  audio_->SelectIndex(2);
  EXPECT_TRUE(manager_->OkEnabled());

  video_->SelectIndex(1);
  manager_->TextChanged(testsupport::MakeText("Studio A").Get(), "SourceNameEdit");
  // OK hands the typed name and both devices to the product's AddCaptureSource and then hides the
  // window, seen below as "ShowWindow 0".
  manager_->ButtonClicked(actors_.at("okay"), "okay");
  // The live duration field was left empty.
  EXPECT_EQ(product_->sources, std::vector<std::string>{"Studio A|Stand-in Camera|Stand-in Mixer Line|"});
  EXPECT_EQ(Actor("BaseWindow").Last("ShowWindow"), "ShowWindow 0");

  // An unticked kind's device is not given.
  Tick("AudioDeviceCheckBox", false);
  // The name and the camera still stand from before the first OK; only the unticked audio changes,
  // arriving as null and thus written "-".
  manager_->ButtonClicked(actors_.at("okay"), "okay");
  EXPECT_EQ(product_->sources.back(), "Studio A|Stand-in Camera|-|");
}

// The main window's device lists: the real actors on drop-down doubles,
// registered with the real main window manager through the registry.
class MainWindowDeviceLists : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    // The factory must be in the product before the list actors are connected below, because they
    // fill their lists from it.
    product_->jobFactory = InterfacePtr<IKVJobFactory>(sdk_.Factory());
    site_->Provide(CLSID_MainWindowManager, manager_);
    site_->Provide(IID_IKSOXmlElement, testsupport::Element("listitem"));
    ASSERT_EQ(registry_->SetSite(site_), S_OK);
    site_->Provide(CLSID_ManagerRegistry, registry_);
    // The toggles are registered before the lists are connected, so they are there to record what
    // the manager does to them from then on.
    for (const char* role : {"DeviceRadio", "FileRadio", "DurationCheck"}) toggles_.emplace(role, Register(role));
    ASSERT_EQ(videoActor_->SetSite(site_), S_OK);
    ASSERT_EQ(audioActor_->SetSite(site_), S_OK);
    ASSERT_EQ(videoActor_->ListenTo(video_, video_->Element()), S_OK);
    ASSERT_EQ(audioActor_->ListenTo(audio_, audio_->Element()), S_OK);
  }
  void TearDown() override {
    videoActor_->StopListening(video_);
    audioActor_->StopListening(audio_);
  }
  // Picks the capture inputs out of all calls the product recorded, keeping their order; rfind
  // with position 0 matches at the start of the call only.
  std::vector<std::string> Captures() const {
    std::vector<std::string> captures;
    for (const std::string& call : product_->calls) {
      if (call.rfind("AddCaptureInput", 0) == 0) captures.push_back(call);
    }
    return captures;
  }

  FakeRef<ManagerRegistry> registry_ = MakeFake<ManagerRegistry>();
  FakeRef<FakeDropDown> video_ = MakeFake<FakeDropDown>("VideoCaptureDropList", "Main");
  FakeRef<FakeDropDown> audio_ = MakeFake<FakeDropDown>("AudioCaptureDropList", "Main");
  FakeRef<VideoCaptureDeviceDropListActor> videoActor_ = MakeFake<VideoCaptureDeviceDropListActor>();
  FakeRef<AudioCaptureDeviceDropListActor> audioActor_ = MakeFake<AudioCaptureDeviceDropListActor>();
  std::map<std::string, FakeRef<RecordingActor>> toggles_;
};

TEST_F(MainWindowDeviceLists, AChoiceBuildsTheCaptureInputOfBothListsAndNoneBuildsNothing) {
  EXPECT_EQ(video_->items, (std::vector<std::string>{"None", "Stand-in Camera", "Stand-in Capture Box"}));
  EXPECT_EQ(audio_->items, (std::vector<std::string>{"None", "Stand-in Microphone", "Stand-in Mixer Line"}));
  // The radio with "None" in both lists builds nothing, but offers the lists.
  ASSERT_EQ(manager_->StateChanged(1, "DeviceRadio"), S_OK);
  EXPECT_TRUE(Captures().empty());
  // Every change of either list builds a new input from the present state of both. Video row 2
  // gives the box alone, audio row 1 adds the microphone, and video back at "None" leaves its part
  // empty but still builds, because audio has a device.
  video_->SelectIndex(2);
  audio_->SelectIndex(1);
  video_->SelectIndex(0);
  EXPECT_EQ(Captures(), (std::vector<std::string>{"AddCaptureInput Stand-in Capture Box||infinite",
                                                  "AddCaptureInput Stand-in Capture Box|Stand-in Microphone|infinite",
                                                  "AddCaptureInput |Stand-in Microphone|infinite"}));
}

// "Devices" with "None" in both lists captures nothing: the job keeps its
// file, which the radios go on showing (and which an encode then runs),
// while the lists are offered; a device chosen there is the choice.
TEST_F(MainWindowDeviceLists, DevicesWithoutADeviceKeepShowingTheFileAndOfferTheLists) {
  JobRecord& job = AddJob(kJobReady);
  product_->selection = {0};
  InterfacePtr<ITypedPropertyBag> file = Bag();
  file->SetString("pluginType", "avFileInput");
  file->SetString("filename", "C:\\clips\\a.avi");
  job.inputs.push_back(file);
  ShowJobs();
  auto label = Register("VideoDeviceLabel");
  // The change is accepted, but with no device chosen the manager sets the radios back to the
  // file, as the recorded states below show.
  ASSERT_EQ(manager_->StateChanged(1, "DeviceRadio"), S_OK);
  EXPECT_TRUE(Captures().empty());
  EXPECT_EQ(toggles_.at("FileRadio")->Last("SetState"), "SetState 1");
  EXPECT_EQ(toggles_.at("DeviceRadio")->Last("SetState"), "SetState 0");
  EXPECT_EQ(label->Last("SetEnabled"), "SetEnabled 1");
  EXPECT_EQ(toggles_.at("DurationCheck")->Last("SetEnabled"), "SetEnabled 1");
  // Choosing a device is what builds the capture input; the radio alone did not.
  video_->SelectIndex(1);
  EXPECT_EQ(Captures(), (std::vector<std::string>{"AddCaptureInput Stand-in Camera||infinite"}));
}

TEST_F(MainWindowDeviceLists, AJobsCaptureInputIsShownAsTheListsChoiceAndAFileInputShowsNone) {
  JobRecord& job = AddJob(1);
  product_->selection = {0};
  InterfacePtr<ITypedPropertyBag> capture = Bag();
  capture->SetString("pluginType", "captureInput");
  capture->SetString("Status", "Okay");
  // The lists find their rows by these texts: the capture box is row 2 of the video list and the
  // mixer line row 2 of the audio list.
  capture->SetString("videoDeviceID", "Stand-in Capture Box");
  capture->SetString("audioDeviceID", "Stand-in Mixer Line");
  job.inputs.push_back(capture);
  ShowJobs();
  EXPECT_EQ(video_->selection, 2);
  EXPECT_EQ(audio_->selection, 2);
  EXPECT_EQ(toggles_.at("DeviceRadio")->Last("SetState"), "SetState 1");

  InterfacePtr<ITypedPropertyBag> file = Bag();
  file->SetString("pluginType", "avFileInput");
  file->SetString("filename", "C:\\clips\\a.avi");
  // The same job now holds a file in place of the capture, so showing it again must clear the rows
  // left selected by the first ShowJobs.
  job.inputs.front() = file;
  ShowJobs();
  EXPECT_EQ(video_->selection, 0);
  EXPECT_EQ(audio_->selection, 0);
  // Both lists were moved by the manager, to row 2 and back to 0. Neither move may come back as a
  // user's choice, or merely showing a job would build a new input for it.
  EXPECT_TRUE(Captures().empty()) << "showing a job is no choice";
}

}  // namespace
