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

// Fixture whose members outlive the interface pointers each test body holds. The tests ask an
// input or a job for its sink host, hand it a settings bag that names a media format, and read
// back what the host filled in or the code it returned.
class PreviewSinksTest : public ::testing::Test {
 protected:
  // Runs even when a test made no file: file_ is then empty and the delete simply fails.
  ~PreviewSinksTest() override { DeleteFileA(file_.c_str()); }
  // Writes five bytes of text to a fixed name in the temp folder, so a second call in one test
  // overwrites the first file. The content is no real video, so the 320 by 240 picture expected
  // below cannot have been read from it.
  InterfacePtr<IKVFilterChain> FileInput() {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    file_ = std::string(folder) + "previewsinks.avi";
    FILE* out = std::fopen(file_.c_str(), "wb");
    std::fputs("media", out);
    std::fclose(out);
    return sdk_.MakeInput({{"pluginType", "avFileInput"}, {"filename", file_.c_str()}});
  }
  // Each call gives a fresh bag holding just the format's name, so values that one DescribeFormat
  // wrote cannot satisfy the checks of the next.
  InterfacePtr<ITypedPropertyBag> Settings(const char* format) {
    auto settings = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
    settings->SetString("MediaFormat", format);
    return settings;
  }

  testsupport::StagedEncoderSdk sdk_;
  std::string file_;
};

TEST_F(PreviewSinksTest, AFileOrCaptureInputDescribesItsPictureAndChannels) {
  // Both kinds of input go through the same checks, so they must report the same picture size and
  // channel count.
  const InterfacePtr<IKVFilterChain> inputs[] = {
      FileInput(), sdk_.MakeInput({{"pluginType", "captureInput"},
                                   {"videoDeviceID", "Stand-in Camera"},
                                   {"audioDeviceID", "Stand-in Microphone"}})};
  for (const auto& input : inputs) {
    InterfacePtr<IKVSinkHost> host;
    ASSERT_EQ(host.QueryFrom(input.Get()), S_OK);
    auto video = Settings("UncompressedVideo");
    ASSERT_EQ(host->DescribeFormat(video.Get()), S_OK);
    // Starting from 0 makes a property the host did not set fail the comparison below, since the
    // results of GetUInt32 are not checked.
    ULONG width = 0;
    ULONG height = 0;
    video->GetUInt32("videoFrameWidth", &width);
    video->GetUInt32("videoFrameHeight", &height);
    EXPECT_EQ(width, 320u);
    EXPECT_EQ(height, 240u);
    // Only the presence of a colour format is checked, not its value.
    const char* color = nullptr;
    EXPECT_EQ(video->GetString("videoColorFormat", &color), S_OK);
    auto audio = Settings("UncompressedAudio");
    ASSERT_EQ(host->DescribeFormat(audio.Get()), S_OK);
    ULONG channels = 0;
    audio->GetUInt32("audioChannels", &channels);
    EXPECT_EQ(channels, 2u);
    // An unsupported format name gives E_INVALIDARG, unlike the E_FAIL a further test expects for
    // a known format the input has no stream for.
    EXPECT_EQ(host->DescribeFormat(Settings("Compressed").Get()), E_INVALIDARG);
  }
}

TEST_F(PreviewSinksTest, AnInputHoldsItsSinks) {
  auto input = FileInput();
  InterfacePtr<IKVSinkHost> host;
  ASSERT_EQ(host.QueryFrom(input.Get()), S_OK);
  auto video = Settings("UncompressedVideo");
  auto audio = Settings("UncompressedAudio");

  // Any object serves as a sink: the stand-in only keeps it.
  auto sink = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
  ASSERT_EQ(host->AttachSink(video.Get(), sink.Get()), S_OK);
  // The same object is attached under a second format. The count of 1 below shows that sinks are
  // told apart by object, not by format.
  ASSERT_EQ(host->AttachSink(audio.Get(), sink.Get()), S_OK);
  EXPECT_EQ(host->GetSinkCount(), 1u) << "attached again, the sink takes the new settings";
  EXPECT_EQ(host->DetachSink(sink.Get()), S_OK);
  // One detach removes the sink completely although it was attached twice, so the second finds
  // nothing.
  EXPECT_EQ(host->DetachSink(sink.Get()), E_FAIL);
  EXPECT_EQ(host->GetSinkCount(), 0u);
}

