// The output window's manager over recording actors and lists, a recording
// product, a job's audience collection of the SDK stand-in and the real
// template collection over a temporary folder.
#include <gtest/gtest.h>

#include "AudienceBench.h"
#include "RecordingGrid.h"
#include "RecordingJobOutputs.h"
#include "jobmodel/MediaProfileFace.h"
#include "mainwindow/OutputWindowManager.h"

namespace {

using audiencetest::AudienceSpec;

// Keeps the maximum 20 kbps above the total, so Spec("Modem", 34) has a maximum of 54. Fields not
// set here keep the defaults of AudienceSpec; a test that needs another value changes the returned
// spec, as the quality test does.
AudienceSpec Spec(const char* name, ULONG totalKbps, const char* encoding = "cbr", const char* codec = "tv9") {
  AudienceSpec spec;
  spec.name = name;
  spec.totalKbps = totalKbps;
  spec.maximumKbps = totalKbps + 20;
  spec.encoding = encoding;
  spec.videoCodec = codec;
  return spec;
}

class OutputWindow : public audiencetest::Bench {
 protected:
  // The product has to be on the site before SetSite, because the manager registers itself with
  // the product it finds there: that registration must be the first call outputs_ records. The
  // actors come next, then the two lists, and the template collection last, when there is a list
  // to show it.
  void SetUp() override {
    outputSite_->Provide(CLSID_KestrinProduct, outputs_);
    ASSERT_EQ(manager_->SetSite(outputSite_), S_OK);
    Attach(manager_.Get(),
           {"OutputWindow", "AudiencesBtn", "AudioMode", "VideoMode", "VideoCodec", "checkResampleQuality",
            "checkResize", "checkMaintainAR", "checkHQResize", "checktwopass", "spinWidth", "spinHeight", "editWidth",
            "editHeight", "textWidth", "textHeight", "textX", "imageInfo", "textAddAudienceLine1",
            "textAddAudienceLine2", "ActiveAudienceString", "btnEditAudience", "btnAddAudienceToJob",
            "btnRemoveFromJob", "btnClose"});
    audienceList_->role = "OutputAudienceList";
    // The collection is made in a member initialiser, which cannot stop a test. A factory failure
    // therefore leaves job_ null and is caught here, before a test uses it.
    ASSERT_TRUE(job_.IsSet());
    ASSERT_EQ(outputs_->calls.front(), "RegisterManager OutputWindowManager");
    for (auto* grid : {&audienceList_, &templateList_}) (*grid)->client = manager_.Get();
    ASSERT_EQ(manager_->RegisterActor(audienceList_, "OutputAudienceList"), S_OK);
    ASSERT_EQ(manager_->RegisterActor(templateList_, "AudienceTemplateList"), S_OK);
    ASSERT_EQ(manager_->SetTemplateCollection(&templates_), S_OK);
  }
  // Each list points to the manager as its client, and the manager was given the lists. Clearing
  // the clients breaks that circle before the members are destroyed.
  void TearDown() override {
    for (auto* grid : {&audienceList_, &templateList_}) (*grid)->client = nullptr;
  }

