// Job files through the file dialogs, dropped files and the import worker,
// through the manager with a recording product and scripted dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "ScriptedDialogs.h"
#include "TopWindowDouble.h"
#include "core/util/MessageBoxSeam.h"
#include "core/util/SystemErrorText.h"
#include "interfaces/Buffer.h"
#include "interfaces/PropertyList.h"
#include "kestrin/FileDialogFaces.h"

using testsupport::FakeRef;
using testsupport::MakeFake;

namespace {

// Drives the manager's saving, opening, dropping and importing of files, with scripted dialogs
// giving the paths and a recording product keeping each call as text. The site gets both dialogs
// after the base fixture is up, and the product's record is then emptied so that a test sees its
// own calls alone. Drop packs URLs into a property list, hands it over and waits for the import,
// so checks made after it read a finished result. A test that starts an import directly has to
// wait for it itself before checking.
class JobFilesTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    site_->Provide(CLSID_InputFileDialog, open_);
    site_->Provide(CLSID_OutputFileDialog, save_);
    product_->calls.clear();
  }
  // An import still running would go on calling the product while the fixture's members are being
  // destroyed, so it is waited for here, even when a test ended early.
  void TearDown() override { manager_->WaitForImport(); }

  // A drop of these URLs as the host hands it over.
  HRESULT Drop(const std::vector<std::string>& urls) {
    // The site hands out a plain IUnknown, so the list, and each buffer below, is made first and
    // then asked for the interface that is used.
    InterfacePtr<IUnknown> made;
    InterfacePtr<IKSOPropertyList> list;
    EXPECT_EQ(site_->CreateInstance(IID_IKSOPropertyList, made.Receive()), S_OK);
    EXPECT_EQ(list.QueryFrom(made.Get()), S_OK);
    // The list holds the number of URLs under "Count" and each one under its index: three files
    // give Count 3 and URL0, URL1 and URL2. No files give Count 0 and no URL entry.
    list->SetPropertyULONG32("Count", static_cast<ULONG32>(urls.size()));
    for (size_t i = 0; i < urls.size(); ++i) {
      InterfacePtr<IUnknown> bytes;
      InterfacePtr<IKSOBuffer> buffer;
      site_->CreateInstance(IID_IKSOBuffer, bytes.Receive());
      buffer.QueryFrom(bytes.Get());
      // The length takes in the terminating zero, so the bytes in the buffer end as a C string
      // does.
      buffer->Set(reinterpret_cast<const BYTE*>(urls[i].c_str()), static_cast<ULONG>(urls[i].size() + 1));
      list->SetPropertyCString(("URL" + std::to_string(i)).c_str(), buffer.Get());
    }
    // The list travels as a plain integer, which holds no reference. The local pointer keeps the
    // list alive until the import has been waited for. The result returned is that of DropFiles
    // alone: a drop with unrecognized files in it still gives S_OK.
    const HRESULT hr = manager_->DropFiles(reinterpret_cast<ULONG_PTR>(list.Get()));
    manager_->WaitForImport();
    return hr;
  }
  std::string Preference(const char* key) {
    std::string value;
    preferences_->GetString("Main", key, &value);
    return value;
  }
  // Compares whole entries and tells nothing of order or number. Tests that care about those
  // compare the product's Log(), which joins the calls with "; ".
  bool Has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }

  FakeRef<ScriptedOpenDialog> open_ = MakeFake<ScriptedOpenDialog>();
  FakeRef<ScriptedSaveDialog> save_ = MakeFake<ScriptedSaveDialog>();
};

TEST_F(JobFilesTest, SaveWritesANamedJobWithoutADialogAndSaveAsAlwaysAsks) {
  AddJob(kJobReady, "Evening news");
  product_->selection = {0};
  // With a file name known for job 0, SaveJob can write without asking, so the save dialog must
  // stay untouched.
  product_->fileNames[0] = "C:\\jobs\\news.ctjf";
  EXPECT_EQ(manager_->SaveJob(), S_OK);
  EXPECT_TRUE(save_->calls.empty());
  EXPECT_EQ(product_->Log(), "SerializeJob 0");

  product_->calls.clear();
  save_->path = "C:\\jobs\\late news.ctjf";
  // The job's present file is offered in the dialog, but the path chosen there is the one that is
  // saved to and put at the end of the recent jobs.
  EXPECT_EQ(manager_->SaveJobAs(0, 0), S_OK);
  EXPECT_TRUE(Has(save_->calls, "title Save Job As"));
  EXPECT_TRUE(Has(save_->calls, "file C:\\jobs\\news.ctjf"));
  EXPECT_EQ(product_->Log(), "SaveJobAs 0 C:\\jobs\\late news.ctjf");
  EXPECT_EQ(manager_->RecentJobs().back(), "C:\\jobs\\late news.ctjf");

  // An unnamed job asks under its own name; a cancel skips it.
  product_->fileNames.clear();
  product_->calls.clear();
  save_->calls.clear();
  // An empty path makes the scripted dialog answer as if cancelled. SaveJob still returns S_OK,
  // since a skipped job is no failure.
  save_->path.clear();
  EXPECT_EQ(manager_->SaveJob(), S_OK);
  EXPECT_TRUE(Has(save_->calls, "file Evening news"));
  EXPECT_EQ(product_->Log(), "");
}

