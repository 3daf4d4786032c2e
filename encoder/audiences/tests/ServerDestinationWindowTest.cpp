// The server destination window's manager over recording actors and the
// recording product, with the server template window's manager on a server
// folder of the SDK stand-in's files: what each server type shows and
// stores, the port check, editing a destination in its place, and the
// template menu.
#include <gtest/gtest.h>

#include <cstring>

#include "ServerBench.h"
#include "StagedLogSystem.h"
#include "audiences/ServerDestinationWindowManager.h"
#include "audiences/ServerTemplateWindowManager.h"

namespace {

// The order matters: the first address is the one expected as the default, and the second is used
// where a test must show that a choice or a stored value replaced that default.
const std::vector<std::string> kAddresses = {"192.0.2.7", "198.51.100.3"};

// Fixture that holds one destination manager with its recording actors and menu. The template
// manager is left out until a test calls MakeTemplates, so that a test can write template files
// first.
class ServerDestinationWindow : public servertest::Bench {
 protected:
  void SetUp() override { Make(kAddresses); }

  // SetUp calls this with two addresses; a test may call it again with others, which replaces the
  // manager. The site is set before any actor is registered.
  void Make(const std::vector<std::string>& addresses) {
    manager_ = testsupport::MakeFake<ServerDestinationWindowManager>(addresses);
    ASSERT_EQ(manager_->SetSite(site_), S_OK);
    Attach(manager_.Get(), FormRoles());
    Attach(manager_.Get(), {"ServerDestinationWindow", "ServerFilename", "cancel"});
    ASSERT_EQ(manager_->RegisterActor(menu_, "MenuActor"), S_OK);
  }
  // The template window's manager on the server folder, registered after
  // this window's.
  void MakeTemplates() {
    // Shares the site with the destination manager, which is how the two meet. Template files
    // written before this call are in the destination window's menu once it returns.
    templates_ = testsupport::MakeFake<ServerTemplateWindowManager>(kAddresses);
    ASSERT_EQ(templates_->SetSite(site_), S_OK);
  }
  // The type is chosen first because choosing it rewrites the port fields: type 1 puts 30001 and
  // 30020 there. Ports typed before the choice would be lost.
  void Fill(long type, const char* address, const char* start, const char* stop, const char* name = "") {
    Choose(manager_.Get(), "ServerTypeList", type);
    Type("ServerFilename", "live");
    Type("ServerAddr", address);
    Type("ServerPortStart", start);
    Type("ServerPortStop", stop);
    Type("ConfigName", name);
  }
  void Type(const char* role, const char* text) { Bench::Type(manager_.Get(), role, text); }
  void Click(const char* role) { Bench::Click(manager_.Get(), role); }
  void Ok() { Click("OKBtn"); }
  // Needs at least one stored destination, since back() on an empty vector is undefined. The
  // reference is into the vector, so it must not be kept across another add.
  const RecordingServerProduct::Added& Last() { return servers_->added.back(); }

