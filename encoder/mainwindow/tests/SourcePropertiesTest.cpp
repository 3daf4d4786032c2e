// The source properties window's description of an input.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "StagedBroker.h"
#include "StagedEncoderSdk.h"
#include "mainwindow/SourcePropertiesWindowManager.h"
#include "media/MediaTools.h"

namespace {

class SourcePropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::UseStagedBroker(); }
  InterfacePtr<ITypedPropertyBag> Bag() { return sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag); }
  // A file input of the size with one two-channel "pcm" track.
  InterfacePtr<ITypedPropertyBag> FileInput(LONGLONG size) {
    auto input = Bag();
    input->SetString("pluginType", "avFileInput");
    input->SetString("filename", "C:\\clips\\news.avi");
    input->SetInt64("fileSizeBytes", size);
    input->SetBool("hasAudio", TRUE);
    // The track count and the track's property name belong together: one track, stored under the
    // name that ends in 0.
    input->SetInt32("numTracks", 1);
    auto track = Bag();
    track->SetString("trackType", "audioStream");
    track->SetInt32("audioChannels", 2);
    track->SetInt32("audioBitDepth", 16);
    track->SetInt32("audioSampleRate", 44100);
    track->SetString("audioFormat", "pcm");
    input->SetBag("kPropTrackInfo0", track.Get());
    return input;
  }
  testsupport::StagedEncoderSdk sdk_;
};

TEST_F(SourcePropertiesTest, TheTitleNamesTheFileOrTheCaptureDevices) {
  auto video = Bag();
  video->SetString("pluginType", "captureInput");
  video->SetString("videoDeviceID", "cam");
  // This bag differs from the one above only by its audio device, which turns "Video Capture" into
  // "A/V Capture" in the title.
  auto both = Bag();
  both->SetString("pluginType", "captureInput");
  both->SetString("videoDeviceID", "cam");
  both->SetString("audioDeviceID", "mic");
  const struct {
    // A plain pointer that owns nothing; video and both keep their bags alive until the test ends.
    ITypedPropertyBag* input;
    bool several;
    const char* title;
  } cases[] = {
      {nullptr, true, "Source Properties - Multiple Jobs Selected"},
      {nullptr, false, "Source Properties"},
      {video.Get(), false, "Source Properties - Video Capture"},
      {both.Get(), false, "Source Properties - A/V Capture"},
  };
  for (const auto& each : cases) {
    const SourceDescription description = DescribeSource(each.input, each.several);
    EXPECT_EQ(description.title, each.title);
  }
  // A capture input gets a title of its own, but its text is the same fixed sentence whatever the
  // device.
  EXPECT_EQ(DescribeSource(video.Get(), false).text, "No Input Properties Available");
  EXPECT_EQ(DescribeSource(FileInput(10).Get(), false).title, "Source Properties - news.avi");
}

TEST_F(SourcePropertiesTest, SizesUpToAMegabyteAreKilobytesAndATwoChannelPcmTrackIsUncompressedStereo) {
  const struct {
    // 1048576 bytes are exactly 1024 * 1024 and still count as kilobytes, 1024KB. One byte more
    // changes the unit, and two decimals round it to 1.00MB.
    LONGLONG size;
    const char* line;
  } cases[] = {{1048576, "File Size: 1024KB\n"}, {1048577, "File Size: 1.00MB\n"}};
  for (const auto& each : cases) {
    const std::string text = DescribeSource(FileInput(each.size).Get(), false).text;
    EXPECT_NE(text.find(each.line), std::string::npos) << text;
    // The track made by hand has no duration, so its line ends after the label and two blanks.
    EXPECT_NE(text.find("Audio Track\n   Channels: Stereo\n   Bit Depth: 16\n   Sample Rate: 44100 Hz\n"
                        "   Format: Uncompressed Audio\n   Duration:  \n"),
              std::string::npos)
        << text;
  }
}

