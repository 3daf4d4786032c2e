// The encoder's writes to files the user names, each over a read-only file:
// refused as Windows refuses them (Wine run as root would open the file for
// writing, and lets a move replace it), the file keeping its bytes and its
// attribute, and the failure returned and said; a window that writes one
// says so in a box and keeps what the user entered. The same writes on a
// disk that fills up part-way through them leave the earlier file (or its
// absence) as it was, nothing beside it, and the program as it was.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>

#include "FakeObject.h"
#include "FullDisk.h"
#include "ProductFixture.h"
#include "RecordingActor.h"
#include "RecordingDoubles.h"
#include "RecordingGrid.h"
#include "ScriptedSaveDialog.h"
#include "StagedBroker.h"
#include "TemporaryFolder.h"
#include "TestStage.h"
#include "TopWindowDouble.h"
#include "audiences/AudienceTemplateSettingsWindowManager.h"
#include "core/dll/ModuleFunction.h"
#include "core/text/TextFunctions.h"
#include "core/util/MessageBoxSeam.h"
#include "core/util/SystemErrorText.h"
#include "encoder/LogFileObserverFace.h"
#include "encoder/LogSystemFaces.h"
#include "engine/JobSnapshots.h"
#include "foundation/AudienceTemplateCollection.h"
#include "foundation/LogBinding.h"
#include "jobmodel/AudienceFaces.h"
#include "jobmodel/BagString.h"
#include "jobmodel/DestinationFace.h"
#include "jobmodel/SettingsFiles.h"
#include "kestrin/FileDialogFaces.h"
#include "monitoring/LogReceiver.h"
#include "monitoring/LogWindowManager.h"
#include "monitoring/PreferencesWindowManager.h"
#include "monitoring/StatisticsSummary.h"

namespace {

using testsupport::FakeRef;
using testsupport::MakeFake;
using testsupport::ReadWholeFile;

constexpr HRESULT kAccessDenied = HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
constexpr char kUsersText[] = "the user's own 26 bytes..";

std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of('\\') + 1); }

// A window manager's actors by role, each registered with it, and the
// user's input as they report it.
template <class Manager>
class WindowInput {
 public:
  WindowInput(Manager* manager, std::initializer_list<const char*> roles) : manager_(manager) {
    for (const char* role : roles) {
      actors_.emplace(role, MakeFake<RecordingActor>());
      EXPECT_EQ(manager->RegisterActor(actors_.at(role), role), S_OK) << role;
    }
  }
  RecordingActor& operator[](const char* role) { return *actors_.at(role).Get(); }
  void Type(const char* role, const char* text) {
    manager_->EditStarted(actors_.at(role));
    actors_.at(role)->text = text;
    manager_->TextChanged(NewText(text).Get(), role);
    manager_->EditEnded(actors_.at(role));
  }
  void Check(const char* role) {
    actors_.at(role)->state = 1;
    manager_->StateChanged(1, role);
  }
  void Press(const char* role) { manager_->ButtonClicked(actors_.at(role), role); }

 private:
  Manager* manager_;
  std::map<std::string, FakeRef<RecordingActor>> actors_;
};

class UserFileWrites : public ProductTest {
 protected:
  UserFileWrites() {
    testsupport::UseStagedBroker();  // for names as text objects
    SetMessageBoxHandler([this](HWND owner, const char* text, const char* caption, UINT) {
      boxes_.push_back(std::string(caption) + "|" + text);
      owners_.push_back(owner);
      return IDOK;
    });
    product_->RegisterManager(main_.Get(), "MainWindowManager");
  }
  ~UserFileWrites() override { SetMessageBoxHandler({}); }

  // What each row leaves: the file with its bytes and attribute, alone in
  // its folder.
  static void ExpectUntouched(const std::string& path, const std::string& bytes) {
    EXPECT_EQ(ReadWholeFile(path), bytes);
    EXPECT_EQ(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY, DWORD{FILE_ATTRIBUTE_READONLY});
    const std::string name = path.substr(path.find_last_of('\\') + 1);
    EXPECT_EQ(testsupport::FileNamesIn(FolderOf(path)), std::vector<std::string>{name}) << "nothing left beside";
  }

