// Server destinations added, ordered and named through the product's server
// destination face, on the SDK stand-in; the VBR messages and extensions of
// the output window's face.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>

#include "JobPartsFixture.h"
#include "TestText.h"
#include "engine/JobQueries.h"
#include "foundation/PropertyBagImpl.h"

namespace {

using testsupport::MakeText;

// A bag that notes the keys written into it, in order.
class KeyOrderBag final : public PropertyBagImpl<ITypedPropertyBag> {
 public:
  explicit KeyOrderBag(std::vector<std::string>& order) : order_(order) {}
  HRESULT STDMETHODCALLTYPE SetString(const char* name, const char* value) override {
    // The key is noted before the base call and whatever that call returns, so a failed write is
    // listed too, and a key written twice shows up twice.
    order_.push_back(name);
    return PropertyBagImpl::SetString(name, value);
  }
  HRESULT STDMETHODCALLTYPE SetUInt32(const char* name, ULONG value) override {
    order_.push_back(name);
    return PropertyBagImpl::SetUInt32(name, value);
  }
  HRESULT STDMETHODCALLTYPE SetBool(const char* name, BOOL value) override {
    order_.push_back(name);
    return PropertyBagImpl::SetBool(name, value);
  }

 private:
  // Refers to a vector owned by whoever made the bag, so that vector must stay at its address for
  // as long as the bag can still be written to.
  std::vector<std::string>& order_;
};

// The SDK's factory, but its empty bags note their keys.
class KeyOrderFactory final : public RefObject<IKVJobFactory> {
 public:
  // Holds a reference to the wrapped factory, which does the work for whatever is not an empty
  // property bag.
  explicit KeyOrderFactory(IKVJobFactory* sdk) : sdk_(sdk) {}
  HRESULT STDMETHODCALLTYPE CreateInstance(REFCLSID clsid, IUnknown** out) override {
    // The bag's interface id doubles as its class id here. Requests for other classes go straight
    // through to the SDK.
    if (!IsEqualCLSID(clsid, IID_ITypedPropertyBag)) return sdk_->CreateInstance(clsid, out);
    // The vector must exist before the bag, which binds to it at once. Adding to a std::list
    // leaves earlier elements where they are, so the references held by older bags stay good; a
    // std::vector could move them.
    orders.emplace_back();
    return HandOut(MakeRef<ITypedPropertyBag, KeyOrderBag>(orders.back()), out);
  }
  HRESULT STDMETHODCALLTYPE CreateFromProperties(REFCLSID clsid, ITypedPropertyBag* settings, IUnknown** out,
                                                 ULONG flag, ULONG reserved) override {
    // Objects built from settings are the SDK's own and add nothing to orders. The settings bag
    // they are built from has its keys noted if CreateInstance above made it.
    return sdk_->CreateFromProperties(clsid, settings, out, flag, reserved);
  }
  // The keys of the last bag whose first key was "name".
  std::vector<std::string> LastNamedBag() const {
    // Searches from the newest bag back and skips bags that are empty or begin with another key,
    // so other bags made after a destination's do not hide it. With no match the result is empty,
    // which fails the caller's comparison.
    for (auto order = orders.rbegin(); order != orders.rend(); ++order) {
      if (!order->empty() && order->front() == "name") return *order;
    }
    return {};
  }
  std::list<std::vector<std::string>> orders;  // one per bag, kept in place

