// What the product tells the audio visualisation manager: the main
// window's meter switches (taps 0 and 1) and the selected job's level
// meters, its first level-meter prefilter as tap 0 and the next as tap 1.
#include <algorithm>

#include "ProductFixture.h"
#include "RecordingMeters.h"
#include "engine/JobViews.h"
#include "engine/PrefilterRecords.h"

namespace {

// Each test drives the product, or a JobViews on it, and compares what a recording manager heard
// with an exact, ordered list. The fixture registers that manager before the test body runs, and
// its calls land in heard_, which the tests clear between phases so that a list covers one phase
// only. The first test flips the switches directly, the second connects a filter chain built by
// hand, and the third runs whole jobs and looks at the output tap alone.
class ProductAudioMeters : public ProductTest {
 protected:
  ProductAudioMeters() {
    meters_ = MakeRef<IKestrinAudioVisualizationManager, RecordingMeters>(heard_);
    EXPECT_EQ(product_->RegisterManager(meters_.Get(), "AudioVisualizationManagerInterface"), S_OK);
  }
  // The cast holds only because the constructor fills meters_ with a RecordingMeters; another
  // implementation put there would break it.
  RecordingMeters& Meters() { return *static_cast<RecordingMeters*>(meters_.Get()); }
  // Appends a prefilter of the type to the chain; the object.
  InterfacePtr<ITypedPropertyBag> Append(IKVFilterChain* chain, const char* type) {
    auto record = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
    record->SetString("pluginType", type);
    EXPECT_EQ(AppendPrefilter(sdk_.Factory(), chain, record.Get()), S_OK);
    InterfacePtr<ITypedPropertyBag> made;
    // The new filter is read back from the end of the chain: after the third append the count is 3
    // and index 2 is fetched. Callers need this object rather than the record, because they
    // compare its address with the registered one.
    chain->GetFilter(chain->GetFilterCount() - 1, made.Receive());
    return made;
  }