  // A constant-rate template of 34 kbps with its video stream.
  InterfacePtr<IKVAudience> KeptTemplate() {
    auto audience = sdk_.Create<IKVAudience>(CLSID_KVAudience);
    audience->SetString("name", "Kept");
    audience->SetUInt32("avgBitrate", 34000);
    audience->SetUInt32("maxBitrate", 56000);
    auto settings = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
    settings->SetString("pluginType", "videoStream");
    settings->SetString("encodingType", "cbr");
    InterfacePtr<IUnknown> made;
    InterfacePtr<ITypedPropertyBag> video;
    if (SUCCEEDED(sdk_.Factory()->CreateFromProperties(CLSID_KVStream, settings.Get(), made.Receive(), 1, 0)) &&
        SUCCEEDED(video.QueryFrom(made.Get()))) {
      audience->AppendStream(video.Get());
    }
    return audience;
  }
  // A job whose one output is the file `path`, encoded to its end.
  HRESULT Encode(const std::string& path) {
    const LONG index = AddJob({.name = "news", .stepMs = 1, .durationMs = 2000});
    JobRecord* job = JobAt(index);
    auto settings = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
    settings->SetString("filename", path.c_str());
    InterfacePtr<IUnknown> made;
    InterfacePtr<ITypedPropertyBag> destination;
    InterfacePtr<IKVMediaProfile> profile;
    if (FAILED(sdk_.Factory()->CreateFromProperties(CLSID_KVDestination, settings.Get(), made.Receive(), 1, 0)) ||
        FAILED(destination.QueryFrom(made.Get())) ||
        FAILED(sdk_.Factory()->CreateFromProperties(CLSID_KVMediaProfile, nullptr, made.Receive(), 1, 0)) ||
        FAILED(profile.QueryFrom(made.Get()))) {
      return E_UNEXPECTED;
    }
    profile->AppendDestination(destination.Get());
    job->sdkJob->SetMediaProfile(profile.Get());
    {
      std::lock_guard<std::mutex> guard(product_->Queue().Mutex());
      job->outputs = {destination};
      job->outputStates.assign(1, JobOutputState{});
    }
    product_->StartEncoding(index);
    if (!WaitForRunEnd(index)) return E_UNEXPECTED;
    FlushNotifications();
    EXPECT_EQ(StateOf(index), kJobError) << "the run fails with its output";
    std::lock_guard<std::mutex> guard(product_->Queue().Mutex());
    return job->outputStates[0].state == 6 ? job->outputStates[0].value : S_OK;
  }
  HRESULT SaveJobAs(const std::string& path) { return product_->SaveJobAs(AddJob({.name = "news"}), path.c_str()); }
  // A template named "Kept" saved into the folder of `path` (Kept.ctad).
  HRESULT SaveTemplate(const std::string& path) {
    AudienceTemplateCollection templates;
    templates.SetOwner(sdk_.Factory());
    templates.SetDirectory(FolderOf(path));
    int index = -1;
    templates.Add(KeptTemplate().Get(), &index);
    return templates.Save();
  }
  HRESULT SaveStatistics(const std::string& path) {
    return SaveSummaryFile(path.c_str(), "news", *JobAt(AddJob({.name = "news"})), 0);
  }
  static HRESULT SaveLogMessages(const std::string& path) {
    return MakeRef<IKestrinLogReceiver, LogReceiver>()->SaveToFile(path.c_str());
  }
  // The log system's file writer told of one message for the log file `path`.
  static HRESULT WriteLogFile(const std::string& path) {
    const HMODULE writer = LoadLibraryA((testsupport::StagedFolder("EncSDK") + "\\file3290.dll").c_str());
    const auto create = ModuleFunction<CreateFileObserverProc>(writer, "CreateFileObserver");
    InterfacePtr<IKSOLogFileObserver> file;
    InterfacePtr<IKSOLogObserver> observer;
    if (!create || FAILED(create(file.Receive())) || FAILED(observer.QueryFrom(file.Get()))) return E_UNEXPECTED;
    file->SetFileName(NewText(path).Get());
    const HRESULT hr = observer->OnLogMessage("encoder", kLogError, 9, "Encoder UI", 0, 0, "a message", "news");
    file->Stop();
    return hr;
  }

