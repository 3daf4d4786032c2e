/*
 * Checks the search over a table of edit-point times and the reader that builds such tables from a
 * media file's index chunks. The search tests pass small arrays straight to SearchTable and pin
 * each mode's result and output value. The file tests generate a clip, read it with
 * CKVEditPointTable and search the resulting records, or first patch bytes of the clip and expect
 * the read to fail or come back empty. Patches go through FindChunk for the position and PutU32
 * for the value, and a test rewrites the file before the next read.
 */
#include "media/EditPointTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "MediaFileSupport.h"
#include "TestStage.h"
#include "media/ByteFields.h"
#include "media/CodecTable.h"
#include "media/DllAccess.h"
#include "media/FileReader.h"

namespace editor {
namespace {

// A valid table with no point in the wanted direction gives this result, which differs from the
// E_INVALIDARG given for no table at all.
constexpr HRESULT kNone = KV_S_NO_POINT;

struct SearchCase {
  double time;
  int mode;
  HRESULT result;
  double point;  // when found
};

void ExpectSearches(const std::vector<std::uint32_t>& table, double step, std::uint32_t k,
                    std::initializer_list<SearchCase> cases) {
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.time << " mode " << c.mode);
    // Table times are unsigned, so -1 cannot be a found point and shows whether the search wrote
    // to its output.
    double point = -1;
    EXPECT_EQ(SearchTable(table.data(), static_cast<std::uint32_t>(table.size()), step, k, c.time, &point, c.mode),
              c.result);
    // A search that finds nothing must leave the caller's value as it was.
    EXPECT_EQ(point, c.result == S_OK ? c.point : -1);
  }
}

TEST(EditPointSearch, KeyframeModesFindNextPreviousNearestAndEnds) {
  // With step and count 0 each entry is a single point. Modes 0 and 1 look strictly after and
  // before the time, 2 takes the nearest, 3 and 4 also accept the time itself, and 5 and 6 give
  // the first and last point. A tie goes to the earlier point: 7500 lies midway between 5000 and
  // 10000 and gives 5000, while 7501 gives 10000.
  ExpectSearches({0, 5000, 10000}, 0, 0,
                 {{5000, 0, S_OK, 10000}, {5000, 1, S_OK, 0}, {6000, 1, S_OK, 5000}, {7500, 2, S_OK, 5000},
                  {7501, 2, S_OK, 10000}, {5000, 3, S_OK, 5000}, {5001, 3, S_OK, 10000}, {4999, 4, S_OK, 0},
                  {10000, 0, kNone, 0}, {0, 1, kNone, 0}, {12000, 2, S_OK, 10000}, {3, 5, S_OK, 0},
                  {3, 6, S_OK, 10000}});
  // Before the first entry there is only a next point.
  ExpectSearches({1000, 2000}, 0, 0,
                 {{500, 4, kNone, 0}, {500, 3, S_OK, 1000}, {500, 1, kNone, 0}, {500, 2, S_OK, 1000},
                  {500, 0, S_OK, 1000}});
  // A mode past 6 succeeds but writes nothing, so S_OK alone does not prove that a point was
  // stored.
  double untouched = -1;
  const std::uint32_t table[] = {0, 5000};
  EXPECT_EQ(SearchTable(table, 2, 0, 0, 100, &untouched, 7), S_OK);
  EXPECT_EQ(untouched, -1);
  // A null table and a count of zero are refused as bad arguments and are not reported as a
  // missing point.
  EXPECT_EQ(SearchTable(nullptr, 2, 0, 0, 100, &untouched, 0), E_INVALIDARG);
  EXPECT_EQ(SearchTable(table, 0, 0, 0, 100, &untouched, 0), E_INVALIDARG);
}

TEST(EditPointSearch, SubdividedEntriesStepThroughTheirEditPoints) {
  // {0, 1000} with s = 250 and k = 4: 0, 250, ... 1750, and the end at 2000.
  ExpectSearches({0, 1000}, 250, 4,
                 {{750, 0, S_OK, 1000}, {1000, 1, S_OK, 750}, {800, 4, S_OK, 750}, {800, 2, S_OK, 750},
                  {900, 2, S_OK, 1000}, {1750, 0, kNone, 0}, {1800, 4, S_OK, 1750}, {250, 3, S_OK, 250},
                  {0, 1, kNone, 0}, {0, 6, S_OK, 2000}});
  // Feeding each result back in as the next start time must visit each point once and then stop.
  // Next is strict, so 0 is not in the list, and the end at 2000 is not a step either: 1750 is the
  // last point a next search reaches, although mode 6 gives 1000 + 4 * 250 = 2000.
  std::vector<double> walked;
  double time = 0;
  const std::uint32_t table[] = {0, 1000};
  for (double next = 0; SearchTable(table, 2, 250, 4, time, &next, kSearchNext) == S_OK; time = next) walked.push_back(next);
  EXPECT_EQ(walked, (std::vector<double>{250, 500, 750, 1000, 1250, 1500, 1750}));
  // A step without a subdivision count leaves each entry one point.
  ExpectSearches({0, 1000, 2000}, 250, 0,
                 {{1000, 1, S_OK, 0}, {1500, 1, S_OK, 1000}, {1000, 0, S_OK, 2000}, {1200, 2, S_OK, 1000},
                  {1600, 2, S_OK, 2000}, {2000, 0, kNone, 0}, {0, 6, S_OK, 2000}});
}

