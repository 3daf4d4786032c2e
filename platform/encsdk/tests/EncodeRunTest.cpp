// The stand-in's encoding runs through its real DLL: the records a run
// posts, stops from another thread, the failure hook, the files it writes;
// and the time value, destinations and codec list the engine reads.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FullDisk.h"
#include "StagedEncoderSdk.h"
#include "TemporaryFolder.h"
#include "encsdk/EncodeRunKeys.h"
#include "foundation/RefObject.h"
#include "jobmodel/BagString.h"
#include "jobmodel/CodecManagerFace.h"
#include "jobmodel/DestinationFace.h"
#include "jobmodel/JobFace.h"
#include "jobmodel/StatusEventFaces.h"
#include "jobmodel/TimeValueFace.h"
#include "media/MediaTools.h"

namespace {

class RecordingSink final : public RefObject<IStatusSink> {
 public:
  HRESULT STDMETHODCALLTYPE Post(LONG code, const LONG* value, const char* text, IUnknown* object) override {
    {
      std::lock_guard<std::mutex> guard(lock_);
      codes.push_back(code);
      values.push_back(value ? *value : -1);
      texts.push_back(text ? text : "");
      objects.push_back(object);
    }
    posted_.notify_all();
    return S_OK;
  }
  std::vector<LONG> Codes() {
    std::lock_guard<std::mutex> guard(lock_);
    return codes;
  }
  // Whether `count` records came within the time.
  bool WaitForCodes(size_t count, std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> guard(lock_);
    return posted_.wait_for(guard, limit, [&] { return codes.size() >= count; });
  }
  std::vector<LONG> codes;
  std::vector<LONG> values;
  std::vector<std::string> texts;
  std::vector<IUnknown*> objects;

 private:
  std::mutex lock_;
  std::condition_variable posted_;
};

class EncodeRun : public ::testing::Test {
 protected:
  EncodeRun() { NewJob(); }
  ~EncodeRun() override { source_->Detach(sink_.Get()); }
  // A job of its own, without destinations, heard by a new sink.
  void NewJob() {
    if (source_.IsSet()) source_->Detach(sink_.Get());
    sink_ = MakeRef<IStatusSink, RecordingSink>();
    job_ = sdk_.Create<IKVJob>(CLSID_KVJob);
    job_->SetUInt32(kEncodeStepKey, 1);
    InterfacePtr<IUnknown> source;
    job_->GetEventSource(source.Receive());
    source_.QueryFrom(source.Get());
    source_->Attach(sink_.Get());
  }
  RecordingSink& Sink() { return *static_cast<RecordingSink*>(sink_.Get()); }
  // Runs the job on a thread of its own until the sink holds `codes`
  // records (a failure after 10 s), calls `during`, then stops the run with
  // one Stop and gives its result. A run that its stops leave running for
  // 10 s fails the test and is left to run to the end of the process, its
  // DLL kept loaded, so that the program goes on to its other tests.
  HRESULT StopAfter(size_t codes, const std::function<void()>& during = {}) {
    std::promise<HRESULT> result;
    std::future<HRESULT> ended = result.get_future();
    std::thread run([job = job_, result = std::move(result)]() mutable { result.set_value(job->Encode(1)); });
    const bool reached = Sink().WaitForCodes(codes, std::chrono::seconds(10));
    EXPECT_TRUE(reached) << "the run posted " << Sink().Codes().size() << " records in 10 s, not " << codes;
    if (reached && during) during();
    // A run that has posted has begun, so it keeps the one stop it is sent.
    // One that has not may not have begun, and a stop sent before its run
    // is not kept: it is sent again until the run ends.
    job_->Stop();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool stopped = false;
    while (!(stopped = ended.wait_for(std::chrono::milliseconds(10)) == std::future_status::ready) &&
           std::chrono::steady_clock::now() < limit) {
      if (!reached) job_->Stop();
    }
    if (!stopped) {
      ADD_FAILURE() << (reached ? "one Stop did not end the run in 10 s" : "no Stop ended the run in 10 s");
      HMODULE sdk = nullptr;
      GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN, "kvse3290.dll", &sdk);
      run.detach();
      return E_UNEXPECTED;
    }
    run.join();
    return ended.get();
  }
  // A profile with one file destination writing `file`.
  InterfacePtr<ITypedPropertyBag> AddFileDestination(const std::string& file) {
    return AddDestination("filename", file.c_str());
  }
  // A destination made from one setting, appended to the job's profile
  // (made with the first).
  InterfacePtr<ITypedPropertyBag> AddDestination(const char* key, const char* value) {
    auto settings = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
    settings->SetString(key, value);
    InterfacePtr<IUnknown> made;
    sdk_.Factory()->CreateFromProperties(CLSID_KVDestination, settings.Get(), made.Receive(), 1, 0);
    InterfacePtr<ITypedPropertyBag> destination;
    destination.QueryFrom(made.Get());
    InterfacePtr<IKVMediaProfile> profile;
    if (FAILED(job_->GetMediaProfile(0, profile.Receive()))) {
      InterfacePtr<IUnknown> profileMade;
      sdk_.Factory()->CreateFromProperties(CLSID_KVMediaProfile, nullptr, profileMade.Receive(), 1, 0);
      profile.QueryFrom(profileMade.Get());
      job_->SetMediaProfile(profile.Get());
      AddAudience(profile.Get());
    }
    profile->AppendDestination(destination.Get());
    return destination;
  }
  // One audience of 300 kbps: 32 kbps audio and video.
  void AddAudience(IKVMediaProfile* profile) {
    InterfacePtr<IKVAudienceCollection> audiences;
    profile->GetAudiences(audiences.Receive());
    auto audience = sdk_.Create<IKVAudience>(CLSID_KVAudience);
    audience->SetString("name", "Broadband");
    audience->SetUInt32("avgBitrate", 300000);
    for (const char* type : {"audioStream", "videoStream"}) {
      auto settings = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
      settings->SetString("pluginType", type);
      if (std::string(type) == "audioStream") settings->SetUInt32("avgBitrate", 32000);
      InterfacePtr<IUnknown> made;
      sdk_.Factory()->CreateFromProperties(CLSID_KVStream, settings.Get(), made.Receive(), 1, 0);
      InterfacePtr<ITypedPropertyBag> stream;
      stream.QueryFrom(made.Get());
      audience->AppendStream(stream.Get());
    }
    audiences->AppendAudience(audience.Get());
  }
  static std::string TempFile(const char* name) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
  }

  testsupport::StagedEncoderSdk sdk_;
  InterfacePtr<IKVJob> job_;
  InterfacePtr<IStatusEventSource> source_;
  InterfacePtr<IStatusSink> sink_;
};

