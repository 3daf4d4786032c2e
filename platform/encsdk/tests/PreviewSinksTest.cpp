// The stand-in's preview sink hosts (an input for its source, a job for its
// output) and the capture preview, through its real DLL.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "StagedEncoderSdk.h"
#include "jobmodel/FilterChainFace.h"
#include "jobmodel/JobFace.h"
#include "jobmodel/PreviewSinkFaces.h"

namespace {

class PreviewSinksTest : public ::testing::Test {
 protected:
  ~PreviewSinksTest() override { DeleteFileA(file_.c_str()); }
  InterfacePtr<IKVFilterChain> Input(std::initializer_list<std::pair<const char*, const char*>> settings) {
    auto bag = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
    for (const auto& [key, value] : settings) bag->SetString(key, value);
    InterfacePtr<IUnknown> made;
    InterfacePtr<IKVFilterChain> input;
    sdk_.Factory()->CreateFromProperties(CLSID_KVInput, bag.Get(), made.Receive(), 1, 0);
    input.QueryFrom(made.Get());
    return input;
  }
  InterfacePtr<IKVFilterChain> FileInput() {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    file_ = std::string(folder) + "previewsinks.avi";
    FILE* out = std::fopen(file_.c_str(), "wb");
    std::fputs("media", out);
    std::fclose(out);
    return Input({{"pluginType", "avFileInput"}, {"filename", file_.c_str()}});
  }
  InterfacePtr<ITypedPropertyBag> Settings(const char* format) {
    auto settings = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
    settings->SetString("MediaFormat", format);
    return settings;
  }

  testsupport::StagedEncoderSdk sdk_;
  std::string file_;
};

TEST_F(PreviewSinksTest, AnInputDescribesItsFormatAndHoldsItsSinks) {
  auto input = FileInput();
  InterfacePtr<IKVSinkHost> host;
  ASSERT_EQ(host.QueryFrom(input.Get()), S_OK);
  auto video = Settings("UncompressedVideo");
  ASSERT_EQ(host->DescribeFormat(video.Get()), S_OK);
  ULONG width = 0;
  video->GetUInt32("videoFrameWidth", &width);
  EXPECT_EQ(width, 320u);
  const char* color = nullptr;
  EXPECT_EQ(video->GetString("videoColorFormat", &color), S_OK);
  auto audio = Settings("UncompressedAudio");
  ASSERT_EQ(host->DescribeFormat(audio.Get()), S_OK);
  ULONG channels = 0;
  audio->GetUInt32("audioChannels", &channels);
  EXPECT_EQ(channels, 2u);
  EXPECT_EQ(host->DescribeFormat(Settings("Compressed").Get()), E_INVALIDARG);

  // Any object serves as a sink: the stand-in only keeps it.
  auto sink = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
  ASSERT_EQ(host->AttachSink(video.Get(), sink.Get()), S_OK);
  ASSERT_EQ(host->AttachSink(audio.Get(), sink.Get()), S_OK);
  EXPECT_EQ(host->GetSinkCount(), 1u) << "attached again, the sink takes the new settings";
  EXPECT_EQ(host->DetachSink(sink.Get()), S_OK);
  EXPECT_EQ(host->DetachSink(sink.Get()), E_FAIL);
  EXPECT_EQ(host->GetSinkCount(), 0u);
}

TEST_F(PreviewSinksTest, AnAudioInputHasNoPictureAndAJobShowsItsInputsFormat) {
  auto audioOnly = Input({{"pluginType", "captureInput"}, {"audioDeviceID", "Stand-in Microphone"}});
  InterfacePtr<IKVSinkHost> host;
  ASSERT_EQ(host.QueryFrom(audioOnly.Get()), S_OK);
  EXPECT_EQ(host->DescribeFormat(Settings("UncompressedVideo").Get()), E_FAIL);

  auto job = sdk_.Create<IKVJob>(CLSID_KVJob);
  InterfacePtr<IKVSinkHost> output;
  ASSERT_EQ(output.QueryFrom(job.Get()), S_OK);
  EXPECT_EQ(output->DescribeFormat(Settings("UncompressedVideo").Get()), E_FAIL) << "no input yet";
  job->SetInput(FileInput().Get());
  EXPECT_EQ(output->DescribeFormat(Settings("UncompressedVideo").Get()), S_OK);
}

TEST_F(PreviewSinksTest, ACaptureInputPreviewsOnlyWhileItHoldsItsDevices) {
  auto input = Input({{"pluginType", "captureInput"}, {"videoDeviceID", "Stand-in Camera"}});
  InterfacePtr<IKVCapturePreview> preview;
  InterfacePtr<IKVCaptureInput> capture;
  ASSERT_EQ(preview.QueryFrom(input.Get()), S_OK);
  ASSERT_EQ(capture.QueryFrom(input.Get()), S_OK);
  EXPECT_EQ(preview->StartPreview(), S_OK);
  EXPECT_EQ(preview->StopPreview(), S_OK);
  capture->GiveBackDevices();
  EXPECT_EQ(preview->StartPreview(), E_FAIL);
  EXPECT_EQ(capture->Restart(), S_OK);
  EXPECT_EQ(preview->StartPreview(), S_OK);
}

}  // namespace