// A clip of video every 40 ms with a keyframe each second and (unless it is
// video only) audio every 100 ms.
std::string WriteClip(const char* name, const char* audioCodec = nullptr, bool videoOnly = false) {
  FileDescription clip = SmallClip(6000);
  // Every audio packet is a key packet here, so audio offers index points throughout the clip.
  clip.streams[1].keyEvery = 1;
  if (audioCodec != nullptr) {
    std::string error;
    EXPECT_TRUE(ParseCodecDescription(clip.streams[1].mimeType, clip.streams[1].interval, audioCodec, clip.streams[1].typeData, error));
  }
  // 25 frames of 40 ms put a keyframe at each full second.
  clip.streams[0].keyEvery = 25;
  // Dropping the audio has to come after the lines that write to streams[1], which would otherwise
  // index past the end.
  if (videoOnly) clip.streams.resize(1);
  const std::string path = testsupport::FixturePath(name);
  EXPECT_EQ(GenerateMediaFile(path.c_str(), clip), S_OK);
  return path;
}

// Finds the first place where the four id bytes occur, without walking the chunk structure. If
// they do not occur the result is bytes.size(), and an offset added to that points outside the
// data, so callers must pass an id that the file holds.
std::size_t FindChunk(const std::vector<std::uint8_t>& bytes, const char* id, std::size_t from = 0) {
  const auto at = std::search(bytes.begin() + static_cast<long>(from), bytes.end(), id, id + 4);
  return static_cast<std::size_t>(at - bytes.begin());
}

// Overwrites four bytes in place and never grows the vector, so at + 4 must not exceed its size.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  ByteWriter(bytes.data() + at).U32(value);
}

class EditPointFile : public ::testing::Test {
 protected:
  // Freeing the codec table keeps entries loaded by an earlier test from carrying over into the
  // next one.
  void SetUp() override {
    UseStagedEditorDlls();
    FreeCodecTable();
  }
};

