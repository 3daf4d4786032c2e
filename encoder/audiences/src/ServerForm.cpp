/*
 * Holds the fields of a server destination, fills them from a property bag and writes them back.
 * The server type steers the rest: ShowType sets ports, labels and availability from a table, and
 * Load and Write choose their keys by it. The basic fields live in the controls themselves, while
 * the advanced ones are kept in held_, because their dialogs' controls attach anew each time a
 * dialog is built. AcceptPush and AcceptPull move the dialogs' values into held_, and ShowHeld
 * puts them back on screen. Methods that set several controls hold an UpdateGuard meanwhile.
 */
#include "audiences/ServerForm.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/util/MessageBoxSeam.h"
#include "foundation/SocketLibrary.h"
#include "kestrin/RoleNames.h"

namespace {

using K = ControlKind;

// What a type does to the fields: a port text (null: emptied and
// unavailable), whether the user name and the transport choice are
// available, and whether the transport is fixed to UDP.
struct TypeFields {
  const char* start;
  const char* stop;
  const char* listen;
  bool username;
  bool udpFixed;
  // Whether the AdvancedSettings button is available.
  bool advanced;
};

// Indexed by server type, so the rows must stay in the same order as those of kTypes.
const TypeFields kFields[ServerForm::kTypeCount] = {
    {"80", nullptr, nullptr, true, false, true},
    {"30001", "30020", nullptr, false, false, true},
    {"30001", "30020", nullptr, false, true, true},
    {nullptr, nullptr, "3031", false, true, true},
    {"4040", nullptr, nullptr, true, false, false},
};

// IsFormRole, Reset and EnableAll share this list: a role added here is also emptied on reset and
// enabled or disabled with the form.
const char* const kFormEdits[] = {"ConfigName", "ServerFilename", "ServerAddr", "ServerPath", "ServerPortStart",
                                  "ServerPortStop", "ListenPort", "Username", "Password"};

// The signed form shows 4294967295 as "-1". The longest result, "-2147483648", takes 12 bytes with
// its terminator, so 16 are enough.
std::string Decimal(ULONG value, bool asSigned) {
  char text[16];
  if (asSigned) {
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  } else {
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
  }
  return text;
}

// Like NumberText and FlagOf, leaves the value untouched when the key is missing. Load relies on
// this to keep the held advanced values for keys the bag lacks.
bool StringOf(ITypedPropertyBag* bag, const char* key, std::string* value) {
  const char* text = nullptr;
  if (FAILED(bag->GetString(key, &text)) || !text) return false;
  *value = text;
  return true;
}

bool NumberText(ITypedPropertyBag* bag, const char* key, bool asSigned, std::string* value) {
  ULONG number = 0;
  if (FAILED(bag->GetUInt32(key, &number))) return false;
  *value = Decimal(number, asSigned);
  return true;
}

bool FlagOf(ITypedPropertyBag* bag, const char* key, bool* value) {
  BOOL flag = FALSE;
  if (FAILED(bag->GetBool(key, &flag))) return false;
  *value = flag != FALSE;
  return true;
}

}  // namespace

// Marks a stretch in which the form itself changes its controls. It counts instead of setting a
// flag because the stretches nest: Reset calls ShowType, and when the inner guard ends the count
// drops from 2 to 1, not to 0. The const_cast lets const methods such as ShowHeld take part.
class ServerForm::UpdateGuard {
 public:
  explicit UpdateGuard(const ServerForm& form) : count_(const_cast<ServerForm&>(form).updating_) { ++count_; }
  ~UpdateGuard() { --count_; }
  UpdateGuard(const UpdateGuard&) = delete;
  UpdateGuard& operator=(const UpdateGuard&) = delete;

 private:
  int& count_;
};