TEST_F(EncodeRun, AFileIsWrittenDuringTheLastPassThenMergedInSteps) {
  const std::string file = TempFile("encoderun_one.kv");
  DeleteFileA(file.c_str());
  auto destination = AddFileDestination(file);
  ASSERT_EQ(job_->Encode(1), S_OK);
  EXPECT_EQ(Sink().Codes(), (std::vector<LONG>{0, 120, 6, 6, 6, 6, 6, 121, 121, 121, 121, 121, 122}));
  EXPECT_EQ(Sink().objects[1], static_cast<IUnknown*>(destination.Get()));
  EXPECT_EQ((std::vector<LONG>(Sink().values.begin() + 7, Sink().values.begin() + 12)),
            (std::vector<LONG>{20, 40, 60, 80, 100}));
  // A media file the editor's reader takes, with the audience's streams.
  std::string dump, error;
  ASSERT_EQ(editor::DumpMediaFile(file.c_str(), false, dump, error), S_OK) << error;
  EXPECT_NE(dump.find("audio/x-qv-taviaudio"), std::string::npos) << dump;
  EXPECT_NE(dump.find("video/x-qv-tavivideo"), std::string::npos) << dump;
  DeleteFileA(file.c_str());
}

// A run that does not finish reports its opened file failed and leaves
// what an earlier run wrote there as it was.
TEST_F(EncodeRun, ARunThatDoesNotFinishLeavesItsFilesAlone) {
  struct Case {
    const char* name;
    bool stop;
    std::vector<LONG> codes;
  } cases[] = {
      {"stopped", true, {0, 120, 123}},
      {"failed", false, {0, 120, 6, 6, 123}},
  };
  for (const Case& c : cases) {
    const std::string file = TempFile("encoderun_unfinished.kv");
    {
      std::ofstream earlier(file, std::ios::binary);
      earlier << "an earlier encode";
    }
    NewJob();
    AddFileDestination(file);
    HRESULT result = S_OK;
    if (c.stop) {
      job_->SetUInt32(kEncodeStepKey, 60000);
      result = StopAfter(2);  // the file is open
    } else {
      job_->SetUInt32(kEncodeFailAtKey, 60);
      result = job_->Encode(1);
    }
    EXPECT_LT(result, 0) << c.name;
    EXPECT_EQ(Sink().Codes(), c.codes) << c.name;
    std::ifstream kept(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "an earlier encode") << c.name;
    kept.close();
    DeleteFileA(file.c_str());
  }
}

