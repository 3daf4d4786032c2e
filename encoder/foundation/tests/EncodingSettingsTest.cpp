// The encoding-settings functions over bags and audiences of the real
// encoder SDK stand-in.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "StagedEncoderSdk.h"
#include "foundation/EncodingSettings.h"
#include "foundation/PropertyBag.h"
#include "jobmodel/SettingsFiles.h"

namespace {

// Every helper returns an owning InterfacePtr, so a temporary such as Bag() passed on with Get()
// lives until the end of the full expression and needs no name. The helpers check with EXPECT and
// not ASSERT, because an ASSERT macro needs a function that returns void.
class EncodingSettings : public ::testing::Test {
 protected:
  // These bags come straight from PropertyBag::Create and not from the SDK's factory. The copy
  // test relies on that for a source that has no snapshot.
  InterfacePtr<ITypedPropertyBag> Bag() const {
    InterfacePtr<ITypedPropertyBag> bag;
    PropertyBag::Create(bag.Receive());
    return bag;
  }

  // The types go to the factory as creation settings. A null encodingType leaves the property out
  // altogether, which differs from an empty text and is what the "no encoding type" case needs.
  InterfacePtr<ITypedPropertyBag> Stream(const char* pluginType, const char* encodingType = nullptr) const {
    auto settings = Bag();
    settings->SetString("pluginType", pluginType);
    if (encodingType) settings->SetString("encodingType", encodingType);
    InterfacePtr<IUnknown> made;
    EXPECT_EQ(sdk_.Factory()->CreateFromProperties(CLSID_KVStream, settings.Get(), made.Receive(), 1, 0), S_OK);
    InterfacePtr<ITypedPropertyBag> stream;
    stream.QueryFrom(made.Get());
    return stream;
  }

  // The mode and the presentation sit in a nested "streamContext" bag, not on the stream itself,
  // so the functions under test have to open that bag to tell two audio streams apart.
  InterfacePtr<ITypedPropertyBag> AudioStream(const char* mode, const char* presentation) const {
    auto stream = Stream("audioStream");
    auto context = Bag();
    context->SetString("audioMode", mode);
    context->SetString("presentationType", presentation);
    stream->SetBag("streamContext", context.Get());
    return stream;
  }

  // An audience with a video stream of the encoding type (none for null).
  InterfacePtr<IKVAudience> Audience(const char* name, ULONG avg, ULONG max, const char* encodingType,
                                     ULONG quality = 0) const {
    auto audience = sdk_.Create<IKVAudience>(CLSID_KVAudience);
    audience->SetString("name", name);
    audience->SetUInt32("avgBitrate", avg);
    audience->SetUInt32("maxBitrate", max);
    // Without an encoding type the quality is dropped too, since it belongs to the video stream.
    // When there is a video stream it is appended first, so it has index 0.
    if (encodingType) {
      auto video = Stream("videoStream", encodingType);
      video->SetUInt32("quality", quality);
      audience->AppendStream(video.Get());
    }
    return audience;
  }

