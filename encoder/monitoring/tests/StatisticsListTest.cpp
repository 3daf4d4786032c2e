// The statistics list of a job of the SDK stand-in: built empty for a run,
// filled from the audiences' settings before one, and the figures the SDK's
// streams give while and after they encode.
#include <gtest/gtest.h>

#include "StatisticsJobs.h"
#include "core/com/FaceOf.h"
#include "jobmodel/StreamStatisticsFace.h"
#include "monitoring/StatisticsList.h"

using statstest::Audio;
using statstest::Bag;
using statstest::MakeJob;
using statstest::QualityVideo;
using statstest::Video;

namespace {

// `get` is the bag's typed getter, passed as a pointer to member. A null bag or a failed read
// counts as false. Values are compared exactly, doubles too, so an expected figure must be the
// very value stored.
template <class T, class Get>
bool Has(ITypedPropertyBag* bag, Get get, const char* key, T expected) {
  T value{};
  return bag && SUCCEEDED((bag->*get)(key, &value)) && value == expected;
}

// The typed wrappers fix T. A plain 268000 passed to Has would make T an int, whose address
// GetUInt32 does not take.
bool HasUInt(ITypedPropertyBag* bag, const char* key, ULONG expected) {
  return Has(bag, &ITypedPropertyBag::GetUInt32, key, expected);
}
bool HasDouble(ITypedPropertyBag* bag, const char* key, double expected) {
  return Has(bag, &ITypedPropertyBag::GetDouble, key, expected);
}
bool HasInt(ITypedPropertyBag* bag, const char* key, LONG expected) {
  return Has(bag, &ITypedPropertyBag::GetInt32, key, expected);
}
// A null bag gives false, so a bag that was never made cannot pass for one without the key.
bool Lacks(ITypedPropertyBag* bag, const char* key) {
  InterfacePtr<ITypedProperty> property;
  return bag && FAILED(bag->GetProperty(key, property.Receive()));
}

class StatisticsListTest : public ::testing::Test {
 protected:
  // The first audience has a constant-rate video and prerolls for both streams; the second has a
  // quality video and leaves its prerolls at the default of -1. In each the video is stream 0 and
  // the audio stream 1.
  DemoJobSettings TwoAudiences() {
    DemoJobSettings settings;
    settings.audiences.push_back({"Broadband", 300000, {Video(25, 3.0), Audio(32000, 2.5)}});
    settings.audiences.push_back({"Dial-up", 56000, {QualityVideo(15, 75), Audio(16000)}});
    return settings;
  }