// The second and third rows differ only in their label, so a stored destination of either is told
// apart by its transport. A null authType means that Write stores no such key.
const ServerTypeRow ServerForm::kTypes[kTypeCount] = {
    {"qm-server-vlt", "pushServer", "account-based", "Server address:"},
    {"qm-server-vlt", "pushServer", "single-password", "Server address:"},
    {"qm-server-vlt", "pushServer", "single-password", "Multicast address:"},
    {"qm-server-vlt", "pullServer", nullptr, "Local IP address:"},
    {"qm-server-k4", "k4PushServer", nullptr, "Server address:"},
};

std::vector<ControlRole> ServerForm::SharedRoles() {
  return {
      {"ConfigName", K::kEdit},
      {"ServerTypeList", K::kDropList},
      {"ServerAddrText", K::kStatic},
      {"ServerAddr", K::kEdit},
      {"LocalAddrDrop", K::kDropList},
      {"ServerPath", K::kEdit},
      {"ServerPortStart", K::kEdit},
      {"ServerPortStop", K::kEdit},
      {"ListenPort", K::kEdit},
      {"Username", K::kEdit},
      {"Password", K::kEdit},
      {"SavePassword", K::kCheck},
      {"UDP", K::kRadio},
      {"TCP", K::kRadio},
      {"savepasswordwarning", K::kStatic},
      {"savepasswordwarningimage", K::kControl},
      {"AdvancedSettings", K::kButton},
      {"OKBtn", K::kButton},
      {"HelpBtn", K::kButton},
      {"PushReconnectCheck", K::kCheck},
      {"PushReconnectIntervalText", K::kStatic},
      {"PushReconnectInterval", K::kEdit},
      {"PushReconnectIntervalPostText", K::kStatic},
      {"MetadataResendIntervalEdit", K::kEdit},
      {"StatsUpdateInterval", K::kEdit},
      {"ListenAddressEdit", K::kEdit},
      {"ListenAddressList", K::kDropList},
      {"AllowPacketResendRequests", K::kCheck},
      {"PartialRedundancyRadio", K::kRadio},
      {"FullRedundancyRadio", K::kRadio},
      {"RedundancyEdit", K::kEdit},
      {"RedundancyLatencyText", K::kStatic},
      {"RedundancyLatency", K::kEdit},
      {"RedundancyLatencyPostText", K::kStatic},
      {"MulticastTTL", K::kEdit},
      {"ConnectionTimeout", K::kEdit},
      {"AdvPushOk", K::kButton},
      {"AdvPullOk", K::kButton},
  };
}

// Tells the controls of the main form from those of the advanced dialogs.
bool ServerForm::IsFormRole(const char* role) {
  for (const char* form : kFormEdits) {
    if (IsRole(role, form)) return true;
  }
  for (const char* form : {"ServerTypeList", "ServerAddrText", "LocalAddrDrop", "SavePassword", "UDP", "TCP",
                           "savepasswordwarning", "savepasswordwarningimage", "AdvancedSettings", "OKBtn"}) {
    if (IsRole(role, form)) return true;
  }
  return false;
}

// Returns the IPv4 addresses of the host, or an empty list when the library, the lookup or the
// address family does not fit. The host entry belongs to the socket library, so each address is
// copied out as text while sockets is still alive.
std::vector<std::string> ServerForm::LocalAddressesOf(const char* hostName) {
  std::vector<std::string> addresses;
  SocketLibrary sockets;
  if (!hostName || !sockets.IsLoaded() || !sockets.Startup()) return addresses;
  const hostent* host = sockets._tagethostbyname(hostName);
  if (!host || host->h_addrtype != AF_INET) return addresses;
  // The address list ends with a null pointer.
  for (char** entry = host->h_addr_list; *entry; ++entry) {
    in_addr address;
    std::memcpy(&address, *entry, sizeof address);
    if (const char* dotted = sockets._tainet_ntoa(address)) addresses.emplace_back(dotted);
  }
  return addresses;
}

std::vector<std::string> ServerForm::LookUpLocalAddresses() {
  // Zeroed and one byte longer than the length passed below, so the name is terminated even when
  // it fills all 255.
  char name[256] = {};
  {
    // The inner scope ends this use of the library before LocalAddressesOf starts its own.
    SocketLibrary sockets;
    if (!sockets.IsLoaded() || !sockets.Startup() || sockets._tagethostname(name, 255) != 0) return {};
  }
  return LocalAddressesOf(name);
}