  InterfacePtr<IKestrinAudioVisualizationManager> meters_;
};

TEST_F(ProductAudioMeters, TheMeterSwitchesAreTheTapsOfTheManager) {
  EXPECT_EQ(product_->SetAudioMonitor(0), S_OK);
  EXPECT_EQ(product_->ForwardAudioVisualization0(), 0);
  EXPECT_EQ(product_->SetAudioMonitor(1), S_OK);
  EXPECT_EQ(product_->ForwardAudioVisualization0(), 1);
  EXPECT_EQ(product_->SetAudioMonitorForPass(1), S_OK);
  EXPECT_EQ(product_->ForwardAudioVisualization1(), 1);
  EXPECT_EQ(product_->SetAudioMonitorForPass(0), S_OK);
  EXPECT_EQ(product_->ForwardAudioVisualization1(), 0);
  EXPECT_EQ(heard_.Entries(), (std::vector<std::string>{"Meters.DisableTap 0", "Meters.EnableTap 0",
                                                        "Meters.EnableTap 1", "Meters.DisableTap 1"}));
  // Tap 0 was left on, and meters_ keeps the recorder alive, so the 0 read back and the empty log
  // come from the unregistering alone.
  product_->UnregisterManager("AudioVisualizationManagerInterface");
  heard_.Clear();
  EXPECT_EQ(product_->SetAudioMonitor(1), S_OK);
  EXPECT_EQ(product_->ForwardAudioVisualization0(), 0) << "no manager";
  EXPECT_TRUE(heard_.Entries().empty());
}

TEST_F(ProductAudioMeters, TheSelectedJobsMetersAreItsLevelMeterPrefiltersInChainOrder) {
  const LONG index = AddJob({});
  JobRecord* job = JobAt(index);
  auto settings = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
  InterfacePtr<IUnknown> made;
  InterfacePtr<IKVFilterChain> chain;
  ASSERT_EQ(sdk_.Factory()->CreateFromProperties(CLSID_KVInput, settings.Get(), made.Receive(), 1, 0), S_OK);
  ASSERT_EQ(chain.QueryFrom(made.Get()), S_OK);
  chain->SetUInt32("audioChannels", 1);
  // Gain filters at chain indexes 0 and 2 put the meters at 1 and 3, so a tap number taken from
  // the chain index would fail: index 1 must become tap 0, and index 3 tap 1.
  Append(chain.Get(), "audioGainPrefilter");
  auto pre = Append(chain.Get(), "levelMeterPrefilter");
  Append(chain.Get(), "audioGainPrefilter");
  auto post = Append(chain.Get(), "levelMeterPrefilter");
  job->sdkJob->SetInput(chain.Get());

  JobViews views(*product_);
  views.ConnectLevelMeters(job);
  EXPECT_TRUE(views.ShowsLevelMetersOf(job));
  EXPECT_EQ(Meters().registered[0], static_cast<IUnknown*>(pre.Get()));
  EXPECT_EQ(Meters().registered[1], static_cast<IUnknown*>(post.Get()));
  // Connecting first stops and clears both taps, even with nothing connected before; Start comes
  // last, after the channel count.
  EXPECT_EQ(heard_.Entries(),
            (std::vector<std::string>{"Meters.Stop", "Meters.UnregisterLevelPrefilter 0",
                                      "Meters.UnregisterLevelPrefilter 1", "Meters.RegisterLevelPrefilter 0",
                                      "Meters.RegisterLevelPrefilter 1", "Meters.SetChannelCount 1", "Meters.Start"}));
  heard_.Clear();
  views.ReleaseLevelMeters();
  EXPECT_FALSE(views.ShowsLevelMetersOf(job));
  EXPECT_EQ(heard_.Entries(), (std::vector<std::string>{"Meters.Stop", "Meters.UnregisterLevelPrefilter 0",
                                                        "Meters.UnregisterLevelPrefilter 1"}));
  heard_.Clear();
  views.ConnectLevelMeters(nullptr);
  EXPECT_EQ(heard_.Entries().back(), "Meters.ShowStereoLabels") << "no job: stereo labels";
}

// A two-pass run of the selected job switches the output meters off for its
// first pass and back on (as "ShowOutputAudio" says) for the second one,
// or after a first pass that was stopped.
TEST_F(ProductAudioMeters, ATwoPassRunSwitchesTheOutputMetersPerPass) {
  InterfacePtr<RecordingPreferences> preferences(new RecordingPreferences(heard_));
  preferences->showOutputAudio = TRUE;
  product_->UseServices(sdk_.Factory(), preferences.Get());
  // The cast gives both list elements one type, without which the loop's list would not compile.
  for (const char* stopAt : {static_cast<const char*>(nullptr), "Analyzing (1st pass)"}) {
    SCOPED_TRACE(stopAt ? stopAt : "whole run");
    // The longer steps keep the first pass running long enough for its text to be seen and the job
    // stopped within it.
    const LONG job = AddJob({.name = "TwoPass", .stepMs = stopAt ? 40u : 2u, .twoPass = true});
    product_->SelectJobs(std::vector<LONG>{job});
    // Cleared after the selection, so that tap calls made by selecting are not counted as the
    // run's.
    heard_.Clear();
    product_->StartEncoding(job);
    if (stopAt) {
      ASSERT_TRUE(WaitForText(job, stopAt));
      product_->StopJob(job);
    }
    ASSERT_TRUE(WaitForRunEnd(job));
    FlushNotifications();
    std::vector<std::string> outputTap;
    for (const std::string& entry : heard_.Entries()) {
      if (entry == "Meters.EnableTap 1" || entry == "Meters.DisableTap 1") outputTap.push_back(entry);
    }
    EXPECT_EQ(outputTap, (std::vector<std::string>{"Meters.DisableTap 1", "Meters.EnableTap 1"}));
  }
}

}  // namespace