  // The template window on the product over the templates of the folder of
  // `path` (the template "Kept" there): the user selects it, types a total
  // rate, presses Apply, then OK.
  void ApplyTemplates(const std::string& path) {
    AudienceTemplateCollection templates;
    templates.SetOwner(sdk_.Factory());
    templates.SetDirectory(FolderOf(path));
    ASSERT_EQ(templates.Load(false, 0, nullptr), S_OK);
    product_->UseServices(sdk_.Factory(), nullptr);  // the window makes its copies with it
    auto manager = MakeFake<AudienceTemplateSettingsWindowManager>();
    ASSERT_EQ(manager->SetSite(host_->Site()), S_OK);
    WindowInput input(manager.Get(), {"AudienceTemplateSettingsWindow", "MaxTotalBitrate", "ApplyBtn", "OKBtn"});
    auto grid = MakeFake<RecordingGrid>();
    grid->client = manager.Get();
    ASSERT_EQ(manager->RegisterActor(grid, "AudienceTemplateList"), S_OK);
    ASSERT_EQ(manager->SetTemplates(&templates), S_OK);
    ASSERT_EQ(manager->SelectTemplate(0), S_OK);
    input.Type("MaxTotalBitrate", "40");
    input.Press("ApplyBtn");
    input.Press("OKBtn");

    EXPECT_TRUE(input["AudienceTemplateSettingsWindow"].shown) << "OK keeps the window up";
    EXPECT_EQ(grid->rows, (std::vector<std::pair<std::string, std::string>>{{"Kept *", "40 kbps"}}));
    EXPECT_EQ(input["MaxTotalBitrate"].text, "40");
    EXPECT_TRUE(input["ApplyBtn"].enabled);
    EXPECT_TRUE(templates.IsModified()) << "the edit is kept unsaved";
    grid->client = nullptr;
    product_->UnregisterManager("AudienceTemplateSettingsWindowManager");
  }

  // The preferences window on the product: the user turns file logging on,
  // names the log file `path` and presses OK.
  void LogToFile(const std::string& path) {
    host_->Provide(CLSID_PreferencesHandler, MakeRef<IKestrinPreferences, RecordingPreferences>(heard_).Get());
    auto manager = MakeFake<PreferencesWindowManager>();
    ASSERT_EQ(manager->SetSite(host_->Site()), S_OK);
    WindowInput input(manager.Get(), {"PreferencesWindow", "EnableLogCheck", "LogFileEdit", "okay"});
    input.Check("EnableLogCheck");
    input["LogFileEdit"].text = path;
    heard_.Clear();
    input.Press("okay");

    EXPECT_EQ(input["LogFileEdit"].text, path);
    EXPECT_EQ(input["EnableLogCheck"].state, 1);
    EXPECT_TRUE(input["LogFileEdit"].enabled);
    EXPECT_EQ(heard_.Count("Preferences.SetBool fileLogging/disable=0"), 0u) << "nothing stored";
    product_->UnregisterManager("PreferencesWindowManager");
  }

  // The template window on the product over the templates of the folder of
  // `path` (the template "Kept" there, which is then removed unless
  // `earlier`), the template selected and a total rate typed. The window is
  // one of the test's own.
  struct TemplateWindow {
    AudienceTemplateCollection templates;
    FakeRef<AudienceTemplateSettingsWindowManager> manager = MakeFake<AudienceTemplateSettingsWindowManager>();
    std::unique_ptr<WindowInput<AudienceTemplateSettingsWindowManager>> input;
    FakeRef<RecordingGrid> grid = MakeFake<RecordingGrid>();
    FakeRef<testsupport::TopWindowDouble> window = MakeFake<testsupport::TopWindowDouble>();
  };
  void OpenTemplates(TemplateWindow& window, const std::string& path, bool earlier) {
    InterfacePtr<IKestrinSettingsFile> file;
    ASSERT_EQ(file.QueryFrom(KeptTemplate().Get()), S_OK);
    ASSERT_EQ(file->Save(path.c_str(), nullptr), S_OK);
    window.templates.SetOwner(sdk_.Factory());
    window.templates.SetDirectory(FolderOf(path));
    ASSERT_EQ(window.templates.Load(false, 0, nullptr), S_OK);
    if (!earlier) {
      ASSERT_TRUE(DeleteFileA(path.c_str()));
    }
    product_->UseServices(sdk_.Factory(), nullptr);
    ASSERT_EQ(window.manager->SetSite(host_->Site()), S_OK);
    window.input = std::make_unique<WindowInput<AudienceTemplateSettingsWindowManager>>(
        window.manager.Get(),
        std::initializer_list<const char*>{"AudienceTemplateSettingsWindow", "MaxTotalBitrate", "ApplyBtn", "OKBtn"});
    (*window.input)["AudienceTemplateSettingsWindow"].window = InterfacePtr<IWindow>(window.window.Get());
    window.grid->client = window.manager.Get();
    ASSERT_EQ(window.manager->RegisterActor(window.grid, "AudienceTemplateList"), S_OK);
    ASSERT_EQ(window.manager->SetTemplates(&window.templates), S_OK);
    ASSERT_EQ(window.manager->SelectTemplate(0), S_OK);
    window.input->Type("MaxTotalBitrate", "40");
  }
  void CloseTemplates(TemplateWindow& window) {
    window.grid->client = nullptr;
    product_->UnregisterManager("AudienceTemplateSettingsWindowManager");
  }