// The caller picks the statistics interval, which must not be null. The flags keep the initial
// values of ServerAdvanced, and the listen address is filled in by the constructor.
ServerAdvanced ServerForm::DefaultAdvanced(const char* statisticsInterval) {
  ServerAdvanced defaults;
  defaults.reconnectInterval = "10";
  defaults.metadataInterval = "30";
  defaults.statisticsInterval = statisticsInterval;
  defaults.percent = "20";
  defaults.latency = "1";
  defaults.ttl = "16";
  defaults.timeout = "30";
  return defaults;
}

// A bag without a known push type counts as pull. For "pushServer", the account-based
// authentication is tested first and the transport next, so "single-password" with "udp/multicast"
// gives multicast and with "tcp" gives unicast.
int ServerForm::TypeOf(ITypedPropertyBag* settings) {
  std::string type;
  std::string value;
  StringOf(settings, "pluginType", &type);
  if (type == "k4PushServer") return kStandardPush;
  if (type != "pushServer") return kPull;
  if (StringOf(settings, "authType", &value) && value == "account-based") return kAccountPush;
  if (StringOf(settings, "transport", &value) && value == "udp/multicast") return kMulticastPush;
  return kUnicastPush;
}

ServerForm::ServerForm(std::vector<ControlRole> roles, ServerAdvanced defaults,
                       std::vector<std::string> localAddresses)
    : controls_(std::move(roles)), defaults_([&] {
        // The first local address becomes the default listen address. It is read from the
        // parameter, so defaults_ has to be initialised before localAddresses_ takes the vector
        // over, and before held_ copies defaults_. That order is set by the member declarations,
        // not by this list.
        defaults.listenAddress = localAddresses.empty() ? std::string() : localAddresses.front();
        return defaults;
      }()),
      held_(defaults_),
      localAddresses_(std::move(localAddresses)) {}

void ServerForm::Attached(IUnknown* context, const char* role) {
  const UpdateGuard updating(*this);
  if (IsRole(role, "LocalAddrDrop") || IsRole(role, "ListenAddressList")) {
    controls_.FillDropList(context, role, localAddresses_);
    // The first entry is also the default listen address, so list and default agree.
    if (!localAddresses_.empty()) controls_.SelectDropItem(role, 0);
  } else if (IsRole(role, "ServerTypeList")) {
    controls_.SelectDropItem(role, type_);
  }
  // The advanced dialogs' controls attach each time a dialog is built.
  ShowHeld();
}

void ServerForm::ShowHeld() const {
  const UpdateGuard updating(*this);
  const std::pair<const char*, const std::string*> texts[] = {
      {"PushReconnectInterval", &held_.reconnectInterval}, {"MetadataResendIntervalEdit", &held_.metadataInterval},
      {"StatsUpdateInterval", &held_.statisticsInterval},  {"ListenAddressEdit", &held_.listenAddress},
      {"RedundancyEdit", &held_.percent},                  {"RedundancyLatency", &held_.latency},
      {"MulticastTTL", &held_.ttl},                        {"ConnectionTimeout", &held_.timeout},
  };
  for (const auto& [role, text] : texts) {
    // An empty held text does not clear the control.
    if (!text->empty()) controls_.SetEditText(role, *text);
  }
  controls_.SetToggle("PushReconnectCheck", held_.reconnect);
  controls_.SetToggle("AllowPacketResendRequests", held_.allowResends);
  controls_.SetToggle("FullRedundancyRadio", held_.fullRedundancy);
  controls_.SetToggle("PartialRedundancyRadio", !held_.fullRedundancy);
  // Runs after the toggles are set, since it reads the check box when that is attached.
  ShowReconnect();
  ShowRedundancy();
}

