// Inputs, prefilters and destinations of the SDK stand-in through its real
// DLL: statuses by file and device, the picture, rate and length of a file, the
// kept user bag, the filter chains.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "StagedEncoderSdk.h"
#include "media/MediaTools.h"
#include "jobmodel/DestinationFace.h"
#include "jobmodel/FilterChainFace.h"
#include "jobmodel/TimeValueFace.h"

namespace {

// Fixture for objects made from a bag of strings. Tests create a file in a scratch folder, pass
// its path to Make and read the resulting properties through small helpers that turn a missing
// value into a recognizable one. Files are deleted by the list in files_, so anything that creates
// a file there must add its path, or the folder cannot be removed.
class InputObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder_ = std::string(temp) + "encsdk_inputs_" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(folder_.c_str(), nullptr);
  }
  void TearDown() override {
    for (const std::string& file : files_) DeleteFileA(file.c_str());
    RemoveDirectoryA(folder_.c_str());
  }

  // The content "data" is no media format, so an input over such a file can go only by the name,
  // and its figures are the SDK's defaults.
  std::string MakeFile(const char* name) {
    const std::string path = folder_ + name;
    FILE* out = std::fopen(path.c_str(), "wb");
    std::fputs("data", out);
    std::fclose(out);
    files_.push_back(path);
    return path;
  }

  // A file of the maker's format written as kvgen writes it: a stream of
  // each description ("mime,interval,payload,key every,codec").
  std::string MakeClip(const char* name, std::initializer_list<const char*> streams) {
    editor::FileDescription description;
    // In milliseconds. The last packet starts before this point, so a clip reads back slightly
    // shorter: 1960 with a packet every 40 ms.
    description.duration = 2000;
    for (const char* text : streams) {
      editor::StreamDescription stream;
      std::string error;
      // On failure the parser's own error text is shown with the check.
      EXPECT_TRUE(editor::ParseStreamDescription(text, stream, error)) << error;
      description.streams.push_back(stream);
    }
    const std::string path = folder_ + name;
    EXPECT_EQ(editor::GenerateMediaFile(path.c_str(), description), S_OK);
    files_.push_back(path);
    return path;
  }
  InterfacePtr<IKVFilterChain> FileInput(const std::string& path) {
    return Make(CLSID_KVInput, Bag({{"filename", path.c_str()}, {"pluginType", "avFileInput"}}).Get());
  }
  // A missing property reads as 0, which the tests also use as the expected figure for "no video".
  static ULONG Number(ITypedPropertyBag* bag, const char* key) {
    ULONG value = 0;
    bag->GetUInt32(key, &value);
    return value;
  }

  InterfacePtr<ITypedPropertyBag> Bag(std::initializer_list<std::pair<const char*, const char*>> entries) const {
    auto bag = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
    for (const auto& [key, value] : entries) bag->SetString(key, value);
    return bag;
  }

  // Creates an object and returns it through the interface asked for, or null if the factory made
  // nothing. The tests use flag 1 when the bag holds the caller's own settings, and 0 when it is
  // an existing object whose kept user bag supplies them.
  template <class Face = IKVFilterChain>
  InterfacePtr<Face> Make(REFCLSID clsid, ITypedPropertyBag* settings, ULONG flag = 1, HRESULT* result = nullptr) {
    InterfacePtr<IUnknown> made;
    const HRESULT hr = sdk_.Factory()->CreateFromProperties(clsid, settings, made.Receive(), flag, 0);
    if (result) *result = hr;
    InterfacePtr<Face> face;
    if (made.IsSet()) face.QueryFrom(made.Get());
    return face;
  }

  // "(none)" stands for an absent or null text, so a test can tell that apart from an empty one.
  static std::string Text(ITypedPropertyBag* bag, const char* key) {
    const char* value = nullptr;
    return SUCCEEDED(bag->GetString(key, &value)) && value ? value : "(none)";
  }
  // The duration is an object holding a time and not a number, so it is fetched and queried first.
  // -1 means that one of these steps failed.
  static LONGLONG Milliseconds(ITypedPropertyBag* bag, const char* key) {
    InterfacePtr<IUnknown> object;
    InterfacePtr<IKVTimeValue> time;
    LONGLONG value = -1;
    if (SUCCEEDED(bag->GetObject(key, object.Receive())) && SUCCEEDED(time.QueryFrom(object.Get()))) {
      time->GetMilliseconds(&value);
    }
    return value;
  }
  // Starts at -1, which equals neither TRUE nor FALSE, so a missing flag fails the comparison
  // whichever value was expected.
  static BOOL Flag(ITypedPropertyBag* bag, const char* key) {
    BOOL value = -1;
    bag->GetBool(key, &value);
    return value;
  }

  testsupport::StagedEncoderSdk sdk_;
  std::string folder_;
  std::vector<std::string> files_;
};

