// The audience template window's manager over recording actors and list, a
// template folder read by the real collection through the SDK stand-in, and
// a backup folder of reference templates.
#include <gtest/gtest.h>

#include "AudienceBench.h"
#include "RecordingGrid.h"
#include "audiences/AudienceTemplateSettingsWindowManager.h"
#include "jobmodel/AudienceFiles.h"

namespace {

using audiencetest::AudienceSpec;

AudienceSpec Named(const char* name, ULONG totalKbps) {
  AudienceSpec spec;
  spec.name = name;
  spec.totalKbps = totalKbps;
  spec.maximumKbps = totalKbps + 20;
  return spec;
}

class AudienceTemplateWindow : public audiencetest::Bench {
 protected:
  void SetUp() override {
    ASSERT_EQ(manager_->SetSite(site_), S_OK);
    Attach(manager_.Get(), SharedRoles());
    Attach(manager_.Get(), {"AudienceTemplateSettingsWindow", "ConstantBrRadio", "VariableBrRadio", "ApplyBtn",
                            "DuplicateBtn", "DeleteBtn", "RestoreTemplate", "RestoreAllTemplates"});
    grid_->client = manager_.Get();
    ASSERT_EQ(manager_->RegisterActor(grid_, "AudienceTemplateList"), S_OK);
    ASSERT_EQ(manager_->SetTemplates(&templates_), S_OK);
  }
  void TearDown() override { grid_->client = nullptr; }

  // The templates of the folder, opened in the window with one selected.
  void Open(const std::vector<AudienceSpec>& specs, LONG select) {
    for (const AudienceSpec& spec : specs) WriteTemplateFile(folder_.Path(), spec);
    ASSERT_EQ(templates_.Load(false, 0, nullptr), S_OK);
    ASSERT_EQ(manager_->SelectTemplate(select), S_OK);
  }
  HRESULT Type(const char* role, const char* text, bool leave = true) {
    return Bench::Type(manager_.Get(), role, text, leave);
  }
  void Click(const char* role) { Bench::Click(manager_.Get(), role); }
  ULONG StoredTotal(const char* name) {
    InterfacePtr<IKVAudience> stored;
    if (FAILED(templates_.GetAt(templates_.FindByName(name), stored.Receive()))) return 0;
    return UInt(stored.Get(), "avgBitrate");
  }