void ServerForm::ShowReconnect() const {
  // The check box counts while it is attached, because it may have been changed without being
  // accepted yet. Otherwise the held value decides.
  const bool on = controls_.Has("PushReconnectCheck") ? controls_.ToggleOn("PushReconnectCheck") : held_.reconnect;
  for (const char* role : {"PushReconnectIntervalText", "PushReconnectInterval", "PushReconnectIntervalPostText"}) {
    controls_.Enable(role, on);
  }
}

void ServerForm::ShowRedundancy() const {
  const bool full = controls_.Has("FullRedundancyRadio") ? controls_.ToggleOn("FullRedundancyRadio")
                                                          : held_.fullRedundancy;
  // Full redundancy stands for a fixed 100 percent, so the percentage can be typed only for the
  // partial kind.
  controls_.Enable("RedundancyEdit", !full);
}

void ServerForm::ShowPasswordWarning(bool shown) const {
  controls_.Show("savepasswordwarning", shown);
  controls_.Show("savepasswordwarningimage", shown);
}

// Puts the main form back to an empty account-based push and leaves held_ alone.
void ServerForm::Reset() {
  const UpdateGuard updating(*this);
  // Comes before ShowType, which then disables what the type does not use. The other way round,
  // the end port and ListenPort would end up enabled.
  EnableAll(true);
  for (const char* role : kFormEdits) controls_.SetEditText(role, "");
  controls_.SetToggle("SavePassword", false);
  ShowPasswordWarning(false);
  controls_.SelectDropItem("ServerTypeList", kAccountPush);
  // Follows the emptying of the edits, because it fills in the type's default port, here "80".
  ShowType(kAccountPush);
  controls_.SetToggle("UDP", true);
  controls_.SetToggle("TCP", false);
}

// Pays no regard to the type: ShowType has to run afterwards where fields the type does not use
// should be unavailable.
void ServerForm::EnableAll(bool enabled) {
  for (const char* role : kFormEdits) controls_.Enable(role, enabled);
  for (const char* role : {"ServerTypeList", "LocalAddrDrop", "SavePassword", "UDP", "TCP", "AdvancedSettings",
                           "ServerAddrText"}) {
    controls_.Enable(role, enabled);
  }
}

void ServerForm::ShowType(int type) {
  // An index outside the table, such as -1 for no selection, is ignored, so type_ remains a valid
  // index into kTypes and kFields.
  if (type < 0 || type >= kTypeCount) return;
  const UpdateGuard updating(*this);
  type_ = type;
  const TypeFields& fields = kFields[type];
  controls_.SetStaticText("ServerAddrText", kTypes[type].addressLabel);
  controls_.Enable("ServerAddr", type != kPull);
  controls_.Enable("LocalAddrDrop", type == kPull);
  const std::pair<const char*, const char*> ports[] = {
      {"ServerPortStart", fields.start}, {"ServerPortStop", fields.stop}, {"ListenPort", fields.listen}};
  for (const auto& [role, text] : ports) {
    // Ports are overwritten with the type's defaults, or emptied where it has none. Stored ports
    // therefore have to be set after this call.
    controls_.SetEditText(role, text ? text : "");
    controls_.Enable(role, text != nullptr);
  }
  controls_.Enable("Username", fields.username);
  // The radios are changed only where UDP is the one choice. Moving on to a type with a free
  // choice leaves UDP selected and makes both available again.
  if (fields.udpFixed) {
    controls_.SetToggle("UDP", true);
    controls_.SetToggle("TCP", false);
  }
  controls_.Enable("UDP", !fields.udpFixed);
  controls_.Enable("TCP", !fields.udpFixed);
  controls_.Enable("AdvancedSettings", fields.advanced);
}

