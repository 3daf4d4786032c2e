// The log receiver: its bounded store and filters alone, then as the encoder
// runs it, fed by the log-system stand-in from many threads into a real grid
// whose cells show the messages through a text channel.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <functional>
#include <thread>
#include <vector>

#include "HostedReceiver.h"
#include "LogLevels.h"
#include "TestStage.h"
#include "TemporaryFolder.h"
#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "core/dll/DllAccessPath.h"
#include "core/text/SystemText.h"
#include "core/text/TextFunctions.h"
#include "interfaces/GridClasses.h"
#include "interfaces/ServiceRegistry.h"
#include "monitoring/DispatchWindowOpener.h"
#include "monitoring/LogFilter.h"
#include "monitoring/LogRecordStore.h"
#include "product/Host.h"

namespace {

using loglevels::kWarning;
using loglevels::kError;

LogRecord Record(const std::string& text, unsigned long level = kWarning) {
  return MakeLogRecord("Morvane", level, 9, "Encoder UI", 1700000000, text.c_str(), "");
}

// Keeps a place for a row whose record has left the store, so the result has one entry per row and
// shows where the stale ones lie.
std::vector<std::string> RowTexts(LogRecordStore& store) {
  std::vector<std::string> texts;
  for (long row = 0; row < store.Rows(); ++row) {
    const LogRecord* record = store.RecordOfRow(row);
    texts.push_back(record ? record->text : "<stale>");
  }
  return texts;
}

TEST(LogRecordStore, AFourthRecordInAStoreOfThreeTakesTheTopRowAwayBeforeTheNewOneComes) {
  LogRecordStore store;
  store.SetCapacity(3);
  for (const char* text : {"1", "2", "3"}) {
    // A row takes three steps: Add keeps the record, ShowNewest gives it a pending row, and
    // ShowNextPending turns the oldest pending row into a shown one, as the grid does in a flush.
    store.Add(Record(text));
    store.ShowNewest();
    store.ShowNextPending();
  }
  // The store holds three, so record "1" leaves, but its row has been shown and stays as a stale
  // one. That makes four rows: three shown, the first of them stale, and one pending.
  store.Add(Record("4"));
  store.ShowNewest();
  EXPECT_EQ(RowTexts(store), (std::vector<std::string>{"<stale>", "2", "3", "4"}));
  EXPECT_EQ(store.ShownRows(), 3);
  EXPECT_EQ(store.PendingRows(), 1);
  // The GUI first drops the stale top row, then shows the new one at the bottom.
  EXPECT_EQ(store.RemoveStaleRows(), 1);
  // With the stale row gone, "2" and "3" are rows 0 and 1, so the new one is shown as row 2.
  EXPECT_EQ(store.ShowNextPending(), 2);
  EXPECT_EQ(RowTexts(store), (std::vector<std::string>{"2", "3", "4"}));
}

TEST(LogRecordStore, AFloodBetweenTwoFlushesStaysWithinTheStoreAndKeepsTheNewest) {
  LogRecordStore store;
  store.SetCapacity(5);
  for (int i = 0; i < 3; ++i) {
    store.Add(Record(std::to_string(i)));
    store.ShowNewest();
    store.ShowNextPending();
  }
  // Nothing is flushed in this loop. By record 7 the shown rows of 0, 1 and 2 are all stale and 3
  // to 7 are pending, which is the limit of 5 + 3 rows. From record 8 on, the record that leaves
  // has a pending row, which leaves with it, so the count stays at eight.
  for (int i = 3; i < 1000; ++i) {
    store.Add(Record(std::to_string(i)));
    store.ShowNewest();
    ASSERT_LE(store.Records(), 5);
    // Pending rows always have their record; only shown rows go stale.
    ASSERT_LE(store.StaleRows(), store.ShownRows());
    ASSERT_LE(store.Rows(), 5 + store.ShownRows());
  }
  store.RemoveStaleRows();
  // A negative result means that no row is pending any more.
  while (store.ShowNextPending() >= 0) {
  }
  EXPECT_EQ(RowTexts(store), (std::vector<std::string>{"995", "996", "997", "998", "999"}));
}

TEST(LogRecordStore, TheCapacityIsKeptWithinOneAndAHundredThousand) {
  LogRecordStore store;
  for (const auto& [asked, kept] : std::vector<std::pair<long, long>>{
           {0, 1}, {-5, 1}, {1, 1}, {1000, 1000}, {100000, 100000}, {100001, 100000}}) {
    store.SetCapacity(asked);
    EXPECT_EQ(store.Capacity(), kept) << asked;
  }
  // Kept as a capacity of one. The row of "a" was still pending when "b" pushed its record out, so
  // it vanishes and leaves no stale row.
  store.SetCapacity(0);
  store.Add(Record("a"));
  store.ShowNewest();
  store.Add(Record("b"));
  store.ShowNewest();
  EXPECT_EQ(RowTexts(store), (std::vector<std::string>{"b"}));
}

// 2,000 messages of 200,000 characters took the receiver to 800 MB: each
// kept whole, and again in its row.
TEST(LogRecordStore, TextsAreCutToWhatACellShowsAndTheStoreKeepsWithinItsBytes) {
  const std::string longText = "head " + std::string(200000, 'x');
  const LogRecord record = MakeLogRecord(longText.c_str(), kWarning, 9, longText.c_str(), 0, longText.c_str(),
                                         longText.c_str());
  // Each of the four texts is cut on its own, so one long field does not shorten the others.
  for (const std::string* text : {&record.source, &record.area, &record.text, &record.job}) {
    EXPECT_EQ(*text, longText.substr(0, kMaxSystemTextLength));
  }

  LogRecordStore store;
  store.SetCapacity(LogRecordStore::kMaximumCapacity);
  // Twice as many records as the byte limit has room for, so about half of them must leave again,
  // although the capacity by count is at its maximum.
  const long records = static_cast<long>(LogRecordStore::kMaximumTextBytes / TextBytes(record)) * 2;
  for (long i = 0; i < records; ++i) {
    LogRecord copy = record;
    // The number replaces as many characters as it has digits, so every copy keeps the length of
    // `record` and the count above holds.
    copy.text = std::to_string(i) + copy.text.substr(std::to_string(i).size());
    store.Add(std::move(copy));
    store.ShowNewest();
    // Showing only every third round leaves shown and pending rows side by side, so records leave
    // from under both kinds while the limits are checked.
    if (i % 3 == 0) store.ShowNextPending();
    ASSERT_LE(store.Bytes(), LogRecordStore::kMaximumTextBytes);
    ASSERT_LE(store.StaleRows(), store.ShownRows());
  }
  // These two bounds let the store keep as many records as fit, records / 2, or one fewer.
  EXPECT_LT(store.Records(), records / 2 + 1);
  EXPECT_GT(store.Records(), records / 2 - 2);
  store.RemoveStaleRows();
  while (store.ShowNextPending() >= 0) {
  }
  ASSERT_NE(store.RecordOfRow(store.Rows() - 1), nullptr);
  const std::string newest = std::to_string(records - 1);
  EXPECT_EQ(store.RecordOfRow(store.Rows() - 1)->text.substr(0, newest.size()), newest);
  store.Clear();
  EXPECT_EQ(store.Bytes(), 0u);
}

TEST(LogFilter, AreasAsWrittenInTheFilterText) {
  struct Case {
    const char* text;
    std::vector<bool> accepted;  // Morvane 4, Morvane 7, Morvane 9, Other 4
  };
  // "all" accepts every area tried here and an empty text accepts none. A source without a number,
  // with or without its colon, accepts nothing either: it does not stand for all areas of that
  // source.
  const Case cases[] = {
      {"all", {true, true, true, true}},
      {"", {false, false, false, false}},
      {"Morvane:4,Morvane:7", {true, true, false, false}},
      {"Other:4", {false, false, false, true}},
      {"Morvane", {false, false, false, false}},
      {"Morvane:", {false, false, false, false}},
  };
  for (const Case& c : cases) {
    LogFilter filter;
    // The level is switched on first, so that the area alone decides the results below.
    filter.Show(LogFilter::kWarning, true);
    filter.SetAreas(c.text);
    const std::vector<bool> accepted = {filter.Accepts(kWarning, "Morvane", 4), filter.Accepts(kWarning, "Morvane", 7),
                                        filter.Accepts(kWarning, "Morvane", 9), filter.Accepts(kWarning, "Other", 4)};
    EXPECT_EQ(accepted, c.accepted) << c.text;
  }
}

TEST(LogFilter, TheCategoryWordsSwitchTheirLevelsOnly) {
  LogFilter filter;
  filter.ShowLevelsNamedIn("warning,error");
  EXPECT_FALSE(filter.Shows(LogFilter::kDiagnostic));
  EXPECT_FALSE(filter.Shows(LogFilter::kInformational));
  EXPECT_TRUE(filter.Shows(LogFilter::kWarning));
  EXPECT_TRUE(filter.Shows(LogFilter::kError));
  // No areas were set on this filter, so area 1 passes and the level decides.
  EXPECT_TRUE(filter.Accepts(kWarning | kError, "Morvane", 1));
  EXPECT_FALSE(filter.Accepts(0x7F000000, "Morvane", 1));
}

TEST(LogRecord, LevelCodesAndTimesPastTheThirtyTwoBitSignedEnd) {
  // The codes are 0 diagnostic, 1 informational, 2 warning and 3 error. In both mixed masks here
  // the lower code wins: warning with error gives 2, diagnostic with error gives 0.
  EXPECT_EQ(LogCodeOf(kWarning | kError), 2);
  EXPECT_EQ(LogCodeOf(0xF0 | kError), 0);
  EXPECT_EQ(LogCodeOf(0x7F000000), 1);
  EXPECT_EQ(LogCodeOf(kError), 3);
  // 0x80000000 seconds is in January 2038: widened, not taken as negative.
  EXPECT_EQ(LogTimeText(static_cast<long>(0x80000000UL)).substr(0, 7), "2038/01");
  EXPECT_EQ(LogTimeText(1700000000).size(), 19u);
  // Null texts are taken as empty ones.
  const LogRecord record = MakeLogRecord(nullptr, kWarning, 1, nullptr, 0, nullptr, nullptr);
  EXPECT_EQ(record.source + record.area + record.text + record.job, "");
}

class LogReceiverTest : public HostedReceiver {
 protected:
  // Runs after the host is up but before the test body calls StartReceiver, so the receiver starts
  // with all four levels on and no area filter, whatever the defaults are.
  void SetUp() override {
    preferences_->SetString("screenLogging", "category", "error,warning,informational,diagnostic");
    preferences_->SetBool("screenLogging", "filterFunctionalArea", FALSE);
  }
  // Logs `text(thread, index)` from `threads` threads at once, `perThread`
  // each, and lets the messages arrive.
  void LogFromThreads(int threads, int perThread, const std::function<std::string(int, int)>& text) {
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t) {
      // `text` is captured by reference, which holds because every thread is joined before this
      // method returns. Settle has to run here and not in the writers, since it pumps the messages
      // of the thread that owns the window.
      running.emplace_back([this, t, perThread, &text] {
        for (int i = 0; i < perThread; ++i) Log(text(t, i));
      });
    }
    for (auto& thread : running) thread.join();
    Settle();
  }
};