  testsupport::StagedEncoderSdk sdk_;
};

// Media count only when the input is "Ready" and its flag is set. An input in another state, or
// with no "Status" at all, answers 0 even though its flag says 1.
TEST_F(EncodingSettings, InputsAndSettingsTellTheirMedia) {
  struct Case {
    const char* status;  // null: no "Status"
    BOOL hasVideo;
    int expected;
  } cases[] = {{"Ready", 1, 1},         {"Ready", 0, 0},       {"Hibernating", 1, 0},
               {"Error", 1, 0},         {"initializationFailed", 1, 0}, {nullptr, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status ? c.status : "(none)");
    auto input = Bag();
    if (c.status) input->SetString("Status", c.status);
    input->SetBool("hasVideo", c.hasVideo);
    // Both flags take the same value, so one expected number serves the video and the audio
    // question.
    input->SetBool("hasAudio", c.hasVideo);
    EXPECT_EQ(InputHasVideo(input.Get()), c.expected);
    EXPECT_EQ(InputHasAudio(input.Get()), c.expected);
  }
  EXPECT_EQ(InputHasVideo(nullptr), 0);

  auto settings = Bag();
  // An absent switch counts as off: the property is named for disabling, yet a bag without it
  // reports video as not enabled. Only a stored boolean 0 turns the answer into 1.
  EXPECT_EQ(IsVideoEnabled(settings.Get()), 0);
  settings->SetBool("disableVideo", 0);
  settings->SetBool("disableAudio", 1);
  EXPECT_EQ(IsVideoEnabled(settings.Get()), 1);
  EXPECT_EQ(IsAudioEnabled(settings.Get()), 0);
  settings->SetUInt32("disableVideo", 0);  // another kind is not read
  EXPECT_EQ(IsVideoEnabled(settings.Get()), 0);
  EXPECT_EQ(IsAudioEnabled(nullptr), 0);
}

TEST_F(EncodingSettings, ADeviceSettingNamesItsDevices) {
  struct Case {
    const char* setting;
    int media;
    std::vector<std::string> expected;
  } cases[] = {
      {"1", 1, {"Stand-in Mixer Line"}},
      {"0", 2, {"Stand-in Camera"}},
      {"9", 1, {}},
      {"12", 1, {"12"}},
      {"x*", 1, {"Stand-in Mixer Line"}},
      {"x*", 2, {"Stand-in Capture Box"}},
      {"Stand-in*", 2, {"Stand-in Camera", "Stand-in Capture Box"}},
      {"stand-in*", 2, {}},
      {"", 1, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setting) + " media " + std::to_string(c.media));
    std::vector<std::string> devices;
    // The call succeeds for "9" as well, where the list stays empty, so S_OK alone does not mean
    // that a device was found.
    EXPECT_EQ(GetCaptureDevices(c.setting, c.media, sdk_.Factory(), devices), S_OK);
    EXPECT_EQ(devices, c.expected);
  }
  std::vector<std::string> devices;
  // Failure codes are negative as signed numbers. The test fixes only that a missing factory
  // fails, not with which code.
  EXPECT_LT(GetCaptureDevices("1", 1, nullptr, devices), 0);
}