void ServerForm::Load(ITypedPropertyBag* settings) {
  if (!settings) return;
  const UpdateGuard updating(*this);
  const int type = TypeOf(settings);
  controls_.SelectDropItem("ServerTypeList", type);
  // Sets defaults and availability first, so that the stored values below replace the defaults.
  ShowType(type);
  std::string text;
  if (StringOf(settings, "name", &text)) controls_.SetEditText("ConfigName", text);
  if (StringOf(settings, "path", &text)) controls_.SetEditText("ServerPath", text);
  if (type == kPull) {
    if (NumberText(settings, "listenPort", true, &text)) controls_.SetEditText("ListenPort", text);
    if (StringOf(settings, "listenAddress", &text)) SelectLocalAddress("LocalAddrDrop", text);
    if (NumberText(settings, "serverTimeout", false, &text)) held_.timeout = text;
  } else {
    // The standard push reads its port as signed, so a stored 4294967295 is shown as "-1". The
    // other push types show it unsigned.
    if (NumberText(settings, "port", type == kStandardPush, &text)) controls_.SetEditText("ServerPortStart", text);
    if ((type == kUnicastPush || type == kMulticastPush) && NumberText(settings, "endPort", false, &text)) {
      controls_.SetEditText("ServerPortStop", text);
    }
    if (StringOf(settings, type == kMulticastPush ? "multicastAddress" : "address", &text)) {
      controls_.SetEditText("ServerAddr", text);
    }
  }
  if (StringOf(settings, "transport", &text)) {
    // Any transport but "tcp" counts as UDP, which covers both "udp/unicast" and "udp/multicast".
    const bool udp = text != "tcp";
    controls_.SetToggle("UDP", udp);
    controls_.SetToggle("TCP", !udp);
  }
  if (StringOf(settings, "username", &text)) controls_.SetEditText("Username", text);
  if (StringOf(settings, "password", &text)) controls_.SetEditText("Password", text);
  bool flag = false;
  if (FlagOf(settings, "savePassword", &flag)) {
    controls_.SetToggle("SavePassword", flag);
    ShowPasswordWarning(flag);
  }
  // The rest belongs to the push types. For pull, "listenAddress" is the main address, already
  // selected in the local list above, and must not land in the held push values.
  if (type == kPull) return;
  FlagOf(settings, "enableTCPReconnect", &held_.reconnect);
  FlagOf(settings, "allowResends", &held_.allowResends);
  NumberText(settings, "TCPReconnectInterval", false, &held_.reconnectInterval);
  NumberText(settings, "metadataResendInterval", false, &held_.metadataInterval);
  NumberText(settings, "statisticsUpdateInterval", false, &held_.statisticsInterval);
  StringOf(settings, "listenAddress", &held_.listenAddress);
  NumberText(settings, "fecOffset", false, &held_.latency);
  NumberText(settings, "multicastTTL", false, &held_.ttl);
  ULONG percent = 0;
  if (SUCCEEDED(settings->GetUInt32("fecPercent", &percent))) {
    // 100 means full redundancy and leaves the held percentage as it was, so the partial choice
    // still has a number to show. A stored 25 selects partial and is held as "25".
    held_.fullRedundancy = percent == 100;
    if (!held_.fullRedundancy) held_.percent = Decimal(percent, false);
  }
}

// List positions equal positions in localAddresses_, because Attached fills the list from it. An
// address that is no longer local leaves the selection unchanged.
void ServerForm::SelectLocalAddress(const char* role, const std::string& address) const {
  for (size_t index = 0; index < localAddresses_.size(); ++index) {
    if (localAddresses_[index] == address) controls_.SelectDropItem(role, static_cast<long>(index));
  }
}

// Keeps each pair of radios opposite, whichever of the two reported the change: UDP switched on
// sets TCP off, and UDP switched off sets TCP on.
void ServerForm::Toggled(const char* role, long state) {
  const UpdateGuard updating(*this);
  const bool on = state != 0;
  const std::pair<const char*, const char*> pairs[] = {
      {"UDP", "TCP"}, {"PartialRedundancyRadio", "FullRedundancyRadio"}};
  for (const auto& [first, second] : pairs) {
    if (IsRole(role, first)) controls_.SetToggle(second, !on);
    if (IsRole(role, second)) controls_.SetToggle(first, !on);
  }
  if (IsRole(role, "SavePassword")) ShowPasswordWarning(on);
  if (IsRole(role, "PushReconnectCheck")) ShowReconnect();
  ShowRedundancy();
}

