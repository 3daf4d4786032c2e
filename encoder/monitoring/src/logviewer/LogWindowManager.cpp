/*
 * Connects the log viewer's controls with the log receiver and the stored preferences. Controls
 * register by role, and Keep stores each known one in its member and brings it to its stored state
 * at once. Later changes arrive through StateChanged, which passes them to the receiver, writes
 * them to the preferences and saves the file. Controls can come and go with their window, so most
 * methods test a member before they use it. Showing the viewer also keeps the toggle button and
 * the menu text in step with the window.
 */
#include "monitoring/LogWindowManager.h"

#include <iterator>
#include <string>

#include "core/components/SiteLookups.h"
#include "kestrin/FileDialogFaces.h"
#include "kestrin/ProductRegistration.h"
#include "kestrin/ProductFaces.h"
#include "kestrin/WindowActorBox.h"
#include "monitoring/AreaList.h"
#include "monitoring/FileChoice.h"
#include "monitoring/ManagerRoles.h"

namespace {

constexpr char kScreen[] = "screenLogging";
constexpr char kLog[] = "Log";
constexpr char kLoggingMenuItem[] = "LoggingMenuItem";

// The level check boxes in the order "category" names them.
struct LevelBox {
  const char* role;
  const char* word;
  // The receiver's method for this level. Holding it in the table lets one index serve the check
  // box, the stored word and the receiver call.
  HRESULT (STDMETHODCALLTYPE IKestrinLogReceiver::*show)(BOOL);
};
const LevelBox kLevelBoxes[] = {
    {"DiagnosticCheck", "diagnostic", &IKestrinLogReceiver::ShowDiagnostic},
    {"InformationalCheck", "informational", &IKestrinLogReceiver::ShowInformational},
    {"WarningCheck", "warning", &IKestrinLogReceiver::ShowWarning},
    {"ErrorCheck", "error", &IKestrinLogReceiver::ShowError},
};

// Gives the index into kLevelBoxes, which is also the index into levels_, or -1 when the role is
// no level box.
long LevelBoxOf(const char* role) {
  for (size_t box = 0; box < std::size(kLevelBoxes); ++box) {
    if (IsRole(role, kLevelBoxes[box].role)) return static_cast<long>(box);
  }
  return -1;
}

}  // namespace

void LogWindowManager::Shutdown() {
  messages_.Release();
  for (auto& level : levels_) level.Release();
  showAll_.Release();
  showSelected_.Release();
  areas_.Release();
  window_.Release();
  toggle_.Release();
  menu_.Release();
  dragger_.Release();
  tracker_.Release();
  receiver_.Release();
  preferences_.Release();
  opener_.Release();
  factory_.Release();
}

// Each step runs only if the one before succeeded, so a failure can leave preferences_ or
// receiver_ unset; other methods test them for that reason.
HRESULT LogWindowManager::SetSite(IUnknown* context) {
  factory_.Release();
  if (!context) return E_INVALIDARG;
  HRESULT hr = RegisterWithProduct(context, static_cast<IKestrinLogWindowManager*>(this), "LogWindowManager",
                                   factory_, opener_);
  if (SUCCEEDED(hr)) hr = CreateSiteObject(context, CLSID_PreferencesHandler, preferences_.Receive());
  if (SUCCEEDED(hr)) hr = CreateSiteObject(context, CLSID_LogReceiver, receiver_.Receive());
  return hr;
}

// ---- Actors

HRESULT LogWindowManager::RegisterActor(IUnknown* actor, const char* role) {
  if (!actor) return E_FAIL;
  return Keep(actor, role, true);
}

HRESULT LogWindowManager::UnregisterActor(IUnknown* actor, const char* role) {
  if (!unregisteredOnce_) {
    unregisteredOnce_ = true;
    // Done at the first unregistration only, and before Keep runs, because that call may release
    // the tracker itself.
    if (tracker_.IsSet()) tracker_->SaveColumnWidths();
  }
  return Keep(actor, role, false);
}

