// The main window manager's first half: its site, the role table, the
// job-control forwarding, the product's window callbacks and what the trays
// and menus ask of it.
#include "mainwindow/MainWindowManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/attributes/AttributeValues.h"
#include "core/com/Result.h"
#include "core/components/SiteLookups.h"
#include "core/text/TextFunctions.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"
#include "core/com/FaceOf.h"
#include "interfaces/WindowGeometry.h"
#include "jobmodel/BagString.h"
#include "jobmodel/TypedPropertyBag.h"
#include "foundation/UrlLauncher.h"
#include "kestrin/AudioMeterFaces.h"
#include "kestrin/ComponentActorFaces.h"
#include "kestrin/LayoutWindowOpening.h"
#include "kestrin/ManagerHostFace.h"
#include "kestrin/MediaActors.h"
#include "kestrin/ProductRegistration.h"
#include "mainwindow/PreferenceSections.h"

namespace {

constexpr char kRegistrationName[] = "MainWindowManager";
// The same string is the group the recent job entries are added under and the name by which that
// group is enabled or disabled, so both uses have to change together.
constexpr char kRecentJobsGroup[] = "RecentJobs";

// Opens the file for reading and closes it again, so a file that exists but may not be read counts
// as missing. The share flags let the probe succeed while another program has the file open for
// writing, as long as that program shares reading.
bool Readable(const std::string& path) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

// Index 0 gives "recentJobFile0". Saving and loading both build their keys here, which keeps them
// matched. The buffer has room for the 13 letters, ten digits at most and the terminator.
std::string RecentJobKey(ULONG index) {
  char key[32];
  std::snprintf(key, sizeof(key), "%s%u", "recentJobFile", static_cast<unsigned>(index));
  return key;
}

}  // namespace

// The actors go first, then the window, the devices, the preferences and the factory. The product
// was never referenced, so its pointer is only cleared; methods that test it then give the answer
// they have for no product.
void MainWindowManager::Shutdown() {
  for (auto& slot : slots_) slot.Release();
  mainWindow_.Release();
  videoDevice_.Release();
  audioDevice_.Release();
  preferences_.Release();
  factory_.Release();
  product_ = nullptr;
}

HRESULT MainWindowManager::SetSite(IUnknown* context) {
  factory_.Release();
  if (context && SUCCEEDED(factory_.QueryFrom(context))) {
    InterfacePtr<IUnknown> product;
    // The manager keeps the product without a reference: only the one the
    // host runs outlives it. Under another product there is none to keep,
    // and the main window's actors find no manager.
    const HRESULT running = FindRunningProduct(factory_.Get(), product);
    // Only this result ends the call here. Any other failure to find a product falls through, and
    // the manager goes on with its preferences but without a product.
    if (running == KSO_E_WRONGSTATE) return running;
    if (SUCCEEDED(running)) {
      InterfacePtr<IKestrinProduct> face;
      HRESULT hr = face.QueryFrom(product.Get());
      if (FAILED(hr)) return hr;
      product_ = face.Get();
      InterfacePtr<IKestrinManagerHost> host;
      hr = host.QueryFrom(product.Get());
      if (FAILED(hr)) return hr;
      hr = host->RegisterManager(static_cast<IKestrinWindowManager*>(this), kRegistrationName);
      if (FAILED(hr)) return hr;
    }
  }
  // Reached with or without a product. A failure to create the handler becomes the result of the
  // whole call, although the product may by then be set and the manager registered with its host.
  preferences_.Release();
  return CreateSiteObject(factory_.Get(), CLSID_PreferencesHandler, preferences_.Receive());
}

// Stores the actor through the interface named by iid, although the slot is typed as IUnknown. The
// answer is S_OK even when the slot ends up empty, so a caller has to look at the slot to learn
// whether the actor was taken.
HRESULT MainWindowManager::Keep(MainWindowRole role, REFIID iid, IUnknown* actor) {
  // A failing query leaves the role empty, as an unregistered one.
  InterfacePtr<IUnknown> kept;
  if (actor) actor->QueryInterface(iid, reinterpret_cast<void**>(kept.Receive()));
  Replace(role, std::move(kept));
  return S_OK;
}

// After the swap the by-value parameter holds the previous occupant, which is released when the
// function returns. Passing an empty pointer is the way to clear a role.
void MainWindowManager::Replace(MainWindowRole role, InterfacePtr<IUnknown> actor) {
  {
    std::lock_guard<std::mutex> lock(slotLock_);
    // ShutdownComplete reads a slot under this same lock from another thread, so it sees either
    // the old actor or the new one, never one in the middle of being exchanged.
    std::swap(slots_[role], actor);
  }
  // The actor let go of here, outside the lock, may take its window with it.
}