  // Both managers start out null; Make and MakeTemplates fill them. The menu is created with the
  // fixture, so it stays the same object when Make runs again.
  testsupport::FakeRef<ServerDestinationWindowManager> manager_{nullptr};
  testsupport::FakeRef<ServerTemplateWindowManager> templates_{nullptr};
  testsupport::FakeRef<RecordingMenu> menu_ = testsupport::MakeFake<RecordingMenu>();
};

TEST_F(ServerDestinationWindow, RegistersWithTheProductAndAnswersItsClassIds) {
  // Comparing the whole list also catches a manager that registers twice.
  EXPECT_EQ(servers_->registered, std::vector<std::string>{"ServerDestinationWindowManager"});
  EXPECT_EQ(manager_->RegisterActor(ActorObject("OKBtn"), "NoSuchControl"), E_FAIL);
  // The id is spelled out in numbers rather than taken from the constant, so an accidental change
  // to the constant fails here.
  const GUID expected = {0x2D575E4F, 0x94E3, 0x4A65, {0x8B, 0x38, 0xCD, 0x30, 0x75, 0x18, 0x0F, 0x4E}};
  EXPECT_TRUE(IsEqualGUID(CLSID_ServerDestinationWindowManager, expected));
  InterfacePtr<IKestrinServerDestinationWindowManager> face;
  EXPECT_EQ(face.QueryFrom(manager_), S_OK);
}

TEST_F(ServerDestinationWindow, EachTypeShowsItsLabelPortsAndAvailableFields) {
  struct Row {
    long type;
    const char* label;
    const char* start;
    bool startOn;
    const char* stop;
    bool stopOn;
    const char* listen;
    bool username;
    bool transportOn;
    bool advanced;
  };
  // The type is the index in "ServerTypeList". As the stored keys in the later tests show, 0 is an
  // account-based push server, 1 a single-password unicast one, 2 a single-password multicast one,
  // 3 a pull server and 4 a "k4PushServer".
  const Row rows[] = {
      {0, "Server address:", "80", true, "", false, "", true, true, true},
      {1, "Server address:", "30001", true, "30020", true, "", false, true, true},
      {2, "Multicast address:", "30001", true, "30020", true, "", false, false, true},
      {3, "Local IP address:", "", false, "", false, "3031", false, false, true},
      {4, "Server address:", "4040", true, "", false, "", true, true, false},
  };
  // The rows run on one manager without a reset, so each choice must also undo the one before.
  // Going from type 3 to type 4, for example, has to clear listen port 3031, put 4040 in the start
  // port and enable that field again.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    Choose(manager_.Get(), "ServerTypeList", row.type);
    EXPECT_EQ(Actor("ServerAddrText").text, row.label);
    EXPECT_EQ(Actor("ServerPortStart").text, row.start);
    EXPECT_EQ(Actor("ServerPortStart").enabled, row.startOn);
    EXPECT_EQ(Actor("ServerPortStop").text, row.stop);
    EXPECT_EQ(Actor("ServerPortStop").enabled, row.stopOn);
    EXPECT_EQ(Actor("ListenPort").text, row.listen);
    EXPECT_EQ(Actor("Username").enabled, row.username);
    EXPECT_EQ(Actor("TCP").enabled, row.transportOn);
    EXPECT_EQ(Actor("AdvancedSettings").enabled, row.advanced);
    // Only the pull server picks a local address from the list; the other types take a typed one,
    // so exactly one of the two controls is enabled.
    EXPECT_EQ(Actor("ServerAddr").enabled, row.type != 3);
    EXPECT_EQ(Actor("LocalAddrDrop").enabled, row.type == 3);
    // Where the transport can't be changed, UDP must be the one selected, or the form would be
    // stuck on TCP. This covers types 2 and 3.
    if (!row.transportOn) {
      EXPECT_EQ(Actor("UDP").state, 1);
    }
  }
}

TEST_F(ServerDestinationWindow, OkNeedsAStreamNameAndForPushServersAnAddress) {
  EXPECT_FALSE(Actor("OKBtn").enabled);
  Type("ServerFilename", "live");
  EXPECT_FALSE(Actor("OKBtn").enabled);
  Type("ServerAddr", "media.example");
  EXPECT_TRUE(Actor("OKBtn").enabled);
  Type("ServerAddr", "");
  EXPECT_FALSE(Actor("OKBtn").enabled);
  // The address is still empty here, so the change of type alone enables the button: a pull server
  // needs only the stream name.
  Choose(manager_.Get(), "ServerTypeList", 3);
  EXPECT_TRUE(Actor("OKBtn").enabled);
}

TEST_F(ServerDestinationWindow, OnlySinglePasswordPushServersRefuseAnEndPortBelowTheStart) {
  struct Row {
    long type;
    const char* start;
    const char* stop;
    bool refused;
  };
  // The reversed range 30020-30001 is refused for types 1 and 2 but accepted for type 0, whose end
  // port field is disabled. Equal ports, 30001-30001, are a valid range of one.
  const Row rows[] = {
      {1, "30020", "30001", true},  {2, "30020", "30001", true},  {0, "30020", "30001", false},
      {1, "30001", "30020", false}, {2, "30001", "30001", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.type << " " << row.start << "-" << row.stop);
    boxes_.clear();
    // The product keeps the destinations of earlier rows, so each row is judged by how far the
    // count grew.
    const size_t before = servers_->added.size();
    // An accepted OK hides the window, so it is marked shown again for each row; otherwise the
    // check that it was hidden could pass on the previous row's result.
    Actor("ServerDestinationWindow").shown = true;
    Fill(row.type, "229.1.2.3", row.start, row.stop);
    Ok();
    if (row.refused) {
      EXPECT_EQ(boxes_, std::vector<std::string>{
                            "Invalid Port Range: End Port value must be greater than or equal to Start Port value"});
      EXPECT_EQ(servers_->added.size(), before);
      EXPECT_TRUE(Actor("ServerDestinationWindow").shown);
    } else {
      EXPECT_TRUE(boxes_.empty());
      ASSERT_EQ(servers_->added.size(), before + 1);
      EXPECT_EQ(Last().at("port"), row.start);
      EXPECT_FALSE(Actor("ServerDestinationWindow").shown);
    }
  }
}