  // The log window on the product, its receiver holding one error message;
  // Save As chooses `savePath_`. The window is one of the test's own.
  struct LogWindow {
    FakeRef<LogWindowManager> manager = MakeFake<LogWindowManager>();
    FakeRef<RecordingActor> actor = MakeFake<RecordingActor>();
    FakeRef<testsupport::TopWindowDouble> window = MakeFake<testsupport::TopWindowDouble>();
  };
  void ProvideForLogWindows() {
    auto receiver = MakeRef<IKestrinLogReceiver, LogReceiver>();
    InterfacePtr<IKSOLogObserver> observer;
    ASSERT_EQ(observer.QueryFrom(receiver.Get()), S_OK);
    receiver->ShowError(TRUE);
    observer->OnLogMessage("encoder", kLogError, 9, "Encoder UI", 0, 0, "a message the user saves", "news");
    host_->Provide(CLSID_LogReceiver, receiver.Get());
    host_->Provide(CLSID_PreferencesHandler, MakeRef<IKestrinPreferences, RecordingPreferences>(heard_).Get());
    host_->ProvideEach(CLSID_SaveFileDialog, [this] {
      IUnknown* out = nullptr;
      MakeRef<IFileDialogResult, ScriptedSaveDialog>(heard_, savePath_).AddRefTo(&out);
      return out;
    });
  }
  void OpenLogWindow(LogWindow& window, const std::string& path) {
    savePath_ = path;
    ASSERT_EQ(window.manager->SetSite(host_->Site()), S_OK);
    window.actor->window = InterfacePtr<IWindow>(window.window.Get());
    ASSERT_EQ(window.manager->RegisterActor(window.actor, "LogWindow"), S_OK);
  }

  InterfacePtr<IKestrinMainWindowManager> main_ =
      MakeRef<IKestrinMainWindowManager, RecordingMainWindowManager>(heard_);
  std::vector<std::string> boxes_;  // "caption|text"
  std::vector<HWND> owners_;        // each box's
  std::string savePath_;            // what a save dialog chooses
};

TEST_F(UserFileWrites, AReadOnlyTargetIsRefusedAndKeepsItsBytesAndAttribute) {
  testsupport::TemporaryFolder folder;
  const struct {
    const char* what;
    const char* file;
    std::function<HRESULT(const std::string&)> write;
    HRESULT failure;
    const char* logged;           // the start of the line that says so, if one does
    const char* shown = nullptr;  // the start of the box that says so ("caption|text"), if one does
  } cases[] = {
      {"encoded output", "news.kv", [this](const std::string& path) { return Encode(path); }, kAccessDenied,
       "The output file "},
      {"job saved as", "news.ctjf", [this](const std::string& path) { return SaveJobAs(path); }, kAccessDenied,
       "Failed to save the job file "},
      {"audience template", "Kept.ctad", [this](const std::string& path) { return SaveTemplate(path); },
       kAccessDenied, nullptr},
      {"saved statistics", "stats.txt", [this](const std::string& path) { return SaveStatistics(path); }, E_FAIL,
       nullptr, "Save Summary As|The summary could not be written to "},
      {"saved log messages", "messages.txt", SaveLogMessages, E_FAIL, nullptr},
      {"log file", "encoder.log", WriteLogFile, kAccessDenied, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder.File(c.file);
    testsupport::WriteWholeFile(path, kUsersText);
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    boxes_.clear();
    EXPECT_EQ(c.write(path), c.failure);
    ExpectUntouched(path, kUsersText);
    if (c.logged) {
      EXPECT_EQ(LogLines(c.logged + path), 1u);
    }
    EXPECT_EQ(boxes_, c.shown ? std::vector<std::string>{c.shown + path + "."} : std::vector<std::string>{});
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path.c_str());
  }
}

