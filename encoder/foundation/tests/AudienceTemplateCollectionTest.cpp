// The audience template collection over a temporary templates folder,
// through the real encoder SDK stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "StagedBroker.h"
#include "StagedEncoderSdk.h"
#include "StagedLogSystem.h"
#include "TemporaryFolder.h"
#include "TestStage.h"
#include "core/com/Result.h"
#include "foundation/AudienceTemplateCollection.h"
#include "foundation/FilePaths.h"
#include "jobmodel/SettingsFiles.h"

namespace {

// Each test starts with an empty folder of its own, a staged encoder SDK and a collection bound to
// both. The usual path is WriteFile to put templates on disk, Load to read them, edits through the
// collection, then Save, with Files showing what is on disk and Names what is in memory.
class AudienceTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseStagedBroker();
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps test processes that run side by side out of each other's folder. The
    // trailing backslash matters because file names are appended to folder_ without a separator.
    folder_ = std::string(temp) + "templates_test_" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(folder_.c_str(), nullptr);
    collection_.SetOwner(sdk_.Factory());
    collection_.SetDirectory(folder_);
  }
  void TearDown() override {
    // RemoveDirectoryA only removes an empty folder, so the files have to go first.
    for (const std::string& file : Files()) DeleteFileA((folder_ + file).c_str());
    RemoveDirectoryA(folder_.c_str());
  }

  // Builds an audience that belongs to no collection and no file yet, so a test can add it, save
  // it or compare with it.
  InterfacePtr<IKVAudience> Template(const char* name, ULONG avgBitrate = 20000) const {
    auto audience = sdk_.Create<IKVAudience>(CLSID_KVAudience);
    audience->SetString("name", name);
    audience->SetUInt32("avgBitrate", avgBitrate);
    return audience;
  }
  // Saves a template straight to disk, bypassing the collection. The name becomes the file name
  // unchanged, so it must be a legal one; templates with other names have to go through Add and
  // Save. A failed ASSERT here ends only this helper, not the calling test.
  void WriteFile(const char* name, ULONG avgBitrate = 20000) const {
    InterfacePtr<IKestrinSettingsFile> file;
    file.QueryFrom(Template(name, avgBitrate).Get());
    ASSERT_EQ(file->Save((folder_ + name + ".ctad").c_str(), 0), S_OK);
  }
  std::vector<std::string> Files() const { return testsupport::FileNamesIn(folder_); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (ULONG i = 0; i < collection_.GetCount(); ++i) {
      IKVAudience* audience = nullptr;
      // GetAt hands out a reference that the Release below gives back. The name is copied into the
      // vector first, since its pointer need not outlive the audience.
      collection_.GetAt(static_cast<int>(i), &audience);
      const char* name = nullptr;
      audience->GetString("name", &name);
      names.emplace_back(name);
      audience->Release();
    }
    return names;
  }
  // A file held open without sharing, so nobody else can write it.
  HANDLE Lock(const char* fileName) const {
    // OPEN_ALWAYS creates the file if it is missing, so a locked name also shows up in Files. The
    // caller closes the handle.
    return CreateFileA((folder_ + fileName).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0,
                       nullptr);
  }
  // Works on a clone, so the item in the collection keeps its old name until the test passes the
  // copy to SetAt.
  InterfacePtr<IKVAudience> Renamed(int index, const char* name) const {
    InterfacePtr<IKVAudience> copy;
    EXPECT_EQ(collection_.CloneAt(index, copy.Receive()), S_OK);
    copy->SetString("name", name);
    return copy;
  }

  // Declared before collection_ and therefore destroyed after it, so the SDK outlives the
  // collection that uses its factory.
  testsupport::StagedEncoderSdk sdk_;
  std::string folder_;
  AudienceTemplateCollection collection_;
};

