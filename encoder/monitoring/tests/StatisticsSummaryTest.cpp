// The statistics summary file against its format strings, byte for byte:
// header lines, rows of audio and video, audio only, minimums past a day,
// names and figures too long for their buffers, and a file that cannot be
// written.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "StatisticsJobs.h"
#include "TemporaryFolder.h"
#include "TestStage.h"
#include "core/util/MessageBoxSeam.h"
#include "jobmodel/StreamStatisticsFace.h"
#include "monitoring/StatisticsList.h"
#include "monitoring/StatisticsSummary.h"

using statstest::Audio;
using statstest::Bag;
using statstest::MakeJob;
using statstest::Video;

namespace {

// Feeds hand-made figures to the summary writers and compares the exact text that comes back. The
// fixture makes property bags through the staged SDK's factory. Some tests pass them straight to
// the row and minimum formatters; others nest them in a job's statistics entries, under "video" or
// "audio" and then "lifetime", for the file writer to find. Files go to a temporary folder and are
// read back, with the writer's result kept in the fixture for a separate check. Both header
// constants also serve the whole-file test, so a changed column shows up in two tests.
constexpr char kHeader1[] =
    "     Total  | Audio   | Video  | Avg  | Min               | Avg | Min               | Pre- |Audience Name";
constexpr char kHeader2[] =
    "     kbps   | kbps    | kbps   | FPS  | FPS               | QI  | QI                | roll |";

class StatisticsSummary : public ::testing::Test {
 protected:
  InterfacePtr<ITypedPropertyBag> NewBag() {
    InterfacePtr<ITypedPropertyBag> bag;
    EXPECT_EQ(sdk_.Factory()->CreateInstance(IID_ITypedPropertyBag, reinterpret_cast<IUnknown**>(bag.Receive())),
              S_OK);
    return bag;
  }
  // A video "lifetime" bag of a full run.
  InterfacePtr<ITypedPropertyBag> VideoFigures(ULONG minimumTimeMs) {
    // In the rows below, 268400 prints as 268 and 24.96 as 25.0, so the figures also exercise the
    // rounding of their columns.
    auto bag = NewBag();
    bag->SetUInt32(kStatBitrate, 268400);
    bag->SetDouble(kStatFps, 24.96);
    bag->SetDouble(kStatMinimumFps, 22.0);
    bag->SetUInt32(kStatMinimumFpsTime, minimumTimeMs);
    bag->SetInt32(kStatQuality, 73);
    bag->SetInt32(kStatMinimumQuality, 70);
    bag->SetUInt32(kStatMinimumQualityTime, 4000);
    bag->SetDouble(kStatPreroll, 3.0);
    return bag;
  }
  InterfacePtr<ITypedPropertyBag> AudioFigures(ULONG bitrate, double preroll) {
    auto bag = NewBag();
    bag->SetUInt32(kStatBitrate, bitrate);
    bag->SetDouble(kStatPreroll, preroll);
    return bag;
  }
  std::string Written(const JobRecord& job, const std::string& title, LONG total) {
    const std::string path = folder_.File("summary.txt");
    // Starts true so that the writer has to clear it. The flag is about the file alone: a row that
    // fails leaves it false and shows in last_ instead.
    bool fileFailed = true;
    last_ = WriteSummaryFile(path.c_str(), title, job, total, &fileFailed);
    EXPECT_FALSE(fileFailed);
    return testsupport::ReadWholeFile(path);
  }