// The file is written beside the destination and takes its place only once
// whole. A disk that fills up part-way or a read-only destination leaves
// the user's earlier file byte for byte, or no file where there was none,
// and nothing beside it, the failure posted with the system's reason; a
// finished file that cannot take the destination's place (a program holds
// the earlier one open) stays beside it under a name that says so, which
// the destination and the failure's record give.
TEST_F(EncodeRun, TheOutputTakesItsPlaceWholeOrNotAtAll) {
  const testsupport::TemporaryFolder folder;
  const std::string file = folder.File("news.kv");
  AddFileDestination(file);
  ASSERT_EQ(job_->Encode(1), S_OK);
  const std::string whole = testsupport::ReadWholeFile(file);
  ASSERT_GT(whole.size(), 2u);
  ASSERT_TRUE(DeleteFileA(file.c_str()));
  const std::string earlier = "an earlier encode";
  enum class Block { kFullDisk, kReadOnly, kHeldOpen };
  const struct {
    const char* what;
    Block block;
    bool earlier;
    HRESULT failure;  // 0: the system's error of the replacement
  } cases[] = {
      {"a full disk over an earlier file", Block::kFullDisk, true, HRESULT_FROM_WIN32(ERROR_DISK_FULL)},
      {"a full disk, no earlier file", Block::kFullDisk, false, HRESULT_FROM_WIN32(ERROR_DISK_FULL)},
      {"a read-only earlier file", Block::kReadOnly, true, HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)},
      {"an earlier file held open", Block::kHeldOpen, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewJob();
    const auto destination = AddFileDestination(file);
    if (c.earlier) testsupport::WriteWholeFile(file, earlier);
    if (c.block == Block::kReadOnly) {
      ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
    }
    const HANDLE held = c.block == Block::kHeldOpen ? CreateFileA(file.c_str(), GENERIC_READ,
                                                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                                  OPEN_EXISTING, 0, nullptr)
                                                    : INVALID_HANDLE_VALUE;
    HRESULT result = S_OK;
    {
      // Half the file fits: the write that reaches the end of the room is cut short.
      testsupport::FullDisk disk(c.block == Block::kFullDisk ? GetModuleHandleA("kvse3290.dll") : nullptr,
                                 whole.size() / 2);
      ASSERT_EQ(disk.Redirected(), c.block == Block::kFullDisk) << "kvse3290.dll writes the file through WriteFile";
      result = job_->Encode(1);
    }
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    EXPECT_LT(result, 0);
    ASSERT_FALSE(Sink().codes.empty());
    EXPECT_EQ(Sink().codes.back(), kStatusDestinationFailed);
    if (c.failure != 0) {
      EXPECT_EQ(Sink().values.back(), c.failure);
    }
    if (c.earlier) {
      EXPECT_EQ(testsupport::ReadWholeFile(file), earlier);
    } else {
      EXPECT_EQ(GetFileAttributesA(file.c_str()), INVALID_FILE_ATTRIBUTES);
    }
    const std::string kept = BagString(destination.Get(), kKeptOutputKey);
    EXPECT_EQ(Sink().texts.back(), kept);
    std::vector<std::string> left = testsupport::FileNamesIn(folder.Path());
    if (c.block == Block::kHeldOpen) {
      const std::string name = kept.substr(kept.find_last_of('\\') + 1);
      EXPECT_EQ(name.size(), std::string("news.kv.finished1234.kv").size()) << name;
      EXPECT_EQ(name.rfind("news.kv.finished", 0), 0u) << name;
      EXPECT_EQ(testsupport::ReadWholeFile(kept), whole) << "the run's work is kept whole";
      EXPECT_EQ(left, (std::vector<std::string>{"news.kv", name}));
    } else {
      EXPECT_EQ(kept, "");
      EXPECT_EQ(left, c.earlier ? std::vector<std::string>{"news.kv"} : std::vector<std::string>{});
    }
    for (const std::string& name : left) {
      SetFileAttributesA(folder.File(name.c_str()).c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileA(folder.File(name.c_str()).c_str());
    }
  }
  // The next run begins without the last one's kept file.
  NewJob();
  const auto destination = AddFileDestination(file);
  destination->SetString(kKeptOutputKey, "C:\\out\\news.kv.finished1234.kv");
  ASSERT_EQ(job_->Encode(1), S_OK);
  EXPECT_EQ(BagString(destination.Get(), kKeptOutputKey), "");
  EXPECT_EQ(testsupport::ReadWholeFile(file), whole);
}

TEST_F(EncodeRun, ServersReportTheirConnectionAsTheRunBegins) {
  auto push = AddDestination("pluginType", "pushServer");
  auto pull = AddDestination("pluginType", "pullServer");
  ASSERT_EQ(job_->Encode(1), S_OK);
  const auto codes = Sink().Codes();
  ASSERT_GE(codes.size(), 3u);
  EXPECT_EQ((std::vector<LONG>(codes.begin(), codes.begin() + 3)), (std::vector<LONG>{0, 125, 127}));
  EXPECT_EQ(Sink().objects[1], static_cast<IUnknown*>(push.Get()));
  EXPECT_EQ(Sink().objects[2], static_cast<IUnknown*>(pull.Get()));
  // Made from a bag, each keeps it apart from what it added.
  InterfacePtr<ITypedPropertyBag> kept;
  ASSERT_EQ(push->GetBag("userSpecifiedPropBag", kept.Receive()), S_OK);
  const char* status = nullptr;
  EXPECT_EQ(kept->GetString("Status", &status), E_FAIL);
}

TEST_F(EncodeRun, TwoPassRunsAnalysisFirst) {
  job_->SetBool("enableTwoPass", TRUE);
  ASSERT_EQ(job_->Encode(1), S_OK);
  EXPECT_EQ(Sink().Codes(), (std::vector<LONG>{0, 2, 6, 6, 6, 6, 6, 3, 4, 6, 6, 6, 6, 6}));
}

TEST_F(EncodeRun, AMissingFolderFailsTheRunWithCode123) {
  AddFileDestination(TempFile("no such folder\\out.kv"));
  EXPECT_LT(job_->Encode(1), 0);
  const auto codes = Sink().Codes();
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.back(), kStatusDestinationFailed);
}

