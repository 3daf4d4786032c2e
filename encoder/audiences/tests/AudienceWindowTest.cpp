// The audience window's manager over recording actors, the SDK stand-in's
// audiences and codec offers, and a template collection in a temporary
// folder: what the controls show and what OK and "SaveAsTemplate" store.
#include <gtest/gtest.h>

#include <functional>

#include "AudienceBench.h"
#include "audiences/AudienceWindowManager.h"
#include "kestrin/LayoutDialogFaces.h"

namespace {

using audiencetest::AudienceSpec;

class AudienceWindow : public audiencetest::Bench {
 protected:
  void SetUp() override {
    ASSERT_EQ(manager_->SetSite(site_), S_OK);
    Attach(manager_.Get(), SharedRoles());
    Attach(manager_.Get(), {"AudienceWindow", "SaveAsTemplate"});
    // The caption is the window's title when it attaches.
    Actor("AudienceWindow").text = "Audience Settings";
    ASSERT_EQ(manager_->UnregisterActor(nullptr, "AudienceWindow"), S_OK);
    ASSERT_EQ(manager_->RegisterActor(ActorObject("AudienceWindow"), "AudienceWindow"), S_OK);
  }

  void Show(IKVAudience* audience, LONG readOnly = 0, const AudienceList* siblings = nullptr) {
    ASSERT_EQ(manager_->ShowAudience(3, audience, &templates_, siblings, readOnly), S_OK);
  }
  HRESULT Type(const char* role, const char* text, bool leave = true) {
    return Bench::Type(manager_.Get(), role, text, leave);
  }
  void Spin(const char* role, bool up, int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      if (up) {
        manager_->SpinUp(ActorObject(role), role);
      } else {
        manager_->SpinDown(ActorObject(role), role);
      }
    }
  }
  void Click(const char* role) { Bench::Click(manager_.Get(), role); }
  std::string Title() { return Actor("AudienceWindow").text; }

  testsupport::FakeRef<AudienceWindowManager> manager_ = testsupport::MakeFake<AudienceWindowManager>();
};

TEST_F(AudienceWindow, RegistersWithTheProductAndOffersOnlyAudioCodecs) {
  EXPECT_EQ(product_->registered, std::vector<std::string>{"AudienceWindowManager"});
  auto audience = MakeAudience({});
  Show(audience.Get());
  EXPECT_EQ(Actor("AudienceName").text, "Modem");
  EXPECT_EQ(Actor("MaxTotalBitrate").text, "34");
  EXPECT_EQ(Actor("TargetBitrateVar").text, "34");
  EXPECT_EQ(Actor("MaxBitrateVar").text, "56");
  EXPECT_EQ(Actor("FPSEdit").text, "15.00");
  EXPECT_EQ(Actor("TargetVideoQuality").text, "30");
  // The default codecs are found by flavour and name: "kvvoice" 0 is 8 kbps,
  // "kva" 0 is 11 kbps.
  EXPECT_EQ(Actor("VideoVoiceBrText").text, "26 kbps");
  EXPECT_EQ(Actor("VideoMusicBrText").text, "23 kbps");
  EXPECT_EQ(Actor("MaxLatencyEdit").text, "6.00");
  EXPECT_EQ(Actor("LossProtectionCheck").state, 1);
  EXPECT_EQ(Actor("MaxTotalBitrate").programChanges, 0);
}

TEST_F(AudienceWindow, TheWindowManagersShowSlotShowsAndHidesTheWindow) {
  IKestrinShowingWindowManager* shown = manager_.Get();
  for (LONG show : {0, 1, 0}) {
    ASSERT_EQ(shown->ShowManagedWindow(show), S_OK);
    EXPECT_EQ(Actor("AudienceWindow").shown, show != 0);
  }
}