TEST_F(ServerDestinationWindow, APushServerStoresTheFormAndTheHeldAdvancedValues) {
  // An empty end port is the start port, an empty name the address.
  Fill(0, "media.example", "8080", "");
  Type("Username", "anna");
  Toggle(manager_.Get(), "TCP", true);
  Ok();
  ASSERT_EQ(servers_->added.size(), 1u);
  // The whole map is compared, so a missing or an additional key fails as well as a wrong value.
  // The reconnect, redundancy and multicast entries were not touched by the test and are the
  // defaults; numbers are recorded as text.
  const RecordingServerProduct::Added expected = {
      {"pluginType", "pushServer"}, {"name", "media.example"}, {"streamname", "live"}, {"path", ""},
      {"authType", "account-based"}, {"address", "media.example"}, {"port", "8080"}, {"endPort", "8080"},
      {"transport", "tcp"}, {"username", "anna"}, {"password", ""}, {"savePassword", "0"},
      {"enableTCPReconnect", "1"}, {"TCPReconnectInterval", "10"}, {"metadataResendInterval", "30"},
      {"statisticsUpdateInterval", "10"}, {"listenAddress", "192.0.2.7"}, {"allowResends", "1"},
      {"fecPercent", "20"}, {"fecOffset", "1"}, {"multicastTTL", "16"}};
  EXPECT_EQ(Last(), expected);
  EXPECT_EQ(Actor("UDP").state, 1) << "the window is reset for the next destination";

  // Full redundancy stores 100 whatever the percent field holds; the held
  // values last until the window is opened for a new destination.
  Type("RedundancyEdit", "35");
  // The 35 typed just before must not win: switching to full redundancy disables the field, and
  // the next destination is stored with "100".
  Toggle(manager_.Get(), "FullRedundancyRadio", true);
  EXPECT_EQ(Actor("PartialRedundancyRadio").state, 0);
  EXPECT_FALSE(Actor("RedundancyEdit").enabled);
  Type("MulticastTTL", "4");
  Click("AdvPushOk");
  Fill(2, "229.1.2.3", "30001", "30001", "Campus");
  Ok();
  EXPECT_EQ(Last().at("fecPercent"), "100");
  EXPECT_EQ(Last().at("multicastTTL"), "4");
  // The form was reset by the last OK and has to be filled again. This time partial redundancy is
  // chosen, so the typed 35 is what gets stored.
  Fill(2, "229.1.2.3", "30001", "30001", "Campus");
  Toggle(manager_.Get(), "PartialRedundancyRadio", true);
  Type("RedundancyEdit", "35");
  Click("AdvPushOk");
  Ok();
  EXPECT_EQ(Last().at("fecPercent"), "35");
  // Type 2 alone decides this transport; the TCP choice made for the first destination does not
  // carry over.
  EXPECT_EQ(Last().at("transport"), "udp/multicast");
  EXPECT_EQ(Last().at("address"), "229.1.2.3");
}

TEST_F(ServerDestinationWindow, PullAndStandardServersStoreTheirOwnKeys) {
  Choose(manager_.Get(), "ServerTypeList", 3);
  Type("ServerFilename", "live");
  Choose(manager_.Get(), "LocalAddrDrop", 1);
  Type("ConnectionTimeout", "45");
  Click("AdvPullOk");
  Ok();
  ASSERT_EQ(servers_->added.size(), 1u);
  EXPECT_EQ(Last().at("pluginType"), "pullServer");
  EXPECT_EQ(Last().at("listenAddress"), "198.51.100.3");
  // Not typed by the test: 3031 is the port that choosing type 3 put into the field.
  EXPECT_EQ(Last().at("listenPort"), "3031");
  EXPECT_EQ(Last().at("serverTimeout"), "45");
  EXPECT_EQ(Last().at("name"), "198.51.100.3");

  Fill(4, "k4.example", "4040", "", "Legacy");
  Ok();
  EXPECT_EQ(Last().at("pluginType"), "k4PushServer");
  EXPECT_EQ(Last().at("port"), "4040");
  // No transport was chosen after the reset, so this is UDP, the default, in its unicast form.
  EXPECT_EQ(Last().at("transport"), "udp/unicast");
}