// The encoding class outranks the rates: a "vbrBitrate" audience at 900000 sorts before a
// "vbrQuality" one at 1. Within the quality class the quality decides, so 90 sorts after 70
// although its average of 1 is below 9. Otherwise average, maximum and name are compared in that
// order.
TEST_F(EncodingSettings, AudiencesOrderByRateClassRatesAndNames) {
  struct Case {
    const char* what;
    InterfacePtr<IKVAudience> a, b;
    int sign;
  } cases[] = {
      {"smaller average first", Audience("B", 20000, 30000, "cbr"), Audience("A", 30000, 30000, "cbr"), -1},
      {"then the maximum", Audience("A", 20000, 40000, "cbr"), Audience("A", 20000, 30000, "cbr"), 1},
      {"then names ignoring case", Audience("modem", 20000, 30000, "cbr"), Audience("Radio", 20000, 30000, "cbr"), -1},
      {"constant rate before quality", Audience("Z", 900000, 900000, "vbrBitrate"), Audience("A", 1, 1, "vbrQuality", 10), -1},
      {"quality against quality", Audience("A", 1, 1, "vbrQuality", 90), Audience("B", 9, 9, "vbrQuality", 70), 1},
      {"equal", Audience("Modem", 20000, 30000, "cbr"), Audience("MODEM", 20000, 30000, "cbr"), 0},
      {"equal but the streams", Audience("Modem", 20000, 30000, "cbr"), Audience("Modem", 20000, 30000, "vbrBitrate"), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int order = CompareAudiences(c.a.Get(), c.b.Get());
    // Only the sign is part of the contract. The subtraction reduces a result of 7 to 1 - 0 = 1
    // and one of -3 to 0 - 1 = -1.
    EXPECT_EQ((order > 0) - (order < 0), c.sign);
  }
  AudienceList list{Audience("X", 1, 1, "cbr"), Audience("Modem", 20000, 30000, "cbr")};
  // The audience searched for is a new object whose name differs in case, so a match at index 1
  // shows that the search compares contents and not pointers.
  EXPECT_EQ(IndexOfEqualObject(list, Audience("modem", 20000, 30000, "cbr").Get()), 1);
}

TEST_F(EncodingSettings, AudiencesAreEqualStreamByStream) {
  // Each call builds new streams, video at index 0 and audio at 1, so two results can be equal
  // only by value.
  auto base = [&] {
    auto audience = Audience("A", 1, 1, "cbr", 50);
    audience->AppendStream(AudioStream("stereo", "audio-video").Get());
    return audience;
  };
  auto a = base();
  EXPECT_EQ(AudiencesEqual(a.Get(), base().Get()), 1);

  auto moreStreams = base();
  moreStreams->AppendStream(AudioStream("mono", "audio-only").Get());
  // Both argument orders are tried, because a loop over the first audience's streams alone would
  // miss an extra stream in the second.
  EXPECT_EQ(AudiencesEqual(a.Get(), moreStreams.Get()), 0);
  EXPECT_EQ(AudiencesEqual(moreStreams.Get(), a.Get()), 0);

  auto otherQuality = base();
  InterfacePtr<ITypedPropertyBag> video;
  // GetStream hands out the audience's own stream and not a copy. That is why the changes made
  // through this pointer below show up in the next comparison.
  otherQuality->GetStream(0, video.Receive());
  video->SetUInt32("quality", 51);
  EXPECT_EQ(AudiencesEqual(a.Get(), otherQuality.Get()), 0);
  // The quality goes back to 50 first, so that the frame rate is the only difference left.
  video->SetUInt32("quality", 50);
  video->SetDouble("maxFrameRate", 0.0);  // absent counts as 0
  EXPECT_EQ(AudiencesEqual(a.Get(), otherQuality.Get()), 1);

  auto otherMode = Audience("A", 1, 1, "cbr", 50);
  otherMode->AppendStream(AudioStream("mono", "audio-video").Get());
  EXPECT_EQ(AudiencesEqual(a.Get(), otherMode.Get()), 0);

  // The two audiences are built alike, yet they are unequal: a stream without a "pluginType"
  // matches nothing, not even its twin.
  auto untyped = Audience("A", 1, 1, "cbr", 50);
  untyped->AppendStream(Bag().Get());
  auto untypedToo = Audience("A", 1, 1, "cbr", 50);
  untypedToo->AppendStream(Bag().Get());
  EXPECT_EQ(AudiencesEqual(untyped.Get(), untypedToo.Get()), 0);
}

// Code 0 means that the candidate fits, and each other number names one reason for refusal.
// Callers depend on the exact numbers, so a new reason needs a new code.
TEST_F(EncodingSettings, CompatibilityCodes) {
  AudienceList job{Audience("Modem", 20000, 20000, "cbr"), Audience("DSL", 100000, 100000, "cbr")};
  AudienceList variableJob{Audience("Modem", 20000, 20000, "vbrBitrate")};
  // This audience has a video stream that lacks its encoding type, which is refused with 3. The
  // "audio only" candidate has no video stream at all and fits.
  auto noType = Audience("None", 5, 5, nullptr);
  noType->AppendStream(Stream("videoStream").Get());
  struct Case {
    const char* what;
    // The empty braces in one row bind this reference to a temporary list. Aggregate
    // initialization extends its life to that of the array, so the loop can still read it.
    const AudienceList& job;
    InterfacePtr<IKVAudience> candidate;
    int code;
  } cases[] = {
      {"fits", job, Audience("ISDN", 56000, 56000, "cbr"), 0},
      {"fits an empty job though variable", {}, Audience("ISDN", 56000, 56000, "vbrQuality"), 0},
      {"same average bit rate", job, Audience("Other", 100000, 100000, "cbr"), 1},
      {"same name in other case", job, Audience("dsl", 1, 1, "cbr"), 2},
      {"no encoding type", job, noType, 3},
      {"unknown encoding type", job, Audience("X", 1, 1, "abr"), 4},
      {"job is variable-rate", variableJob, Audience("X", 1, 1, "cbr"), 5},
      {"candidate is variable-rate", job, Audience("X", 1, 1, "vbrBitrate"), 6},
      {"audio only", job, Audience("Radio", 32000, 32000, nullptr), 0},
  };
  // The name row uses a rate of 1 against DSL's 100000, so the name alone causes code 2. A
  // variable-rate candidate is refused only beside existing audiences: the same kind fits the
  // empty job.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CheckAudienceCompatibility(c.job, c.candidate.Get()), c.code);
  }
}