  // A job of these audiences and an input of 320×240 with video.
  void ShowJob(const std::vector<AudienceSpec>& audiences, LONG locked = 0) {
    // Audiences are appended to whatever job_ already holds. A test that shows several jobs in
    // turn has to empty the collection first, or the earlier audiences count as well.
    for (const AudienceSpec& spec : audiences) job_->AppendAudience(MakeAudience(spec).Get());
    // The 320×240 input gives the 4:3 ratio from which the size tests derive their expected
    // values, and it is the size shown while resizing is off.
    ASSERT_EQ(manager_->SetJob(job_.Get(), 320, 240, 1, 1, locked), S_OK);
  }
  // The files must be written before Load reads the folder, and the manager learns of the new
  // content only through TemplatesChanged. Files of an earlier call stay in the folder and are
  // loaded again unless the test deletes them.
  void Templates(const std::vector<AudienceSpec>& specs) {
    for (const AudienceSpec& spec : specs) WriteTemplateFile(folder_.Path(), spec);
    ASSERT_EQ(templates_.Load(false, 0, nullptr), S_OK);
    ASSERT_EQ(manager_->TemplatesChanged(0), S_OK);
  }
  HRESULT Type(const char* role, const char* text) { return Bench::Type(manager_.Get(), role, text); }
  // Sets the actor's own state before reporting the change, so that the box and the notification
  // agree, as after a user's click.
  void Check(const char* role, bool on) {
    Actor(role).state = on ? 1 : 0;
    manager_->StateChanged(on ? 1 : 0, role);
  }
  // The result of the read is ignored and the value starts at 0, so a key the job does not have
  // reads as 0, just like a stored 0.
  ULONG Stored(const char* key) {
    ULONG value = 0;
    job_->GetUInt32(key, &value);
    return value;
  }
  // An index without an audience gives an empty name, so a wrong audience count shows up as a
  // failed comparison.
  std::string JobCodec(ULONG index) {
    InterfacePtr<IKVAudience> audience;
    if (FAILED(job_->GetAudience(index, audience.Receive()))) return {};
    return StreamText(audience.Get(), "videoStream", "codecName");
  }

  testsupport::FakeRef<RecordingJobOutputs> outputs_ = testsupport::MakeFake<RecordingJobOutputs>(sdk_.Factory());
  testsupport::FakeRef<testsupport::FakeSite> outputSite_ = testsupport::MakeFake<testsupport::FakeSite>();
  testsupport::FakeRef<OutputWindowManager> manager_ = testsupport::MakeFake<OutputWindowManager>();
  testsupport::FakeRef<RecordingGrid> audienceList_ = testsupport::MakeFake<RecordingGrid>();
  testsupport::FakeRef<RecordingGrid> templateList_ = testsupport::MakeFake<RecordingGrid>();
  InterfacePtr<IKVAudienceCollection> job_ = NewAudienceCollection(sdk_.Factory());