  testsupport::FakeRef<AudienceTemplateSettingsWindowManager> manager_ =
      testsupport::MakeFake<AudienceTemplateSettingsWindowManager>();
  testsupport::FakeRef<RecordingGrid> grid_ = testsupport::MakeFake<RecordingGrid>();
};

// Shown before the list was built, or after Cancel let it go, the window
// lists the collection as it is then.
TEST_F(AudienceTemplateWindow, TheWindowManagersShowSlotShowsAndHidesTheWindowWithItsList) {
  WriteTemplateFile(folder_.Path(), Named("A", 20));
  ASSERT_EQ(templates_.Load(false, 0, nullptr), S_OK);
  IKestrinShowingWindowManager* shown = manager_.Get();
  for (LONG show : {0, 1, 0}) {
    ASSERT_EQ(shown->ShowManagedWindow(show), S_OK);
    EXPECT_EQ(Actor("AudienceTemplateSettingsWindow").shown, show != 0);
  }
  EXPECT_EQ(grid_->Names(), std::vector<std::string>{"A"});
  Click("CancelBtn");
  WriteTemplateFile(folder_.Path(), Named("B", 30));
  ASSERT_EQ(templates_.Load(false, 0, nullptr), S_OK);
  ASSERT_EQ(shown->ShowManagedWindow(1), S_OK);
  EXPECT_EQ(grid_->Names(), (std::vector<std::string>{"A", "B"}));
}

// Closed by its frame (close box, Alt+F4), the window drops the unsaved
// edits and is built again for the next run, after the product chose the
// template to show: the new list selects it and each control shows it.
TEST_F(AudienceTemplateWindow, AWindowBuiltAgainAfterItsFrameClosedItShowsTheChosenTemplate) {
  Open({Named("A", 20), Named("B", 30)}, 1);
  const auto before = Files(folder_.Path());
  ASSERT_EQ(Type("AudienceName", "Zed", false), S_OK);
  EXPECT_EQ(manager_->CloseQuery(), E_FAIL);
  std::vector<const char*> roles = SharedRoles();
  roles.insert(roles.end(), {"AudienceTemplateSettingsWindow", "ConstantBrRadio", "VariableBrRadio", "ApplyBtn",
                             "DuplicateBtn", "DeleteBtn", "RestoreTemplate", "RestoreAllTemplates"});
  for (const char* role : roles) ASSERT_EQ(manager_->UnregisterActor(nullptr, role), S_OK) << role;
  ASSERT_EQ(manager_->UnregisterActor(nullptr, "AudienceTemplateList"), S_OK);
  grid_->rows.clear();
  grid_->selected = -1;

  ASSERT_EQ(manager_->SelectTemplate(1), S_OK);
  // The list comes first in the layout: the controls after it show what it loaded.
  ASSERT_EQ(manager_->RegisterActor(grid_, "AudienceTemplateList"), S_OK);
  Attach(manager_.Get(), roles);
  EXPECT_EQ(grid_->Names(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(grid_->selected, 1);
  EXPECT_EQ(Actor("AudienceName").text, "B");
  EXPECT_TRUE(Actor("AudienceName").enabled);
  EXPECT_EQ(Actor("MaxTotalBitrate").text, "30");
  EXPECT_EQ(Actor("FPSEdit").text, "15.00");
  EXPECT_EQ(Actor("ConstantBrRadio").state, 1);
  EXPECT_FALSE(Actor("ApplyBtn").enabled);
  Click("OKBtn");
  EXPECT_EQ(Files(folder_.Path()), before);
  EXPECT_EQ(templates_.FindByName("Zed"), -1);
}

// OK hides the window with no frame close after it: the next run's close
// box still drops that run's edits.
TEST_F(AudienceTemplateWindow, TheCloseBoxAfterAnEarlierOkStillDropsTheEdits) {
  Open({Named("A", 20), Named("B", 30)}, 0);
  Click("OKBtn");
  EXPECT_FALSE(Actor("AudienceTemplateSettingsWindow").shown);
  ASSERT_EQ(manager_->SelectTemplate(1), S_OK);
  ASSERT_EQ(Type("AudienceName", "Zed", false), S_OK);
  EXPECT_EQ(templates_.FindByName("Zed"), 1);
  EXPECT_EQ(manager_->CloseQuery(), E_FAIL);
  EXPECT_EQ(templates_.FindByName("Zed"), -1);
  EXPECT_EQ(templates_.FindByName("B"), 1);
}

TEST_F(AudienceTemplateWindow, DuplicateOnAnEmptyListMakesATemplateOfTheDefaults) {
  Open({}, 0);
  EXPECT_EQ(manager_->Selected(), -1);
  EXPECT_TRUE(Actor("DuplicateBtn").enabled);
  EXPECT_FALSE(Actor("DeleteBtn").enabled);
  EXPECT_FALSE(Actor("AudienceName").enabled);
  Click("DuplicateBtn");
  ASSERT_EQ(templates_.GetCount(), 1u);
  EXPECT_EQ(grid_->rows, (std::vector<std::pair<std::string, std::string>>{{"Audience", "34 kbps"}}));
  EXPECT_EQ(manager_->Selected(), 0);
  EXPECT_TRUE(Actor("ApplyBtn").enabled);
  InterfacePtr<IKVAudience> made;
  ASSERT_EQ(templates_.GetAt(0, made.Receive()), S_OK);
  EXPECT_EQ(UInt(made.Get(), "avgBitrate"), 34000u);
  EXPECT_EQ(UInt(made.Get(), "maxBitrate"), 56000u);
  EXPECT_EQ(StreamText(made.Get(), "videoStream", "encodingType"), "cbr");
  EXPECT_EQ(VideoDouble(made.Get(), "maxFrameRate"), 15.0);
  EXPECT_EQ(Actor("TargetVideoQuality").text, "30");
  // The four default codecs, shown by their offers' indexes.
  const AudienceEditor& editor = manager_->Editor();
  for (int choice = 0; choice < AudienceEditor::kChoiceCount; ++choice) {
    const auto& codec = AudienceTemplateSettingsWindowManager::kDefaultCodecs[choice];
    EXPECT_EQ(editor.ChoiceAt(choice), editor.FindCodec(codec.flavor, codec.name)) << choice;
    EXPECT_GE(editor.ChoiceAt(choice), 0) << choice;
  }
  EXPECT_EQ(Actor("VideoVoiceBrText").text, "26 kbps");
}

TEST_F(AudienceTemplateWindow, ANameOfAnotherTemplateOrEmptyIsInvalid) {
  // Listed by rate: "Modem", then "Broadband".
  Open({Named("Broadband", 300), Named("Modem", 34)}, 1);
  ASSERT_EQ(Actor("AudienceName").text, "Broadband");
  // Apply also needs a change: its own name again is none.
  struct Case {
    const char* typed;
    bool valid, apply;
  } cases[] = {{"modem", false, false}, {"Broadband", true, false}, {"", false, false}, {"Phone", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Type("AudienceName", c.typed, false);
    EXPECT_EQ(manager_->NameInvalid(), !c.valid);
    EXPECT_EQ(Actor("OKBtn").enabled, c.valid);
    EXPECT_EQ(Actor("ApplyBtn").enabled, c.apply);
  }
}

TEST_F(AudienceTemplateWindow, DeletingMovesTheSelectionUpAndTheLastDeleteEmptiesTheForm) {
  Open({Named("A", 20), Named("B", 40), Named("C", 60)}, 2);
  Click("DeleteBtn");
  EXPECT_EQ(grid_->Names(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(manager_->Selected(), 1);
  EXPECT_EQ(Actor("AudienceName").text, "B");
  ASSERT_EQ(grid_->SelectRow(0), S_OK);
  Click("DeleteBtn");
  EXPECT_EQ(manager_->Selected(), 0);
  EXPECT_EQ(Actor("AudienceName").text, "B");
  Click("DeleteBtn");
  EXPECT_TRUE(grid_->rows.empty());
  EXPECT_EQ(manager_->Selected(), -1);
  EXPECT_EQ(Actor("AudienceName").text, "");
  EXPECT_EQ(Actor("MaxTotalBitrate").text, "");
  EXPECT_FALSE(Actor("MaxTotalBitrate").enabled);
  EXPECT_TRUE(Actor("DuplicateBtn").enabled);
  EXPECT_FALSE(Actor("DeleteBtn").enabled);
  EXPECT_FALSE(Actor("RestoreTemplate").enabled);
}

TEST_F(AudienceTemplateWindow, ApplyWritesTheFilesClearsTheMarkAndKeepsTheSelection) {
  Open({Named("Broadband", 300), Named("Modem", 34)}, 1);
  const auto before = Files(folder_.Path());
  Type("MaxTotalBitrate", "40");
  EXPECT_EQ(grid_->rows[1], (std::pair<std::string, std::string>{"Broadband *", "40 kbps"}));
  EXPECT_TRUE(Actor("ApplyBtn").enabled);
  EXPECT_EQ(Files(folder_.Path()), before);
  Click("ApplyBtn");
  EXPECT_EQ(grid_->rows[1], (std::pair<std::string, std::string>{"Broadband", "40 kbps"}));
  EXPECT_EQ(manager_->Selected(), 1);
  EXPECT_EQ(Actor("AudienceName").text, "Broadband");
  EXPECT_FALSE(Actor("ApplyBtn").enabled);
  EXPECT_NE(Files(folder_.Path()).at("Broadband.ctad"), before.at("Broadband.ctad"));
  EXPECT_EQ(Files(folder_.Path()).at("Modem.ctad"), before.at("Modem.ctad"));
  EXPECT_EQ(product_->templatesChanged, std::vector<LONG>{1});
}

// Leaving a rate field untouched is no change: a Tab through the rates of a
// constant-rate template without a maximum leaves it unmarked, and OK
// leaves its file as it was; a typed rate still counts.
TEST_F(AudienceTemplateWindow, ATabThroughTheRatesChangesNothing) {
  AudienceSpec dialUp = Named("Dial-up", 34);
  dialUp.maximumKbps = 0;
  Open({dialUp}, 0);
  const auto before = Files(folder_.Path());
  for (const char* role : {"MaxTotalBitrate", "TargetBitrateVar", "MaxBitrateVar"}) {
    manager_->EditStarted(ActorObject(role));
    manager_->EditEnded(ActorObject(role));
  }
  EXPECT_EQ(grid_->rows[0].first, "Dial-up");
  EXPECT_FALSE(Actor("ApplyBtn").enabled);
  Click("OKBtn");
  EXPECT_FALSE(Actor("AudienceTemplateSettingsWindow").shown);
  EXPECT_EQ(Files(folder_.Path()), before);

  ASSERT_EQ(manager_->SelectTemplate(0), S_OK);
  Type("MaxTotalBitrate", "34");
  EXPECT_EQ(grid_->rows[0].first, "Dial-up *");
}

// OK by Enter leaves the total's edit focused: the typed value has not been
// committed when OK comes, and OK must still apply it.
TEST_F(AudienceTemplateWindow, OkWhileATotalIsStillTypedAppliesIt) {
  Open({Named("Broadband", 30)}, 0);
  const auto before = Files(folder_.Path());
  Type("MaxTotalBitrate", "40", false);
  Click("OKBtn");
  EXPECT_FALSE(Actor("AudienceTemplateSettingsWindow").shown);
  EXPECT_EQ(StoredTotal("Broadband"), 40000u);
  EXPECT_NE(Files(folder_.Path()).at("Broadband.ctad"), before.at("Broadband.ctad"));
  EXPECT_EQ(product_->templatesChanged, std::vector<LONG>{0});
}

TEST_F(AudienceTemplateWindow, RestoreTemplateRevertsToItsNamesakeInTheBackupFolder) {
  // The reference templates are the backup folder's, read as the engine
  // reads them.
  testsupport::TemporaryFolder backup;
  WriteTemplateFile(backup.Path(), Named("Modem", 34));
  auto reader = sdk_.Create<IAudienceFileList>(CLSID_AudienceFileList);
  ASSERT_TRUE(reader.IsSet());
  ASSERT_EQ(reader->SetDirectory(backup.Path().c_str()), S_OK);
  ASSERT_EQ(reader->GetCount(), 1u);
  InterfacePtr<IUnknown> item;
  InterfacePtr<IKVAudience> reference;
  ASSERT_EQ(reader->GetItem(0, item.Receive(), nullptr), S_OK);
  ASSERT_EQ(reference.QueryFrom(item.Get()), S_OK);
  templates_.SetReferenceTemplates({reference});
  Open({Named("Modem", 50)}, 0);
  EXPECT_EQ(Actor("MaxTotalBitrate").text, "50");
  EXPECT_TRUE(Actor("RestoreTemplate").enabled);
  Type("MaxTotalBitrate", "60");
  Click("ApplyBtn");
  Click("RestoreTemplate");
  EXPECT_EQ(Actor("MaxTotalBitrate").text, "34");
  EXPECT_EQ(StoredTotal("Modem"), 34000u);
}

TEST_F(AudienceTemplateWindow, CancelLeavesEveryTemplateFileAsItWas) {
  Open({Named("A", 20), Named("B", 40), Named("C", 60)}, 0);
  const auto before = Files(folder_.Path());
  Type("MaxTotalBitrate", "25");
  Type("AudienceName", "Renamed");
  Click("DuplicateBtn");
  ASSERT_EQ(grid_->SelectRow(1), S_OK);
  Click("DeleteBtn");
  EXPECT_EQ(templates_.GetCount(), 3u);
  Click("CancelBtn");
  EXPECT_EQ(Files(folder_.Path()), before);
  EXPECT_FALSE(Actor("AudienceTemplateSettingsWindow").shown);
  EXPECT_EQ(templates_.GetCount(), 3u);
  EXPECT_EQ(StoredTotal("A"), 20000u);
  EXPECT_EQ(templates_.FindByName("Renamed"), -1);
}

TEST_F(AudienceTemplateWindow, NoSelectionEmptiesTheFormWithoutAMessage) {
  Open({Named("A", 20)}, 0);
  EXPECT_EQ(Actor("AudienceName").text, "A");
  manager_->SelectionChanged(-1, "AudienceTemplateList");
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(Actor("AudienceName").text, "");
  EXPECT_FALSE(Actor("AudienceName").enabled);
  EXPECT_FALSE(Actor("DeleteBtn").enabled);
}

TEST_F(AudienceTemplateWindow, EditsGoIntoTheSelectedTemplateAtOnce) {
  Open({Named("A", 20)}, 0);
  manager_->StateChanged(1, "VariableBrRadio");
  manager_->StateChanged(1, "TarVQVarRadio");
  EXPECT_TRUE(Actor("TargetVideoQuality").enabled);
  EXPECT_EQ(Actor("VideoVoiceBrText").text, "variable");
  Type("TargetVideoQuality", "250");
  EXPECT_EQ(beeps_, 1);
  manager_->SpinUp(ActorObject("FPSSpinner"), "FPSSpinner");
  InterfacePtr<IKVAudience> stored;
  ASSERT_EQ(templates_.GetAt(0, stored.Receive()), S_OK);
  EXPECT_EQ(StreamText(stored.Get(), "videoStream", "encodingType"), "vbrQuality");
  EXPECT_EQ(VideoDouble(stored.Get(), "maxFrameRate"), 16.0);
  InterfacePtr<ITypedPropertyBag> video;
  ASSERT_TRUE(FindVideoStream(stored.Get(), video.Receive()));
  // Stored as the job model's unsigned quality, which the list's rate text
  // and the encoder read: a quality template's row shows it, not "0 %".
  ULONG quality = 0;
  EXPECT_EQ(video->GetUInt32("quality", &quality), S_OK);
  EXPECT_EQ(quality, 100u);
  EXPECT_TRUE(Actor("ApplyBtn").enabled);
  EXPECT_EQ(grid_->rows[0].first, "A *");
  EXPECT_EQ(grid_->rows[0].second, "100 %");
}

}  // namespace
