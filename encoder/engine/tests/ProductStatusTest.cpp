// Status records of a run as the notification thread turns them into job
// texts and output states, on a job that encodes until it is stopped.
#include "ProductFixture.h"
#include "jobmodel/DestinationFace.h"

namespace {

// One job is kept encoding while the tests put status records into the product's sink by hand and
// read back what became of the job. Each record is posted, the notifications are flushed, and then
// the job's text or output states are compared. The long step leaves time to do this during the
// run. The journal shows the side effects, such as connecting the level meters.
class ProductStatus : public ProductTest {
 protected:
  // A job at the head of the queue that encodes until stopped.
  LONG StartLongJob(LONGLONG durationMs = 60000) {
    const LONG job = AddJob({.name = "long", .stepMs = 60000, .durationMs = durationMs});
    product_->StartEncoding(job);
    EXPECT_TRUE(WaitForState(job, kJobEncoding));
    // The run's own first records are handled before the test posts any, so they cannot overwrite
    // a text the test has just set.
    FlushNotifications();
    return job;
  }
  void Post(LONG code, LONG value, IUnknown* object = nullptr) {
    product_->StatusSink()->Post(code, &value, nullptr, object);
  }
  // Posts and waits until the record was handled.
  std::string PostAndRead(LONG job, LONG code, LONG value = 0) {
    Post(code, value);
    FlushNotifications();
    // Locked only after the flush, so the mutex is not held while the record is being handled. The
    // text is copied into the return value before the guard lets go.
    std::lock_guard<std::mutex> guard(product_->Queue().Mutex());
    return JobAt(job)->statusText;
  }
};

TEST_F(ProductStatus, ProgressReplacesTheFigureAfterTheLastDots) {
  const LONG job = StartLongJob();
  EXPECT_EQ(PostAndRead(job, kStatusProgress, 42), "Encoding...42%");
  EXPECT_EQ(PostAndRead(job, kStatusProgress, 43), "Encoding...43%");
  EXPECT_EQ(PostAndRead(job, kStatusFirstPass), "Analyzing (1st pass)");
  // A text without dots gets the figure appended, and the next record replaces just that figure:
  // "...42%" becomes "...7%". Both progress codes act alike, and a lower figure than the last is
  // accepted.
  EXPECT_EQ(PostAndRead(job, kStatusProgressOther, 42), "Analyzing (1st pass)...42%");
  EXPECT_EQ(PostAndRead(job, kStatusProgress, 7), "Analyzing (1st pass)...7%");
  EXPECT_EQ(PostAndRead(job, kStatusRunEnded), "");
  EXPECT_EQ(PostAndRead(job, 1, 55), "") << "code 1 is ignored";
}

TEST_F(ProductStatus, ProgressOfAnUnknownDurationLeavesTheText) {
  // A duration of -1 stands for unknown. Pass records still set the text then, but 42 percent adds
  // nothing to it.
  const LONG job = StartLongJob(-1);
  EXPECT_EQ(PostAndRead(job, kStatusFirstPass), "Analyzing (1st pass)");
  EXPECT_EQ(PostAndRead(job, kStatusProgress, 42), "Analyzing (1st pass)");
}

TEST_F(ProductStatus, SecondPassIsTakenOncePerRun) {
  const LONG job = StartLongJob();
  product_->SelectJobs({job});
  EXPECT_EQ(PostAndRead(job, kStatusSecondPass), "Encoding (2nd Pass)");
  EXPECT_EQ(JobAt(job)->secondPassReached, 1);
  EXPECT_EQ(heard_.Count("ConnectLevelMeters"), 1u);
  EXPECT_EQ(PostAndRead(job, kStatusRunEnded), "");
  // The end of the run emptied the text but left the flag set, so the repeated record neither
  // restores the text nor connects the meters again.
  EXPECT_EQ(PostAndRead(job, kStatusSecondPass), "") << "a second code 4 changes nothing";
  EXPECT_EQ(heard_.Count("ConnectLevelMeters"), 1u);
  // Code 2 clears the product's flag again.
  EXPECT_EQ(PostAndRead(job, kStatusFirstPass), "Analyzing (1st pass)");
  EXPECT_EQ(PostAndRead(job, kStatusSecondPass), "Encoding (2nd Pass)");
  EXPECT_EQ(PostAndRead(job, kStatusPassEnded), "");
  EXPECT_EQ(heard_.Count("ReleaseLevelMeters"), 1u);
}

TEST_F(ProductStatus, DestinationRecordsSetTheirOutputsState) {
  const LONG job = StartLongJob();
  std::vector<InterfacePtr<ITypedPropertyBag>> destinations;
  for (const char* file : {"a.kv", "b.kv"}) {
    auto settings = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
    settings->SetString("filename", file);
    InterfacePtr<IUnknown> made;
    ASSERT_EQ(sdk_.Factory()->CreateFromProperties(CLSID_KVDestination, settings.Get(), made.Receive(), 1, 0), S_OK);
    InterfacePtr<ITypedPropertyBag> destination;
    ASSERT_EQ(destination.QueryFrom(made.Get()), S_OK);
    // The order counts: a.kv becomes output 0 and b.kv output 1, and the records below are posted
    // for output 1.
    destinations.push_back(destination);
  }
  {
    std::lock_guard<std::mutex> guard(product_->Queue().Mutex());
    JobAt(job)->outputs = destinations;
    // One state for each destination, at the same index as in outputs. Both lists change under one
    // lock, so nobody who takes the mutex sees them differ in length.
    JobAt(job)->outputStates.assign(2, JobOutputState{});
  }
  struct Case {
    LONG code;
    LONG value;
    JobOutputState expected;
  };
  // The rows run in order on the same output. Opened and Done drop the posted value, so 5 and 9
  // both become 0, while the rows from Merging to State5 with other codes keep theirs. The ignored
  // code comes last and expects the {5, 6} its predecessor left.
  const Case cases[] = {
      {kStatusDestinationOpened, 5, {1, 0}},    {kStatusDestinationMerging, 50, {2, 50}},
      {kStatusDestinationDone, 9, {7, 0}},      {kStatusDestinationFailed, 3, {6, 3}},
      {kStatusDestinationState3, 4, {3, 4}},    {kStatusDestinationState4, 5, {4, 5}},
      {kStatusDestinationState5, 6, {5, 6}},    {kStatusDestinationIgnored, 9, {5, 6}},
  };
  for (const Case& c : cases) {
    Post(c.code, c.value, destinations[1].Get());
    FlushNotifications();
    std::lock_guard<std::mutex> guard(product_->Queue().Mutex());
    EXPECT_EQ(JobAt(job)->outputStates[1].state, c.expected.state) << "code " << c.code;
    EXPECT_EQ(JobAt(job)->outputStates[1].value, c.expected.value) << "code " << c.code;
    EXPECT_EQ(JobAt(job)->outputStates[0].state, 0) << "code " << c.code;
  }
  // A destination that is none of the job's outputs changes nothing.
  auto stranger = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
  Post(kStatusDestinationOpened, 0, stranger.Get());
  FlushNotifications();
  EXPECT_EQ(JobAt(job)->outputStates[0].state, 0);
  // Seven of the eight rows change a state; the ignored code and the stranger need not be
  // announced.
  EXPECT_GE(heard_.Count("Destinations"), 7u);
}

}  // namespace
