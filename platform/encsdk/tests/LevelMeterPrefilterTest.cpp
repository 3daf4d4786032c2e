// The level meter of a job's "qm-prefilter-levelmeter" prefilter through the
// stand-in's real DLL: found as "fdPrefilter", it measures a generated
// signal per channel, as many channels as the input of the job that runs.
#include <gtest/gtest.h>

#include <set>

#include "StagedEncoderSdk.h"
#include "encsdk/EncodeRunKeys.h"
#include "jobmodel/FilterChainFace.h"
#include "jobmodel/JobFace.h"
#include "jobmodel/LevelMeterFaces.h"

namespace {

// The fixture has the SDK factory build a prefilter from a property bag, then asks that prefilter
// for its inner meter by name. Two tests use the meter with no job running, one of them stepping
// it with Update and reading level and clip flag per channel after each step. The last puts the
// prefilter on a job's input and encodes, then looks only at the channel count.
class LevelMeterPrefilter : public ::testing::Test {
 protected:
  InterfacePtr<ITypedPropertyBag> Prefilter(const char* type) {
    auto settings = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
    settings->SetString("pluginType", type);
    InterfacePtr<IUnknown> made;
    InterfacePtr<ITypedPropertyBag> prefilter;
    // A failed creation leaves `prefilter` empty instead of failing the test, so callers check
    // IsSet where it matters.
    if (SUCCEEDED(sdk_.Factory()->CreateFromProperties(CLSID_KVPrefilter, settings.Get(), made.Receive(), 1, 0))) {
      prefilter.QueryFrom(made.Get());
    }
    return prefilter;
  }
  // The "fdPrefilter" the prefilter object names.
  static InterfacePtr<IKestrinLevelMeterPrefilter> Meter(ITypedPropertyBag* prefilter) {
    InterfacePtr<IKestrinPrefilterObject> object;
    InterfacePtr<IKestrinObjectByName> named;
    InterfacePtr<IUnknown> inner;
    InterfacePtr<IKestrinLevelMeterPrefilter> meter;
    // Each query needs the pointer the one before it filled, so the && chain stops at the first
    // failure and the caller gets an empty meter.
    if (SUCCEEDED(object.QueryFrom(prefilter)) && SUCCEEDED(named.QueryFrom(object.Get())) &&
        SUCCEEDED(named->GetObjectByName("fdPrefilter", inner.Receive()))) {
      meter.QueryFrom(inner.Get());
    }
    return meter;
  }

  testsupport::StagedEncoderSdk sdk_;
};

TEST_F(LevelMeterPrefilter, OnlyALevelMeterHasARunningMeter) {
  auto levels = Prefilter("levelMeterPrefilter");
  ASSERT_TRUE(levels.IsSet());
  EXPECT_TRUE(Meter(levels.Get()).IsSet());
  EXPECT_FALSE(Meter(Prefilter("audioGainPrefilter").Get()).IsSet());
  InterfacePtr<IKestrinObjectByName> named;
  InterfacePtr<IUnknown> inner;
  ASSERT_EQ(named.QueryFrom(levels.Get()), S_OK);
  // An unknown name gives E_FAIL, while a null out pointer gives E_POINTER even with the right
  // name.
  EXPECT_EQ(named->GetObjectByName("fdPostfilter", inner.Receive()), E_FAIL);
  EXPECT_EQ(named->GetObjectByName("fdPrefilter", nullptr), E_POINTER);
  // Both temporaries live until the comparison is done, so a second meter could not pass by
  // reusing the first one's address.
  EXPECT_EQ(Meter(levels.Get()).Get(), Meter(levels.Get()).Get()) << "one meter per prefilter";
}

TEST_F(LevelMeterPrefilter, TheSignalMovesTouches0dBFallsSilentAndClipsUntilCleared) {
  auto meter = Meter(Prefilter("levelMeterPrefilter").Get());
  ASSERT_TRUE(meter.IsSet());
  ASSERT_EQ(meter->GetChannelCount(), 2);
  std::set<float> levels[2];
  bool clipped = false;
  for (int update = 0; update < 240; ++update) {
    ASSERT_EQ(meter->Update(), S_OK);
    for (LONG channel = 0; channel < 2; ++channel) {
      const float level = meter->GetLevel(channel);
      EXPECT_TRUE(level == -1000.0f || (level >= -31.0f && level <= 0.0f)) << level;
      // The set drops repeats, so its size counts distinct levels and the counts below can only be
      // 0 or 1.
      levels[channel].insert(level);
      if (meter->GetClip(channel)) {
        clipped = true;
        EXPECT_EQ(meter->ClearClip(channel), S_OK);
        // No Update comes between clearing and reading, so the flag has to drop at once.
        EXPECT_EQ(meter->GetClip(channel), 0);
      }
    }
  }
  for (const auto& seen : levels) {
    EXPECT_GT(seen.size(), 20u) << "the level moves";
    EXPECT_EQ(seen.count(0.0f), 1u) << "exactly 0 dB now and then";
    EXPECT_EQ(seen.count(-1000.0f), 1u) << "silence now and then";
  }
  EXPECT_TRUE(clipped);
  // Channels 0 and 1 exist. Outside them a level reads as silence and a clip as 0, but clearing is
  // an error.
  EXPECT_EQ(meter->GetLevel(2), -1000.0f);
  EXPECT_EQ(meter->GetClip(-1), 0);
  EXPECT_EQ(meter->ClearClip(2), E_INVALIDARG);
}

TEST_F(LevelMeterPrefilter, ARunMetersAsManyChannelsAsTheInputHas) {
  for (ULONG channels : {1u, 2u}) {
    auto job = sdk_.Create<IKVJob>(CLSID_KVJob);
    job->SetUInt32(kEncodeStepKey, 1);
    auto settings = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
    InterfacePtr<IUnknown> made;
    InterfacePtr<IKVFilterChain> input;
    ASSERT_EQ(sdk_.Factory()->CreateFromProperties(CLSID_KVInput, settings.Get(), made.Receive(), 1, 0), S_OK);
    ASSERT_EQ(input.QueryFrom(made.Get()), S_OK);
    // A meter outside a run reports 2 channels, as the test above shows, so the pass with 1 proves
    // that the count comes from the input.
    input->SetUInt32("audioChannels", channels);
    auto levels = Prefilter("levelMeterPrefilter");
    input->AppendFilter(levels.Get());
    job->SetInput(input.Get());
    job->Encode(0);
    EXPECT_EQ(Meter(levels.Get())->GetChannelCount(), static_cast<LONG>(channels));
  }
}

}  // namespace
