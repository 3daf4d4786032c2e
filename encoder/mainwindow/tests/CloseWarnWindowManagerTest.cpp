// The close warning with a recording product: its registration, the
// question it shows and the answers of its buttons.
#include <gtest/gtest.h>

#include "FakeObject.h"
#include "FakeSite.h"
#include "RecordingActor.h"
#include "RecordingPreferences.h"
#include "RecordingProduct.h"
#include "StagedBroker.h"
#include "StagedEncoderSdk.h"
#include "mainwindow/CloseWarnWindowManager.h"

using testsupport::FakeRef;
using testsupport::MakeFake;

namespace {

class CloseWarnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseStagedBroker();
    site_->Provide(CLSID_KestrinProduct, product_);
    site_->Provide(CLSID_PreferencesHandler, preferences_);
    ASSERT_EQ(manager_->SetSite(site_), S_OK);
    job_.sdkJob = sdk_.Create<IKVJob>(CLSID_KVJob);
    job_.sdkJob->SetString("name", "Evening news");
  }

  testsupport::StagedEncoderSdk sdk_;
  JobRecord job_;
  FakeRef<testsupport::FakeSite> site_ = MakeFake<testsupport::FakeSite>();
  FakeRef<RecordingProduct> product_ = MakeFake<RecordingProduct>();
  FakeRef<RecordingPreferences> preferences_ = MakeFake<RecordingPreferences>();
  FakeRef<CloseWarnWindowManager> manager_ = MakeFake<CloseWarnWindowManager>();
};

TEST_F(CloseWarnTest, RegistersWithTheProductAndAsksAboutTheJobByItsQuotedName) {
  EXPECT_EQ(product_->Log(), "RegisterManager CloseWarn");
  // Without an owner's window to open over, the question is a cancel.
  EXPECT_EQ(manager_->Ask(&job_, 0), kCloseCancel);
  auto text = MakeFake<RecordingActor>();
  EXPECT_EQ(manager_->RegisterActor(text, "WarnText"), S_OK);
  EXPECT_EQ(text->Last("SetText"), "SetText Do you want to save the changes you made to job \"Evening news\"?");
  EXPECT_EQ(manager_->RegisterActor(text, "Save"), E_FAIL);
}

TEST_F(CloseWarnTest, EachButtonAnswersAndEveryQuestionStartsAsACancel) {
  const struct {
    const char* role;
    LONG answer;
  } cases[] = {{"Save", 0}, {"DontSave", 1}, {"SaveAll", 2}, {"DontSaveAll", 3}, {"cancel", 4}};
  for (const auto& each : cases) {
    EXPECT_EQ(manager_->ButtonClicked(nullptr, each.role), S_OK);
    EXPECT_EQ(manager_->Answer(), each.answer) << each.role;
  }
  manager_->ButtonClicked(nullptr, "Save");
  EXPECT_EQ(manager_->ButtonClicked(nullptr, "Cancel"), E_FAIL);
  EXPECT_EQ(manager_->Answer(), 0);
  // A window closed by its frame answers nothing: the question's own start.
  manager_->Ask(&job_, 1);
  EXPECT_EQ(manager_->Answer(), kCloseCancel);
}

}  // namespace