TEST_F(EditPointFile, ReadBuildsTheKeyframeAndEditPointTablesAndAdjacentSearchesUseThem) {
  const std::string path = WriteClip("editpoints.kv");
  CKVEditPointTable table;
  ASSERT_EQ(table.Read(path.c_str()), S_OK);
  ASSERT_TRUE(table.HasKeyframes());
  ASSERT_TRUE(table.HasEditPoints());
  EXPECT_EQ(table.KeyframeRecord()->number, 0u);
  EXPECT_EQ(table.KeyframeRecord()->kind, 1u);
  EXPECT_EQ(table.KeyframeRecord()->times, (std::vector<std::uint32_t>{0, 1000, 2000, 3000, 4000, 5000}));
  // The reference points into the table, so it is good only while the table lives and is not read
  // again.
  const CKVEditPointTable::StreamRecord& audio = *table.EditPointRecord();
  EXPECT_EQ(audio.kind, 2u);
  EXPECT_EQ(audio.step, 100.0);
  EXPECT_EQ(audio.subdivisions, 1u);
  ASSERT_FALSE(audio.times.empty());
  EXPECT_EQ(audio.times.front(), 0u);

  // The audio index (its edit points, one per entry) lies every 1.2 s or so.
  EXPECT_EQ(audio.times, (std::vector<std::uint32_t>{0, 1200, 2400, 3600, 4700, 5900}));
  // Snapping goes back to the point at or before the time, so 2550.7 gives 2400. Without a table
  // only the fraction is dropped.
  EXPECT_EQ(SnapToEditPoint(&table, 2550.7), 2400u);
  EXPECT_EQ(SnapToEditPoint(nullptr, 2550.7), 2550u);
  // Keyframes found are snapped to the edit point at or before them.
  EXPECT_EQ(FindAdjacentKeyframe(&table, 2500, 0), 1200u);
  // Direction 0 means previous and 1 means next here, the reverse of modes 0 and 1 in SearchTable.
  // The keyframe before 2000 is 1000, and the edit point at or before 1000 is 0.
  EXPECT_EQ(FindAdjacentKeyframe(&table, 2000, 0), 0u);
  // The next keyframe is 3000, which snaps back to 2400.
  EXPECT_EQ(FindAdjacentKeyframe(&table, 2000, 1), 2400u);
  // The next keyframe 2000 snaps to 1200, which is still past 1100 and so is accepted.
  EXPECT_EQ(FindAdjacentKeyframe(&table, 1100, 1), 1200u);
  // 2000 snaps back to 1200, not past 1300: the search goes on from 2000.
  EXPECT_EQ(FindAdjacentKeyframe(&table, 1300, 1), 2400u);
  EXPECT_EQ(FindAdjacentKeyframe(&table, 5000, 1), 5000u);  // no next keyframe
  // An unknown direction, like a missing table, hands the given time back.
  EXPECT_EQ(FindAdjacentKeyframe(&table, 2500, 2), 2500u);
  EXPECT_EQ(FindAdjacentKeyframe(nullptr, 2500, 0), 2500u);
  EXPECT_EQ(FindAdjacentEditPoint(&table, 2550, 0), 2400u);
  EXPECT_EQ(FindAdjacentEditPoint(&table, 2400, 0), 1200u);
  EXPECT_EQ(FindAdjacentEditPoint(&table, 2550, 1), 3600u);
  // 5900 is the last edit point, so there is nothing to move to and the time stays.
  EXPECT_EQ(FindAdjacentEditPoint(&table, 5900, 1), 5900u);

  // A table never read behaves like a null one for the adjacent search, while the direct search
  // reports E_INVALIDARG.
  CKVEditPointTable empty;
  EXPECT_EQ(FindAdjacentKeyframe(&empty, 2500, 1), 2500u);
  double point = 0;
  EXPECT_EQ(empty.SearchKeyframes(100, &point, 0), E_INVALIDARG);
  DeleteFileA(path.c_str());
}

TEST_F(EditPointFile, AChainStartingAtZeroLeavesEveryTableEmpty) {
  const std::string path = WriteClip("editpoints-noindex.kv");
  std::vector<std::uint8_t> bytes = ReadFileBytes(path);
  // The field 38 bytes past the PROP id holds the file offset of the first index chunk. Zero there
  // means no index, which is a successful read with empty tables and not damage.
  PutU32(bytes, FindChunk(bytes, "PROP") + 38, 0);
  WriteFileBytes(path, bytes);
  CKVEditPointTable table;
  ASSERT_EQ(table.Read(path.c_str()), S_OK);
  double point = 0;
  EXPECT_EQ(table.SearchKeyframes(1000, &point, kSearchNext), E_INVALIDARG);
  EXPECT_EQ(table.SearchEditPoints(1000, &point, kSearchNext), E_INVALIDARG);
  DeleteFileA(path.c_str());
}

// One 32-bit overwrite: `at` counts from the start of the file, and `what` names the case in a
// failure message.
struct IndexDamage {
  const char* what;
  std::size_t at;
  std::uint32_t value;
};

// Each damage alone, written over `good` at `path`, ends the read with no table.
void ExpectEachDamageEndsRead(const std::string& path, const std::vector<std::uint8_t>& good,
                              std::initializer_list<IndexDamage> damages) {
  for (const IndexDamage& d : damages) {
    SCOPED_TRACE(d.what);
    // Starting from a fresh copy keeps one damage from hiding behind the one before it.
    std::vector<std::uint8_t> bytes = good;
    PutU32(bytes, d.at, d.value);
    WriteFileBytes(path, bytes);
    CKVEditPointTable table;
    EXPECT_EQ(table.Read(path.c_str()), KV_E_INDEX_DAMAGED);
    EXPECT_FALSE(table.HasKeyframes());
  }
}

TEST_F(EditPointFile, DamagedChainsEndReadBeforeAnythingIsAllocated) {
  const std::string path = WriteClip("editpoints-damaged.kv");
  const std::vector<std::uint8_t> good = ReadFileBytes(path);
  const std::size_t first = ReadU32At(good.data() + FindChunk(good, "PROP") + 38);
  // Confirms that the offset was read from the right field, since the patches below count from
  // this chunk.
  ASSERT_EQ(std::memcmp(good.data() + first, "INDX", 4), 0);
  ExpectEachDamageEndsRead(path, good,
                           {{"a count beyond the file", first + 10, 0x10000000},
                            {"a chain back to itself", first + 16, static_cast<std::uint32_t>(first)},
                            {"an offset past the end", first + 16, 0x7FFFFFF0},
                            {"not an index chunk", first, 0x41424344}});
  DeleteFileA(path.c_str());
}