TEST_F(ServerDestinationWindow, AHostNameThatDoesNotResolveLeavesNoLocalAddress) {
  // The "invalid" top-level domain is reserved never to resolve, so the lookup fails without
  // depending on the network the test runs in.
  EXPECT_TRUE(ServerForm::LocalAddressesOf("no-such-host.invalid").empty());
  Make({});
  EXPECT_TRUE(Actor("LocalAddrDrop").itemTexts.empty());
  EXPECT_TRUE(Actor("ListenAddressList").itemTexts.empty());
  Fill(1, "media.example", "30001", "30020");
  Ok();
  // The key is still stored, with an empty value; at() would throw if it were missing.
  EXPECT_EQ(Last().at("listenAddress"), "");
}

TEST_F(ServerDestinationWindow, TheLocalAddressesFillBothListsFirstChosen) {
  EXPECT_EQ(Actor("LocalAddrDrop").itemTexts, kAddresses);
  EXPECT_EQ(Actor("LocalAddrDrop").selection, 0);
  EXPECT_EQ(Actor("ListenAddressList").itemTexts, kAddresses);
  // The advanced list shows its choice in the edit field, which therefore starts with the first
  // address. The push server test finds the same value stored as "listenAddress".
  EXPECT_EQ(Actor("ListenAddressEdit").text, "192.0.2.7");
}

TEST_F(ServerDestinationWindow, AnEditedDestinationTakesTheOldOnesPlace) {
  InterfacePtr<IUnknown> made;
  InterfacePtr<IKVMediaProfile> profile;
  // An empty property bag makes a profile without destinations; the loop below fills it.
  ASSERT_EQ(sdk_.Factory()->CreateFromProperties(
                CLSID_KVMediaProfile, sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag).Get(), made.Receive(), 1, 0),
            S_OK);
  ASSERT_EQ(profile.QueryFrom(made.Get()), S_OK);
  // The edited destination is the middle one of three, so a replacement put at the front or the
  // end would be noticed.
  for (const char* name : {"First", "Relay", "Last"}) {
    auto destination = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
    destination->SetString("name", name);
    destination->SetString("pluginType", "pushServer");
    // Single-password without a multicast transport is loaded as type 1, which is checked below.
    destination->SetString("authType", "single-password");
    destination->SetString("address", "relay.example");
    destination->SetUInt32("port", 30005);
    destination->SetUInt32("endPort", 30009);
    destination->SetString("streamname", "studio");
    ASSERT_EQ(profile->AppendDestination(destination.Get()), S_OK);
  }
  servers_->profile = profile;
  // The profile holds indexes 0 to 2, so 7 is refused.
  EXPECT_EQ(manager_->EditDestination(profile.Get(), 7, 0), E_FAIL);
  ASSERT_EQ(manager_->EditDestination(profile.Get(), 1, 1), S_OK);
  EXPECT_EQ(manager_->IsEditing(), 1);
  EXPECT_TRUE(Actor("ServerDestinationWindow").shown);
  EXPECT_EQ(Actor("ConfigName").text, "Relay");
  EXPECT_EQ(Actor("ServerFilename").text, "studio");
  EXPECT_EQ(Actor("ServerTypeList").selection, 1);
  EXPECT_EQ(Actor("ServerPortStart").text, "30005");
  EXPECT_EQ(Actor("ServerPortStop").text, "30009");

  // A failing add leaves the old destination where it was.
  servers_->addResult = E_FAIL;
  // With the add failing, no move or removal may be recorded, or the user would lose the old
  // destination. Editing ends all the same, so the destination has to be opened again before the
  // second try.
  Ok();
  EXPECT_TRUE(servers_->calls.empty());
  EXPECT_EQ(profile->GetDestinationCount(), 3u);
  EXPECT_EQ(manager_->IsEditing(), 0);

  servers_->addResult = S_OK;
  ASSERT_EQ(manager_->EditDestination(profile.Get(), 1, 1), S_OK);
  Type("ServerFilename", "studio2");
  Ok();
  // Only the second try is counted: the product does not record an add that it fails.
  ASSERT_EQ(servers_->added.size(), 1u);
  EXPECT_EQ(Last().at("name"), "Relay");
  EXPECT_EQ(Last().at("streamname"), "studio2");
  // The new destination is added at index 3, behind First, Relay and Last. Moving it to 1 pushes
  // the old Relay to 2, where it is removed, and the new one is left selected in the old place.
  // Removing before the add would risk losing the destination.
  EXPECT_EQ(servers_->calls, (std::vector<std::string>{"move 3 1", "select 1", "remove 2", "select 1"}));
  EXPECT_EQ(manager_->IsEditing(), 0);
}