TEST_F(AudienceTemplates, LoadsSortedAndDuplicatesUnderFreeNames) {
  WriteFile("Modem", 28000);
  WriteFile("Copy of Modem", 28000);
  WriteFile("copy (2) of modem", 28000);
  WriteFile("DSL", 100000);
  WriteFile("Audio", 16000);
  ASSERT_EQ(collection_.Load(false, 0, nullptr), S_OK);
  // The order is by bitrate first and then by name ignoring case: 16000, three times 28000, then
  // 100000. Among the three, "copy (2)" precedes "Copy of" because '(' sorts before 'o'.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Audio", "copy (2) of modem", "Copy of Modem", "Modem", "DSL"}));
  EXPECT_EQ(collection_.IsModified(), 0);

  const int modem = collection_.FindByName("MODEM");
  int copy = -1;
  // "Copy of Modem" is taken, and "copy (2) of modem" blocks number 2 although its case differs,
  // so the duplicate gets number 3. It goes to the end, at index 5, rather than to its sorted
  // place.
  ASSERT_EQ(collection_.Duplicate(modem, &copy), S_OK);
  EXPECT_EQ(copy, 5);
  EXPECT_EQ(Names()[5], "Copy (3) of Modem");
  EXPECT_EQ(collection_.IsDirty(copy), 1);
  ASSERT_EQ(collection_.Duplicate(collection_.FindByName("DSL"), &copy), S_OK);
  EXPECT_EQ(Names()[6], "Copy of DSL");
  ASSERT_EQ(collection_.Duplicate(collection_.FindByName("DSL"), &copy), S_OK);
  EXPECT_EQ(Names()[7], "Copy (2) of DSL");

  EXPECT_EQ(collection_.Save(), S_OK);
  EXPECT_EQ(collection_.IsDirty(collection_.FindByName("Copy of DSL")), 0);
  // Five loaded files plus the three duplicates.
  EXPECT_EQ(Files().size(), 8u);
  EXPECT_EQ(collection_.IsModified(), 0);
}

