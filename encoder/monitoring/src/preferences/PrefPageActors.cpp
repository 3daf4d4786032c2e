/*
 * Connects the controls of three preferences pages with the manager behind them. As controls are
 * handed to ListenTo, the shared template keeps those whose role the page lists, finds the manager
 * by the name a control carries, and registers the page with it. The hooks OnControlAdded and
 * OnRegistered let a page add its own steps; the general page uses them to fill the job count list
 * and to reach the manager that hears of a new choice.
 */
#include "monitoring/PrefPageActors.h"

#include <cstdlib>

#include "core/attributes/XmlElementBuilding.h"
#include "core/components/SiteLookups.h"
#include "kestrin/ActorRoutines.h"
#include "kestrin/ButtonActorFaces.h"
#include "kestrin/ShowingWindowManagerFace.h"

namespace {

// The role of a control as the pages read it, cut to 255 characters.
std::string RoleOf(IUnknown* control) {
  char role[256] = {};
  // A control without a readable role gives an empty string, which matches none of the listed
  // roles.
  return SUCCEEDED(GetRoleAttribute(control, role, sizeof role)) ? role : "";
}

constexpr const char* kFileRoles[] = {
    "pageFilePref", "FilePreferencesImage", "DefaultOutputFileLocation", "SameLocation", "Other", "FileLocation",
    "BrowseFileOutput", "OutputFreeSpace", "AutomaticallyCreateOutputFile", "ElementNYI", "ProfilesDirectory",
    "ProfilesDescription", "ProfilesLocation", "BrowseProfilesDirectory", "ProfilesFreeSpace", "JobFilesDirectory",
    "JobFilesDescription", "JobFilesLocation", "BrowseJobFilesDirectory", "JobFilesFreeSpace",
    "TemporaryStorageDirectory", "TemporaryLocation", "BrowseTemporaryDirectory", "TempFreeSpace"};
constexpr const char* kGeneralRoles[] = {"pageGeneral",      "GeneralPreferencesImage",  "WindowsBehaviour",
                                         "FloatingPalette",  "EncoderSettings",          "MaxSimultaneousJobsText",
                                         "MaxSimultaneousJobs", "IndexKvFiles"};
constexpr const char* kLogRoles[] = {"pageLogPref", "LoggingTitle"};
constexpr char kJobCount[] = "MaxSimultaneousJobs";

}  // namespace

template <class Face, class... Listeners>
HRESULT PrefPageActor<Face, Listeners...>::InnerQueryInterface(REFIID iid, void** out) {
  if (out && IsEqualIID(iid, IID_IKestrinControlActor)) return this->Answer(static_cast<IActor*>(this), out);
  return Base::InnerQueryInterface(iid, out);
}

template <class Face, class... Listeners>
void PrefPageActor<Face, Listeners...>::Shutdown() {
  controls_.clear();
  manager_.Release();
  ActorBase::Shutdown();
}

// The pointer is borrowed from controls_, which holds the reference, so it must not be used after
// StopListening or Shutdown has dropped the entry. A role not met so far gives null.
template <class Face, class... Listeners>
IOstrelComponent* PrefPageActor<Face, Listeners...>::Control(const char* role) const {
  const auto found = controls_.find(role);
  return found == controls_.end() ? nullptr : found->second.Get();
}

