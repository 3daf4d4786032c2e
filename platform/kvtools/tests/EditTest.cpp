/*
 * Drives whole edits through the COM interfaces and checks the files they write. Each test makes
 * its sources, opens one, sets marks, operations or clip values, calls Write, and reads the result
 * back with a summary or a packet reader. The expected times and counts follow from the packet
 * steps of the generated streams, so a change to those steps changes the numbers here. Failing
 * edits are checked as well, for their code, their message or the files they must leave alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TestStage.h"
#include "ToolsFixture.h"
#include "media/FileReader.h"
#include "media/MediaProperties.h"
#include "media/MediaTools.h"

namespace kvtools {
namespace {

using EditTest = ToolsTest;

// Counts by the first half of each packetList pair, the stream number; the second half is the
// packet's time.
std::uint32_t CountOf(const FileSummary& summary, std::uint16_t stream) {
  return static_cast<std::uint32_t>(std::count_if(summary.packetList.begin(), summary.packetList.end(),
                                                  [&](const auto& packet) { return packet.first == stream; }));
}

// The cut begins on the picture the editor's preview shows at mark-in: the
// first keyframe at or after it, where every stream begins.
TEST_F(EditTest, CutKeepsEveryStreamFromTheKeyframeAtOrAfterMarkInToMarkOut) {
  const std::string source = testsupport::FixturePath("kvtools_cut_source.kv");
  // The cases below rest on this clip having video every 40 ms, audio every 100 ms and a keyframe
  // each second, the last at 19000.
  MakeClip(source, 20000);
  const std::vector<std::uint8_t> original = Bytes(source);
  // start is the source time that becomes 0 in the cut, and means nothing in the failing cases. A
  // mark-in of 5500 finds its keyframe at 6000. Mark-out is exclusive: 4800 to 5040 holds the
  // packets at 5000 but not the picture at 5040, which leaves a single instant and so an empty
  // selection.
  struct Case {
    const char* name;
    std::uint32_t in, out, start;
    HRESULT result;
  } cases[] = {
      {"inside", 5000, 8000, 5000, S_OK},
      {"at the start", 0, 3000, 0, S_OK},
      {"at the end", 17000, 20000, 17000, S_OK},
      {"the whole file", 0, 20000, 0, S_OK},
      {"mark-in between keyframes", 5500, 8000, 6000, S_OK},
      {"mark-in just past a keyframe", 13800, 20000, 14000, S_OK},
      {"no keyframe between the marks", 5500, 5900, 0, KV_E_EMPTY_SELECTION},
      {"after the last keyframe", 19500, 20000, 0, KV_E_EMPTY_SELECTION},
      {"no packets", 25000, 30000, 0, KV_E_EMPTY_SELECTION},
      {"between packets", 5010, 5030, 0, KV_E_EMPTY_SELECTION},
      // The packets of one instant make a file of length 0, which nothing opens.
      {"mark-out 1 ms after the only keyframe", 4500, 5001, 0, KV_E_EMPTY_SELECTION},
      {"mark-out 40 ms after the only keyframe", 4800, 5040, 0, KV_E_EMPTY_SELECTION},
      {"the last keyframe's instant", 19000, 19001, 0, KV_E_EMPTY_SELECTION},
      {"mark-out before mark-in", 8000, 5000, 0, KV_E_BAD_SELECTION},
  };
  // Taken before any cut, so the later checks look only for what these writes leave behind,
  // whatever was there already.
  const int leftBefore = LeftoverWrites();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = testsupport::FixturePath("kvtools_cut.kv");
    // A target left by the case before would hide a failed write that created one.
    DeleteFileA(target.c_str());
    EditedFile file;
    ASSERT_EQ(Open(source, file), S_OK);
    ASSERT_EQ(file.properties->SetSelectionStart(c.in), S_OK);
    ASSERT_EQ(file.properties->SetSelectionEnd(c.out), S_OK);
    ASSERT_EQ(file.file->Write(target.c_str()), c.result);
    if (FAILED(c.result)) {
      EXPECT_EQ(GetFileAttributesA(target.c_str()), INVALID_FILE_ATTRIBUTES);
      EXPECT_EQ(LeftoverWrites(), leftBefore);
      continue;
    }
    const FileSummary cut = Summarize(target);
    ASSERT_TRUE(cut.readable) << cut.error;
    // For marks 5500 and 8000 the cut starts at 6000 and spans 2000 ms: 50 pictures and 20 audio
    // packets. The length is compared loosely because the last packet lies a step before the end
    // of the span, here at 1960.
    const std::uint32_t span = std::min<std::uint32_t>(c.out, 20000) - c.start;
    EXPECT_NEAR(cut.duration, span, 100);
    EXPECT_EQ(cut.firstVideoTime, 0u);
    EXPECT_TRUE(cut.firstVideoIsKeyframe);
    const auto firstAudio = std::find_if(cut.packetList.begin(), cut.packetList.end(),
                                         [](const auto& packet) { return packet.first == 1; });
    ASSERT_NE(firstAudio, cut.packetList.end());
    // Each start in the cases falls on a multiple of 100 as well as on a keyframe, so audio has a
    // packet at that very time and must also begin at 0.
    EXPECT_EQ(firstAudio->second, 0u);
    EXPECT_EQ(CountOf(cut, 0), span / 40);
    EXPECT_EQ(CountOf(cut, 1), span / 100);
    EXPECT_NE(cut.indexOffset, 0u);
  }
  // Writing to another path must not change a byte of the source, in the good cases or the failing
  // ones.
  EXPECT_EQ(Bytes(source), original);

  // Written over the source, such a cut leaves it as it was.
  const std::string copy = testsupport::FixturePath("kvtools_cut_in_place.kv");
  ASSERT_TRUE(CopyFileA(source.c_str(), copy.c_str(), FALSE));
  {
    // The inner scope lets go of the object before the file's bytes are compared.
    EditedFile file;
    ASSERT_EQ(Open(copy, file), S_OK);
    ASSERT_EQ(file.properties->SetSelectionStart(4500), S_OK);
    ASSERT_EQ(file.properties->SetSelectionEnd(5001), S_OK);
    EXPECT_EQ(file.file->Write(nullptr), KV_E_EMPTY_SELECTION);
  }
  EXPECT_EQ(Bytes(copy), original);
  EXPECT_EQ(LeftoverWrites(), leftBefore);
  EXPECT_EQ(ErrorText(KV_E_EMPTY_SELECTION), "The selection holds no packets: mark a longer section.");
}

// Each stream's packets in file order, as (time, keyframe), and the times
// its index records name.
struct StreamPackets {
  // Both maps are keyed by the stream number, not by the slot in the reader, so packets and index
  // entries of one stream can be compared directly.
  std::map<std::uint16_t, std::vector<std::pair<std::uint32_t, bool>>> packets;
  std::map<std::uint16_t, std::vector<std::uint32_t>> index;
};

StreamPackets ReadStreamPackets(const std::string& path) {
  StreamPackets read;
  std::unique_ptr<editor::CKVStreamReader> reader = editor::OpenMediaFile(path.c_str());
  // An unreadable file gives empty maps; callers notice through their own checks on the packets.
  if (!reader) return read;
  // Index lists are asked for by slot, while packets name their stream by number, so each header
  // is unpacked to get from one to the other. A stream without an index gets no entry.
  for (std::uint16_t slot = 0; slot < reader->GetStreamCount(); ++slot) {
    std::uint32_t size = 0;
    editor::CKVMediaProperties header;
    const std::uint8_t* bytes = reader->GetStreamHeader(slot, size);
    header.Unpack(bytes, size);
    if (const editor::IndexList* index = reader->GetIndex(slot)) {
      for (const editor::IndexRecord& record : *index) read.index[header.GetStreamNumber()].push_back(record.timestamp);
    }
  }
  editor::PacketInfo info;
  std::uint32_t length = 0;
  // A null payload ends the loop. Time and flag are copied out before the payload goes back to the
  // reader.
  while (const std::uint8_t* payload = reader->GetNextPacket(info, length)) {
    read.packets[info.streamNumber].emplace_back(info.timestamp, (info.flags & editor::kKeyframe) != 0);
    reader->ReleasePacket(payload);
  }
  return read;
}

// The stream whose keyframes the editor's reader (kvinfo's) snaps to, and
// what it prints of the file; -1 when it does not read it.
int EditorKeyframeStream(const std::string& path, std::string& output) {
  if (testsupport::RunProgram(testsupport::StagedProgram("kvinfo.exe") + " \"" + path + "\"", output) != 0) return -1;
  const std::size_t at = output.find("keyframes of stream ");
  // The phrase searched for is 20 characters long, so the number starts right behind it, and atoi
  // stops at the first character that is not a digit. Output without the phrase counts as not
  // read, the same as a failing exit code.
  return at == std::string::npos ? -1 : std::atoi(output.c_str() + at + 20);
}

// Sources of two video streams (the smaller with a keyframe every 2 s, the
// larger every second) and audio with a keyframe every 400 ms. The cut's time
// 0 is the keyframe at or after mark-in of the stream whose keyframes the
// editor snaps to and shows (the first video of a single-rate file, the
// largest of a multi-rate one); every other stream begins on its own first
// keyframe from there at its own time, and every packet keeps its own flag.
// The editor's reader and kvedit open the cut, the editor on a keyframe at 0.
TEST_F(EditTest, ACutBeginsEachStreamOnItsOwnKeyframeAndKeepsEveryPacketsFlag) {
  const std::string source = testsupport::FixturePath("kvtools_multirate.kv"), target = testsupport::FixturePath("kvtools_multirate_cut.kv");
  // The fourth field counts packets between keyframes: 25 steps of 40 ms make the larger video's
  // one second, 50 make the smaller one's two.
  const char* const larger = "video/x-qv-tavivideo,40,1400,25,TV10:320x240";
  const char* const smaller = "video/x-qv-tavivideo,40,700,50,TV10:160x120";
  // keyframeStream is the stream number the editor must choose, both for the source and for the
  // cut. Of the two sources with the smaller video first, only the one with audiences is
  // multi-rate, and that moves the choice from 0 to 1.
  const struct {
    const char* name;
    const char* first;
    const char* second;
    const char* audiences;
    int keyframeStream;
  } sources[] = {{"the larger video first", larger, smaller, "", 0},
                 {"the smaller video first", smaller, larger, "", 0},
                 {"multi-rate, the smaller video first", smaller, larger, "Modem;Broadband", 1}};
  for (const auto& kind : sources) {
    SCOPED_TRACE(kind.name);
    editor::FileDescription description;
    description.duration = 30000;
    description.audiences = kind.audiences;
    for (const char* text : {kind.first, kind.second, "audio/x-qv-taviaudio,100,600,4,tvau:0"}) {
      editor::StreamDescription stream;
      std::string error;
      ASSERT_TRUE(editor::ParseStreamDescription(text, stream, error)) << error;
      description.streams.push_back(stream);
    }
    ASSERT_EQ(editor::GenerateMediaFile(source.c_str(), description), S_OK);
    std::string output;
    const int keyframeStream = EditorKeyframeStream(source, output);
    // Checked on the source first: if the editor chose another stream here, the start worked out
    // below would be wrong too.
    ASSERT_EQ(keyframeStream, kind.keyframeStream) << output;
    const StreamPackets original = ReadStreamPackets(source);
    ASSERT_EQ(original.packets.size(), 3u);
    // With the larger video shown, a mark-in of 14500 starts the cut at 15000; the smaller video
    // then begins at its keyframe at 16000, 1000 in the cut, and audio at 15200, 200 in the cut.
    // With the smaller video shown, the same mark starts the cut at 16000, where all three streams
    // have a keyframe.
    const struct {
      std::uint32_t in, out;
    } cases[] = {{14500, 20000}, {14000, 20000}, {16900, 30000}};
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.in) + "-" + std::to_string(c.out));
      DeleteFileA(target.c_str());
      {
        EditedFile file;
        ASSERT_EQ(Open(source, file), S_OK);
        ASSERT_EQ(file.properties->SetSelectionStart(c.in), S_OK);
        ASSERT_EQ(file.properties->SetSelectionEnd(c.out), S_OK);
        ASSERT_EQ(file.file->Write(target.c_str()), S_OK);
      }
      const auto& shown = original.packets.at(static_cast<std::uint16_t>(keyframeStream));
      const auto picture = std::find_if(shown.begin(), shown.end(),
                                        [&](const auto& packet) { return packet.second && packet.first >= c.in; });
      ASSERT_NE(picture, shown.end());
      const std::uint32_t start = picture->first;
      // Built from the source's own packets rather than from fixed numbers, so times, flags and
      // order are all compared in one check.
      decltype(original.packets) expected;
      for (const auto& [stream, packets] : original.packets) {
        bool begun = false;
        for (const auto& [time, keyframe] : packets) {
          // Once set, begun stays set: packets before a stream's first keyframe at or after start
          // are dropped, and from there on the ones between keyframes are kept too.
          begun = begun || (keyframe && time >= start);
          if (begun && time < c.out) expected[stream].emplace_back(time - start, keyframe);
        }
      }
      StreamPackets cut = ReadStreamPackets(target);
      EXPECT_EQ(cut.packets, expected);
      // The index names keyframes only, each stream's first packet first.
      for (const auto& [stream, times] : cut.index) {
        SCOPED_TRACE(stream);
        ASSERT_FALSE(times.empty());
        // Compared with the first packet's own time and not with 0, since a stream may begin later
        // than the cut does.
        EXPECT_EQ(times.front(), cut.packets[stream].front().first);
        for (std::uint32_t time : times) {
          // The pair must match in time and in flag, so an index record naming a packet that is no
          // keyframe fails even when its time exists.
          EXPECT_NE(std::find(cut.packets[stream].begin(), cut.packets[stream].end(), std::make_pair(time, true)),
                    cut.packets[stream].end())
              << time;
        }
      }
      EXPECT_EQ(testsupport::RunProgram(testsupport::StagedProgram("kvedit.exe") + " info \"" + target + "\"", output), 0)
          << output;
      // The length is the last picture's time, one 40 ms step before mark-out. From 15000 to 20000
      // that is 4960.
      EXPECT_NE(output.find("Length: " + std::to_string(c.out - start - 40) + " ms"), std::string::npos) << output;
      ASSERT_EQ(EditorKeyframeStream(target, output), keyframeStream) << output;
      // Skips to the line after the heading with the keyframes and takes the first digit there, so
      // the first keyframe listed must read as exactly zero.
      const std::size_t firstKeyframe = output.find_first_of("0123456789", output.find('\n', output.find("keyframes")));
      EXPECT_EQ(output.compare(firstKeyframe, 6, "0.000 "), 0) << output;
    }
  }
}

// A video-only clip ends on its last packet's time: a selection ending
// there or beyond is the whole file, in every way a write is asked for.
TEST_F(EditTest, AMarkOutAtOrPastTheLengthKeepsTheLastPacket) {
  const std::string source = testsupport::FixturePath("kvtools_whole_source.kv");
  // The last argument leaves audio out, so that the last picture is the last packet of the file.
  MakeClip(source, 2000, false);
  const FileSummary original = Summarize(source);
  // The premise of the test: the length equals the last packet's time. A mark-out on the length,
  // treated as exclusive like any other, would lose that packet.
  ASSERT_EQ(original.duration, original.packetList.back().second);
  const struct {
    const char* name;
    std::uint32_t in, out;
    bool inPlace;
  } cases[] = {{"mark-out on the length", 0, original.duration, false},
               {"mark-out past the length", 0, original.duration + 500, false},
               {"from a keyframe to the length", 1000, original.duration, false},
               {"written over the source", 0, original.duration, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string copy = testsupport::FixturePath("kvtools_whole_copy.kv"),
                      target = testsupport::FixturePath("kvtools_whole.kv");
    // A fresh copy for each case, because the last one writes over the file it opened.
    ASSERT_TRUE(CopyFileA(source.c_str(), copy.c_str(), FALSE));
    DeleteFileA(target.c_str());
    {
      EditedFile file;
      ASSERT_EQ(Open(copy, file), S_OK);
      ASSERT_EQ(file.properties->SetSelectionStart(c.in), S_OK);
      ASSERT_EQ(file.properties->SetSelectionEnd(c.out), S_OK);
      ASSERT_EQ(file.file->Write(c.inPlace ? nullptr : target.c_str()), S_OK);
    }
    const FileSummary written = Summarize(c.inPlace ? copy : target);
    ASSERT_TRUE(written.readable) << written.error;
    // Subtracting the mark-in is enough here because both values used, 0 and 1000, fall on
    // keyframes. From 1000 on, the packets up to 1960 become 0 to 960.
    std::vector<std::pair<std::uint16_t, std::uint32_t>> expected;
    for (const auto& [stream, time] : original.packetList) {
      if (time >= c.in) expected.emplace_back(stream, time - c.in);
    }
    EXPECT_EQ(written.packetList, expected);
  }
}

// Each appended file follows the streams before it by their own packet step:
// no stream gets two packets on one time, none goes back.
TEST_F(EditTest, AppendedTimesRiseStrictlyInEveryStream) {
  const std::string a = testsupport::FixturePath("kvtools_rise_a.kv"),
                    b = testsupport::FixturePath("kvtools_rise_b.kv"),
                    target = testsupport::FixturePath("kvtools_rise.kv");
  editor::FileDescription description;
  description.duration = 2000;
  // Audio ends later than video; each stream's last packet lies on or near the length.
  description.streams.push_back({"video/x-qv-tavivideo", 40, 100, 25});
  // Audio steps by 30 ms against the video's 40, so over 2000 ms audio ends at 1980 and video at
  // 1960. The two streams thus ask for different starts for the next file.
  description.streams.push_back({"audio/x-qv-taviaudio", 30, 60, 1});
  ASSERT_EQ(editor::GenerateMediaFile(a.c_str(), description), S_OK);
  ASSERT_EQ(editor::GenerateMediaFile(b.c_str(), description), S_OK);
  for (bool cut : {false, true}) {
    SCOPED_TRACE(cut ? "after a cut" : "the whole file");
    DeleteFileA(target.c_str());
    {
      EditedFile file;
      ASSERT_EQ(Open(a, file), S_OK);
      if (cut) {
        // No mark-in is set, so the cut runs from 0.
        ASSERT_EQ(file.properties->SetSelectionEnd(1000), S_OK);
      }
      ASSERT_EQ(file.file->Append(b.c_str()), S_OK);
      // The same file twice, so the second append has to follow a part that was itself shifted.
      ASSERT_EQ(file.file->Append(b.c_str()), S_OK);
      ASSERT_EQ(file.file->Write(target.c_str()), S_OK);
    }
    const FileSummary joined = Summarize(target);
    ASSERT_TRUE(joined.readable) << joined.error;
    // Up to 1000, video has 25 packets, 0 to 960, and audio 34, 0 to 990. The cut applies to the
    // opened file only; both appended copies count in full.
    EXPECT_EQ(joined.packets, (cut ? 25u + 34u : Summarize(a).packets) + 2 * Summarize(b).packets);
    std::map<std::uint16_t, std::vector<std::uint32_t>> times;
    for (const auto& [stream, time] : joined.packetList) times[stream].push_back(time);
    for (const auto& [stream, list] : times) {
      SCOPED_TRACE(stream);
      // With greater_equal, adjacent_find stops at the first pair that is equal or goes back;
      // reaching the end means every time is later than the one before it.
      EXPECT_TRUE(std::adjacent_find(list.begin(), list.end(), std::greater_equal<>()) == list.end());
    }
    // The second file begins one audio step (the later stream's) after the first one's last audio packet.
    const std::uint32_t firstAudioEnd = cut ? 990 : 1980;
    // The subscript is the number of packets the first file leaves in that stream, which makes
    // this the first appended one. Uncut, video could go on at 2000 but audio only at 2010, so
    // both start at 2010 and stay in step with each other.
    EXPECT_EQ(times[0][cut ? 25 : 50], firstAudioEnd + 30);
    EXPECT_EQ(times[1][cut ? 34 : 67], firstAudioEnd + 30);
  }
}

// The plain case of one append with no cut, where both streams of the first file end at the same
// time and the start of the second can be stated as one number.
TEST_F(EditTest, AppendFollowsAtTheEnd) {
  const std::string a = testsupport::FixturePath("kvtools_append_a.kv"),
                    b = testsupport::FixturePath("kvtools_append_b.kv"),
                    target = testsupport::FixturePath("kvtools_joined.kv");
  MakeClip(a, 4000);
  MakeClip(b, 3000);
  {
    EditedFile file;
    ASSERT_EQ(Open(a, file), S_OK);
    ASSERT_EQ(file.file->Append(b.c_str()), S_OK);
    ASSERT_EQ(file.file->Write(target.c_str()), S_OK);
  }
  const FileSummary joined = Summarize(target);
  ASSERT_TRUE(joined.readable) << joined.error;
  EXPECT_EQ(joined.packets, Summarize(a).packets + Summarize(b).packets);
  // Loose for the same reason as in the cuts: the last packet lies at 6960, one video step short
  // of 7000.
  EXPECT_NEAR(joined.duration, 7000u, 100);
  // The appended file begins a packet step after the first one's last
  // packets: video at 3960 and audio at 3900 end at 4000.
  const std::uint32_t end = 4000;
  // Packets are listed in file order, so the entry right after the first file's count is the first
  // one of the appended file.
  EXPECT_EQ(joined.packetList[Summarize(a).packets].second, end);
  // The largest time is searched for, rather than the last entry taken, so the check does not hang
  // on how the streams interleave at the end. 4000 plus the second file's last picture at 2960
  // gives 6960.
  EXPECT_EQ(std::max_element(joined.packetList.begin(), joined.packetList.end(),
                             [](const auto& x, const auto& y) { return x.second < y.second; })->second,
            end + 2960u);
}

// The joined file keeps the first file's stream headers: a file is appended
// only when they describe its packets too.
TEST_F(EditTest, AppendTakesOnlyAFileTheHeadersDescribe) {
  // An ASSERT inside a lambda returns from the lambda only; the test is marked as failed but runs
  // on.
  const auto make = [](const std::string& path, const std::vector<std::string>& streams) {
    editor::FileDescription description;
    description.duration = 2000;
    for (const std::string& text : streams) {
      editor::StreamDescription stream;
      std::string error;
      ASSERT_TRUE(editor::ParseStreamDescription(text, stream, error)) << error;
      description.streams.push_back(stream);
    }
    ASSERT_EQ(editor::GenerateMediaFile(path.c_str(), description), S_OK);
  };
  const std::string video = "video/x-qv-tavivideo,40,1400,25,TV10:320x240";
  const std::string audio = "audio/x-qv-taviaudio,100,600,1,tvau:0";
  const std::string a = testsupport::FixturePath("kvtools_kinds_a.kv"),
                    b = testsupport::FixturePath("kvtools_kinds_b.kv"),
                    target = testsupport::FixturePath("kvtools_kinds.kv");
  make(a, {video, audio});
  // The result belongs to Write. The failing cases differ in the number of streams, in type, or in
  // a detail such as picture size or packet step, so comparing MIME types alone would not pass
  // them.
  const struct {
    const char* name;
    std::vector<std::string> streams;
    HRESULT result;
  } cases[] = {
      {"the same streams", {video, audio}, S_OK},
      {"no audio", {video}, KV_E_STREAMS_DIFFER},
      {"another MIME type", {video, "application/x-qv-tavievent,100,60,1"}, KV_E_STREAMS_DIFFER},
      {"another codec", {"video/x-qv-tavivideo,40,1400,25,TV20:320x240", audio}, KV_E_STREAMS_DIFFER},
      {"another picture size", {"video/x-qv-tavivideo,40,1400,25,TV10:640x480", audio}, KV_E_STREAMS_DIFFER},
      {"another frame rate", {"video/x-qv-tavivideo,33,1400,30,TV10:320x240", audio}, KV_E_STREAMS_DIFFER},
      {"another sample format", {video, "audio/x-qv-taviaudio,100,600,1,tvau:1"}, KV_E_STREAMS_DIFFER},
      {"all of them", {"video/x-qv-tavivideo,33,1400,30,TV20:640x480", audio}, KV_E_STREAMS_DIFFER},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The second file is made anew under the same name for each case, while the first stays as it
    // is.
    make(b, c.streams);
    DeleteFileA(target.c_str());
    {
      EditedFile file;
      ASSERT_EQ(Open(a, file), S_OK);
      // Queuing succeeds even for a file that does not fit, because only its path is stored at
      // this point.
      ASSERT_EQ(file.file->Append(b.c_str()), S_OK);
      ASSERT_EQ(file.file->Write(target.c_str()), c.result);
    }
    if (FAILED(c.result)) {
      // The message must name the appended file, since several may be queued for one write.
      EXPECT_NE(ErrorText(c.result).find("kvtools_kinds_b.kv does not have the same streams"), std::string::npos);
      EXPECT_EQ(GetFileAttributesA(target.c_str()), INVALID_FILE_ATTRIBUTES);
      continue;
    }
    const FileSummary joined = Summarize(target);
    ASSERT_TRUE(joined.readable) << joined.error;
    EXPECT_EQ(joined.packets, Summarize(a).packets + Summarize(b).packets);
    std::map<std::uint16_t, std::vector<std::uint32_t>> times;
    for (const auto& [stream, time] : joined.packetList) times[stream].push_back(time);
    for (const auto& [stream, list] : times)
      EXPECT_TRUE(std::adjacent_find(list.begin(), list.end(), std::greater_equal<>()) == list.end()) << stream;
  }
}

TEST_F(EditTest, MergedTextsBecomeStreamsAndReplaceTheirKind) {
  const std::string source = testsupport::FixturePath("kvtools_merge_source.kv"),
                    events = testsupport::FixturePath("kvtools_events.txt"),
                    map = testsupport::FixturePath("kvtools_map.txt"),
                    target = testsupport::FixturePath("kvtools_merged.kv");
  MakeClip(source, 3000);
  // CRLF line ends and a blank last line, both of which must be taken without an error or an extra
  // item.
  WriteText(events, "0\tstart\r\n1500\tmiddle\r\n\r\n");
  WriteText(map, "500\tmap one\n");
  {
    EditedFile file;
    ASSERT_EQ(Open(source, file), S_OK);
    ASSERT_EQ(file.file->MergeEvents(events.c_str()), S_OK);
    ASSERT_EQ(file.file->MergeImageMap(map.c_str()), S_OK);
    ASSERT_EQ(file.file->Write(target.c_str()), S_OK);
  }
  FileSummary merged = Summarize(target);
  ASSERT_TRUE(merged.readable) << merged.error;
  // The clip's own two streams plus one for each merged text. The new streams follow in the order
  // the merges were queued, events as 2 and the map as 3.
  ASSERT_EQ(merged.mimeTypes.size(), 4u);
  EXPECT_EQ(merged.mimeTypes[2], "application/x-qv-tavievent");
  EXPECT_EQ(merged.mimeTypes[3], "application/x-qv-imagemap");
  EXPECT_EQ(CountOf(merged, 2), 2u);
  EXPECT_EQ(CountOf(merged, 3), 1u);

  // Merging events again replaces the events stream already there.
  WriteText(events, "100\tonly\n");
  const std::string again = testsupport::FixturePath("kvtools_merged_again.kv");
  {
    EditedFile file;
    // Opens the merged file, so an events stream is already there to be replaced.
    ASSERT_EQ(Open(target, file), S_OK);
    ASSERT_EQ(file.file->MergeEvents(events.c_str()), S_OK);
    ASSERT_EQ(file.file->Write(again.c_str()), S_OK);
  }
  merged = Summarize(again);
  ASSERT_TRUE(merged.readable) << merged.error;
  // Still four streams: the events stream went from two packets to one, and the image map kept its
  // own.
  EXPECT_EQ(merged.mimeTypes.size(), 4u);
  EXPECT_EQ(CountOf(merged, 2), 1u);
  EXPECT_EQ(CountOf(merged, 3), 1u);
}

TEST_F(EditTest, ABadMergeLineFailsNamingTheLine) {
  const std::string source = testsupport::FixturePath("kvtools_badmerge.kv"),
                    text = testsupport::FixturePath("kvtools_bad.txt"),
                    target = testsupport::FixturePath("kvtools_badmerged.kv");
  MakeClip(source, 2000);
  // In turn: letters for a time, a time earlier than the one before, a line without a tab, and
  // eleven digits where at most nine are taken. The first two have a good line ahead of the bad
  // one, so the number in the message must count lines and cannot be fixed at 1.
  const struct {
    const char* text;
    const char* line;
  } cases[] = {{"100\tok\nabc\tbad\n", "line 2"}, {"100\tok\n50\tback\n", "line 2"}, {"no tab here\n", "line 1"},
               {"99999999999\ttoo long\n", "line 1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WriteText(text, c.text);
    EditedFile file;
    ASSERT_EQ(Open(source, file), S_OK);
    // The text is not read until the write, so the merge itself is accepted.
    ASSERT_EQ(file.file->MergeEvents(text.c_str()), S_OK);
    EXPECT_EQ(file.file->Write(target.c_str()), KV_E_BAD_MERGE_TEXT);
    EXPECT_NE(ErrorText(KV_E_BAD_MERGE_TEXT).find(c.line), std::string::npos) << ErrorText(KV_E_BAD_MERGE_TEXT);
  }
}

TEST_F(EditTest, ClipInformationReadsBackAfterAWriteInPlace) {
  const std::string path = testsupport::FixturePath("kvtools_clip.kv");
  MakeClip(path, 2000);
  char text[1024];
  std::uint32_t value = 0;
  {
    EditedFile file;
    ASSERT_EQ(Open(path, file), S_OK);
    IKVFileProperties* p = file.properties;
    ASSERT_EQ(p->GetKeywords(text, sizeof text), S_OK);
    EXPECT_STREQ(text, "");
    // These are the values of a clip just made, before anything is set: 1 for the three flags and
    // 0 for the rating. The writes below change each of them, so a value that was not stored would
    // show.
    for (auto get : {&IKVFileProperties::GetFlagA, &IKVFileProperties::GetFlagB, &IKVFileProperties::GetFlagC}) {
      ASSERT_EQ((p->*get)(&value), S_OK);
      EXPECT_EQ(value, 1u);
    }
    ASSERT_EQ(p->GetRating(&value), S_OK);
    EXPECT_EQ(value, 0u);
    ASSERT_EQ(p->GetLength(&value), S_OK);
    EXPECT_NEAR(value, 2000u, 100);
    p->SetTitle("A title");
    p->SetAuthor("An author");
    p->SetCopyright("(c) someone");
    p->SetDescription("What it shows");
    p->SetKeywords("one; two");
    p->SetFlagA(0);
    // A 7 rather than a 1 shows that the number is stored as given and not reduced to yes or no.
    p->SetFlagB(7);
    p->SetFlagC(0);
    p->SetRating(5);
    ASSERT_EQ(file.file->Write(nullptr), S_OK);
  }
  ASSERT_TRUE(Summarize(path).readable) << Summarize(path).error;
  // A new object on the same path, opened after the first one is gone, so the values can only come
  // from the file.
  EditedFile file;
  ASSERT_EQ(Open(path, file), S_OK);
  IKVFileProperties* p = file.properties;
  const struct {
    // The calling convention is part of the pointer's type; on 32-bit Windows the methods'
    // addresses would not convert without it.
    HRESULT (STDMETHODCALLTYPE IKVFileProperties::*get)(char*, std::uint32_t);
    const char* expected;
  } texts[] = {{&IKVFileProperties::GetTitle, "A title"},
               {&IKVFileProperties::GetAuthor, "An author"},
               {&IKVFileProperties::GetCopyright, "(c) someone"},
               {&IKVFileProperties::GetDescription, "What it shows"},
               {&IKVFileProperties::GetKeywords, "one; two"}};
  for (const auto& t : texts) {
    ASSERT_EQ((p->*t.get)(text, sizeof text), S_OK);
    EXPECT_STREQ(text, t.expected);
  }
  // A short buffer still gets a terminated text.
  ASSERT_EQ(p->GetTitle(text, 3), S_OK);
  EXPECT_STREQ(text, "A ");
  const struct {
    HRESULT (STDMETHODCALLTYPE IKVFileProperties::*get)(std::uint32_t*);
    std::uint32_t expected;
  } values[] = {{&IKVFileProperties::GetFlagA, 0}, {&IKVFileProperties::GetFlagB, 7}, {&IKVFileProperties::GetFlagC, 0},
                {&IKVFileProperties::GetRating, 5}};
  for (const auto& v : values) {
    ASSERT_EQ((p->*v.get)(&value), S_OK);
    EXPECT_EQ(value, v.expected);
  }
}

}  // namespace
}  // namespace kvtools