// Whether the grid listens to the receiver before the product sets it up.
class LogReceiverOrder : public LogReceiverTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LogReceiverOrder, TheGridShowsTheHeldRecordsAndThoseThatArrive) {
  const bool gridFirst = GetParam();
  if (gridFirst) {
    // With the grid first, its actor list makes the shared receiver, and StartReceiver then
    // initialises that same object. With the receiver first, "held" is stored before any grid
    // listens and has to reach the grid when it is built.
    ASSERT_NO_FATAL_FAILURE(BuildGrid(5));
  }
  ASSERT_EQ(StartReceiver(), S_OK);
  Log("held");
  Settle();
  if (!gridFirst) {
    ASSERT_NO_FATAL_FAILURE(BuildGrid(5));
  }
  // Gives a grid built after the message the time to take over the held record.
  PumpMessages(60);
  EXPECT_EQ(ShownMessages(), (std::vector<std::string>{"held"}));
  Log("arrived");
  Settle();
  EXPECT_EQ(ShownMessages(), (std::vector<std::string>{"held", "arrived"}));
}

INSTANTIATE_TEST_SUITE_P(SetUpAndListening, LogReceiverOrder, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "GridFirst" : "SetUpFirst";
                         });

TEST_F(LogReceiverTest, WithACacheOfThreeTheGridKeepsTheNewestThreeInOrder) {
  // Set before StartReceiver, as the other preferences are, so that the receiver begins with this
  // size.
  preferences_->SetInt("Log", "ViewerCacheSize", 3);
  ASSERT_EQ(StartReceiver(), S_OK);
  BuildGrid(3);
  for (const char* text : {"one", "two", "three"}) Log(text);
  Settle();
  EXPECT_EQ(ShownMessages(), (std::vector<std::string>{"one", "two", "three"}));
  Log("four");
  Settle();
  EXPECT_EQ(ShownMessages(), (std::vector<std::string>{"two", "three", "four"}));
  EXPECT_EQ(FaceOf<IGrid>(grid_.Get())->GetRowCount(), 3);
  // The grid's "LogReceiver" actor is the one shared receiver.
  InterfacePtr<IKestrinLogRecordSource> bound;
  ASSERT_EQ(FaceOf<IGridDataBinding>(grid_.Get())->GetDataSource(bound.Receive()), S_OK);
  // Compared as IUnknown, because under COM only that pointer identifies an object: two other
  // interfaces of one object may have different addresses.
  EXPECT_EQ(FaceOf<IUnknown>(bound.Get()).Get(), FaceOf<IUnknown>(receiver_.Get()).Get());
}

