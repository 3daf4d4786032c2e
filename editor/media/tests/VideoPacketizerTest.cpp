/*
 * Tests the path of encoded video frames from a codec callback into packets and on to a stream's
 * output, along with the profiling log. VideoPacketizer is driven directly first: Add takes
 * frames, a null frame or an end-of-stream frame closes the open packet, and GetPacket hands out
 * finished ones. RecordingStream then stands at the end of CEngineVideoStream and keeps what is
 * delivered, so the tests can check when packets leave and what they hold. An allocator has to be
 * set before frames go in, and packets taken by hand are released by the test.
 */
#include "media/VideoPacketizer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MediaFileSupport.h"
#include "TestStage.h"
#include "core/dll/ModuleFunction.h"
#include "media/ByteFields.h"
#include "media/CodecDlls.h"
#include "media/DllAccess.h"
#include "media/EngineVideoStream.h"
#include "media/ProfileLog.h"

namespace editor {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Number(std::uint32_t value, bool flag) {
  // WriteNumber returns how many bytes it used, and the resize cuts the rest away. A refused value
  // uses none and leaves an empty vector.
  Bytes bytes(4, 0xEE);
  bytes.resize(VideoPacketizer::WriteNumber(bytes.data(), value, flag));
  return bytes;
}

// The top bit carries the flag and the next bit marks the two-byte form, which leaves 14 or 30
// bits for the value. So 16383 is 0x3FFF | 0x4000 = 0x7FFF, or 0xFFFF with the flag, while 16384
// needs four bytes.
TEST(VideoPacketizer, NumbersTakeTwoBytesBelow16384AndFourUpTo30Bits) {
  EXPECT_EQ(Number(16383, false), (Bytes{0x7F, 0xFF}));
  EXPECT_EQ(Number(16383, true), (Bytes{0xFF, 0xFF}));
  EXPECT_EQ(Number(0, false), (Bytes{0x40, 0x00}));
  EXPECT_EQ(Number(16384, false), (Bytes{0x00, 0x00, 0x40, 0x00}));
  EXPECT_EQ(Number(16384, true), (Bytes{0x80, 0x00, 0x40, 0x00}));
  EXPECT_EQ(Number(0x3FFFFFFF, false), (Bytes{0x3F, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(Number(0x40000000, false), Bytes{});
}

// A frame sample together with the bytes it points to. Moving a Frame hands over the vector's
// storage and keeps the pointer good; the sample in a copy would still point into the original.
struct Frame {
  Bytes data;
  VideoFrameSample sample = {};
  Frame(std::uint32_t length, std::uint32_t time, std::uint16_t flags = 0, std::uint32_t end = 0) : data(length) {
    // The pattern repeats every 256 bytes, and fragments of 989 bytes are not a multiple of that,
    // so fragments joined in the wrong order do not compare equal.
    for (std::uint32_t i = 0; i < length; ++i) data[i] = static_cast<std::uint8_t>(i * 7 + time);
    sample = {length, data.data(), time, flags, end, 1};
  }
};

// Stops at the first result other than S_OK, which leaves a packet that is still open inside the
// packetizer.
std::vector<VideoPacket> TakeAll(VideoPacketizer& packetizer) {
  std::vector<VideoPacket> packets;
  VideoPacket packet;
  while (packetizer.GetPacket(packet) == S_OK) packets.push_back(packet);
  return packets;
}

// Copies packet.length bytes out of the buffer, so it has to run before Release.
Bytes Contents(const VideoPacket& packet) {
  return Bytes(packet.buffer->GetBuffer(), packet.buffer->GetBuffer() + packet.length);
}

// Gives back the one buffer reference that came with each packet.
void Release(std::vector<VideoPacket>& packets) {
  for (VideoPacket& packet : packets) packet.buffer->Release();
}

class Packetizer : public ::testing::Test {
 protected:
  // Without an allocator, Add and GetPacket only answer KV_S_NO_ALLOCATOR.
  void SetUp() override { packetizer_.SetAllocator(&DefaultPacketAllocator()); }
  VideoPacketizer packetizer_;
};

TEST_F(Packetizer, ALargeFrameIsCutIntoFragmentsThatFillPacketsOfTheirOwn) {
  ASSERT_EQ(packetizer_.SetMaxPacketSize(1000), S_OK);
  Frame frame(10000, 40);
  ASSERT_EQ(packetizer_.Add(&frame.sample), S_OK);
  // Each full fragment carries 989 bytes: the limit less 11, the size of a fragment header with
  // both numbers in their four-byte form. Ten of them hold 9890 bytes, and the last 110 leave room
  // in their packet.
  EXPECT_EQ(packetizer_.FinishedCount(), 10u);  // the 11th fragment's packet stays open
  ASSERT_EQ(packetizer_.Add(nullptr), S_OK);
  std::vector<VideoPacket> packets = TakeAll(packetizer_);
  ASSERT_EQ(packets.size(), 11u);
  Bytes joined;
  for (std::size_t i = 0; i < packets.size(); ++i) {
    SCOPED_TRACE(i);
    const Bytes bytes = Contents(packets[i]);
    const std::uint32_t word = ReadU16At(bytes.data());
    const bool last = i + 1 == packets.size();
    // The first 16 bits hold the type in 2 bits, the fragment count in 7 and the fragment's
    // number, from 1, in 7. Type 0 is a fragment with more to follow, type 2 the last one.
    EXPECT_EQ(word >> 14, last ? 2u : 0u);
    EXPECT_EQ((word >> 7) & 0x7F, 11u);
    EXPECT_EQ(word & 0x7F, i + 1);
    EXPECT_EQ(ReadU16At(bytes.data() + 2), 0xC000u | 10000u);  // flagged: the frame came whole
    // The mask removes the flag and the two-byte mark. The largest offset, 9890, is below 16384,
    // so the short form serves for every fragment.
    const std::uint32_t offset = ReadU16At(bytes.data() + 4) & 0x3FFF;
    EXPECT_EQ(offset, 989u * i);
    EXPECT_EQ(bytes[6], static_cast<std::uint8_t>(i));  // one sequence byte per header
    EXPECT_EQ(packets[i].sequence, i);
    EXPECT_EQ(packets[i].timestamp, 40u);
    EXPECT_LE(packets[i].length, 1000u);
    if (!last) {
      // The header takes 7 bytes here: 2 for the type word, 2 for the length, 2 for the offset and
      // 1 for the sequence.
      EXPECT_EQ(packets[i].length, 7u + 989u);
    }
    joined.insert(joined.end(), bytes.begin() + 7, bytes.end());
  }
  EXPECT_EQ(joined, frame.data);
  Release(packets);
}

TEST_F(Packetizer, SmallFramesSharePacketsUntilAKeyframeOrTheEndOfTheStream) {
  packetizer_.SetMultiFrame(true);
  packetizer_.SetRelativeTimestamps(true);
  ASSERT_EQ(packetizer_.SetMaxPacketSize(1000), S_OK);
  Frame first(100, 1000);
  Frame second(100, 1040);
  Frame key(100, 1080, kVideoKeyframe);
  Frame last(50, 1120, 0, 1);
  for (Frame* frame : {&first, &second, &key}) ASSERT_EQ(packetizer_.Add(&frame->sample), S_OK);
  EXPECT_EQ(packetizer_.FinishedCount(), 1u);  // the keyframe started a packet
  // This frame joins the keyframe's open packet, and its end mark then closes that packet without
  // an Add(nullptr).
  ASSERT_EQ(packetizer_.Add(&last.sample), S_OK);
  std::vector<VideoPacket> packets = TakeAll(packetizer_);
  ASSERT_EQ(packets.size(), 2u);  // the end of the stream left nothing open
  const Bytes shared = Contents(packets[0]);
  // Type 3: length, timestamp from the packet's, sequence byte, data.
  EXPECT_EQ(shared[0], 3 << 6);
  // 0x4000 alone is the two-byte form with the flag clear, unlike the flagged length of the
  // fragments above.
  EXPECT_EQ(ReadU16At(shared.data() + 1), 0x4000u | 100u);
  EXPECT_EQ(ReadU16At(shared.data() + 3), 0x4000u | 0u);
  EXPECT_EQ(shared[5], 0);
  const std::size_t secondAt = 6 + 100;
  // 1040 less the packet's own time of 1000 gives 40.
  EXPECT_EQ(ReadU16At(shared.data() + secondAt + 3), 0x4000u | 40u);
  EXPECT_EQ(packets[0].length, 2 * (6u + 100u));
  EXPECT_EQ(packets[0].endOfStream, 0u);
  EXPECT_EQ(packets[1].timestamp, 1080u);
  EXPECT_EQ(packets[1].flags, kVideoKeyframe);
  EXPECT_EQ(packets[1].endOfStream, 1u);
  Release(packets);
}

TEST_F(Packetizer, AFrameAloneTakesTheShortHeaderAndTheSizeMustLeaveRoom) {
  // 11 bytes would be used up by the longest fragment header, so 12 is the smallest size accepted.
  EXPECT_EQ(packetizer_.SetMaxPacketSize(11), E_INVALIDARG);
  EXPECT_EQ(packetizer_.SetMaxPacketSize(0), E_INVALIDARG);
  ASSERT_EQ(packetizer_.SetMaxPacketSize(12), S_OK);
  Frame tiny(10, 0);
  ASSERT_EQ(packetizer_.Add(&tiny.sample), S_OK);  // 2 + 10: the packet is full
  std::vector<VideoPacket> packets = TakeAll(packetizer_);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(Contents(packets[0])[0], 1 << 6);
  EXPECT_EQ(packets[0].length, 12u);
  Release(packets);
  // 200 bytes a fragment of 1 byte would need more fragments than 7 bits count.
  Frame large(200, 0);
  // At size 12 a fragment holds 12 - 11 = 1 byte, so this frame would take 200 fragments, and 7
  // bits end at 127.
  EXPECT_EQ(packetizer_.Add(&large.sample), E_FAIL);

  // A type-1 header carries no length, so nothing could be found after its
  // frame: outside multi-frame mode every frame has a packet of its own.
  VideoPacketizer single;
  single.SetAllocator(&DefaultPacketAllocator());
  ASSERT_EQ(single.SetMaxPacketSize(1000), S_OK);
  Frame first(100, 0);
  Frame second(100, 40);
  ASSERT_EQ(single.Add(&first.sample), S_OK);
  // Adding the second frame closes the first one's packet, although 102 of 1000 bytes leave plenty
  // of room.
  ASSERT_EQ(single.Add(&second.sample), S_OK);
  ASSERT_EQ(single.Add(nullptr), S_OK);
  packets = TakeAll(single);
  ASSERT_EQ(packets.size(), 2u);
  for (const VideoPacket& alone : packets) {
    EXPECT_EQ(Contents(alone)[0], 1 << 6);
    EXPECT_EQ(alone.length, 102u);
  }
  EXPECT_EQ(packets[1].timestamp, 40u);
  Release(packets);

  VideoPacketizer unset;
  VideoPacket packet;
  EXPECT_EQ(unset.Add(&tiny.sample), KV_S_NO_ALLOCATOR);
  EXPECT_EQ(unset.GetPacket(packet), KV_S_NO_ALLOCATOR);
  // The refused large frame left no packet behind.
  EXPECT_EQ(packetizer_.GetPacket(packet), KV_S_NO_PACKET);
}

// A stream whose output records the packets, refusing them when told to.
class RecordingStream : public CEngineVideoStream {
 public:
  struct Delivered {
    Bytes bytes;
    PacketTimes times;
  };
  std::vector<Delivered> delivered;
  bool refuse = false;

 protected:
  bool OutputPacket(std::uint32_t length, const std::uint8_t* data, const PacketTimes& times, int count) override {
    // More than one packet in a call counts as a failure too, so a change in how packets are
    // handed over shows up in these tests.
    if (refuse || count != 1) return false;
    // Copies the bytes, so a record stays valid after the packet's buffer has been released.
    delivered.push_back({Bytes(data, data + length), times});
    return true;
  }
};

TEST(EngineVideoStream, PacketsFinishAt900MsPastTheReferenceAndAtTheEnd) {
  RecordingStream stream;
  stream.Packetizer().SetAllocator(&DefaultPacketAllocator());
  stream.Packetizer().SetMultiFrame(true);
  // Ten frames take 660 bytes, well below 1400, so it is the time and not the size that finishes
  // the packet.
  ASSERT_EQ(stream.Packetizer().SetMaxPacketSize(1400), S_OK);
  stream.SetReferenceTime(0);
  stream.Start(0);
  std::vector<Frame> frames;
  // Growing the vector moves the frames, which keeps each sample's pointer valid.
  for (std::uint32_t time = 0; time <= 900; time += 100) frames.emplace_back(60, time, time == 0 ? kVideoKeyframe : 0);
  // Leaves out the frame at 900; those up to 800 are too close to the reference to finish the
  // packet.
  for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
    ASSERT_EQ(CEngineVideoStream::DataCallback(&stream, nullptr, &frames[i].sample), S_OK);
  }
  EXPECT_TRUE(stream.delivered.empty());
  ASSERT_EQ(CEngineVideoStream::DataCallback(&stream, nullptr, &frames.back().sample), S_OK);
  ASSERT_EQ(stream.delivered.size(), 1u);
  EXPECT_EQ(stream.delivered[0].bytes.size(), 10 * (6u + 60u));
  // The packet carries the keyframe flag of its first frame, although nine ordinary frames follow.
  EXPECT_EQ(stream.delivered[0].times.flags, kVideoKeyframe);
  EXPECT_EQ(stream.LastKeyframeTime(), 0u);
  EXPECT_TRUE(stream.DataArrived());
  EXPECT_EQ(stream.Statistics().Frames(), 10u);
  // The statistics count frame data only: 600 bytes, against the 660 delivered with headers.
  EXPECT_EQ(stream.Statistics().Bytes(), 600u);

  // The distance to the reference wraps around: a frame before it is far past it.
  stream.SetReferenceTime(1000);
  // As unsigned 32-bit numbers, 950 - 1000 is 4294967246, far above 900, so this frame's packet is
  // finished at once.
  Frame early(60, 950);
  ASSERT_EQ(CEngineVideoStream::DataCallback(&stream, nullptr, &early.sample), S_OK);
  EXPECT_EQ(stream.delivered.size(), 2u);

  // A refused packet stays queued for the next call.
  Frame pending(60, 1100);
  Frame end(0, 1200, 0, 1);
  // 1100 is only 100 past the reference, so this packet stays open until the end-of-stream frame
  // below forces it out.
  ASSERT_EQ(CEngineVideoStream::DataCallback(&stream, nullptr, &pending.sample), S_OK);
  stream.refuse = true;
  EXPECT_EQ(CEngineVideoStream::DataCallback(&stream, nullptr, &end.sample), KV_E_OUTPUT_FAILED);
  EXPECT_TRUE(stream.OutputFailed());
  stream.refuse = false;
  Frame later(60, 1300, 0, 1);
  ASSERT_EQ(CEngineVideoStream::DataCallback(&stream, nullptr, &later.sample), S_OK);
  // The call after the refusal adds a single delivery, and it bears the time of the frame just
  // given, 1300, not 1100.
  ASSERT_EQ(stream.delivered.size(), 3u);
  EXPECT_EQ(stream.delivered[2].times.timestamp, 1300u);
}

TEST(EngineVideoStream, TheProgramExportsBothCallbacksUnderTheirNames) {
  // A null name gives the module of the running program, so the test executable itself has to
  // export both callbacks under these exact names.
  HMODULE program = GetModuleHandleA(nullptr);
  const auto data = ModuleFunction<QVDataCallback>(program, "CEngineVideoStream::DataCallback");
  const auto preview = ModuleFunction<QVPreviewCallback>(program, "CEngineVideoStream::PreviewCallback");
  ASSERT_NE(data, nullptr);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(data, &CEngineVideoStream::DataCallback);

  // A codec stand-in delivers its frames through the exported callbacks.
  GetDllAccessPath().SetPathForType(kCodecsDllType, testsupport::StagedFolder("Codecs").c_str());
  VideoCodecDll codec;
  ASSERT_EQ(codec.Load(0x54563130, nullptr), S_OK);  // "TV10"
  QVCodecHandle handle = nullptr;
  ASSERT_EQ(codec.Open(&handle), S_OK);
  const VideoCodecDll::Entries& f = codec.Functions();
  QVStreamHandle codecStream = nullptr;
  ASSERT_EQ(f.streamOpen(handle, 0, 64, 48, &codecStream), S_OK);
  RecordingStream stream;
  stream.Packetizer().SetAllocator(&DefaultPacketAllocator());
  ASSERT_EQ(stream.Packetizer().SetMaxPacketSize(1000), S_OK);
  stream.SetCodecStream(f.getProperty, codecStream);
  stream.Start(0);
  // The stream's address is the context that comes back with each callback, so the object has to
  // outlive the codec stream.
  ASSERT_EQ(f.setDataCallback(codecStream, data, preview, &stream), S_OK);
  // 64 * 48 * 3 / 2 is 4608 bytes a frame; half of that is the 2304 and an eighth the 576 used
  // below.
  const Bytes raw(64 * 48 * 3 / 2, 0x55);
  // Twelve frames, numbered 0 to 11, put keyframes at 0 and 10, and the last frame is marked as
  // the end.
  for (std::uint32_t i = 0; i < 12; ++i) {
    ASSERT_EQ(f.input(codecStream, raw.data(), static_cast<std::uint32_t>(raw.size()), i * 100, i == 11), S_OK);
  }
  EXPECT_EQ(stream.Preview()[0], 64u);
  EXPECT_EQ(stream.Preview()[2], 48u);
  EXPECT_EQ(stream.Preview()[3], 1100u);
  EXPECT_EQ(stream.Statistics().Frames(), 12u);
  // Keyframes every tenth frame keep half the bytes, the others an eighth.
  EXPECT_EQ(stream.Statistics().Bytes(), 2u * 2304 + 10u * 576);
  ASSERT_FALSE(stream.delivered.empty());
  // Outside multi-frame mode each frame is alone; a keyframe takes three packets.
  EXPECT_EQ(stream.delivered.size(), 10u + 2u * 3u);
  EXPECT_EQ(stream.delivered.back().times.timestamp, 1100u);
  // Closed while the RecordingStream still exists, since the codec stream was given its address.
  f.streamClose(codecStream);
}

TEST(ProfileLog, RowsFollowTheTitleTheTimerFrequencyAndTheColumnNames) {
  const std::string path = testsupport::FixturePath(ProfileLog::kFileName);
  ProfileLog log;
  ASSERT_TRUE(log.Open(path.c_str(), "Video Encode Times"));
  log.Write("Frame Encode Time:", 0, 576);
  // The log is still open here, so a row must reach the file without waiting for Close, and the
  // file must allow a second reader.
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  const std::string written = text.str();
  // The frequency differs between machines, so the text before it and the text after it are
  // checked separately.
  EXPECT_EQ(written.rfind("Video Encode Times\n\nTimer Frequency:\t", 0), 0u) << written;
  EXPECT_NE(written.find("\tticks per second\n\nOperation\tStart\tEnd\nFrame Encode Time:\t0\t576\n"),
            std::string::npos)
      << written;
  log.Close();
  // Windows does not normally delete a file that is still open in a stream like this one, so it is
  // closed first.
  file.close();
  DeleteFileA(path.c_str());
}

// The switch is read once a process, so a child process of this program
// writes the log while the key exists.
TEST(ProfileLog, AStreamWritesTheVideoLogWhenTheProfilingKeyExists) {
  constexpr char kKey[] = "Software\\Morvane\\TaviKestrin\\UseProfilingStatistics";
  // The child runs this same test, and the variable sends it into the branch that only feeds one
  // frame.
  if (std::getenv("KV_PROFILE_CHILD") != nullptr) {
    RecordingStream stream;
    stream.Packetizer().SetAllocator(&DefaultPacketAllocator());
    Frame frame(60, 0);
    EXPECT_EQ(CEngineVideoStream::DataCallback(&stream, nullptr, &frame.sample), S_OK);
    return;
  }
  const std::string folder = testsupport::FixturePath("profile-log");
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string log = folder + "\\" + ProfileLog::kFileName;
  DeleteFileA(log.c_str());
  HKEY key = nullptr;
  // The key has to exist before the child starts. Creating it under HKEY_CLASSES_ROOT needs the
  // right to write there.
  ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, kKey, &key), ERROR_SUCCESS);
  RegCloseKey(key);
  char program[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  // The quotes keep a program path with spaces in one piece. The filter has to match this test's
  // name: after a rename the child would run no test, and no log would appear.
  std::string command = std::string("\"") + program + "\" --gtest_filter=ProfileLog.AStreamWrites*";
  // The child inherits this environment, and the parent clears the variable again right after the
  // start.
  SetEnvironmentVariableA("KV_PROFILE_CHILD", "1");
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child = {};
  // The child gets the fixture folder as its current directory, and the log is looked for there
  // afterwards.
  const BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                                      &startup, &child);
  SetEnvironmentVariableA("KV_PROFILE_CHILD", nullptr);
  // Starts at 1, so an exit code that was never read does not pass for success.
  DWORD exitCode = 1;
  if (started) {
    // After a minute the wait gives up; the exit code of a process still running is STILL_ACTIVE,
    // not 0, so a hanging child fails the test.
    WaitForSingleObject(child.hProcess, 60000);
    GetExitCodeProcess(child.hProcess, &exitCode);
    CloseHandle(child.hProcess);
    CloseHandle(child.hThread);
  }
  // Deleted before the assertions, because a failed ASSERT leaves the test and the key would stay
  // in the registry.
  RegDeleteKeyA(HKEY_CLASSES_ROOT, kKey);
  ASSERT_TRUE(started);
  EXPECT_EQ(exitCode, 0u);
  std::ifstream file(log);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str().rfind("Video Encode Times\n\n", 0), 0u) << text.str();
  // The 60 in this row matches the byte length of the child's single frame.
  EXPECT_NE(text.str().find("\nFrame Encode Time:\t0\t60\n"), std::string::npos) << text.str();
  file.close();
  // The folder can be removed only when it is empty, so the log goes first.
  DeleteFileA(log.c_str());
  RemoveDirectoryA(folder.c_str());
}

}  // namespace
}  // namespace editor