void ServerForm::ListenAddressChosen() {
  const UpdateGuard updating(*this);
  // The chosen address is copied into the edit, which is what AcceptPush reads when that control
  // is attached.
  controls_.SetEditText("ListenAddressEdit", controls_.SelectedDropText("ListenAddressList"));
}

// Until this runs, edits in the push dialog exist only in its controls, and the next ShowHeld
// replaces them with the held values.
void ServerForm::AcceptPush() {
  held_.reconnect = controls_.ToggleOn("PushReconnectCheck");
  held_.reconnectInterval = Text("PushReconnectInterval");
  held_.metadataInterval = Text("MetadataResendIntervalEdit");
  held_.statisticsInterval = Text("StatsUpdateInterval");
  held_.listenAddress = controls_.Has("ListenAddressEdit") ? Text("ListenAddressEdit")
                                                            : controls_.SelectedDropText("ListenAddressList");
  held_.allowResends = controls_.ToggleOn("AllowPacketResendRequests");
  held_.fullRedundancy = controls_.ToggleOn("FullRedundancyRadio");
  held_.percent = Text("RedundancyEdit");
  held_.latency = Text("RedundancyLatency");
  held_.ttl = Text("MulticastTTL");
}

void ServerForm::AcceptPull() { held_.timeout = Text("ConnectionTimeout"); }

// Changes only the controls. The defaults reach held_ when AcceptPush runs, so a dialog left
// without it keeps the earlier values.
void ServerForm::ShowPushDefaults() {
  const UpdateGuard updating(*this);
  controls_.SetEditText("PushReconnectInterval", defaults_.reconnectInterval);
  controls_.SetEditText("MetadataResendIntervalEdit", defaults_.metadataInterval);
  controls_.SetEditText("StatsUpdateInterval", defaults_.statisticsInterval);
  // With no local addresses, -1 is passed in place of the first entry.
  controls_.SelectDropItem("ListenAddressList", localAddresses_.empty() ? -1 : 0);
  controls_.SetEditText("ListenAddressEdit", defaults_.listenAddress);
  controls_.SetEditText("RedundancyEdit", defaults_.percent);
  controls_.SetEditText("RedundancyLatency", defaults_.latency);
  controls_.SetEditText("MulticastTTL", defaults_.ttl);
  controls_.SetToggle("PartialRedundancyRadio", true);
  controls_.SetToggle("FullRedundancyRadio", false);
  controls_.SetToggle("PushReconnectCheck", true);
  controls_.SetToggle("AllowPacketResendRequests", true);
  // Needed after the toggles above, so that the interval fields follow the box just checked and
  // the percentage follows the partial radio.
  ShowReconnect();
  ShowRedundancy();
}

void ServerForm::ShowPullDefaults() {
  const UpdateGuard updating(*this);
  controls_.SetEditText("ConnectionTimeout", defaults_.timeout);
}

// Reads leading decimal digits: "12ab" gives 12, while empty or other text gives 0. "-1" wraps to
// 4294967295, which undoes the signed form of Decimal.
ULONG ServerForm::NumberOf(const std::string& text) {
  return static_cast<ULONG>(std::strtoul(text.c_str(), nullptr, 10));
}

std::string ServerForm::Address() const {
  return type_ == kPull ? controls_.SelectedDropText("LocalAddrDrop") : Text("ServerAddr");
}

std::string ServerForm::Transport() const {
  // The type alone decides here. The UDP radio stands for unicast in the other types.
  if (type_ == kMulticastPush) return "udp/multicast";
  return controls_.ToggleOn("TCP") ? "tcp" : "udp/unicast";
}

ULONG ServerForm::FecPercent() const { return held_.fullRedundancy ? 100 : NumberOf(held_.percent); }