// Finds the slot and the interface to ask for in the role table. A role that is not in the table,
// or has no interface there, is ignored with S_OK. The arrival of the main window also triggers
// the one-time setup below.
HRESULT MainWindowManager::RegisterActor(IUnknown* actor, const char* role) {
  const MainWindowRoleEntry* entry = FindMainWindowRole(role);
  if (!entry || !entry->face) return S_OK;
  MainWindowRole slot = entry->role;
  // The first level meter is the input's, any later one the output's.
  if (slot == kInputMeter && slots_[kInputMeter].IsSet()) slot = kOutputMeter;
  Keep(slot, *entry->face, actor);
  if (slot == kMainWindow) {
    if (auto* window = Actor<IKestrinBasicWindowActor>(kMainWindow)) {
      window->SetHideOnClose(FALSE);
      SetTitle(kTitle);
    }
    // Widths are restored when the main window registers, so only trackers already in their slots
    // by then are reached; an empty slot is skipped.
    for (MainWindowRole tracker : {kOutputTrayColumnTracker, kJobTrayColumnTracker}) {
      if (auto* columns = Actor<IKestrinGridColumnTracker>(tracker)) columns->RestoreColumnWidths();
    }
  }
  return S_OK;
}

// The actor passed in is not compared with the one kept: whatever holds the role is let go.
HRESULT MainWindowManager::UnregisterActor(IUnknown*, const char* role) {
  const MainWindowRoleEntry* entry = FindMainWindowRole(role);
  if (!entry) return S_OK;
  // Has to come before the slot is emptied, because SaveRecentJobs does nothing once the menu bar
  // is no longer registered.
  if (entry->role == kMainMenuBar) SaveRecentJobs();
  Replace(entry->role, InterfacePtr<IUnknown>());
  // Both meters register under the one role name, so the first to leave clears both slots. A
  // second call for the same name then finds them empty and changes nothing.
  if (entry->role == kInputMeter) Replace(kOutputMeter, InterfacePtr<IUnknown>());
  return S_OK;
}

// Writes the count and then one key per name. Keys from a longer earlier list are not removed:
// after five names and then three, recentJobFile3 and recentJobFile4 may remain, but the count of
// 3 keeps LoadRecentJobs from reading them.
void MainWindowManager::SaveRecentJobs() {
  if (!preferences_.IsSet() || !Actor<IKestrinMenuActor>(kMainMenuBar)) return;
  const ULONG count = static_cast<ULONG>(recentJobs_.size());
  preferences_->SetInt(kMainSection, "numRecentJobs", static_cast<long>(count));
  for (ULONG i = 0; i < count; ++i) {
    preferences_->SetString(kMainSection, RecentJobKey(i).c_str(), recentJobs_[i].c_str());
  }
}

// Rebuilds the list and its menu entries from the preferences. Names that survive close up: with
// three stored and the second gone, the list holds two, and the next save writes them under
// indexes 0 and 1 with a count of 2.
void MainWindowManager::LoadRecentJobs() {
  long stored = 0;
  if (preferences_.IsSet()) preferences_->GetInt(kMainSection, "numRecentJobs", &stored);
  recentJobs_.clear();
  // The sign is tested before the cast, since a negative stored count would otherwise turn into a
  // huge unsigned limit.
  for (ULONG i = 0; stored > 0 && i < static_cast<ULONG>(stored); ++i) {
    std::string name;
    preferences_->GetString(kMainSection, RecentJobKey(i).c_str(), &name);
    // A job file that has gone is dropped from the list.
    if (name.empty() || !Readable(name)) continue;
    if (auto* menu = Actor<IKestrinMenuActor>(kMainMenuBar)) menu->AddMenuItem(name.c_str(), "menugroup", kRecentJobsGroup);
    recentJobs_.push_back(name);
  }
  // Also runs when nothing was loaded, which leaves the group disabled.
  EnableMenuItem(kRecentJobsGroup, !recentJobs_.empty());
}

// The value starts as TRUE, so a view counts as shown when there is no preferences handler to say
// otherwise.
BOOL MainWindowManager::ReadCheckedPreference(const char* key) {
  BOOL value = TRUE;
  if (preferences_.IsSet()) preferences_->GetBool(kMainSection, key, &value);
  return value;
}