TEST_F(LogReceiverTest, MessagesOfFourThreadsAllArriveEachThreadInItsOrder) {
  // More than the 800 messages logged below, so none is pushed out and every line can be counted.
  preferences_->SetInt("Log", "ViewerCacheSize", 1000);
  ASSERT_EQ(StartReceiver(), S_OK);
  BuildGrid(10);
  constexpr int kPerThread = 200;
  LogFromThreads(4, kPerThread, [](int t, int i) { return std::to_string(t) + " " + std::to_string(i); });
  const std::vector<std::string> lines = SavedLines();
  ASSERT_EQ(lines.size(), 4u * kPerThread);
  int next[4] = {0, 0, 0, 0};
  for (const std::string& line : lines) {
    int thread = -1;
    int index = -1;
    // A saved line holds level, job, area, text and time, parted by tabs. The job is empty here,
    // so two tabs meet after "Warning:".
    ASSERT_EQ(std::sscanf(line.c_str(), "Warning:\t\tEncoder UI\t%d %d", &thread, &index), 2) << line;
    // Threads may mix in any way, but within one thread each index must follow the last: a lost,
    // doubled or swapped message breaks the count.
    EXPECT_EQ(index, next[thread]++) << line;
  }
  EXPECT_EQ(FaceOf<IGrid>(grid_.Get())->GetRowCount(), 4 * kPerThread);
  // The grid follows the newest row.
  EXPECT_EQ("Warning:\t\tEncoder UI\t" + ShownMessages().back(), lines.back().substr(0, lines.back().rfind('\t')));
}

