// The encoder's writes to files the user names, each over a read-only file:
// refused as Windows refuses them (Wine run as root would open the file for
// writing, and lets a move replace it), the file keeping its bytes and its
// attribute, and the failure returned and said.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ProductFixture.h"
#include "StagedBroker.h"
#include "TemporaryFolder.h"
#include "TestStage.h"
#include "core/dll/ModuleFunction.h"
#include "core/text/TextFunctions.h"
#include "encoder/LogFileObserverFace.h"
#include "encoder/LogSystemFaces.h"
#include "foundation/AudienceTemplateCollection.h"
#include "foundation/LogBinding.h"
#include "jobmodel/AudienceFaces.h"
#include "jobmodel/DestinationFace.h"
#include "monitoring/LogReceiver.h"
#include "monitoring/StatisticsSummary.h"

namespace {

using testsupport::ReadWholeFile;

constexpr HRESULT kAccessDenied = HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
constexpr char kUsersText[] = "the user's own 26 bytes..";

class UserFileWrites : public ProductTest {
 protected:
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
  HRESULT SaveJobAs(const std::string& path) {
    const LONG index = AddJob({.name = "news"});
    product_->SetJobFileName(index, path.c_str(), 0);
    return product_->SerializeJob(index);
  }
  // A template named "Kept" saved into the folder of `path` (Kept.ctad).
  HRESULT SaveTemplate(const std::string& path) {
    AudienceTemplateCollection templates;
    templates.SetOwner(sdk_.Factory());
    templates.SetDirectory(path.substr(0, path.find_last_of('\\') + 1));
    auto audience = sdk_.Create<IKVAudience>(CLSID_KVAudience);
    audience->SetString("name", "Kept");
    int index = -1;
    templates.Add(audience.Get(), &index);
    return templates.Save();
  }
  HRESULT SaveStatistics(const std::string& path) {
    bool fileFailed = false;
    const HRESULT hr = WriteSummaryFile(path.c_str(), "news", *JobAt(AddJob({.name = "news"})), 0, &fileFailed);
    return fileFailed ? hr : S_OK;
  }
  static HRESULT SaveLogMessages(const std::string& path) {
    return MakeRef<IKestrinLogReceiver, LogReceiver>()->SaveToFile(path.c_str());
  }
  // The log system's file writer told of one message for the log file `path`.
  static HRESULT WriteLogFile(const std::string& path) {
    testsupport::UseStagedBroker();  // for the file's name as a text object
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
};

TEST_F(UserFileWrites, AReadOnlyTargetIsRefusedAndKeepsItsBytesAndAttribute) {
  testsupport::TemporaryFolder folder;
  const struct {
    const char* what;
    const char* file;
    std::function<HRESULT(const std::string&)> write;
    HRESULT failure;
    const char* logged;  // the start of the line that says so, if one does
  } cases[] = {
      {"encoded output", "news.kv", [this](const std::string& path) { return Encode(path); }, kAccessDenied,
       "The output file "},
      {"job saved as", "news.ctjf", [this](const std::string& path) { return SaveJobAs(path); }, kAccessDenied,
       "Failed to save the job file "},
      {"audience template", "Kept.ctad", [this](const std::string& path) { return SaveTemplate(path); },
       kAccessDenied, nullptr},
      {"saved statistics", "stats.txt", [this](const std::string& path) { return SaveStatistics(path); }, E_FAIL,
       nullptr},
      {"saved log messages", "messages.txt", SaveLogMessages, E_FAIL, nullptr},
      {"log file", "encoder.log", WriteLogFile, kAccessDenied, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder.File(c.file);
    testsupport::WriteWholeFile(path, kUsersText);
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(c.write(path), c.failure);
    EXPECT_EQ(ReadWholeFile(path), kUsersText);
    EXPECT_EQ(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY, DWORD{FILE_ATTRIBUTE_READONLY});
    if (c.logged) {
      EXPECT_EQ(LogLines(c.logged + path), 1u);
    }
    EXPECT_EQ(testsupport::FileNamesIn(folder.Path()), std::vector<std::string>{c.file}) << "nothing left beside";
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path.c_str());
  }
}

}  // namespace