// A rate is shown in whole thousands with the rest cut off, so 1999 becomes "1 kbps" and not 2.
// For "vbrQuality" the quality takes the place of the rate, as a percentage.
TEST_F(EncodingSettings, RateTextsAndPictureSizes) {
  std::string name, rate;
  FormatBitrateText(Audience("Modem", 20000, 20000, "cbr").Get(), name, rate);
  EXPECT_EQ(name, "Modem");
  EXPECT_EQ(rate, "20 kbps");
  FormatBitrateText(Audience("Best", 20000, 20000, "vbrQuality", 70).Get(), name, rate);
  EXPECT_EQ(rate, "70 %");
  FormatBitrateText(Audience("Audio", 1999, 1999, nullptr).Get(), name, rate);
  EXPECT_EQ(rate, "1 kbps");

  // Scaling is value * b / a, and the inverse is value * a / b. 240 * 176 / 320 is 132, already a
  // multiple of 4, and 240 * 320 / 176 is 436.36, which rounds to 436. A zero anywhere gives 0,
  // with no division by zero. 0xFFFFFFF0 * 2 does not fit 32 bits and stops at 0xFFFFFFFC, the
  // largest multiple of 4 there.
  struct Case {
    ULONG value, a, b, scaled, inverse;
  } cases[] = {{240, 320, 176, 132, 436}, {240, 0, 176, 0, 0}, {240, 320, 0, 0, 0}, {0, 320, 176, 0, 0},
               {100, 1, 1, 100, 100}, {0xFFFFFFF0, 1, 2, 0xFFFFFFFC, 0x7FFFFFF8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ScaleByRatioRound4(c.value, c.a, c.b), c.scaled);
    EXPECT_EQ(ScaleByInverseRatioRound4(c.value, c.a, c.b), c.inverse);
  }
  EXPECT_EQ(RoundToMultipleOf4(5), 4u);
  // 6 lies halfway between 4 and 8 and goes up, while 5 and 9 go to the nearer multiple below.
  EXPECT_EQ(RoundToMultipleOf4(6), 8u);
  EXPECT_EQ(RoundToMultipleOf4(9), 8u);
  EXPECT_EQ(TruncateToMultipleOf4(7), 4u);
}

TEST_F(EncodingSettings, StreamAndNameLookups) {
  auto audience = Audience("Modem", 1, 1, nullptr);
  audience->AppendStream(AudioStream("stereo", "audio-only").Get());
  audience->AppendStream(AudioStream("stereo", "audio-video").Get());
  // The out pointer may be null when only the answer matters.
  EXPECT_EQ(FindVideoStream(audience.Get(), nullptr), 0);
  auto video = Stream("videoStream", "cbr");
  video->SetString("codecName", "Stand-in Video 9");
  audience->AppendStream(video.Get());
  InterfacePtr<ITypedPropertyBag> found;
  EXPECT_EQ(FindVideoStream(audience.Get(), found.Receive()), 1);
  EXPECT_EQ(found.Get(), video.Get());
  std::string codec;
  EXPECT_EQ(GetVideoCodecName(audience.Get(), codec), 1);
  EXPECT_EQ(codec, "Stand-in Video 9");
  // Mode and presentation must both match. The stream at index 0 is stereo too, but "audio-only",
  // so the search has to go on to index 1.
  EXPECT_EQ(FindAudioStream(audience.Get(), "stereo", "audio-video", found.Receive()), 1);
  InterfacePtr<ITypedPropertyBag> second;
  audience->GetStream(1, second.Receive());
  EXPECT_EQ(found.Get(), second.Get());
  EXPECT_EQ(FindAudioStream(audience.Get(), "mono", "audio-video", nullptr), 0);

  BagList streams;
  audience->AddRef();  // the reference CollectStreams gives up
  EXPECT_EQ(CollectStreams(audience.Get(), streams), 3);
  // The list keeps the audience's order, in which the video stream was appended last.
  EXPECT_EQ(streams[2].Get(), video.Get());

  BagList named;
  // The list deliberately holds "Modem" at index 1 and "modem" at 3, so the index returned tells
  // whether a search respects case.
  for (const char* name : {"radio", "Modem", "DSL", "modem"}) {
    auto bag = Bag();
    bag->SetString("name", name);
    bag->SetString("codecName", name);
    bag->SetUInt32("codecFlavor", 2);
    named.push_back(bag);
  }
  EXPECT_EQ(FindCodecIndexByName(named, "MODEM"), 1);
  // This search respects case: it passes over "Modem" at 1 and returns 3. The search by name alone
  // ignores case and stops at 1. No entry has flavor 1, hence the -1 below.
  EXPECT_EQ(FindCodecByNameAndFlavor(named, 2, "modem"), 3);
  EXPECT_EQ(FindCodecByNameAndFlavor(named, 1, "modem"), -1);
  // Starting at index 2 skips the match at 1, so a caller can go on to the next one by passing the
  // last index plus one.
  EXPECT_EQ(FindNamedObjectFrom(named, 2, "MODEM"), 3);
  EXPECT_EQ(FindNamedObjectFrom(named, 0, "ISDN"), -1);
  SortObjectsByName(named);
  EXPECT_STREQ([&] { const char* n = nullptr; named[0]->GetString("name", &n); return n; }(), "DSL");
  // After sorting, the two spellings of modem are neighbours and compare as equal, so their order
  // between themselves is not fixed here.
  EXPECT_EQ(CompareNames(named[1].Get(), named[2].Get()), 0);
}

