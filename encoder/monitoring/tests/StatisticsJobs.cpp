/*
 * Builds stream descriptions, turns job settings into job records through the SDK's factory, and
 * looks up the statistics bags of a record's audiences.
 */
#include "StatisticsJobs.h"

#include <gtest/gtest.h>

#include "monitoring/StatisticsList.h"

namespace statstest {

DemoStream Video(double fps, double preroll) {
  DemoStream video;
  video.video = true;
  video.maxFrameRate = fps;
  video.preroll = preroll;
  return video;
}

DemoStream QualityVideo(double fps, ULONG quality) {
  DemoStream video = Video(fps);
  video.vbrQuality = true;
  video.quality = quality;
  return video;
}

DemoStream Audio(ULONG rate, double preroll) {
  DemoStream audio;
  audio.avgBitrate = rate;
  audio.preroll = preroll;
  return audio;
}

JobRecord MakeJob(const testsupport::StagedEncoderSdk& sdk, DemoJobSettings settings) {
  // `settings` is the function's own copy, so the caller's keeps its step.
  settings.stepMs = 2;
  JobRecord job;
  InterfacePtr<IKVJob> sdkJob;
  EXPECT_EQ(MakeDemoJob(sdk.Factory(), settings, sdkJob), S_OK);
  job.sdkJob = sdkJob;
  return job;
}

InterfacePtr<ITypedPropertyBag> Bag(const JobRecord& job, size_t index, const char* stream, const char* period) {
  // An index past the list gives an unset pointer, so a test can ask for any entry and check
  // IsSet.
  return index < job.statistics.size() ? StatisticsBag(job.statistics[index].Get(), stream, period)
                                       : InterfacePtr<ITypedPropertyBag>();
}

}  // namespace statstest
