/*
 * Gives each test a started product inside a temporary folder that is also the process's current
 * directory, so relative paths used by the product and the tests land there. The constructor moves
 * into the folder, starts the product and then connects the scripted doubles; what they record
 * goes into the journal shared with the base fixture. The destructor undoes this in order: the
 * message box handler, the product, the current directory, and last the files. Job files are built
 * from SDK objects and saved through the job's own settings-file interface, so a test loads what
 * the SDK itself wrote.
 */
#include "JobListFixture.h"

#include <direct.h>

#include "ScriptedSaveDialog.h"
#include "StagedBroker.h"
#include "core/text/TextFunctions.h"
#include "encsdk/EncodeRunKeys.h"
#include "core/util/MessageBoxSeam.h"
#include "interfaces/ModalDialog.h"
#include "jobmodel/DestinationFace.h"
#include "jobmodel/FilterChainFace.h"
#include "jobmodel/SettingsFiles.h"
#include "kestrin/FileDialogFaces.h"
#include "startup/UIProduct.h"


// The question is journalled before an answer is looked for, so an unscripted one leaves a trace
// too. Answers are used up from the front: with two scripted, the third question gets
// kCloseCancel.
LONG ScriptedCloseWarning::Ask(JobRecord*, LONG several) {
  journal_.Add("CloseWarn.Ask " + std::to_string(several));
  if (answers.empty()) return kCloseCancel;
  const LONG answer = answers.front();
  answers.pop_front();
  return answer;
}

JobListTest::JobListTest() {
  testsupport::UseStagedBroker();  // the save dialog's texts
  char previous[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, previous);
  previousFolder_ = previous;
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  // The process id keeps test processes running side by side apart, and the tick count separates
  // tests that follow each other in one process.
  folder_ = std::string(temp) + "joblist_" + std::to_string(GetCurrentProcessId()) + "_" +
            std::to_string(GetTickCount()) + "\\";
  CreateDirectoryA(folder_.c_str(), nullptr);
  // Has to come before the product starts, because relative file names are resolved against the
  // current directory at the time of use.
  SetCurrentDirectoryA(folder_.c_str());

  InterfacePtr<IProduct> asProduct;
  EXPECT_EQ(asProduct.QueryFrom(productRef_.Get()), S_OK);
  EXPECT_EQ(asProduct->Start(nullptr), S_OK);  // loads the SDK
  product_->StartUp(nullptr, nullptr);         // makes the job factory
  main_ = MakeRef<IKestrinMainWindowManager, RecordingMainWindowManager>(heard_);
  EXPECT_EQ(product_->RegisterManager(main_.Get(), "MainWindowManager"), S_OK);
  closeWarning_ = MakeRef<IKestrinCloseWarningWindowManager, ScriptedCloseWarning>(heard_);
  warning_ = static_cast<ScriptedCloseWarning*>(closeWarning_.Get());
  host_->ProvideEach(CLSID_OutputFileDialog, [this] {
    IUnknown* out = nullptr;
    // The reference MakeRef returns ends with this statement, so the one stored in `out` is what
    // keeps the dialog alive for whoever asked for it.
    MakeRef<IFileDialogResult, ScriptedSaveDialog>(heard_, savePath_).AddRefTo(reinterpret_cast<IFileDialogResult**>(&out));
    return out;
  });
  // The answer is read when a box comes up, so a test can change boxAnswer_ between two boxes. The
  // handler holds `this` and must be removed before the fixture goes.
  SetMessageBoxHandler([this](HWND, const char* text, const char* caption, UINT) {
    boxes_.push_back(std::string(caption) + "|" + text);
    return boxAnswer_;
  });
  // Drops what starting and registering recorded, so that a test's journal begins with its own
  // actions.
  heard_.Clear();
}

