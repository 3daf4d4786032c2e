// What the product tells the statistics managers: the selection, the
// selected job's encoder job, and the start and end of its runs.
#include <algorithm>

#include "ProductFixture.h"
#include "kestrin/StatisticsManagerFaces.h"

namespace {

// Two recording managers write the calls they hear into the fixture's journal as lines of text,
// and the tests compare those lines in order. The fixture registers both with the product before a
// test body runs, so selecting, starting and stopping jobs leaves a trace. Statistics() picks that
// trace out of the journal and empties it, so each expectation covers only what came after the
// previous read. Interface methods the tests have no interest in return without a journal line.
class RecordingStatisticsWindow final : public RefObject<IKestrinStatisticsWindowManager> {
 public:
  explicit RecordingStatisticsWindow(Journal& journal) : journal_(journal) {}
  HRESULT STDMETHODCALLTYPE ShowWindow(BOOL) override { return S_OK; }
  BOOL STDMETHODCALLTYPE IsWindowShown() override { return FALSE; }
  BOOL STDMETHODCALLTYPE IsWindowVisible() override { return FALSE; }
  HRESULT STDMETHODCALLTYPE Closing() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE JobSelectionChanged(LONG count, JobRecord* job) override {
    journal_.Add("Window.JobSelectionChanged " + std::to_string(count) + (job ? " job" : " none"));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SingleJobShown(JobRecord*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SeveralJobsShown() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return S_OK; }

 private:
  Journal& journal_;
};

class RecordingVisualization final : public RefObject<IKestrinStatisticsVisualizationManager> {
 public:
  explicit RecordingVisualization(Journal& journal) : journal_(journal) {}
  HRESULT STDMETHODCALLTYPE SetStatisticsJob(JobRecord*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Start() override { return Heard("Start"); }
  HRESULT STDMETHODCALLTYPE Stop() override { return Heard("Stop"); }
  HRESULT STDMETHODCALLTYPE ResetListeners() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE AddListener(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveListeners(LONG_PTR) override { return S_OK; }
  // A null job is journalled under a text of its own, so a test that expects a real job fails when
  // the product hands over nothing.
  HRESULT STDMETHODCALLTYPE SetEncodingJob(IUnknown* job) override {
    return Heard(job ? "SetEncodingJob" : "SetEncodingJob(none)");
  }
  HRESULT STDMETHODCALLTYPE ReleaseEncodingJob() override { return Heard("ReleaseEncodingJob"); }
  HRESULT STDMETHODCALLTYPE Tick() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved12() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved13() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved14() override { return S_OK; }

 private:
  HRESULT Heard(const char* call) {
    journal_.Add(std::string("Visualization.") + call);
    return S_OK;
  }
  Journal& journal_;
};

class ProductStatistics : public ProductTest {
 protected:
  ProductStatistics() {
    auto window = MakeRef<IKestrinStatisticsWindowManager, RecordingStatisticsWindow>(heard_);
    auto visualization = MakeRef<IKestrinStatisticsVisualizationManager, RecordingVisualization>(heard_);
    // EXPECT and not ASSERT, because gtest's fatal assertions return from the function and do not
    // compile in a constructor.
    EXPECT_EQ(product_->RegisterManager(window.Get(), "StatisticsWindowManagerInterface"), S_OK);
    EXPECT_EQ(product_->RegisterManager(visualization.Get(), "StatisticsVisualizationManagerInterface"), S_OK);
  }
  // Returns the two managers' lines in the order heard and clears the whole journal, other entries
  // included. A later heard_.Count() therefore sees nothing from before this call.
  std::vector<std::string> Statistics() {
    std::vector<std::string> heard;
    for (const auto& entry : heard_.Entries()) {
      // rfind with position 0 can match only at the start, which makes it a prefix test. The
      // prefixes must stay the same as those the two recorders write.
      if (entry.rfind("Window.", 0) == 0 || entry.rfind("Visualization.", 0) == 0) heard.push_back(entry);
    }
    heard_.Clear();
    return heard;
  }
};

TEST_F(ProductStatistics, TheSelectionReachesBothManagers) {
  const LONG first = AddJob({.name = "first"});
  const LONG second = AddJob({.name = "second"});
  product_->SelectJobs({first});
  EXPECT_EQ(Statistics(),
            (std::vector<std::string>{"Window.JobSelectionChanged 1 job", "Visualization.SetEncodingJob"}));
  // With two jobs selected the window gets the count but no job, and the visualization hears
  // nothing. Neither job is encoding, so no Stop or ReleaseEncodingJob is expected either.
  product_->SelectJobs({first, second});
  EXPECT_EQ(Statistics(), (std::vector<std::string>{"Window.JobSelectionChanged 2 none"}));
  product_->SelectJobs({});
  EXPECT_EQ(Statistics(), (std::vector<std::string>{"Window.JobSelectionChanged 0 none"}));
}

// The job's final state shows before the worker posts the run's last
// notifications, so the test waits for the Stop rather than the state.
TEST_F(ProductStatistics, TheSelectedJobsRunStartsAndStopsTheStatistics) {
  const LONG job = AddJob({.name = "run"});
  product_->SelectJobs({job});
  // Throws away the lines of the selection, so that the last comparison holds the run alone.
  Statistics();
  ASSERT_EQ(product_->StartEncoding(job), S_OK);
  ASSERT_TRUE(WaitForRunEnd(job));
  EXPECT_TRUE(host_->PumpUntil([&] {
    // Looks at the entries without clearing them. Calling Statistics() here would empty the
    // journal on each try and lose the Start that is compared below.
    const auto entries = heard_.Entries();
    return std::find(entries.begin(), entries.end(), "Visualization.Stop") != entries.end();
  }));
  EXPECT_EQ(Statistics(), (std::vector<std::string>{"Visualization.Start", "Visualization.Stop"}));
}

TEST_F(ProductStatistics, LeavingAnEncodingJobStopsItsStatistics) {
  // The step of 60000 ms keeps this job encoding while the selection moves away and back.
  const LONG job = AddJob({.name = "long", .stepMs = 60000});
  const LONG other = AddJob({.name = "other"});
  product_->SelectJobs({job});
  ASSERT_EQ(product_->StartEncoding(job), S_OK);
  ASSERT_TRUE(WaitForState(job, kJobEncoding));
  // Lets the run's pending notifications arrive before the journal is emptied. A late Start would
  // otherwise turn up in the next expectation.
  FlushNotifications();
  Statistics();
  // The old job is stopped and released before the window hears of the new selection. No Start
  // follows for the other job, since it is not encoding.
  product_->SelectJobs({other});
  EXPECT_EQ(Statistics(), (std::vector<std::string>{"Visualization.Stop", "Visualization.ReleaseEncodingJob",
                                                    "Window.JobSelectionChanged 1 job",
                                                    "Visualization.SetEncodingJob"}));
  // Coming back to a job that is still encoding starts its statistics at once, although its run
  // began long before. The job left behind was idle, so it gets no Stop.
  product_->SelectJobs({job});
  EXPECT_EQ(Statistics(), (std::vector<std::string>{"Window.JobSelectionChanged 1 job", "Visualization.SetEncodingJob",
                                                    "Visualization.Start"}));
  // Ends the run here, as it would otherwise go on after the last check.
  product_->StopJob(job);
  ASSERT_TRUE(WaitForRunEnd(job));
}

}  // namespace
