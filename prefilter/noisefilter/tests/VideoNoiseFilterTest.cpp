// The prefilter through the staged dnsf3290, configured with the SDK
// stand-in's context, logging to the log-system stand-in.
#include <gtest/gtest.h>

#include <string>

#include "KernelReference.h"
#include "SampleFakes.h"
#include "StagedNoiseFilter.h"
#include "prefilter/ContextObjects.h"

namespace {

using testsupport::KernelReference;

// The cast is needed because the value does not fit a signed 32-bit HRESULT as written. Its top
// bit is set, so FAILED() holds for it. Apply answers with it once it has succeeded.
constexpr HRESULT kNotApplicable = static_cast<HRESULT>(0x80040258L);

// One log record in a form that outlives the log: file points to a string literal and text is a
// copy, so a Message stays valid after the records are cleared.
struct Message {
  const char* file;
  unsigned long logClass;
  int area;
  std::string text;
};

// Holds one configured filter through its three interfaces. The order for filtering is Negotiate,
// Connect, StartStream, then Process for each frame; properties are set before that.
class VideoNoiseFilterTest : public ::testing::Test {
 protected:
  // Tests also call this themselves to get a fresh filter in mid-test. The stage, its log, the
  // allocator and the sink are not renewed, so log records from before stay until they are
  // cleared.
  void SetUp() override {
    filter_ = staged_.NewFilter();
    ASSERT_TRUE(filter_.IsSet());
    ASSERT_EQ(config_.QueryFrom(filter_.Get()), S_OK);
    ASSERT_EQ(format_.QueryFrom(filter_.Get()), S_OK);
    ASSERT_EQ(stream_.QueryFrom(filter_.Get()), S_OK);
    // Hands the filter its context. Without this step GetInputFormats fails, as the negotiation
    // test shows with a second filter.
    ASSERT_EQ(stream_->SetConfiguration(staged_.Context()), S_OK);
  }

  InterfacePtr<ITypedPropertyBag> NewBag() {
    InterfacePtr<ITypedPropertyBag> bag;
    // ASSERT_EQ cannot be used here, because it returns without a value and this function returns
    // a bag.
    EXPECT_EQ(CreateBag(staged_.Context(), bag), S_OK);
    return bag;
  }

  // Returns the filter's answer unchecked, so the caller decides what to expect. The frame rate
  // has to be there: SetInputFormat refuses a format that lacks it.
  HRESULT Negotiate(ULONG width, ULONG height) {
    InterfacePtr<ITypedPropertyBag> input = NewBag();
    input->SetUInt32("videoFrameWidth", width);
    input->SetUInt32("videoFrameHeight", height);
    input->SetDouble("videoFrameRate", 25.0);
    return format_->SetInputFormat(input.Get());
  }

  void Connect() {
    stream_->SetAllocator(allocator_.Get());
    stream_->SetSink(sink_.Get());
  }

  // The filter works in place: the result is read from the very sample that was passed in, not
  // from what the sink received.
  std::vector<uint8_t> Process(const std::vector<uint8_t>& frame) {
    InterfacePtr<IPrefilterSample> sample = MemorySample::Create(frame);
    EXPECT_EQ(stream_->ProcessSample(sample.Get()), S_OK);
    return MemorySample::Bytes(sample.Get());
  }

  // Every message logged so far, in order.
  std::vector<Message> Messages() const {
    std::vector<Message> messages;
    LogRecordView view{};
    // Records are read by index until GetRecord no longer answers S_OK, which marks the end of the
    // log.
    for (ULONG i = 0; staged_.Records()->GetRecord(i, &view) == S_OK; ++i) {
      // Maps the name to a literal, as Message keeps only a pointer. A name that is neither of the
      // two becomes "other" and so fails any comparison with an expected message.
      const char* file = std::string(view.file) == "VideoNoiseFilter" ? "VideoNoiseFilter"
                         : std::string(view.file) == "eqconfigagent" ? "eqconfigagent"
                                                                      : "other";
      messages.push_back({file, view.logClass, view.area, view.text});
    }
    return messages;
  }