HRESULT MainWindowManager::MainWindowReady() {
  LoadRecentJobs();
  // The window shows the selection from the start, not only from its first
  // change: the product holds no job yet, so nothing is there to save,
  // close, encode or take input for.
  ShowJobs(nullptr, nullptr, -1);
  SetSelection(nullptr, nullptr);
  RefreshEncodeMenuItems();
  RefreshOutputPreviewText();
  RefreshInputPreviewText();
  // For the two video previews the preference key and the menu item have different names, while
  // the audio pair uses one name for both. A rename on one side must not be carried over to the
  // other by mistake.
  inputMonitor_ = ReadCheckedPreference("ShowInputPreview");
  CheckMenuItem("InputVideoPreview", inputMonitor_ != 0);
  outputMonitor_ = ReadCheckedPreference("ShowOutputPreview");
  CheckMenuItem("OutputVideoPreview", outputMonitor_ != 0);
  const BOOL inputAudio = ReadCheckedPreference("ShowInputAudio");
  CheckMenuItem("ShowInputAudio", inputAudio != 0);
  const BOOL outputAudio = ReadCheckedPreference("ShowOutputAudio");
  CheckMenuItem("ShowOutputAudio", outputAudio != 0);
  // The product gets the same values that were just used for the check marks, so the menu and the
  // monitors start in agreement. Without a product only the menu is set.
  if (product_) {
    product_->SetInputMonitor(inputMonitor_);
    product_->SetOutputMonitor(outputMonitor_);
    product_->SetAudioMonitor(inputAudio);
    product_->SetAudioMonitorForPass(outputAudio);
  }
  // Written back so that the file states the defaults it ran with.
  for (const char* key : {"ShowInputAudio", "ShowOutputAudio"}) {
    // Read again through the same default, so a key that was never stored is written as TRUE. Only
    // the two audio keys are written back here, not those of the video previews.
    const BOOL value = ReadCheckedPreference(key);
    if (preferences_.IsSet()) preferences_->SetBool(kMainSection, key, value);
  }
  playerInstalled_ = IsPlayerInstalled() ? 1 : 0;
  return S_OK;
}

HRESULT MainWindowManager::ShutdownComplete() {
  InterlockedExchange(&shutdownComplete_, 1);
  // On the shutdown thread, while the GUI thread may be taking the window
  // down: the actor is held for the call, and its close request goes to
  // the window's own thread.
  InterfacePtr<IKestrinBasicWindowActor> window;
  {
    std::lock_guard<std::mutex> lock(slotLock_);
    window = InterfacePtr<IKestrinBasicWindowActor>(Actor<IKestrinBasicWindowActor>(kMainWindow));
  }
  // The lock is already released at this point. Closing can lead to actors being unregistered, and
  // Replace takes the same non-recursive mutex, so holding it across the call could block the
  // thread that takes the window down.
  return window.IsSet() ? window->CloseWindow() : S_OK;
}

HRESULT MainWindowManager::CloseMainWindow() {
  auto* window = Actor<IKestrinBasicWindowActor>(kMainWindow);
  return window ? window->CloseWindow() : S_OK;
}

// With no main window registered there is nothing to redraw, which counts as success. A window
// that offers no geometry interface is an error.
HRESULT MainWindowManager::RefreshMainWindow() {
  auto* actor = Actor<IKestrinBasicWindowActor>(kMainWindow);
  if (!actor) return S_OK;
  // The whole window redrawn at once, through its own geometry: the actor's
  // slot for it answers the window's visibility.
  InterfacePtr<IWindow> window;
  HRESULT hr = actor->GetWindow(window.Receive());
  if (FAILED(hr)) return hr;
  const auto geometry = FaceOf<IWindowGeometry>(window.Get());
  return geometry.IsSet() ? geometry->RedrawArea(nullptr) : E_FAIL;
}

HRESULT MainWindowManager::VideoCaptureDeviceChanged(IUnknown* device) {
  CaptureDeviceChanged(device, true);
  return S_OK;
}

HRESULT MainWindowManager::AudioCaptureDeviceChanged(IUnknown* device) {
  CaptureDeviceChanged(device, false);
  return S_OK;
}