  testsupport::StagedEncoderSdk sdk_;
};

TEST_F(StatisticsListTest, IsBuiltWithEmptyBagsForTheStreamsTheJobEncodes) {
  const struct {
    bool disableVideo, disableAudio;
  } cases[] = {{false, false}, {true, false}, {false, true}};
  for (const auto& c : cases) {
    DemoJobSettings settings = TwoAudiences();
    settings.disableVideo = c.disableVideo;
    settings.disableAudio = c.disableAudio;
    JobRecord job = MakeJob(sdk_, settings);
    job.statistics.resize(5);  // what an earlier build left goes
    ASSERT_EQ(BuildStatisticsList(job, sdk_.Factory()), S_OK);
    ASSERT_EQ(job.statistics.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      for (const char* period : {"current", "lifetime"}) {
        EXPECT_EQ(Bag(job, i, "video", period).IsSet(), !c.disableVideo) << i << period;
        EXPECT_EQ(Bag(job, i, "audio", period).IsSet(), !c.disableAudio) << i << period;
        // A disabled stream has no bag at all, so the count is checked only where there is one.
        if (auto bag = Bag(job, i, "video", period); bag.IsSet()) {
          EXPECT_EQ(bag->GetCount(), 0u);
        }
      }
    }
  }
  JobRecord none = MakeJob(sdk_, DemoJobSettings());
  EXPECT_EQ(BuildStatisticsList(none, sdk_.Factory()), S_OK);
  EXPECT_TRUE(none.statistics.empty());
  EXPECT_EQ(BuildStatisticsList(none, nullptr), S_OK) << "no audiences: nothing to make";
  JobRecord two = MakeJob(sdk_, TwoAudiences());
  // With audiences but no factory the build fails, and it leaves the list empty and not partly
  // filled.
  EXPECT_EQ(BuildStatisticsList(two, nullptr), E_OUTOFMEMORY);
  EXPECT_TRUE(two.statistics.empty());
}

TEST_F(StatisticsListTest, ConfigurationFiguresComeFromTheAudiencesSettings) {
  JobRecord job = MakeJob(sdk_, TwoAudiences());
  // The build has to come first: the fill puts its figures into the bags that the build made.
  ASSERT_EQ(BuildStatisticsList(job, sdk_.Factory()), S_OK);
  ASSERT_EQ(FillConfigurationStatistics(job), S_OK);
  auto video = Bag(job, 0, "video", "lifetime");
  // 300000 for the audience less 32000 for its audio stream leaves 268000 for the video.
  EXPECT_TRUE(HasUInt(video.Get(), kStatBitrate, 268000)) << "the audience's rate less its audio";
  EXPECT_TRUE(HasDouble(video.Get(), kStatFps, 25.0));
  EXPECT_TRUE(HasDouble(video.Get(), kStatPreroll, 3.0));
  EXPECT_TRUE(Lacks(video.Get(), kStatQuality)) << "a constant-rate video has no quality figure";
  EXPECT_TRUE(HasUInt(Bag(job, 0, "audio", "lifetime").Get(), kStatBitrate, 32000));
  auto quality = Bag(job, 1, "video", "lifetime");
  EXPECT_TRUE(HasInt(quality.Get(), kStatQuality, 75));
  // This stream was made with the default preroll of -1, which gives no figure.
  EXPECT_TRUE(Lacks(quality.Get(), kStatPreroll));
  // The settings fill the lifetime bags; the current ones stay empty until there is a run.
  EXPECT_EQ(Bag(job, 0, "video", "current")->GetCount(), 0u);
}

TEST_F(StatisticsListTest, ConfigurationFillsOnlyTheStreamsThatCount) {
  // Audio-only input: no video figures, the audio stream of "audio-only".
  DemoJobSettings settings = TwoAudiences();
  settings.inputVideo = false;
  JobRecord job = MakeJob(sdk_, settings);
  ASSERT_EQ(BuildStatisticsList(job, sdk_.Factory()), S_OK);
  ASSERT_EQ(FillConfigurationStatistics(job), S_OK);
  // The video bag still exists, since the job does not disable video; it only gets no figures when
  // the input has none.
  EXPECT_EQ(Bag(job, 0, "video", "lifetime")->GetCount(), 0u);
  EXPECT_TRUE(HasUInt(Bag(job, 0, "audio", "lifetime").Get(), kStatBitrate, 32000));

  // An input that says nothing is taken to have both.
  settings = TwoAudiences();
  // Both flags off is not read as an input without streams: the figures of both audiences' videos
  // are expected below.
  settings.inputVideo = settings.inputAudio = false;
  job = MakeJob(sdk_, settings);
  ASSERT_EQ(BuildStatisticsList(job, sdk_.Factory()), S_OK);
  ASSERT_EQ(FillConfigurationStatistics(job), S_OK);
  EXPECT_TRUE(HasDouble(Bag(job, 0, "video", "lifetime").Get(), kStatFps, 25.0));
  EXPECT_TRUE(HasInt(Bag(job, 1, "video", "lifetime").Get(), kStatQuality, 75));
}

TEST_F(StatisticsListTest, AListShorterOrLongerThanTheAudiencesIsReadNoFurtherThanEither) {
  JobRecord job = MakeJob(sdk_, TwoAudiences());
  ASSERT_EQ(BuildStatisticsList(job, sdk_.Factory()), S_OK);
  // The copy keeps references to both entries, so the second one survives the resize and can be
  // put back.
  const auto kept = job.statistics;
  // One entry for two audiences: the fill has to stop at the end of the list.
  job.statistics.resize(1);
  EXPECT_EQ(FillConfigurationStatistics(job), S_OK);
  EXPECT_TRUE(HasUInt(Bag(job, 0, "audio", "lifetime").Get(), kStatBitrate, 32000));
  job.statistics = kept;
  job.statistics.push_back(kept[0]);  // a third entry with no audience
  EXPECT_EQ(FillConfigurationStatistics(job), S_OK);
  // The job has audiences 0 and 1 only, so index 2 gives an unset pointer, which is what the fill
  // meets at the third entry.
  EXPECT_EQ(JobAudience(job, 2).IsSet(), false);
}

TEST_F(StatisticsListTest, StreamsGiveMovingFiguresWhileEncodingAndKeepTheirLifetimeAfter) {
  DemoJobSettings settings;
  settings.audiences.push_back({"Broadband", 300000, {Video(25, 3.0), Audio(32000, 2.5)}});
  JobRecord job = MakeJob(sdk_, settings);
  InterfacePtr<IKVMediaProfile> profile;
  InterfacePtr<IKVAudienceCollection> audiences;
  InterfacePtr<IKVAudience> audience;
  InterfacePtr<ITypedPropertyBag> videoStream, audioStream;
  // The way to a stream goes from the job's first media profile to its audiences, then to the
  // audience and its streams, numbered in the order of the settings: 0 is the video, 1 the audio.
  ASSERT_EQ(job.sdkJob->GetMediaProfile(0, profile.Receive()), S_OK);
  ASSERT_EQ(profile->GetAudiences(audiences.Receive()), S_OK);
  ASSERT_EQ(audiences->GetAudience(0, audience.Receive()), S_OK);
  ASSERT_EQ(audience->GetStream(0, videoStream.Receive()), S_OK);
  ASSERT_EQ(audience->GetStream(1, audioStream.Receive()), S_OK);
  // The statistics are a second interface of the stream object itself, so the figures read later
  // belong to the streams this job encodes.
  auto video = FaceOf<IKestrinStreamStatistics>(videoStream.Get());
  auto audio = FaceOf<IKestrinStreamStatistics>(audioStream.Get());
  ASSERT_TRUE(video.IsSet() && audio.IsSet());

  InterfacePtr<ITypedPropertyBag> current, lifetime;
  ASSERT_EQ(sdk_.Factory()->CreateInstance(IID_ITypedPropertyBag, reinterpret_cast<IUnknown**>(current.Receive())),
            S_OK);
  ASSERT_EQ(sdk_.Factory()->CreateInstance(IID_ITypedPropertyBag, reinterpret_cast<IUnknown**>(lifetime.Receive())),
            S_OK);
  // A failed fill must also leave the bag untouched, as the count below checks.
  EXPECT_EQ(video->FillCurrent(current.Get()), E_FAIL) << "no figures before a run";
  EXPECT_EQ(current->GetCount(), 0u);

  ASSERT_EQ(job.sdkJob->Encode(0), S_OK);  // five steps of 2 ms
  // The video's target is 300000 - 32000 = 268000, and 105 % of that is the 281400 expected below.
  ASSERT_EQ(video->FillCurrent(current.Get()), S_OK);
  ASSERT_EQ(video->FillLifetime(lifetime.Get()), S_OK);
  // The fifth step's share of the targets: 105 % of the rate, the full frame rate.
  EXPECT_TRUE(HasUInt(current.Get(), kStatBitrate, 281400));
  EXPECT_TRUE(HasDouble(current.Get(), kStatFps, 25.0));
  // Over the run: the lowest frame rate at the fourth step, 8 ms in.
  EXPECT_TRUE(HasDouble(lifetime.Get(), kStatMinimumFps, 25 * 0.88));
  // Four steps of 2 ms make 8, and 25 * 0.88 is 22 frames a second.
  EXPECT_TRUE(HasUInt(lifetime.Get(), kStatMinimumFpsTime, 8));
  EXPECT_TRUE(HasDouble(lifetime.Get(), kStatPreroll, 3.0));
  ULONG average = 0;
  ASSERT_EQ(lifetime->GetUInt32(kStatBitrate, &average), S_OK);
  // The lifetime rate covers the whole run, so it must differ from the last step's 281400; an
  // equal value would mean the current figure had been copied.
  EXPECT_NE(average, 281400u);

  InterfacePtr<ITypedPropertyBag> audioFigures;
  // A fresh bag, because a frame rate left in the video's bag would make the check for its absence
  // fail.
  ASSERT_EQ(sdk_.Factory()->CreateInstance(IID_ITypedPropertyBag, reinterpret_cast<IUnknown**>(audioFigures.Receive())),
            S_OK);
  ASSERT_EQ(audio->FillLifetime(audioFigures.Get()), S_OK);
  EXPECT_TRUE(HasDouble(audioFigures.Get(), kStatPreroll, 2.5));
  EXPECT_TRUE(Lacks(audioFigures.Get(), kStatFps)) << "audio has no frame rate";
}

}  // namespace
