/*
 * Sets up a job's input chain with level meters around the audio gain, and afterwards takes out
 * the meters and a gain entry that has no effect.
 */
#include "engine/AudioPrefilters.h"

#include "engine/JobMedia.h"
#include "engine/KestrinProduct.h"
#include "engine/PrefilterRecords.h"
#include "engine/PrefilterSettings.h"

void AudioPrefilters::PrepareAudioPrefilters(JobRecord* job) {
  if (!job || !job->sdkJob.IsSet()) return;
  auto chain = InputChainOf(*job);
  if (!chain.IsSet()) return;
  if (!AudioEnabled(job->sdkJob.Get())) {
    RemoveAllPrefilters(chain.Get(), kAudioGainName);
    RemoveAllPrefilters(chain.Get(), kLevelMeterName);
    return;
  }
  float gain = 0.0f;
  LONG enabled = 0;
  const bool gainRead = SUCCEEDED(ReadAudioGain(chain.Get(), &gain, &enabled));
  // A readable gain and exactly two meters mean the chain is already set up. When the gain cannot
  // be read, the rebuild runs with 0 and disabled, which leaves out the gain entry.
  if (gainRead && CountPrefilters(chain.Get(), kLevelMeterName) == 2) return;
  InterfacePtr<IKVJobFactory> factory;
  product_.GetJobFactory(factory.Receive());
  RebuildAudioPrefilters(factory.Get(), chain.Get(), gain, enabled);
}

void AudioPrefilters::FinishAudioPrefilters(JobRecord* job) {
  if (!job || !job->sdkJob.IsSet()) return;
  auto chain = InputChainOf(*job);
  if (!chain.IsSet()) return;
  RemoveAllPrefilters(chain.Get(), kLevelMeterName);
  float gain = 0.0f;
  LONG enabled = 0;
  // A limiter that does nothing is not kept in the job.
  if (SUCCEEDED(ReadAudioGain(chain.Get(), &gain, &enabled)) && gain == 0.0f && !enabled) {
    RemoveAllPrefilters(chain.Get(), kAudioGainName);
  }
}
