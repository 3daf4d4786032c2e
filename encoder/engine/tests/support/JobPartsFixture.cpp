/*
 * Prepares a product that is handed its SDK factory and preferences directly instead of being
 * started, with recording managers registered under the names the product looks up. Jobs made here
 * move into the product's list and are reached again by index, so the helpers read and change the
 * product's own records. The fixture keeps its doubles as raw pointers with a counted reference
 * each, and gives these back once the product is released.
 */
#include "JobPartsFixture.h"

#include <cstdio>

#include "StagedBroker.h"
#include "engine/JobQueries.h"
#include "jobmodel/AudienceFaces.h"
#include "kestrin/ManagerCallbackIds.h"

JobPartsTest::JobPartsTest()
    : preferences_(new RecordingPreferences(heard_)),
      main_(new RecordingMainWindowManager(heard_)),
      output_(new SlotRecordingManager(heard_, "Output", {IID_IKestrinOutputWindowManager})),
      sourceProperties_(new SlotRecordingManager(heard_, "SourceProperties", {IID_IKestrinSourcePropertiesWindowManager})),
      statistics_(new SlotRecordingManager(heard_, "Statistics", {IID_IKestrinStatisticsWindowManager})) {
  // Text objects come from the broker.
  testsupport::UseStagedBroker();
  // The destructor releases five doubles but just these two are AddRef'd here; the three slot
  // managers rely on the reference they start with.
  preferences_->AddRef();
  main_->AddRef();
  // Takes back the recording views the base constructor set, so the product falls back on its own.
  product_->SetSeams(nullptr, nullptr, nullptr, nullptr);
  product_->UseServices(sdk_.Factory(), preferences_);
  product_->RegisterManager(main_, "MainWindowManager");
  product_->RegisterManager(output_, "OutputWindowManager");
  product_->RegisterManager(sourceProperties_, "SourcePropertiesWindowManager");
  product_->RegisterManager(statistics_, "StatisticsWindowManagerInterface");
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  folder_ = std::string(temp) + "jobparts_" + std::to_string(GetCurrentProcessId()) + "\\";
  CreateDirectoryA(folder_.c_str(), nullptr);
}

JobPartsTest::~JobPartsTest() {
  // Comes first because the product was given the doubles and may use them until it is gone.
  ReleaseProduct();
  for (const std::string& file : files_) DeleteFileA(file.c_str());
  // Succeeds on an empty folder alone, so a file not made through MakeFile would leave the folder
  // behind.
  RemoveDirectoryA(folder_.c_str());
  for (SlotRecordingManager* manager : {output_, sourceProperties_, statistics_}) manager->Release();
  main_->Release();
  preferences_->Release();
}

// The job has no input in its record yet, so InputText gives "(no input)" until GiveInput is
// called.
LONG JobPartsTest::NewJob(const char* name) {
  auto record = std::make_unique<JobRecord>();
  record->sdkJob = sdk_.Create<IKVJob>(CLSID_KVJob);
  record->sdkJob->SetString("name", name);
  InterfacePtr<IUnknown> made;
  InterfacePtr<IKVMediaProfile> profile;
  sdk_.Factory()->CreateFromProperties(CLSID_KVMediaProfile, nullptr, made.Receive(), 1, 0);
  profile.QueryFrom(made.Get());
  record->sdkJob->SetMediaProfile(profile.Get());
  return product_->AddJob(std::move(record));
}

std::string JobPartsTest::MakeFile(const std::string& name) {
  const std::string path = folder_ + name;
  FILE* out = std::fopen(path.c_str(), "wb");
  std::fputs("media", out);
  std::fclose(out);
  // Listed so that the destructor deletes it.
  files_.push_back(path);
  return path;
}

InterfacePtr<IKVFilterChain> JobPartsTest::MakeInput(
    std::initializer_list<std::pair<const char*, const char*>> settings) {
  return sdk_.MakeInput(settings);
}

// The SDK job and the record each keep the input, so both are set to stay in step. Clearing first
// leaves exactly one input in the record, however often this is called.
void JobPartsTest::GiveInput(LONG index, IKVFilterChain* input) {
  JobRecord* job = JobAt(index);
  if (job->sdkJob.IsSet()) job->sdkJob->SetInput(input);
  job->inputs.clear();
  job->inputs.emplace_back(input);
}

std::string JobPartsTest::InputText(LONG index, const char* key) {
  JobRecord* job = JobAt(index);
  // Looks at the first input alone.
  return job->inputs.empty() ? "(no input)" : BagString(job->inputs.front().Get(), key);
}

std::vector<std::string> JobPartsTest::OutputFiles(LONG index) {
  std::vector<std::string> files;
  for (const auto& output : JobAt(index)->outputs) files.push_back(BagString(output.Get(), "filename"));
  return files;
}
