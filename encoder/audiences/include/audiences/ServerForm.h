#pragma once
// The form that the server destination window and the server template window
// share: the five server types and the fields each uses, the advanced values
// that the two advanced dialogs edit and that the window holds between their
// openings, the local IP addresses, and a server's settings shown in the
// form or written from it.
//
// Roles (control names): "ServerTypeList", "ServerAddrText", "ServerAddr",
// "LocalAddrDrop", "ServerPath", "ServerPortStart", "ServerPortStop",
// "ListenPort", "Username", "Password", "SavePassword", "UDP", "TCP",
// "savepasswordwarning", "savepasswordwarningimage", "ConfigName",
// "AdvancedSettings", and of the advanced dialogs "PushReconnectCheck",
// "PushReconnectIntervalText", "PushReconnectInterval",
// "PushReconnectIntervalPostText", "MetadataResendIntervalEdit",
// "StatsUpdateInterval", "ListenAddressEdit", "ListenAddressList",
// "AllowPacketResendRequests", "PartialRedundancyRadio",
// "FullRedundancyRadio", "RedundancyEdit", "RedundancyLatencyText",
// "RedundancyLatency", "RedundancyLatencyPostText", "MulticastTTL",
// "ConnectionTimeout".
#include <string>
#include <vector>

#include "audiences/AudienceControls.h"
#include "jobmodel/TypedPropertyBag.h"

struct ServerTypeRow {
  const char* pluginName;
  const char* pluginType;
  const char* authType;  // null: the type stores none
  const char* addressLabel;
};

// The advanced values as the dialogs show them: texts where they are typed,
// flags where they are chosen.
struct ServerAdvanced {
  bool reconnect = true;
  std::string reconnectInterval;
  std::string metadataInterval;
  std::string statisticsInterval;
  std::string listenAddress;
  bool allowResends = true;
  bool fullRedundancy = false;
  std::string percent;
  std::string latency;
  std::string ttl;
  std::string timeout;
};

enum ServerType : int { kAccountPush = 0, kUnicastPush = 1, kMulticastPush = 2, kPull = 3, kStandardPush = 4 };

class ServerForm {
 public:
  static constexpr int kTypeCount = 5;
  static const ServerTypeRow kTypes[kTypeCount];

  // The form's and the advanced dialogs' roles.
  static std::vector<ControlRole> SharedRoles();
  // Whether the role is one of the window's form (not of a dialog).
  static bool IsFormRole(const char* role);
  // A typed number as the C library reads it (0 for no number).
  static ULONG NumberOf(const std::string& text);
  // The dotted addresses the host name resolves to, in the order given;
  // empty when it does not resolve or the socket library is missing.
  static std::vector<std::string> LocalAddressesOf(const char* hostName);
  // The same for this machine's own name.
  static std::vector<std::string> LookUpLocalAddresses();
  // The advanced defaults; the statistics interval's differs by window.
  static ServerAdvanced DefaultAdvanced(const char* statisticsInterval);
  // The type a stored server's settings describe.
  static int TypeOf(ITypedPropertyBag* settings);

  // `defaults` holds the advanced defaults but the listen address, which is
  // the first local address (or empty).
  ServerForm(std::vector<ControlRole> roles, ServerAdvanced defaults, std::vector<std::string> localAddresses);

  AudienceControls& Controls() { return controls_; }
  const AudienceControls& Controls() const { return controls_; }
  // While set, the manager's event handlers return at once.
  bool Updating() const { return updating_ != 0; }
  int Type() const { return type_; }
  const ServerAdvanced& Held() const { return held_; }
  const std::vector<std::string>& LocalAddresses() const { return localAddresses_; }

  void ResetHeld() { held_ = defaults_; }
  // A control of the role was attached: lists are filled (their items made
  // through `context`) and the advanced controls show the held values.
  void Attached(IUnknown* context, const char* role);
  // Every field enabled and emptied, type 0, "SavePassword" cleared with
  // its warning hidden, "UDP" on and "TCP" off.
  void Reset();
  void EnableAll(bool enabled);
  // The address label and the fields of the type, with its default ports.
  void ShowType(int type);
  // The form and the held advanced values from stored settings; a key that
  // is missing leaves its field as it was.
  void Load(ITypedPropertyBag* settings);
  // Radios and check boxes that change other controls.
  void Toggled(const char* role, long state);
  // A local address chosen in the advanced dialog's list.
  void ListenAddressChosen();
  // The advanced dialogs' OK and defaults buttons.
  void AcceptPush();
  void AcceptPull();
  void ShowPushDefaults();
  void ShowPullDefaults();

  std::string Text(const char* role) const { return controls_.EditText(role); }
  ULONG Number(const char* role) const { return NumberOf(Text(role)); }
  // The server address, or for a pull server the chosen local address.
  std::string Address() const;
  std::string Transport() const;
  ULONG FecPercent() const;
  // Types 1 and 2 with an end port below the start port: the message box is
  // shown and true returned.
  static bool RefusePortRange(int type, ULONG start, ULONG end);
  // The type's keys from the form and the held values.
  HRESULT Write(ITypedPropertyBag* settings) const;
  // The type's advanced keys alone, from the held values.
  HRESULT WriteAdvanced(ITypedPropertyBag* settings) const;

 private:
  class UpdateGuard;
  void ShowHeld() const;
  void ShowRedundancy() const;
  void ShowReconnect() const;
  void ShowPasswordWarning(bool shown) const;
  void SelectLocalAddress(const char* role, const std::string& address) const;

  AudienceControls controls_;
  const ServerAdvanced defaults_;
  ServerAdvanced held_;
  std::vector<std::string> localAddresses_;
  int type_ = kAccountPush;
  int updating_ = 0;
};