  // Compares the whole log, not just its end, so a test clears the records right before the calls
  // it wants to examine.
  void ExpectMessages(const std::vector<Message>& expected, const std::string& context) const {
    const std::vector<Message> logged = Messages();
    // Stops here on a different count, since the loop below indexes both lists by the expected
    // size.
    ASSERT_EQ(logged.size(), expected.size()) << context;
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_STREQ(logged[i].file, expected[i].file) << context;
      EXPECT_EQ(logged[i].logClass, expected[i].logClass) << context;
      EXPECT_EQ(logged[i].area, expected[i].area) << context;
      EXPECT_EQ(logged[i].text, expected[i].text) << context;
    }
  }

  // Declared first and so destroyed last: the interface pointers below release their objects while
  // the stage still exists.
  testsupport::StagedNoiseFilter staged_;
  InterfacePtr<IUnknown> filter_;
  InterfacePtr<IPrefilterConfig> config_;
  InterfacePtr<IPrefilterFormat> format_;
  InterfacePtr<IPrefilterStream> stream_;
  InterfacePtr<IPrefilterSampleAllocator> allocator_ = EmptySampleAllocator::Create();
  InterfacePtr<RecordingReceiver> sink_ = RecordingReceiver::Create();
};

Message FromFilter(std::string text) { return {"VideoNoiseFilter", 0xFF00, 20, std::move(text)}; }
// When a property is refused, this message comes after the filter's own, if there is one; the
// expected lists keep that order.
Message FromAgent(std::string text) { return {"eqconfigagent", 0xF2, 17, std::move(text)}; }

TEST_F(VideoNoiseFilterTest, AnswersTheStreamInterfaceUnderBothIds) {
  void* current = nullptr;
  void* earlier = nullptr;
  ASSERT_EQ(filter_->QueryInterface(IID_IPrefilterStream, &current), S_OK);
  ASSERT_EQ(filter_->QueryInterface(IID_IPrefilterStreamEarlier, &earlier), S_OK);
  // Both ids must lead to the same interface pointer, not merely to the same object.
  EXPECT_EQ(current, earlier);
  // Each successful QueryInterface added a reference, so both are released although the pointers
  // are equal.
  static_cast<IUnknown*>(current)->Release();
  static_cast<IUnknown*>(earlier)->Release();
}

TEST_F(VideoNoiseFilterTest, LevelsAsNumbersOrTextsChooseWhatTheKernelRuns) {
  // The numbers 0, 1 and 2 choose the same modes as the texts off, low and high: 3, 4 and 1. Case
  // matters neither in the name nor in the text, and a filter without a level acts as at level 0.
  const struct {
    const char* name;
    bool asText;
    ULONG number;
    const char* text;
    unsigned modes;
  } cases[] = {{"level", false, 1, nullptr, 4},    {"LEVEL", false, 2, nullptr, 1}, {"Level", true, 0, "low", 4},
               {"LEVEL", true, 0, "HiGh", 1},      {"level", true, 0, "OFF", 3},    {"level", false, 0, nullptr, 3},
               {nullptr, false, 0, nullptr, 3}};
  for (const auto& c : cases) {
    // A new filter for each case, so that neither the level nor the frame history of the previous
    // one carries over.
    SetUp();
    const std::string context = std::string(c.name ? c.name : "no level") + " " +
                                (c.asText ? c.text : std::to_string(c.number));
    if (c.name) {
      // The text is null in the numeric rows, so it may be used only where asText is set.
      ASSERT_EQ(c.asText ? config_->SetString(c.name, c.text) : config_->SetUInt32(c.name, c.number), S_OK) << context;
    }
    ASSERT_EQ(Negotiate(64, 32), S_OK);
    Connect();
    ASSERT_EQ(stream_->StartStream(), S_OK);
    // Starts without history like the new filter, and must be given the same frames in the same
    // order to stay in step with it.
    KernelReference reference(64, 32, c.modes);
    for (unsigned index = 0; index < 3; ++index) {
      const std::vector<uint8_t> frame = testsupport::NoisyI420Frame(64, 32, index);
      EXPECT_EQ(Process(frame), reference.Filter(frame)) << context << ", frame " << index;
    }
  }
}