// A job of the stand-in with an input of the given media ("none": no input
// at all) and, when `settings` is given, a media profile whose audience
// collection takes those settings.
struct JobSetup {
  const char* input;  // "av", "a", "v", "neither", "hibernating", "none"
  std::vector<std::pair<const char*, BOOL>> flags;  // on the audience collection
  const char* audioMode;                             // null: not set
  // False leaves the job without a media profile, in which case flags and audioMode are not used.
  bool withProfile;
};

TEST_F(EncodingSettings, StreamsAreChosenForTheJobsInputAndOutputs) {
  auto audience = Audience("DSL", 300000, 300000, "cbr");
  // No row pairs "mono" with "audio-video". A mono job with both media therefore has nothing to
  // find, and the functions must not settle for the mono "audio-only" row.
  struct AudioRow {
    const char* mode;
    const char* presentation;
  } audioRows[] = {{"stereo", "audio-only"}, {"stereo", "audio-video"}, {"mono", "audio-only"}};
  // These are the same objects that the audience holds, which lets the checks below compare
  // pointers.
  BagList audioStreams;
  for (const AudioRow& row : audioRows) {
    audioStreams.push_back(AudioStream(row.mode, row.presentation));
    audience->AppendStream(audioStreams.back().Get());
  }
  InterfacePtr<ITypedPropertyBag> video;
  ASSERT_EQ(FindVideoStream(audience.Get(), video.Receive()), 1);

  auto makeJob = [&](const JobSetup& setup) {
    auto job = sdk_.Create<IKVJob>(CLSID_KVJob);
    EXPECT_TRUE(job.IsSet());
    if (strcmp(setup.input, "none") != 0) {
      auto input = Bag();
      input->SetString("Status", strcmp(setup.input, "hibernating") == 0 ? "Hibernating" : "Ready");
      // The letters of the input text set the flags. "neither" contains no a and no v, and
      // "hibernating" has no v, so that input claims audio only, a claim that its status makes
      // void.
      input->SetBool("hasVideo", strchr(setup.input, 'v') != nullptr);
      input->SetBool("hasAudio", strchr(setup.input, 'a') != nullptr || strcmp(setup.input, "hibernating") == 0);
      job->SetInput(input.Get());
    }
    if (setup.withProfile) {
      InterfacePtr<IUnknown> made;
      InterfacePtr<IKVMediaProfile> profile;
      InterfacePtr<IKVAudienceCollection> audiences;
      EXPECT_EQ(sdk_.Factory()->CreateFromProperties(CLSID_KVMediaProfile, nullptr, made.Receive(), 1, 0), S_OK);
      profile.QueryFrom(made.Get());
      profile->GetAudiences(audiences.Receive());
      // A new collection carries both switches; a case leaves out the ones
      // it does not list, as stored audiences written before them do.
      for (const char* key : {"disableVideo", "disableAudio"}) {
        // With an empty flag list both switches are removed. One left in place would hide the
        // difference between a switch set to 0 and an absent one.
        if (std::none_of(setup.flags.begin(), setup.flags.end(), [key](const auto& f) { return strcmp(f.first, key) == 0; })) {
          audiences->Remove(key);
        }
      }
      for (const auto& flag : setup.flags) audiences->SetBool(flag.first, flag.second);
      if (setup.audioMode) audiences->SetString("audioMode", setup.audioMode);
      job->SetMediaProfile(profile.Get());
    }
    return job;
  };
  const std::vector<std::pair<const char*, BOOL>> bothOn = {{"disableVideo", 0}, {"disableAudio", 0}};

  // A usable input and the switches together pick the presentation. Video switched off, or its
  // switch absent, turns "av" into "audio-only", row 0. An input with no usable media, or no input
  // at all, is treated as having both and gives row 1 even with no switches set.
  struct PresentationCase {
    const char* what;
    JobSetup job;
    int expectedRow;  // index into audioRows, -1: no stream
  } presentationCases[] = {
      {"audio and video", {"av", bothOn, "stereo", true}, 1},
      {"video not encoded", {"av", {{"disableVideo", 1}, {"disableAudio", 0}}, "stereo", true}, 0},
      {"video switch absent", {"av", {{"disableAudio", 0}}, "stereo", true}, 0},
      {"audio-only input", {"a", bothOn, "mono", true}, 2},
      {"video-only input", {"v", bothOn, "stereo", true}, -1},
      {"audio not encoded", {"av", {{"disableVideo", 0}, {"disableAudio", 1}}, "stereo", true}, -1},
      {"input without media", {"neither", bothOn, "stereo", true}, 1},
      {"no input", {"none", {}, "stereo", true}, 1},
      {"hibernating input", {"hibernating", {}, "stereo", true}, 1},
      {"no output yet", {"av", bothOn, "stereo", false}, -1},
      {"no audio mode", {"av", bothOn, nullptr, true}, -1},
      {"no stream of that mode", {"av", bothOn, "mono", true}, -1},
  };
  for (const PresentationCase& c : presentationCases) {
    SCOPED_TRACE(c.what);
    auto job = makeJob(c.job);
    InterfacePtr<ITypedPropertyBag> found;
    EXPECT_EQ(ApplyInputPresentation(job.Get(), audience.Get(), found.Receive()), c.expectedRow >= 0 ? 1 : 0);
    EXPECT_EQ(found.Get(), c.expectedRow >= 0 ? audioStreams[c.expectedRow].Get() : nullptr);
  }
  EXPECT_EQ(ApplyInputPresentation(nullptr, audience.Get(), nullptr), 0);

  // Only an input known to carry audio without video rules the video stream out. The jobs here
  // have no profile, so unlike the audio choice this one does not depend on an output.
  struct VideoCase {
    const char* input;
    int expected;
  } videoCases[] = {{"av", 1}, {"v", 1}, {"a", 0}, {"neither", 1}, {"none", 1}, {"hibernating", 1}};
  for (const VideoCase& c : videoCases) {
    SCOPED_TRACE(c.input);
    auto job = makeJob({c.input, {}, nullptr, false});
    InterfacePtr<ITypedPropertyBag> found;
    EXPECT_EQ(FindVideoStreamForInput(job.Get(), audience.Get(), found.Receive()), c.expected);
    EXPECT_EQ(found.Get(), c.expected ? video.Get() : nullptr);
  }
  auto job = makeJob({"av", {}, nullptr, false});
  InterfacePtr<ITypedPropertyBag> found;
  // The result has three states: 1, 0, and a negative failure code for a null argument. A plain
  // truth test would take the failure for a found stream.
  EXPECT_EQ(FindVideoStreamForInput(nullptr, audience.Get(), found.Receive()), static_cast<int>(E_FAIL));
  EXPECT_EQ(FindVideoStreamForInput(job.Get(), nullptr, found.Receive()), static_cast<int>(E_FAIL));
  EXPECT_EQ(FindVideoStreamForInput(job.Get(), audience.Get(), nullptr), static_cast<int>(E_FAIL));
}