TEST_F(EncodeRun, TheFailureHookFailsAtItsPercentage) {
  job_->SetUInt32(kEncodeFailAtKey, 60);
  EXPECT_EQ(job_->Encode(1), E_FAIL);
  EXPECT_EQ(Sink().Codes(), (std::vector<LONG>{0, 6, 6}));
}

TEST_F(EncodeRun, StopFromAnotherThreadEndsTheRunNegative) {
  job_->SetUInt32(kEncodeStepKey, 60000);
  // Once the run has begun.
  const HRESULT result = StopAfter(1, [&] { EXPECT_EQ(job_->Encode(1), E_FAIL) << "one run at a time"; });
  EXPECT_LT(result, 0);
  EXPECT_EQ(Sink().Codes(), (std::vector<LONG>{0}));
  job_->SetUInt32(kEncodeStepKey, 1);
  EXPECT_EQ(job_->Encode(1), S_OK) << "a stop outside a run is not kept";
}

TEST(EncoderSdkValues, ANewAudienceCollectionEncodesBothMedia) {
  testsupport::StagedEncoderSdk sdk;
  InterfacePtr<IUnknown> made;
  ASSERT_EQ(sdk.Factory()->CreateFromProperties(CLSID_KVMediaProfile, nullptr, made.Receive(), 1, 0), S_OK);
  InterfacePtr<IKVMediaProfile> profile;
  ASSERT_EQ(profile.QueryFrom(made.Get()), S_OK);
  InterfacePtr<IKVAudienceCollection> audiences;
  ASSERT_EQ(profile->GetAudiences(audiences.Receive()), S_OK);
  for (const char* key : {"disableAudio", "disableVideo"}) {
    BOOL disabled = TRUE;
    EXPECT_EQ(audiences->GetBool(key, &disabled), S_OK) << key;
    EXPECT_FALSE(disabled) << key;
  }
}

