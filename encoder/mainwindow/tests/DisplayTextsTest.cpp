// What the trays write for a job and an output: state texts, clock times and
// the output status column.
#include <gtest/gtest.h>

#include <ctime>

#include "StagedBroker.h"
#include "StagedEncoderSdk.h"
#include "jobmodel/DestinationFace.h"
#include "mainwindow/DisplayTexts.h"
#include "mainwindow/OutputTrayActor.h"

namespace {

// Seconds since 1970 of a local time today.
JobTime LocalTime(int hour, int minute, int second) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_s(&local, &now);
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // The daylight saving flag copied from the present moment may not fit the hour set above, so
  // mktime is told to work it out; otherwise the clock text could be an hour off on a day of
  // change.
  local.tm_isdst = -1;
  return static_cast<JobTime>(std::mktime(&local));
}

TEST(JobClockText, ShowsTwelveHourLocalTimesAndDashesForNone) {
  // Noon and midnight both show hour 12 and differ in PM and AM only; 23 becomes 11 PM. The hour
  // has no leading zero, while minutes and seconds keep two digits.
  EXPECT_EQ(JobClockText(LocalTime(12, 5, 9)), "12:05:09 PM");
  EXPECT_EQ(JobClockText(LocalTime(0, 5, 9)), "12:05:09 AM");
  EXPECT_EQ(JobClockText(LocalTime(23, 0, 0)), "11:00:00 PM");
  EXPECT_EQ(JobClockText(LocalTime(9, 30, 0)), "9:30:00 AM");
  EXPECT_EQ(JobClockText(kNoJobTime), "--");
}

TEST(JobStateText, NamesEveryStateAndKeepsTheCellForTheOthers) {
  // Encoding appears twice because a progress text, when there is one, replaces the plain state
  // name. State 7 and the numbers 0 and 11 give no text at all.
  const struct {
    LONG state;
    const char* progress;
    const char* text;  // null: the cell keeps its text
  } cases[] = {
      {kJobNew, "", "Not Ready"},     {kJobReady, "", "Ready"},         {kJobQueued, "", "Queued"},
      {kJobTimeQueued, "", "Time Queued"}, {kJobEncoding, "", "Encoding"}, {kJobEncoding, "Encoding...40%", "Encoding...40%"},
      {kJobPaused, "", "Paused"},     {kJobState7, "", nullptr},        {kJobStopped, "", "Stopped"},
      {kJobDone, "", "Done"},         {kJobError, "", "Error"},         {0, "", nullptr},
      {11, "", nullptr},
  };
  for (const auto& each : cases) {
    JobRecord job;
    job.state = each.state;
    job.statusText = each.progress;
    const auto text = JobStateText(job);
    SCOPED_TRACE(each.state);
    if (each.text) {
      // A missing text becomes "<kept>", so the comparison fails with a readable message.
      EXPECT_EQ(text.value_or("<kept>"), each.text);
    } else {
      EXPECT_FALSE(text.has_value());
    }
  }
}

TEST(OutputStatusText, FollowsTheOutputKindAndItsState) {
  testsupport::UseStagedBroker();
  testsupport::StagedEncoderSdk sdk;
  auto withPassword = sdk.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
  auto withoutPassword = sdk.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
  ASSERT_TRUE(withPassword.IsSet() && withoutPassword.IsSet());
  withPassword->SetString("password", "secret");
  withoutPassword->SetString("password", "");
  auto kept = sdk.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
  ASSERT_TRUE(kept.IsSet());
  // The full path is stored, but the status shows the file name alone.
  kept->SetString(kKeptOutputKey, "C:\\out\\news.kv.finished1A2B.kv");
  // The second number of a state depends on the first: with 2 it is the percentage merged, with 6
  // the error code. Two codes have texts of their own on a server output, and 5 gives the plain
  // error. The casts are needed because these hexadecimal values do not fit a LONG, which brace
  // initialisation would reject. A kept file is named with an error only, not once the output is
  // complete.
  const struct {
    ITypedPropertyBag* output;
    JobOutputState state;
    bool server;
    const char* text;
  } cases[] = {
      {withPassword.Get(), {0, 0}, false, " Ready"},
      {withoutPassword.Get(), {0, 0}, true, " No password entered"},
      {withPassword.Get(), {0, 0}, true, " Ready"},
      {withPassword.Get(), {1, 0}, false, " Writing..."},
      {withPassword.Get(), {1, 0}, true, "Initalized"},
      {withPassword.Get(), {2, 40}, false, " Merging... 40%"},
      {withPassword.Get(), {3, 0}, true, " Broadcasting..."},
      {withPassword.Get(), {3, 0}, false, ""},
      {withPassword.Get(), {6, static_cast<LONG>(0x80040044)}, true, " Connection Lost"},
      {withPassword.Get(), {6, static_cast<LONG>(0x800400CE)}, true, " Authentication Failure"},
      {withPassword.Get(), {6, 5}, false, " Error"},
      {kept.Get(), {6, 5}, false, " Error, finished file kept as news.kv.finished1A2B.kv"},
      {kept.Get(), {7, 0}, false, " Complete"},
      {withPassword.Get(), {7, 0}, false, " Complete"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.text);
    EXPECT_EQ(OutputStatusText(each.output, each.state, each.server, false), each.text);
  }
  // The last argument marks a duplicate destination and outranks the state: the same output in
  // state 7 reads " Complete" without it.
  EXPECT_EQ(OutputStatusText(withPassword.Get(), {7, 0}, false, true), " Duplicate File Destination");
}

}  // namespace
