/*
 * Runs the window for adding or editing one server destination, with a menu of stored server
 * templates. The fields live in form_, which loads, checks and writes them, while this class adds
 * the stream name, the menu and the calls to the product. ResetForNew brings the window back to an
 * empty new destination, and EditDestination does so before it loads an existing one. On OK the
 * fields become a product call chosen by server type, and an edited destination is replaced by
 * adding the new one, moving it into place and removing the old.
 */
#include "audiences/ServerDestinationWindowManager.h"

#include <cstring>

#include "core/text/TextFunctions.h"
#include "foundation/LogBinding.h"
#include "jobmodel/DestinationFace.h"
#include "kestrin/RoleNames.h"

namespace {

// The name its log lines carry.
constexpr char kLogSource[] = "ceqserverdestinationwindowmanager";

constexpr char kServerDestinationWindowRole[] = "ServerDestinationWindow";
constexpr char kMenuRole[] = "MenuActor";
constexpr char kTemplateMenu[] = "ServerList";
constexpr char kTemplateMenuElement[] = "menu";

std::vector<ControlRole> DestinationWindowRoles() {
  using K = ControlKind;
  return {{kServerDestinationWindowRole, K::kWindow},
          {"ServerFilename", K::kEdit},
          {kMenuRole, K::kMenu},
          {"cancel", K::kButton},
          {"TemplateBtn", K::kButton}};
}

// A text object for the product's operations.
class Texts {
 public:
  // The returned pointer is borrowed from held_, so it is good for as long as this Texts object
  // lives. Growing the vector moves the holders, not the text objects, so pointers handed out
  // earlier stay valid.
  ITextObject* operator()(const std::string& text) {
    held_.emplace_back();
    CreateTextFromString(text.c_str(), held_.back().Receive());
    return held_.back().Get();
  }

 private:
  std::vector<InterfacePtr<ITextObject>> held_;
};

}  // namespace

ServerDestinationWindowManager::ServerDestinationWindowManager()
    : ServerDestinationWindowManager(ServerForm::LookUpLocalAddresses()) {}

ServerDestinationWindowManager::ServerDestinationWindowManager(std::vector<std::string> localAddresses)
    : AddFaces<ServerManagerBase, IKestrinServerDestinationWindowManager, IKestrinMenuActorClient>(
          {"ServerDestinationWindowManager", kServerDestinationWindowRole, "cancel", "advancedpushseversettings",
           "advancedpullseversettings", "AdvPushDefaults", "AdvPullDefault"},
          IID_IKestrinServerDestinations, DestinationWindowRoles(), ServerForm::DefaultAdvanced("10"), std::move(localAddresses)) {}

HRESULT ServerDestinationWindowManager::RegisterActor(IUnknown* actor, const char* role) {
  // Each opening of the template menu builds its template items, and each
  // item brings a menu actor of its own that registers under the menu's
  // role: the menu's actor, attached with the window, stays the one that
  // renames and enables its items.
  if (IsRole(role, kMenuRole) && Menu()) return S_OK;
  return ServerManagerBase::RegisterActor(actor, role);
}

HRESULT ServerDestinationWindowManager::UnregisterActor(IUnknown* actor, const char* role) {
  // An actor that is not the one held under the menu's role belongs to a menu item, and its
  // leaving must not detach the menu.
  if (IsRole(role, kMenuRole) && form_.Controls().RoleOf(actor) != kMenuRole) return S_OK;
  // The menu's actor stays attached to the items it was lent to, which its
  // popup never takes down: it goes with its window instead.
  if (IsRole(role, kServerDestinationWindowRole)) ServerManagerBase::UnregisterActor(nullptr, kMenuRole);
  return ServerManagerBase::UnregisterActor(actor, role);
}

IKestrinMenuActor* ServerDestinationWindowManager::Menu() const {
  return form_.Controls().As<IKestrinMenuActor>(kMenuRole, ControlKind::kMenu);
}

void ServerDestinationWindowManager::Attached(const char* role) {
  // Until the window is shown for a destination, a control shows the form
  // for a new one.
  if (!editing_ && ServerForm::IsFormRole(role)) form_.Reset();
  UpdateOk();
}

// Forgets the destination being edited as well as the fields. The advanced values need their own
// ResetHeld, because Reset only touches the controls of the main form.
void ServerDestinationWindowManager::ResetForNew() {
  editing_ = false;
  profile_.Release();
  editIndex_ = -1;
  form_.ResetHeld();
  form_.Reset();
  UpdateOk();
}

void ServerDestinationWindowManager::Shown(bool show) {
  if (show) {
    ResetForNew();
    form_.Controls().ShowWindow(kServerDestinationWindowRole, true);
  } else {
    Close();
  }
}

void ServerDestinationWindowManager::Close() {
  HideWindow();
  // The next opening, whoever opens it, starts from a new destination.
  ResetForNew();
}