// One path for both kinds of device; the flag picks the roles, the menu names and the kept
// pointer. The old device's entries are removed first, then the new device is kept, its dialog
// names are added, and last the button and the menu group are enabled or disabled.
void MainWindowManager::CaptureDeviceChanged(IUnknown* device, bool video) {
  const MainWindowRole menuRole = video ? kVideoCaptureSettingsMenu : kAudioCaptureSettingsMenu;
  const MainWindowRole button = video ? kVideoSettingsBtn : kAudioSettingsBtn;
  const char* popup = video ? "VideoCaptureSettings" : "AudioCaptureSettings";
  const char* group = video ? "VidDevice" : "AudDevice";
  InterfacePtr<IUnknown>& kept = video ? videoDevice_ : audioDevice_;
  auto* menu = Actor<IKestrinMenuActor>(menuRole);
  auto* bar = Actor<IKestrinMenuActor>(kMainMenuBar);
  // The settings dialogs of the device kept before leave both menus.
  for (long i = menu ? menu->GetAddedItemCount() : 0; i >= 1; --i) {
    // Counts down from the last entry, so a removal does not shift those still to go: three
    // entries are removed at 2, 1 and 0. The menu bar uses the same indexes, which works because
    // the names are added to both menus in the same order below.
    menu->RemoveMenuItem(static_cast<ULONG>(i - 1), "popupmenu", popup);
    if (bar) bar->RemoveMenuItem(static_cast<ULONG>(i - 1), "menugroup", group);
  }
  kept = InterfacePtr<IUnknown>(device);
  for (const std::string& name : CaptureDialogNames(device)) {
    if (menu) menu->AddMenuItem(name.c_str(), "popupmenu", popup);
    if (bar) bar->AddMenuItem(name.c_str(), "menugroup", group);
  }
  const bool hasItems = menu && menu->GetAddedItemCount() > 0;
  bool busy = false;
  // The state is looked at only when exactly one job is selected. With none or several, busy stays
  // false and the dialogs depend on the device and its entries alone.
  if (device && GetSelectedJobCount() == 1) {
    const LONG state = GetJobState(FirstSelectedIndex());
    busy = state == kJobEncoding || state == kJobState7;
  }
  // Needs a device, at least one entry in its popup menu and no single selected job that is
  // running. A null device therefore disables the settings, whatever the selection is.
  const bool enabled = device && !busy && hasItems;
  EnableButton(button, enabled);
  EnableMenuItem(group, enabled);
}

std::vector<std::string> MainWindowManager::CaptureDialogNames(IUnknown* device) {
  InterfacePtr<ITypedPropertyBag> bag;
  if (device) bag.QueryFrom(device);
  return BagStrings(bag.Get());
}

// The texts are refreshed only when the value really changes. Switching it on clears the capture
// input before that refresh; switching it off does not bring the capture input back.
HRESULT MainWindowManager::SetCaptureDeviceUnavailable(LONG on) {
  const LONG before = deviceUnavailable_;
  deviceUnavailable_ = on;
  if (on) captureInput_ = 0;
  if (on != before) {
    RefreshInputPreviewText();
    RefreshOutputPreviewText();
  }
  return S_OK;
}

// --- job control, forwarded one to one --------------------------------------

HRESULT MainWindowManager::StartJob(LONG index) {
  // The caller gets S_OK whatever the product answers, and also when there is no product. The
  // three methods after this one do the same, so their result says nothing about whether the job
  // changed.
  if (product_) product_->StartEncoding(index);
  return S_OK;
}

HRESULT MainWindowManager::StopJob(LONG index) {
  if (product_) product_->StopJob(index);
  return S_OK;
}

HRESULT MainWindowManager::QueueJob(LONG index) {
  if (product_) product_->QueueJob(index);
  return S_OK;
}

HRESULT MainWindowManager::DequeueJob(LONG index) {
  if (product_) product_->DequeueJob(index);
  return S_OK;
}

// Without a product the index is left unwritten, so it may be read only after a success, as
// SelectedJobIsEncoding does.
HRESULT MainWindowManager::GetEncodingJob(LONG* index) {
  return product_ ? product_->GetEncodingJobIndex(index) : E_FAIL;
}

LONG MainWindowManager::GetJobState(LONG index) { return product_ ? product_->GetJobState(index) : 0; }
LONG MainWindowManager::IsRequestPending(LONG index) { return product_ ? product_->GetStartRequested(index) : 0; }

LONG MainWindowManager::GetJobRowCount() {
  auto* tray = Actor<IKestrinJobTrayActor>(kJobTray);
  return tray ? tray->GetRowCount() : 0;
}

LONG MainWindowManager::GetSelectedJobCount() { return product_ ? product_->GetSelectedJobCount() : 0; }

// On entry the count is the room in the array, on success the number of indexes written. Without a
// product it is set to 0 along with the failure.
HRESULT MainWindowManager::GetSelectedJobs(LONG* indices, LONG* count) {
  if (!product_) {
    if (count) *count = 0;
    return E_FAIL;
  }
  return product_->GetSelectedJobs(indices, count);
}

// Asks for the number of selected jobs, sizes the array by it and then cuts it to what the product
// reported. Any failure gives an empty list. Without a product the number is 0, so the list is
// empty then too.
std::vector<LONG> MainWindowManager::SelectedIndexes() {
  // Clamped at 0 because a negative number cast to size_t would ask for an enormous vector.
  std::vector<LONG> indexes(static_cast<size_t>(std::max<LONG>(GetSelectedJobCount(), 0)));
  LONG count = static_cast<LONG>(indexes.size());
  if (indexes.empty() || FAILED(GetSelectedJobs(indexes.data(), &count))) return {};
  indexes.resize(static_cast<size_t>(count));
  return indexes;
}