// The product goes before the folder is cleaned, so that it no longer works with files there. The
// base destructor's own ReleaseProduct then finds nothing left to do.
JobListTest::~JobListTest() {
  SetMessageBoxHandler({});
  ReleaseProduct();
  // Windows does not remove a directory that is a process's current one, so the process leaves it
  // first.
  SetCurrentDirectoryA(previousFolder_.c_str());
  for (const char* pattern : {"*", "backup\\*"}) {
    WIN32_FIND_DATAA found;
    const std::string base = folder_ + (std::string(pattern) == "*" ? "" : "backup\\");
    HANDLE search = FindFirstFileA((folder_ + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) continue;
    // The search yields bare names, so the folder is put in front again: "a.kv" found by
    // "backup\*" becomes folder_ + "backup\a.kv". For ".", ".." and the backup folder itself
    // DeleteFileA just fails, which is ignored.
    do DeleteFileA((base + found.cFileName).c_str());
    while (FindNextFileA(search, &found));
    FindClose(search);
  }
  // RemoveDirectoryA takes empty directories alone, so the inner folder goes before the outer one.
  RemoveDirectoryA((folder_ + "backup").c_str());
  RemoveDirectoryA(folder_.c_str());
}

std::string JobListTest::NameOf(LONG index) {
  JobRecord* job = product_->Job(index);
  return job ? StoredJobName(*job) : "(no job)";
}

// A failed ASSERT leaves this helper but not the calling test, which goes on without the file
// unless it checks for a fatal failure.
void JobListTest::WriteJobFile(const std::string& path, const char* name, const std::string& inputFile,
                               std::initializer_list<const char*> prefilters) {
  auto job = sdk_.Create<IKVJob>(CLSID_KVJob);
  job->SetString("name", name);
  // One millisecond a step, so that running the loaded job takes little time.
  job->SetUInt32(kEncodeStepKey, 1);
  auto settings = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
  settings->SetString("pluginType", "avFileInput");
  settings->SetString("filename", inputFile.c_str());
  InterfacePtr<IUnknown> made;
  ASSERT_EQ(sdk_.Factory()->CreateFromProperties(CLSID_KVInput, settings.Get(), made.Receive(), 1, 0), S_OK);
  InterfacePtr<IKVFilterChain> input;
  ASSERT_EQ(input.QueryFrom(made.Get()), S_OK);
  // Prefilters are appended in the order given, each made by the factory from a bag that holds
  // just its plugin name.
  for (const char* pluginName : prefilters) {
    auto record = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
    record->SetString("pluginName", pluginName);
    InterfacePtr<IUnknown> filter;
    InterfacePtr<ITypedPropertyBag> bag;
    ASSERT_EQ(sdk_.Factory()->CreateFromProperties(CLSID_KVPrefilter, record.Get(), filter.Receive(), 1, 0), S_OK);
    bag.QueryFrom(filter.Get());
    input->AppendFilter(bag.Get());
  }
  job->SetInput(input.Get());
  InterfacePtr<IUnknown> profileMade;
  InterfacePtr<IKVMediaProfile> profile;
  sdk_.Factory()->CreateFromProperties(CLSID_KVMediaProfile, nullptr, profileMade.Receive(), 1, 0);
  profile.QueryFrom(profileMade.Get());
  auto destinationSettings = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
  destinationSettings->SetString("pluginType", "fileDestination");
  // Each job file a test writes names this same output. It lies in the working folder, where the
  // destructor's sweep finds it.
  destinationSettings->SetString("filename", (folder_ + "out.kv").c_str());
  InterfacePtr<IUnknown> destination;
  InterfacePtr<ITypedPropertyBag> destinationBag;
  sdk_.Factory()->CreateFromProperties(CLSID_KVDestination, destinationSettings.Get(), destination.Receive(), 1, 0);
  destinationBag.QueryFrom(destination.Get());
  profile->AppendDestination(destinationBag.Get());
  job->SetMediaProfile(profile.Get());
  InterfacePtr<IKestrinSettingsFile> file;
  ASSERT_EQ(file.QueryFrom(job.Get()), S_OK);
  ASSERT_EQ(file->Save(path.c_str(), nullptr), S_OK);
}

// An existing file is replaced, and the bytes are written as they are, with no line-end
// translation.
void JobListTest::WriteTextFile(const std::string& path, const std::string& content) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  CloseHandle(file);
}

// Holds for a directory as well as for a file.
bool JobListTest::Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::vector<LONG> JobListTest::Selected() {
  LONG count = product_->GetSelectedJobCount();
  std::vector<LONG> indices(count);
  // `count` goes in as the room in the buffer and is read again afterwards, so the result is cut
  // to what the call reports.
  product_->GetSelectedJobs(indices.data(), &count);
  indices.resize(count);
  return indices;
}
