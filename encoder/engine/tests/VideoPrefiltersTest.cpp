// The selected job's prefilters through the product's video filter and
// audio limiter faces, on the SDK stand-in: the order the chain keeps, what
// each setting stores, and the audio group around an encode.
#include <gtest/gtest.h>

#include "JobPartsFixture.h"
#include "engine/JobBags.h"
#include "engine/JobQueries.h"
#include "engine/LevelMeterSkipVisitor.h"
#include "engine/PrefilterRecords.h"
#include "engine/PrefilterSettings.h"

namespace {

// Drives the product's prefilter setters on a selected job and checks what ends up in the filter
// chain of that job's input. JobWithInput comes first in most tests: it selects the job and points
// chain_ at the input, which Types and Entry then read. The meter-order test builds its own chains
// and repoints chain_ at them. The last two tests call AudioPrefilters directly, before and after
// a pretended run.
class VideoPrefilters : public JobPartsTest {
 protected:
  // A selected job with a video file input and the default limiter.
  LONG JobWithInput() {
    const LONG job = NewJob();
    auto input = MakeInput({{"pluginType", "avFileInput"}, {"filename", MakeFile("clip.avi").c_str()}});
    GiveInput(job, input.Get());
    chain_ = input;
    Select({job});
    return job;
  }
  std::vector<std::string> Types() {
    std::vector<std::string> types;
    for (ULONG i = 0; i < chain_->GetFilterCount(); ++i) {
      InterfacePtr<ITypedPropertyBag> entry;
      chain_->GetFilter(i, entry.Receive());
      types.push_back(BagString(entry.Get(), "pluginType"));
    }
    return types;
  }
  // The lookup's result is dropped, so a missing entry shows as an unset pointer. Tests that
  // expect removal check IsSet; the others use the pointer at once and need the entry to be there.
  InterfacePtr<ITypedPropertyBag> Entry(const char* name) {
    InterfacePtr<ITypedPropertyBag> entry;
    FindPrefilter(chain_.Get(), name, entry.Receive(), nullptr);
    return entry;
  }
  // Appends an enabled limiter with gain 0.0 straight to the chain, without going through
  // SetAudioGain. The first step that fails ends the work and its result is returned.
  HRESULT AddGainEntry() {
    InterfacePtr<ITypedPropertyBag> record;
    HRESULT hr = NewPrefilterRecord(sdk_.Factory(), "audioGainPrefilter", record.Receive());
    if (SUCCEEDED(hr)) hr = WriteAudioGain(record.Get(), 0.0, 1);
    return SUCCEEDED(hr) ? AppendPrefilter(sdk_.Factory(), chain_.Get(), record.Get()) : hr;
  }
  InterfacePtr<IKVFilterChain> chain_;
};

TEST_F(VideoPrefilters, VideoPrefiltersKeepTheirOrderWhateverOrderTheyWereSetIn) {
  JobWithInput();
  ASSERT_EQ(AddGainEntry(), S_OK);
  // The four setters run in the reverse of the expected order: black level is set first and must
  // end last, cropping is set last and must come right after the limiter.
  EXPECT_EQ(product_->SetBlackLevel(1), S_OK);
  EXPECT_EQ(product_->SetNoiseReduction(1, 0), S_OK);
  EXPECT_EQ(product_->SetDeinterlace(1, 0, 0, 0), S_OK);
  EXPECT_EQ(product_->SetInputCropping(1, 0, 0, 160, 120), S_OK);
  // The limiter, there first, keeps its place before them.
  EXPECT_EQ(Types(), (std::vector<std::string>{"audioGainPrefilter", "inputCroppingPrefilter", "deinterlacePrefilter",
                                               "videoNoiseReductionPrefilter", "blackLevelPrefilter"}));
  // Setting one again replaces it in its place.
  EXPECT_EQ(product_->SetDeinterlace(1, 1, 1, 0), S_OK);
  // Index 2 follows the limiter at 0 and cropping at 1. The size of 5 shows that the second call
  // added no duplicate.
  EXPECT_EQ(Types()[2], "deinterlacePrefilter");
  EXPECT_EQ(Types().size(), 5u);
}

TEST_F(VideoPrefilters, EachSettingStoresWhatItAsksFor) {
  JobWithInput();
  // Cropping: disabled and empty goes; disabled with a picture stays off.
  EXPECT_EQ(product_->SetInputCropping(1, 10, 20, 110, 220), S_OK);
  LONG enabled = 0;
  CropRectangle crop;
  ASSERT_EQ(ReadInputCropping(chain_.Get(), &enabled, &crop), S_OK);
  EXPECT_EQ(enabled, 1);
  EXPECT_EQ((std::vector<LONG>{crop.left, crop.top, crop.right, crop.bottom}), (std::vector<LONG>{10, 20, 110, 220}));
  ULONG width = 0;
  Entry(kCroppingName)->GetUInt32("width", &width);
  // The setter takes edges but the record holds a width: right 110 minus left 10 gives 100.
  EXPECT_EQ(width, 100u);
  EXPECT_EQ(product_->SetInputCropping(0, 0, 0, 0, 0), S_OK);
  EXPECT_FALSE(Entry(kCroppingName).IsSet());
  // The call before removed the entry, so this one has to create a disabled record for its 64 by
  // 48 picture.
  EXPECT_EQ(product_->SetInputCropping(0, 0, 0, 64, 48), S_OK);
  ASSERT_EQ(ReadInputCropping(chain_.Get(), &enabled, &crop), S_OK);
  EXPECT_EQ(enabled, 0);

  // Black level stays when off; deinterlace and noise reduction go.
  EXPECT_EQ(product_->SetBlackLevel(0), S_OK);
  // Nothing in this test has set black level before, so a successful read shows that switching it
  // off writes a disabled record.
  ASSERT_EQ(ReadBlackLevel(chain_.Get(), &enabled), S_OK);
  EXPECT_EQ(enabled, 0);
  // Switched on first, so that the call with 0 has an entry to remove.
  EXPECT_EQ(product_->SetDeinterlace(1, 1, 0, 1), S_OK);
  EXPECT_EQ(product_->SetDeinterlace(0, 1, 0, 1), S_OK);
  EXPECT_FALSE(Entry(kDeinterlaceName).IsSet());

  // A level other than 0 and 1 stores none, and reads back as "low".
  EXPECT_EQ(product_->SetNoiseReduction(1, 2), S_OK);
  const char* level = nullptr;
  EXPECT_EQ(Entry(kNoiseReductionName)->GetString("level", &level), E_FAIL);
  // Starts at 5 so that the 0 checked below can only have been written by the read.
  LONG read = 5;
  ASSERT_EQ(ReadNoiseReduction(chain_.Get(), &enabled, &read), S_OK);
  EXPECT_EQ(read, 0);
  EXPECT_EQ(product_->SetNoiseReduction(1, 1), S_OK);
  ASSERT_EQ(ReadNoiseReduction(chain_.Get(), &enabled, &read), S_OK);
  EXPECT_EQ(read, 1);
}

TEST_F(VideoPrefilters, RecordsWithoutTheirFlagsReadWithTheDefaults) {
  JobWithInput();
  ASSERT_EQ(product_->SetDeinterlace(1, 1, 1, 0), S_OK);
  // Stored as off on purpose: once the flag is removed, a reading of 1 can only be the default.
  ASSERT_EQ(product_->SetBlackLevel(0), S_OK);
  // Entry hands out the record held in the chain, so removing a key here changes what the readers
  // see.
  for (const char* name : {kDeinterlaceName, kBlackLevelName}) Entry(name)->Remove("enabled");
  Entry(kDeinterlaceName)->Remove("manual");
  // Enabled starts at 0 and must become 1 by default, while manual starts at 7 and must survive,
  // since a missing "manual" key leaves the field alone.
  DeinterlaceSettings settings{0, 7, 0, 0};
  ASSERT_EQ(ReadDeinterlace(chain_.Get(), &settings), S_OK);
  EXPECT_EQ(settings.enabled, 1);
  EXPECT_EQ(settings.manual, 7);  // the caller's value stays
  EXPECT_EQ(settings.deinterlace, 1);
  LONG enabled = 0;
  ASSERT_EQ(ReadBlackLevel(chain_.Get(), &enabled), S_OK);
  EXPECT_EQ(enabled, 1);
  // No noise reduction entry was made, so the read fails. One variable can serve both outputs
  // because only the result is checked.
  EXPECT_EQ(ReadNoiseReduction(chain_.Get(), &enabled, &enabled), E_FAIL);
}

// Covers three states in turn: nothing selected, two jobs selected, and one job without an input.
TEST_F(VideoPrefilters, SettersFailWithoutASingleJobWithInput) {
  EXPECT_EQ(product_->SetBlackLevel(1), E_FAIL);
  EXPECT_EQ(product_->SetResizeQuality(1), E_FAIL);
  EXPECT_EQ(product_->SetAudioGain(1, 1.0f), E_FAIL);
  const LONG first = NewJob();
  const LONG second = NewJob();
  Select({first, second});
  EXPECT_EQ(product_->SetDeinterlace(1, 0, 0, 0), E_FAIL);
  Select({first});
  EXPECT_EQ(product_->SetNoiseReduction(1, 0), E_FAIL);
  // The count of 1 ties the message to the last state; the four failures before it must not log
  // it.
  EXPECT_EQ(LogLines("The job has no inputs associated with it"), 1u);
}

TEST_F(VideoPrefilters, ARunningJobKeepsItsVideoPrefiltersAndTakesOnlyNewGainValues) {
  const LONG job = JobWithInput();
  ASSERT_EQ(AddGainEntry(), S_OK);
  // Only the state field is changed; no encode is started.
  JobAt(job)->state = kJobEncoding;
  // The setter reports S_OK although the chain stays as it was, so the result alone doesn't tell a
  // caller whether the value was stored.
  EXPECT_EQ(product_->SetBlackLevel(1), S_OK);
  EXPECT_FALSE(Entry(kBlackLevelName).IsSet());
  // During the run the limiter is updated in place, even to values that would take it out of a
  // stopped job's chain. The locals below start at 1 so that the zeros must come from the read.
  EXPECT_EQ(product_->SetAudioGain(0, 0.0f), S_OK);
  float gain = 1.0f;
  LONG enabled = 1;
  ASSERT_EQ(ReadAudioGain(chain_.Get(), &gain, &enabled), S_OK);
  EXPECT_EQ(gain, 0.0f);
  EXPECT_EQ(enabled, 0);
  JobAt(job)->state = kJobReady;
  // Stopped, a limiter that does nothing leaves the chain.
  EXPECT_EQ(product_->SetAudioGain(0, 0.0f), S_OK);
  EXPECT_FALSE(Entry(kAudioGainName).IsSet());
  // Disabled but with a gain other than 0, the limiter is worth keeping, so the entry removed just
  // before is made again.
  EXPECT_EQ(product_->SetAudioGain(0, 2.5f), S_OK);
  ASSERT_EQ(ReadAudioGain(chain_.Get(), &gain, &enabled), S_OK);
  EXPECT_EQ(gain, 2.5f);
}

TEST_F(VideoPrefilters, ThePreMeterMovesFirstOnlyWithThreeOrMoreEntries) {
  struct Case {
    int others;
    size_t metersAt;  // where the "pre" meter ends
  } cases[] = {{0, 0}, {1, 1}, {2, 0}};
  for (const Case& c : cases) {
    // AddPreLevelMeter needs only a chain, so no job is made or selected here.
    auto chain = MakeInput({{"pluginType", "avFileInput"}});
    chain_ = chain;
    for (int i = 0; i < c.others; ++i) {
      InterfacePtr<ITypedPropertyBag> record;
      NewPrefilterRecord(sdk_.Factory(), "blackLevelPrefilter", record.Receive());
      record->SetString("pluginName", kBlackLevelName);
      AppendPrefilter(sdk_.Factory(), chain.Get(), record.Get());
    }
    ASSERT_EQ(AddPreLevelMeter(sdk_.Factory(), chain.Get()), S_OK);
    EXPECT_EQ(Types()[c.metersAt], "levelMeterPrefilter") << c.others;
  }
}

TEST_F(VideoPrefilters, TheAudioGroupIsBuiltForARunAndTrimmedAfterIt) {
  const LONG job = JobWithInput();
  ASSERT_EQ(product_->SetBlackLevel(1), S_OK);
  ASSERT_EQ(product_->SetAudioGain(1, 3.0f), S_OK);
  AudioPrefilters prefilters(*product_);
  // Turns black level and limiter into black level, meter, limiter, meter.
  prefilters.PrepareAudioPrefilters(JobAt(job));
  // With one other entry the "pre" meter stays after it.
  EXPECT_EQ(Types(), (std::vector<std::string>{"blackLevelPrefilter", "levelMeterPrefilter", "audioGainPrefilter",
                                               "levelMeterPrefilter"}));
  // Prepared twice, nothing is added.
  prefilters.PrepareAudioPrefilters(JobAt(job));
  EXPECT_EQ(CountPrefilters(chain_.Get(), kLevelMeterName), 2u);

  // A saved job holds no meter.
  const std::string path = Folder() + "saved.ctjf";
  // Saved while the live chain still holds both meters, so the zero count below shows that they
  // don't travel with the file.
  ASSERT_EQ(SaveJobFile(JobAt(job)->sdkJob.Get(), path.c_str()), S_OK);
  auto loaded = sdk_.Create<IKVJob>(CLSID_KVJob);
  InterfacePtr<IKestrinSettingsFile> file;
  ASSERT_EQ(file.QueryFrom(loaded.Get()), S_OK);
  ASSERT_EQ(file->Load(path.c_str(), 0), S_OK);
  // Deleted before the next ASSERT_EQ, which would return from the test on failure and leave the
  // file behind.
  DeleteFileA(path.c_str());
  InterfacePtr<IKVFilterChain> savedChain;
  ASSERT_EQ(InputChain(loaded.Get(), savedChain.Receive()), S_OK);
  EXPECT_EQ(CountPrefilters(savedChain.Get(), kLevelMeterName), 0u);
  EXPECT_EQ(CountPrefilters(savedChain.Get(), kAudioGainName), 1u);

  // Both meters go; the limiter stays because it is enabled with a gain of 3.0.
  prefilters.FinishAudioPrefilters(JobAt(job));
  EXPECT_EQ(Types(), (std::vector<std::string>{"blackLevelPrefilter", "audioGainPrefilter"}));
  // A limiter that does nothing is taken out after the run.
  ASSERT_EQ(WriteAudioGain(Entry(kAudioGainName).Get(), 0.0, 0), S_OK);
  prefilters.PrepareAudioPrefilters(JobAt(job));
  // The idle limiter is already gone once the group is built, which leaves the two meters side by
  // side.
  EXPECT_EQ(Types(), (std::vector<std::string>{"blackLevelPrefilter", "levelMeterPrefilter", "levelMeterPrefilter"}));
  prefilters.FinishAudioPrefilters(JobAt(job));
  EXPECT_EQ(Types(), (std::vector<std::string>{"blackLevelPrefilter"}));
}

TEST_F(VideoPrefilters, AJobWhoseAudioIsOffGetsNoAudioGroup) {
  const LONG job = JobWithInput();
  // Added first so that the empty chain at the end shows a removal: with audio off, preparing also
  // takes out a limiter that was already there.
  ASSERT_EQ(AddGainEntry(), S_OK);
  InterfacePtr<IKVAudienceCollection> audiences;
  MediaProfileOf(*JobAt(job))->GetAudiences(audiences.Receive());
  // The switch sits on the audience collection of the job's media profile, not on the input or its
  // chain.
  audiences->SetBool("disableAudio", TRUE);
  AudioPrefilters(*product_).PrepareAudioPrefilters(JobAt(job));
  EXPECT_TRUE(Types().empty());
}

}  // namespace