// Serves both directions: registering stores the actor's face, otherwise the face is let go.
// Stored settings are applied only after a successful registration. An unknown role is accepted
// with S_OK and ignored.
HRESULT LogWindowManager::Keep(IUnknown* actor, const char* role, bool registering) {
  if (const long box = LevelBoxOf(role); box >= 0) {
    const HRESULT hr = KeepActorFace(levels_[box], actor, registering);
    if (SUCCEEDED(hr) && registering) ApplyStoredLevel(box);
    return hr;
  }
  if (IsRole(role, "LogMessageGrid")) return KeepActorFace(messages_, actor, registering);
  if (IsRole(role, "ShowAllRadio") || IsRole(role, "ShowSelectedRadio")) {
    const bool selected = IsRole(role, "ShowSelectedRadio");
    auto& radio = selected ? showSelected_ : showAll_;
    const HRESULT hr = KeepActorFace(radio, actor, registering);
    if (SUCCEEDED(hr) && registering) {
      BOOL filtering = TRUE;
      if (preferences_.IsSet()) preferences_->GetBool(kScreen, "filterFunctionalArea", &filtering);
      // Exactly one radio gets state 1. With filtering stored as FALSE, "ShowAllRadio" compares
      // false with false and is set, while "ShowSelectedRadio" compares true with false and is
      // cleared. Without a stored value filtering stays TRUE.
      radio->SetState(selected == (filtering != FALSE) ? 1 : 0);
    }
    return hr;
  }
  if (IsRole(role, "FuncAreaFilterGrid")) {
    const HRESULT hr = KeepActorFace(areas_, actor, registering);
    if (SUCCEEDED(hr) && registering) CheckStoredAreas();
    return hr;
  }
  if (IsRole(role, "LogWindow")) {
    const HRESULT hr = KeepActorFace(window_, actor, registering);
    // The widths come back here only if the tracker registered before the window.
    if (SUCCEEDED(hr) && registering && tracker_.IsSet()) tracker_->RestoreColumnWidths();
    return hr;
  }
  if (IsRole(role, "LoggingBtn")) return KeepActorFace(toggle_, actor, registering);
  if (IsRole(role, kLoggingMenuItem)) return KeepActorFace(menu_, actor, registering);
  if (IsRole(role, "dragger")) return KeepActorFace(dragger_, actor, registering);
  if (IsRole(role, "LogMessagesColumnTracker")) return KeepActorFace(tracker_, actor, registering);
  return S_OK;
}

// The stored category is searched for the box's word, so "warning, error" sets those two boxes and
// clears the others. A missing or empty category clears all four. The receiver is told directly,
// so the filter matches the box whether or not SetState reports a change.
void LogWindowManager::ApplyStoredLevel(size_t box) {
  std::string category;
  if (preferences_.IsSet()) preferences_->GetString(kScreen, "category", &category);
  const BOOL shown = category.find(kLevelBoxes[box].word) != std::string::npos;
  levels_[box]->SetState(shown ? 1 : 0);
  if (receiver_.IsSet()) (receiver_.Get()->*kLevelBoxes[box].show)(shown);
}

void LogWindowManager::CheckStoredAreas() {
  BOOL filtering = TRUE;
  std::string list;
  if (preferences_.IsSet()) {
    preferences_->GetBool(kScreen, "filterFunctionalArea", &filtering);
    // The choice is written under both names: older files carry only one.
    if (FAILED(preferences_->GetString(kScreen, "FuncAreaList", &list))) {
      preferences_->GetString(kScreen, "functionalArea", &list);
    }
  }
  // The listed areas are checked even when filtering is off; the grid is then merely disabled and
  // keeps its choice for later.
  CheckListedAreas(areas_.Get(), list);
  areas_->Enable(filtering);
}

// ---- Showing the viewer

void LogWindowManager::OpenViewerIfMissing() {
  // Without an opener this does nothing, so callers must still test window_ afterwards.
  if (!window_.IsSet() && opener_.IsSet()) opener_->OpenWindow(kWindowLog);
}

// The members are tested after the opening step because the window's controls may register while
// it opens. The result is S_OK even if no window came up.
HRESULT LogWindowManager::ShowLogViewer(BOOL show) {
  OpenViewerIfMissing();
  if (toggle_.IsSet()) toggle_->SetState(show ? 1 : 0);
  if (menu_.IsSet()) menu_->SetMenuItemText(kLoggingMenuItem, show ? "Hide Log Viewer" : "Show Log Viewer");
  if (window_.IsSet()) window_->ShowWindow(show);
  return S_OK;
}

BOOL LogWindowManager::IsLogViewerVisible() { return window_.IsSet() && window_->IsVisible(); }

BOOL LogWindowManager::IsLogViewerTopmost() { return window_.IsSet() && window_->IsTopmostWindow(); }

HRESULT LogWindowManager::AddMessage(ULONG level, const char* area, LONG time, const char* text, const char* job) {
  // The grid takes job before text, the reverse of this method's own order.
  return messages_.IsSet() ? messages_->AddMessage(level, area, time, job, text) : E_FAIL;
}

// Only the button and the menu text are brought up to date; the window itself is not touched here.
HRESULT LogWindowManager::CloseQuery() {
  if (toggle_.IsSet()) toggle_->SetState(0);
  if (menu_.IsSet()) menu_->SetMenuItemText(kLoggingMenuItem, "Show Log Viewer");
  return S_OK;
}

HRESULT LogWindowManager::WindowStateChanged(long state) {
  return dragger_.IsSet() ? dragger_->Show(state != 1) : S_OK;
}

HRESULT LogWindowManager::MenuItemChosen(const char* role) {
  // Opening comes first, so the visibility asked for below is that of an existing window where one
  // could be opened.
  OpenViewerIfMissing();
  if (IsRole(role, kLoggingMenuItem)) return ShowLogViewer(!IsLogViewerVisible());
  return S_OK;
}

// ---- Levels and areas