// Files whose templates share a name (ignoring case): the first file in
// name order is the template, the others are logged and never touched.
TEST_F(AudienceTemplates, OfFilesNamingOneTemplateTheFirstCountsAndTheOthersStayAsTheyAre) {
  testsupport::UseStagedLogSystem();
  const auto log = testsupport::LogRecords();
  ASSERT_TRUE(log.IsSet());
  const std::pair<const char*, const char*> files[] = {
      {"b.ctad", "Same"}, {"a.ctad", "same"}, {"c.ctad", "SAME"}, {"d.ctad", "Other"}};
  // The bitrate tells the files apart later: it is raised before each use, so b.ctad gets 2000,
  // a.ctad 3000, c.ctad 4000 and d.ctad 5000.
  ULONG bitrate = 1000;
  for (const auto& [file, name] : files) {
    InterfacePtr<IKestrinSettingsFile> settings;
    settings.QueryFrom(Template(name, bitrate += 1000).Get());
    ASSERT_EQ(settings->Save((folder_ + file).c_str(), 0), S_OK);
  }
  const std::string before = testsupport::ReadWholeFile(folder_ + "b.ctad");
  const std::string lastBefore = testsupport::ReadWholeFile(folder_ + "c.ctad");
  ASSERT_EQ(collection_.Load(false, 0, nullptr), S_OK);
  std::vector<std::string> names = Names();
  // Sorted here so that the check does not depend on the collection's own order. This sort
  // compares bytes, which puts "Other" before "same".
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Other", "same"}));
  IKVAudience* kept = nullptr;
  ASSERT_EQ(collection_.GetAt(collection_.FindByName("Same"), &kept), S_OK);
  ULONG keptBitrate = 0;
  kept->GetUInt32("avgBitrate", &keptBitrate);
  kept->Release();
  // 3000 is the bitrate of a.ctad, which proves that the first file name won and not the first
  // file written.
  EXPECT_EQ(keptBitrate, 3000u);
  for (const char* file : {"b.ctad", "c.ctad"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(testsupport::RecordsStartingWith(log.Get(), std::string("Audience template file ") + file).size(), 1u);
  }

  const int same = collection_.FindByName("same");
  // One edit and one removal make the save both write and delete, and even then b.ctad and c.ctad
  // must keep their exact bytes.
  ASSERT_EQ(collection_.SetAt(same, Template("same", 9000).Get()), S_OK);
  ASSERT_EQ(collection_.Remove(collection_.FindByName("Other")), S_OK);
  ASSERT_EQ(collection_.Save(), S_OK);
  EXPECT_EQ(testsupport::ReadWholeFile(folder_ + "b.ctad"), before);
  EXPECT_EQ(testsupport::ReadWholeFile(folder_ + "c.ctad"), lastBefore);
}

TEST_F(AudienceTemplates, ARenameLeavesOnlyTheNewFile) {
  WriteFile("Modem");
  WriteFile("Radio", 50000);
  ASSERT_EQ(collection_.Load(false, 0, nullptr), S_OK);
  // Index 0 is "Modem", as 20000 sorts before the 50000 of "Radio".
  ASSERT_EQ(collection_.SetAt(0, Renamed(0, "Phone: line").Get()), S_OK);
  EXPECT_EQ(collection_.IsChanged(0), 1);
  EXPECT_EQ(collection_.IsModified(), 1);
  ASSERT_EQ(collection_.Save(), S_OK);
  // The colon cannot stand in a file name and becomes an underscore. Modem.ctad is gone because
  // its template now lives in the new file.
  EXPECT_EQ(Files(), (std::vector<std::string>{"Phone_ line.ctad", "Radio.ctad"}));

  // A change that keeps the file name but for its case keeps the one file.
  auto radio = Renamed(1, "RADIO");
  radio->SetUInt32("avgBitrate", 60000);
  ASSERT_EQ(collection_.SetAt(1, radio.Get()), S_OK);
  ASSERT_EQ(collection_.Save(), S_OK);
  // Windows treats Radio.ctad and RADIO.ctad as one file, so deleting the old name after writing
  // the new one would lose the template. The next check ignores case, leaving open which spelling
  // the folder shows.
  ASSERT_EQ(Files().size(), 2u);
  EXPECT_EQ(_stricmp(Files()[1].c_str(), "radio.ctad"), 0);

  ASSERT_EQ(collection_.Load(false, 0, nullptr), S_OK);
  // The name comes from inside the file, so the colon survives although the file name lost it.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Phone: line", "RADIO"}));
}

TEST_F(AudienceTemplates, RemovedFilesGoUnlessATemplateStillUsesThem) {
  WriteFile("Modem");
  WriteFile("Radio", 50000);
  ASSERT_EQ(collection_.Load(false, 0, nullptr), S_OK);
  InterfacePtr<IKVAudience> modem;
  collection_.GetAt(0, modem.Receive());
  // Removing a template and adding it back must cancel the pending deletion of its file. Add
  // appends, so after these two calls "Radio" is at index 0 and is what the next Remove takes.
  ASSERT_EQ(collection_.Remove(0), S_OK);
  ASSERT_EQ(collection_.Add(modem.Get(), nullptr), S_OK);
  ASSERT_EQ(collection_.Remove(0), S_OK);  // Radio, for good
  ASSERT_EQ(collection_.Save(), S_OK);
  EXPECT_EQ(Files(), (std::vector<std::string>{"Modem.ctad"}));

  // A removed template whose name another item takes over keeps the file.
  ASSERT_EQ(collection_.Add(Template("Other", 1000).Get(), nullptr), S_OK);
  ASSERT_EQ(collection_.Remove(collection_.FindByName("Modem")), S_OK);
  // "Other" becomes "modem", whose file is the one the removed "Modem" left behind. The save must
  // write that file and not delete it afterwards; the reload below would otherwise come back
  // empty.
  ASSERT_EQ(collection_.SetAt(collection_.FindByName("Other"), Template("modem", 1000).Get()), S_OK);
  ASSERT_EQ(collection_.Save(), S_OK);
  ASSERT_EQ(collection_.Load(false, 0, nullptr), S_OK);
  EXPECT_EQ(Names(), (std::vector<std::string>{"modem"}));
}

TEST_F(AudienceTemplates, AFailedWriteKeepsTheTemplateDirtyAndItsOldFile) {
  WriteFile("Modem");
  ASSERT_EQ(collection_.Load(false, 0, nullptr), S_OK);
  // The rename means that Save has to write Locked.ctad and then drop Modem.ctad.
  ASSERT_EQ(collection_.SetAt(0, Renamed(0, "Locked").Get()), S_OK);
  int added = -1;
  ASSERT_EQ(collection_.Add(Template("New", 5000).Get(), &added), S_OK);

  HANDLE lock = Lock("Locked.ctad");
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  // One file that cannot be written makes the whole result a failure, a negative HRESULT, but Save
  // still goes on to the other templates, so "New" is written and clean.
  EXPECT_LT(collection_.Save(), 0);
  CloseHandle(lock);
  const int locked = collection_.FindByName("Locked");
  EXPECT_EQ(collection_.IsChanged(locked), 1);
  EXPECT_EQ(collection_.IsDirty(collection_.FindByName("New")), 0);
  EXPECT_EQ(collection_.IsModified(), 1);
  // Locked.ctad is there only because the lock created it. Modem.ctad must stay, as it still holds
  // the only saved copy of the renamed template.
  EXPECT_EQ(Files(), (std::vector<std::string>{"Locked.ctad", "Modem.ctad", "New.ctad"}));

  // With the lock gone, a plain second Save finishes the work: it writes the renamed template and
  // only then is the old file removed.
  EXPECT_EQ(collection_.Save(), S_OK);
  EXPECT_EQ(collection_.IsModified(), 0);
  EXPECT_EQ(Files(), (std::vector<std::string>{"Locked.ctad", "New.ctad"}));
}

TEST_F(AudienceTemplates, NamesSharingAFileOrNamingADeviceAreNotWritten) {
  WriteFile("Mixed", 30000);
  ASSERT_EQ(collection_.Load(false, 0, nullptr), S_OK);
  // The first three names all turn into a_b.ctad, "MIXED" meets the stored "Mixed" when case is
  // ignored, and "NUL" and "com1" are device names that Windows reserves. Only "Fine" has a usable
  // file name to itself.
  for (const char* name : {"a/b", "a\\b", "a:b", "MIXED", "NUL", "com1", "Fine"}) {
    ASSERT_EQ(collection_.Add(Template(name, 1000).Get(), nullptr), S_OK);
  }
  // Clashing names and device names both fail in this save, and the clash is what gets reported.
  // The device error appears further down, once the clashes are resolved.
  EXPECT_EQ(collection_.Save(), ResultFromWin32(ERROR_FILE_EXISTS));
  // The stored "Mixed" keeps its file; only the unambiguous new one is written.
  EXPECT_EQ(Files(), (std::vector<std::string>{"Fine.ctad", "Mixed.ctad"}));
  for (const char* name : {"a/b", "a\\b", "a:b", "MIXED", "NUL", "com1"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(collection_.IsDirty(collection_.FindByName(name)), 1);
  }
  EXPECT_EQ(collection_.IsModified(), 1);

  // Renamed apart, every template is written and reads back.
  const std::vector<std::pair<const char*, const char*>> renames = {
      {"a\\b", "a-b"}, {"a:b", "a+b"}, {"MIXED", "Mixed 2"}};
  // "a/b" is not renamed: when the other two have moved away, it is the only one left that maps to
  // a_b.ctad.
  for (const auto& rename : renames) {
    const int index = collection_.FindByName(rename.first);
    ASSERT_EQ(collection_.SetAt(index, Renamed(index, rename.second).Get()), S_OK);
  }
  EXPECT_EQ(collection_.Save(), ResultFromWin32(ERROR_INVALID_NAME));
  for (const char* device : {"NUL", "com1"}) {
    const int index = collection_.FindByName(device);
    // A device name with more text after it, such as "NUL device", is an ordinary file name.
    ASSERT_EQ(collection_.SetAt(index, Renamed(index, (std::string(device) + " device").c_str()).Get()), S_OK);
  }
  ASSERT_EQ(collection_.Save(), S_OK);
  ASSERT_EQ(collection_.Load(false, 0, nullptr), S_OK);
  std::vector<std::string> names = Names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Fine", "Mixed", "Mixed 2", "NUL device", "a+b", "a-b", "a/b",
                                             "com1 device"}));
}