// Closed by its frame (close box, Alt+F4), the window lets the audience go
// and is built again for the next edit, after ShowAudience loaded it: each
// control shows it as it attaches, and OK writes nothing the user did not.
TEST_F(AudienceWindow, AWindowBuiltAgainAfterItsFrameClosedItShowsTheAudience) {
  AudienceSpec spec;
  spec.encoding = "vbrBitrate";
  auto audience = MakeAudience(spec);
  Show(audience.Get());
  ASSERT_EQ(Type("AudienceName", "Zed", false), S_OK);
  EXPECT_EQ(manager_->CloseQuery(), E_FAIL);
  std::vector<const char*> roles = SharedRoles();
  roles.insert(roles.end(), {"AudienceWindow", "SaveAsTemplate"});
  for (const char* role : roles) ASSERT_EQ(manager_->UnregisterActor(nullptr, role), S_OK) << role;

  Show(audience.Get());
  Attach(manager_.Get(), roles);
  EXPECT_EQ(Actor("AudienceName").text, "Modem");
  EXPECT_EQ(Actor("TargetBitrateVar").text, "34");
  EXPECT_EQ(Actor("MaxBitrateVar").text, "56");
  EXPECT_EQ(Actor("FPSEdit").text, "15.00");
  EXPECT_EQ(Actor("TargetVideoQuality").text, "30");
  EXPECT_EQ(Actor("AVVoiceDL").selection, manager_->Editor().ChoiceAt(AudienceEditor::kAudioVideoVoice));
  EXPECT_GE(Actor("AVVoiceDL").selection, 0);
  EXPECT_EQ(Actor("VideoVoiceBrText").text, "26 kbps");
  EXPECT_EQ(Actor("MaxLatencyEdit").text, "6.00");
  EXPECT_EQ(Actor("LossProtectionCheck").state, 1);
  EXPECT_EQ(Actor("VBRTBrRadio").state, 1);
  EXPECT_TRUE(Actor("MaxBitrateVar").enabled);
  EXPECT_FALSE(Actor("MaxTotalBitrate").enabled);

  // Nothing changed: OK leaves the audience as it was.
  Click("OKBtn");
  EXPECT_TRUE(product_->edited.empty());
  EXPECT_EQ(StreamText(audience.Get(), "videoStream", "encodingType"), "vbrBitrate");
  const char* name = nullptr;
  ASSERT_EQ(audience->GetString("name", &name), S_OK);
  EXPECT_STREQ(name, "Modem");
  EXPECT_EQ(UInt(audience.Get(), "avgBitrate"), 34000u);
}

// OK writes what the user changed: settings the window shows as 0 because
// the audience has none (a constant rate's maximum, the advanced values of
// a job's audience) are not added.
TEST_F(AudienceWindow, OkWritesOnlyWhatTheUserChanged) {
  auto audience = MakeAudience({});
  InterfacePtr<ITypedPropertyBag> video;
  ASSERT_TRUE(FindVideoStream(audience.Get(), video.Receive()));
  audience->Remove("maxBitrate");
  for (const char* key : {"maxStartupLatency", "maxKeyFrameInterval", "enableLossProtection"}) video->Remove(key);
  Show(audience.Get());
  EXPECT_EQ(Actor("MaxBitrateVar").text, "0");
  ASSERT_EQ(Type("AudienceName", "Cable"), S_OK);
  ASSERT_EQ(Type("FPSEdit", "20"), S_OK);
  Click("OKBtn");
  EXPECT_EQ(product_->edited, std::vector<LONG>{3});
  const char* name = nullptr;
  ASSERT_EQ(audience->GetString("name", &name), S_OK);
  EXPECT_STREQ(name, "Cable");
  EXPECT_EQ(VideoDouble(audience.Get(), "maxFrameRate"), 20.0);
  ULONG maximum = 0;
  EXPECT_TRUE(FAILED(audience->GetUInt32("maxBitrate", &maximum)));
  double latency = 0;
  LONG loss = 0;
  EXPECT_TRUE(FAILED(video->GetDouble("maxStartupLatency", &latency)));
  EXPECT_TRUE(FAILED(video->GetDouble("maxKeyFrameInterval", &latency)));
  EXPECT_TRUE(FAILED(video->GetInt32("enableLossProtection", &loss)));
}

TEST_F(AudienceWindow, ATotalBelowTheFloorRisesWithABeepAndBothTotalEditsShowIt) {
  AudienceSpec spec;
  spec.codecs[2] = {"kva", 4};  // 20 kbps beside video
  auto audience = MakeAudience(spec);
  Show(audience.Get());
  EXPECT_EQ(Type("MaxTotalBitrate", "1"), S_OK);
  EXPECT_EQ(beeps_, 1);
  EXPECT_EQ(manager_->Editor().Total(), 21u);
  EXPECT_EQ(Actor("MaxTotalBitrate").text, "21");
  EXPECT_EQ(Actor("TargetBitrateVar").text, "21");
  EXPECT_EQ(Actor("VideoVoiceBrText").text, "1 kbps");
  // The corrected value is shown first; a second OK takes it.
  Click("OKBtn");
  EXPECT_TRUE(manager_->IsEditing());
  Click("OKBtn");
  EXPECT_FALSE(manager_->IsEditing());
  EXPECT_EQ(UInt(audience.Get(), "avgBitrate"), 21000u);
  EXPECT_EQ(product_->edited, std::vector<LONG>{3});
}