TEST_F(EncodingSettings, UserStreamPropertiesMakeANewStreamInTheOldPlace) {
  auto audience = Audience("Modem", 1, 1, nullptr);
  auto first = AudioStream("stereo", "audio-only");
  auto target = Stream("videoStream", "cbr");
  auto context = Bag();
  context->SetString("presentationType", "audio-video");
  target->SetBag("streamContext", context.Get());
  audience->AppendStream(first.Get());
  audience->AppendStream(target.Get());
  audience->AppendStream(AudioStream("mono", "audio-only").Get());
  // The codec's properties are nested one level down, in "instantiationProps", and they must end
  // up directly on the new stream.
  auto codec = Bag();
  auto instantiation = Bag();
  instantiation->SetString("codecName", "Stand-in Video 9");
  codec->SetBag("instantiationProps", instantiation.Get());

  InterfacePtr<ITypedPropertyBag> made;
  ASSERT_EQ(ApplyUserStreamProperties(sdk_.Factory(), audience.Get(), target.Get(), made.Receive(), codec.Get()),
            S_OK);
  ASSERT_TRUE(made.IsSet());
  // The count is still 3 and the new stream sits at index 1, so the old one was replaced where it
  // stood and not removed and appended.
  ASSERT_EQ(audience->GetStreamCount(), 3u);
  InterfacePtr<ITypedPropertyBag> placed;
  audience->GetStream(1, placed.Receive());
  EXPECT_EQ(placed.Get(), made.Get());
  const char* text = nullptr;
  EXPECT_EQ(made->GetString("codecName", &text), S_OK);
  EXPECT_STREQ(text, "Stand-in Video 9");
  EXPECT_EQ(made->GetString("pluginType", &text), S_OK);
  EXPECT_STREQ(text, "videoStream");
  InterfacePtr<ITypedPropertyBag> madeContext;
  EXPECT_EQ(made->GetBag("streamContext", madeContext.Receive()), S_OK);
  // The context bag is shared and not copied, so a later change to it shows in both the old and
  // the new stream.
  EXPECT_EQ(madeContext.Get(), context.Get());

  // A stream that is not the audience's changes nothing.
  auto stranger = Stream("videoStream", "cbr");
  EXPECT_EQ(ApplyUserStreamProperties(sdk_.Factory(), audience.Get(), stranger.Get(), made.Receive(), codec.Get()),
            E_FAIL);
  // The pointer still held the stream from the first call, so a failure must not leave that
  // earlier result behind.
  EXPECT_FALSE(made.IsSet());
  audience->GetStream(1, placed.Receive());
  EXPECT_NE(placed.Get(), stranger.Get());
  EXPECT_EQ(ApplyUserStreamProperties(sdk_.Factory(), audience.Get(), nullptr, made.Receive(), codec.Get()),
            E_INVALIDARG);
}