LONG MainWindowManager::FirstSelectedIndex() {
  // The product writes the first selected job last.
  const std::vector<LONG> indexes = SelectedIndexes();
  // With jobs 2 and 5 selected and 2 the first, the product writes 5, 2 and the last element gives
  // 2. An empty selection gives -1, which callers hand on as a job index.
  return indexes.empty() ? -1 : indexes.back();
}

bool MainWindowManager::SelectedJobIsEncoding() {
  LONG encoding = -1;
  if (FAILED(GetEncodingJob(&encoding))) return false;
  for (LONG index : SelectedIndexes()) {
    if (index == encoding) return true;
  }
  return false;
}

// --- the output tray and its menu ---------------------------------------------

HRESULT MainWindowManager::EditOutput(LONG x, LONG y) {
  LONG row = -1;
  return OutputRowAtPoint(x, y, &row) ? ActivateOutput(row) : E_FAIL;
}

HRESULT MainWindowManager::RemoveOutput(LONG x, LONG y) {
  LONG row = -1;
  if (!OutputRowAtPoint(x, y, &row) || !product_) return E_FAIL;
  return product_->RemoveDestination(row);
}
HRESULT MainWindowManager::AddServerOutput() { return product_ ? product_->ShowServerDestination(0) : E_FAIL; }

// The row is meaningful only when the answer is 1. No registered tray and no row at the point both
// give 0.
LONG MainWindowManager::OutputRowAtPoint(LONG x, LONG y, LONG* row) {
  auto* tray = Actor<IKestrinOutputTrayActor>(kOutputTray);
  return tray && SUCCEEDED(tray->RowAtPoint(x, y, row)) ? 1 : 0;
}

LONG MainWindowManager::IsEncodingSelected() { return SelectedJobIsEncoding() ? 1 : 0; }
LONG MainWindowManager::SeveralJobsSelected() { return GetSelectedJobCount() > 1 ? 1 : 0; }

// Looks the output up in the first selected job and tells whether its plugin type is one of the
// three server types. Anything that cannot be looked up, from a negative index to an output
// without a type, counts as no server.
LONG MainWindowManager::IsServerDestination(LONG index) {
  JobRecord* job = nullptr;
  // The order of the tests matters: each one guards the next, the product before it is called, the
  // record before its outputs are counted, and the count before an element is touched.
  if (index < 0 || !product_ || FAILED(product_->GetJobRecord(FirstSelectedIndex(), &job)) || !job ||
      static_cast<size_t>(index) >= job->outputs.size() || !job->outputs[index].IsSet()) {
    return 0;
  }
  const char* type = nullptr;
  if (FAILED(job->outputs[index]->GetString("pluginType", &type)) || !type) return 0;
  for (const char* server : {"k4PushServer", "pushServer", "pullServer"}) {
    // Compares the whole name without regard to case: "PULLSERVER" matches, a longer name that
    // merely begins with "pullServer" does not.
    if (_stricmp(type, server) == 0) return 1;
  }
  return 0;
}

// Tells the product of the new choice and then sets the two output buttons. The product is told of
// a negative index as well, which means no output is chosen and disables both buttons.
HRESULT MainWindowManager::SelectedOutputChanged(LONG index) {
  if (product_) product_->SelectDestination(index);
  bool busy = false;
  bool server = false;
  if (GetSelectedJobCount() == 1) {
    const LONG state = GetJobState(FirstSelectedIndex());
    busy = state == kJobEncoding || state == kJobState7;
    server = IsServerDestination(index) != 0;
  }
  if (index < 0) {
    EnableButton(kEditOutputBtn, false);
    EnableButton(kRemoveOutputBtn, false);
    return S_OK;
  }
  // A server destination stays editable while its job runs, but cannot be removed. For one
  // encoding job with a pullServer output chosen, busy and server are both true, so editing is on
  // and removing is off.
  EnableButton(kEditOutputBtn, !busy || server);
  EnableButton(kRemoveOutputBtn, !busy);
  return S_OK;
}

// A job that may be edited opens any of its outputs with 0 as the last argument. One that may not
// opens only its server destinations, with 1 instead; other outputs are refused.
HRESULT MainWindowManager::ActivateOutput(LONG index) {
  if (!product_) return E_FAIL;
  const LONG editable = product_->CanEditSelectedJob();
  if (!editable && !IsServerDestination(index)) return E_FAIL;
  return product_->EditDestination(index, editable ? 0 : 1);
}

HRESULT MainWindowManager::RemoveOutput(LONG index) {
  const LONG state = GetJobState(FirstSelectedIndex());
  if (state == kJobQueued || state == kJobEncoding || state == kJobState7) return E_FAIL;
  return product_ ? product_->RemoveDestination(index) : E_FAIL;
}

HRESULT MainWindowManager::EnableCommand(const char* name, LONG enabled) {
  EnableMenuItem(name, enabled != 0);
  return S_OK;
}