 private:
  InterfacePtr<IKVJobFactory> sdk_;
};

// Tests of the product's calls for adding, moving, editing and removing destinations. The helpers
// fix most arguments and leave open what a test varies, then the results are read back from the
// job record, the SDK job, the log and the calls heard by the main window.
class ServerDestinations : public JobPartsTest {
 protected:
  // The product's add calls take no job index and work on the selection, so a test selects its job
  // before it adds anything.
  LONG SelectedJob() {
    const LONG job = NewJob();
    Select({job});
    return job;
  }
  // The default address matters when the name is empty, as the destination is then named after it.
  HRESULT AddStandard(const char* name, const char* address = "media.example") {
    return product_->AddStandardServer(MakeText(name).Get(), MakeText(address).Get(), 8080, MakeText("tcp").Get(),
                                       MakeText("user").Get(), MakeText("secret").Get(), 1, MakeText("live").Get(),
                                       MakeText("stream").Get());
  }
  HRESULT AddPush(const char* name, const char* transport) {
    return product_->AddAdvancedPushServer(MakeText(name).Get(), MakeText("stream").Get(), MakeText("live").Get(),
                                           MakeText("account-based").Get(), MakeText("229.1.1.1").Get(), 4040, 4041,
                                           MakeText(transport).Get(), MakeText("user").Get(), MakeText("secret").Get(),
                                           0, 1, 10, 30, 2, MakeText("0.0.0.0").Get(), 1, 20, 1, 16);
  }
  // A pull server listens and has no remote address to give, so an empty name has to fall back on
  // a fixed text.
  HRESULT AddPull(const char* name) {
    return product_->AddAdvancedPullServer(MakeText(name).Get(), MakeText("stream").Get(), MakeText("live").Get(),
                                           MakeText("0.0.0.0").Get(), 3031, MakeText("secret").Get(), 0, 30);
  }
  // The keys a destination holds, sorted.
  std::vector<std::string> Keys(LONG job, size_t output) {
    std::vector<std::string> keys;
    ITypedPropertyBag* destination = JobAt(job)->outputs[output].Get();
    // Asks for each known key in turn, as a key counts as held when GetProperty succeeds. A key
    // missing from kAllKeys goes unnoticed: a pull server also holds "Status", which these lists
    // leave out. Add new keys to kAllKeys or the comparisons will not see them.
    for (const char* key : kAllKeys) {
      InterfacePtr<ITypedProperty> property;
      if (SUCCEEDED(destination->GetProperty(key, property.Receive()))) keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
  }
  // Works on a copy, so the caller's list keeps its order and can still be changed by index
  // afterwards.
  static std::vector<std::string> Sorted(std::vector<std::string> keys) {
    std::sort(keys.begin(), keys.end());
    return keys;
  }
  std::vector<std::string> Names(LONG job) {
    std::vector<std::string> names;
    for (const auto& output : JobAt(job)->outputs) names.push_back(BagString(output.Get(), "name"));
    return names;
  }
  static constexpr const char* kAllKeys[] = {
      "name", "pluginType", "pluginName", "authType", "address", "multicastAddress", "path", "listenAddress",
      "port", "endPort", "listenPort", "transport", "username", "password", "savePassword", "serverTimeout",
      "enableTCPReconnect", "TCPReconnectInterval", "metadataResendInterval", "statisticsUpdateInterval",
      "allowResends", "fecPercent", "fecOffset", "multicastTTL", "streamname"};
};

TEST_F(ServerDestinations, EachKindHoldsItsKeys) {
  // The four adds below become outputs 0 to 3 in the order they are made, and the checks rely on
  // those indexes.
  const LONG job = SelectedJob();
  ASSERT_EQ(AddStandard("Standard"), S_OK);
  ASSERT_EQ(AddPush("Push", "udp/multicast"), S_OK);
  ASSERT_EQ(AddPush("Push", "tcp"), S_OK);
  ASSERT_EQ(AddPull("Pull"), S_OK);
  using Keys = std::vector<std::string>;
  // The local alias Keys hides the member function of that name, hence the this-> in these calls.
  EXPECT_EQ(this->Keys(job, 0), Sorted({"name", "pluginType", "pluginName", "address", "path", "port", "transport",
                                        "username", "password", "savePassword", "streamname"}));
  // Counting from zero, entry 4 is "multicastAddress", which is replaced by index further down for
  // the tcp server. Keep it in that place when adding keys to this list.
  Keys push = {"name", "pluginType", "pluginName", "authType", "multicastAddress", "path", "port", "endPort",
               "transport", "username", "password", "savePassword", "enableTCPReconnect", "TCPReconnectInterval",
               "metadataResendInterval", "statisticsUpdateInterval", "listenAddress", "allowResends", "fecPercent",
               "fecOffset", "multicastTTL", "streamname"};
  EXPECT_EQ(this->Keys(job, 1), Sorted(push));
  // The address goes under "multicastAddress" for multicast only.
  push[4] = "address";
  EXPECT_EQ(this->Keys(job, 2), Sorted(push));
  EXPECT_EQ(this->Keys(job, 3), Sorted({"name", "pluginType", "pluginName", "path", "listenAddress", "listenPort",
                                        "password", "savePassword", "serverTimeout", "streamname"}));
  EXPECT_EQ(BagString(JobAt(job)->outputs[0].Get(), "pluginName"), "qm-server-k4");
  EXPECT_EQ(BagString(JobAt(job)->outputs[3].Get(), "Status"), "Okay");
  // Each output has its own entry in outputStates, so four adds must leave four states.
  EXPECT_EQ(JobAt(job)->outputStates.size(), 4u);
  EXPECT_EQ(product_->HasServerDestination(), 1);
  EXPECT_EQ(LogLines("Adding standard server media.example:8080 as destination."), 1u);
}

TEST_F(ServerDestinations, KeysAreWrittenInTheirTablesOrder) {
  // Wraps the fixture's factory and has to be handed to the product before the first add, since
  // bags made earlier would not note their keys.
  auto factory = MakeRef<IKVJobFactory, KeyOrderFactory>(sdk_.Factory());
  // A plain pointer to the same object, valid while the local factory reference lives, used to
  // reach LastNamedBag.
  auto* made = static_cast<KeyOrderFactory*>(factory.Get());
  product_->UseServices(factory.Get(), preferences_);
  SelectedJob();
  using Keys = std::vector<std::string>;
  ASSERT_EQ(AddStandard("Standard"), S_OK);
  // Compared unsorted, unlike the test above: here the sequence of the writes is what is checked,
  // and a key written twice would fail as well.
  EXPECT_EQ(made->LastNamedBag(), (Keys{"name", "pluginType", "pluginName", "address", "path", "port", "transport", "username",
                         "password", "savePassword", "streamname"}));
  ASSERT_EQ(AddPush("Push", "udp/multicast"), S_OK);
  EXPECT_EQ(made->LastNamedBag(), (Keys{"name", "pluginType", "pluginName", "authType", "multicastAddress", "path", "port", "endPort",
                         "transport", "username", "password", "savePassword", "enableTCPReconnect",
                         "TCPReconnectInterval", "metadataResendInterval", "statisticsUpdateInterval",
                         "listenAddress", "allowResends", "fecPercent", "fecOffset", "multicastTTL", "streamname"}));
  ASSERT_EQ(AddPull("Pull"), S_OK);
  EXPECT_EQ(made->LastNamedBag(), (Keys{"name", "pluginType", "pluginName", "path", "listenAddress", "listenPort", "password",
                         "savePassword", "serverTimeout", "streamname"}));
}

TEST_F(ServerDestinations, NamesAreUniqueAndAnEmptyOneIsTheAddress) {
  const LONG job = SelectedJob();
  ASSERT_EQ(AddStandard(""), S_OK);
  ASSERT_EQ(AddPull(""), S_OK);
  ASSERT_EQ(AddStandard("Live"), S_OK);
  ASSERT_EQ(AddPull("Live"), S_OK);
  ASSERT_EQ(AddPull("Live"), S_OK);
  // Names are unique across kinds of server: the standard server takes "Live", so the two pull
  // servers after it become "Live (2)" and "Live (3)". An empty name gives the address for a
  // standard server and "Pull Server" for a pull server.
  EXPECT_EQ(Names(job), (std::vector<std::string>{"media.example", "Pull Server", "Live", "Live (2)", "Live (3)"}));

  // A long name gives way to the number, which always shows.
  const std::string longName(300, 'x');
  ASSERT_EQ(AddPull(longName.c_str()), S_OK);
  ASSERT_EQ(AddPull(longName.c_str()), S_OK);
  const std::string second = Names(job).back();
  // The second name is cut to 251 x's so that the four characters of " (2)" still fit: 251 + 4 =
  // 255.
  EXPECT_EQ(second.size(), 255u);
  EXPECT_EQ(second.substr(251), " (2)");
}

TEST_F(ServerDestinations, TheDestinationUnderEditKeepsItsName) {
  const LONG job = SelectedJob();
  ASSERT_EQ(AddPull("Live"), S_OK);
  // Marks output 0 as under edit, which lets the next add reuse its name instead of becoming "Live
  // (2)".
  ASSERT_EQ(product_->EditDestination(0, 0), S_OK);
  // The server window adds the edited destination before it removes the old one.
  ASSERT_EQ(AddPull("Live"), S_OK);
  // The outputs are now the old one at 0 and its replacement at 1. Moving 1 to 0 pushes the old
  // one to 1, which is the index removed next. Both are called "Live" in between.
  EXPECT_EQ(product_->MoveDestination(1, 0), S_OK);
  EXPECT_EQ(product_->RemoveDestination(1), S_OK);
  EXPECT_EQ(Names(job), (std::vector<std::string>{"Live"}));
  // A new destination spares no name.
  product_->ShowServerDestinationWindow();
  ASSERT_EQ(AddPull("Live"), S_OK);
  EXPECT_EQ(Names(job).back(), "Live (2)");
}

TEST_F(ServerDestinations, MovingKeepsOutputsAndStatesTogetherAndRefusesOutsidePlaces) {
  const LONG job = SelectedJob();
  for (const char* name : {"a", "b", "c"}) ASSERT_EQ(AddPull(name), S_OK);
  // Marks the state that belongs to "a", so that it can be found again after the move.
  JobAt(job)->outputStates[0].state = 4;
  // The target is the place in the finished list: taking "a" from 0 and putting it at 2 gives b,
  // c, a.
  EXPECT_EQ(product_->MoveDestination(0, 2), S_OK);
  EXPECT_EQ(Names(job), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(JobAt(job)->outputStates[2].state, 4);
  // The SDK job's own destinations must follow the same order as the record's outputs.
  EXPECT_EQ(BagString(JobDestinations(JobAt(job)->sdkJob.Get())[2].Get(), "name"), "a");
  // With three outputs the valid places are 0 to 2, so 3 is refused as source and as target, and
  // so is -1. The check after the loop shows that a refused move changes nothing.
  for (auto [from, to] : {std::pair<LONG, LONG>{3, 0}, {0, 3}, {-1, 0}}) {
    EXPECT_EQ(product_->MoveDestination(from, to), E_FAIL);
  }
  EXPECT_EQ(Names(job), (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(ServerDestinations, ALegacyPushServerOnAVbrJobIsFlaggedAndNeverReady) {
  const LONG job = SelectedJob();
  auto input = MakeInput({{"pluginType", "avFileInput"}, {"filename", MakeFile("clip.avi").c_str()}});
  // The job needs an input and an audience as well as a destination before it can count as ready.
  GiveInput(job, input.Get());
  AddAudience(job, true);
  ASSERT_EQ(AddPush("Push", "tcp"), S_OK);
  // An advanced push server is not the legacy kind: with a VBR audience the job is still ready and
  // no message is heard.
  EXPECT_EQ(StateOf(job), kJobReady);
  EXPECT_EQ(heard_.Count("Main.AddJobMessage -2147483644 The Legacy Push broadcast method is incompatible with any "
                         "VBR audience."),
            0u);
  // The standard server is the one the message calls Legacy Push. Adding it takes the job from
  // ready back to new.
  ASSERT_EQ(AddStandard("Standard"), S_OK);
  EXPECT_EQ(heard_.Count("Main.AddJobMessage -2147483644 The Legacy Push broadcast method is incompatible with any "
                         "VBR audience."),
            1u);
  EXPECT_EQ(StateOf(job), kJobNew);

  // Without a VBR audience the message is taken away.
  const LONG plain = SelectedJob();
  AddAudience(plain, false);
  // Forgets what the first job caused, so the count below covers this add alone.
  heard_.Clear();
  ASSERT_EQ(AddStandard("Standard"), S_OK);
  EXPECT_EQ(heard_.Count("Main.RemoveJobMessages -2147483644"), 1u);
}

TEST_F(ServerDestinations, CheckingBroadcastAudiencesNormalisesTheFileExtensions) {
  struct Case {
    const char* file;
    int audiences;  // 0 none, 1 constant, 2 VBR
    const char* expected;
  } cases[] = {{"clip.kv", 2, "clip.kvvb"},  {"clip.mpg", 2, "clip.mpg.kvvb"}, {"clip.kvvb", 0, "clip.kvvb"},
               {"clip.kvvb", 1, "clip.kv"},  {"clip", 0, "clip.kv"}};
  // A VBR audience asks for .kvvb and a constant one for .kv. A foreign extension is kept and
  // added to, so clip.mpg becomes clip.mpg.kvvb. With no audience an existing .kvvb stays, while a
  // bare name gets .kv.
  for (const Case& c : cases) {
    // CheckBroadcastAudiences takes no index, so each case selects a fresh job.
    const LONG job = SelectedJob();
    ASSERT_EQ(product_->AddDestinationFile((Folder() + c.file).c_str(), nullptr), S_OK);
    if (c.audiences) AddAudience(job, c.audiences == 2);
    EXPECT_EQ(product_->CheckBroadcastAudiences(), S_OK);
    EXPECT_EQ(OutputFiles(job).front(), Folder() + c.expected) << c.file;
  }
}

TEST_F(ServerDestinations, TwoPassAndTheOutputLookupsFollowTheFirstSelectedJob) {
  // Before a job is selected both lookups answer 0.
  EXPECT_EQ(product_->GetTwoPass(), 0);
  EXPECT_EQ(product_->HasServerDestination(), 0);
  const LONG job = SelectedJob();
  EXPECT_EQ(product_->SetTwoPass(1), S_OK);
  EXPECT_EQ(product_->GetTwoPass(), 1);
  BOOL twoPass = FALSE;
  // The setting must also reach the SDK job, where it is kept as "enableTwoPass".
  JobAt(job)->sdkJob->GetBool("enableTwoPass", &twoPass);
  EXPECT_TRUE(twoPass);
  ASSERT_EQ(product_->AddDestinationFile((Folder() + "a.kv").c_str(), nullptr), S_OK);
  // A file output does not count as a server destination.
  EXPECT_EQ(product_->HasServerDestination(), 0);
  EXPECT_EQ(product_->RemoveOutput(0), S_OK);
  EXPECT_TRUE(JobAt(job)->outputs.empty());
  EXPECT_EQ(LogLines("Product class removing output at index 0"), 1u);
}

}  // namespace