TEST_F(VideoNoiseFilterTest, RefusedPropertiesAreLoggedAndNotStored) {
  // The setters are lambdas without captures, so they convert to plain function pointers. Unlike
  // "level", "enabled" is matched by case: "Enabled" is refused. For int and double properties
  // only the agent logs a message.
  const struct {
    const char* what;
    HRESULT (*set)(IPrefilterConfig*);
    std::vector<Message> messages;
  } cases[] = {
      {"bool Enabled", [](IPrefilterConfig* c) { return c->SetBool("Enabled", FALSE); },
       {FromFilter("Unable to set unrecognized property Enabled of type bool on Video Noise Reduction prefilter"),
        FromAgent("Failed to set bool: Enabled")}},
      {"uint level 3", [](IPrefilterConfig* c) { return c->SetUInt32("level", 3); },
       {FromFilter("A value of 3 specified for property level. Value is not set."),
        FromAgent("Failed to set uint: level")}},
      {"uint width", [](IPrefilterConfig* c) { return c->SetUInt32("width", 5); },
       {FromFilter("Unable to set unrecognized property width of type uint on Video Noise Reduction prefilter"),
        FromAgent("Failed to set uint: width")}},
      {"string level medium", [](IPrefilterConfig* c) { return c->SetString("level", "medium"); },
       {FromFilter("A value of medium specified for property level. Value is not set."),
        FromAgent("Failed to set string: level")}},
      {"string pluginName", [](IPrefilterConfig* c) { return c->SetString("pluginName", "x"); },
       {FromFilter("Unable to set unrecognized property pluginName of type string on Video Noise Reduction prefilter"),
        FromAgent("Failed to set string: pluginName")}},
      {"int level", [](IPrefilterConfig* c) { return c->SetInt32("level", 1); }, {FromAgent("Failed to set int: level")}},
      {"double FrameRate", [](IPrefilterConfig* c) { return c->SetDouble("FrameRate", 25.0); },
       {FromAgent("Failed to set double: FrameRate")}},
  };
  for (const auto& c : cases) {
    SetUp();
    // Comes after SetUp, so that anything logged while the filter was made and configured does not
    // count.
    staged_.Records()->Clear();
    EXPECT_EQ(c.set(config_.Get()), E_FAIL) << c.what;
    ExpectMessages(c.messages, c.what);
    // Also shows that a new filter holds no properties at all: the defaults arrive with Apply, not
    // with SetConfiguration.
    EXPECT_EQ(config_->GetCount(), 0u) << c.what;
  }
}

TEST_F(VideoNoiseFilterTest, AcceptedPropertiesAreStoredAndReadBack) {
  ASSERT_EQ(config_->SetBool("enabled", FALSE), S_OK);
  ASSERT_EQ(config_->SetUInt32("framerate", 30), S_OK);
  ASSERT_EQ(config_->SetString("pluginType", "anything"), S_OK);
  // Starts as the opposite of the stored value, so a GetBool that succeeds without writing its
  // result is caught.
  BOOL enabled = TRUE;
  ULONG rate = 0;
  const char* type = nullptr;
  EXPECT_EQ(config_->GetBool("enabled", &enabled), S_OK);
  EXPECT_EQ(enabled, FALSE);
  EXPECT_EQ(config_->GetUInt32("framerate", &rate), S_OK);
  EXPECT_EQ(rate, 30u);
  EXPECT_EQ(config_->GetString("pluginType", &type), S_OK);
  EXPECT_STREQ(type, "anything");

  staged_.Records()->Clear();
  // A null argument is answered with E_POINTER before anything is logged, whereas a name that is
  // not stored gives E_FAIL and one message from the agent.
  EXPECT_EQ(config_->GetString("pluginType", nullptr), E_POINTER);
  EXPECT_EQ(config_->GetString(nullptr, &type), E_POINTER);
  EXPECT_EQ(config_->SetBool(nullptr, TRUE), E_POINTER);
  // Has to come before the lookup of the missing name, because it expects the whole log to be
  // empty.
  ExpectMessages({}, "null arguments log nothing");
  EXPECT_EQ(config_->GetUInt32("missing", &rate), E_FAIL);
  ExpectMessages({FromAgent("Failed to get uint: missing")}, "a missing name");

  // Switched off, frames pass untouched.
  ASSERT_EQ(Negotiate(64, 32), S_OK);
  // The stream is set up and started as usual: "enabled" set to FALSE above does not make
  // StartStream fail, it only leaves the frames as they are.
  Connect();
  ASSERT_EQ(stream_->StartStream(), S_OK);
  const std::vector<uint8_t> frame = testsupport::NoisyI420Frame(64, 32, 0);
  EXPECT_EQ(Process(frame), frame);
}

