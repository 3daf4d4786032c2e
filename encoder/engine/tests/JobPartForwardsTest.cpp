// What the product passes on from the audience, server and template windows
// to the window managers registered with it, each heard in its slot.
#include <gtest/gtest.h>

#include <functional>

#include "JobPartsFixture.h"
#include "TestText.h"
#include "jobmodel/DestinationFace.h"
#include "jobmodel/SettingsFileList.h"
#include "jobmodel/SettingsFiles.h"
#include "kestrin/AudioMeterFaces.h"
#include "kestrin/ManagerCallbackIds.h"
#include "kestrin/WindowManager.h"

namespace {

// Registers recording managers with the product, calls the product, and counts which manager was
// heard in which slot. A manager writes its entries to the shared heard_ log as its name and slot
// number, such as "ServerTemplateWindowManager.slot4". Setup calls can be heard as well, so the
// tests clear heard_ just before the call they measure. The "Output" entries come from a manager
// that this constructor does not register.
class JobPartForwards : public JobPartsTest {
 protected:
  JobPartForwards() {
    // Each row pairs the name to register under with the interfaces the manager answers to. The
    // same name starts its entries in heard_, so the expected strings below depend on it.
    const std::pair<const char*, std::vector<GUID>> managers[] = {
        {"AudienceTemplateSettingsWindowManager", {IID_IKestrinAudienceTemplateSettingsWindowManager}},
        {"ServerDestinationWindowManager", {IID_IKestrinServerDestinationWindowManager, IID_IKestrinWindowManager}},
        {"ServerTemplateWindowManager", {IID_IKestrinServerTemplateWindowManager}},
        {"AudioVisualizationManagerInterface", {IID_IKestrinAudioVisualizationManager}},
        {"AudioLimiterWindowManagerInterface", {IID_IKestrinAudioLimiterWindowManager}},
    };
    for (const auto& [name, answers] : managers) {
      auto* manager = new SlotRecordingManager(heard_, name, answers);
      product_->RegisterManager(manager, name);
      // Gives up the reference that came with new; from here the product's registration keeps the
      // manager alive.
      manager->Release();
    }
  }
};

// Related calls can go to different windows: a saved audience template is heard by the template
// settings window, but a change to the template list by the output window. Likewise, added,
// renamed and removed server templates go to the destination window, while finding, adding and
// checking names go to the template window.
TEST_F(JobPartForwards, EachCallReachesItsManagerSlot) {
  InterfacePtr<IUnknown> found;
  struct Case {
    const char* heard;
    std::function<void()> call;
  } cases[] = {
      {"Output.slot13", [&] { product_->AudienceEdited(2, nullptr); }},
      {"AudienceTemplateSettingsWindowManager.slot7", [&] { product_->AudienceTemplateSaved(nullptr); }},
      {"Output.slot12", [&] { product_->AudienceTemplatesChanged(1); }},
      {"AudienceTemplateSettingsWindowManager.slot8", [&] { product_->EditTemplate(7, 0); }},
      {"ServerDestinationWindowManager.slot5", [&] { product_->ShowServerDestinationWindow(); }},
      {"ServerDestinationWindowManager.slot8", [&] { product_->TemplateAdded("Relay"); }},
      {"ServerDestinationWindowManager.slot9", [&] { product_->TemplateRenamed("Relay", 2); }},
      {"ServerDestinationWindowManager.slot10", [&] { product_->TemplateRemoved(2); }},
      {"ServerTemplateWindowManager.slot4", [&] { product_->FindServerTemplate("Relay", found.Receive()); }},
      {"ServerTemplateWindowManager.slot5", [&] { product_->AddServerTemplate("Relay", nullptr); }},
      {"ServerTemplateWindowManager.slot6", [&] { product_->IsServerTemplateNameInUse("Relay"); }},
  };
  // Only the expected slot is counted, and it must be heard exactly once; entries in other slots
  // do not fail the row.
  for (const Case& c : cases) {
    heard_.Clear();
    c.call();
    EXPECT_EQ(heard_.Count(c.heard), 1u) << c.heard;
  }
}

TEST_F(JobPartForwards, TheOutputWindowHearsTheSelectedJobsNameWithoutAJobSettingsWindow) {
  const LONG job = NewJob();
  heard_.Clear();
  ASSERT_EQ(product_->SelectJobs(&job, 1, 1), S_OK);
  // At least once, since the name may be sent more than once during a selection.
  EXPECT_GE(heard_.Count("Output.slot8"), 1u) << "SetJobName";
}

// Around the job it shows, the output window hears its outputs cleared
// and, for one job selected with notify, added again; a selection without
// notify leaves one job's outputs to the caller.
TEST_F(JobPartForwards, TheOutputWindowHearsItsOutputsClearedAndAddedAroundTheSelectedJob) {
  const LONG first = NewJob("first");
  const LONG second = NewJob("second");
  // The rows run in order on one product, so each selection starts from the one before. The third
  // goes from two jobs to one without notify and hears none of the three slots; the fourth empties
  // the selection and hears the clearing even without notify.
  struct Case {
    std::vector<LONG> selection;
    LONG notify;
    std::vector<std::string> heard;  // OutputsCleared, ClearJob, OutputsAdded
  } cases[] = {
      {{first}, 1, {"Output.slot20", "Output.slot9", "Output.slot19"}},
      {{first, second}, 1, {"Output.slot20", "Output.slot9"}},
      {{second}, 0, {}},
      {{}, 0, {"Output.slot20", "Output.slot9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.selection.size()) + " selected, notify " + std::to_string(c.notify));
    heard_.Clear();
    ASSERT_EQ(product_->SelectJobs(c.selection.data(), static_cast<LONG>(c.selection.size()), c.notify), S_OK);
    std::vector<std::string> heard;
    for (const std::string& entry : heard_.Entries()) {
      // Keeps the three slots in the order heard, so the comparison checks their sequence as well
      // as their number.
      if (entry == "Output.slot20" || entry == "Output.slot9" || entry == "Output.slot19") heard.push_back(entry);
    }
    EXPECT_EQ(heard, c.heard);
  }
}

TEST_F(JobPartForwards, AServerDestinationIsEditedInTheServerDestinationWindow) {
  const LONG job = NewJob();
  Select({job});
  ASSERT_EQ(product_->AddAdvancedPullServer(testsupport::MakeText("Pull").Get(), nullptr, nullptr, nullptr, 3031,
                                            nullptr, 0, 30),
            S_OK);
  // Adding the server may be heard too; from here only the edit counts.
  heard_.Clear();
  EXPECT_EQ(product_->EditDestination(0, 0), S_OK);
  EXPECT_EQ(heard_.Count("ServerDestinationWindowManager.slot4"), 1u);
}

TEST_F(JobPartForwards, TheGainWindowShowsTheGainOfOneSelectedJobWithAnInput) {
  const LONG withInput = NewJob("with input");
  const LONG without = NewJob("without");
  // AddInputFile puts the file into the selected job, so this job must be selected first.
  Select({withInput});
  ASSERT_EQ(product_->AddInputFile(MakeFile("talk.avi").c_str(), 0), S_OK);
  // A gain is shown only for the first row. Two selected jobs disable it although one of them has
  // an input, and they alone also stop the meters; an empty selection disables the gain but leaves
  // the meters as they are.
  struct Case {
    std::vector<LONG> selection;
    const char* limiter;  // SetGain (slot 7) or DisableGain (slot 8)
    size_t meterStops;    // several jobs show no levels
  } cases[] = {
      {{withInput}, "AudioLimiterWindowManagerInterface.slot7", 0},
      {{without}, "AudioLimiterWindowManagerInterface.slot8", 0},
      {{withInput, without}, "AudioLimiterWindowManagerInterface.slot8", 1},
      {{}, "AudioLimiterWindowManagerInterface.slot8", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection.size());
    Select(c.selection);
    // Cleared after Select, so that the counts cover the one explicit SelectionChanged and nothing
    // the selecting itself sent.
    heard_.Clear();
    product_->Views().SelectionChanged();
    EXPECT_EQ(heard_.Count(c.limiter), 1u);
    EXPECT_EQ(heard_.Count("AudioVisualizationManagerInterface.slot6"), c.meterStops);
    EXPECT_EQ(heard_.Count("AudioVisualizationManagerInterface.slot10"), c.meterStops) << "stereo labels";
  }
}

TEST_F(JobPartForwards, TheMeterSwitchesEnableOrDisableTheirTaps) {
  const LONG job = NewJob();
  // Without an encoding job the switch alone decides between slot 12 (enable) and slot 13
  // (disable). In the analyzing pass the output switch disables its tap even when turned on; in
  // the second, encoding pass turning it on enables the tap again.
  struct Case {
    LONG on;
    const char* status;  // of an encoding job; null for none
    bool output;
    const char* heard;
  } cases[] = {
      {1, nullptr, false, "AudioVisualizationManagerInterface.slot12"},
      {0, nullptr, false, "AudioVisualizationManagerInterface.slot13"},
      {1, nullptr, true, "AudioVisualizationManagerInterface.slot12"},
      {0, nullptr, true, "AudioVisualizationManagerInterface.slot13"},
      {1, "Analyzing (1st pass)", true, "AudioVisualizationManagerInterface.slot13"},
      {1, "Encoding (2nd Pass)", true, "AudioVisualizationManagerInterface.slot12"},
  };
  for (const Case& c : cases) {
    // State and status text are written straight into the record, so no run is needed to show a
    // pass.
    JobAt(job)->state = c.status ? kJobEncoding : kJobReady;
    JobAt(job)->statusText = c.status ? c.status : "";
    heard_.Clear();
    EXPECT_EQ(c.output ? product_->SetAudioMonitorForPass(c.on) : product_->SetAudioMonitor(c.on), S_OK);
    EXPECT_EQ(heard_.Count(c.heard), 1u) << c.on << " " << (c.status ? c.status : "") << " " << c.output;
  }
  // The last row leaves the job marked as encoding with no run behind it; the state is put back
  // before the fixture goes.
  JobAt(job)->state = kJobReady;
}

TEST_F(JobPartForwards, WithoutTheTemplateManagerTheLookupsFail) {
  product_->UnregisterManager("ServerTemplateWindowManager");
  InterfacePtr<IUnknown> found;
  EXPECT_EQ(product_->FindServerTemplate("Relay", found.Receive()), E_FAIL);
  // With no manager to ask, the answer is the same 0 as for a free name, so a caller cannot tell
  // the two apart; only the lookup above reports a failure.
  EXPECT_EQ(product_->IsServerTemplateNameInUse("Relay"), 0);
}

// Saves one server destination to the folder, lists the folder and reads the destination back from
// the list.
TEST_F(JobPartForwards, TheSettingsFileListerReadsAFoldersServerTemplates) {
  auto destination = sdk_.Create<ITypedPropertyBag>(CLSID_KVDestination);
  ASSERT_TRUE(destination.IsSet());
  destination->SetString("name", "Relay");
  InterfacePtr<IKestrinSettingsFile> file;
  ASSERT_EQ(file.QueryFrom(destination.Get()), S_OK);
  const std::string path = Folder() + "Relay.ctsd";
  ASSERT_EQ(file->Save(path.c_str(), nullptr), S_OK);

  InterfacePtr<IUnknown> made;
  ASSERT_EQ(product_->ListSettingsFiles(made.Receive(), Folder().c_str()), S_OK);
  // Deleted before the list is read: the entry must come from what the lister has already loaded.
  // It also keeps a failed assertion below from leaving the file behind.
  DeleteFileA(path.c_str());
  InterfacePtr<ISettingsFileList> lister;
  ASSERT_EQ(lister.QueryFrom(made.Get()), S_OK);
  ASSERT_EQ(lister->GetCount(), 1u);
  InterfacePtr<IUnknown> entry;
  const char* name = nullptr;
  ASSERT_EQ(lister->GetEntry(0, entry.Receive(), &name), S_OK);
  // The entry's name is the file name with its extension; the template's own name, "Relay", is a
  // property inside the settings.
  EXPECT_STREQ(name, "Relay.ctsd");
  InterfacePtr<ITypedPropertyBag> settings;
  ASSERT_EQ(settings.QueryFrom(entry.Get()), S_OK);
  const char* stored = nullptr;
  settings->GetString("name", &stored);
  EXPECT_STREQ(stored, "Relay");
  // A folder that does not exist is an error, not an empty list.
  EXPECT_EQ(product_->ListSettingsFiles(made.Receive(), (Folder() + "none\\").c_str()),
            HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
}

}  // namespace