// Returns true when the range is refused, after telling the user. Only the unicast and multicast
// pushes have a range: 30001 to 30001 passes, 30020 to 30001 is refused, and so is an empty end
// port after a start above 0, since it reads as 0.
bool ServerForm::RefusePortRange(int type, ULONG start, ULONG end) {
  if ((type != kUnicastPush && type != kMulticastPush) || end >= start) return false;
  ShowMessageBox(nullptr, "End Port value must be greater than or equal to Start Port value", "Invalid Port Range",
                 MB_OK | MB_ICONWARNING);
  return true;
}

namespace {

// Writes keys in order while they succeed.
class KeyWriter {
 public:
  explicit KeyWriter(ITypedPropertyBag* bag) : bag_(bag) {}
  void Text(const char* key, const std::string& value) { Step(bag_->SetString(key, value.c_str())); }
  void Number(const char* key, ULONG value) { Step(bag_->SetUInt32(key, value)); }
  void Flag(const char* key, bool value) { Step(bag_->SetBool(key, value ? TRUE : FALSE)); }
  HRESULT Result() const { return result_; }

 private:
  void Step(HRESULT hr) {
    // Keeps the first failure: once result_ holds one, later results no longer replace it.
    if (SUCCEEDED(result_)) result_ = hr;
  }
  ITypedPropertyBag* bag_;
  HRESULT result_ = S_OK;
};

}  // namespace

// Stores the form under the keys that Load and TypeOf read, so the type can be recognised again
// from pluginType, authType and transport. The advanced keys follow only if the basic ones
// succeeded. On failure the bag may already hold some of the keys.
HRESULT ServerForm::Write(ITypedPropertyBag* settings) const {
  if (!settings) return E_POINTER;
  const ServerTypeRow& row = kTypes[type_];
  KeyWriter keys(settings);
  keys.Text("name", Text("ConfigName"));
  keys.Text("pluginName", row.pluginName);
  keys.Text("pluginType", row.pluginType);
  if (row.authType) keys.Text("authType", row.authType);
  if (type_ == kPull) {
    keys.Number("listenPort", Number("ListenPort"));
    keys.Text("listenAddress", Address());
  } else {
    keys.Number("port", Number("ServerPortStart"));
    // The account-based push has no end port field in use, so its empty text is stored as 0.
    if (type_ != kStandardPush) keys.Number("endPort", Number("ServerPortStop"));
    // The types whose user name field is available are the ones that store it.
    if (type_ == kAccountPush || type_ == kStandardPush) keys.Text("username", Text("Username"));
    keys.Text(type_ == kMulticastPush ? "multicastAddress" : "address", Text("ServerAddr"));
    keys.Text("transport", Transport());
  }
  keys.Text("path", Text("ServerPath"));
  keys.Text("password", Text("Password"));
  keys.Flag("savePassword", controls_.ToggleOn("SavePassword"));
  return FAILED(keys.Result()) ? keys.Result() : WriteAdvanced(settings);
}

HRESULT ServerForm::WriteAdvanced(ITypedPropertyBag* settings) const {
  if (!settings) return E_POINTER;
  KeyWriter keys(settings);
  if (type_ == kPull) {
    // Pull has the timeout as its only advanced value. Its "listenAddress" is written by Write
    // from the main form, whereas the push types take theirs from held_ below.
    keys.Number("serverTimeout", NumberOf(held_.timeout));
  } else if (type_ != kStandardPush) {
    keys.Flag("enableTCPReconnect", held_.reconnect);
    keys.Number("TCPReconnectInterval", NumberOf(held_.reconnectInterval));
    keys.Number("metadataResendInterval", NumberOf(held_.metadataInterval));
    keys.Number("statisticsUpdateInterval", NumberOf(held_.statisticsInterval));
    keys.Text("listenAddress", held_.listenAddress);
    keys.Flag("allowResends", held_.allowResends);
    keys.Number("fecPercent", FecPercent());
    keys.Number("fecOffset", NumberOf(held_.latency));
    keys.Number("multicastTTL", NumberOf(held_.ttl));
  }
  // For the standard push no key was written, and the result is S_OK.
  return keys.Result();
}