// Rows that come between two flushes reach the grid in one flush: every
// cell in view shows its row, in a store still growing (the new rows in view
// or scrolled to) and in a full one whose oldest rows leave meanwhile.
TEST_F(LogReceiverTest, RowsThatComeBetweenTwoFlushesFillEveryCellInView) {
  struct Case {
    long cache;
    int before;  // logged and flushed first
    int batch;   // logged next, flushed at once
    std::vector<std::string> shown;
  };
  // Each case's texts are its own, so that a cell left as the case before
  // left it shows. The grid has no scroll bar: a case after one that scrolled
  // it down starts with it cleared under its first visible row, and the last
  // one brings fewer rows than it shows.
  const Case cases[] = {
      {1000, 2, 3, {"0", "1", "2", "3", "4"}},
      {5, 5, 3, {"3", "4", "5", "6", "7"}},
      {1000, 4, 4, {"3", "4", "5", "6", "7"}},
      {1000, 0, 8, {"3", "4", "5", "6", "7"}},
      {1000, 1, 2, {"0", "1", "2"}},
  };
  ASSERT_EQ(StartReceiver(), S_OK);
  BuildGrid(5);
  for (size_t index = 0; index < std::size(cases); ++index) {
    const Case& c = cases[index];
    SCOPED_TRACE("cache " + std::to_string(c.cache) + ", " + std::to_string(c.before) + " then " +
                 std::to_string(c.batch));
    const std::string prefix = std::to_string(index) + ":";
    receiver_->Clear();
    // In the second case the cache holds five: 0 to 4 are shown, then 5, 6 and 7 push out 0, 1 and
    // 2 and leave 3 to 7. In the fourth, all eight rows stay, and the five in view are again 3 to
    // 7 because the grid follows the newest.
    receiver_->SetCacheSize(c.cache);
    int next = 0;
    for (; next < c.before; ++next) Log(prefix + std::to_string(next));
    Settle();
    // `next` runs on from the first loop, so 2 then 3 logs 0 and 1, then 2, 3 and 4. This thread
    // does not pump while it logs, so the rows gather until Settle flushes them.
    for (; next < c.before + c.batch; ++next) Log(prefix + std::to_string(next));
    Settle();
    std::vector<std::string> expected;
    for (const std::string& text : c.shown) expected.push_back(prefix + text);
    EXPECT_EQ(ShownMessages(), expected);
  }
}