TEST_F(AudienceTemplates, AMissingFolderFailsTheSave) {
  ASSERT_EQ(collection_.Load(false, 0, nullptr), S_OK);
  int index = -1;
  ASSERT_EQ(collection_.Add(Template("Modem").Get(), &index), S_OK);
  // This works because Add only changes memory: the folder is still empty, and RemoveDirectoryA
  // would refuse it otherwise.
  ASSERT_TRUE(RemoveDirectoryA(folder_.c_str()));
  EXPECT_LT(collection_.Save(), 0);
  EXPECT_EQ(collection_.IsDirty(index), 1);
  EXPECT_EQ(collection_.IsModified(), 1);
  CreateDirectoryA(folder_.c_str(), nullptr);
  // The failed save left the template dirty, so the same call succeeds once the folder is back.
  EXPECT_EQ(collection_.Save(), S_OK);
  EXPECT_EQ(Files(), (std::vector<std::string>{"Modem.ctad"}));
  ASSERT_TRUE(RemoveDirectoryA((folder_ + "gone\\").c_str()) == FALSE);
  collection_.SetDirectory(folder_ + "gone\\");
  // A failed load also empties the collection: "Modem" was in it until here, and the count below
  // is 0.
  EXPECT_LT(collection_.Load(false, 0, nullptr), 0);
  EXPECT_EQ(collection_.GetCount(), 0u);
}