// --- the job tray and its menu -------------------------------------------------

HRESULT MainWindowManager::ActivateRow(LONG) { return product_ ? product_->EditOutput(0) : E_FAIL; }

// All or nothing: one queued or running job among the indexes refuses the whole call before
// anything is removed. A null array is accepted only with a count of 0.
HRESULT MainWindowManager::DeleteJobs(LONG count, const LONG* indices) {
  if (!product_ || count < 0 || (count > 0 && !indices)) return E_FAIL;
  for (LONG i = 0; i < count; ++i) {
    const LONG state = product_->GetJobState(indices[i]);
    if (state == kJobQueued || state == kJobEncoding || state == kJobState7) return E_FAIL;
  }
  // The records are gone once the product removed them: take them first,
  // but forget their messages only after the removal went through (the
  // user may cancel the save question).
  std::vector<JobRecord*> removed;
  for (LONG i = 0; i < count; ++i) {
    JobRecord* job = nullptr;
    // An index that yields no record is left out of the list of messages to forget, but is still
    // passed to RemoveJobs below.
    if (SUCCEEDED(product_->GetJobRecord(indices[i], &job)) && job) removed.push_back(job);
  }
  const HRESULT hr = product_->RemoveJobs(count, indices, 1, 1);
  if (SUCCEEDED(hr)) {
    // The pointers serve only as keys here and must not be followed, since the records are gone.
    // An entry left behind could be taken for that of a later record created at the same address.
    for (JobRecord* job : removed) messages_.erase(job);
  }
  return hr;
}

HRESULT MainWindowManager::NewDefaultJob() {
  if (!product_) return E_FAIL;
  const HRESULT hr = product_->CreateDefaultJob(1);
  // The tray takes the focus even when no job could be created; the product's result is still what
  // the caller gets.
  if (auto* tray = Actor<IKestrinJobTrayActor>(kJobTray)) tray->TakeFocus(1);
  return hr;
}

HRESULT MainWindowManager::SetSelectedJobs(const LONG* indices, LONG count) {
  if (product_) product_->SelectJobs(indices, count, 1);
  // With a file or a capture input active, the preview texts are left as they are when the
  // selection changes.
  if (!fileInput_ && !captureInput_) {
    RefreshInputPreviewText();
    RefreshOutputPreviewText();
  }
  return S_OK;
}

HRESULT MainWindowManager::SetCommandLabel(const char* name, const char* text) {
  auto* bar = Actor<IKestrinMenuActor>(kMainMenuBar);
  return bar ? bar->SetMenuItemText(name, text) : S_OK;
}

HRESULT MainWindowManager::ShowJobClipInfoAtPoint(LONG, LONG) { return product_ ? product_->ShowJobSettings() : E_FAIL; }

// Ignores the point and works on the selection. The product needs no test of its own in the loop:
// without one SelectedIndexes is empty and the body never runs. The same holds for StopJob and
// DuplicateJob below.
HRESULT MainWindowManager::EncodeJob(LONG, LONG) {
  // From the last selected job to the first.
  for (LONG index : SelectedIndexes()) product_->StartEncoding(index);
  return S_OK;
}

HRESULT MainWindowManager::StopJob(LONG, LONG) {
  for (LONG index : SelectedIndexes()) product_->StopJob(index);
  return S_OK;
}

// The indexes are collected once, before the first copy is made, so a copy that becomes selected
// on the way is not duplicated in its turn.
HRESULT MainWindowManager::DuplicateJob(LONG, LONG) {
  for (LONG index : SelectedIndexes()) product_->DuplicateJob(index);
  return S_OK;
}

LONG MainWindowManager::JobRowAtPoint(LONG x, LONG y, LONG* row) {
  auto* tray = Actor<IKestrinJobTrayActor>(kJobTray);
  return tray && SUCCEEDED(tray->RowAtPoint(x, y, row)) ? 1 : 0;
}

LONG MainWindowManager::IsEncoding() { return product_ ? product_->IsEncoding() : 0; }
LONG MainWindowManager::HasQueuedWork() { return product_ ? product_->IsQueueBusy() : 0; }

// --- previews and meters ----------------------------------------------------

BOOL MainWindowManager::IsAudioInputShown() { return product_ ? product_->ForwardAudioVisualization0() : 0; }
BOOL MainWindowManager::IsAudioOutputShown() { return product_ ? product_->ForwardAudioVisualization1() : 0; }

// Sets the check mark itself and leaves the rest to MenuItemToggled under the same item name,
// whose result is returned.
HRESULT MainWindowManager::ShowAudioInput(long show) {
  CheckMenuItem("ShowInputAudio", show != 0);
  return MenuItemToggled("ShowInputAudio", show);
}