TEST_F(SourcePropertiesTest, AMediaFileTheSdkKnowsIsDescribedWithItsSizeAndTracks) {
  // The SDK stand-in's own inputs: what the window shows for a real file.
  char folder[MAX_PATH];
  GetTempPathA(sizeof(folder), folder);
  // The process id keeps test runs at the same time from using each other's files. GetTempPathA
  // ends the folder with a backslash, so none is added.
  const std::string prefix = std::string(folder) + "source-props-" + std::to_string(GetCurrentProcessId());
  const struct {
    std::string path;
    // 3 * 1048576 / 2 is 1572864 bytes, shown as 1.50MB; 2048 bytes stay below the megabyte limit
    // and show as 2KB.
    size_t bytes;
    // A printf format: its one %s takes the path, which is known only at run time.
    const char* text;
  } cases[] = {
      {prefix + ".avi", 3 * 1048576 / 2,
       "Source Type: Audio/Video File\n\nInput Filename: %s\nFile Size: 1.50MB\nTotal Duration: 00:01:00\n"
       "Video Track\n   Dimensions: 320 x 240\n   Frame Rate: 29.970000 FPS\n   Format: YUY2\n"
       "   Duration: 00:01:00\n"
       "Audio Track\n   Channels: Stereo\n   Bit Depth: 16\n   Sample Rate: 44100 Hz\n"
       "   Format: Uncompressed Audio\n   Duration:  00:01:00\n"},
      {prefix + ".mp3", 2048,
       "Source Type: Audio/Video File\n\nInput Filename: %s\nFile Size: 2KB\nTotal Duration: 00:01:00\n"
       "Audio Track\n   Channels: Stereo\n   Bit Depth: 16\n   Sample Rate: 44100 Hz\n"
       "   Format: MPEG Audio\n   Duration:  00:01:00\n"},
  };
  for (const auto& each : cases) {
    // The temporary stream closes at the end of the statement, so the full size is on disk before
    // the input is made. The content is all zero bytes, so the tracks in the expected text cannot
    // come from it.
    std::ofstream(each.path, std::ios::binary) << std::string(each.bytes, '\0');
    auto input = sdk_.MakeInput({{"pluginType", "avFileInput"}, {"filename", each.path.c_str()}});
    ASSERT_TRUE(input.IsSet()) << each.path;
    const SourceDescription description = DescribeSource(input.Get(), false);
    char expected[1024];
    std::snprintf(expected, sizeof expected, each.text, each.path.c_str());
    EXPECT_EQ(description.text, expected);
    // The title has only the part after the last backslash, while the text names the full path.
    EXPECT_EQ(description.title, "Source Properties - " + each.path.substr(each.path.rfind('\\') + 1));
    DeleteFileA(each.path.c_str());
  }
}

TEST_F(SourcePropertiesTest, AClipShowsTheSoundItsHeadersGive) {
  // kvgen's sound: 16-bit mono at 22050 Hz.
  editor::FileDescription clip;
  clip.duration = 2000;
  editor::StreamDescription sound;
  std::string error;
  ASSERT_TRUE(editor::ParseStreamDescription("audio/x-qv-taviaudio,100,600,1,tvau:1", sound, error)) << error;
  clip.streams.push_back(sound);
  char folder[MAX_PATH];
  GetTempPathA(sizeof(folder), folder);
  const std::string path = std::string(folder) + "source-props-" + std::to_string(GetCurrentProcessId()) + ".wav";
  ASSERT_EQ(editor::GenerateMediaFile(path.c_str(), clip), S_OK);
  auto input = sdk_.MakeInput({{"pluginType", "avFileInput"}, {"filename", path.c_str()}});
  // Deleted before the check that may end the test, so the file goes even when no input was made.
  // The description below then has to come from what the input already holds.
  DeleteFileA(path.c_str());
  ASSERT_TRUE(input.IsSet());
  const std::string text = DescribeSource(input.Get(), false).text;
  // Mono at 22050 Hz differs from the stereo at 44100 Hz that the zero-filled files gave, so fixed
  // values would fail here.
  EXPECT_NE(text.find("Audio Track\n   Channels: Mono\n   Bit Depth: 16\n   Sample Rate: 22050 Hz\n"), std::string::npos)
      << text;
}

}  // namespace