// Apply writes the defaults and then sets the source's properties through the same checks as the
// setters. A failure does not use up the one Apply a filter accepts; a success does.
TEST_F(VideoNoiseFilterTest, ApplyTakesTheSourceThroughTheChecksUntilItSucceedsOnce) {
  InterfacePtr<ITypedPropertyBag> source = NewBag();
  source->SetBool("enabled", FALSE);
  source->SetUInt32("level", 7);
  staged_.Records()->Clear();
  // Level 7 is refused, yet "enabled" from the same source is stored, as the read below shows: a
  // failed Apply is not rolled back.
  EXPECT_EQ(config_->Apply(source.Get()), E_FAIL);
  ExpectMessages({FromFilter("A value of 7 specified for property level. Value is not set."),
                  FromAgent("Failed to set uint: level")},
                 "level 7");
  BOOL enabled = TRUE;
  EXPECT_EQ(config_->GetBool("enabled", &enabled), S_OK);
  EXPECT_EQ(enabled, FALSE);
  const char* name = nullptr;
  EXPECT_EQ(config_->GetString("pluginName", &name), S_OK) << "the defaults are written first";
  EXPECT_STREQ(name, "qm-prefilter-videonoisereduction");

  InterfacePtr<ITypedPropertyBag> good = NewBag();
  good->SetString("level", "low");
  EXPECT_EQ(config_->Apply(good.Get()), S_OK) << "a failed Apply may be repeated";
  EXPECT_EQ(config_->Apply(good.Get()), kNotApplicable);
  // The test for an earlier success comes before any look at the source: null gives this code
  // here, but S_OK on the fresh filter below.
  EXPECT_EQ(config_->Apply(nullptr), kNotApplicable);

  SetUp();
  // With no source only the defaults are written.
  EXPECT_EQ(config_->Apply(nullptr), S_OK);
  const char* type = nullptr;
  EXPECT_EQ(config_->GetString("pluginType", &type), S_OK);
  EXPECT_STREQ(type, "videoNoiseReductionPrefilter");
  EXPECT_EQ(config_->GetBool("enabled", &enabled), S_OK);
  // The variable still held FALSE from the read above, so TRUE can only come from the default.
  EXPECT_EQ(enabled, TRUE);

  SetUp();
  InterfacePtr<ITypedPropertyBag> named = NewBag();
  named->SetString("pluginName", "other");
  staged_.Records()->Clear();
  // The defaults store a pluginName themselves, but the same name coming from a source is refused
  // like any other unknown property.
  EXPECT_EQ(config_->Apply(named.Get()), E_FAIL);
  ExpectMessages(
      {FromFilter("Unable to set unrecognized property pluginName of type string on Video Noise Reduction prefilter"),
       FromAgent("Failed to set string: pluginName")},
      "pluginName in the source");
}