HRESULT MainWindowManager::ShowAudioOutput(long show) {
  CheckMenuItem("ShowOutputAudio", show != 0);
  return MenuItemToggled("ShowOutputAudio", show);
}

// The member is set first, so the toggle handling and the text refresh both run with the new
// value. The refresh comes last and does not affect the result returned.
HRESULT MainWindowManager::ShowVideoInput(long show) {
  inputMonitor_ = show;
  CheckMenuItem("InputVideoPreview", show != 0);
  const HRESULT hr = MenuItemToggled("InputVideoPreview", show);
  RefreshInputPreviewText();
  return hr;
}

HRESULT MainWindowManager::ShowVideoOutput(long show) {
  outputMonitor_ = show;
  CheckMenuItem("OutputVideoPreview", show != 0);
  const HRESULT hr = MenuItemToggled("OutputVideoPreview", show);
  RefreshOutputPreviewText();
  return hr;
}

HRESULT MainWindowManager::LayoutChanged() {
  // Each pane tells its own rectangle in the window, as a position and a
  // size; a tray tells the point its popups open at, below its grid.
  POINT at{};
  SIZE size{};
  // Reads the position and size by reference, so it may be called only right after a query has
  // filled them. Every use below sits behind such a success test.
  const auto trayRegion = [&](MainWindowRole menu) {
    // The tray reports a point below its grid; taking the drop off again moves the region back up
    // to where the grid's own area starts to count.
    SetMenuRegion(menu, POINT{at.x, at.y - kTrayPopupDrop}, size);
  };
  if (auto* tray = Actor<IKestrinOutputTrayActor>(kOutputTray); tray && SUCCEEDED(tray->GetPopupPoint(&at, &size))) {
    trayRegion(kOutputContextMenu);
  }
  if (auto* tray = Actor<IKestrinJobTrayActor>(kJobTray); tray && SUCCEEDED(tray->GetPopupPoint(&at, &size))) {
    trayRegion(kJobContextMenu);
  }
  const std::pair<MainWindowRole, MainWindowRole> meters[] = {{kAudioInputContextMenuResizer, kInputMeter},
                                                              {kAudioOutputContextMenuResizer, kOutputMeter}};
  for (const auto& [menu, meter] : meters) {
    // A meter that is not registered, or cannot tell its area, leaves its menu with the region it
    // had before.
    if (auto* actor = Actor<IKestrinAudioLevelActor>(meter); actor && SUCCEEDED(actor->GetMeterArea(&at, &size))) {
      SetMenuRegion(menu, at, size);
    }
  }
  if (product_) {
    if (SUCCEEDED(product_->GetInputPreviewRectangle(&at, &size))) SetMenuRegion(kVideoInputContextMenuResizer, at, size);
    if (SUCCEEDED(product_->GetOutputPreviewRectangle(&at, &size))) {
      SetMenuRegion(kVideoOutputContextMenuResizer, at, size);
    }
  }
  RefreshInputPreviewText();
  RefreshOutputPreviewText();
  return S_OK;
}

// Turns a position and a size into the edges the resizer wants: a position of 10, 20 with a size
// of 300 by 120 becomes 10, 20, 310, 140.
void MainWindowManager::SetMenuRegion(MainWindowRole menu, POINT at, SIZE size) {
  if (auto* resizer = Actor<IKestrinResizingMenuActor>(menu)) {
    resizer->SetRegion(at.x, at.y, at.x + size.cx, at.y + size.cy);
  }
}

HRESULT MainWindowManager::GetJobFactory(IKVJobFactory** factory) {
  return product_ ? product_->GetJobFactory(factory) : E_FAIL;
}

// --- controls through their actors ----------------------------------------------

void MainWindowManager::EnableButton(MainWindowRole role, bool enabled) {
  // The actor is looked up at each call, and an empty role makes the call do nothing. That lets
  // callers set controls without knowing whether their window part is registered.
  if (auto* button = Actor<IKestrinButtonActor>(role)) button->Enable(enabled ? 1 : 0);
}

void MainWindowManager::EnableMenuItem(const char* name, bool enabled) {
  if (auto* bar = Actor<IKestrinMenuActor>(kMainMenuBar)) bar->EnableMenuItems(enabled ? 1 : 0, 1, name);
}

void MainWindowManager::CheckMenuItem(const char* name, bool checked) {
  if (auto* bar = Actor<IKestrinMenuActor>(kMainMenuBar)) bar->CheckMenuItems(checked ? 1 : 0, 1, name);
}

void MainWindowManager::SetStaticText(MainWindowRole role, const char* text) {
  auto* label = Actor<IKestrinStaticTextActor>(role);
  InterfacePtr<ITextObject> value;
  // If the text object cannot be created, the label keeps what it showed before.
  if (label && SUCCEEDED(CreateTextFromString(text, value.Receive()))) label->SetText(value.Get());
}

