/*
 * Checks the stream that sits between a sample source and a receiver, and the level names that
 * choose its modes. A fixture wires the stream to a fake allocator and a recording sink; the tests
 * start it, push samples through and then look at the sample's bytes, at what the sink received
 * and at the answers. Filtered bytes are compared with a reference kernel fed the same frames in
 * the same order, because each result depends on the frames before it.
 */
#include "prefilter/NoiseFilterStream.h"

#include <gtest/gtest.h>

#include "KernelReference.h"
#include "SampleFakes.h"
#include "prefilter/FilterLevel.h"

namespace {

// Keeps each call of the protected hook as a pair of actual size and needed size, so a test can
// count the reports as well as read them.
class ReportingStream : public NoiseFilterStream {
 public:
  std::vector<std::pair<unsigned long, unsigned long long>> reports;

 protected:
  void ReportShortSample(unsigned long size, unsigned long long needed) override {
    reports.emplace_back(size, needed);
  }
};

// Leaves the stream unstarted, so a test can still change a setting and check the answer of
// StartStream itself. The allocator and sink are made by their member initialisers, which run
// before the constructor body hands them over.
struct StreamFixture {
  StreamFixture(unsigned width, unsigned height) {
    stream.SetFrameSize(width, height);
    stream.SetAllocator(allocator.Get());
    stream.SetSink(sink.Get());
  }
  ReportingStream stream;
  InterfacePtr<IPrefilterSampleAllocator> allocator = EmptySampleAllocator::Create();
  InterfacePtr<RecordingReceiver> sink = RecordingReceiver::Create();
};

using testsupport::KernelReference;

std::vector<uint8_t> NoisyFrame(unsigned width, unsigned height, unsigned index) {
  return testsupport::NoisyI420Frame(width, height, index);
}

TEST(FilterLevelTest, NumbersAndTextsChooseTheKernelModes) {
  const struct {
    unsigned long number;
    bool known;
    unsigned modes;
  } numbers[] = {{0, true, 0}, {1, true, 4}, {2, true, 1}, {3, false, 99}, {0xFFFFFFFF, false, 99}};
  for (const auto& c : numbers) {
    // 99 is no result of any level, so finding it afterwards proves that a refused value leaves
    // the output untouched.
    unsigned modes = 99;
    EXPECT_EQ(ModesForLevel(c.number, &modes), c.known) << c.number;
    EXPECT_EQ(modes, c.modes) << c.number;
  }
  const struct {
    const char* text;
    bool known;
    unsigned modes;
  } texts[] = {{"off", true, 0}, {"low", true, 4}, {"high", true, 1}, {"OFF", true, 0}, {"HiGh", true, 1},
               {"medium", false, 99}, {"", false, 99}, {"off ", false, 99}, {"2", false, 99}, {nullptr, false, 99}};
  for (const auto& c : texts) {
    unsigned modes = 99;
    EXPECT_EQ(ModesForLevel(c.text, &modes), c.known) << (c.text ? c.text : "null");
    EXPECT_EQ(modes, c.modes) << (c.text ? c.text : "null");
  }
}

TEST(NoiseFilterStreamTest, FiltersA640x480SampleInPlaceAtItsPlaneOffsets) {
  StreamFixture f(640, 480);
  ASSERT_EQ(f.stream.StartStream(), S_OK);
  // No level is set here, so the reference runs modes 3, the ones a new kernel starts with.
  KernelReference reference(640, 480, 3);
  for (unsigned index = 0; index < 3; ++index) {
    const std::vector<uint8_t> input = NoisyFrame(640, 480, index);
    ASSERT_EQ(input.size(), 460800u);
    InterfacePtr<IPrefilterSample> sample = MemorySample::Create(input);
    ASSERT_EQ(f.stream.ProcessSample(sample.Get()), S_OK);
    ASSERT_EQ(f.sink->Received().size(), index + 1);
    EXPECT_EQ(f.sink->Received().back().sample.Get(), sample.Get()) << "the sample itself is passed on";
    const std::vector<uint8_t> output = MemorySample::Bytes(sample.Get());
    // Without this check, a stream and a reference that both did nothing would pass.
    EXPECT_NE(output, input);
    EXPECT_EQ(output, reference.Filter(input)) << "frame " << index;
  }
}

TEST(NoiseFilterStreamTest, PassesSamplesOnUnchangedWhenDisabledShortOrWithoutKernel) {
  const std::vector<uint8_t> frame = NoisyFrame(64, 32, 1);
  {
    StreamFixture f(64, 32);
    f.stream.SetEnabled(false);
    ASSERT_EQ(f.stream.StartStream(), S_OK);
    InterfacePtr<IPrefilterSample> sample = MemorySample::Create(frame);
    EXPECT_EQ(f.stream.ProcessSample(sample.Get()), S_OK);
    EXPECT_EQ(MemorySample::Bytes(sample.Get()), frame);
    EXPECT_EQ(f.sink->Received().size(), 1u);
  }
  {
    StreamFixture f(64, 32);
    ASSERT_EQ(f.stream.StartStream(), S_OK);
    for (int i = 0; i < 2; ++i) {
      // One byte less than the 64 * 32 * 3 / 2 = 3072 of a whole frame, which is enough to leave
      // the sample unfiltered.
      const std::vector<uint8_t> shortFrame(frame.begin(), frame.end() - 1);
      InterfacePtr<IPrefilterSample> sample = MemorySample::Create(shortFrame);
      EXPECT_EQ(f.stream.ProcessSample(sample.Get()), S_OK);
      EXPECT_EQ(MemorySample::Bytes(sample.Get()), shortFrame);
    }
    EXPECT_EQ(f.sink->Received().size(), 2u);
    ASSERT_EQ(f.stream.reports.size(), 1u) << "reported once";
    EXPECT_EQ(f.stream.reports[0].first, 64u * 32 * 3 / 2 - 1);
    EXPECT_EQ(f.stream.reports[0].second, 64u * 32 * 3 / 2);
  }
  {
    // A refused frame size costs the stream its kernel for good.
    StreamFixture f(30, 30);
    EXPECT_EQ(f.stream.StartStream(), E_FAIL);
    EXPECT_FALSE(f.stream.HasKernel());
    // 64x32 starts without trouble in the cases above, so the second failure comes from the lost
    // kernel and not from the size.
    f.stream.SetFrameSize(64, 32);
    EXPECT_EQ(f.stream.StartStream(), E_FAIL);
    InterfacePtr<IPrefilterSample> sample = MemorySample::Create(frame);
    EXPECT_EQ(f.stream.ProcessSample(sample.Get()), S_OK);
    EXPECT_EQ(MemorySample::Bytes(sample.Get()), frame);
    EXPECT_EQ(f.sink->Received().size(), 1u);
  }
}

TEST(NoiseFilterStreamTest, EndOfStreamSendsAnEmptySampleAndEndsProcessingForGood) {
  StreamFixture f(64, 32);
  ASSERT_EQ(f.stream.StartStream(), S_OK);
  InterfacePtr<IPrefilterSample> empty = MemorySample::Create({});
  EXPECT_EQ(f.stream.ProcessSample(empty.Get()), S_OK);
  EXPECT_TRUE(f.sink->Received().empty()) << "an empty sample is not passed on";

  // A success code other than S_OK, so the stream cannot pass the check below by making up its own
  // answer.
  f.sink->Answer(0x00000005);
  // The sample carries a whole frame and an extra flag bit; neither reaches the receiver, which
  // gets a fresh sample of size 0 with the end flag alone.
  InterfacePtr<IPrefilterSample> end = MemorySample::Create(NoisyFrame(64, 32, 0), kSampleEndOfStream | 1);
  EXPECT_EQ(f.stream.ProcessSample(end.Get()), 0x00000005) << "the receiver's answer";
  ASSERT_EQ(f.sink->Received().size(), 1u);
  EXPECT_NE(f.sink->Received()[0].sample.Get(), end.Get());
  EXPECT_EQ(f.sink->Received()[0].size, 0u);
  EXPECT_EQ(f.sink->Received()[0].flags, kSampleEndOfStream);

  const std::vector<uint8_t> later = NoisyFrame(64, 32, 1);
  InterfacePtr<IPrefilterSample> sample = MemorySample::Create(later);
  // After the end, samples are still answered with S_OK, but they are neither filtered nor passed
  // on, not even a second end.
  EXPECT_EQ(f.stream.ProcessSample(sample.Get()), S_OK);
  EXPECT_EQ(f.stream.ProcessSample(end.Get()), S_OK);
  EXPECT_EQ(f.sink->Received().size(), 1u);
  EXPECT_EQ(MemorySample::Bytes(sample.Get()), later);
}

// "off" (modes 0) is refused by the kernel, which keeps the modes it had.
TEST(NoiseFilterStreamTest, EachStartHandsTheModesToTheKernelWhichKeepsItsOwnForOff) {
  const struct {
    const char* name;
    std::vector<unsigned> startModes;  // the stream's modes at each start
    unsigned kernelModes;              // what the kernel runs after the last
  } cases[] = {{"off on the first start", {0}, 3},
               {"low", {4}, 4},
               {"high", {1}, 1},
               {"off after low", {4, 0}, 4},
               {"off after high", {1, 0}, 1}};
  for (const auto& c : cases) {
    StreamFixture f(64, 32);
    for (unsigned modes : c.startModes) {
      f.stream.SetModes(modes);
      // The start succeeds even when the kernel refuses the modes, as it does for 0.
      ASSERT_EQ(f.stream.StartStream(), S_OK);
    }
    KernelReference reference(64, 32, c.kernelModes);
    // One frame would not do: coring has nothing to work against until the second.
    for (unsigned index = 0; index < 3; ++index) {
      const std::vector<uint8_t> input = NoisyFrame(64, 32, index);
      InterfacePtr<IPrefilterSample> sample = MemorySample::Create(input);
      ASSERT_EQ(f.stream.ProcessSample(sample.Get()), S_OK);
      EXPECT_EQ(MemorySample::Bytes(sample.Get()), reference.Filter(input))
          << c.name << ", frame " << index;
    }
  }
}

}  // namespace