TEST_F(JobFilesTest, AJobSavedAsAFileThatFailsIsNoRecentJob) {
  AddJob(kJobReady);
  product_->selection = {0};
  product_->saveResult = HRESULT_FROM_WIN32(ERROR_DISK_FULL);
  // A copy of the whole list is compared afterwards, so an entry added, dropped or moved by the
  // failed save would show. The product's own error must come back unchanged.
  const std::vector<std::string> before = manager_->RecentJobs();
  EXPECT_EQ(manager_->SetJobSaveFileName("C:\\jobs\\a.ctjf"), HRESULT_FROM_WIN32(ERROR_DISK_FULL));
  EXPECT_EQ(product_->Log(), "SaveJobAs 0 C:\\jobs\\a.ctjf");
  EXPECT_EQ(manager_->RecentJobs(), before);
}

// A job the product could not save is said in a box over the main window,
// with why; told from inside the session's question, after it, posted. The
// box is one of the close's questions: while it waits another close is
// kept (the jobs are not closed). (The session's end meets the box as a
// run of the host's, which refuses it there.)
TEST_F(JobFilesTest, AJobNotSavedIsSaidOverTheMainWindowAsAQuestionOfTheClose) {
  auto window = MakeFake<testsupport::TopWindowDouble>();
  ASSERT_EQ(manager_->SetMainWindow(static_cast<IWindow*>(window.Get())), S_OK);
  std::vector<std::string> said;
  // The handler runs in place of the box, so the CloseQuery inside it arrives while the question
  // is still open. If that close adds no call to the product's record, it was held back and the
  // entry ends in "close kept".
  SetMessageBoxHandler([&](HWND owner, const char* text, const char* caption, UINT) {
    const size_t calls = product_->calls.size();
    manager_->CloseQuery();
    said.push_back(std::string(owner == window->Handle() ? "owned" : "not owned") + "|" + caption + "|" + text +
                   (product_->calls.size() == calls ? "|close kept" : "|closed"));
    return IDOK;
  });
  const HRESULT full = HRESULT_FROM_WIN32(ERROR_DISK_FULL);
  EXPECT_EQ(manager_->ShowJobNotSaved("C:\\jobs\\news.ctjf", full, 0), S_OK);
  EXPECT_EQ(product_->Log(), "");
  // With 0 the box came up directly and the product heard nothing; with 1 it goes through the
  // product's PostCallback. Both ways must end in the same box, hence the two equal entries
  // expected below.
  EXPECT_EQ(manager_->ShowJobNotSaved("C:\\jobs\\news.ctjf", full, 1), S_OK);
  EXPECT_EQ(product_->Log(), "PostCallback ");
  // The handler refers to locals of this test by reference, so it must be taken out before they
  // go.
  SetMessageBoxHandler({});
  // The reason is fetched from the system rather than written out, because its wording depends on
  // the language of Windows.
  const std::string text = "The job could not be saved to C:\\jobs\\news.ctjf.\n\n" + SystemErrorText(ERROR_DISK_FULL);
  EXPECT_EQ(said, std::vector<std::string>(2, "owned|Save Job|" + text + "|close kept"));
  // The box gone, the session's end is asked again.
  BOOL allow = FALSE;
  EXPECT_EQ(manager_->QueryEndSession(&allow), S_OK);
  EXPECT_TRUE(allow);
}