TEST_F(EncodingSettings, CopyPropertiesGoesThroughTheSnapshots) {
  auto source = Audience("Modem", 20000, 30000, "cbr", 5);
  source->AppendStream(AudioStream("stereo", "audio-video").Get());
  auto copy = sdk_.Create<IKVAudience>(CLSID_KVAudience);
  // A property that the source lacks must disappear, since the copy replaces the target's contents
  // and does not merge into them.
  copy->SetString("stale", "gone");
  EXPECT_EQ(CopyProperties(copy.Get(), source.Get()), 1);
  EXPECT_EQ(CompareAudiences(copy.Get(), source.Get()), 0);
  // The three are name, avgBitrate and maxBitrate. Streams are not counted, and "stale" is gone.
  EXPECT_EQ(copy->GetCount(), 3u);
  InterfacePtr<ITypedPropertyBag> copiedStream, sourceStream;
  copy->GetStream(0, copiedStream.Receive());
  source->GetStream(0, sourceStream.Receive());
  // The copied streams are objects of their own, so editing the copy leaves the source alone,
  // although the two compare as equal.
  EXPECT_NE(copiedStream.Get(), sourceStream.Get());

  EXPECT_EQ(CopyProperties(Stream("audioStream").Get(), source.Get()), 0);  // another class
  EXPECT_EQ(CopyProperties(copy.Get(), Bag().Get()), 0);                  // no snapshot
  // Both refused copies leave the target as it was.
  EXPECT_EQ(copy->GetCount(), 3u);
}

}  // namespace
