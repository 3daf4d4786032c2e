// The update check's manager over the update stand-in equp3280 (staged in
// the installation's "resources" folder, its answer set by the settings
// file beside it), with a recording product and recording actors.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FakeObject.h"
#include "FakeSite.h"
#include "RecordingActor.h"
#include "RecordingPreferences.h"
#include "StagedBroker.h"
#include "TestStage.h"
#include "core/dll/DllAccessPath.h"
#include "core/dll/ModuleFunction.h"
#include "interfaces/DispatchService.h"
#include "kestrin/ProductFaces.h"
#include "kestrin/RegistrationOnlyManagerHost.h"
#include "mainwindow/UpgradeNotificationWindowManager.h"
#include "update/UpgradeQueryCalls.h"

using testsupport::FakeRef;
using testsupport::MakeFake;

namespace {

// Keeps what managers post to the GUI thread until the test runs it.
class PostingProduct final : public AddFaces<AggregatableObject, IKestrinWindowOpener, RegistrationOnlyManagerHost> {
 public:
  // Names in the order managers register. The product outlives the loops that build several
  // managers, so back() is the name of the newest one.
  std::vector<std::string> registered;

  HRESULT STDMETHODCALLTYPE RegisterManager(IUnknown*, const char* name) override {
    registered.push_back(name);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE UnregisterManager(const char*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetJobFactory(IKVJobFactory**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShowHelp() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OpenWindow(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryCodecs(IUnknown**) override { return E_NOTIMPL; }
  // May be called on a check's worker thread, hence the lock. The stored pointer holds a
  // reference, so the callback stays alive until RunPosted runs it.
  HRESULT STDMETHODCALLTYPE PostCallback(IUnknown* callback) override {
    InterfacePtr<IDispatchCallback> posted;
    if (FAILED(posted.QueryFrom(callback))) return E_POINTER;
    std::lock_guard<std::mutex> guard(lock_);
    posted_.push_back(posted);
    return S_OK;
  }
  // Waits (at most five seconds) for a posted call and runs it here.
  bool RunPosted() {
    for (int wait = 0; wait < 500; ++wait) {
      std::vector<InterfacePtr<IDispatchCallback>> calls;
      {
        std::lock_guard<std::mutex> guard(lock_);
        // Taking the whole batch under the lock and running it outside lets a callback post again
        // without locking the same mutex twice. Such a call waits for the next RunPosted.
        calls.swap(posted_);
      }
      for (auto& call : calls) call->Run();
      if (!calls.empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

 private:
  std::mutex lock_;
  std::vector<InterfacePtr<IDispatchCallback>> posted_;
};

const char* const kRoles[] = {"UpgradeNot", "MainText", "InfoImg", "Cancel", "VisitQM",
                              "Okay",       "Remind",   "NoRemind", "UpgradeInfo"};
// This order is also the order of the names in Shown(), so the expected strings must list their
// buttons the same way.
const char* const kButtons[] = {"Cancel", "VisitQM", "Okay", "Remind", "NoRemind", "UpgradeInfo"};

constexpr char kOffered[] = "9.1.0.300";

// One site, product and preferences store serve a whole test, while MakeManager and OpenWindow
// replace the manager and the actors. Stored preferences therefore carry over from one loop case
// to the next.
class UpgradeNotificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseStagedBroker();
    // Set again for each test, because the last test points the same name at another folder.
    GetDllAccessPath().SetPath("DT_EncSDK", testsupport::StagedFolder("EncSDK").c_str());
    site_->Provide(CLSID_KestrinProduct, product_);
    site_->Provide(CLSID_PreferencesHandler, preferences_);
    // A test that chooses no answer gets "none", so even a user who wants notices sees its
    // automatic check close the window.
    SetAnswer("none");
  }
  void TearDown() override {
    // Members are destroyed in reverse order, so without this the fixture would drop its actors
    // before its manager.
    manager_.Release();
    DeleteFileA(SettingsFile().c_str());
  }

  static std::string SettingsFile() { return testsupport::StageFolder() + "resources\\equp3280.ini"; }
  static void SetAnswer(const std::string& answer) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // check can read it, and opening it truncates the previous answer. The answer also ends the
    // Information address, which ties the address shown to this very answer.
    std::ofstream(SettingsFile()) << "[Query]\nAnswer=" << answer << "\nInformation=http://info.example/"
                                  << answer << "\n";
  }
  // What the stand-in was asked since the last read ("" when it is not loaded).
  static std::string Asked() {
    // Looks the module up without loading it or adding a reference, so asking has no effect on
    // whether the DLL is loaded.
    const HMODULE dll = GetModuleHandleA("equp3280.dll");
    auto read = dll ? ModuleFunction<ReadUpgradeQueryCallsProc>(dll, "ReadUpgradeQueryCalls") : nullptr;
    if (!read) return "";
    char buffer[4096] = {};
    ULONG size = sizeof(buffer);
    // A failed read gives a text that matches no expected transcript, so it cannot pass for
    // "nothing asked".
    return read(buffer, &size, 1) == S_OK ? buffer : "(too long)";
  }
  // The full transcript of one check, one line per call. Comparing it whole also catches a second
  // query, a missing call or a changed order.
  static std::string AskedWith(const char* version) {
    return std::string("SetServer update.morvane.example 80 /tools/update/tools.html\nSetProduct TaviKestrin\n") +
           "SetVersion " + version + "\nQuery\n";
  }

  // An ASSERT here leaves only this helper, not the test that called it.
  void MakeManager() {
    manager_ = MakeFake<UpgradeNotificationWindowManager>();
    ASSERT_EQ(manager_->SetSite(site_), S_OK);
    // Read and thrown away, so that calls made for an earlier manager do not count towards the
    // next transcript.
    Asked();
  }
  // The window's controls attached as the layout attaches them, the window first.
  void OpenWindow() {
    // Fresh actors for each window: Saw and Last then speak of this window alone, not of an
    // earlier one.
    actors_.clear();
    for (const char* role : kRoles) {
      actors_.insert_or_assign(role, MakeFake<RecordingActor>());
      EXPECT_EQ(manager_->RegisterActor(actors_.at(role), role), S_OK) << role;
    }
  }
  // Needs an earlier OpenWindow, since at() throws for a role that is not in the map.
  RecordingActor& Actor(const char* role) { return *actors_.at(role).Get(); }
  bool Closed() { return Actor("UpgradeNot").Saw("CloseWindow"); }
  // Joins the last title with the buttons whose latest Show was "Show 1", so a button shown and
  // then hidden is left out. With no title set and only Cancel visible the result is " | Cancel".
  std::string Shown() {
    std::string shown;
    for (const char* button : kButtons) {
      if (Actor(button).Last("Show") == "Show 1") shown += std::string(shown.empty() ? "" : " ") + button;
    }
    return Actor("UpgradeNot").Last("SetTitle") + " | " + shown;
  }

  FakeRef<testsupport::FakeSite> site_ = MakeFake<testsupport::FakeSite>();
  FakeRef<PostingProduct> product_ = MakeFake<PostingProduct>();
  FakeRef<RecordingPreferences> preferences_ = MakeFake<RecordingPreferences>();
  InterfacePtr<UpgradeNotificationWindowManager> manager_;
  std::map<std::string, FakeRef<RecordingActor>> actors_;
};

TEST_F(UpgradeNotificationTest, AnAutomaticCheckShowsOnlyAnOfferedUpgradeAndOnlyWhenTheUserWantsToBeTold) {
  const struct {
    const char* notify;  // "" for none stored
    const char* answer;
    bool shown;
  } cases[] = {
      {"", kOffered, false},        {"false", kOffered, false},     {"false", "unreachable", false},
      {"false", "none", false},     {"true", "unreachable", false}, {"true", "none", false},
      {"true", kOffered, true},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(std::string(each.notify) + " " + each.answer);
    // The empty case works only as the first one: preferences_ lasts through the loop, and no
    // later case takes the stored value away again.
    if (*each.notify) preferences_->SetString("UpgradeNot", "NotifyUpgrade", each.notify);
    SetAnswer(each.answer);
    MakeManager();
    EXPECT_EQ(product_->registered.back(), "UpgradeNot");
    OpenWindow();
    EXPECT_TRUE(Actor("UpgradeNot").Saw("ShowWindow 1"));  // attaching shows it
    EXPECT_EQ(manager_->CheckNow(), S_OK);
    // The same query is expected in all the cases: the preference decides whether the answer is
    // shown, not whether the server is asked.
    EXPECT_EQ(Asked(), AskedWith("9.0.1.250"));
    EXPECT_EQ(Closed(), !each.shown);
    if (each.shown) {
      EXPECT_EQ(Shown(), "SetTitle Upgrade Available | Remind NoRemind UpgradeInfo");
      EXPECT_TRUE(Actor("UpgradeInfo").Saw(std::string("SetUrl http://info.example/") + kOffered));
    } else {
      // A window that closes by itself must not have received a title or a text first.
      EXPECT_EQ(Actor("UpgradeNot").Last("SetTitle"), "");
      EXPECT_EQ(Actor("MainText").Last("SetText"), "");
    }
  }
}

TEST_F(UpgradeNotificationTest, AUserCheckAsksOnItsThreadWithThisVersionAndShowsEveryAnswerOnTheGuiThread) {
  const struct {
    const char* answer;
    const char* shown;
    const char* text;
  } cases[] = {
      {kOffered, "SetTitle Upgrade Available | Remind NoRemind UpgradeInfo",
       "SetText There is an upgrade available for Zelvik Kestrin.  Would you like to upgrade to the latest version?"},
      {"unreachable", "SetTitle Unable to Connect | Okay",
       "SetText Zelvik Kestrin is unable to contact the upgrade server at this time.  Please make sure you have an "
       "active internet connection.  For product information, visit http://www.morvane.example/kestrin/."},
      {"none", "SetTitle No Upgrade Available | VisitQM Okay",
       "SetText You have the most recent version of Zelvik Kestrin"},
  };
  // Neither the switch nor the declined version counts for a user check.
  preferences_->SetString("UpgradeNot", "NotifyUpgrade", "false");
  // An older version is stored on purpose: the query below must still carry 9.0.1.250.
  preferences_->SetString("UpgradeNot", "LastUpgradeVersion", "9.0.0.100");
  for (const auto& each : cases) {
    SCOPED_TRACE(each.answer);
    SetAnswer(each.answer);
    MakeManager();
    EXPECT_EQ(manager_->RequestCheck(), S_OK);
    OpenWindow();
    // This holds however fast the worker is, because its answer waits in the product until
    // RunPosted runs it.
    EXPECT_EQ(Actor("MainText").Last("SetText"), "SetText Connecting to Morvane...");
    EXPECT_EQ(Shown(), " | Cancel");
    // Waiting here also makes sure the query has been made before Asked reads the transcript.
    ASSERT_TRUE(product_->RunPosted());
    EXPECT_EQ(Asked(), AskedWith("9.0.1.250"));
    EXPECT_FALSE(Closed());
    EXPECT_EQ(Shown(), each.shown);
    EXPECT_EQ(Actor("MainText").Last("SetText"), each.text);
    // Every button closes the window.
    EXPECT_EQ(manager_->ButtonClicked(nullptr, "Okay"), S_OK);
    EXPECT_TRUE(Closed());
  }
}

TEST_F(UpgradeNotificationTest, DecliningAnUpgradeMakesTheNextAutomaticCheckAskWithTheDeclinedVersion) {
  preferences_->SetString("UpgradeNot", "NotifyUpgrade", "true");
  SetAnswer(kOffered);
  MakeManager();
  OpenWindow();
  manager_->CheckNow();
  // Drops the first check's transcript, so the later comparison sees the second check alone.
  Asked();
  EXPECT_EQ(manager_->ButtonClicked(nullptr, "NoRemind"), S_OK);
  EXPECT_TRUE(Closed());
  std::string stored;
  preferences_->GetString("UpgradeNot", "NotifyUpgrade", &stored);
  EXPECT_EQ(stored, "false");
  preferences_->GetString("UpgradeNot", "LastUpgradeVersion", &stored);
  EXPECT_EQ(stored, kOffered);

  manager_->CloseQuery();
  OpenWindow();
  manager_->CheckNow();
  EXPECT_EQ(Asked(), AskedWith(kOffered));
  EXPECT_TRUE(Closed());  // the user does not want to be told

  // "Remind" turns the notices back on: the next check asks for this version.
  preferences_->SetString("UpgradeNot", "LastUpgradeVersion", kOffered);
  // Requested before CloseQuery, while the previous window's actors are still registered.
  // RunPosted must nevertheless find a call once the new window is open.
  EXPECT_EQ(manager_->RequestCheck(), S_OK);
  manager_->CloseQuery();
  OpenWindow();
  ASSERT_TRUE(product_->RunPosted());
  Asked();
  EXPECT_EQ(manager_->ButtonClicked(nullptr, "Remind"), S_OK);
  preferences_->GetString("UpgradeNot", "NotifyUpgrade", &stored);
  EXPECT_EQ(stored, "true");
  manager_->CloseQuery();
  OpenWindow();
  manager_->CheckNow();
  EXPECT_EQ(Asked(), AskedWith("9.0.1.250"));
  EXPECT_FALSE(Closed());
}

// With a window attached, CheckNow has its result by the time it returns. Without one it returns
// S_OK having asked nothing, and the result comes through a posted call after the window is
// attached.
TEST_F(UpgradeNotificationTest, AnAutomaticCheckBeforeTheWindowIsAttachedRunsOnceTheWindowIsBuilt) {
  preferences_->SetString("UpgradeNot", "NotifyUpgrade", "true");
  MakeManager();
  EXPECT_EQ(manager_->CheckNow(), S_OK);
  EXPECT_EQ(Asked(), "");
  OpenWindow();
  EXPECT_FALSE(Actor("UpgradeNot").Saw("ShowWindow 1")) << "not shown before the check";
  ASSERT_TRUE(product_->RunPosted());
  EXPECT_EQ(Asked(), AskedWith("9.0.1.250"));
  // SetUp's answer "none" closes the window although notices are on.
  EXPECT_TRUE(Closed());

  // A later window is a new one: the menu's user check runs in it.
  SetAnswer(kOffered);
  manager_->RequestCheck();
  OpenWindow();
  ASSERT_TRUE(product_->RunPosted());
  EXPECT_EQ(Shown(), "SetTitle Upgrade Available | Remind NoRemind UpgradeInfo");
}

TEST_F(UpgradeNotificationTest, WithoutTheUpdateDllEveryCheckClosesTheWindowSilently) {
  GetDllAccessPath().SetPath("DT_EncSDK", "C:\\nowhere\\EncSDK\\");
  preferences_->SetString("UpgradeNot", "NotifyUpgrade", "true");
  MakeManager();
  // The path is wrong only while the manager is made and given its site. Restoring it before the
  // checks shows that they do not look for the DLL afresh.
  GetDllAccessPath().SetPath("DT_EncSDK", testsupport::StagedFolder("EncSDK").c_str());
  OpenWindow();
  EXPECT_EQ(manager_->CheckNow(), S_OK);
  EXPECT_TRUE(Closed());
  manager_->CloseQuery();
  manager_->RequestCheck();
  OpenWindow();
  // No RunPosted is needed: the user check has already closed the window while its controls were
  // being attached.
  EXPECT_TRUE(Closed());
  // Not even the "Connecting" text of a user check may appear.
  EXPECT_EQ(Actor("MainText").Last("SetText"), "");
  EXPECT_EQ(Asked(), "");
}

}  // namespace
