#pragma once
// What the audience manager tests stand on: the encoder SDK stand-in, the
// recording product a fake site hands out, a template folder with its
// collection, audiences made of a video and four audio streams, recording
// actors attached by role, the beep and the message boxes recorded.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "FakeObject.h"
#include "FakeSite.h"
#include "RecordingActor.h"
#include "RecordingProduct.h"
#include "StagedEncoderSdk.h"
#include "TemporaryFolder.h"
#include "foundation/AudienceTemplateCollection.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/WindowManager.h"

namespace audiencetest {

// One audience as the tests write it: rates in kbps, the video's encoding
// type, and the audio codecs by choice as {name, flavour} ("" for none).
struct AudienceSpec {
  std::string name = "Modem";
  ULONG totalKbps = 34;
  ULONG maximumKbps = 56;
  std::string encoding = "cbr";
  std::string videoCodec = "tv9";  // empty: the video stream names none
  double frameRate = 15;
  LONG quality = 30;
  struct Codec {
    std::string name;
    ULONG flavor;
  };
  Codec codecs[4] = {{"kva", 7}, {"kva", 21}, {"kvvoice", 0}, {"kva", 0}};
};

class Bench : public ::testing::Test {
 protected:
  Bench();
  ~Bench() override;

  InterfacePtr<IKVAudience> MakeAudience(const AudienceSpec& spec) const;
  void WriteTemplateFile(const std::string& folder, const AudienceSpec& spec) const;
  // The folder's ".ctad" files, name and bytes.
  std::map<std::string, std::string> Files(const std::string& folder) const;

  // The roles both windows bind.
  static std::vector<const char*> SharedRoles();
  // Attaches a recording actor for each role to the manager (a plain window
  // manager or one of a window of its own).
  template <class Manager>
  void Attach(Manager* manager, const std::vector<const char*>& roles) {
    for (const char* role : roles) {
      auto actor = testsupport::MakeFake<RecordingActor>();
      actors_.insert_or_assign(role, actor);
      ASSERT_EQ(manager->RegisterActor(actor, role), S_OK) << role;
    }
  }
  // The user's input as the actors report it: an edit begins, its text
  // changes, and (unless `leave` is false) the edit ends, with its result;
  // a button is clicked.
  HRESULT Type(IKestrinEditTextActorClient* manager, const char* role, const char* text, bool leave = true);
  void Click(IKestrinButtonActorClient* manager, const char* role) { manager->ButtonClicked(ActorObject(role), role); }
  RecordingActor& Actor(const char* role) { return *actors_.at(role).Get(); }
  IUnknown* ActorObject(const char* role) { return actors_.at(role); }

  static std::string StreamText(IKVAudience* audience, const char* type, const char* key);
  static double VideoDouble(IKVAudience* audience, const char* key);
  static ULONG UInt(IKVAudience* audience, const char* key);

  testsupport::StagedEncoderSdk sdk_;
  testsupport::FakeRef<RecordingProduct> product_;
  testsupport::FakeRef<testsupport::FakeSite> site_;
  testsupport::TemporaryFolder folder_;
  AudienceTemplateCollection templates_;
  int beeps_ = 0;
  std::vector<std::string> boxes_;

 private:
  std::map<std::string, testsupport::FakeRef<RecordingActor>> actors_;
};

}  // namespace audiencetest