// An encode whose output cannot be finished or put in place: the job and
// its output read "Error" and the log the user reads in the Log Viewer says
// why. A disk that fills up part-way is named, and the earlier file is as it
// was, or there is none; a finished file that cannot replace the earlier
// one (another program holds it open) is kept beside it, and the log says
// where.
TEST_F(UserFileWrites, AnOutputThatCannotBeFinishedLeavesTheEarlierOne) {
  testsupport::TemporaryFolder folder;
  const struct {
    const char* what;
    const char* file;
    bool earlier;
    bool fullDisk;  // else the earlier file is held open
  } cases[] = {
      {"a full disk over an earlier file", "earlier.kv", true, true},
      {"a full disk, no earlier file", "new.kv", false, true},
      {"an earlier file held open", "held.kv", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder.File(c.file);
    if (c.earlier) testsupport::WriteWholeFile(path, kUsersText);
    const HANDLE held = c.fullDisk ? INVALID_HANDLE_VALUE
                                   : CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                 nullptr, OPEN_EXISTING, 0, nullptr);
    HRESULT result = S_OK;
    {
      testsupport::FullDisk disk(c.fullDisk ? GetModuleHandleA("kvse3290.dll") : nullptr, 100);
      ASSERT_EQ(disk.Redirected(), c.fullDisk) << "kvse3290.dll writes the output through WriteFile";
      result = Encode(path);
    }
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    EXPECT_EQ(HRESULT_FACILITY(result), FACILITY_WIN32) << std::hex << result;
    if (c.earlier) {
      EXPECT_EQ(ReadWholeFile(path), kUsersText);
    } else {
      EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    }
    std::vector<std::string> left = testsupport::FileNamesIn(folder.Path());
    if (c.fullDisk) {
      EXPECT_EQ(result, HRESULT_FROM_WIN32(ERROR_DISK_FULL));
      char volume[MAX_PATH] = {};
      ASSERT_TRUE(GetVolumePathNameA(path.c_str(), volume, sizeof volume));
      EXPECT_EQ(LogLines("The output file " + path + " could not be written: there is no room for it on the disk " +
                         volume + " (" + SystemErrorText(ERROR_DISK_FULL) + ")"),
                1u);
      EXPECT_EQ(left, c.earlier ? std::vector<std::string>{c.file} : std::vector<std::string>{});
    } else {
      ASSERT_EQ(left.size(), 2u) << "the earlier file and the finished one beside it";
      const std::string kept = folder.File(left[1].c_str());
      EXPECT_EQ(left[1].rfind(std::string(c.file) + ".finished", 0), 0u) << left[1];
      EXPECT_EQ(LogLines("The output file " + path + " could not be replaced: " +
                         SystemErrorText(HRESULT_CODE(result)) + ". The finished file is kept as " + kept + "."),
                1u);
    }
    for (const std::string& name : left) DeleteFileA(folder.File(name.c_str()).c_str());
  }
}

// Each write of a file the user names, through the window or command that
// writes it, failing on a disk that fills up part-way through it (the
// earlier file there, or none) and over a read-only earlier file: the file
// there as it was, nothing left beside it, the failure said for the window
// the write was asked in, and the program as it was (the job's name, file
// and changed mark; the window up with the user's edits).
enum class Writer { kSave, kSaveAs, kTemplates, kLogWindow };
enum class Failure { kFullDisk, kFullDiskWithoutAnEarlierFile, kReadOnly };