// A bounded flood of long messages: what is kept, saved and shown is the
// cut text, and the cells take it without a report.
TEST_F(LogReceiverTest, AFloodOfLongMessagesFromEightThreadsKeepsTheCutTexts) {
  preferences_->SetInt("Log", "ViewerCacheSize", 1000);
  ASSERT_EQ(StartReceiver(), S_OK);
  BuildGrid(10);
  constexpr int kPerThread = 25;
  LogFromThreads(8, kPerThread, [](int t, int i) {
    std::string text = std::to_string(t) + " " + std::to_string(i) + " ";
    // Padded at the end, so the thread and index stay in front of the cut.
    text.resize(200000, 'x');
    return text;
  });
  const std::vector<std::string> lines = SavedLines();
  ASSERT_EQ(lines.size(), 8u * kPerThread);
  for (const std::string& line : lines) {
    // 11 is the length of "Encoder UI" and its tab, so `start` is the first character of the text,
    // which runs to the next tab.
    const size_t start = line.find("Encoder UI\t") + 11;
    ASSERT_EQ(line.find('\t', start) - start, static_cast<size_t>(kMaxSystemTextLength)) << line.substr(0, 40);
  }
  const std::vector<std::string> shown = ShownMessages();
  ASSERT_FALSE(shown.empty());
  for (const std::string& text : shown) EXPECT_EQ(text.size(), static_cast<size_t>(kMaxSystemTextLength));
}

TEST_F(LogReceiverTest, FiltersRebuildTheRowsFromTheStore) {
  ASSERT_EQ(StartReceiver(), S_OK);
  BuildGrid(5);
  Log("sdk", kWarning, 4);
  Log("net", kError, 7);
  Log("ui", kWarning, 9);
  Log("other", kWarning, 4, "Other");
  Settle();
  struct Case {
    const char* filter;
    std::vector<std::string> shown;
  };
  // The store keeps all four messages whatever the filter hides: after the empty filter has shown
  // none, "all" brings every one back in the order it came.
  const Case cases[] = {{"Morvane:4,Morvane:7", {"sdk", "net"}},
                        {"", {}},
                        {"Other:4", {"other"}},
                        {"all", {"sdk", "net", "ui", "other"}}};
  for (const Case& c : cases) {
    ASSERT_EQ(receiver_->SetFunctionalAreaFilter(c.filter), S_OK);
    PumpMessages(20);
    EXPECT_EQ(ShownMessages(), c.shown) << c.filter;
  }
  // The area filter is still "all", so only the error is left. Nothing is pumped before the check,
  // which therefore needs the rows rebuilt by the time ShowWarning returns.
  ASSERT_EQ(receiver_->ShowWarning(FALSE), S_OK);
  EXPECT_EQ(ShownMessages(), (std::vector<std::string>{"net"}));
}