TEST_F(VideoNoiseFilterTest, NegotiatesI420FramesOfTheRangesItOffers) {
  InterfacePtr<ITypedPropertyBag> offered;
  ASSERT_EQ(format_->GetInputFormats(offered.Receive()), S_OK);
  const char* media = nullptr;
  ULONG color = 0;
  EXPECT_EQ(offered->GetString("MediaFormat", &media), S_OK);
  EXPECT_STREQ(media, "UncompressedVideo");
  EXPECT_EQ(offered->GetUInt32("videoColorFormat", &color), S_OK);
  EXPECT_EQ(color, 24u);
  for (const char* size : {"videoFrameWidth", "videoFrameHeight"}) {
    InterfacePtr<IUInt32Range> range;
    ASSERT_EQ(offered->GetUInt32Range(size, range.Receive()), S_OK) << size;
    ULONG low = 0, high = 0;
    range->GetMinimum(&low);
    range->GetMaximum(&high);
    EXPECT_EQ(low, 32u);
    EXPECT_EQ(high, 2048u);
    EXPECT_TRUE(range->Contains(640));
    // 642 lies between the two ends and is still refused, so the range has a step as well as
    // limits.
    EXPECT_FALSE(range->Contains(642));
  }
  InterfacePtr<IDoubleRange> rates;
  ASSERT_EQ(offered->GetDoubleRange("videoFrameRate", rates.Receive()), S_OK);
  double top = 0;
  rates->GetMaximum(&top);
  EXPECT_EQ(top, 60.0);

  ASSERT_EQ(Negotiate(640, 480), S_OK);
  InterfacePtr<ITypedPropertyBag> output;
  ASSERT_EQ(format_->GetOutputFormat(output.Receive()), S_OK);
  ULONG width = 0, height = 0;
  double rate = 0;
  EXPECT_EQ(output->GetUInt32("videoFrameWidth", &width), S_OK);
  EXPECT_EQ(output->GetUInt32("videoFrameHeight", &height), S_OK);
  EXPECT_EQ(output->GetDouble("videoFrameRate", &rate), S_OK);
  EXPECT_EQ(width, 640u);
  EXPECT_EQ(height, 480u);
  // The rate that Negotiate put into the input format, passed through to the output like the size.
  EXPECT_EQ(rate, 25.0);

  // The size is a valid one, so the missing frame rate alone makes the call fail.
  InterfacePtr<ITypedPropertyBag> noRate = NewBag();
  noRate->SetUInt32("videoFrameWidth", 64);
  noRate->SetUInt32("videoFrameHeight", 32);
  EXPECT_EQ(format_->SetInputFormat(noRate.Get()), E_FAIL);

  // This filter never gets SetConfiguration, unlike the one from SetUp.
  InterfacePtr<IUnknown> unconfigured = staged_.NewFilter();
  InterfacePtr<IPrefilterFormat> bare;
  ASSERT_EQ(bare.QueryFrom(unconfigured.Get()), S_OK);
  EXPECT_EQ(bare->GetInputFormats(offered.Receive()), E_FAIL) << "no context";
}

// A size of 30x30 is below the offered minimum of 32, but SetInputFormat takes it and only
// StartStream refuses it. From then on a good size does not help either, though samples still
// reach the sink unfiltered.
TEST_F(VideoNoiseFilterTest, ARefusedFrameSizeStopsFilteringForGood) {
  ASSERT_EQ(Negotiate(30, 30), S_OK);
  Connect();
  EXPECT_EQ(stream_->StartStream(), E_FAIL);
  ASSERT_EQ(Negotiate(64, 32), S_OK);
  EXPECT_EQ(stream_->StartStream(), E_FAIL);
  const std::vector<uint8_t> frame = testsupport::NoisyI420Frame(64, 32, 0);
  EXPECT_EQ(Process(frame), frame);
  EXPECT_EQ(sink_->Received().size(), 1u);
}

TEST_F(VideoNoiseFilterTest, AShortSamplePassesUnchangedAndIsLoggedOnce) {
  ASSERT_EQ(Negotiate(64, 32), S_OK);
  Connect();
  ASSERT_EQ(stream_->StartStream(), S_OK);
  // Only what the samples themselves cause to be logged is to be counted.
  staged_.Records()->Clear();
  std::vector<uint8_t> frame = testsupport::NoisyI420Frame(64, 32, 0);
  // A 64x32 I420 frame has 64 * 32 * 3 / 2 = 3072 bytes; 8 fewer leave the 3064 that the message
  // names.
  frame.resize(frame.size() - 8);
  EXPECT_EQ(Process(frame), frame);
  // The second short sample passes in the same way but must add no second message.
  EXPECT_EQ(Process(frame), frame);
  ExpectMessages({FromFilter("A sample of 3064 bytes is shorter than its frame of 3072 bytes; it is passed on "
                             "unfiltered")},
                 "short sample");
  // Both samples are handed on, so a short one is not dropped.
  EXPECT_EQ(sink_->Received().size(), 2u);
}

}  // namespace