// Keeps the control if its role is listed, then tries to find the manager. The hook for the
// control runs before the registration, so OnControlAdded cannot count on a manager being there.
template <class Face, class... Listeners>
HRESULT PrefPageActor<Face, Listeners...>::ListenTo(IUnknown* control, IKSOXmlElement* element) {
  HRESULT hr = ActorBase::ListenTo(control, element);
  if (FAILED(hr)) return hr;
  const std::string role = RoleOf(control);
  for (const char* listed : roles_) {
    if (role != listed) continue;
    InterfacePtr<IOstrelComponent> component;
    component.QueryFrom(control);
    // A later control with the same role takes the place of the earlier one.
    controls_[role] = component;
    OnControlAdded(role, control);
    break;
  }
  // The manager is looked up only until it is found. A control without a "manager" attribute is no
  // error; a later one may carry the name.
  if (manager_.IsSet()) return S_OK;
  std::string name;
  if (!ActorBase::ReadComponentAttribute(control, "manager", &name)) return S_OK;
  InterfacePtr<IManagerRegistry> registry;
  InterfacePtr<IUnknown> manager;
  hr = CreateSiteObject(this->Context(), CLSID_ManagerRegistry, registry.Receive());
  if (SUCCEEDED(hr)) hr = registry->FindManager(name.c_str(), manager.Receive());
  if (SUCCEEDED(hr)) hr = manager_.QueryFrom(manager.Get());
  if (FAILED(hr)) return hr;
  hr = manager_->RegisterActor(static_cast<Face*>(this), name_);
  OnRegistered();
  return hr;
}

template <class Face, class... Listeners>
HRESULT PrefPageActor<Face, Listeners...>::StopListening(IUnknown* control) {
  const HRESULT hr = ActorBase::StopListening(control);
  controls_.erase(RoleOf(control));
  if (manager_.IsSet()) manager_->UnregisterActor(nullptr, name_);
  return hr;
}

// Fails until ListenTo has found the manager, and also when that manager does not offer the window
// interface.
template <class Face, class... Listeners>
HRESULT PrefPageActor<Face, Listeners...>::ShowPage(LONG show) {
  InterfacePtr<IKestrinShowingWindowManager> manager;
  if (!manager_.IsSet() || FAILED(manager.QueryFrom(manager_.Get()))) return E_FAIL;
  return manager->ShowManagedWindow(show);
}

FilePrefActor::FilePrefActor() : PrefPageActor("FilePrefActor", kFileRoles) {}
LogPrefActor::LogPrefActor() : PrefPageActor("LogPrefActor", kLogRoles) {}
GenPrefActor::GenPrefActor() : PrefPageActor("GenPrefActor", kGeneralRoles) {}

void GenPrefActor::Shutdown() {
  items_.Release();
  list_.Release();
  client_.Release();
  PrefPageActor::Shutdown();
}

// Fills the job count list with the numbers from 1 to the control's "maxjobs" attribute: "4" gives
// the items 1, 2, 3 and 4. Text that is not a number reads as 0 and adds no items.
void GenPrefActor::OnControlAdded(const std::string& role, IUnknown* control) {
  if (role != kJobCount || FAILED(items_.QueryFrom(control)) || FAILED(list_.QueryFrom(control))) return;
  std::string maximum;
  if (!ReadComponentAttribute(control, "maxjobs", &maximum)) return;
  const int count = std::atoi(maximum.c_str());
  for (int number = 1; number <= count; ++number) {
    InterfacePtr<IKSOXmlElement> item;
    if (FAILED(CreateXmlElement(Context(), "listitem", item.Receive())) ||
        FAILED(SetAttributeString(Context(), item.Get(), "text", std::to_string(number).c_str()))) {
      // A failure keeps the items added so far, and the first one is still selected below.
      break;
    }
    items_->InsertItem(item.Get(), -1);
  }
  list_->SetSelection(0);
}

void GenPrefActor::OnRegistered() {
  if (Manager()) client_.QueryFrom(Manager());
}

HRESULT GenPrefActor::SelectionChanged(IUnknown* sender) {
  // client_ is set only after the registration, so a selection change raised while the list is
  // being filled before then goes no further.
  if (RoleOf(sender) != kJobCount || !list_.IsSet() || !client_.IsSet()) return S_OK;
  // Passes on the selection as the list reports it, not the number shown in the item.
  return client_->MaxJobsChosen(list_->GetSelection());
}

// The template bodies are in this source file, so each combination of faces that a page uses has
// to be instantiated here, or it would not link elsewhere.
template class PrefPageActor<IKestrinFilePrefActor>;
template class PrefPageActor<IKestrinLogPrefActor>;
template class PrefPageActor<IKestrinGenPrefActor, ISelectionListener>;