TEST_F(PreviewSinksTest, AnAudioInputHasNoPictureAndAJobShowsItsInputsFormat) {
  auto audioOnly = sdk_.MakeInput({{"pluginType", "captureInput"}, {"audioDeviceID", "Stand-in Microphone"}});
  InterfacePtr<IKVSinkHost> host;
  ASSERT_EQ(host.QueryFrom(audioOnly.Get()), S_OK);
  EXPECT_EQ(host->DescribeFormat(Settings("UncompressedVideo").Get()), E_FAIL);

  auto job = sdk_.Create<IKVJob>(CLSID_KVJob);
  InterfacePtr<IKVSinkHost> output;
  ASSERT_EQ(output.QueryFrom(job.Get()), S_OK);
  EXPECT_EQ(output->DescribeFormat(Settings("UncompressedVideo").Get()), E_FAIL) << "no input yet";
  // The temporary pointer from FileInput is gone after this statement, so the next check also
  // needs the job to hold its own reference to the input.
  job->SetInput(FileInput().Get());
  EXPECT_EQ(output->DescribeFormat(Settings("UncompressedVideo").Get()), S_OK);
}

TEST_F(PreviewSinksTest, ACaptureInputPreviewsOnlyWhileItHoldsItsDevices) {
  auto input = sdk_.MakeInput({{"pluginType", "captureInput"}, {"videoDeviceID", "Stand-in Camera"}});
  InterfacePtr<IKVCapturePreview> preview;
  InterfacePtr<IKVCaptureInput> capture;
  // Both interfaces come from the same input, so what is done through one must show through the
  // other.
  ASSERT_EQ(preview.QueryFrom(input.Get()), S_OK);
  ASSERT_EQ(capture.QueryFrom(input.Get()), S_OK);
  EXPECT_EQ(preview->StartPreview(), S_OK);
  EXPECT_EQ(preview->StopPreview(), S_OK);
  // The preview is already stopped here, so the E_FAIL that follows comes from the missing devices
  // and not from a preview still running. Restart must take them back before a preview can start
  // again.
  capture->GiveBackDevices();
  EXPECT_EQ(preview->StartPreview(), E_FAIL);
  EXPECT_EQ(capture->Restart(), S_OK);
  EXPECT_EQ(preview->StartPreview(), S_OK);
}

}  // namespace

namespace {

// The ids written out from their published form, apart from the headers.
TEST_F(PreviewSinksTest, TheObjectsAnswerTheirPublishedIds) {
  // Literal values catch a wrong id in the headers, which the tests using the header constants
  // would miss because both sides would change together.
  const GUID sinkHost = {0xF71A6355, 0x0DD6, 0x4F3F, {0xAB, 0xC9, 0x9A, 0x38, 0x32, 0x58, 0xFB, 0xD0}};
  const GUID capturePreview = {0x5851036C, 0xC40D, 0x4FF6, {0xBB, 0x02, 0x3E, 0xA7, 0x3F, 0x29, 0x15, 0x16}};
  const GUID settingsLister = {0x3EEFE8D2, 0x6FEE, 0x4C34, {0xA1, 0x93, 0xC6, 0xFD, 0xB2, 0xB2, 0x56, 0x5C}};
  auto input = FileInput();
  auto job = sdk_.Create<IKVJob>(CLSID_KVJob);
  InterfacePtr<IUnknown> answered;
  EXPECT_EQ(input->QueryInterface(sinkHost, reinterpret_cast<void**>(answered.Receive())), S_OK);
  // A file input is expected to answer the capture preview id too, not only a capture input.
  EXPECT_EQ(input->QueryInterface(capturePreview, reinterpret_cast<void**>(answered.Receive())), S_OK);
  EXPECT_EQ(job->QueryInterface(sinkHost, reinterpret_cast<void**>(answered.Receive())), S_OK);
  InterfacePtr<IUnknown> lister;
  // The same id serves first as the class to create and then as the interface to ask for.
  ASSERT_EQ(sdk_.Factory()->CreateInstance(settingsLister, lister.Receive()), S_OK);
  EXPECT_EQ(lister->QueryInterface(settingsLister, reinterpret_cast<void**>(answered.Receive())), S_OK);
}

}  // namespace
