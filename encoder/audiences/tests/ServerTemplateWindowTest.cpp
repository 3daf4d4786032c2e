// The server template window's manager over recording actors, the
// recording product and a server folder of the SDK stand-in's ".ctsd" files:
// loading, the file names of new and renamed templates, Apply, OK and
// Cancel, the changed mark, and damaged files.
#include <gtest/gtest.h>

#include <windows.h>

#include <random>

#include "ServerBench.h"
#include "StagedLogSystem.h"
#include "audiences/ServerTemplateWindowManager.h"
#include "jobmodel/DestinationFace.h"

namespace {

// Handed to every manager that Make builds. The type choice test expects this address back as the
// listenAddress of a pull server.
const std::vector<std::string> kAddresses = {"192.0.2.7"};

// Each test fills the server folder first and then calls Make, since the list is checked against
// what was on disk when the manager was set up. After that the tests drive the manager by role
// names and check four places: the recording actors, the calls the product received, the files in
// the folder and the stored property bags.
class ServerTemplateWindow : public servertest::Bench {
 protected:
  // Site first, then the actors, then the window is shown, so the manager has its services and
  // controls by the time it displays anything. A failed assertion in here leaves only this helper,
  // not the test that called it. A second call replaces the manager with a new one that reads the
  // folder again.
  void Make() {
    manager_ = testsupport::MakeFake<ServerTemplateWindowManager>(kAddresses);
    ASSERT_EQ(manager_->SetSite(site_), S_OK);
    Attach(manager_.Get(), FormRoles());
    Attach(manager_.Get(), {"ServerTemplateWindow", "TemplateList", "ApplyBtn", "CancelBtn", "AddTemplate",
                            "RemoveTemplate"});
    manager_->ShowManagedWindow(1);
  }
  // The path doubles as a marker for telling templates apart. Passing a file name separates it
  // from the template name, so several files can carry the same template; otherwise "Relay" goes
  // to "Relay.ctsd".
  void WriteServer(const char* name, const char* path = "live", std::string file = {}) {
    WriteTemplate(file.empty() ? std::string(name) + ".ctsd" : file, {{"name", name},
                                                {"pluginName", "qm-server-vlt"},
                                                {"pluginType", "pushServer"},
                                                {"authType", "single-password"},
                                                {"address", "relay.example"},
                                                {"transport", "udp/unicast"},
                                                {"port", "#30001"},
                                                {"endPort", "#30020"},
                                                {"path", path}});
  }
  // A template made elsewhere, as the server destination window makes one.
  InterfacePtr<IUnknown> Definition(const char* name) {
    auto bag = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
    bag->SetString("name", name);
    bag->SetString("pluginType", "pushServer");
    bag->SetString("authType", "account-based");
    InterfacePtr<IUnknown> made;
    sdk_.Factory()->CreateFromProperties(CLSID_KVDestination, bag.Get(), made.Receive(), 1, 0);
    return made;
  }
  // Sets the actor's selection as well as notifying the manager, so both agree on the index, as
  // after a user's click.
  void Pick(long index) {
    Actor("TemplateList").selection = index;
    manager_->SelectionChanged("TemplateList", index);
  }
  // The base class must be named here: this two-argument helper hides the three-argument one it
  // forwards to.
  void Type(const char* role, const char* text) { Bench::Type(manager_.Get(), role, text); }
  void Click(const char* role) { Bench::Click(manager_.Get(), role); }
  std::vector<std::string> Items() { return Actor("TemplateList").itemTexts; }
  // Reads the template the manager holds under that name, not what the form shows, so an edit not
  // yet applied does not count. If the name, the interface or the key is missing, the result is
  // "(none)", which makes a failed comparison readable.
  std::string StoredText(const char* name, const char* key) {
    InterfacePtr<IUnknown> found;
    InterfacePtr<ITypedPropertyBag> stored;
    const char* text = nullptr;
    if (FAILED(manager_->FindServerTemplate(name, found.Receive())) || FAILED(stored.QueryFrom(found.Get())) ||
        FAILED(stored->GetString(key, &text))) {
      return "(none)";
    }
    // The text is copied into the returned string before the bag that handed out the pointer is
    // released.
    return text;
  }