TEST_F(ServerDestinationWindow, TheTemplateMenuOffersToAddANameNotInUse) {
  WriteTemplate("Relay.ctsd", {{"name", "Relay"}, {"pluginType", "pushServer"}, {"authType", "account-based"}});
  MakeTemplates();
  EXPECT_EQ(menu_->children["ServerList"], std::vector<std::string>{"Relay"});
  struct Row {
    const char* name;
    bool enabled;
    const char* caption;
  };
  // An empty name disables the item but keeps the normal caption, since nothing is in use.
  // "Studio" after "Relay" also shows that the caption and state are set back.
  const Row rows[] = {{"Relay", false, "Name In Use"}, {"Studio", true, "Add to List"}, {"", false, "Add to List"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Type("ConfigName", row.name);
    // Typing a name is not enough for the test: the item's caption and state are read after the
    // menu has been told to open.
    manager_->MenuOpening();
    EXPECT_EQ(menu_->enabled["AddTemplate"], row.enabled);
    EXPECT_EQ(menu_->texts["AddTemplate"], row.caption);
  }
}

// The actors of the template items register under the menu's role as the
// menu builds them; they never take the menu from its own actor, which goes
// with its window.
TEST_F(ServerDestinationWindow, TheMenuKeepsItsOwnActorUntilItsWindowGoes) {
  auto item = testsupport::MakeFake<RecordingMenu>();
  auto rebuilt = testsupport::MakeFake<RecordingMenu>();
  // The second registration is answered with S_OK although the menu's actor stays in charge. Both
  // names appended below must reach that first actor, also after the item has unregistered.
  EXPECT_EQ(manager_->RegisterActor(item, "MenuActor"), S_OK);
  EXPECT_EQ(manager_->AppendTemplateName("Relay"), S_OK);
  EXPECT_EQ(manager_->UnregisterActor(item, "MenuActor"), S_OK);
  EXPECT_EQ(manager_->AppendTemplateName("Studio"), S_OK);
  EXPECT_EQ(menu_->children["ServerList"], (std::vector<std::string>{"Relay", "Studio"}));
  EXPECT_TRUE(item->children.empty());

  // Unregistering the window's actor is what frees the menu role. The next actor to register then
  // gets the names, and the old menu stays at its two.
  EXPECT_EQ(manager_->UnregisterActor(ActorObject("ServerDestinationWindow"), "ServerDestinationWindow"), S_OK);
  EXPECT_EQ(manager_->RegisterActor(rebuilt, "MenuActor"), S_OK);
  EXPECT_EQ(manager_->AppendTemplateName("Relay"), S_OK);
  EXPECT_EQ(rebuilt->children["ServerList"], std::vector<std::string>{"Relay"});
  EXPECT_EQ(menu_->children["ServerList"].size(), 2u);
}

TEST_F(ServerDestinationWindow, AddToListStoresATemplateThatTheMenuThenLoads) {
  MakeTemplates();
  // Ports 30002 and 30004 differ from the 30001 and 30020 that type 1 fills in, so finding them
  // after the load proves that stored ports are not overwritten by choosing the type.
  Fill(1, "relay.example", "30002", "30004", "Studio");
  Type("Password", "secret");
  // Stores the form as a template without OK. The file takes its name from "ConfigName", and both
  // the menu and the template manager's count follow at once.
  manager_->MenuItemChosen("AddTemplate");
  EXPECT_EQ(TemplateFiles(), std::vector<std::string>{"Studio.ctsd"});
  EXPECT_EQ(menu_->children["ServerList"], std::vector<std::string>{"Studio"});
  EXPECT_EQ(templates_->Count(), 1u);

  // Empties the form, so the values checked below can only come from the template.
  Click("cancel");
  EXPECT_EQ(Actor("ConfigName").text, "");
  // A chosen item that is not one of the menu's fixed roles is taken as a template's name.
  manager_->MenuItemChosen("Studio");
  EXPECT_EQ(Actor("ConfigName").text, "Studio");
  EXPECT_EQ(Actor("ServerTypeList").selection, 1);
  EXPECT_EQ(Actor("ServerAddr").text, "relay.example");
  EXPECT_EQ(Actor("ServerPortStart").text, "30002");
  EXPECT_EQ(Actor("ServerPortStop").text, "30004");
  EXPECT_EQ(Actor("Password").text, "secret");
  manager_->MenuItemChosen("EditTemplates");
  EXPECT_EQ(servers_->calls.back(), "show template window");
}

TEST_F(ServerDestinationWindow, AStoredServerLoadsAsItsType) {
  struct Row {
    const char* file;
    const char* pluginType;
    const char* authType;
    const char* transport;
    long type;
    const char* label;
  };
  // The plugin type decides first, then the authentication, then the transport. An account-based
  // server with "udp/multicast" is therefore still type 0, while a single-password one is type 2
  // with it and type 1 with "tcp".
  const Row rows[] = {
      {"Legacy.ctsd", "k4PushServer", "", "tcp", 4, "Server address:"},
      {"Account.ctsd", "pushServer", "account-based", "udp/multicast", 0, "Server address:"},
      {"Multicast.ctsd", "pushServer", "single-password", "udp/multicast", 2, "Multicast address:"},
      {"Unicast.ctsd", "pushServer", "single-password", "tcp", 1, "Server address:"},
      {"Pull.ctsd", "pullServer", "", "", 3, "Local IP address:"},
  };
  for (const Row& row : rows) {
    // Cuts the five characters of ".ctsd": "Legacy.ctsd" gives "Legacy", the name that the menu
    // item is chosen by below.
    const std::string name = std::string(row.file).substr(0, std::strlen(row.file) - 5);
    WriteTemplate(row.file, {{"name", name.c_str()},
                             {"pluginType", row.pluginType},
                             {"authType", row.authType},
                             {"transport", row.transport},
                             {"port", "#4041"},
                             {"listenAddress", "198.51.100.3"},
                             {"serverTimeout", "#50"}});
  }
  MakeTemplates();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    manager_->MenuItemChosen(std::string(row.file).substr(0, std::strlen(row.file) - 5).c_str());
    EXPECT_EQ(Actor("ServerTypeList").selection, row.type);
    EXPECT_EQ(Actor("ServerAddrText").text, row.label);
    if (row.type == 3) {
      // The second address rather than the preselected first one, so the selection must come from
      // the file.
      EXPECT_EQ(Actor("LocalAddrDrop").Selected(), "198.51.100.3");
    } else {
      EXPECT_EQ(Actor("ServerPortStart").text, "4041");
      EXPECT_EQ(Actor("TCP").state, std::string(row.transport) == "tcp" ? 1 : 0);
    }
  }
  // The pull server's timeout became the held one.
  Type("ServerFilename", "live");
  Ok();
  EXPECT_EQ(Last().at("serverTimeout"), "50");
}

// The manager's log lines carry its own source name, whatever its file is
// called.
TEST_F(ServerDestinationWindow, ItsLogLinesCarryItsSourceName) {
  testsupport::UseStagedLogSystem();
  const auto records = testsupport::LogRecords();
  ASSERT_TRUE(records.IsSet());
  records->Clear();  // what earlier tests logged
  Fill(1, "relay.example", "30002", "30004", "Studio");
  // Makes the creation of the template fail, which is what produces the log line looked for below.
  // It comes after the form is filled and before the menu item is chosen.
  servers_->RefuseFactory();
  manager_->MenuItemChosen("AddTemplate");
  const auto logged = testsupport::RecordsStartingWith(records.Get(), "Failed to create server template definition");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_STREQ(logged.front().file, "ceqserverdestinationwindowmanager");
}

}  // namespace