HRESULT ServerDestinationWindowManager::EditDestination(IKVMediaProfile* profile, LONG index, LONG_PTR show) {
  InterfacePtr<ITypedPropertyBag> destination;
  // The destination is fetched before anything is reset, so a bad index or a missing profile
  // leaves the window as it was.
  if (!profile || index < 0 || FAILED(profile->GetDestination(static_cast<ULONG>(index), destination.Receive())) ||
      !destination.IsSet()) {
    return E_FAIL;
  }
  // Load sets only the fields whose keys it finds, so without this reset a destination lacking a
  // "username" would show the one typed before.
  ResetForNew();
  profile_ = InterfacePtr<IKVMediaProfile>(profile);
  editIndex_ = index;
  form_.Load(destination.Get());
  const char* stream = nullptr;
  // The form's Load does not read the stream name, so it is set here. A missing one empties the
  // field.
  form_.Controls().SetEditText("ServerFilename",
                               SUCCEEDED(destination->GetString("streamname", &stream)) && stream ? stream : "");
  // Set once the fields are filled. From here on Attached no longer resets the form when one of
  // its controls attaches.
  editing_ = true;
  UpdateOk();
  if (show) form_.Controls().ShowWindow(kServerDestinationWindowRole, true);
  return S_OK;
}

HRESULT ServerDestinationWindowManager::EnableForm(LONG enabled) {
  form_.EnableAll(enabled != 0);
  form_.Controls().Enable("ServerFilename", enabled != 0);
  // The OK button is not among the controls that EnableAll covers.
  form_.Controls().Enable("OKBtn", enabled != 0);
  return S_OK;
}

// S_FALSE stands for a hidden window and also for one that is not attached. It is a success code,
// so a caller has to compare with S_OK rather than use SUCCEEDED.
HRESULT ServerDestinationWindowManager::QueryWindow(LONG_PTR) {
  auto* window = form_.Controls().As<IKestrinBasicWindowActor>(kServerDestinationWindowRole, ControlKind::kWindow);
  return window && window->IsVisible() ? S_OK : S_FALSE;
}

HRESULT ServerDestinationWindowManager::AppendTemplateName(const char* name) {
  auto* menu = Menu();
  return menu && name ? menu->AddMenuItem(name, kTemplateMenuElement, kTemplateMenu) : E_FAIL;
}

// Negative positions are refused before the cast, which would turn -1 into 4294967295.
HRESULT ServerDestinationWindowManager::InsertTemplateName(const char* name, LONG position) {
  auto* menu = Menu();
  return menu && name && position >= 0
             ? menu->RenameMenuItem(static_cast<ULONG>(position), name, kTemplateMenuElement, kTemplateMenu)
             : E_FAIL;
}

HRESULT ServerDestinationWindowManager::RemoveTemplateItem(LONG position) {
  auto* menu = Menu();
  return menu && position >= 0 ? menu->RemoveMenuItem(static_cast<ULONG>(position), kTemplateMenuElement, kTemplateMenu)
                               : E_FAIL;
}

// AddTemplate is unavailable while the configuration name is empty or already used by a template.
// The item's text is changed only when there is a name, so with an empty one it keeps its last
// wording.
HRESULT ServerDestinationWindowManager::MenuOpening() {
  auto* menu = Menu();
  if (!menu) return S_OK;
  const std::string name = form_.Text("ConfigName");
  if (name.empty()) {
    menu->EnableMenuItems(0, 1, "AddTemplate");
    return S_OK;
  }
  const bool inUse = Servers() && Servers()->IsServerTemplateNameInUse(name.c_str()) != 0;
  menu->EnableMenuItems(inUse ? 0 : 1, 1, "AddTemplate");
  menu->SetMenuItemText("AddTemplate", inUse ? "Name In Use" : "Add to List");
  return S_OK;
}

HRESULT ServerDestinationWindowManager::MenuItemChosen(const char* role) {
  if (!role || !Servers()) return S_OK;
  if (IsRole(role, "EditTemplates")) {
    // Holds the window until ShowServerTemplateWindow returns. Without an attached window the
    // owner passed is 0.
    InterfacePtr<IWindow> owner;
    if (auto* window = form_.Controls().As<IKestrinBasicWindowActor>(kServerDestinationWindowRole, ControlKind::kWindow)) {
      window->GetWindow(owner.Receive());
    }
    Servers()->ShowServerTemplateWindow(reinterpret_cast<LONG_PTR>(owner.Get()));
  } else if (IsRole(role, "AddTemplate")) {
    AddTemplate();
  } else {
    // A role other than the two fixed items is taken as the name of a template.
    UseTemplate(role);
  }
  return S_OK;
}

void ServerDestinationWindowManager::AddTemplate() {
  const auto factory = JobFactory();
  InterfacePtr<IUnknown> made;
  InterfacePtr<ITypedPropertyBag> settings;
  InterfacePtr<IUnknown> definition;
  // Each step needs the result of the one before, and the chain stops at the first failure: make a
  // bag, write the form into it, build the definition from it. A failure is logged and no template
  // is added. The stream name is not part of what Write stores.
  if (!factory.IsSet() || FAILED(factory->CreateInstance(IID_ITypedPropertyBag, made.Receive())) ||
      FAILED(settings.QueryFrom(made.Get())) || FAILED(form_.Write(settings.Get())) ||
      FAILED(factory->CreateFromProperties(CLSID_KVDestination, settings.Get(), definition.Receive(), 1, 0))) {
    KSO_LOG_FROM(kLogSource, kLogWarning, "Failed to create server template definition");
    return;
  }
  Servers()->AddServerTemplate(form_.Text("ConfigName").c_str(), definition.Get());
}

