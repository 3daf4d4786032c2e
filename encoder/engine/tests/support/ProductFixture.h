#pragma once
// A product of the engine on the test host: made and sited as the host
// does, with recording job views, and jobs of the SDK stand-in put into its
// job list directly.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "EngineHost.h"
#include "RecordingDoubles.h"
#include "StagedEncoderSdk.h"
#include "engine/KestrinProduct.h"
#include "logsystem/LogRecords.h"

struct JobSettings {
  const char* name = "Job";
  ULONG stepMs = 2;
  bool twoPass = false;
  LONGLONG durationMs = 60000;  // -1: unknown
  LONG failAtPercent = -1;
};

class ProductTest : public ::testing::Test {
 protected:
  ProductTest();
  ~ProductTest() override;

  // Adds a job; its index.
  LONG AddJob(const JobSettings& settings);
  JobRecord* JobAt(LONG index) { return product_->Job(index); }
  // Appends an audience to the job's profile: VBR or constant bit rate.
  void AddAudience(LONG index, bool vbr);
  LONG StateOf(LONG index) { return product_->Job(index)->state; }
  // Pumps until the job is in `state`.
  bool WaitForState(LONG index, LONG state);
  // Pumps until the job's run has ended (state 2, 9 or 10 with an end time)
  // and the queue has let the job go.
  bool WaitForRunEnd(LONG index);
  // Pumps until the job's status text starts with `prefix`.
  bool WaitForText(LONG index, const std::string& prefix);
  // Flushes the notification queue while this thread pumps.
  void FlushNotifications();
  // Releases the product (while pumping: its threads may wait for this one).
  void ReleaseProduct();
  // Starts the product with the host and locks it once, as its main window
  // does, so that its last unlock quits the host's loop. Stop it at the end.
  InterfacePtr<IProduct> StartLockedByItsWindow();
  // Kept log lines that start with `prefix`.
  size_t LogLines(const std::string& prefix);
  // Command-line options as the host hands them to the product.
  static InterfacePtr<IKSOPropertyList> Options(
      std::initializer_list<std::pair<const char*, const char*>> entries);

  testsupport::StagedEncoderSdk sdk_;
  InterfacePtr<IUnknown> hostRef_;
  EngineHost* host_;
  Journal& heard_;
  RecordingViews views_;
  InterfacePtr<IUnknown> productRef_;
  CKestrinProduct* product_ = nullptr;
};