HRESULT LogWindowManager::StateChanged(long state, const char* role) {
  if (IsRole(role, "LoggingBtn")) return ShowLogViewer(state != 0);
  if (!receiver_.IsSet()) return S_OK;
  if (IsRole(role, "ShowAllRadio") || IsRole(role, "ShowSelectedRadio")) {
    // A radio being switched off, as ChooseRadio does to the other one, must not choose again;
    // only state 1 or another nonzero state does.
    if (state != 0) ChooseRadio(role);
    SaveChoices();
    return S_OK;
  }
  if (const long box = LevelBoxOf(role); box >= 0) {
    const HRESULT hr = (receiver_.Get()->*kLevelBoxes[box].show)(state != 0);
    // The levels are stored only once the receiver has accepted the change, so a refused one is
    // not kept for the next start.
    if (SUCCEEDED(hr)) StoreLevels();
    SaveChoices();
    return hr;
  }
  ApplyAreaSelection();
  SaveChoices();
  return S_OK;
}

void LogWindowManager::SaveChoices() {
  // The shared file is otherwise written only when its last user lets it
  // go, which a host ended with its windows open never reaches.
  if (preferences_.IsSet()) preferences_->Save();
}

// Rebuilds the whole list from the boxes' present states. With the warning and error boxes set it
// writes "warning, error", the form ApplyStoredLevel searches. A box that is not registered counts
// as off.
void LogWindowManager::StoreLevels() {
  if (!preferences_.IsSet()) return;
  std::string category;
  for (size_t box = 0; box < std::size(kLevelBoxes); ++box) {
    if (!levels_[box].IsSet() || levels_[box]->GetState() == 0) continue;
    if (!category.empty()) category += ", ";
    category += kLevelBoxes[box].word;
  }
  preferences_->SetString(kScreen, "category", category.c_str());
}

void LogWindowManager::StoreAreas(const std::string& areas) {
  if (!preferences_.IsSet()) return;
  // Read back at the next start under the second name.
  preferences_->SetString(kScreen, "functionalArea", areas.c_str());
  preferences_->SetString(kScreen, "FuncAreaList", areas.c_str());
}

// Uses receiver_ without a test, so the caller must have made sure it is set, as StateChanged
// does.
void LogWindowManager::ApplyAreaSelection() {
  if (!areas_.IsSet()) return;
  InterfacePtr<ITextObject> text;
  areas_->GetSelectionText(text.Receive());
  const std::string selection = NarrowText(text.Get());
  receiver_->SetFunctionalAreaFilter(selection.c_str());
  StoreAreas(selection);
}

void LogWindowManager::ChooseRadio(const char* role) {
  const bool all = IsRole(role, "ShowAllRadio");
  if (auto& other = all ? showSelected_ : showAll_; other.IsSet()) other->SetState(0);
  if (preferences_.IsSet()) preferences_->SetBool(kScreen, "filterFunctionalArea", all ? FALSE : TRUE);
  if (all) {
    // The stored area list is left as it was, so the selection survives a spell of showing
    // everything.
    receiver_->SetFunctionalAreaFilter("all");
  } else {
    ApplyAreaSelection();
  }
  if (areas_.IsSet()) areas_->Enable(all ? FALSE : TRUE);
}

// ---- Buttons

HRESULT LogWindowManager::ButtonClicked(IUnknown*, const char* role) {
  if (IsRole(role, "Clear")) {
    if (receiver_.IsSet()) receiver_->Clear();
    return S_OK;
  }
  if (IsRole(role, "SaveAs")) return SaveMessages();
  return E_FAIL;
}

// A cancelled or failed choice gives E_FAIL. A failed write is reported to the user in a box and
// still gives S_OK.
HRESULT LogWindowManager::SaveMessages() {
  FileChoice choice;
  choice.classId = &CLSID_SaveFileDialog;
  choice.title = "Select Message File";
  choice.filter = "Text (tab delimited) (*.txt):*.txt:0";
  if (preferences_.IsSet()) {
    preferences_->GetString(kLog, "MessageFile", &choice.initialFile);
    preferences_->GetString(kLog, "MessageDir", &choice.initialFolder);
  }
  std::string path;
  if (ChooseFile(factory_.Get(), choice, &path) != S_OK) return E_FAIL;
  const size_t slash = path.find_last_of('\\');
  // The folder keeps its closing backslash: in "C:\logs\run.txt" the last one is at 7, so split is
  // 8 and the parts are "C:\logs\" and "run.txt". A path without a backslash gives an empty
  // folder.
  const size_t split = slash == std::string::npos ? 0 : slash + 1;
  if (preferences_.IsSet()) {
    preferences_->SetString(kLog, "MessageDir", path.substr(0, split).c_str());
    preferences_->SetString(kLog, "MessageFile", path.substr(split).c_str());
  }
  // The chosen folder and name are saved before the messages are written, so they are remembered
  // even when the write fails.
  SaveChoices();
  if (receiver_.IsSet() && FAILED(receiver_->SaveToFile(path.c_str()))) {
    const std::string message = "The log messages could not be saved to " + path + ".";
    ShowBoxOverWindow(window_.Get(), message.c_str(), "Select Message File", MB_OK | MB_ICONERROR);
  }
  return S_OK;
}