void ServerDestinationWindowManager::UseTemplate(const char* name) {
  InterfacePtr<IUnknown> found;
  InterfacePtr<ITypedPropertyBag> settings;
  if (FAILED(Servers()->FindServerTemplate(name, found.Receive())) || FAILED(settings.QueryFrom(found.Get()))) return;
  // The stream name keeps what was typed, since Load does not touch it. OK is therefore judged
  // again from both old and new fields.
  form_.Load(settings.Get());
  UpdateOk();
}

// OK needs a stream name, and a server address too unless the type is pull, which takes its
// address from the list of local ones.
void ServerDestinationWindowManager::UpdateOk() const {
  const bool named = !form_.Text("ServerFilename").empty();
  form_.Controls().Enable("OKBtn", named && (form_.Type() == kPull || !form_.Text("ServerAddr").empty()));
}

void ServerDestinationWindowManager::Edited(const char* role, const std::string&) {
  if (IsRole(role, "ServerFilename") || IsRole(role, "ServerAddr")) UpdateOk();
}

HRESULT ServerDestinationWindowManager::Clicked(const char* role) {
  if (IsRole(role, "OKBtn")) return Accept();
  if (IsRole(role, "cancel")) Close();
  return S_OK;
}

HRESULT ServerDestinationWindowManager::Accept() {
  const int type = form_.Type();
  // A refused range returns before Close, so the window stays open with its fields for correction.
  if (ServerForm::RefusePortRange(type, form_.Number("ServerPortStart"), form_.Number("ServerPortStop"))) return S_OK;
  // An unnamed destination is called after its address, which for pull is the selected local one.
  if (form_.Text("ConfigName").empty()) form_.Controls().SetEditText("ConfigName", form_.Address());
  HRESULT hr = S_OK;
  if (editing_ && profile_.IsSet()) {
    // The new destination joins before the old one leaves, so that the
    // job's lists never miss it: a failed add leaves the old one untouched.
    hr = AddDestination();
    // The added destination is expected at the end. With three destinations and index 1 edited,
    // the add makes last 3. Moving 3 to 1 pushes the old one to 2, which is then removed, and the
    // new one stays selected at 1.
    const LONG last = static_cast<LONG>(profile_->GetDestinationCount()) - 1;
    if (SUCCEEDED(hr) && last > editIndex_) {
      Servers()->MoveDestination(last, editIndex_);
      Servers()->SelectDestination(editIndex_);
      Servers()->RemoveDestination(editIndex_ + 1);
      Servers()->SelectDestination(editIndex_);
    }
  } else {
    hr = AddDestination();
  }
  // Comes last because it clears profile_, editIndex_ and the fields that the steps above read.
  Close();
  return hr;
}

HRESULT ServerDestinationWindowManager::AddDestination() const {
  IKestrinServerDestinations* servers = Servers();
  if (!servers) return E_FAIL;
  const int type = form_.Type();
  const ServerAdvanced& held = form_.Held();
  // Owns the text objects passed below, and so must outlive the call to the product.
  Texts text;
  ITextObject* name = text(form_.Text("ConfigName"));
  ITextObject* stream = text(form_.Text("ServerFilename"));
  ITextObject* path = text(form_.Text("ServerPath"));
  ITextObject* password = text(form_.Text("Password"));
  const LONG savePassword = form_.Controls().ToggleOn("SavePassword") ? 1 : 0;
  const ULONG port = form_.Number("ServerPortStart");
  if (type == kPull) {
    return servers->AddAdvancedPullServer(name, stream, path, text(form_.Address()), form_.Number("ListenPort"),
                                          password, savePassword, ServerForm::NumberOf(held.timeout));
  }
  // The standard push has no end port and takes none of the advanced values.
  if (type == kStandardPush) {
    return servers->AddStandardServer(name, text(form_.Text("ServerAddr")), port, text(form_.Transport()),
                                      text(form_.Text("Username")), password, savePassword, path, stream);
  }
  const ULONG endPort = form_.Number("ServerPortStop");
  // The account-based type leaves its end port field empty, which reads as 0, so the start port is
  // sent for both: 80 gives 80 to 80.
  return servers->AddAdvancedPushServer(
      name, stream, path, text(ServerForm::kTypes[type].authType), text(form_.Text("ServerAddr")), port,
      endPort == 0 ? port : endPort, text(form_.Transport()), text(form_.Text("Username")), password, savePassword,
      held.reconnect ? 1 : 0, ServerForm::NumberOf(held.reconnectInterval), ServerForm::NumberOf(held.metadataInterval),
      ServerForm::NumberOf(held.statisticsInterval), text(held.listenAddress), held.allowResends ? 1 : 0,
      form_.FecPercent(), ServerForm::NumberOf(held.latency), ServerForm::NumberOf(held.ttl));
}