TEST_F(JobFilesTest, OpeningSeveralJobFilesGoesOnPastOneThatFails) {
  open_->paths = {"C:\\jobs\\bad.ctjf", "C:\\jobs\\good.ctjf"};
  // The product refuses this path. OpenJob still returns S_OK and goes on to the second file, and
  // only the file that opened joins the recent jobs and is remembered as the last name.
  product_->unreadable = {"C:\\jobs\\bad.ctjf"};
  preferences_->SetString("Main", "LastJobFileDir", "C:\\jobs");
  EXPECT_EQ(manager_->OpenJob(), S_OK);
  EXPECT_TRUE(Has(open_->calls, "multi 1"));
  EXPECT_TRUE(Has(open_->calls, "folder C:\\jobs"));
  EXPECT_EQ(product_->Log(), "OpenJobFile C:\\jobs\\bad.ctjf 1; OpenJobFile C:\\jobs\\good.ctjf 1");
  EXPECT_EQ(manager_->RecentJobs(), std::vector<std::string>{"C:\\jobs\\good.ctjf"});
  EXPECT_EQ(Preference("LastJobFileName"), "good.ctjf");
}

TEST_F(JobFilesTest, SelectInputFileKeepsTheFolderWithItsSeparator) {
  open_->paths = {"C:\\clips\\a.avi"};
  std::string path;
  EXPECT_EQ(manager_->SelectInputFile(&path), S_OK);
  EXPECT_EQ(path, "C:\\clips\\a.avi");
  // The path is cut after its last separator: "C:\clips\a.avi" gives "C:\clips\" and "a.avi", so
  // the two parts joined give the path again.
  EXPECT_EQ(Preference("LastInputFileDir"), "C:\\clips\\");
  EXPECT_EQ(Preference("LastInputFileName"), "a.avi");
  EXPECT_TRUE(Has(open_->calls, "title Select Input File"));
  // A cancel writes nothing.
  open_->paths.clear();
  // A value of its own is put in first, so that a write by the cancelled call would be seen.
  // Unlike SaveJob, a cancel here is told to the caller as E_FAIL.
  preferences_->SetString("Main", "LastInputFileName", "kept.avi");
  EXPECT_EQ(manager_->SelectInputFile(&path), E_FAIL);
  EXPECT_EQ(Preference("LastInputFileName"), "kept.avi");
}

TEST_F(JobFilesTest, TheOutputDialogChecksNamesOnlyForASingleSelectedJob) {
  JobRecord& job = AddJob(kJobReady);
  AddJob(kJobReady);
  auto output = Bag();
  output->SetString("pluginType", "fileDestination");
  output->SetString("filename", "C:\\out\\a.kv");
  job.outputs.emplace_back(output.Get());
  preferences_->SetString("Main", "LastOutputFileDir", "C:\\out");
  // Set so that there is a name which could be offered; the check for entries starting with "file
  // " then proves that it was not.
  preferences_->SetString("Main", "LastOutputFileName", "old.kv");
  save_->path = "C:\\out\\a.kv";
  // The dialog picks the path job 0 already writes to. With job 0 alone selected the name lookup
  // must refuse it; with two jobs selected the same name must be accepted.
  const struct {
    std::vector<LONG> selection;
    const char* answer;
  } cases[] = {{{0}, "lookup refuses"}, {{0, 1}, "lookup accepts"}};
  for (const auto& each : cases) {
    product_->selection = each.selection;
    save_->calls.clear();
    manager_->AddFileOutput();
    EXPECT_TRUE(Has(save_->calls, each.answer)) << each.answer;
    // The last output folder, and no file name.
    EXPECT_TRUE(Has(save_->calls, "folder C:\\out"));
    EXPECT_TRUE(std::none_of(save_->calls.begin(), save_->calls.end(),
                             [](const std::string& call) { return call.rfind("file ", 0) == 0; }));
  }
  EXPECT_TRUE(Has(product_->calls, "AddDestinationFile C:\\out\\a.kv"));
}

// --- dropped files -----------------------------------------------------------------

TEST_F(JobFilesTest, ADropOfJobAndMediaFilesReportsTheOnesNoJobCameFrom) {
  auto text = Register("NotifyText");
  auto image = Register("NotifyImage");
  auto progress = Register("ProgressText");
  product_->unreadable = {"C:\\in\\c.txt"};
  EXPECT_EQ(Drop({"file://C:\\in\\a.ctjf", "file://C:\\in\\b.avi", "file://C:\\in\\c.txt"}), S_OK);
  EXPECT_TRUE(Has(product_->calls, "OpenJobFile C:\\in\\a.ctjf 1"));
  // New jobs always go to the end.
  EXPECT_TRUE(Has(product_->calls, "AddInputFileAsJob C:\\in\\b.avi -1"));
  // Three files, two jobs: the one that failed neither stops the import nor makes the drop fail,
  // and it turns the final text into "Some of these files".
  EXPECT_EQ(product_->jobs.size(), 2u);
  EXPECT_EQ(text->Last("SetText"), "SetText Some of these files are not recognized.  See log for details.");
  EXPECT_EQ(image->Last("SetImageByName"), "SetImageByName error");
  EXPECT_EQ(progress->Last("SetText"), "SetText Importing C:\\in\\c.txt  (3 of 3)");
}

