// The video filters window manager against a recording product (its
// IKestrinVideoFilters writes), recording controls and a recording cropping
// overlay: what the window shows of a job's settings, which controls it
// enables, and what each change writes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "FakeObject.h"
#include "FakeSite.h"
#include "StagedBroker.h"
#include "TestText.h"
#include "NewBag.h"
#include "foundation/PropertyBag.h"
#include "kestrin/ProductFaces.h"
#include "monitoring/VideoFiltersWindowManager.h"

using testsupport::MakeFake;
using testsupport::MakeText;
using testsupport::Narrow;

namespace {

// The product's prefilter setters: every call, as text.
class RecordingFilters final : public MultiInterfaceObject<IKestrinVideoFilters> {
 public:
  // IKestrinVideoFilters is the one face in the template list, so the id of its base
  // IKestrinWindowOpener is answered by hand here. Without this branch a query for the opener
  // would go to the base class, which is told only of the derived face.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    if (out && IsEqualIID(iid, IID_IKestrinWindowOpener)) {
      return Answer(static_cast<IKestrinWindowOpener*>(this), out);
    }
    return MultiInterfaceObject::InnerQueryInterface(iid, out);
  }
  // The calls up to ReservedFilters8 are not recorded, apart from OpenWindow. The failing getters
  // leave their out pointer untouched, so a caller has to go by the result.
  HRESULT STDMETHODCALLTYPE GetJobFactory(IKVJobFactory**) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE ShowHelp() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OpenWindow(LONG type) override { return Record("OpenWindow " + std::to_string(type)); }
  HRESULT STDMETHODCALLTYPE QueryCodecs(IUnknown**) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE PostCallback(IUnknown*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE ReservedFilters8(LONG_PTR, LONG_PTR) override { return S_OK; }
  // The last four arguments are edges, not sizes: a crop at left 288 with width 8 arrives with
  // right 296.
  HRESULT STDMETHODCALLTYPE SetInputCropping(LONG enabled, LONG left, LONG top, LONG right, LONG bottom) override {
    return Record("Cropping " + Numbers({enabled, left, top, right, bottom}));
  }
  HRESULT STDMETHODCALLTYPE SetBlackLevel(LONG enabled) override { return Record("BlackLevel " + Numbers({enabled})); }
  HRESULT STDMETHODCALLTYPE SetDeinterlace(LONG enabled, LONG manual, LONG deinterlace, LONG telecine) override {
    return Record("Deinterlace " + Numbers({enabled, manual, deinterlace, telecine}));
  }
  HRESULT STDMETHODCALLTYPE SetNoiseReduction(LONG enabled, LONG level) override {
    return Record("Noise " + Numbers({enabled, level}));
  }
  HRESULT STDMETHODCALLTYPE SetResizeQuality(LONG) override { return S_OK; }

  // In order of arrival. Tests compare the whole list, so an extra or repeated write fails them as
  // surely as a missing one.
  std::vector<std::string> calls;

 private:
  // Joins the values with single blanks and none in front: {1, 10, 20} becomes "1 10 20".
  static std::string Numbers(std::initializer_list<LONG> values) {
    std::string text;
    for (LONG value : values) text += (text.empty() ? "" : " ") + std::to_string(value);
    return text;
  }
  HRESULT Record(const std::string& call) {
    calls.push_back(call);
    return S_OK;
  }
};

// The state the manager gives a control: checked, enabled, text, value.
struct ControlState {
  // -1 means that the manager never set the field, which keeps "untouched" apart from 0 for
  // unchecked, disabled or hidden.
  long state = -1;
  long enabled = -1;
  std::string text;
  long value = -1;
  long shown = -1;  // the last show or hide, -1 for none
};