TEST_F(AudienceWindow, SpinnersKeepTheMaximumAboveTheTotalAtBothEnds) {
  struct Case {
    const char* what;
    ULONG total, maximum;
    const char* spinner;
    bool up;
    ULONG wantTotal, wantMaximum;
    int beeps;
  } cases[] = {
      {"total up onto the maximum pushes it", 55, 56, "MaxTotalBitrateSpinner", true, 56, 57, 0},
      {"total up at its top stays", 999998, 999999, "VarTotalBitrateSpinner", true, 999998, 999999, 0},
      {"total down at 1 stays", 1, 56, "MaxTotalBitrateSpinner", false, 1, 56, 0},
      {"maximum down onto the total pushes it", 55, 56, "MaximumbitrateVarSpinner", false, 54, 55, 0},
      {"maximum down at 2 keeps the total at 1", 1, 2, "MaximumbitrateVarSpinner", false, 1, 2, 0},
      {"maximum up at its top stays", 10, 999999, "MaximumbitrateVarSpinner", true, 10, 999999, 0},
      {"total down below the floor rises back with a beep", 9, 56, "MaxTotalBitrateSpinner", false, 9, 56, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudienceSpec spec;
    spec.totalKbps = c.total;
    spec.maximumKbps = c.maximum;
    // Audio-video codecs of 8 kbps (a floor of 9 kbps), none for totals below.
    spec.codecs[2] = spec.codecs[3] = {c.total < 9 ? "" : "kvvoice", 0};
    auto audience = MakeAudience(spec);
    Show(audience.Get());
    beeps_ = 0;
    Spin(c.spinner, c.up);
    EXPECT_EQ(manager_->Editor().Total(), c.wantTotal);
    EXPECT_EQ(manager_->Editor().Maximum(), c.wantMaximum);
    EXPECT_EQ(Actor("MaxBitrateVar").text, std::to_string(c.wantMaximum));
    EXPECT_EQ(Actor("MaxTotalBitrate").text, std::to_string(c.wantTotal));
    EXPECT_EQ(beeps_, c.beeps);
  }
}

TEST_F(AudienceWindow, ATypedMaximumNotAboveTheTotalBecomesTotalPlusOneWithABeep) {
  AudienceSpec spec;
  spec.totalKbps = 100;
  spec.maximumKbps = 200;
  spec.encoding = "vbrBitrate";
  auto audience = MakeAudience(spec);
  Show(audience.Get());
  Type("MaxBitrateVar", "100");
  EXPECT_EQ(beeps_, 1);
  EXPECT_EQ(Actor("MaxBitrateVar").text, "101");
  Type("MaxBitrateVar", "150");
  EXPECT_EQ(beeps_, 1);
  EXPECT_EQ(manager_->Editor().Maximum(), 150u);
}

TEST_F(AudienceWindow, TypedValuesAreBroughtIntoRangeWhenTheirFieldIsLeft) {
  struct Case {
    const char* role;
    const char* typed;
    const char* shown;
  } cases[] = {
      {"TargetVideoQuality", "500", "100"}, {"TargetVideoQuality", "0", "1"},
      {"FPSEdit", "99", "30.00"},           {"FPSEdit", "0", "0.01"},
      {"MaxLatencyEdit", "2", "4.00"},      {"MaxTimeEdit", "61", "60.00"},
  };
  auto audience = MakeAudience({});
  Show(audience.Get());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.role) + " " + c.typed);
    beeps_ = 0;
    Type(c.role, c.typed, false);
    EXPECT_EQ(beeps_, 0) << "not while typing";
    manager_->EditEnded(ActorObject(c.role));
    EXPECT_EQ(beeps_, 1);
    EXPECT_EQ(Actor(c.role).text, c.shown);
  }
  Type("TargetVideoQuality", "55");
  EXPECT_EQ(beeps_, 1);
  EXPECT_EQ(Actor("TargetVideoQuality").text, "55");
}

