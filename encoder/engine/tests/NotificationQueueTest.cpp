// The notification queue on its own: order, copies, shutdown and sources.
#include <gtest/gtest.h>

#include <thread>

#include "StagedEncoderSdk.h"
#include "encsdk/EncodeRunKeys.h"
#include "engine/NotificationQueue.h"
#include "jobmodel/JobFace.h"

namespace {

TEST(NotificationQueue, FlushReturnsAtOnceWhenEmpty) {
  auto queue = NotificationQueue::Create();
  // Nothing reads this queue, so a Flush that waited for a reader would hang the test.
  EXPECT_EQ(queue->Flush(), S_OK);
}

TEST(NotificationQueue, RecordsComeInOrderAndStayUntilPopped) {
  auto queue = NotificationQueue::Create();
  InterfacePtr<IStatusSink> sink;
  ASSERT_EQ(sink.QueryFrom(queue.Get()), S_OK);
  LONG value = 42;
  {
    std::string text = "first";
    sink->Post(6, &value, text.c_str(), sink.Get());
    text = "changed";  // the queue keeps its own copy
  }
  // Null pointers are allowed: the record then has its value and text flags off and no object.
  sink->Post(3, nullptr, nullptr, nullptr);
  StatusRecord record;
  ASSERT_EQ(queue->WaitNext(&record), S_OK);
  EXPECT_EQ(record.code, 6);
  EXPECT_TRUE(record.hasValue);
  EXPECT_EQ(record.value, 42);
  EXPECT_EQ(record.text, "first");
  EXPECT_EQ(record.object.Get(), static_cast<IUnknown*>(sink.Get()));
  ASSERT_EQ(queue->PopHead(), S_OK);
  // The same record is filled again, so WaitNext must also clear the value, text and object left
  // from the first one.
  ASSERT_EQ(queue->WaitNext(&record), S_OK);
  EXPECT_EQ(record.code, 3);
  EXPECT_FALSE(record.hasValue);
  EXPECT_FALSE(record.hasText);
  EXPECT_FALSE(record.object.IsSet());
  EXPECT_EQ(queue->PopHead(), S_OK);
  EXPECT_EQ(queue->PopHead(), E_FAIL);
}

TEST(NotificationQueue, ShutdownWakesTheReaderAndDropsWhatComesLater) {
  auto queue = NotificationQueue::Create();
  HRESULT waited = S_OK;
  std::thread reader([&] {
    StatusRecord record;
    waited = queue->WaitNext(&record);
  });
  // The reader may or may not have reached WaitNext by now. Both orders must end in E_FAIL, so no
  // wait is needed before the shutdown.
  queue->Shutdown();
  // The join comes before waited is read, since the reader thread writes it.
  reader.join();
  EXPECT_EQ(waited, E_FAIL);
  InterfacePtr<IStatusSink> sink;
  ASSERT_EQ(sink.QueryFrom(queue.Get()), S_OK);
  sink->Post(6, nullptr, nullptr, nullptr);
  StatusRecord record;
  EXPECT_EQ(queue->WaitNext(&record), E_FAIL);
  EXPECT_EQ(queue->PopHead(), E_FAIL);
}

TEST(NotificationQueue, AttachedSourcesPostTheirRunsUntilRemoved) {
  testsupport::StagedEncoderSdk sdk;
  auto job = sdk.Create<IKVJob>(CLSID_KVJob);
  job->SetUInt32(kEncodeStepKey, 1);
  InterfacePtr<IUnknown> made;
  ASSERT_EQ(job->GetEventSource(made.Receive()), S_OK);
  InterfacePtr<IStatusEventSource> source;
  ASSERT_EQ(source.QueryFrom(made.Get()), S_OK);
  auto queue = NotificationQueue::Create();
  ASSERT_EQ(queue->AddSource(source.Get()), S_OK);
  ASSERT_EQ(job->Encode(1), S_OK);
  StatusRecord record;
  ASSERT_EQ(queue->WaitNext(&record), S_OK);
  EXPECT_EQ(record.code, kStatusRunStarted);
  // The queue is emptied until PopHead fails, so that its failure after the second run proves that
  // nothing new was posted.
  while (queue->PopHead() == S_OK) {
  }
  EXPECT_EQ(queue->RemoveSource(source.Get()), S_OK);
  // A source that is no longer attached is refused, so a second removal fails.
  EXPECT_EQ(queue->RemoveSource(source.Get()), E_FAIL);
  ASSERT_EQ(job->Encode(1), S_OK);
  EXPECT_EQ(queue->PopHead(), E_FAIL) << "a removed source posts nothing";
  queue->Shutdown();
}

}  // namespace