// One recording control for every role: it answers the faces of check
// boxes, radio buttons, edit texts, static texts, drop lists and spinners.
class RecordingControl final
    : public MultiInterfaceObject<IKestrinCheckBoxActor, IKestrinRadioButtonActor, IKestrinEditTextActor,
                                  IKestrinStaticTextActor, IKestrinDropListActor> {
 public:
  ControlState seen;

  // A spinner's actor is found by the control actor's id.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    // The cast names the drop list face as its path to IKestrinControlActor, so the same base
    // pointer is answered every time, whichever other faces lead to that base.
    if (out && IsEqualIID(iid, IID_IKestrinControlActor)) {
      return Answer(static_cast<IKestrinControlActor*>(static_cast<IKestrinDropListActor*>(this)), out);
    }
    return MultiInterfaceObject::InnerQueryInterface(iid, out);
  }

  HRESULT STDMETHODCALLTYPE SetState(long state) override { return Set(seen.state, state); }
  // SetEnabled and Enable fill the same field, so a test can read the enabled state without
  // knowing through which face the manager set it.
  HRESULT STDMETHODCALLTYPE SetEnabled(ULONG flag) override { return Set(seen.enabled, static_cast<long>(flag)); }
  long STDMETHODCALLTYPE GetState() override { return seen.state; }
  HRESULT STDMETHODCALLTYPE Enable(ULONG flag) override { return Set(seen.enabled, static_cast<long>(flag)); }
  HRESULT STDMETHODCALLTYPE Show(ULONG flag) override { return Set(seen.shown, static_cast<long>(flag)); }
  // The text is kept as a narrow copy, so the control holds no reference to the text object.
  HRESULT STDMETHODCALLTYPE SetText(ITextObject* text) override {
    seen.text = Narrow(text);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EnableWhole(ULONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetText(ITextObject**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ProgramChange(ULONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetEditMode(ULONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetSelection(long, long) override { return S_OK; }
  // This one-argument overload and SelectIndex both count as the selected index. The overload with
  // two arguments is accepted and ignored.
  HRESULT STDMETHODCALLTYPE SetSelection(long index) override { return Set(seen.value, index); }
  long STDMETHODCALLTYPE GetMaxCharacters() override { return 0; }
  HRESULT STDMETHODCALLTYPE SetReadOnly(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved13(ULONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetVisible(ULONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE AddItem(IKSOXmlElement*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE CountItem(ULONG, ULONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveItem(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE UncountItem() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveSelectedItem() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveAllItems() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SelectIndex(long index) override { return Set(seen.value, index); }
  // Answers the index last set, or -1 before any selection; the pointer must be valid.
  HRESULT STDMETHODCALLTYPE GetSelection(long* index) override {
    *index = seen.value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSelectedText(ITextObject**, long*) override { return E_NOTIMPL; }
  long STDMETHODCALLTYPE FindItem(ITextObject*, long, BOOL, BOOL) override { return -1; }

 private:
  static HRESULT Set(long& field, long value) {
    field = value;
    return S_OK;
  }
};

// The cropping overlay of the preview: its edges, shown state, resets and
// client.
class RecordingOverlay final : public MultiInterfaceObject<IKestrinPreviewWindow, IKestrinCropOverlay> {
 public:
  // The whole history of modes is kept; tests look at the last one.
  HRESULT STDMETHODCALLTYPE SetMode(long mode) override {
    modes.push_back(mode);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetMode(long* mode) override {
    *mode = modes.empty() ? 0 : modes.back();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSink(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetTop(long top) override { return Edge(rectangle.top, top); }
  HRESULT STDMETHODCALLTYPE SetLeft(long left) override { return Edge(rectangle.left, left); }
  // The RECT only lends its storage: after left 288 and width 8, right holds 8 and not 296.
  HRESULT STDMETHODCALLTYPE SetWidth(long width) override { return Edge(rectangle.right, width); }
  HRESULT STDMETHODCALLTYPE SetHeight(long height) override { return Edge(rectangle.bottom, height); }
  HRESULT STDMETHODCALLTYPE ShowRectangle(long show) override { return Edge(shown, show); }
  HRESULT STDMETHODCALLTYPE Reset() override {
    ++resets;
    return S_OK;
  }
  // The client is held in a smart pointer until another call replaces it, which is why the fixture
  // detaches the preview in TearDown.
  HRESULT STDMETHODCALLTYPE SetClient(IUnknown* newClient) override {
    client = InterfacePtr<IUnknown>(newClient);
    return S_OK;
  }

  std::vector<long> modes;
  RECT rectangle{};  // left, top, width, height as set
  long shown = -1;
  int resets = 0;
  InterfacePtr<IUnknown> client;

 private:
  static HRESULT Edge(long& field, long value) {
    field = value;
    return S_OK;
  }
};

// SetUp registers one control for each of these roles. Seen looks a role up with at(), which
// throws for a role that is not listed, so a test of another control has to add its role here
// first.
const char* const kRoles[] = {
    "VideoFiltersCroppingEnabled",           "VideoFiltersBlackLevelCorrectionEnabled",
    "VideoFiltersDeinterlaceEnabled",        "VideoFiltersVideoNoiseReductionEnabled",
    "VideoFiltersManualDeinterlaceEnabled",  "VideoFiltersManualInverseTelecineEnabled",
    "VideoFiltersCroppingLeft",              "VideoFiltersCroppingTop",
    "VideoFiltersCroppingWidth",             "VideoFiltersCroppingHeight",
    "VideoFiltersCroppingLeftSpinner",       "VideoFiltersCroppingTopSpinner",
    "VideoFiltersCroppingWidthSpinner",      "VideoFiltersCroppingHeightSpinner",
    "VideoFiltersCroppingLeftLabel",         "VideoFiltersVideoDimensionsLabel",
    "VideoFiltersAutomaticDeinterlace",      "VideoFiltersManualDeinterlace",
    "VideoFiltersNoiseReductionDroplist",
};

using testsupport::NewBag;

// A job's settings as the engine publishes them: a 320 x 240 video unless
// told otherwise, with the prefilter bags given.
struct JobSettings {
  bool video = true;
  bool audio = true;
  long width = 320;
  long height = 240;
  // Keyed by the name of the bag within the settings, such as "qm-prefilter-deinterlace". A
  // prefilter that is not in the map is left out of the settings altogether.
  std::map<std::string, InterfacePtr<ITypedPropertyBag>> prefilters;

  InterfacePtr<ITypedPropertyBag> Bag() const {
    auto bag = NewBag();
    bag->SetBool("hasVideo", video);
    bag->SetBool("hasAudio", audio);
    // Without video the frame size is absent, not zero, so the manager has to cope with settings
    // that lack both values.
    if (video) {
      bag->SetUInt32("videoFrameWidth", static_cast<ULONG>(width));
      bag->SetUInt32("videoFrameHeight", static_cast<ULONG>(height));
    }
    for (const auto& [name, prefilter] : prefilters) bag->SetBag(name.c_str(), prefilter.Get());
    return bag;
  }
};

// Builds an input cropping bag. It holds width and height, while SetInputCropping takes right and
// bottom: 16, 8, 288, 224 here is written back as 16 8 304 232.
InterfacePtr<ITypedPropertyBag> Cropping(bool enabled, ULONG left, ULONG top, ULONG width, ULONG height) {
  auto bag = NewBag();
  bag->SetBool("enabled", enabled);
  bag->SetUInt32("left", left);
  bag->SetUInt32("top", top);
  bag->SetUInt32("width", width);
  bag->SetUInt32("height", height);
  return bag;
}

class VideoFiltersWindow : public ::testing::Test {
 protected:
  // The order matters: the product is on the site before the manager is given that site, and the
  // controls are registered before the preview is attached. A failed assertion here keeps the test
  // body from running.
  void SetUp() override {
    testsupport::UseStagedBroker();
    site_->Provide(CLSID_KestrinProduct, filters_);
    manager_ = InterfacePtr<VideoFiltersWindowManager>::Adopt(CreateOwnedObject<VideoFiltersWindowManager>());
    ASSERT_TRUE(manager_.IsSet());
    ASSERT_EQ(manager_->SetSite(site_), S_OK);
    for (const char* role : kRoles) {
      // Each role has a control of its own, shared by the manager, which sets it, and the map,
      // from which Seen reads it.
      auto control = MakeFake<RecordingControl>();
      ASSERT_EQ(manager_->RegisterActor(control, role), S_OK);
      controls_[role] = control;
    }
    ASSERT_EQ(manager_->AttachPreview(overlay_), S_OK);
  }

  // Runs while manager and overlay are both alive; the members are released only after TearDown.
  void TearDown() override { manager_->DetachPreview(); }

  const ControlState& Seen(const char* role) { return controls_.at(role)->seen; }
  // Loads a job and then forgets the recorded calls, so a test sees only the writes it causes
  // itself. The assertion leaves only this helper when it fails: the test goes on, with the calls
  // not cleared.
  void Show(const JobSettings& job) {
    ASSERT_EQ(manager_->ShowJob(job.Bag().Get()), S_OK);
    filters_->calls.clear();
  }
  // Sends single spin events, as repeated clicks would; a direction of 0 sends none.
  void Step(const char* spinner, int direction, int times) {
    for (int i = 0; i < times; ++i) {
      if (direction > 0) manager_->SpinUp(nullptr, spinner);
      if (direction < 0) manager_->SpinDown(nullptr, spinner);
    }
  }
  // Plays typing and leaving a field: the change first, then the commit with the same text. Tests
  // that expect the value to be written call TrackingEnded afterwards.
  void Type(const char* field, const char* text) {
    manager_->TextChanged(MakeText(text).Get(), field);
    manager_->TextCommitted(MakeText(text).Get(), field);
  }

  // Members are destroyed in reverse order, so the controls and the manager let go before the
  // fixture gives up its overlay, product and site.
  testsupport::FakeRef<testsupport::FakeSite> site_ = MakeFake<testsupport::FakeSite>();
  testsupport::FakeRef<RecordingFilters> filters_ = MakeFake<RecordingFilters>();
  testsupport::FakeRef<RecordingOverlay> overlay_ = MakeFake<RecordingOverlay>();
  InterfacePtr<VideoFiltersWindowManager> manager_;
  std::map<std::string, InterfacePtr<RecordingControl>> controls_;
};

// Checks the stepping rule alone, through the static Step on a plain Cropping, so no control,
// overlay or product takes part.
TEST_F(VideoFiltersWindow, SpinnersKeepTheRectangleInsideTheSource) {
  using Manager = VideoFiltersWindowManager;
  struct Case {
    // Left, top, width and height of the rectangle, then width and height of the source.
    Manager::Cropping start;
    Manager::Edge edge;
    int direction;
    int steps;
    long expected;  // the edge's value after the steps
  };
  // The limits follow from the numbers: 320 - 32 = 288 for left, 240 - 32 = 208 for top, and 320 -
  // 300 = 20 once the width is 300. A width starting at left 100 ends at 320 - 100 = 220. The last
  // step is cut to fit: a height below top 10 stops at 230, no multiple of 4, and a width of 6
  // goes to 2 and then 0.
  const Case cases[] = {
      // Left and top stop 32 pixels short of a 320 x 240 source.
      {{0, 0, 0, 0, 320, 240}, Manager::kLeft, 1, 400, 288},
      {{0, 0, 0, 0, 320, 240}, Manager::kTop, 1, 400, 208},
      {{3, 0, 0, 0, 320, 240}, Manager::kLeft, -1, 10, 0},
      // ... and short of the rectangle's own far edge.
      {{0, 0, 300, 0, 320, 240}, Manager::kLeft, 1, 100, 20},
      // Width and height step by 4 up to the source's edge and down to 0.
      {{0, 0, 0, 0, 320, 240}, Manager::kWidth, 1, 1, 4},
      {{0, 0, 8, 0, 320, 240}, Manager::kWidth, 1, 3, 20},
      {{100, 0, 0, 0, 320, 240}, Manager::kWidth, 1, 100, 220},
      {{0, 10, 0, 0, 320, 240}, Manager::kHeight, 1, 100, 230},
      {{0, 0, 6, 0, 320, 240}, Manager::kWidth, -1, 5, 0},
  };
  for (const Case& test : cases) {
    Manager::Cropping cropping = test.start;
    for (int i = 0; i < test.steps; ++i) Manager::Step(cropping, test.edge, test.direction);
    // The edge doubles as an index into this array, so the order must stay that of the Edge
    // values: left, top, width, height.
    const long values[] = {cropping.left, cropping.top, cropping.width, cropping.height};
    EXPECT_EQ(values[test.edge], test.expected) << "edge " << test.edge << " direction " << test.direction;
  }
}

// The spinner actor's second slot shows or hides its spinner: a step never
// calls it, the fields show the values.
TEST_F(VideoFiltersWindow, SpinnerStepsMoveTheOverlayAndShowTheValueWithoutWriting) {
  Show({});
  // 400 steps are more than the source allows, so left and top come to rest at their limits, 288
  // and 208.
  Step("VideoFiltersCroppingLeftSpinner", 1, 400);
  Step("VideoFiltersCroppingTopSpinner", 1, 400);
  Step("VideoFiltersCroppingWidthSpinner", 1, 2);
  EXPECT_EQ(Seen("VideoFiltersCroppingLeft").text, "") << "no height yet: no valid rectangle";
  // One step gives the height 4 and completes the rectangle, and now all four fields are filled,
  // those stepped earlier included.
  Step("VideoFiltersCroppingHeightSpinner", 1, 1);
  EXPECT_EQ(Seen("VideoFiltersCroppingLeft").text, "288");
  EXPECT_EQ(Seen("VideoFiltersCroppingTop").text, "208");
  EXPECT_EQ(Seen("VideoFiltersCroppingWidth").text, "8");
  EXPECT_EQ(Seen("VideoFiltersCroppingHeight").text, "4");
  EXPECT_EQ(Seen("VideoFiltersCroppingLeftSpinner").shown, -1) << "the spinners stay shown";
  EXPECT_EQ(overlay_->rectangle.left, 288);
  EXPECT_EQ(overlay_->rectangle.top, 208);
  EXPECT_EQ(overlay_->rectangle.right, 8);
  EXPECT_EQ(overlay_->rectangle.bottom, 4);
  EXPECT_TRUE(filters_->calls.empty());
  // The edit of the steps is written when the overlay's drag ends; cropping
  // is off, with the stepped rectangle.
  manager_->DragEnded(0);
  // The edges are sums: 288 + 8 = 296 and 208 + 4 = 212. The leading 0 is there because the
  // cropping box was never checked.
  EXPECT_EQ(filters_->calls, std::vector<std::string>{"Cropping 0 288 208 296 212"});
}

TEST_F(VideoFiltersWindow, TheFieldsShowOnlyAValidRectangle) {
  JobSettings job;
  // The width of 0 alone makes the rectangle invalid, although cropping is on and the other values
  // fit. The fields then stay blank and do not show zeros.
  job.prefilters["qm-prefilter-inputcropping"] = Cropping(true, 8, 4, 0, 100);
  Show(job);
  for (const char* field : {"VideoFiltersCroppingLeft", "VideoFiltersCroppingTop", "VideoFiltersCroppingWidth",
                            "VideoFiltersCroppingHeight"}) {
    EXPECT_EQ(Seen(field).text, "") << field;
  }
  job.prefilters["qm-prefilter-inputcropping"] = Cropping(true, 8, 4, 200, 100);
  Show(job);
  EXPECT_EQ(Seen("VideoFiltersCroppingLeft").text, "8");
  EXPECT_EQ(Seen("VideoFiltersCroppingTop").text, "4");
  EXPECT_EQ(Seen("VideoFiltersCroppingWidth").text, "200");
  EXPECT_EQ(Seen("VideoFiltersCroppingHeight").text, "100");
  EXPECT_EQ(overlay_->shown, 1);
  EXPECT_EQ(Seen("VideoFiltersVideoDimensionsLabel").text, "Source video dimensions: 320x240");
}

TEST_F(VideoFiltersWindow, AnAudioOnlyJobShowsItsImageAndNoCropping) {
  JobSettings job;
  job.video = false;
  Show(job);
  EXPECT_EQ(manager_->PreviewImage(), "activeaudioonly");
  EXPECT_EQ(Seen("VideoFiltersCroppingEnabled").enabled, 0);
  EXPECT_EQ(Seen("VideoFiltersCroppingLeft").enabled, 0);
  // The label keeps its prefix and the dimensions after it stay empty.
  EXPECT_EQ(Seen("VideoFiltersVideoDimensionsLabel").text, "Source video dimensions: ");
  EXPECT_EQ(overlay_->modes.back(), kPreviewInputOnly);
  // With neither video nor audio a different image is named than for audio alone.
  job.audio = false;
  Show(job);
  EXPECT_EQ(manager_->PreviewImage(), "ctlogoi");
  // Going back to a job with video must bring back the running mode, so nothing of the audio-only
  // state may stick.
  Show({});
  EXPECT_EQ(overlay_->modes.back(), kPreviewRunning);
}

TEST_F(VideoFiltersWindow, TheTitleNamesTheJobOrSaysSeveralAreSelected) {
  // The count decides, not the name: "clip" with a count of 2 gives the text for several jobs, and
  // a count of 0 gives an empty title without the dash.
  manager_->JobSelectionChanged("clip", 1);
  EXPECT_EQ(manager_->Title(), " - clip");
  manager_->JobSelectionChanged("clip", 2);
  EXPECT_EQ(manager_->Title(), " - Multiple jobs selected");
  manager_->JobSelectionChanged("", 0);
  EXPECT_EQ(manager_->Title(), "");
}

TEST_F(VideoFiltersWindow, TheNoiseLevelIsReadWithoutRegardToCase) {
  // "medium" stands for a level that is neither high nor low: it selects index 0, the same as low.
  const std::pair<const char*, long> cases[] = {{"HIGH", 1}, {"high", 1}, {"Low", 0}, {"medium", 0}};
  for (const auto& [level, expected] : cases) {
    auto noise = NewBag();
    noise->SetBool("enabled", TRUE);
    noise->SetString("level", level);
    JobSettings job;
    job.prefilters["qm-prefilter-videonoisereduction"] = noise;
    Show(job);
    EXPECT_EQ(Seen("VideoFiltersNoiseReductionDroplist").value, expected) << level;
    EXPECT_EQ(Seen("VideoFiltersNoiseReductionDroplist").enabled, 1) << level;
  }
}

// Each row loads a whole new job into the same manager, so the states must follow from the
// settings given and not from the row before.
TEST_F(VideoFiltersWindow, ControlsAreEnabledByTheRules) {
  struct Case {
    const char* name;
    bool readOnly;
    bool cropping;
    bool deinterlace;
    bool manual;
    // Expected enabled states of: cropping box, left field, black level,
    // automatic radio, manual deinterlace box, noise list.
    long expected[6];
  };
  // The left field needs cropping on, the automatic radio needs deinterlacing on, and the manual
  // box needs both deinterlacing and manual. The noise list stays 0 because no row supplies a
  // noise bag. In the last row everything is on, so its zeros come from read-only alone.
  const Case cases[] = {
      {"editable, all off", false, false, false, false, {1, 0, 1, 0, 0, 0}},
      {"cropping on", false, true, false, false, {1, 1, 1, 0, 0, 0}},
      {"deinterlace automatic", false, false, true, false, {1, 0, 1, 1, 0, 0}},
      {"deinterlace manual", false, false, true, true, {1, 0, 1, 1, 1, 0}},
      {"read-only", true, true, true, true, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& test : cases) {
    JobSettings job;
    // The 100 x 100 rectangle is valid in every row, so only the enabled flag makes the difference
    // for the left field.
    job.prefilters["qm-prefilter-inputcropping"] = Cropping(test.cropping, 0, 0, 100, 100);
    auto deinterlace = NewBag();
    deinterlace->SetBool("enabled", test.deinterlace);
    deinterlace->SetBool("manual", test.manual);
    job.prefilters["qm-prefilter-deinterlace"] = deinterlace;
    // Kept in a local, so the bag outlives the call that gets its bare pointer.
    const auto bag = job.Bag();
    if (test.readOnly) {
      manager_->ShowJobReadOnly(bag.Get());
    } else {
      manager_->ShowJob(bag.Get());
    }
    const char* roles[] = {"VideoFiltersCroppingEnabled", "VideoFiltersCroppingLeft",
                           "VideoFiltersBlackLevelCorrectionEnabled", "VideoFiltersAutomaticDeinterlace",
                           "VideoFiltersManualDeinterlaceEnabled", "VideoFiltersNoiseReductionDroplist"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Seen(roles[i]).enabled, test.expected[i]) << test.name << ": " << roles[i];
  }
  // Follows the read-only row, so the controls were disabled already; the preview going off is
  // what tells the two states apart.
  manager_->NoJob();
  EXPECT_EQ(Seen("VideoFiltersCroppingEnabled").enabled, 0);
  EXPECT_EQ(Seen("VideoFiltersBlackLevelCorrectionEnabled").enabled, 0);
  EXPECT_EQ(overlay_->modes.back(), kPreviewOff);
}

TEST_F(VideoFiltersWindow, EachChangeWritesOnce) {
  struct Case {
    const char* role;
    long state;
    std::string written;
  };
  // The cases build on each other and cannot be reordered. Switching deinterlacing on writes 1 0 1
  // 1; the manual radio turns the second number to 1; unchecking inverse telecine turns the last
  // to 0; the automatic radio sets the second back to 0 and leaves the last at 0.
  const Case cases[] = {
      {"VideoFiltersBlackLevelCorrectionEnabled", 1, "BlackLevel 1"},
      {"VideoFiltersDeinterlaceEnabled", 1, "Deinterlace 1 0 1 1"},
      {"VideoFiltersManualDeinterlace", 1, "Deinterlace 1 1 1 1"},
      {"VideoFiltersManualInverseTelecineEnabled", 0, "Deinterlace 1 1 1 0"},
      {"VideoFiltersAutomaticDeinterlace", 1, "Deinterlace 1 0 1 0"},
      {"VideoFiltersVideoNoiseReductionEnabled", 1, "Noise 1 0"},
  };
  Show({});
  for (const Case& test : cases) {
    // Cleared for each case, so comparing with a list of one entry proves a single write.
    filters_->calls.clear();
    manager_->StateChanged(test.state, test.role);
    EXPECT_EQ(filters_->calls, std::vector<std::string>{test.written}) << test.role;
  }
  filters_->calls.clear();
  // Noise reduction is still on from the last case, hence the leading 1; only the level changes,
  // from 0 to 1.
  manager_->SelectionChanged("VideoFiltersNoiseReductionDroplist", 1, nullptr);
  EXPECT_EQ(filters_->calls, std::vector<std::string>{"Noise 1 1"});
  // The view-at list and unknown roles write nothing.
  filters_->calls.clear();
  manager_->SelectionChanged("VideoFiltersViewAtDroplist", 1, nullptr);
  manager_->StateChanged(1, "Elsewhere");
  EXPECT_TRUE(filters_->calls.empty());
}

TEST_F(VideoFiltersWindow, ADrawnRectangleFillsTheFieldsAndIsWrittenWhenTheDragEnds) {
  Show({});
  manager_->StateChanged(1, "VideoFiltersCroppingEnabled");
  // Switched on without a rectangle: the overlay starts afresh, nothing is written.
  EXPECT_EQ(overlay_->resets, 1);
  EXPECT_TRUE(filters_->calls.empty());
  // The rectangle is given by its edges and shown by its size: 110 - 10 = 100 wide and 220 - 20 =
  // 200 high. The write after the drag has the edges again.
  EXPECT_EQ(manager_->RectangleDrawn(10, 20, 110, 220), S_OK);
  EXPECT_EQ(Seen("VideoFiltersCroppingWidth").text, "100");
  EXPECT_EQ(Seen("VideoFiltersCroppingHeight").text, "200");
  manager_->DragEnded(1);
  EXPECT_EQ(filters_->calls, std::vector<std::string>{"Cropping 1 10 20 110 220"});
  // The same rectangle again, with nothing edited since, is no change.
  EXPECT_EQ(manager_->RectangleDrawn(10, 20, 110, 220), E_FAIL);
}

TEST_F(VideoFiltersWindow, AnInvalidTypedValueIsShownButNeverWritten) {
  JobSettings job;
  job.prefilters["qm-prefilter-inputcropping"] = Cropping(true, 0, 0, 100, 100);
  Show(job);
  // The job was loaded with a valid 100 x 100 crop, so what follows comes from the typed -5 alone.
  // The state and the overlay both take it as typed.
  Type("VideoFiltersCroppingWidth", "-5");
  manager_->TrackingEnded("VideoFiltersCroppingWidth");
  manager_->DragEnded(1);
  EXPECT_EQ(manager_->CroppingState().width, -5);
  EXPECT_EQ(overlay_->rectangle.right, -5);
  // Switching cropping off is written, without the invalid rectangle.
  manager_->StateChanged(0, "VideoFiltersCroppingEnabled");
  // The calls were last cleared when the job was loaded, so this single entry also proves that the
  // typing, TrackingEnded and DragEnded before it wrote nothing.
  EXPECT_EQ(filters_->calls, std::vector<std::string>{"Cropping 0 0 0 0 0"});
  // A value that leaves the source is not written either.
  filters_->calls.clear();
  // The width is still -5 here, so switching cropping on again writes nothing either; the calls
  // were cleared just before.
  manager_->StateChanged(1, "VideoFiltersCroppingEnabled");
  // 400 is wider than the 320 of the source, even from left 0.
  Type("VideoFiltersCroppingWidth", "400");
  manager_->TrackingEnded("VideoFiltersCroppingWidth");
  EXPECT_TRUE(filters_->calls.empty());
  Type("VideoFiltersCroppingWidth", "300");
  manager_->TrackingEnded("VideoFiltersCroppingWidth");
  // Once the width fits, the edit is written with the values that were never touched: left and top
  // 0, and the height 100 of the loaded job.
  EXPECT_EQ(filters_->calls, std::vector<std::string>{"Cropping 1 0 0 300 100"});
}

TEST_F(VideoFiltersWindow, UncheckingALoadedCropKeepsItsRectangle) {
  JobSettings job;
  job.prefilters["qm-prefilter-inputcropping"] = Cropping(true, 16, 8, 288, 224);
  Show(job);
  manager_->StateChanged(0, "VideoFiltersCroppingEnabled");
  // A valid rectangle goes along with the switch to off: 16 + 288 = 304 and 8 + 224 = 232. Only an
  // invalid one is replaced by zeros.
  EXPECT_EQ(filters_->calls, std::vector<std::string>{"Cropping 0 16 8 304 232"});
}

TEST_F(VideoFiltersWindow, TheWindowIsOpenedByTypeAndTheMenuFollowsIt) {
  // No job is shown first, so opening the window does not depend on one. The full comparison also
  // shows that setting up the manager wrote nothing to the product.
  EXPECT_EQ(manager_->ShowWindow(1), S_OK);
  EXPECT_EQ(filters_->calls, std::vector<std::string>{"OpenWindow 10"});
}

}  // namespace
