// The audience windows opened by the product: the audience editor on an
// audience of the selected job, read-only where the job may not change, and
// the job brought up to date after the edit; the template editor on the
// product's own template collection.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "JobPartsFixture.h"
#include "engine/EngineAudienceTemplates.h"
#include "engine/JobBags.h"
#include "engine/JobOutputRules.h"
#include "kestrin/AudienceManagerFaces.h"

namespace {

// Journals what the product hands the audience editor.
class RecordingAudienceWindow final : public RefObject<IKestrinAudienceWindowManager> {
 public:
  explicit RecordingAudienceWindow(Journal& journal) : journal_(journal) {}
  HRESULT STDMETHODCALLTYPE ShowAudience(LONG index, IKVAudience* shown, AudienceTemplateCollection* templates,
                                         const AudienceList* siblings, LONG readOnly) override {
    // The entry is written before the answer is returned, so even a refused showing is in the
    // journal. A null sibling list counts as 0.
    journal_.Add("Audience.Show " + std::to_string(index) + " siblings " +
                 std::to_string(siblings ? siblings->size() : 0) + " readOnly " + std::to_string(readOnly));
    audience = InterfacePtr<IKVAudience>(shown);
    this->templates = templates;
    return answer;
  }
  HRESULT STDMETHODCALLTYPE AddCodec(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ClearCodecs() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetLayoutDocument(IUnknown*) override { return S_OK; }

  // What ShowAudience returns; a test sets a failure code here to see how the product handles a
  // refusing editor.
  HRESULT answer = S_OK;
  InterfacePtr<IKVAudience> audience;
  AudienceTemplateCollection* templates = nullptr;

 private:
  Journal& journal_;
};

class ProductAudienceWindows : public JobPartsTest {
 protected:
  ProductAudienceWindows() : editor_(MakeRef<IKestrinAudienceWindowManager, RecordingAudienceWindow>(heard_)) {
    // A new holder is made for each request, and the pointer returned carries a reference for the
    // one who asked. userEdit_ is read only when the holder calls back, so a test can set it long
    // after this constructor, or leave it empty.
    host_->ProvideEach(CLSID_ModalHelper, [this] {
      auto holder = MakeRef<IModalHelper, RecordingDialogHolder>(heard_, [this] {
        if (userEdit_) userEdit_();
      });
      IUnknown* out = nullptr;
      holder.AddRefTo(&out);
      return out;
    });
    product_->UseAudienceTemplates(std::make_unique<EngineAudienceTemplates>(sdk_.Factory(), Folder(), Folder()));
    product_->RegisterManager(editor_.Get(), "AudienceWindowManager");
    product_->RegisterManager(templateEditor_, "AudienceTemplateSettingsWindowManager");
  }
  ~ProductAudienceWindows() override {
    // The product goes first, since templateEditor_ is registered with it. That member is a raw
    // pointer from new whose first reference belongs to the fixture, so it is released by hand
    // afterwards.
    ReleaseProduct();
    templateEditor_->Release();
  }

  RecordingAudienceWindow& Editor() { return *static_cast<RecordingAudienceWindow*>(editor_.Get()); }

  // A job with a constant-rate and a second audience and a file output.
  LONG JobWithTwoAudiences() {
    const LONG job = NewJob();
    AddAudience(job, false);
    AddAudience(job, false);
    // The destination is added without naming a job, so the job must be the selected one before
    // that call.
    Select({job});
    EXPECT_EQ(product_->AddDestinationFile((Folder() + "clip.kv").c_str(), nullptr), S_OK);
    Select({job});
    return job;
  }

  InterfacePtr<IKVAudience> AudienceOf(LONG job, ULONG index) {
    InterfacePtr<IKVAudience> audience;
    AudienceCollectionOf(*JobAt(job))->GetAudience(index, audience.Receive());
    return audience;
  }

  // What OK does to the audience in the editor: a variable rate.
  void EditToVariableRate() {
    // The edit reaches the audience through the editor double, so ShowAudience must have stored it
    // before the dialog runs. The edit changes that same object, not a copy made here.
    userEdit_ = [this] {
      InterfacePtr<ITypedPropertyBag> video;
      ASSERT_TRUE(FindVideoStream(Editor().audience.Get(), video.Receive()));
      video->SetString("encodingType", "vbrBitrate");
    };
  }

