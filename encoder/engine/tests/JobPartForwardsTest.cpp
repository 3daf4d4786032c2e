// What the product passes on from the audience, server and template windows
// to the window managers registered with it, each heard in its slot.
#include <gtest/gtest.h>

#include <functional>

#include "JobPartsFixture.h"
#include "jobmodel/DestinationFace.h"
#include "jobmodel/SettingsFileList.h"
#include "jobmodel/SettingsFiles.h"
#include "kestrin/ManagerCallbackIds.h"
#include "kestrin/WindowManager.h"

namespace {

class JobPartForwards : public JobPartsTest {
 protected:
  JobPartForwards() {
    const std::pair<const char*, std::vector<GUID>> managers[] = {
        {"AudienceTemplateSettingsWindowManager", {IID_IKestrinAudienceTemplateSettingsWindowManager}},
        {"ServerDestinationWindowManager", {IID_IKestrinServerDestinationWindowManager, IID_IKestrinWindowManager}},
        {"ServerTemplateWindowManager", {IID_IKestrinServerTemplateWindowManager}},
    };
    for (const auto& [name, answers] : managers) {
      auto* manager = new SlotRecordingManager(heard_, name, answers);
      product_->RegisterManager(manager, name);
      manager->Release();
    }
  }
};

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
  for (const Case& c : cases) {
    heard_.Clear();
    c.call();
    EXPECT_EQ(heard_.Count(c.heard), 1u) << c.heard;
  }
}

TEST_F(JobPartForwards, WithoutTheTemplateManagerTheLookupsFail) {
  product_->UnregisterManager("ServerTemplateWindowManager");
  InterfacePtr<IUnknown> found;
  EXPECT_EQ(product_->FindServerTemplate("Relay", found.Receive()), E_FAIL);
  EXPECT_EQ(product_->IsServerTemplateNameInUse("Relay"), 0);
}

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
  DeleteFileA(path.c_str());
  InterfacePtr<ISettingsFileList> lister;
  ASSERT_EQ(lister.QueryFrom(made.Get()), S_OK);
  ASSERT_EQ(lister->GetCount(), 1u);
  InterfacePtr<IUnknown> entry;
  const char* name = nullptr;
  ASSERT_EQ(lister->GetEntry(0, entry.Receive(), &name), S_OK);
  EXPECT_STREQ(name, "Relay.ctsd");
  InterfacePtr<ITypedPropertyBag> settings;
  ASSERT_EQ(settings.QueryFrom(entry.Get()), S_OK);
  const char* stored = nullptr;
  settings->GetString("name", &stored);
  EXPECT_STREQ(stored, "Relay");
  EXPECT_EQ(product_->ListSettingsFiles(made.Receive(), (Folder() + "none\\").c_str()),
            HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
}

}  // namespace