TEST_F(LogReceiverTest, TheSavedAreaChoiceAppliesFromTheStart) {
  // Overrides the FALSE from SetUp; with it on, the saved list applies without any call to
  // SetFunctionalAreaFilter.
  preferences_->SetBool("screenLogging", "filterFunctionalArea", TRUE);
  preferences_->SetString("screenLogging", "FuncAreaList", "Morvane:7");
  ASSERT_EQ(StartReceiver(), S_OK);
  BuildGrid(5);
  Log("sdk", kWarning, 4);
  Log("net", kWarning, 7);
  Settle();
  EXPECT_EQ(ShownMessages(), (std::vector<std::string>{"net"}));
}

TEST_F(LogReceiverTest, AWarningAndErrorRecordIsSavedTwiceAndShownAsAWarning) {
  ASSERT_EQ(StartReceiver(), S_OK);
  BuildGrid(3, "<o:gridtextfieldchannel><field name=\"LogCode\" table=\"log\"/></o:gridtextfieldchannel>");
  Log("both", kWarning | kError, 9, "Morvane", "job 1");
  Settle();
  // The file gets one line for each of the two levels in the mask, while the grid has a single
  // row, whose code is 2, the warning's.
  const std::vector<std::string> lines = SavedLines();
  ASSERT_EQ(lines.size(), 2u);
  // 39 characters end just after the month, and 37 in the next line, as "Error:" is two shorter.
  // The day is left out because it can depend on the time zone.
  EXPECT_EQ(lines[0].substr(0, 39), "Warning:\tjob 1\tEncoder UI\tboth\t2023/11/");
  EXPECT_EQ(lines[1].substr(0, 37), "Error:\tjob 1\tEncoder UI\tboth\t2023/11/");
  EXPECT_EQ(ShownMessages(1), (std::vector<std::string>{"2"}));
  // A folder is no file to save to.
  EXPECT_EQ(receiver_->SaveToFile(folder_.Path().c_str()), E_FAIL);
}

