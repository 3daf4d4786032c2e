// The server destination window's manager and the capture source on the
// engine's product: an edited destination keeps its place and name in the
// media profile, the outputs and their states; the Add Capture window's
// devices become the selected job's capture input.
#include <gtest/gtest.h>

#include "FakeObject.h"
#include "JobPartsFixture.h"
#include "RecordingActor.h"
#include "TestText.h"
#include "audiences/ServerDestinationWindowManager.h"
#include "engine/JobQueries.h"
#include "kestrin/CaptureWindowFaces.h"

namespace {

using testsupport::MakeText;

// Runs window code against the fixture's real product, so the results are checked in the job
// record and the SDK job rather than in recorded calls.
class ServerWindowsOnTheProduct : public JobPartsTest {
 protected:
  std::vector<std::string> Names(LONG job) {
    std::vector<std::string> names;
    for (const auto& output : JobAt(job)->outputs) names.push_back(BagString(output.Get(), "name"));
    return names;
  }
  // Reads the destinations from the SDK job's first media profile, not from the record's outputs,
  // so that a test can show the two lists agree. Each entry is "name/streamname", such as
  // "Two/b2".
  std::vector<std::string> ProfileNames(LONG job) {
    InterfacePtr<IKVMediaProfile> profile;
    JobAt(job)->sdkJob->GetMediaProfile(0, profile.Receive());
    std::vector<std::string> names;
    // A job without a profile gives an empty list instead of a call through an unset pointer.
    for (ULONG index = 0; profile.IsSet() && index < profile->GetDestinationCount(); ++index) {
      InterfacePtr<ITypedPropertyBag> destination;
      profile->GetDestination(index, destination.Receive());
      names.push_back(BagString(destination.Get(), "name") + "/" + BagString(destination.Get(), "streamname"));
    }
    return names;
  }
  HRESULT AddPush(const char* name, const char* stream) {
    return product_->AddAdvancedPushServer(MakeText(name).Get(), MakeText(stream).Get(), MakeText("live").Get(),
                                           MakeText("single-password").Get(), MakeText("relay.example").Get(), 30001,
                                           30020, MakeText("udp/unicast").Get(), MakeText("").Get(),
                                           MakeText("secret").Get(), 0, 1, 10, 30, 10, MakeText("").Get(), 1, 20, 1, 16);
  }
};

TEST_F(ServerWindowsOnTheProduct, AnEditedDestinationKeepsItsPlaceAndNameInEveryList) {
  const LONG job = NewJob();
  Select({job});
  for (const auto& [name, stream] : {std::pair{"One", "a"}, {"Two", "b"}, {"Three", "c"}}) {
    ASSERT_EQ(AddPush(name, stream), S_OK);
  }
  // Offered through the host before SetSite, since the site is the manager's way to the product.
  host_->Provide(CLSID_KestrinProduct, productRef_.Get());
  auto manager = testsupport::MakeFake<ServerDestinationWindowManager>(std::vector<std::string>{"192.0.2.7"});
  ASSERT_EQ(manager->SetSite(host_->Site()), S_OK);
  std::map<std::string, testsupport::FakeRef<RecordingActor>> actors;
  for (const char* role : {"ServerDestinationWindow", "ConfigName", "ServerFilename", "ServerTypeList", "ServerAddr",
                           "ServerPortStart", "ServerPortStop", "UDP", "TCP", "OKBtn"}) {
    // The map keeps the actors alive for the whole test, while the window reads and writes their
    // text.
    actors.emplace(role, testsupport::MakeFake<RecordingActor>());
    ASSERT_EQ(manager->RegisterActor(actors.at(role), role), S_OK) << role;
  }
  // Opens the second of three destinations, so a replacement left at the end of a list would show.
  ASSERT_EQ(product_->EditDestination(1, 0), S_OK);
  EXPECT_EQ(actors.at("ConfigName")->text, "Two");
  EXPECT_EQ(actors.at("ServerFilename")->text, "b");
  // The name stays "Two" and just the stream changes, so the replacement must be allowed the name
  // its predecessor still holds.
  actors.at("ServerFilename")->text = "b2";
  manager->ButtonClicked(actors.at("OKBtn"), "OKBtn");

  EXPECT_EQ(Names(job), (std::vector<std::string>{"One", "Two", "Three"}));
  EXPECT_EQ(ProfileNames(job), (std::vector<std::string>{"One/a", "Two/b2", "Three/c"}));
  // The replaced destination's state has to go with it, or a fourth entry would remain.
  EXPECT_EQ(JobAt(job)->outputStates.size(), 3u);
  EXPECT_EQ(BagString(JobAt(job)->outputs[1].Get(), "streamname"), "b2");
  // The manager is local to this test and the product belongs to the fixture, so its registration
  // is ended here.
  product_->UnregisterManager("ServerDestinationWindowManager");
}

TEST_F(ServerWindowsOnTheProduct, TheCaptureSourceGivesTheSelectedJobACaptureInput) {
  const LONG job = NewJob();
  Select({job});
  InterfacePtr<IKestrinCaptureSource> capture;
  // The capture source is another interface of the product object itself.
  ASSERT_EQ(capture.QueryFrom(productRef_.Get()), S_OK);
  // The null argument is the audio device. It is accepted, and the job's audioDeviceID then reads
  // as empty.
  EXPECT_EQ(capture->AddCaptureSource(MakeText("Studio").Get(), MakeText("Stand-in Camera").Get(), nullptr,
                                      MakeText("00:10:00").Get()),
            S_OK);
  EXPECT_EQ(InputText(job, "pluginType"), "captureInput");
  EXPECT_EQ(InputText(job, "videoDeviceID"), "Stand-in Camera");
  EXPECT_EQ(InputText(job, "audioDeviceID"), "");
}

}  // namespace