// Referenced templates do not use up the limit. With a limit of 3, T1 to T3 load and "Stored"
// comes on top, while T4 and T5 are left out, so truncated is 1. With a limit of 5, all five plus
// "Stored" give 6 and nothing is missing.
TEST_F(AudienceTemplates, ALimitedLoadKeepsReferencedTemplatesAndTellsTruncation) {
  for (ULONG i = 1; i <= 5; ++i) WriteFile(("T" + std::to_string(i)).c_str(), i * 1000);
  WriteFile("Stored", 90000);
  collection_.SetReferenceTemplates({Template("Stored", 90000)});
  int truncated = -1;
  ASSERT_EQ(collection_.Load(true, 3, &truncated), S_OK);
  EXPECT_EQ(truncated, 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"T1", "T2", "T3", "Stored"}));
  ASSERT_EQ(collection_.Load(true, 5, &truncated), S_OK);
  EXPECT_EQ(truncated, 0);
  EXPECT_EQ(collection_.GetCount(), 6u);
}

TEST_F(AudienceTemplates, ReferencedTemplatesRevertAndRefresh) {
  WriteFile("Modem", 30000);
  // The three references cover three situations: same name with another bitrate, no file at all,
  // and a name that differs from its file's only in case.
  collection_.SetReferenceTemplates({Template("Modem", 28000), Template("DSL", 100000), Template("radio", 1)});
  WriteFile("Radio", 1);  // names of references match exactly
  ASSERT_EQ(collection_.Load(false, 0, nullptr), S_OK);
  const int modem = collection_.FindByName("Modem");
  EXPECT_EQ(collection_.IsStored(modem), 1);
  EXPECT_EQ(collection_.CanRevert(modem), 1);
  EXPECT_EQ(collection_.IsStored(collection_.FindByName("Radio")), 0);
  // IsEqualAt answers 0 for equal templates. Here 30000 is compared with 28000 and the result is
  // nonzero; after the revert the same call gives 0.
  EXPECT_NE(collection_.IsEqualAt(modem, Template("Modem", 28000).Get()), 0);

  ASSERT_EQ(collection_.RevertToStored(modem), S_OK);
  EXPECT_EQ(collection_.CanRevert(modem), 0);
  // Once the template matches its reference there is nothing left to revert, and the call fails
  // instead of doing nothing.
  EXPECT_EQ(collection_.RevertToStored(modem), E_FAIL);
  EXPECT_EQ(collection_.IsEqualAt(modem, Template("Modem", 28000).Get()), 0);
  ASSERT_EQ(collection_.Refresh(), S_OK);
  EXPECT_EQ(collection_.GetCount(), 3u);  // DSL added; "Radio" is found ignoring case
  // The added "DSL" has no file yet, so it counts as dirty until a save.
  EXPECT_EQ(collection_.IsDirty(collection_.FindByName("DSL")), 1);

  // The revert is written too: a reload shows the stored template.
  ASSERT_EQ(collection_.Save(), S_OK);
  ASSERT_EQ(collection_.Load(false, 0, nullptr), S_OK);
  EXPECT_EQ(collection_.CanRevert(collection_.FindByName("Modem")), 0);
}

TEST_F(AudienceTemplates, EditsOfTheTemplateObjectItselfAreSaved) {
  WriteFile("Modem", 30000);
  ASSERT_EQ(collection_.Load(false, 0, nullptr), S_OK);
  InterfacePtr<IKVAudience> modem;
  collection_.GetAt(0, modem.Receive());
  modem->SetUInt32("avgBitrate", 33000);
  // SetAt receives the object that GetAt handed out, already edited in place. It must still mark
  // the collection as modified, or the edit would never reach the file.
  ASSERT_EQ(collection_.SetAt(0, modem.Get()), S_OK);
  EXPECT_EQ(collection_.IsModified(), 1);
  ASSERT_EQ(collection_.ReloadIfModified(), S_OK);  // drops the edit
  // Fetched again, because the object from before the reload is the one that carried the dropped
  // edit.
  collection_.GetAt(0, modem.Receive());
  ULONG rate = 0;
  modem->GetUInt32("avgBitrate", &rate);
  EXPECT_EQ(rate, 30000u);
  modem->SetUInt32("avgBitrate", 33000);
  collection_.SetAt(0, modem.Get());
  ASSERT_EQ(collection_.Save(), S_OK);
  ASSERT_EQ(collection_.Load(false, 0, nullptr), S_OK);
  collection_.GetAt(0, modem.Receive());
  modem->GetUInt32("avgBitrate", &rate);
  EXPECT_EQ(rate, 33000u);
}