TEST_F(AudienceWindow, AConstantAudienceAfterAVariableOneIsWrittenAsCbr) {
  AudienceSpec variable;
  variable.encoding = "vbrQuality";
  auto first = MakeAudience(variable);
  Show(first.Get());
  EXPECT_EQ(Actor("VideoVoiceBrText").text, "variable");
  EXPECT_EQ(Actor("VideoMusicBrText").text, "variable");
  EXPECT_EQ(Actor("TarVQVarRadio").state, 1);
  EXPECT_TRUE(Actor("TargetVideoQuality").enabled);
  EXPECT_FALSE(Actor("MaxTotalBitrate").enabled);
  Click("CancelBtn");

  auto second = MakeAudience({});
  Show(second.Get());
  EXPECT_TRUE(Actor("MaxTotalBitrate").enabled);
  EXPECT_FALSE(Actor("TargetVideoQuality").enabled);
  EXPECT_EQ(Actor("VideoVoiceBrText").text, "26 kbps");
  Click("OKBtn");
  EXPECT_EQ(StreamText(second.Get(), "videoStream", "encodingType"), "cbr");
}

TEST_F(AudienceWindow, TheTitleIsMarkedWhileTheAudienceDiffersFromItsTemplateUntilSavedAsOne) {
  WriteTemplateFile(folder_.Path(), {});
  ASSERT_EQ(templates_.Load(false, 0, nullptr), S_OK);
  auto audience = MakeAudience({});
  Show(audience.Get());
  EXPECT_EQ(Title(), "Audience Settings - Modem");
  Spin("FPSSpinner", false);
  EXPECT_EQ(Title(), "Audience Settings - Modem*");
  Click("AdvancedBtn");
  Click("RestoreDefaultsBtn");
  Click("AdvOKBtn");
  EXPECT_EQ(Title(), "Audience Settings - Modem*");
  const auto before = Files(folder_.Path());
  Click("SaveAsTemplate");
  EXPECT_EQ(Title(), "Audience Settings - Modem");
  EXPECT_NE(Files(folder_.Path()), before);
  ASSERT_EQ(product_->savedTemplates.size(), 1u);
  EXPECT_TRUE(boxes_.empty());
  InterfacePtr<IKVAudience> stored;
  ASSERT_EQ(templates_.GetAt(templates_.FindByName("Modem"), stored.Receive()), S_OK);
  EXPECT_EQ(VideoDouble(stored.Get(), "maxFrameRate"), 14.0);
  // The job's audience took the window's values with the template: OK tells
  // the product of them, though nothing changed since.
  Click("OKBtn");
  EXPECT_EQ(product_->edited, std::vector<LONG>{3});
}

TEST_F(AudienceWindow, RestoreDefaultsShowsTheDefaultAdvancedValues) {
  auto audience = MakeAudience({});
  Show(audience.Get());
  Click("AdvancedBtn");
  EXPECT_FALSE(Actor("AdvancedBtn").enabled);
  EXPECT_TRUE(Actor("AdvancedAudienceWindow").shown);
  Click("RestoreDefaultsBtn");
  EXPECT_EQ(Actor("MaxLatencyEdit").text, "4.00");
  EXPECT_EQ(Actor("MaxTimeEdit").text, "10.00");
  EXPECT_EQ(Actor("LossProtectionCheck").state, 0);
  // Cancelled: the audience's own values stay and come back next time.
  Click("AdvCancelBtn");
  EXPECT_TRUE(Actor("AdvancedBtn").enabled);
  EXPECT_FALSE(Actor("AdvancedAudienceWindow").shown);
  Click("AdvancedBtn");
  EXPECT_EQ(Actor("MaxLatencyEdit").text, "6.00");
  Click("RestoreDefaultsBtn");
  Click("AdvOKBtn");
  Click("OKBtn");
  EXPECT_EQ(VideoDouble(audience.Get(), "maxStartupLatency"), 4.0);
  EXPECT_EQ(VideoDouble(audience.Get(), "maxKeyFrameInterval"), 10.0);
}

