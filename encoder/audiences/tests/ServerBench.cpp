/*
 * Sets up what the server manager tests share and plays the user's part in them. The constructor
 * creates the server folder on disk, names it in the fake preferences and provides these and the
 * recording product at the site, so a manager given that site afterwards can find them. Choose and
 * Toggle change a recording actor and then notify the manager. WriteTemplate and TemplateFiles
 * work directly on the same folder, which lets a test prepare files before a template manager
 * exists and check what a manager has written.
 */
#include "ServerBench.h"

#include <windows.h>

#include <algorithm>

#include "TestElements.h"
#include "jobmodel/DestinationFace.h"
#include "jobmodel/SettingsFiles.h"

namespace servertest {

Bench::Bench()
    : servers_(testsupport::MakeFake<RecordingServerProduct>(sdk_.Factory())),
      preferences_(testsupport::MakeFake<FolderPreferences>()),
      serverFolder_(folder_.Path() + "servers\\") {
  CreateDirectoryA(serverFolder_.c_str(), nullptr);
  preferences_->folder = serverFolder_;
  site_->Provide(CLSID_KestrinProduct, servers_);
  site_->Provide(CLSID_PreferencesHandler, preferences_);
  // The lists' items are made as the host's own elements; the actors read
  // each as it is added, so one element serves them all.
  site_->Provide(IID_IKSOXmlElement, testsupport::Element("item"));
}

Bench::~Bench() { servers_->Forget(); }

std::vector<const char*> Bench::FormRoles() {
  return {"ConfigName",
          "ServerTypeList",
          "ServerAddrText",
          "ServerAddr",
          "LocalAddrDrop",
          "ServerPath",
          "ServerPortStart",
          "ServerPortStop",
          "ListenPort",
          "Username",
          "Password",
          "SavePassword",
          "UDP",
          "TCP",
          "savepasswordwarning",
          "savepasswordwarningimage",
          "AdvancedSettings",
          "OKBtn",
          "HelpBtn",
          "PushReconnectCheck",
          "PushReconnectIntervalText",
          "PushReconnectInterval",
          "PushReconnectIntervalPostText",
          "MetadataResendIntervalEdit",
          "StatsUpdateInterval",
          "ListenAddressEdit",
          "ListenAddressList",
          "AllowPacketResendRequests",
          "PartialRedundancyRadio",
          "FullRedundancyRadio",
          "RedundancyEdit",
          "RedundancyLatencyText",
          "RedundancyLatency",
          "RedundancyLatencyPostText",
          "MulticastTTL",
          "ConnectionTimeout",
          "AdvPushOk",
          "AdvPullOk"};
}

// The actor holds the new selection before the manager is told, so a handler that reads the actor
// back sees the same index it was passed.
void Bench::Choose(IKestrinDropListActorClient* manager, const char* role, long index) {
  Actor(role).selection = index;
  manager->SelectionChanged(role, index, nullptr);
}

void Bench::Toggle(IKestrinCheckBoxActorClient* manager, const char* role, bool on) {
  Actor(role).state = on ? 1 : 0;
  manager->StateChanged(on ? 1 : 0, role);
}

void Bench::WriteTemplate(const std::string& file,
                          std::initializer_list<std::pair<const char*, const char*>> settings) {
  auto bag = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
  for (const auto& [key, value] : settings) {
    // "#4041" is stored as the number 4041. An empty value has no '#' and is stored as an empty
    // string.
    if (value[0] == '#') {
      bag->SetUInt32(key, std::strtoul(value + 1, nullptr, 10));
    } else {
      bag->SetString(key, value);
    }
  }
  InterfacePtr<IUnknown> made;
  // A failed ASSERT leaves only this helper; the calling test records the failure and runs on.
  ASSERT_EQ(sdk_.Factory()->CreateFromProperties(CLSID_KVDestination, bag.Get(), made.Receive(), 1, 0), S_OK);
  InterfacePtr<IKestrinSettingsFile> stored;
  ASSERT_EQ(stored.QueryFrom(made.Get()), S_OK);
  ASSERT_EQ(stored->Save((serverFolder_ + file).c_str(), nullptr), S_OK);
}

std::vector<std::string> Bench::TemplateFiles() const {
  std::vector<std::string> files;
  for (const std::string& name : testsupport::FileNamesIn(serverFolder_)) {
    // The size check keeps the subtraction from wrapping on short names and leaves out a file
    // called just ".ctsd". The comparison is case-sensitive.
    if (name.size() > 5 && name.substr(name.size() - 5) == ".ctsd") files.push_back(name);
  }
  // Sorting lets tests compare against a fixed list whatever order the folder is read in.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace servertest