  testsupport::StagedEncoderSdk sdk_;
  testsupport::TemporaryFolder folder_;
  // Starts as a failure so that a test reading it without calling Written first cannot pass as
  // S_OK.
  HRESULT last_ = E_UNEXPECTED;
};

TEST_F(StatisticsSummary, HeaderLinesFollowTheirFormats) {
  EXPECT_EQ(SummaryHeaderLine1(), kHeader1);
  EXPECT_EQ(SummaryHeaderLine2(), kHeader2);
}

TEST_F(StatisticsSummary, RowsOfEachKind) {
  // The total adds both streams: 268400 + 31600 = 300000, shown as 300. With audio alone, 31600 is
  // 32 in the total but 31.6 in its own column, and a preroll of 2.5 shows as 3.
  const struct {
    const char* what;
    bool video, audio;
    const char* row;
  } cases[] = {
      {"both", true, true,
       " ad: 300    | 31.6    | 268    | 25.0 | 22.0@00:00:08     | 73  | 70@00:00:04       | 3    |Broadband"},
      {"video only", true, false,
       " ad: 268    | n/a     | 268    | 25.0 | 22.0@00:00:08     | 73  | 70@00:00:04       | 3    |Broadband"},
      {"audio only", false, true,
       " ad: 32     | 31.6    | n/a    | n/a  | n/a               | n/a | n/a               | 3    |Broadband"},
  };
  for (const auto& c : cases) {
    std::string row;
    ASSERT_EQ(FormatSummaryRow("Broadband", c.video ? VideoFigures(8000).Get() : nullptr,
                               c.audio ? AudioFigures(31600, 2.5).Get() : nullptr, &row),
              S_OK)
        << c.what;
    EXPECT_EQ(row, c.row) << c.what;
  }
  // The old text proves that a failed call empties the row. The audio bag given here exists but
  // holds no figures, which counts as nothing to show.
  std::string row = "kept";
  EXPECT_EQ(FormatSummaryRow("Nothing", nullptr, NewBag().Get(), &row), E_FAIL);
  EXPECT_EQ(row, "");
}

TEST_F(StatisticsSummary, AMinimumPastADayShowsItsDays) {
  // One day, two hours, three minutes and four seconds.
  const ULONG ms = ((24 + 2) * 3600 + 3 * 60 + 4) * 1000;
  // The day field appears once a full day has passed and has three digits. The LONG overload
  // prints its value without a decimal, and 3599999 ms, one short of an hour, drops its odd
  // milliseconds.
  EXPECT_EQ(MinimumText(22.0, ms), "22.0@001:02:03:04");
  EXPECT_EQ(MinimumText(LONG{70}, ms), "70@001:02:03:04");
  EXPECT_EQ(MinimumText(22.0, 3599999), "22.0@00:59:59");
  std::string row;
  ASSERT_EQ(FormatSummaryRow("Long run", VideoFigures(ms).Get(), nullptr, &row), S_OK);
  EXPECT_NE(row.find("| 22.0@001:02:03:04 |"), std::string::npos) << row;
}

TEST_F(StatisticsSummary, ExtremeFiguresAndLongNamesAreCutToTheirBuffers) {
  // A minimum text has 19 characters and its end.
  const std::string huge = MinimumText(1e18, 0);
  EXPECT_EQ(huge.size(), kMinimumTextSize - 1);
  EXPECT_EQ(huge, std::string("1") + std::string(18, '0'));
  // The name is the last column, so an overlong one loses its own tail while the figures before it
  // survive. The cut row still returns S_OK.
  const std::string name(600, 'N');
  std::string row;
  ASSERT_EQ(FormatSummaryRow(name.c_str(), VideoFigures(0).Get(), AudioFigures(32000, 1.0).Get(), &row), S_OK);
  EXPECT_EQ(row.size(), kSummaryLineSize - 1);
  EXPECT_EQ(row.substr(0, 5), " ad: ");
  EXPECT_EQ(row.back(), 'N');
}

TEST_F(StatisticsSummary, TheFileHoldsTitleHeaderRowsAndTotalWithCrLf) {
  DemoJobSettings settings;
  settings.audiences.push_back({"Broadband", 300000, {Video(25), Audio(32000)}});
  settings.audiences.push_back({"Radio", 64000, {Audio(64000)}});
  JobRecord job = MakeJob(sdk_, settings);
  // Gives the job its statistics entries, which the lines below index by audience; it has to come
  // before them.
  ASSERT_EQ(BuildStatisticsList(job, sdk_.Factory()), S_OK);
  // Entry 0: video and audio lifetime bags of a run; entry 1: audio only.
  auto holder = NewBag();
  holder->SetBag("lifetime", VideoFigures(8000).Get());
  job.statistics[0]->SetBag("video", holder.Get());
  auto audio0 = NewBag();
  audio0->SetBag("lifetime", AudioFigures(31600, 2.5).Get());
  job.statistics[0]->SetBag("audio", audio0.Get());
  // Without a video bag this entry takes the audio-only form of the row.
  job.statistics[1]->Remove("video");
  auto audio1 = NewBag();
  audio1->SetBag("lifetime", AudioFigures(64000, 4.0).Get());
  job.statistics[1]->SetBag("audio", audio1.Get());

  const std::string expected =
      std::string("Summary Statistics - Demo job:\r\n\r\n") + kHeader1 + "\r\n" + kHeader2 + "\r\n" +
      " ad: 300    | 31.6    | 268    | 25.0 | 22.0@00:00:08     | 73  | 70@00:00:04       | 3    |Broadband\r\n" +
      " ad: 64     | 64.0    | n/a    | n/a  | n/a               | n/a | n/a               | 4    |Radio\r\n" +
      "\r\nTotal Bitrate = 364kbps\r\n";
  // The total is handed in by the caller, here 300 + 64 = 364.
  EXPECT_EQ(Written(job, "Summary Statistics - Demo job", 364), expected);
  EXPECT_EQ(last_, S_OK);
}

TEST_F(StatisticsSummary, EntriesAndAudiencesOutOfStepNeverReadPastEither) {
  DemoJobSettings settings;
  settings.audiences.push_back({"Broadband", 300000, {Video(25), Audio(32000)}});
  JobRecord job = MakeJob(sdk_, settings);
  // Two entries for one audience: the second is named "n/a".
  auto entry = NewBag();
  auto audio = NewBag();
  audio->SetBag("lifetime", AudioFigures(32000, 1.0).Get());
  entry->SetBag("audio", audio.Get());
  job.statistics = {entry, entry};
  const std::string text = Written(job, "T", 64);
  EXPECT_NE(text.find("|Broadband\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("|n/a\r\n"), std::string::npos) << text;

  // An entry that gives no row ends the rows after its line; no total
  // without audiences; the row's failure is the result.
  JobRecord none = MakeJob(sdk_, DemoJobSettings());
  none.statistics = {NewBag(), entry};
  // The lone line end belongs to the failed row; title and header lines are absent too. The second
  // entry would give a row, so its absence shows that writing stopped at the first.
  EXPECT_EQ(Written(none, "T", -1), "\r\n");
  EXPECT_EQ(last_, E_FAIL);
}

TEST_F(StatisticsSummary, AFileThatCannotBeWrittenIsNamedToTheUser) {
  JobRecord job = MakeJob(sdk_, DemoJobSettings());
  std::string shown;
  // Stands in for the real message box, which would block the test. The handler captures a local
  // by reference, so the previous one must be back before this test returns.
  const auto previous = SetMessageBoxHandler([&](HWND, const char* text, const char*, UINT) {
    shown = text;
    return IDOK;
  });
  // The folders in this path were not created, so the file cannot be opened.
  const std::string path = folder_.File("missing\\folder\\summary.txt");
  EXPECT_EQ(SaveSummaryFile(path.c_str(), "T", job, -1), E_FAIL);
  SetMessageBoxHandler(previous);
  EXPECT_NE(shown.find(path), std::string::npos) << shown;
}

}  // namespace