TEST_F(JobFilesTest, TheImportNamesTheOneFileOrSaysNoneWasRecognized) {
  auto text = Register("NotifyText");
  product_->unreadable = {"C:\\in\\x.txt", "C:\\in\\y.txt"};
  // Started directly, even a single file needs the wait before the text can be read. One failure
  // out of one names the file; two out of two give the general text.
  manager_->StartImport({"file://C:\\in\\x.txt"});
  manager_->WaitForImport();
  EXPECT_EQ(text->Last("SetText"), "SetText C:\\in\\x.txt is an unrecognized file.  No job created.");
  EXPECT_TRUE(Has(product_->calls, "SelectJobs 0"));
  EXPECT_EQ(Drop({"file://C:\\in\\x.txt", "file://C:\\in\\y.txt"}), S_OK);
  EXPECT_EQ(text->Last("SetText"),
            "SetText None of these files are recognized.  No jobs created.  See log for details");
}

TEST_F(JobFilesTest, OneDroppedFileIsImportedAtOnceAndNothingIsPosted) {
  EXPECT_EQ(Drop({"file://C:\\in\\CLIP.XML"}), S_OK);
  // The log is compared whole, so a PostCallback from the worker would fail this check.
  EXPECT_EQ(product_->Log(), "OpenJobFile C:\\in\\CLIP.XML 1");
  // A zero-file drop still runs the worker, over nothing.
  product_->calls.clear();
  EXPECT_EQ(Drop({}), S_OK);
  EXPECT_EQ(product_->Log(), "PostCallback ");
}

// The extension is compared without regard to case: "CLIP.XML" and "show.CtJf" are opened as job
// files. A name with no extension is treated as media, like "clip.mpg".
TEST_F(JobFilesTest, TheExtensionDecidesBetweenJobFileAndMedia) {
  const struct {
    const char* url;
    const char* call;
  } cases[] = {
      {"file://C:\\in\\CLIP.XML", "OpenJobFile C:\\in\\CLIP.XML 1"},
      {"file://C:\\in\\show.CtJf", "OpenJobFile C:\\in\\show.CtJf 1"},
      {"file://C:\\in\\clip", "AddInputFileAsJob C:\\in\\clip -1"},
      {"file://C:\\in\\clip.mpg", "AddInputFileAsJob C:\\in\\clip.mpg -1"},
  };
  for (const auto& each : cases) {
    product_->calls.clear();
    ImportRecord record;
    record.url = each.url;
    EXPECT_TRUE(manager_->ImportFile(record)) << each.url;
    EXPECT_EQ(product_->calls.front(), each.call);
  }
}

TEST_F(JobFilesTest, ACancelStopsTheImportAfterTheCurrentFile) {
  std::vector<std::string> urls;
  for (int i = 0; i < 10; ++i) urls.push_back("file://C:\\in\\clip" + std::to_string(i) + ".avi");
  int steps = 0;
  // The cancel comes from within the import, at its third post. The file in hand is still
  // finished, so ten URLs give three jobs and the other seven are never reached.
  product_->afterPost = [&] {
    if (++steps == 3) manager_->CancelImport();
  };
  EXPECT_EQ(Drop(urls), S_OK);
  EXPECT_EQ(product_->jobs.size(), 3u);
}

// A separator, a colon or a space in the name is fine; one of the listed characters is enough to
// fail it, also in front of a proper extension.
TEST(JobFileNameCheck, CommandLineDelimitersAreWarnedAbout) {
  const struct {
    const char* name;
    bool fine;
  } cases[] = {{"a&b", false}, {"a?b", false}, {"a@b", false}, {"a|b.ctjf", false}, {"a b", true},
               {"C:\\jobs\\news.ctjf", true}};
  for (const auto& each : cases) EXPECT_EQ(MainWindowManager::CheckJobFileName(each.name), each.fine) << each.name;
}

}  // namespace