// The advanced window's close box hides it (its actor does so before the
// close reaches this manager) and counts as its Cancel: the editor stays
// with its audience, and Advanced... opens the window again.
TEST_F(AudienceWindow, TheAdvancedWindowsCloseBoxIsItsCancel) {
  auto audience = MakeAudience({});
  Show(audience.Get());
  Click("AdvancedBtn");
  Click("RestoreDefaultsBtn");
  Actor("AdvancedAudienceWindow").shown = false;
  EXPECT_EQ(manager_->CloseQuery(), S_OK) << "the editor's window stays";
  EXPECT_TRUE(Actor("AdvancedBtn").enabled);
  EXPECT_TRUE(Actor("AudienceWindow").shown);
  Click("AdvancedBtn");
  EXPECT_TRUE(Actor("AdvancedAudienceWindow").shown);
  EXPECT_EQ(Actor("MaxLatencyEdit").text, "6.00");
  Click("AdvOKBtn");
  Click("OKBtn");
  EXPECT_EQ(VideoDouble(audience.Get(), "maxStartupLatency"), 6.0);
  // The editor's own close box still ends the editing.
  Show(audience.Get());
  EXPECT_NE(manager_->CloseQuery(), S_OK);
}

// The host's dialog loader, as the manager meets it: what it was asked.
class RecordingLoader final : public MultiInterfaceObject<ILayoutDialogLoader, IKeptDialogWindow> {
 public:
  HRESULT STDMETHODCALLTYPE OpenFromDocument(IUnknown*, const char* layoutName, IComponentContainer*,
                                             IUnknown**) override {
    calls.push_back(std::string("open ") + layoutName);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OpenFromProvider(IUnknown*, const char*, const char*, IComponentContainer*,
                                             IUnknown**) override {
    calls.push_back("open from a file");
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CloseKeptWindow() override {
    calls.push_back("close");
    return S_OK;
  }
  std::vector<std::string> calls;
};

// Built on first use and kept hidden between uses, the advanced window is
// still a top-level window: the editor's going takes it down for good, or
// it would keep the host running after its last visible window.
TEST_F(AudienceWindow, TheAdvancedWindowIsBuiltOnceAndClosedForGoodWithTheEditor) {
  auto loader = testsupport::MakeFake<RecordingLoader>();
  site_->Provide(CLSID_ModalHelper, loader);
  ASSERT_EQ(manager_->SetLayoutDocument(site_), S_OK);
  // Not built yet: the layout builds it, and its actors, on first use.
  ASSERT_EQ(manager_->UnregisterActor(nullptr, "AdvancedAudienceWindow"), S_OK);
  auto audience = MakeAudience({});
  Show(audience.Get());
  Click("AdvancedBtn");
  Click("AdvCancelBtn");
  Click("AdvancedBtn");
  Click("AdvCancelBtn");
  EXPECT_EQ(loader->calls, std::vector<std::string>{"open advancedaudiencesettings"});
  ASSERT_EQ(manager_->UnregisterActor(nullptr, "AudienceWindow"), S_OK);
  EXPECT_EQ(loader->calls, (std::vector<std::string>{"open advancedaudiencesettings", "close"}));
}

// A template that cannot be made (a failed copy) or written (its file
// read-only, which Wine run as root would let be written) says so, tells the
// product nothing and leaves the folder as it was.
TEST_F(AudienceWindow, ATemplateThatCannotBeSavedSaysSoAndStoresNothing) {
  const std::string file = folder_.File("Modem.ctad");
  WriteTemplateFile(folder_.Path(), {});
  ASSERT_EQ(templates_.Load(false, 0, nullptr), S_OK);
  const struct {
    const char* what;
    bool readOnlyFile;  // else the copy fails
  } cases[] = {
      {"read-only file", true},
      {"failed copy", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto audience = MakeAudience({});
    Show(audience.Get());
    Spin("FPSSpinner", false);
    if (c.readOnlyFile) {
      ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
    } else {
      product_->RefuseFactory();
    }
    boxes_.clear();
    const auto before = Files(folder_.Path());
    Click("SaveAsTemplate");
    EXPECT_EQ(boxes_, std::vector<std::string>{"Error: Failed to save audience as template."});
    EXPECT_EQ(templates_.GetCount(), 1u);
    EXPECT_EQ(Files(folder_.Path()), before);
    EXPECT_TRUE(product_->savedTemplates.empty());
    if (c.readOnlyFile) {
      EXPECT_EQ(Title(), "Audience Settings - Modem*") << "still unsaved";
      EXPECT_NE(GetFileAttributesA(file.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
      SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
  }
}

TEST_F(AudienceWindow, ANameTakenByAnotherAudienceOrEmptyCannotBeKept) {
  auto audience = MakeAudience({});
  AudienceSpec other;
  other.name = "Broadband";
  AudienceList siblings = {audience, MakeAudience(other)};
  Show(audience.Get(), 0, &siblings);
  struct Case {
    const char* typed;
    bool valid;
  } cases[] = {{"broadband", false}, {"MODEM", true}, {"", false}, {"Radio", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Type("AudienceName", c.typed, false);
    EXPECT_EQ(manager_->NameInvalid(), !c.valid);
    EXPECT_EQ(Actor("OKBtn").enabled, c.valid);
    EXPECT_EQ(Actor("SaveAsTemplate").enabled, c.valid);
    // An invalid name cannot be left: the name it had comes back.
    EXPECT_EQ(manager_->EditEnded(ActorObject("AudienceName")), c.valid ? S_OK : E_FAIL);
    EXPECT_EQ(Actor("AudienceName").text, c.valid ? c.typed : "Modem");
    EXPECT_TRUE(Actor("OKBtn").enabled);
    if (c.valid) Type("AudienceName", "Modem");
  }
}

TEST_F(AudienceWindow, AReadOnlyAudienceIsShownButNotEdited) {
  auto audience = MakeAudience({});
  Show(audience.Get(), 1);
  for (const char* role : {"AudienceName", "AVVoiceDL", "FPSEdit", "FPSSpinner", "AdvancedBtn", "SaveAsTemplate",
                           "MaxTotalBitrate", "MaxTotalBitrateSpinner", "MaxBitrateVar", "TargetVideoQuality"}) {
    EXPECT_FALSE(Actor(role).enabled) << role;
  }
  EXPECT_TRUE(Actor("OKBtn").enabled);
  Click("OKBtn");
  EXPECT_FALSE(manager_->IsEditing());
  EXPECT_TRUE(product_->edited.empty());
  EXPECT_FALSE(Actor("AudienceWindow").shown);
}

// Values the window shows otherwise than they are stored: rates that are no
// whole kbit/s, a video stream that names no encoding (constant rate).
TEST_F(AudienceWindow, AnOkWithNothingTypedLeavesTheAudienceAsStoredAndTellsNothing) {
  struct Case {
    const char* what;
    std::function<void(IKVAudience*, ITypedPropertyBag*)> store;
  };
  const Case cases[] = {
      {"rates of no whole kbit/s",
       [](IKVAudience* audience, ITypedPropertyBag*) {
         audience->SetUInt32("avgBitrate", 34500);
         audience->SetUInt32("maxBitrate", 56700);
       }},
      {"no encoding type", [](IKVAudience*, ITypedPropertyBag* video) { video->Remove("encodingType"); }},
  };
  for (const Case& c : cases) {
    auto audience = MakeAudience({});
    InterfacePtr<ITypedPropertyBag> video;
    ASSERT_TRUE(FindVideoStream(audience.Get(), video.Receive())) << c.what;
    c.store(audience.Get(), video.Get());
    InterfacePtr<IKestrinSettingsFile> file;
    ASSERT_EQ(file.QueryFrom(audience.Get()), S_OK) << c.what;
    const std::string path = folder_.File("audience.ctad");
    ASSERT_EQ(file->Save(path.c_str(), nullptr), S_OK) << c.what;
    const std::string before = testsupport::ReadWholeFile(path);
    product_->edited.clear();
    Show(audience.Get());
    Click("OKBtn");
    EXPECT_TRUE(product_->edited.empty()) << c.what;
    ASSERT_EQ(file->Save(path.c_str(), nullptr), S_OK) << c.what;
    EXPECT_EQ(testsupport::ReadWholeFile(path), before) << c.what;
  }
}

TEST_F(AudienceWindow, AQualityStoredAsASignedNumberStillLoadsAndIsWrittenBackUnsigned) {
  auto audience = MakeAudience({});
  InterfacePtr<ITypedPropertyBag> video;
  ASSERT_TRUE(FindVideoStream(audience.Get(), video.Receive()));
  video->Remove("quality");
  video->SetInt32("quality", 45);
  Show(audience.Get());
  EXPECT_EQ(Actor("TargetVideoQuality").text, "45");
  // An edit elsewhere: OK writes the audience back.
  ASSERT_EQ(Type("FPSEdit", "20"), S_OK);
  Click("OKBtn");
  ULONG quality = 0;
  EXPECT_EQ(video->GetUInt32("quality", &quality), S_OK);
  EXPECT_EQ(quality, 45u);
}

}  // namespace