TEST_F(UserFileWrites, AFailedWriteLeavesTheFileAndTheProgramAsTheyWereAndIsSaid) {
  testsupport::TemporaryFolder folder;
  host_->Provide(CLSID_KestrinProduct, productRef_.Get());
  const struct {
    Writer writer;
    const char* what;
    const char* file;
    const char* module;  // whose import of WriteFile the write goes through
  } writers[] = {
      {Writer::kSave, "job by Save", "news.ctjf", "kvse3290.dll"},
      {Writer::kSaveAs, "job by Save Job As", "news.ctjf", "kvse3290.dll"},
      {Writer::kTemplates, "templates by Apply, then OK", "Kept.ctad", "kvse3290.dll"},
      {Writer::kLogWindow, "log window's Save As", "messages.txt", "msvcrt.dll"},
  };
  const struct {
    Failure failure;
    const char* what;
  } failures[] = {{Failure::kFullDisk, "full disk"},
                  {Failure::kFullDiskWithoutAnEarlierFile, "full disk, no earlier file"},
                  {Failure::kReadOnly, "read-only"}};
  ASSERT_NO_FATAL_FAILURE(ProvideForLogWindows());
  int rows = 0;
  for (const auto& w : writers) {
    for (const auto& f : failures) {
      SCOPED_TRACE(std::string(w.what) + ", " + f.what);
      const std::string place = folder.File(std::to_string(++rows).c_str()) + "\\";
      ASSERT_TRUE(CreateDirectoryA(place.c_str(), nullptr));
      const std::string path = place + w.file;
      const bool earlier = f.failure != Failure::kFullDiskWithoutAnEarlierFile;
      const bool full = f.failure != Failure::kReadOnly;
      boxes_.clear();
      owners_.clear();
      heard_.Clear();

      LONG job = -1;
      TemplateWindow templates;
      LogWindow log;
      std::function<void()> write;
      switch (w.writer) {
        case Writer::kSave:
        case Writer::kSaveAs:
          if (earlier) testsupport::WriteWholeFile(path, kUsersText);
          job = AddJob({.name = "news"});
          if (w.writer == Writer::kSave) product_->SetJobFileName(job, path.c_str(), 0);
          StoreJobSnapshot(*JobAt(job));
          JobAt(job)->sdkJob->SetString("name", "Renamed");  // the user's change
          write = [&] {
            EXPECT_TRUE(FAILED(w.writer == Writer::kSave ? product_->SerializeJob(job)
                                                         : product_->SaveJobAs(job, path.c_str())));
          };
          break;
        case Writer::kTemplates:
          ASSERT_NO_FATAL_FAILURE(OpenTemplates(templates, path, earlier));
          write = [&] {
            templates.input->Press("ApplyBtn");
            templates.input->Press("OKBtn");
          };
          break;
        case Writer::kLogWindow:
          if (earlier) testsupport::WriteWholeFile(path, kUsersText);
          ASSERT_NO_FATAL_FAILURE(OpenLogWindow(log, path));
          write = [&] { log.manager->ButtonClicked(nullptr, "SaveAs"); };
          break;
      }
      const std::string bytes = earlier ? ReadWholeFile(path) : std::string();
      if (!full) {
        ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
      }
      {
        testsupport::FullDisk disk(full ? GetModuleHandleA(w.module) : nullptr, 16);
        ASSERT_EQ(disk.Redirected(), full) << "the write does not go through " << w.module;
        write();
      }

      if (earlier) {
        EXPECT_EQ(ReadWholeFile(path), bytes);
      } else {
        EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << "a file was left";
      }
      const std::vector<std::string> left = earlier ? std::vector<std::string>{w.file} : std::vector<std::string>{};
      EXPECT_EQ(testsupport::FileNamesIn(place), left) << "something left beside";
      const std::string why = std::to_string(full ? ERROR_DISK_FULL : ERROR_ACCESS_DENIED);
      switch (w.writer) {
        case Writer::kSave:
        case Writer::kSaveAs: {
          // Told to the main window, whose box says it.
          EXPECT_EQ(heard_.Count("Main.ShowJobNotSaved " + path + " " + why), 1u);
          EXPECT_TRUE(boxes_.empty());
          JobRecord& record = *JobAt(job);
          EXPECT_EQ(BagString(record.sdkJob.Get(), "name"), "Renamed");
          EXPECT_EQ(record.fileName, w.writer == Writer::kSave ? path : std::string());
          EXPECT_TRUE(JobChangedSinceSnapshot(record));
          break;
        }
        case Writer::kTemplates:
          EXPECT_EQ(boxes_, std::vector<std::string>(2, "Error|Failed to save audience templates."));
          EXPECT_EQ(owners_, std::vector<HWND>(2, templates.window->Handle()));
          EXPECT_TRUE((*templates.input)["AudienceTemplateSettingsWindow"].shown) << "OK keeps the window up";
          EXPECT_EQ(templates.grid->rows, (std::vector<std::pair<std::string, std::string>>{{"Kept *", "40 kbps"}}));
          EXPECT_EQ((*templates.input)["MaxTotalBitrate"].text, "40");
          EXPECT_TRUE(templates.templates.IsModified()) << "the edit is kept unsaved";
          CloseTemplates(templates);
          break;
        case Writer::kLogWindow:
          EXPECT_EQ(boxes_, std::vector<std::string>{"Select Message File|The log messages could not be saved to " +
                                                     path + "."});
          EXPECT_EQ(owners_, std::vector<HWND>{log.window->Handle()});
          EXPECT_TRUE(log.actor->shown);
          product_->UnregisterManager("LogWindowManager");
          break;
      }
      SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
  }
}

// A window that writes the file when the user presses its button: the
// refusal said in a box, nothing reported done, the window keeping what the
// user entered (each row checks its own window).
TEST_F(UserFileWrites, AWindowSaysItsFileIsReadOnlyAndKeepsWhatTheUserEntered) {
  testsupport::TemporaryFolder folder;
  host_->Provide(CLSID_KestrinProduct, productRef_.Get());
  const auto templateFile = [this](const std::string& path) {
    InterfacePtr<IKestrinSettingsFile> file;
    EXPECT_EQ(file.QueryFrom(KeptTemplate().Get()), S_OK);
    EXPECT_EQ(file->Save(path.c_str(), nullptr), S_OK);
  };
  const auto usersText = [](const std::string& path) { testsupport::WriteWholeFile(path, kUsersText); };
  const struct {
    const char* what;
    const char* file;
    std::function<void(const std::string&)> make;  // the file as it was
    std::function<void(const std::string&)> enter;
    std::function<std::string(const std::string&)> shown;
    size_t presses;  // of a button that writes the file, each said
  } cases[] = {
      {"templates window's Apply, then OK", "Kept.ctad", templateFile,
       [this](const std::string& path) { ApplyTemplates(path); },
       [](const std::string&) { return std::string("Error|Failed to save audience templates."); }, 2},
      {"preferences' log file", "encoder.log", usersText, [this](const std::string& path) { LogToFile(path); },
       [](const std::string& path) {
         return "Invalid Value|The log file " + path + " is read-only and cannot be written. Choose another log file.";
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder.File(c.file);
    c.make(path);
    const std::string bytes = ReadWholeFile(path);
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    boxes_.clear();
    c.enter(path);
    ExpectUntouched(path, bytes);
    EXPECT_EQ(boxes_, std::vector<std::string>(c.presses, c.shown(path)));
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path.c_str());
  }
}

// A log file the log writer could not make at all, as it could not write a
// read-only one: refused at OK with the same box, naming the file and why,
// nothing applied and the window keeping what the user entered.
TEST_F(UserFileWrites, PreferencesRefuseALogFileInAMissingFolderOrNamingAFolder) {
  testsupport::TemporaryFolder folder;
  host_->Provide(CLSID_KestrinProduct, productRef_.Get());
  ASSERT_TRUE(CreateDirectoryA(folder.File("logs").c_str(), nullptr));
  const struct {
    const char* what;
    std::string path;
    const char* why;
  } cases[] = {
      {"a missing folder", folder.File("missing\\encoder.log"), "is in a folder that does not exist"},
      {"a folder", folder.File("logs"), "is a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.clear();
    LogToFile(c.path);
    EXPECT_EQ(boxes_, std::vector<std::string>{"Invalid Value|The log file " + c.path + " " + c.why +
                                               " and cannot be written. Choose another log file."});
  }
  EXPECT_EQ(testsupport::FileNamesIn(folder.File("")), std::vector<std::string>{}) << "a log file was made";
  EXPECT_EQ(GetFileAttributesA(folder.File("missing").c_str()), INVALID_FILE_ATTRIBUTES) << "the folder was made";
}

}  // namespace