TEST_F(InputObjects, FileStatusFollowsExistenceAndExtension) {
  struct Case {
    std::string path;
    const char* status;
    BOOL video;
  };
  // Covers an extension in capitals, an existing file with an unsuitable extension, a media
  // extension without a file, and an empty path. An input is created in each case; the status
  // tells them apart.
  const Case cases[] = {
      {MakeFile("talk.avi"), "Okay", TRUE},
      {MakeFile("song.MP3"), "Okay", FALSE},
      {MakeFile("notes.txt"), "Error", FALSE},
      {folder_ + "gone.avi", "Error", FALSE},
      {"", "Error", FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto input = Make(CLSID_KVInput, Bag({{"filename", c.path.c_str()}, {"pluginType", "avFileInput"}}).Get());
    ASSERT_TRUE(input.IsSet());
    EXPECT_EQ(Text(input.Get(), "Status"), c.status);
    EXPECT_EQ(Flag(input.Get(), "hasVideo"), c.video);
    InterfacePtr<IUnknown> duration;
    // Only an input that is "Okay" has a duration. For the others the property must be absent and
    // not zero.
    EXPECT_EQ(SUCCEEDED(input->GetObject("duration", duration.Receive())), std::string(c.status) == "Okay");
  }
}

TEST_F(InputObjects, AFileHasThePictureRateSoundAndDurationItsHeadersGive) {
  // kvgen's audio: 16-bit mono at 22050 Hz, in a type header of version 5 or 4.
  const char* kAudio = "audio/x-qv-taviaudio,100,600,1,tvau:0";
  const char* kAudioV4 = "audio/x-qv-taviaudio,100,600,1,tvau:1:4";
  struct Case {
    std::string path;
    ULONG width, height;  // 0: no video
    double frameRate;     // 0: no video
    LONGLONG milliseconds;  // the file's own: its last packet's time
    LONG channels, bitDepth, sampleRate;
  };
  // A packet every 40 ms makes 1000 / 40 = 25 frames a second, and over 2000 ms the last one
  // starts at 1960; every 100 ms gives 10 and 1900. In the first clip the sound ends at 1900 and
  // the picture at 1960, and the later time counts. The clip without a size also falls back to
  // 29.97 frames although its packets are 40 ms apart, while its duration still comes from the
  // file.
  const Case cases[] = {
      {MakeClip("large.avi", {"video/x-qv-tavivideo,40,1400,25,TV10:640x480", kAudio}), 640, 480, 25, 1960, 1, 16, 22050},
      {MakeClip("small.mpg", {kAudioV4, "video/x-qv-tavivideo,100,1400,25,TV10:176x144"}), 176, 144, 10, 1900, 1, 16,
       22050},
      // No size or sound in the headers, or no headers: the stand-in's figures.
      {MakeClip("unsized.avi", {"video/x-qv-tavivideo,40,1400,25"}), 320, 240, 29.97, 1960, 2, 16, 44100},
      {MakeFile("other.avi"), 320, 240, 29.97, 60000, 2, 16, 44100},
      {MakeClip("voice.wav", {kAudio}), 0, 0, 0, 1900, 1, 16, 22050},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto input = FileInput(c.path);
    ASSERT_EQ(Text(input.Get(), "Status"), "Okay");
    EXPECT_EQ(Number(input.Get(), "inputWidth"), c.width);
    EXPECT_EQ(Number(input.Get(), "inputHeight"), c.height);
    EXPECT_EQ(Number(input.Get(), "videoFrameWidth"), c.width);
    EXPECT_EQ(Number(input.Get(), "videoFrameHeight"), c.height);
    double rate = 0;
    // The rate stays 0 if the property is absent, which fits the sound-only case.
    input->GetDouble("videoFrameRate", &rate);
    EXPECT_DOUBLE_EQ(rate, c.frameRate);
    EXPECT_EQ(Milliseconds(input.Get(), "duration"), c.milliseconds);
    EXPECT_EQ(Number(input.Get(), "audioChannels"), static_cast<ULONG>(c.channels));
    InterfacePtr<ITypedPropertyBag> track;
    ASSERT_EQ(input->GetBag("kPropTrackInfo0", track.Receive()), S_OK);
    EXPECT_EQ(Milliseconds(track.Get(), "duration"), c.milliseconds);
    // The sound is the last track, after the picture's.
    InterfacePtr<ITypedPropertyBag> sound;
    // The second clip stores its sound before its picture, and the sound is still expected as
    // track 1: tracks are ordered by kind and not by their place in the file. Without a picture
    // the sound moves up to track 0.
    ASSERT_EQ(input->GetBag(c.width ? "kPropTrackInfo1" : "kPropTrackInfo0", sound.Receive()), S_OK);
    EXPECT_EQ(Text(sound.Get(), "trackType"), "audioStream");
    const struct {
      const char* key;
      LONG expected;
    } figures[] = {{"audioChannels", c.channels}, {"audioBitDepth", c.bitDepth}, {"audioSampleRate", c.sampleRate}};
    for (const auto& figure : figures) {
      // Starts at -1 so that a missing figure cannot pass for a real one.
      LONG value = -1;
      sound->GetInt32(figure.key, &value);
      EXPECT_EQ(value, figure.expected) << figure.key;
    }
  }
}

// Damaged clips still open as video inputs with a picture of some size.
// KESTRIN_FUZZ_ITERATIONS sets a longer run.
TEST_F(InputObjects, DamagedClipHeadersAreReadSafely) {
  const std::string clip = MakeClip("clip.avi", {"video/x-qv-tavivideo,40,1400,25,TV10:640x480"});
  std::ifstream in(clip, std::ios::binary);
  const std::string valid((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  ASSERT_FALSE(valid.empty());
  const std::string path = folder_ + "damaged.avi";
  // Registered once, although each iteration writes the file anew.
  files_.push_back(path);
  const char* env = std::getenv("KESTRIN_FUZZ_ITERATIONS");
  // A tenth of the variable's value, and of the snapshot test's default of 3000, as each iteration
  // here writes a file and opens an input.
  const int iterations = env ? std::atoi(env) / 10 : 300;
  std::mt19937 random(20261213);
  for (int i = 0; i < iterations; ++i) {
    std::string bytes = valid;
    for (int edit = 0, edits = 1 + random() % 6; edit < edits && !bytes.empty(); ++edit) {
      // Mostly in the headers, where the size is.
      const size_t at = random() % std::min<size_t>(bytes.size(), 512);
      // One edit in four cuts the file at the chosen place and the rest overwrite a byte. A cut at
      // 0 leaves nothing, which ends the edit loop before it would take a remainder by 0.
      if (random() % 4 == 0) {
        bytes.resize(at);
      } else {
        bytes[at] = static_cast<char>(random());
      }
    }
    // The stream is a temporary, destroyed at the end of this statement, so the file is written
    // and closed before the input opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    auto input = FileInput(path);
    // Even a file cut to nothing stays "Okay", since existence and extension decide that.
    // Unreadable headers only mean that the size has to come from the defaults, so it is never 0.
    ASSERT_EQ(Text(input.Get(), "Status"), "Okay") << "iteration " << i;
    EXPECT_NE(Number(input.Get(), "videoFrameWidth"), 0u) << "iteration " << i;
    EXPECT_NE(Number(input.Get(), "videoFrameHeight"), 0u) << "iteration " << i;
  }
}

TEST_F(InputObjects, EveryInputKeepsItsUserBagAndCanBeMadeAgainFromIt) {
  const std::string path = MakeFile("clip.mov");
  auto first = Make(CLSID_KVInput, Bag({{"filename", path.c_str()}, {"pluginType", "avFileInput"}}).Get());
  InterfacePtr<ITypedPropertyBag> user;
  ASSERT_EQ(first->GetBag("userSpecifiedPropBag", user.Receive()), S_OK);
  EXPECT_EQ(Text(user.Get(), "filename"), path);
  // The user bag holds what the caller gave and none of the properties the SDK added, which is why
  // a new input can be made from it.
  EXPECT_EQ(Text(user.Get(), "Status"), "(none)");

  // With flag 0 the whole input is passed in, and its kept user bag supplies the settings. The
  // plain bag below has no user bag inside, so the same call fails with E_INVALIDARG.
  auto again = Make(CLSID_KVInput, first.Get(), 0);
  ASSERT_TRUE(again.IsSet());
  EXPECT_EQ(Text(again.Get(), "Status"), "Okay");
  HRESULT hr = S_OK;
  EXPECT_FALSE((Make(CLSID_KVInput, Bag({{"pluginType", "avFileInput"}}).Get(), 0, &hr)).IsSet());
  EXPECT_EQ(hr, E_INVALIDARG);
}

TEST_F(InputObjects, CaptureInputsShareDevicesOneAtATime) {
  auto settings = Bag({{"audioDeviceID", "Stand-in Microphone"},
                       {"videoDeviceID", "Stand-in Camera"},
                       {"pluginType", "captureInput"}});
  auto first = Make(CLSID_KVInput, settings.Get());
  EXPECT_EQ(Text(first.Get(), "Status"), "Okay");
  // The first input already holds the camera. The second is still created, but its status says
  // that it could not start.
  auto second = Make(CLSID_KVInput, Bag({{"videoDeviceID", "Stand-in Camera"}, {"pluginType", "captureInput"}}).Get());
  EXPECT_EQ(Text(second.Get(), "Status"), "initializationFailed");

  InterfacePtr<IKVCaptureInput> firstControl, secondControl;
  ASSERT_EQ(firstControl.QueryFrom(first.Get()), S_OK);
  ASSERT_EQ(secondControl.QueryFrom(second.Get()), S_OK);
  // Giving the devices back leaves the input alive but "Hibernating", and the camera becomes free
  // for the second input's Restart. When the first input then tries to restart, it finds the
  // camera taken.
  EXPECT_EQ(firstControl->GiveBackDevices(), S_OK);
  EXPECT_EQ(Text(first.Get(), "Status"), "Hibernating");
  EXPECT_EQ(secondControl->Restart(), S_OK);
  EXPECT_EQ(Text(second.Get(), "Status"), "Okay");
  firstControl->Restart();
  EXPECT_EQ(Text(first.Get(), "Status"), "initializationFailed");

  // A released input lets its devices go.
  secondControl.Release();
  // Both pointers refer to the same input, so the camera is freed only when the second one is
  // released as well.
  second.Release();
  EXPECT_EQ(firstControl->Restart(), S_OK);
  EXPECT_EQ(Text(first.Get(), "Status"), "Okay");

  // A device that does not exist gives "Error", while one that is merely in use gave
  // "initializationFailed".
  auto unknown = Make(CLSID_KVInput, Bag({{"videoDeviceID", "No Such Camera"}, {"pluginType", "captureInput"}}).Get());
  EXPECT_EQ(Text(unknown.Get(), "Status"), "Error");
  InterfacePtr<IKVCaptureInput> notCapture;
  auto file = Make(CLSID_KVInput, Bag({{"pluginType", "avFileInput"}}).Get());
  EXPECT_NE(notCapture.QueryFrom(file.Get()), S_OK);
}

TEST_F(InputObjects, CaptureDialogsListNamesAndShowThem) {
  auto input = Make(CLSID_KVInput, Bag({{"videoDeviceID", "Stand-in Capture Box"}, {"pluginType", "captureInput"}}).Get());
  InterfacePtr<ITypedPropertyBag> dialogs, names;
  ASSERT_EQ(input->GetBag("videoCaptureDialogs", dialogs.Receive()), S_OK);
  // The input was given a video device only, so there are no audio dialogs to hand out.
  EXPECT_NE(input->GetBag("audioCaptureDialogs", names.Receive()), S_OK);
  ASSERT_EQ(dialogs->GetBag("captureDialogNames", names.Receive()), S_OK);
  InterfacePtr<ITypedPropertyEnumerator> walk;
  ASSERT_EQ(names->Enumerate(walk.Receive()), S_OK);
  InterfacePtr<ITypedProperty> name;
  int count = 0;
  HRESULT hr = walk->First(name.Receive());
  // The walk reports its end through a code of its own, so the loop checks for that as well as for
  // failure. The check after it makes sure that the loop stopped at the end and not on an error.
  for (; SUCCEEDED(hr) && hr != kPropertyEnumEnd; hr = walk->Next(name.Receive())) ++count;
  EXPECT_EQ(hr, kPropertyEnumEnd);
  EXPECT_EQ(count, 2);
  InterfacePtr<IUnknown> object;
  InterfacePtr<IKVCaptureDialogControl> control;
  ASSERT_EQ(dialogs->GetObject("captureDialogControl", object.Receive()), S_OK);
  ASSERT_EQ(control.QueryFrom(object.Get()), S_OK);
  // Dialogs are numbered from 0, so 1 is the second of the two counted above and 2 is out of
  // range.
  EXPECT_EQ(control->ShowDialog(1, 0), S_OK);
  EXPECT_EQ(control->ShowDialog(2, 0), E_INVALIDARG);
}

TEST_F(InputObjects, PrefiltersAnswerTheirNameAndStatus) {
  struct Case {
    const char* key;
    const char* value;
    const char* name;
    const char* status;
  };
  // A known type supplies its plugin name. An unknown name is kept as given and an unknown type
  // yields no name, but in both cases the prefilter is still created, with a failing status.
  const Case cases[] = {
      {"pluginType", "audioGainPrefilter", "qm-prefilter-audiogain", "Okay"},
      {"pluginType", "levelMeterPrefilter", "qm-prefilter-levelmeter", "Okay"},
      {"pluginName", "qm-prefilter-deinterlace", "qm-prefilter-deinterlace", "Okay"},
      {"pluginName", "acme-sharpen", "acme-sharpen", "initializationFailed"},
      {"pluginType", "sharpenPrefilter", "(none)", "initializationFailed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    auto prefilter = Make<ITypedPropertyBag>(CLSID_KVPrefilter, Bag({{c.key, c.value}}).Get());
    ASSERT_TRUE(prefilter.IsSet());
    EXPECT_EQ(Text(prefilter.Get(), "pluginName"), c.name);
    EXPECT_EQ(Text(prefilter.Get(), "Status"), c.status);
  }
}

TEST_F(InputObjects, InputsAndDestinationsHoldOrderedChains) {
  auto input = Make(CLSID_KVInput, Bag({{"pluginType", "avFileInput"}}).Get());
  auto destination = Make(CLSID_KVDestination, Bag({{"pluginType", "fileDestination"}, {"filename", "a/b.kv"}}).Get());
  ASSERT_TRUE(destination.IsSet());
  EXPECT_EQ(Text(destination.Get(), "Status"), "Okay");
  // The forward slash in the given path comes back as a backslash, so the destination does not
  // keep the text exactly as given.
  EXPECT_EQ(Text(destination.Get(), "filename"), "a\\b.kv");
  // Inputs and destinations share this interface and must behave alike, so both go through the
  // same steps.
  for (IKVFilterChain* chain : {input.Get(), destination.Get()}) {
    for (const char* name : {"qm-prefilter-deinterlace", "qm-prefilter-blacklevel", "qm-prefilter-inputcropping"}) {
      auto filter = Make<ITypedPropertyBag>(CLSID_KVPrefilter, Bag({{"pluginName", name}}).Get());
      ASSERT_EQ(chain->AppendFilter(filter.Get()), S_OK);
    }
    // Moving the cropping filter from 2 to 0 gives cropping, deinterlacing, black level. Removing
    // index 1 drops deinterlacing, and the refused removal of index 5 must leave the remaining two
    // alone.
    EXPECT_EQ(chain->MoveFilter(2, 0), S_OK);
    EXPECT_EQ(chain->RemoveFilter(1), S_OK);
    EXPECT_EQ(chain->RemoveFilter(5), E_INVALIDARG);
    ASSERT_EQ(chain->GetFilterCount(), 2u);
    InterfacePtr<ITypedPropertyBag> first, second;
    chain->GetFilter(0, first.Receive());
    chain->GetFilter(1, second.Receive());
    EXPECT_EQ(Text(first.Get(), "pluginName"), "qm-prefilter-inputcropping");
    EXPECT_EQ(Text(second.Get(), "pluginName"), "qm-prefilter-blacklevel");
  }
}

}  // namespace
