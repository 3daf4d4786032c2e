// The media window actor's sizes and scale factor, and what reaches its
// display.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FakeButton.h"
#include "FakeObject.h"
#include "TestElements.h"
#include "StagedBroker.h"
#include "core/com/InterfacePtr.h"
#include "foundation/PropertyBag.h"
#include "kestrin/MediaActors.h"
#include "startup/ComponentLibrary.h"

using testsupport::MakeFake;

namespace {

// Notes each call as text, so that a test can compare which calls arrived, in what order and with
// what values.
class RecordingDisplay final : public MultiInterfaceObject<IMediaDisplay> {
 public:
  std::vector<std::string> calls;
  HRESULT STDMETHODCALLTYPE SetFirst(LONG_PTR value) override {
    calls.push_back("SetFirst " + std::to_string(value));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetSecond(LONG_PTR value) override {
    calls.push_back("SetSecond " + std::to_string(value));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetInput(ITypedPropertyBag* input, LONG_PTR value) override {
    calls.push_back(std::string("SetInput ") + (input ? "bag " : "none ") + std::to_string(value));
    // A success code other than S_OK, so the test can tell that the actor returns the display's
    // own result and not one of its making.
    return S_FALSE;
  }
};

// Sizes stored signed, or unsigned as the encoder SDK describes its formats.
InterfacePtr<ITypedPropertyBag> Input(const char* format, long frameWidth, long frameHeight, long displayWidth,
                                      long displayHeight, bool unsignedSizes) {
  InterfacePtr<ITypedPropertyBag> bag;
  EXPECT_EQ(PropertyBag::Create(bag.Receive()), S_OK);
  bag->SetString("MediaFormat", format);
  // Stores a size under either type, as the actor has to read both.
  const auto size = [&](const char* name, long value) {
    if (unsignedSizes) {
      bag->SetUInt32(name, static_cast<ULONG>(value));
    } else {
      bag->SetInt32(name, value);
    }
  };
  size("videoFrameWidth", frameWidth);
  size("videoFrameHeight", frameHeight);
  size("videoPlayerDisplayWidth", displayWidth);
  size("videoPlayerDisplayHeight", displayHeight);
  return bag;
}

TEST(MediaWindowActorTest, ScalesTheVideoToItsControlAndPassesTheInputOn) {
  testsupport::UseStagedBroker();
  InterfacePtr<IUnknown> actor;
  ASSERT_EQ(CreateForInterface<MediaWindowActor>(nullptr, IID_IUnknown, reinterpret_cast<void**>(actor.Receive())),
            S_OK);
  InterfacePtr<IKestrinMediaWindowActor> media;
  ASSERT_EQ(media.QueryFrom(actor.Get()), S_OK);
  auto control = MakeFake<FakeButton>();
  auto element = testsupport::Element("MediaWindowActor");
  element.With("role", "Preview");  // no manager: the actor stays unregistered
  InterfacePtr<IActor> face;
  ASSERT_EQ(face.QueryFrom(actor.Get()), S_OK);
  // The result is not checked, since the element names no manager. The control is taken all the
  // same: the factors below follow from its size.
  face->ListenTo(control, element.Get());
  auto display = MakeFake<RecordingDisplay>();
  ASSERT_EQ(media->SetDisplay(display), S_OK);

  // Starts at 0 so that the 1.0 must have been written by the call.
  double factor = 0;
  EXPECT_EQ(media->GetScaleFactor(&factor), S_OK);
  EXPECT_EQ(factor, 1.0) << "no video size yet";

  struct Case {
    const char* format;
    SIZE frame;
    SIZE player;
    SIZE available;
    double factor;
    SIZE video;
    bool unsignedSizes = false;
  };
  // The factor is the smaller of the width and height ratios, and at most 1: 320/640 is 0.5 and
  // 480/480 is 1, which gives 0.5, while 1280x960 would give 2 and is held at 1. In the third row
  // the player height is 0, so the frame size is used. The rows share one actor and their order
  // matters: the audio row expects the 320x240 left by the row before it.
  const Case cases[] = {
      {"UncompressedVideo", {640, 480}, {0, 0}, {320, 480}, 0.5, {640, 480}},
      {"UncompressedVideo", {640, 480}, {0, 0}, {1280, 960}, 1.0, {640, 480}},
      {"UncompressedVideo", {640, 480}, {320, 0}, {320, 480}, 0.5, {640, 480}},   // a half-known display size
      {"UncompressedVideo", {640, 480}, {320, 240}, {160, 240}, 0.5, {320, 240}},  // the display size wins
      {"UncompressedAudio", {10, 10}, {10, 10}, {160, 240}, 0.5, {320, 240}},    // sizes stay
      {"UncompressedVideo", {320, 240}, {0, 0}, {160, 240}, 0.5, {320, 240}, true},
  };
  for (const Case& c : cases) {
    // Set ahead of SetInput, so the new control size is in place for both calls that follow.
    control->size = c.available;
    auto input = Input(c.format, c.frame.cx, c.frame.cy, c.player.cx, c.player.cy, c.unsignedSizes);
    EXPECT_EQ(media->SetInput(input.Get(), 3), S_FALSE) << "the display's result";
    EXPECT_EQ(media->GetScaleFactor(&factor), S_OK);
    EXPECT_DOUBLE_EQ(factor, c.factor) << c.format << " " << c.available.cx;
    long width = 0;
    long height = 0;
    EXPECT_EQ(media->GetVideoSize(&width, &height), S_OK);
    EXPECT_EQ(width, c.video.cx);
    EXPECT_EQ(height, c.video.cy);
  }
  media->SetDisplayFirst(1);
  media->SetDisplaySecond(2);
  // Six inputs and the two calls just made: the audio input is passed on like the others, and
  // asking for the factor or the video size does not reach the display.
  EXPECT_EQ(display->calls.size(), 8u);
  EXPECT_EQ(display->calls.back(), "SetSecond 2");
  EXPECT_EQ(display->calls.front(), "SetInput bag 3");
  media->SetDisplay(nullptr);
  EXPECT_EQ(media->SetDisplayFirst(1), S_OK) << "no display: nothing to do";
  face->StopListening(control);
}

}  // namespace
