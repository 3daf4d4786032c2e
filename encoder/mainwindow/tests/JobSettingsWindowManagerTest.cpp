// The clip information window's manager with a recording product: what it
// shows of the selected job and what it sends back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeObject.h"
#include "FakeSite.h"
#include "RecordingActor.h"
#include "RecordingPreferences.h"
#include "StagedBroker.h"
#include "StagedEncoderSdk.h"
#include "core/com/AggregatableObject.h"
#include "kestrin/RegistrationOnlyManagerHost.h"
#include "mainwindow/DisplayTexts.h"
#include "mainwindow/JobSettingsWindowManager.h"

using testsupport::FakeRef;
using testsupport::MakeFake;

namespace {

// The product's clip information face: records each value sent.
class RecordingClipInfo final : public AddFaces<AggregatableObject, IKestrinClipInfo, RegistrationOnlyManagerHost> {
 public:
  // Registrations, opened windows and sent values share one list in the order they came. The other
  // methods leave no trace here, so a check of the whole list does not cover them.
  std::vector<std::string> calls;

  HRESULT STDMETHODCALLTYPE RegisterManager(IUnknown*, const char* name) override {
    calls.push_back(std::string("RegisterManager ") + name);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE UnregisterManager(const char*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetJobFactory(IKVJobFactory**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShowHelp() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OpenWindow(LONG type) override {
    calls.push_back("OpenWindow " + std::to_string(type));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE QueryCodecs(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PostCallback(IUnknown*) override { return E_NOTIMPL; }
  void STDMETHODCALLTYPE SetTitle(ITextObject* text) override { Heard("SetTitle", text); }
  void STDMETHODCALLTYPE SetAuthor(ITextObject* text) override { Heard("SetAuthor", text); }
  void STDMETHODCALLTYPE SetCopyright(ITextObject* text) override { Heard("SetCopyright", text); }
  void STDMETHODCALLTYPE SetKeywords(ITextObject* text) override { Heard("SetKeywords", text); }
  void STDMETHODCALLTYPE SetDescription(ITextObject* text) override { Heard("SetDescription", text); }
  void STDMETHODCALLTYPE SetContentRating(ULONG rating) override {
    calls.push_back("SetContentRating " + std::to_string(rating));
  }

 private:
  // The brackets make an empty text visible: clearing the title is recorded as "SetTitle []".
  void Heard(const char* call, ITextObject* text) { calls.push_back(std::string(call) + " [" + NarrowText(text) + "]"); }
};

// Sets up the manager with one actor for each role and one job with clip information. Tests hand
// the job over with SetSelected and then read what the actors were told, or what reached the
// product. They set the job's state themselves where it matters.
class JobSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseStagedBroker();
    // The product and the preferences must be on offer before SetSite, because the manager
    // registers itself with the product there; that call is the first entry in its record.
    site_->Provide(CLSID_KestrinProduct, product_);
    site_->Provide(CLSID_PreferencesHandler, preferences_);
    ASSERT_EQ(manager_->SetSite(site_), S_OK);
    // The order of the roles is the index into actors_ which Window(), Title(), Author() and
    // Rating() rely on; the button is 4 and the menu item 5. A new role belongs at the end.
    for (const char* role : {"JobSettingsWindow", "TitleEdit", "AuthorEdit", "RatingList", "ClipInfoBtn",
                             "ClipInfoMenuItem"}) {
      actors_.push_back(MakeFake<RecordingActor>());
      EXPECT_EQ(manager_->RegisterActor(actors_.back(), role), S_OK) << role;
    }
    job_.sdkJob = sdk_.Create<IKVJob>(CLSID_KVJob);
    job_.sdkJob->SetString("name", "Evening news");
    InterfacePtr<ITypedPropertyBag> clip;
    // The bag received is the job's own, so values set on it are what the manager later reads from
    // the job.
    job_.sdkJob->GetClipInformation(clip.Receive());
    clip->SetString("Title", "Tonight");
    clip->SetString("Author", "Newsroom");
    clip->SetUInt32("Content Rating", 3);
  }
  RecordingActor& Window() { return *actors_[0].Get(); }
  RecordingActor& Title() { return *actors_[1].Get(); }
  RecordingActor& Author() { return *actors_[2].Get(); }
  RecordingActor& Rating() { return *actors_[3].Get(); }

  // Members are destroyed from the last to the first: the fixture lets go of the manager before
  // the product and site, and sdk_ goes last, after the job that holds an object made with it.
  testsupport::StagedEncoderSdk sdk_;
  JobRecord job_;
  std::vector<FakeRef<RecordingActor>> actors_;
  FakeRef<testsupport::FakeSite> site_ = MakeFake<testsupport::FakeSite>();
  FakeRef<RecordingClipInfo> product_ = MakeFake<RecordingClipInfo>();
  FakeRef<RecordingPreferences> preferences_ = MakeFake<RecordingPreferences>();
  FakeRef<JobSettingsWindowManager> manager_ = MakeFake<JobSettingsWindowManager>();
};

TEST_F(JobSettingsTest, ShowsTheJobsClipInformationReadOnlyWhileItEncodes) {
  EXPECT_EQ(product_->calls.front(), "RegisterManager JobSettingsWindowManager");
  // An actor for a role the manager does not know is turned away with E_FAIL.
  EXPECT_EQ(manager_->RegisterActor(actors_[0], "Elsewhere"), E_FAIL);
  const struct {
    LONG state;
    const char* readOnly;
    const char* ratingEnabled;
  } cases[] = {{kJobReady, "SetReadOnly 0", "Enable 1"}, {kJobEncoding, "SetReadOnly 1", "Enable 0"},
               {kJobState7, "SetReadOnly 1", "Enable 0"}};
  for (const auto& each : cases) {
    job_.state = each.state;
    manager_->SetSelected(&job_, 0);
    EXPECT_EQ(Title().text, "Tonight");
    EXPECT_EQ(Author().text, "Newsroom");
    EXPECT_EQ(Title().Last("SetReadOnly"), each.readOnly);
    EXPECT_EQ(Rating().Last("SetSelection"), "SetSelection 3");
    EXPECT_EQ(Rating().Last("Enable"), each.ratingEnabled);
    EXPECT_EQ(Window().Last("SetTitle"), "SetTitle Clip Information - Evening news");
  }
  // Filling the fields is no edit: nothing went to the product.
  EXPECT_EQ(product_->calls.size(), 1u);
}

TEST_F(JobSettingsTest, SeveralJobsEmptyTheFieldsAndEditsGoStraightToTheProduct) {
  manager_->SetSelected(&job_, 0);
  // The second argument counts the selected jobs as they are handed over: 0 starts afresh and
  // shows the job, 1 means a further one, which empties the fields and disables the rating. No job
  // at index 0 leaves the bare window title.
  manager_->SetSelected(&job_, 1);
  EXPECT_EQ(Title().text, "");
  EXPECT_EQ(Rating().Last("Enable"), "Enable 0");
  EXPECT_EQ(Window().Last("SetTitle"), "SetTitle Clip Information - Multiple jobs selected");
  manager_->SetSelected(nullptr, 0);
  EXPECT_EQ(Window().Last("SetTitle"), "SetTitle Clip Information");

  InterfacePtr<ITextObject> empty;
  CreateTextFromString("", empty.Receive());
  manager_->TextChanged(empty.Get(), "TitleEdit");
  manager_->SelectionChanged("RatingList", 6, nullptr);
  // Rating 6 is passed on and 7 is dropped, so the expected list ends with 6. The empty title, in
  // contrast, is sent on, since emptying the field is an edit too.
  manager_->SelectionChanged("RatingList", 7, nullptr);
  EXPECT_EQ(product_->calls, (std::vector<std::string>{"RegisterManager JobSettingsWindowManager", "SetTitle []",
                                                       "SetContentRating 6"}));
}

TEST_F(JobSettingsTest, TheProductsRefillAfterAnEditLeavesTheFieldBeingTypedInAlone) {
  // The user's edit already reached the job; the product shows the job again.
  Title().text = "Tonight";
  manager_->SetSelected(&job_, 0);
  // Last gives an empty string when no such call was recorded. The title already reads "Tonight"
  // and is skipped, while the author field differs from the job and is filled.
  EXPECT_EQ(Title().Last("SetText"), "") << "setting it again would put the caret back at the start";
  EXPECT_EQ(Author().Last("SetText"), "SetText Newsroom");
}

TEST_F(JobSettingsTest, TheCheckBoxAndTheMenuItemFollowTheWindow) {
  manager_->Show(1);
  EXPECT_EQ(actors_[4]->Last("SetState"), "SetState 1");
  EXPECT_EQ(actors_[5]->Last("SetMenuItemText"), "SetMenuItemText ClipInfoMenuItem Hide &Clip Information");
  EXPECT_EQ(Window().Last("ShowWindow"), "ShowWindow 1");
  // S_OK keeps the window from being closed. The manager hides it instead, so the check box and
  // the menu text must turn back just as if it had been hidden by command.
  EXPECT_EQ(manager_->CloseQuery(), S_OK) << "the window must be kept, hidden";
  EXPECT_EQ(actors_[4]->Last("SetState"), "SetState 0");
  EXPECT_EQ(actors_[5]->Last("SetMenuItemText"), "SetMenuItemText ClipInfoMenuItem Show &Clip Information");
}

}  // namespace