  // Null until Make has run, so Pick, Type, Click and StoredText need Make first.
  testsupport::FakeRef<ServerTemplateWindowManager> manager_{nullptr};
};

TEST_F(ServerTemplateWindow, LoadsTheFolderAndAnswersTheProductsRequests) {
  WriteServer("Relay");
  WriteServer("Studio");
  Make();
  EXPECT_EQ(servers_->registered, std::vector<std::string>{"ServerTemplateWindowManager"});
  EXPECT_EQ(Items(), (std::vector<std::string>{"Relay", "Studio"}));
  EXPECT_EQ(servers_->calls, (std::vector<std::string>{"template added Relay", "template added Studio"}));
  EXPECT_EQ(Actor("ConfigName").text, "Relay");
  // Entry 1 of the type list stands for the "pushServer" written to the file; the type choice test
  // uses entry 3 for "pullServer".
  EXPECT_EQ(Actor("ServerTypeList").selection, 1);
  EXPECT_FALSE(Actor("ApplyBtn").enabled);
  InterfacePtr<IUnknown> found;
  EXPECT_EQ(manager_->FindServerTemplate("Studio", found.Receive()), S_OK);
  // Names are compared with case, so "studio" does not find "Studio".
  EXPECT_EQ(manager_->FindServerTemplate("studio", found.Receive()), E_FAIL);
  EXPECT_EQ(manager_->IsServerTemplateNameInUse("Relay"), 1);
  EXPECT_EQ(manager_->IsServerTemplateNameInUse("Other"), 0);
}

TEST_F(ServerTemplateWindow, TemplatesAddedByNameGetFreeFileNamesAndTakeThem) {
  Make();
  // A slash cannot stand in a Windows file name, so "a/b" becomes "a_b". The same request again
  // finds that name taken and gets " 2", then " 3". The template's own name follows its file name
  // each time.
  const std::pair<const char*, const char*> expected[] = {
      {"a_b.ctsd", "a_b"}, {"a_b 2.ctsd", "a_b 2"}, {"a_b 3.ctsd", "a_b 3"}};
  for (const auto& [file, name] : expected) {
    SCOPED_TRACE(file);
    ASSERT_EQ(manager_->AddServerTemplate("a/b", Definition("a/b").Get()), S_OK);
    EXPECT_EQ(StoredText(name, "name"), name);
  }
  // The files are expected in byte order, where the space of "a_b 2.ctsd" comes before the dot of
  // "a_b.ctsd". The list below keeps the order of adding instead.
  EXPECT_EQ(TemplateFiles(), (std::vector<std::string>{"a_b 2.ctsd", "a_b 3.ctsd", "a_b.ctsd"}));
  EXPECT_EQ(Items(), (std::vector<std::string>{"a_b", "a_b 2", "a_b 3"}));
  // The first one added to an empty list is shown at once.
  EXPECT_EQ(Actor("ConfigName").text, "a_b");
}

TEST_F(ServerTemplateWindow, TwoTemplatesRenamedAlikeBeforeApplyGetTwoFiles) {
  WriteServer("Relay");
  WriteServer("Studio");
  Make();
  Type("ConfigName", "Same");
  Pick(1);
  Type("ConfigName", "Same");
  // Equal names may stand side by side while they are only edits. The clash is settled on saving:
  // the first template takes "Same", the second finds it in use and becomes "Same 2".
  EXPECT_EQ(Items(), (std::vector<std::string>{"Same *", "Same *"}));
  Click("OKBtn");
  EXPECT_EQ(TemplateFiles(), (std::vector<std::string>{"Same 2.ctsd", "Same.ctsd"}));
  EXPECT_EQ(Items(), (std::vector<std::string>{"Same", "Same 2"}));
  EXPECT_FALSE(Actor("ServerTemplateWindow").shown);
  EXPECT_EQ(servers_->calls.back(), "template renamed 1 Same 2");
}

TEST_F(ServerTemplateWindow, RenameAndApplyLeaveOnlyTheNewFileUnlessItCannotBeWritten) {
  WriteServer("Relay");
  Make();
  Type("ConfigName", "Moved");
  // The new file cannot be written: the old one stays.
  const std::string blocked = serverFolder_ + "Moved.ctsd";
  // Share mode 0 keeps the manager from opening this path while the handle is open. CREATE_NEW
  // also proves that typing the new name had not yet created the file.
  const HANDLE held = CreateFileA(blocked.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  Click("ApplyBtn");
  // The handle has to be closed before the delete, which its share mode would otherwise refuse.
  // With the blocker gone, the folder shows only what the manager itself left there.
  CloseHandle(held);
  DeleteFileA(blocked.c_str());
  EXPECT_EQ(TemplateFiles(), std::vector<std::string>{"Relay.ctsd"});
  // The mark survives the failed write, so the same Apply can be repeated below without another
  // edit.
  EXPECT_EQ(Items(), std::vector<std::string>{"Moved *"});

  Click("ApplyBtn");
  EXPECT_EQ(TemplateFiles(), std::vector<std::string>{"Moved.ctsd"});
  EXPECT_EQ(Items(), std::vector<std::string>{"Moved"});
  EXPECT_EQ(StoredText("Moved", "path"), "live");
  EXPECT_EQ(servers_->calls.back(), "template renamed 0 Moved");
}

TEST_F(ServerTemplateWindow, EditingBackToTheStoredValuesDropsTheMark) {
  WriteServer("Relay", "live");
  Make();
  Type("ServerPath", "other");
  EXPECT_EQ(Items(), std::vector<std::string>{"Relay *"});
  EXPECT_TRUE(Actor("ApplyBtn").enabled);
  // The mark comes from comparing with the stored values, not from remembering that something was
  // typed, so restoring the path clears it and disables Apply again.
  Type("ServerPath", "live");
  EXPECT_EQ(Items(), std::vector<std::string>{"Relay"});
  EXPECT_FALSE(Actor("ApplyBtn").enabled);
  Type("ConfigName", "Other");
  EXPECT_EQ(Items(), std::vector<std::string>{"Other *"});
  Type("ConfigName", "Relay");
  EXPECT_EQ(Items(), std::vector<std::string>{"Relay"});
  Click("ApplyBtn");
  EXPECT_EQ(TemplateFiles(), std::vector<std::string>{"Relay.ctsd"});
}

TEST_F(ServerTemplateWindow, AddMakesTheFirstTemplateThenDuplicatesUnderFreeNames) {
  Make();
  EXPECT_FALSE(Actor("ConfigName").enabled);
  Click("AddTemplate");
  Click("AddTemplate");
  // Goes back to the original so that the third click duplicates "Server Template" and not its
  // copy. "Copy of Server Template" is already taken by then, which leads to "Copy (2) of Server
  // Template".
  Pick(0);
  Click("AddTemplate");
  EXPECT_EQ(Items(), (std::vector<std::string>{"Server Template *", "Copy of Server Template *",
                                               "Copy (2) of Server Template *"}));
  EXPECT_TRUE(Actor("ConfigName").enabled);
  EXPECT_EQ(Actor("ServerPortStart").text, "80");
  // Cancel drops templates never applied.
  Click("CancelBtn");
  EXPECT_TRUE(Items().empty());
  EXPECT_TRUE(TemplateFiles().empty());
}

TEST_F(ServerTemplateWindow, RemoveComesBackOnCancelAndDeletesOnApply) {
  WriteServer("Relay");
  WriteServer("Studio");
  const std::string before = testsupport::ReadWholeFile(serverFolder_ + "Relay.ctsd");
  Make();
  Click("RemoveTemplate");
  EXPECT_EQ(Items(), std::vector<std::string>{"Studio"});
  EXPECT_EQ(Actor("ConfigName").text, "Studio");
  Click("CancelBtn");
  EXPECT_EQ(Items(), (std::vector<std::string>{"Relay", "Studio"}));
  EXPECT_EQ(testsupport::ReadWholeFile(serverFolder_ + "Relay.ctsd"), before);

  Pick(0);
  Click("RemoveTemplate");
  // Removing Relay made Studio the current template, so this edit belongs to Studio. The one Apply
  // then has to delete Relay.ctsd and store the new path.
  Type("ServerPath", "edited");
  Click("ApplyBtn");
  EXPECT_EQ(TemplateFiles(), std::vector<std::string>{"Studio.ctsd"});
  EXPECT_EQ(StoredText("Studio", "path"), "edited");
  Click("RemoveTemplate");
  EXPECT_FALSE(Actor("ConfigName").enabled);
  EXPECT_EQ(Actor("ServerAddrText").text, "Server address:");
}

TEST_F(ServerTemplateWindow, OkStopsAtATemplateWhosePortRangeFails) {
  WriteServer("Relay");
  WriteServer("Studio");
  const std::string studio = testsupport::ReadWholeFile(serverFolder_ + "Studio.ctsd");
  Make();
  Pick(1);
  // Start 30020 with end 30001 is a reversed range. It stays as a pending edit on Studio while
  // Relay is selected again, so OK must also check templates that are not on display.
  Type("ServerPortStart", "30020");
  Type("ServerPortStop", "30001");
  Pick(0);
  Type("ServerPath", "first");
  Click("OKBtn");
  EXPECT_EQ(boxes_, std::vector<std::string>{
                        "Invalid Port Range: End Port value must be greater than or equal to Start Port value"});
  EXPECT_EQ(manager_->Current(), 1);
  EXPECT_EQ(Actor("TemplateList").selection, 1);
  EXPECT_TRUE(Actor("ServerTemplateWindow").shown);
  // Templates are stored in list order up to the one that fails: Relay is already saved, while
  // Studio keeps its old file and its mark and is brought up for correction.
  EXPECT_EQ(StoredText("Relay", "path"), "first");
  EXPECT_EQ(testsupport::ReadWholeFile(serverFolder_ + "Studio.ctsd"), studio);
  EXPECT_TRUE(manager_->ChangedAt(1));
}

TEST_F(ServerTemplateWindow, ATypeChoiceKeepsOnlyThatTypesKeys) {
  WriteServer("Relay");
  Make();
  Choose(manager_.Get(), "ServerTypeList", 3);
  Type("ConnectionTimeout", "40");
  Click("AdvPullOk");
  Click("ApplyBtn");
  InterfacePtr<IUnknown> found;
  InterfacePtr<ITypedPropertyBag> stored;
  ASSERT_EQ(manager_->FindServerTemplate("Relay", found.Receive()), S_OK);
  ASSERT_EQ(stored.QueryFrom(found.Get()), S_OK);
  ULONG value = 0;
  EXPECT_EQ(stored->GetUInt32("serverTimeout", &value), S_OK);
  EXPECT_EQ(value, 40u);
  EXPECT_EQ(stored->GetUInt32("listenPort", &value), S_OK);
  // Nobody typed this port; it comes with the choice of the pull type. The "port" read from the
  // file must be gone in turn, as the next check shows.
  EXPECT_EQ(value, 3031u);
  EXPECT_TRUE(FAILED(stored->GetUInt32("port", &value)));
  EXPECT_TRUE(FAILED(stored->GetUInt32("fecPercent", &value)));
  EXPECT_EQ(StoredText("Relay", "pluginType"), "pullServer");
  EXPECT_EQ(StoredText("Relay", "listenAddress"), "192.0.2.7");
}

TEST_F(ServerTemplateWindow, OnlyTheFirstFileOfATemplateNameInFileNameOrderIsListedAndTheOthersStayUntouched) {
  // The path repeats the file name, so reading it back tells which file was loaded. Writing c
  // before a and b keeps the order of creation from giving the expected answer by chance.
  for (const char* file : {"c.ctsd", "a.ctsd", "b.ctsd"}) WriteServer("Relay", file, file);
  WriteServer("Studio");
  const std::string later = testsupport::ReadWholeFile(serverFolder_ + "b.ctsd");
  Make();
  // File name order puts capitals first: "Studio.ctsd" comes before "a.ctsd", so Studio leads the
  // list although its file was written last.
  EXPECT_EQ(Items(), (std::vector<std::string>{"Studio", "Relay"}));
  EXPECT_EQ(StoredText("Relay", "path"), "a.ctsd");
  Pick(1);
  Type("ConfigName", "Relay moved");
  Click("OKBtn");
  EXPECT_EQ(TemplateFiles(),
            (std::vector<std::string>{"Relay moved.ctsd", "Studio.ctsd", "b.ctsd", "c.ctsd"}));
  EXPECT_EQ(testsupport::ReadWholeFile(serverFolder_ + "b.ctsd"), later);
}

TEST_F(ServerTemplateWindow, DamagedTemplateFilesAreLeftOut) {
  WriteServer("Relay");
  const std::string good = testsupport::ReadWholeFile(serverFolder_ + "Relay.ctsd");
  // The fixed seed gives the same damage on every run, so a failing round can be repeated.
  std::mt19937 random(3290);
  const int iterations = 40;
  for (int round = 0; round < iterations; ++round) {
    std::string damaged = good;
    const int changes = 1 + static_cast<int>(random() % 8);
    for (int change = 0; change < changes && !damaged.empty(); ++change) {
      damaged[random() % damaged.size()] = static_cast<char>(random());
    }
    // About one round in four also cuts the file short, to anything from zero bytes to one less
    // than its full length.
    if (random() % 4 == 0) damaged.resize(random() % damaged.size());
    FILE* file = std::fopen((serverFolder_ + "Damaged.ctsd").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(damaged.data(), 1, damaged.size(), file);
    std::fclose(file);
    Make();
    // Some damage leaves a file that still loads, so one extra entry is allowed. "Damaged.ctsd"
    // sorts before "Relay.ctsd", so the intact template stays last; if the damaged file still
    // carries the name Relay, the single entry has that name as well.
    ASSERT_LE(manager_->Count(), 2u);
    const std::string last = manager_->NameAt(manager_->Count() - 1);
    EXPECT_EQ(last, "Relay");
  }
}

// The manager's log lines carry its own source name, whatever its file is
// called.
TEST_F(ServerTemplateWindow, ItsLogLinesCarryItsSourceName) {
  testsupport::UseStagedLogSystem();
  const auto records = testsupport::LogRecords();
  ASSERT_TRUE(records.IsSet());
  records->Clear();  // what earlier tests logged
  WriteServer("Relay");
  // A second file with the same template name provokes the log line. "Relay again.ctsd" sorts
  // first, space before dot, so "Relay.ctsd" is the one left out, and exactly one record is
  // expected.
  WriteServer("Relay", "live", "Relay again.ctsd");
  Make();
  const auto logged = testsupport::RecordsStartingWith(records.Get(), "Server template file ");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_STREQ(logged.front().file, "ceqservertemplatewindowmanager");
}

}  // namespace