TEST_F(AudienceTemplates, IndexesOutOfRangeAreRefused) {
  WriteFile("Modem");
  ASSERT_EQ(collection_.Load(false, 0, nullptr), S_OK);
  auto other = Template("Other");
  InterfacePtr<IKVAudience> out;
  // With one template only index 0 is valid. The value -1 is what FindByName returns for an
  // unknown name, so an unchecked lookup is refused too, and 1 is the first index past the end.
  for (int index : {-1, 1, 100}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(collection_.GetAt(index, out.Receive()), E_FAIL);
    EXPECT_EQ(collection_.CloneAt(index, out.Receive()), E_FAIL);
    EXPECT_EQ(collection_.SetAt(index, other.Get()), E_FAIL);
    EXPECT_EQ(collection_.Remove(index), E_FAIL);
    EXPECT_EQ(collection_.RevertToStored(index), E_FAIL);
    EXPECT_EQ(collection_.Duplicate(index, nullptr), E_FAIL);
    // A single sum covers the five queries, which all answer 0 for a bad index rather than an
    // error code.
    EXPECT_EQ(collection_.IsDirty(index) + collection_.IsStored(index) + collection_.CanRevert(index) +
                  collection_.IsChanged(index) + collection_.IsEqualAt(index, other.Get()),
              0);
  }
  EXPECT_EQ(collection_.GetCount(), 1u);
  // The argument is a separate object, so it is found by its name, ignoring case.
  EXPECT_EQ(collection_.IndexOf(Template("MODEM").Get()), 0);
  EXPECT_EQ(collection_.FindByName("Other"), -1);
}

TEST(FilePaths, ComposeReplaceAndResolve) {
  std::string text = "a/b\\c:d*e?f<g>h|i";
  // Each forbidden character is replaced by one underscore, so the length stays the same.
  ReplaceForbiddenFileChars(text);
  EXPECT_EQ(text, "a_b_c_d_e_f_g_h_i");
  EXPECT_EQ(PathExists(".\\"), 1);
  std::string path = "unchanged";
  // A missing folder makes the call fail, and the output string keeps its old value.
  EXPECT_FALSE(ComposeFilePath("x", "Z:\\no such folder\\", "ctad", path));
  EXPECT_EQ(path, "unchanged");
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  EXPECT_EQ(PathExists(temp), 1);
  // The name is cleaned of forbidden characters, and the dot before the extension is supplied by
  // the call.
  ASSERT_TRUE(ComposeFilePath("a:b", temp, "ctad", path));
  EXPECT_EQ(path, std::string(temp) + "a_b.ctad");

  struct Case {
    const char* path;
    const char* expected;
  } cases[] = {{nullptr, "C:\\app\\kestrin\\"},
               {"prefs\\kestrin.pref", "C:\\app\\kestrin\\prefs\\kestrin.pref"},
               {".\\.\\help/readme.txt", "C:\\app\\kestrin\\help\\readme.txt"},
               {"..\\..\\shared", "C:\\shared"},
               {"\\\\server\\share", "\\\\server\\share"},
               {"D:/media", "D:\\media"},
               {"x", "C:\\app\\kestrin\\x"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path ? c.path : "(null)");
    EXPECT_EQ(InstallDirectory::ResolveAgainst("C:\\app\\kestrin\\", c.path), c.expected);
  }

  // The install folder is the parent of the encoder SDK's folder.
  testsupport::StagedEncoderSdk sdk;
  EXPECT_EQ(InstallDirectory::Resolve(), testsupport::StageFolder());
  EXPECT_EQ(InstallDirectory::MakeAbsolute("kestrin.pref"), testsupport::StageFolder() + "kestrin.pref");
}

}  // namespace