 private:
  // The factory hands out a plain IUnknown, which is then asked for the collection interface. If
  // either step fails the result is null, which SetUp checks.
  static InterfacePtr<IKVAudienceCollection> NewAudienceCollection(IKVJobFactory* factory) {
    InterfacePtr<IUnknown> made;
    InterfacePtr<IKVAudienceCollection> audiences;
    if (SUCCEEDED(factory->CreateFromProperties(CLSID_KVAudienceCollection, nullptr, made.Receive(), 1, 0))) {
      audiences.QueryFrom(made.Get());
    }
    return audiences;
  }
};

TEST_F(OutputWindow, TypedSizesKeepTheAspectRatioOnMultiplesOfFourWithinTheLimits) {
  struct Case {
    const char* field;
    const char* text;
    ULONG width, height;
    int beeps;
  };
  // The rows run one after another on the same job, so each starts from the size the previous one
  // left. A beep marks a correction of what was typed, not the rounding of the implied side: 1000
  // is kept silently although its height goes from 750 to 752, while 1001 beeps. A height of 2000
  // would need a width of about 2667, so the width stops at 2048 and the height follows as 1536.
  const Case cases[] = {
      {"editWidth", "1000", 1000, 752, 0},  // 750 implied, rounded to 752
      {"editWidth", "1001", 1000, 752, 1},  // off the grid of 4
      {"editWidth", "5000", 2048, 1536, 1},
      {"editWidth", "10", 44, 32, 1},       // the smallest width whose height reaches 32
      {"editHeight", "2000", 2048, 1536, 1},  // the width would pass 2048
      {"editHeight", "480", 640, 480, 0},
  };
  ShowJob({Spec("Modem", 34)});
  // The size fields are disabled while resizing is off, so it is switched on before anything is
  // typed.
  Check("checkResize", true);
  for (const Case& c : cases) {
    beeps_ = 0;
    Type(c.field, c.text);
    EXPECT_EQ(manager_->OutputWidth(), c.width) << c.field << " " << c.text;
    EXPECT_EQ(manager_->OutputHeight(), c.height) << c.field << " " << c.text;
    EXPECT_EQ(Actor("editWidth").text, std::to_string(c.width)) << c.text;
    EXPECT_EQ(Actor("editHeight").text, std::to_string(c.height)) << c.text;
    EXPECT_EQ(beeps_, c.beeps) << c.field << " " << c.text;
    // With the aspect ratio kept only the width is stored.
    EXPECT_EQ(Stored("outputWidth"), c.width) << c.text;
    EXPECT_EQ(Stored("outputHeight"), 0u) << c.text;
  }
  // The product is told the output size first and the input size after it. The 640×480 comes from
  // the last row of the table.
  EXPECT_EQ(outputs_->Last("JobOutputsChanged"), "JobOutputsChanged 640,480,320,240");
}

TEST_F(OutputWindow, SpinnerStepsStopAtTheLimitsWithABeep) {
  ShowJob({Spec("Modem", 34)});
  Check("checkResize", true);
  Type("editWidth", "2048");
  beeps_ = 0;
  manager_->SpinUp(ActorObject("spinWidth"), "spinWidth");
  EXPECT_EQ(Actor("editWidth").text, "2048");
  EXPECT_EQ(beeps_, 1);
  Type("editWidth", "44");
  beeps_ = 0;
  manager_->SpinDown(ActorObject("spinWidth"), "spinWidth");
  EXPECT_EQ(Actor("editWidth").text, "44");
  EXPECT_EQ(beeps_, 1);
  // One step is 4 pixels: 44 becomes 48, and the height follows as 48 × 3 / 4 = 36. The beep count
  // is not reset before this step, so its staying at 1 shows that a step within the limits is
  // silent.
  manager_->SpinUp(ActorObject("spinWidth"), "spinWidth");
  EXPECT_EQ(Actor("editWidth").text, "48");
  EXPECT_EQ(Actor("editHeight").text, "36");
  EXPECT_EQ(beeps_, 1);
}

TEST_F(OutputWindow, AnEmptiedSizeFieldGetsItsLastTextBackWithABeep) {
  // Stored before the job is shown, so the window has to derive the rest while loading: resizing
  // comes up ticked, and the missing height is 640 × 240 / 320 = 480.
  job_->SetUInt32("outputWidth", 640);
  ShowJob({Spec("Modem", 34)});
  EXPECT_EQ(Actor("editWidth").text, "640");
  EXPECT_EQ(Actor("editHeight").text, "480");
  EXPECT_TRUE(Actor("checkResize").state);
  // An empty field is not taken as 0, which would be raised to the smallest width of 44; the size
  // stays at 640.
  Type("editWidth", "");
  EXPECT_EQ(Actor("editWidth").text, "640");
  EXPECT_EQ(manager_->OutputWidth(), 640u);
  EXPECT_EQ(beeps_, 1);
}

TEST_F(OutputWindow, ResizeOffStoresNoSizeAndShowsTheInputSize) {
  ShowJob({Spec("Modem", 34)});
  Check("checkResize", true);
  // Without the aspect ratio the height is independent and is stored too: 200 remains, where the
  // ratio would have given 480 for a width of 640.
  Check("checkMaintainAR", false);
  Type("editWidth", "640");
  Type("editHeight", "200");
  EXPECT_EQ(Stored("outputHeight"), 200u);
  Check("checkResize", false);
  EXPECT_EQ(Stored("outputWidth"), 0u);
  EXPECT_EQ(Stored("outputHeight"), 0u);
  EXPECT_EQ(Actor("editWidth").text, "320");
  EXPECT_EQ(Actor("editHeight").text, "240");
  // Switching resizing off also ticks the aspect ratio again, although it was unticked above.
  EXPECT_TRUE(Actor("checkMaintainAR").state);
  EXPECT_FALSE(Actor("editWidth").enabled);
}

// Highest means furthest down the list of offers, not the highest number in the name: tv9 is entry
// 0 and tv7 entry 2, so a job with both selects 2 and both audiences are rewritten to tv7. An
// audience without a codec takes the job's choice. A codec that is not offered selects entry 0 but
// stays in its audience, and an empty job selects the last entry.
TEST_F(OutputWindow, TheJobsVideoCodecIsTheHighestItsAudiencesUse) {
  struct Case {
    std::vector<AudienceSpec> audiences;
    long selected;
    std::vector<std::string> afterwards;
  };
  // The stand-in offers tv9, tv8, tv7 in that order.
  const Case cases[] = {
      {{Spec("A", 34, "cbr", "tv9"), Spec("B", 80, "cbr", "tv7")}, 2, {"tv7", "tv7"}},
      {{Spec("A", 34, "cbr", "tv8"), Spec("B", 80, "cbr", "tv8")}, 1, {"tv8", "tv8"}},
      {{Spec("A", 34, "cbr", "unknown")}, 0, {"unknown"}},
      {{Spec("A", 34, "cbr", "tv8"), Spec("B", 80, "cbr", "")}, 1, {"tv8", "tv8"}},
      {{}, 2, {}},
  };
  for (const Case& c : cases) {
    // The manager lets go of the collection before it is emptied, since ShowJob fills the same
    // object again for the next case.
    manager_->ClearJob();
    while (job_->GetAudienceCount()) job_->RemoveAudience(0);
    ShowJob(c.audiences);
    EXPECT_EQ(Actor("VideoCodec").selection, c.selected);
    for (ULONG i = 0; i < c.afterwards.size(); ++i) EXPECT_EQ(JobCodec(i), c.afterwards[i]) << i;
  }
}

TEST_F(OutputWindow, TheTemplateWarningExplainsWhyATemplateCannotBeAdded) {
  struct Case {
    AudienceSpec candidate;
    std::vector<AudienceSpec> job;
    // 0 means the template can be added. Any other value blocks the button and selects the text of
    // the two lines.
    int code;
    const char* line1;
    const char* line2;
  };
  // Each refused template meets the job with a single obstacle, so the expected code does not
  // depend on the order of the checks. Equal rates of 34 under different names give 1, and equal
  // names at 80 and 34 give 2. For variable rates the code tells which side is variable: 5 for the
  // job, 6 for the template.
  const Case cases[] = {
      {Spec("Fast", 34), {Spec("Slow", 34)}, 1, "The template's average bitrate matches", "an audience already selected."},
      {Spec("Modem", 80), {Spec("Modem", 34)}, 2, "The template's name matches an audience", "already selected."},
      {Spec("Odd", 80, "weird"), {Spec("Modem", 34)}, 4, "Unknown encode type set in audience", ""},
      {Spec("Fast", 80), {Spec("Modem", 34, "vbrBitrate")}, 5, "A VBR audience is selected. Multi-audience",
       "Tressel is not supported for VBR."},
      {Spec("Fast", 80, "vbrQuality"), {Spec("Modem", 34)}, 6, "The template is VBR. Multi-audience",
       "Tressel is not supported for VBR."},
      {Spec("Fast", 80), {Spec("Modem", 34)}, 0, "", ""},
      {Spec("Fast", 80), {}, 0, "", ""},
  };
  for (const Case& c : cases) {
    // Load reads the whole folder, so the previous case's template has to go first; otherwise the
    // warning could concern that one. The names come without their folder, and Path() is put
    // before them as it stands, so it must end in a separator.
    for (const std::string& name : testsupport::FileNamesIn(folder_.Path())) DeleteFileA((folder_.Path() + name).c_str());
    manager_->ClearJob();
    while (job_->GetAudienceCount()) job_->RemoveAudience(0);
    Templates({c.candidate});
    ShowJob(c.job);
    EXPECT_EQ(manager_->WarningCode(), c.code) << c.candidate.name;
    EXPECT_EQ(Actor("textAddAudienceLine1").text, c.line1) << c.code;
    EXPECT_EQ(Actor("textAddAudienceLine2").text, c.line2) << c.code;
    EXPECT_EQ(Actor("imageInfo").shown, c.code != 0) << c.code;
    // A warning of one line, such as code 4, hides the second text instead of showing it empty.
    EXPECT_EQ(Actor("textAddAudienceLine2").shown, *c.line2 != 0) << c.code;
    EXPECT_EQ(Actor("btnAddAudienceToJob").enabled, c.code == 0) << c.code;
  }
}

TEST_F(OutputWindow, ALockedJobDisablesEveryEditingControl) {
  const char* editing[] = {"AudioMode", "VideoMode", "VideoCodec", "checkResampleQuality", "checktwopass",
                           "checkResize", "editWidth", "checkHQResize", "btnAddAudienceToJob"};
  // Each control has to be enabled before the lock, or finding it disabled afterwards would prove
  // nothing. Adding needs a template that does not clash (80 against 34 kbps, another name), the
  // size fields need resizing on, and removing needs a selected row.
  Templates({Spec("Fast", 80)});
  ShowJob({Spec("Modem", 34)});
  Check("checkResize", true);
  audienceList_->SelectRow(0);
  for (const char* role : editing) EXPECT_TRUE(Actor(role).enabled) << role;
  EXPECT_TRUE(Actor("btnRemoveFromJob").enabled);
  manager_->SetLocked(1);
  for (const char* role : editing) EXPECT_FALSE(Actor(role).enabled) << role;
  EXPECT_FALSE(Actor("btnRemoveFromJob").enabled);
  // The audiences can still be looked at.
  EXPECT_TRUE(Actor("btnEditAudience").enabled);
  manager_->SetLocked(0);
  for (const char* role : editing) EXPECT_TRUE(Actor(role).enabled) << role;
}

TEST_F(OutputWindow, TemplatesAddedAndRemovedChangeTheJobsAudiences) {
  Templates({Spec("Broadband", 300), Spec("Modem", 34)});
  ShowJob({Spec("Modem", 56)});
  // Same name as a template, other settings: marked.
  ASSERT_EQ(audienceList_->rows.size(), 1u);
  EXPECT_EQ(audienceList_->rows[0], std::make_pair(std::string("Modem *"), std::string("56 kbps")));
  EXPECT_EQ(Actor("ActiveAudienceString").text, "Audiences in job: 1  (Single rate)");
  // The templates are listed in the collection's order, the lower rate first.
  EXPECT_EQ(templateList_->Names(), (std::vector<std::string>{"Modem", "Broadband"}));
  // No row has been picked by the test yet, so the warning concerns the first template, Modem,
  // whose name is already in the job.
  EXPECT_EQ(manager_->WarningCode(), 2);
  templateList_->SelectRow(1);
  EXPECT_EQ(manager_->WarningCode(), 0);
  Click(manager_.Get(), "btnAddAudienceToJob");
  ASSERT_EQ(job_->GetAudienceCount(), 2u);
  EXPECT_EQ(audienceList_->Names(), (std::vector<std::string>{"Modem *", "Broadband"}));
  EXPECT_EQ(audienceList_->selected, 1);
  EXPECT_EQ(Actor("ActiveAudienceString").text, "Audiences in job: 2  (Tressel)");
  // The template is in the job now.
  EXPECT_EQ(manager_->WarningCode(), 2);
  EXPECT_FALSE(Actor("btnAddAudienceToJob").enabled);
  // Removes the selected audience, which is the one just added at index 1. The selection then
  // falls back to the remaining row 0, and that is the index the edit button passes to the
  // product.
  Click(manager_.Get(), "btnRemoveFromJob");
  EXPECT_EQ(job_->GetAudienceCount(), 1u);
  EXPECT_EQ(audienceList_->selected, 0);
  Click(manager_.Get(), "btnEditAudience");
  EXPECT_EQ(outputs_->Last("EditAudience"), "EditAudience 0");
}

TEST_F(OutputWindow, AQualityAudienceShowsItsQualityAsItsRate) {
  // The total of 80 kbps is there to be ignored: with quality encoding the row shows the quality
  // in percent.
  AudienceSpec quality = Spec("Best", 80, "vbrQuality");
  quality.quality = 70;
  ShowJob({quality});
  EXPECT_EQ(audienceList_->rows.at(0).second, "70 %");
}

TEST_F(OutputWindow, ModesQualitiesAndPassesGoIntoTheJob) {
  ShowJob({Spec("Modem", 34)});
  manager_->SelectionChanged("AudioMode", 1L, nullptr);
  const char* text = nullptr;
  ASSERT_EQ(job_->GetString("audioMode", &text), S_OK);
  EXPECT_STREQ(text, "voice");
  // The last argument type matters less than the index: entry 4 of the video modes stores no mode
  // name checked here but sets disableVideo, and the codec list is disabled along with it.
  manager_->SelectionChanged("VideoMode", 4L, nullptr);
  BOOL disabled = FALSE;
  job_->GetBool("disableVideo", &disabled);
  EXPECT_TRUE(disabled);
  EXPECT_EQ(Actor("VideoMode").selection, 4);
  EXPECT_FALSE(Actor("VideoCodec").enabled);
  Check("checkHQResize", false);
  ASSERT_EQ(job_->GetString("resizeQuality", &text), S_OK);
  EXPECT_STREQ(text, "fast");
  // Two-pass encoding is checked at the product, which is told directly, rather than among the
  // job's own settings.
  Check("checktwopass", true);
  EXPECT_EQ(outputs_->Last("SetTwoPass"), "SetTwoPass 1");
}

TEST_F(OutputWindow, TheTitleNamesTheSelection) {
  // The caption present at registration becomes the base to which the job's name is added. SetUp
  // has already registered this actor, so it is registered again once the text is in place.
  Actor("OutputWindow").text = "Outputs";
  manager_->RegisterActor(ActorObject("OutputWindow"), "OutputWindow");
  manager_->SetJobName("Concert", 1);
  EXPECT_EQ(Actor("OutputWindow").text, "Outputs - Concert");
  // With more than one job selected the name is not used, which is why an empty one will do.
  manager_->SetJobName("", 3);
  EXPECT_EQ(Actor("OutputWindow").text, "Outputs - Multiple jobs selected");
  manager_->SetJobName("Concert", 1);
  manager_->ClearJob();
  EXPECT_EQ(Actor("OutputWindow").text, "Outputs") << "no job: no job's name";
}

TEST_F(OutputWindow, RowsOpenTheirEditorsOnlyWhileThePaneIsShown) {
  Templates({Spec("Broadband", 300)});
  ShowJob({Spec("Modem", 34)});
  manager_->RowActivated(0, "AudienceTemplateList");
  // Last gives an empty string when no such call was recorded, so this shows that the activation
  // was ignored while the pane was hidden.
  EXPECT_EQ(outputs_->Last("EditTemplate"), "");
  manager_->ShowAudiences(1);
  EXPECT_TRUE(Actor("AudiencesBtn").state);
  manager_->RowActivated(0, "AudienceTemplateList");
  EXPECT_EQ(outputs_->Last("EditTemplate"), "EditTemplate 0");
  manager_->RowActivated(0, "OutputAudienceList");
  EXPECT_EQ(outputs_->Last("EditAudience"), "EditAudience 0");
  Click(manager_.Get(), "btnClose");
  EXPECT_FALSE(Actor("OutputWindow").shown);
}

// Actors reach the manager through the client faces it answers.
TEST_F(OutputWindow, ActorsReachTheManagerThroughItsClientFaces) {
  ShowJob({Spec("Modem", 34)});
  InterfacePtr<IKestrinToggleActorClient> toggles;
  // The check box identifier is asked for, yet the answer is used through the toggle interface, so
  // the manager has to answer this identifier with a pointer that works as one.
  ASSERT_EQ(manager_->QueryInterface(IID_IKestrinCheckBoxActorClient, reinterpret_cast<void**>(toggles.Receive())),
            S_OK);
  Actor("checktwopass").state = 1;
  EXPECT_EQ(toggles->StateChanged(1, "checktwopass"), S_OK);
  EXPECT_EQ(outputs_->Last("SetTwoPass"), "SetTwoPass 1");
  InterfacePtr<IKestrinButtonActorClient> buttons;
  ASSERT_EQ(buttons.QueryFrom(static_cast<IKestrinWindowManager*>(manager_.Get())), S_OK);
  // No sender is passed: the manager recognises the button by its role name alone.
  EXPECT_EQ(buttons->ButtonClicked(nullptr, "btnClose"), S_OK);
  EXPECT_FALSE(Actor("OutputWindow").shown);
}

}  // namespace