TEST(EncoderSdkValues, TimeValueReadsTextAndSeconds) {
  testsupport::StagedEncoderSdk sdk;
  auto time = sdk.Create<IKVTimeValue>(CLSID_KVTimeValue);
  double seconds = 0;
  ASSERT_EQ(time->GetSeconds(&seconds), S_OK);
  EXPECT_EQ(seconds, -1.0) << "unknown until set";
  ASSERT_EQ(time->SetText("01:02:03"), S_OK);
  time->GetSeconds(&seconds);
  EXPECT_EQ(seconds, 3723.0);
  LONGLONG milliseconds = 0;
  time->GetMilliseconds(&milliseconds);
  EXPECT_EQ(milliseconds, 3723000);
  char text[16];
  ASSERT_EQ(time->GetText(text, sizeof text), S_OK);
  EXPECT_STREQ(text, "01:02:03");
  EXPECT_EQ(time->SetText("1:99:00"), E_INVALIDARG);
  EXPECT_EQ(time->SetText("soon"), E_INVALIDARG);
  ASSERT_EQ(time->SetText("infinite"), S_OK);
  time->GetSeconds(&seconds);
  EXPECT_EQ(seconds, -1.0);
  time->GetText(text, sizeof text);
  EXPECT_STREQ(text, "infinite");
}

TEST(EncoderSdkValues, DestinationsNormaliseTheirFileNames) {
  testsupport::StagedEncoderSdk sdk;
  auto settings = sdk.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
  settings->SetString("filename", "C:/out/clip.kv");
  InterfacePtr<IUnknown> made;
  ASSERT_EQ(sdk.Factory()->CreateFromProperties(CLSID_KVDestination, settings.Get(), made.Receive(), 1, 0), S_OK);
  InterfacePtr<IUnknown> asDestination;
  ASSERT_EQ(made->QueryInterface(CLSID_KVDestination, reinterpret_cast<void**>(asDestination.Receive())), S_OK);
  InterfacePtr<ITypedPropertyBag> destination;
  ASSERT_EQ(destination.QueryFrom(made.Get()), S_OK);
  const char* value = nullptr;
  destination->GetString("filename", &value);
  EXPECT_STREQ(value, "C:\\out\\clip.kv");
  destination->GetString("actualOutputFilename", &value);
  EXPECT_STREQ(value, "C:\\out\\clip.kv");
  destination->GetString("Status", &value);
  EXPECT_STREQ(value, "Okay");

  // A new file name is the file a run writes, unless that was named apart.
  destination->SetString("filename", "C:\\out\\clip.kvvb");
  destination->GetString("actualOutputFilename", &value);
  EXPECT_STREQ(value, "C:\\out\\clip.kvvb");
  settings->SetString("actualOutputFilename", "C:\\spool\\part.kv");
  ASSERT_EQ(sdk.Factory()->CreateFromProperties(CLSID_KVDestination, settings.Get(), made.Receive(), 1, 0), S_OK);
  ASSERT_EQ(destination.QueryFrom(made.Get()), S_OK);
  destination->SetString("filename", "C:\\out\\clip.kvvb");
  destination->GetString("actualOutputFilename", &value);
  EXPECT_STREQ(value, "C:\\spool\\part.kv");
}

TEST(EncoderSdkValues, CodecManagerListsVideoAndAudioCodecs) {
  testsupport::StagedEncoderSdk sdk;
  auto codecs = sdk.Create<IKSOCodecManger>(CLSID_KVCodecManager);
  ASSERT_TRUE(codecs.IsSet());
  InterfacePtr<IUnknown> made;
  ASSERT_EQ(codecs->GetCodecs(0, made.Receive()), S_OK);
  InterfacePtr<ITypedPropertyBag> list;
  ASSERT_EQ(list.QueryFrom(made.Get()), S_OK);
  int video = 0, audio = 0;
  for (int index = 0;; ++index) {
    InterfacePtr<ITypedPropertyBag> entry;
    if (FAILED(list->GetBag(("codec" + std::to_string(index)).c_str(), entry.Receive()))) break;
    const char* type = nullptr;
    const char* name = nullptr;
    ULONG bitrate = 0;
    InterfacePtr<ITypedPropertyBag> info;
    ASSERT_EQ(entry->GetString("pluginType", &type), S_OK);
    ASSERT_EQ(entry->GetString("codecName", &name), S_OK);
    ASSERT_EQ(entry->GetUInt32("avgBitrate", &bitrate), S_OK);
    ASSERT_EQ(entry->GetBag("CodecSpecificInfo", info.Receive()), S_OK);
    ASSERT_EQ(info->GetString("CodecLongName", &name), S_OK);
    (std::string(type) == "videoStream" ? video : audio)++;
  }
  EXPECT_EQ(video, 3);
  EXPECT_EQ(audio, 6);
  InterfacePtr<IUnknown> tools;
  EXPECT_EQ(sdk.Factory()->CreateInstance(IID_IPropertyBagTools, tools.Receive()), S_OK);
}

}  // namespace