void MainWindowManager::SetEditText(MainWindowRole role, const char* text) {
  auto* field = Actor<IKestrinEditTextActor>(role);
  InterfacePtr<ITextObject> value;
  // Leaves before the change reports are switched off, so no early return can strand the field in
  // its quiet state.
  if (!field || FAILED(CreateTextFromString(text, value.Receive()))) return;
  // The manager's own change reports stay quiet while it writes.
  field->ProgramChange(0);
  field->SetText(value.Get());
  field->ProgramChange(1);
}

void MainWindowManager::EnableEdit(MainWindowRole role, bool enabled) {
  if (auto* field = Actor<IKestrinEditTextActor>(role)) field->Enable(enabled ? 1 : 0);
}

void MainWindowManager::LockEdit(MainWindowRole role, bool locked) {
  if (auto* field = Actor<IKestrinEditTextActor>(role)) field->SetReadOnly(locked ? TRUE : FALSE);
}

void MainWindowManager::SetToggle(MainWindowRole role, bool on) {
  auto* toggle = Actor<IKestrinToggleActor>(role);
  if (!toggle) return;
  // The control reports the change back; the manager's own write is no command.
  const bool wasUpdating = updating_;
  updating_ = true;
  toggle->SetState(on ? 1 : 0);
  // Puts back the earlier value instead of false, so a toggle written in the middle of a larger
  // update does not end that update's protection too soon.
  updating_ = wasUpdating;
}

void MainWindowManager::EnableToggle(MainWindowRole role, bool enabled) {
  if (auto* toggle = Actor<IKestrinToggleActor>(role)) toggle->SetEnabled(enabled ? 1 : 0);
}

// Needs the main window, its layout element and its container face; if one is missing it fails
// before anything is created. The main window's container is passed on as the owner.
HRESULT MainWindowManager::OpenOwnedWindow(const char* layoutName) {
  // The layout comes from the main window's own document.
  InterfacePtr<IKSOXmlElement> element;
  InterfacePtr<IComponentContainer> owner;
  if (!mainWindow_.IsSet() || FAILED(GetComponentElement(mainWindow_.Get(), element.Receive())) ||
      FAILED(owner.QueryFrom(mainWindow_.Get()))) {
    return E_FAIL;
  }
  // This reference is dropped on return, so the new window stays alive only through what else
  // holds it.
  InterfacePtr<IUnknown> window;
  return CreateLayoutWindowEx(factory_.Get(), element.Get(), nullptr, layoutName, nullptr, 0, false, window.Receive(),
                              WindowKind::Window, owner.Get());
}

void MainWindowManager::SelectDevice(MainWindowRole role, const std::string& device) {
  auto* list = Actor<IKestrinCaptureDeviceList>(role);
  InterfacePtr<ITextObject> text;
  if (!list) return;
  // An empty or unknown name selects "None".
  if (!device.empty()) CreateTextFromString(device.c_str(), text.Receive());
  // The text is still null for an empty name or when it could not be created, and the list is
  // called in that case too.
  list->SelectDevice(text.Get());
}

void MainWindowManager::EnableDeviceList(MainWindowRole role, bool enabled) {
  if (auto* list = Actor<IKestrinCaptureDeviceList>(role)) list->Enable(enabled ? 1 : 0);
}

// No list, a failed query and no chosen device all give an empty string. Handing that back to
// SelectDevice selects "None", so a choice can be read and restored without a special case.
std::string MainWindowManager::ChosenDevice(MainWindowRole role) {
  auto* list = Actor<IKestrinCaptureDeviceList>(role);
  InterfacePtr<ITextObject> text;
  if (!list || FAILED(list->GetSelectedDevice(text.Receive())) || !text.IsSet()) return {};
  return NarrowText(text.Get());
}

void MainWindowManager::EnableStatic(MainWindowRole role, bool enabled) {
  if (auto* label = Actor<IKestrinStaticTextActor>(role)) label->SetEnabled(enabled ? 1 : 0);
}

// The picture and the text are set independently, so a missing image actor does not keep the
// message from showing.
void MainWindowManager::ShowStatus(const char* image, const char* text) {
  if (auto* picture = Actor<IKestrinStaticImageActor>(kNotifyImage)) picture->SetImageByName(image);
  SetStaticText(kNotifyText, text);
}

// Does nothing until the main window is registered, and the title is not remembered for later;
// RegisterActor sets the initial one once the window has arrived.
void MainWindowManager::SetTitle(const std::string& title) {
  auto* window = Actor<IKestrinBasicWindowActor>(kMainWindow);
  InterfacePtr<ITextObject> text;
  if (window && SUCCEEDED(CreateTextFromString(title.c_str(), text.Receive()))) window->SetTitle(text.Get());
}