  InterfacePtr<IKestrinAudienceWindowManager> editor_;
  SlotRecordingManager* templateEditor_ = new SlotRecordingManager(
      heard_, "AudienceTemplates", {IID_IKestrinAudienceTemplateSettingsWindowManager});
  std::function<void()> userEdit_;
};

TEST_F(ProductAudienceWindows, AnAudienceOfTheSelectedJobIsEditedAndTheJobFollows) {
  const LONG job = JobWithTwoAudiences();
  const auto audiences = AudienceCollectionOf(*JobAt(job));
  EditToVariableRate();
  heard_.Clear();
  // The 1 is the audience's index and returns in the "Audience.Show" entry; the 7 is passed
  // through to the dialog and returns in "Dialog.Run".
  EXPECT_EQ(product_->EditAudience(1, 7, audiences.Get()), S_OK);

  EXPECT_EQ(Editor().audience.Get(), AudienceOf(job, 1).Get());
  EXPECT_EQ(Editor().templates, &product_->AudienceTemplates()->Collection());
  EXPECT_EQ(heard_.Count("Audience.Show 1 siblings 2 readOnly 0"), 1u);
  EXPECT_EQ(heard_.Count("Dialog.Open audiencesettings"), 1u);
  EXPECT_EQ(heard_.Count("Dialog.Open audiencetemplatesettings"), 1u);
  EXPECT_EQ(heard_.Count("Dialog.Run audiencesettings 7"), 1u);
  // The variable rate asks for a server and a ".kvvb" file.
  EXPECT_EQ(heard_.Count("Main.AddJobMessage 3 " + std::string(kVbrNeedsServerText)), 1u);
  // The edit alone renames the output, from "clip.kv" to "clip.kvvb"; the test makes no further
  // call to the product for it.
  EXPECT_EQ(OutputFiles(job), (std::vector<std::string>{Folder() + "clip.kvvb"}));
}

TEST_F(ProductAudienceWindows, AJobThatMayNotChangeIsOnlyShown) {
  const LONG job = JobWithTwoAudiences();
  const LONG other = NewJob();
  const auto audiences = AudienceCollectionOf(*JobAt(job));
  struct Case {
    const char* what;
    std::vector<LONG> selection;
    LONG state;
  } cases[] = {
      {"no job selected", {}, kJobReady},
      {"two jobs selected", {job, other}, kJobReady},
      {"the job encoding", {job}, kJobEncoding},
  };
  // The edit stays active in all three cases, so the audience does change behind the read-only
  // window. This shows that the product leaves messages and output names alone because the job may
  // not change, not because nothing was edited.
  EditToVariableRate();
  for (const Case& c : cases) {
    Select(c.selection);
    JobAt(job)->state = c.state;
    heard_.Clear();
    EXPECT_EQ(product_->EditAudience(0, 0, audiences.Get()), S_OK) << c.what;
    EXPECT_EQ(heard_.Count("Audience.Show 0 siblings 2 readOnly 1"), 1u) << c.what;
    EXPECT_EQ(heard_.Count("Dialog.Run audiencesettings 0"), 1u) << c.what;
    EXPECT_EQ(main_->messages.size(), 0u) << c.what << ": nothing is brought up to date";
  }
  // The state is set back from encoding before the output is read; the name must still be the
  // "clip.kv" from the set-up.
  JobAt(job)->state = kJobReady;
  EXPECT_EQ(OutputFiles(job), (std::vector<std::string>{Folder() + "clip.kv"}));
}

TEST_F(ProductAudienceWindows, AFailingStepEndsTheEditWithItsCode) {
  const LONG job = JobWithTwoAudiences();
  const auto audiences = AudienceCollectionOf(*JobAt(job));
  heard_.Clear();
  // With two audiences the valid indexes are 0 and 1. Both 2 and -1 must fail before the dialog is
  // even opened.
  EXPECT_TRUE(FAILED(product_->EditAudience(2, 0, audiences.Get()))) << "no audience at 2";
  EXPECT_TRUE(FAILED(product_->EditAudience(-1, 0, audiences.Get())));
  EXPECT_EQ(heard_.Count("Dialog.Open audiencesettings"), 0u);

  Editor().answer = E_INVALIDARG;
  // The editor's own code comes back unchanged, and the dialog is not run after a refusal.
  EXPECT_EQ(product_->EditAudience(0, 0, audiences.Get()), E_INVALIDARG);
  EXPECT_EQ(heard_.Count("Dialog.Run audiencesettings 0"), 0u);

  // Without a registered editor the edit fails with E_FAIL, again before the dialog runs.
  product_->UnregisterManager("AudienceWindowManager");
  EXPECT_EQ(product_->EditAudience(0, 0, audiences.Get()), E_FAIL);
  EXPECT_EQ(heard_.Count("Dialog.Run audiencesettings 0"), 0u);
}

TEST_F(ProductAudienceWindows, TheStatisticsWindowOpensARowsAudienceOfTheSelectedJob) {
  const LONG job = JobWithTwoAudiences();
  heard_.Clear();
  // No collection is passed here: the product takes the audiences from the selected job, which is
  // why the same call fails once the selection is empty.
  EXPECT_EQ(product_->OpenAudienceProperties(1, nullptr), S_OK);
  EXPECT_EQ(Editor().audience.Get(), AudienceOf(job, 1).Get());
  EXPECT_EQ(heard_.Count("Audience.Show 1 siblings 2 readOnly 0"), 1u);
  EXPECT_EQ(heard_.Count("Dialog.Run audiencesettings 0"), 1u);
  Select({});
  EXPECT_TRUE(FAILED(product_->OpenAudienceProperties(1, nullptr))) << "no job, no audiences";
}

TEST_F(ProductAudienceWindows, TheTemplateEditorWorksOnTheProductsCollection) {
  EXPECT_EQ(product_->OpenWindow(kWindowAudienceTemplateSettings), S_OK);
  EXPECT_EQ(product_->OpenWindow(kWindowAudienceTemplateSettings), S_OK);
  EXPECT_EQ(heard_.Count("AudienceTemplates.slot5"), 1u) << "the collection is handed over once";
  heard_.Clear();
  // The 4 is passed on to the dialog. The full journal is compared, so the order is fixed, slot8
  // before the run, and a second hand-over through slot5 would fail the test.
  EXPECT_EQ(product_->ShowAudienceTemplates(4), 1);
  EXPECT_EQ(heard_.Entries(), (std::vector<std::string>{"AudienceTemplates.slot8", "Dialog.Run audiencetemplatesettings 4"}));
}

}  // namespace