// A record that names no packet the data holds ends the read whether or not
// the file has audio, whose step is read off its first packets alone.
TEST_F(EditPointFile, DamagedRecordsEndReadWithOrWithoutAudio) {
  for (const bool videoOnly : {false, true}) {
    SCOPED_TRACE(videoOnly ? "video only" : "video and audio");
    const std::string path = WriteClip("editpoints-records.kv", nullptr, videoOnly);
    const std::vector<std::uint8_t> good = ReadFileBytes(path);
    const std::size_t first = ReadU32At(good.data() + FindChunk(good, "PROP") + 38);
    // The chunk header takes 20 bytes and a record 14. The second record is used because the
    // ordering case needs a record before it to compare with.
    const std::size_t record = first + 20 + 14;  // the chunk's second record
    // The version fills the upper 16 bits of the word written, so the two bytes after it are read
    // back and kept. In the ordering case first + 26 is the first record's offset field, 20 + 6,
    // which makes both offsets equal. Adding 14 to the chunk size claims one record more than the
    // count gives.
    ExpectEachDamageEndsRead(
        path, good,
        {{"a version other than 0", record, 0x00010000u | ReadU16At(good.data() + record + 2)},
         {"an offset inside the index", record + 6, static_cast<std::uint32_t>(first)},
         {"an offset no later than the one before", record + 6, ReadU32At(good.data() + first + 26)},
         {"a packet the data does not hold", record + 10, 0x10000000},
         {"a chunk size not its records'", first + 4, ReadU32At(good.data() + first + 4) + 14}});
    // The undamaged bytes must still read well, which ties the failures above to the patches and
    // not to the clip.
    WriteFileBytes(path, good);
    CKVEditPointTable table;
    EXPECT_EQ(table.Read(path.c_str()), S_OK);
    DeleteFileA(path.c_str());
  }
}

// The tables took each stream's records apart, where the file reader checks
// them together: a first-stream record naming the second stream's packet
// (which the second's own record names too) opened in the editor and
// kvinfo, though every reader refuses it.
TEST_F(EditPointFile, RecordsOfTwoStreamsNamingOnePacketEndRead) {
  const std::string path = testsupport::FixturePath("editpoints-crossed.kv");
  ASSERT_EQ(GenerateMediaFile(path.c_str(), TwoIndexedStreams()), S_OK);
  const std::vector<std::uint8_t> good = ReadFileBytes(path);
  CKVEditPointTable table;
  // The file must read well before any record is crossed, or the refusals below would prove
  // nothing.
  EXPECT_EQ(table.Read(path.c_str()), S_OK);
  for (std::uint32_t record : {0u, 1023u, 1024u, 2999u}) {
    SCOPED_TRACE(record);
    WriteFileBytes(path, CrossedRecords(good, record, false));
    CKVEditPointTable crossed;
    EXPECT_EQ(crossed.Read(path.c_str()), KV_E_INDEX_DAMAGED);
    // The file reader has to refuse the same bytes, so that both ways of opening a file agree.
    EXPECT_EQ(OpenMediaFile(path.c_str()), nullptr);
  }
  DeleteFileA(path.c_str());
}

TEST_F(EditPointFile, AStreamOfPacketEditPointsTakesEveryPacketTime) {
  const std::string path = WriteClip("editpoints-dnet.kv", "dnet:0");
  CKVEditPointTable table;
  ASSERT_EQ(table.Read(path.c_str()), S_OK);
  ASSERT_TRUE(table.HasEditPoints());
  const std::vector<std::uint32_t>& times = table.EditPointRecord()->times;
  // 6000 ms of packets 100 ms apart make 60 points, where the default audio codec gave six index
  // entries.
  ASSERT_EQ(times.size(), 60u);
  for (std::size_t i = 0; i < times.size(); ++i) EXPECT_EQ(times[i], 100 * i);

  // A damaged properties header's largest packet size sizes no buffer.
  std::vector<std::uint8_t> bytes = ReadFileBytes(path);
  // The value is close to 4 GiB, so a buffer sized from it would be likely to fail, yet the read
  // must succeed with the same times.
  PutU32(bytes, FindChunk(bytes, "PROP") + 18, 0xFFFFFFF0);
  WriteFileBytes(path, bytes);
  CKVEditPointTable damaged;
  ASSERT_EQ(damaged.Read(path.c_str()), S_OK);
  EXPECT_EQ(damaged.EditPointRecord()->times, times);
  DeleteFileA(path.c_str());
}

}  // namespace
}  // namespace editor