TEST_F(LogReceiverTest, ADebugOnlyMessageIsKeptOnlyWithTheMarkerBesideTheProgram) {
  char program[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  std::string marker(program);
  // Cuts the program's name but keeps the last backslash, so the marker lands in the program's own
  // folder.
  marker.erase(marker.find_last_of('\\') + 1);
  marker += "debug.txt";
  for (const bool present : {false, true}) {
    if (present) {
      FILE* file = std::fopen(marker.c_str(), "w");
      ASSERT_NE(file, nullptr);
      std::fclose(file);
    }
    // A receiver of its own reads the marker when it is made.
    InterfacePtr<IServiceRegistry> services;
    ASSERT_EQ(services.QueryFrom(host_->ApplicationSite()), S_OK);
    // Withdrawing and declaring again drops the shared object, so that StartReceiver makes a new
    // one in each round.
    services->Withdraw(CLSID_LogReceiver);
    services->Declare(CLSID_LogReceiver);
    // In the second round the first round's receiver is still there; it is stopped before the new
    // one takes its place.
    if (receiver_.IsSet()) receiver_->StopReceiving();
    ASSERT_EQ(StartReceiver(), S_OK);
    // Both masks carry the full diagnostic field and differ only in their lowest four bits, so
    // those bits decide which message needs the marker.
    Log("debug", 0xF2);
    Log("plain", 0xF1);
    Settle();
    // The receiver has read the marker by now; removing it here keeps it from receivers made
    // later.
    std::remove(marker.c_str());
    EXPECT_EQ(SavedLines().size(), present ? 2u : 1u) << present;
  }
}

TEST_F(LogReceiverTest, ViewNamesAreAtMostTwoHundredFiftyFiveCharacters) {
  ASSERT_EQ(StartReceiver(), S_OK);
  const auto source = FaceOf<IKestrinLogRecordSource>(receiver_.Get());
  InterfacePtr<IUnknown> channel;
  ASSERT_EQ(S_OK, CreateSiteObject(host_->ApplicationSite(), CLSID_GridTextFieldChannel, channel.Receive()));
  // The channel is the same in both calls, so the refusal of 256 comes from the length alone.
  for (const auto& [length, result] : std::vector<std::pair<size_t, HRESULT>>{{255, S_OK}, {256, E_FAIL}}) {
    InterfacePtr<ITextObject> name;
    ASSERT_EQ(S_OK, CreateTextFromString(std::string(length, 'n').c_str(), name.Receive()));
    EXPECT_EQ(source->RegisterView(name.Get(), channel.Get()), result) << length;
  }
}

TEST_F(LogReceiverTest, TwoChannelsOnOneFieldLeaveItToTheOneRegisteredLast) {
  ASSERT_EQ(StartReceiver(), S_OK);
  BuildGrid(2, "<o:gridtextcliplengthchannel><field name=\"Message\" table=\"log\"/></o:gridtextcliplengthchannel>");
  // The second column reads the text as milliseconds: 61000 is 61 seconds, shown as 1:01.
  Log("61000");
  Settle();
  // The receiver keeps one view per field name: the second column's.
  EXPECT_EQ(ShownMessages(0), (std::vector<std::string>{""}));
  EXPECT_EQ(ShownMessages(1), (std::vector<std::string>{"1:01"}));
}

// Run in a process of its own (below): once loaded, the log system stays.
TEST(LogReceiverAlone, WithoutTheLogSystemInitializeFailsAndTheRestWorks) {
  // With no buffer the call returns the size needed, which counts the ending zero, so it is
  // nonzero when the variable is set and 0 when it is not.
  if (!GetEnvironmentVariableA("KESTRIN_RECEIVER_ALONE", nullptr, 0)) GTEST_SKIP() << "run by the test below";
  // Builds its host by hand, because HostedReceiver's PreferencesFolder would load the log system
  // that must be absent here.
  testsupport::TemporaryFolder folder;
  HostConfiguration configuration = HostConfiguration::Defaults(testsupport::StagedFolder("bin"));
  for (auto& entry : configuration.folders) {
    if (entry.first == "DT_EncSDK") entry.second = folder.File("EncSDK");
  }
  Host host;
  ASSERT_EQ(host.Start(configuration), S_OK);
  ASSERT_EQ(GetModuleHandleA("eqlo3290.dll"), nullptr);
  InterfacePtr<IKestrinLogReceiver> receiver;
  InterfacePtr<IKestrinWindowOpener> opener;
  ASSERT_EQ(CreateSiteObject(host.ApplicationSite(), CLSID_LogReceiver, receiver.Receive()), S_OK);
  ASSERT_EQ(DispatchWindowOpener::Create(host.ApplicationSite(), opener.Receive()), S_OK);
  // A null opener is told apart from a missing log system: E_POINTER against E_FAIL. The calls
  // that follow show that the receiver stays usable after both failures.
  EXPECT_EQ(receiver->Initialize(nullptr), E_POINTER);
  EXPECT_EQ(receiver->Initialize(opener.Get()), E_FAIL);
  EXPECT_EQ(receiver->SetCacheSize(10), S_OK);
  EXPECT_EQ(receiver->ShowError(TRUE), S_OK);
  EXPECT_EQ(receiver->Clear(), S_OK);
  EXPECT_EQ(receiver->SaveToFile(folder.File("empty.txt").c_str()), S_OK);
  EXPECT_EQ(testsupport::ReadWholeFile(folder.File("empty.txt")), "");
  EXPECT_EQ(receiver->FlushPending(), S_OK);
  EXPECT_EQ(receiver->StopReceiving(), S_OK);
  // Both references go before the services are removed, as in the fixture's destructor.
  receiver.Release();
  opener.Release();
  host.Services()->RemoveAll();
}

TEST(LogReceiverAlone, RunsInAProcessOfItsOwn) {
  char program[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  // The quotes keep a path with spaces in one piece. The filter spells out the test's name, so
  // renaming that test means changing it here too.
  std::string command = std::string("\"") + program +
                        "\" --gtest_filter=LogReceiverAlone.WithoutTheLogSystemInitializeFailsAndTheRestWorks";
  // The child inherits this environment, as CreateProcessA is given none of its own. The variable
  // is cleared right after the start, before any ASSERT can return, so that the test still skips
  // itself in this process.
  SetEnvironmentVariableA("KESTRIN_RECEIVER_ALONE", "1");
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                      &startup, &process);
  SetEnvironmentVariableA("KESTRIN_RECEIVER_ALONE", nullptr);
  ASSERT_TRUE(started);
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
  // Starts as a failure, so an exit code that cannot be read does not pass for success.
  DWORD exitCode = 1;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_EQ(exitCode, 0u);
}

}  // namespace
