// The main window manager's second half: the jobs, the selected job's input
// controls, outputs, messages, audiences, preview texts and recent jobs.
#include <cstdio>
#include <cstring>

#include "core/attributes/XmlElementBuilding.h"
#include "core/text/TextFunctions.h"
#include "foundation/EncodingSettings.h"
#include "jobmodel/BagString.h"
#include "jobmodel/TimeValueFace.h"
#include "kestrin/ComponentActorFaces.h"
#include "kestrin/MediaActors.h"
#include "mainwindow/DisplayTexts.h"
#include "mainwindow/MainWindowManager.h"

namespace {

constexpr char kBlank[] = " ";
constexpr char kLogo[] = "ctlogoi";
constexpr char kAudioOnlyImage[] = "activeaudioonly";
constexpr char kEmptyDuration[] = "00";

// The product's encode-state kinds.
enum EncodeStateKind : LONG { kEncoding = 0, kAnalysing = 1, kDone = 2, kOther = 3 };
// Preview kinds.
enum PreviewKind : LONG { kNothing = 0, kVideo = 1, kAudioOnly = 2 };

// Queued and paused jobs do not count as busy; SetSelection adds the queued state itself where it
// matters.
bool IsBusy(LONG state) { return state == kJobEncoding || state == kJobState7; }

std::string TwoDigits(LONGLONG value) {
  char text[24];
  // Two digits are a minimum, not a limit: 7 gives "07" and 125 hours give "125".
  std::snprintf(text, sizeof(text), "%.2u", static_cast<unsigned>(value));
  return text;
}

// The name a capture setting resolves to; empty when none.
std::string DeviceName(const std::string& setting, int media, IKVJobFactory* factory) {
  std::vector<std::string> devices;
  // A failed lookup and an empty device list both give an empty name, which the callers take as no
  // device chosen.
  if (FAILED(GetCaptureDevices(setting.c_str(), media, factory, devices)) || devices.empty()) return {};
  return devices.back();
}

}  // namespace

JobRecord* MainWindowManager::SelectedJobRecord() {
  JobRecord* job = nullptr;
  // The product and the record may both be missing, for instance with nothing selected, so callers
  // must test for null.
  if (!product_ || FAILED(product_->GetJobRecord(FirstSelectedIndex(), &job))) return nullptr;
  return job;
}

HRESULT MainWindowManager::RefreshEncodeMenuItems() {
  LONG encode = 0;
  LONG stop = 0;
  HRESULT hr = S_OK;
  // The controls actor works out both answers and sets its own buttons; the menu items then follow
  // them. Without that actor both stay 0 and the items are disabled.
  if (auto* controls = Actor<IKestrinEncodeControls>(kEncodeControls)) hr = controls->Refresh(&encode, &stop);
  if (GetSelectedJobCount() == 0) encode = stop = 0;
  EnableMenuItem("StartEncoding", encode != 0);
  EnableMenuItem("StopEncoding", stop != 0);
  return hr;
}

// Passes the outputs to the tray, then sets the edit, remove and play commands from the tray's
// selection. The tray is filled first because the selection and row count read below must belong
// to the new list.
HRESULT MainWindowManager::SetOutputs(ITypedPropertyBag* const* first, ITypedPropertyBag* const* last,
                                      const JobOutputState* firstState, const JobOutputState*) {
  auto* tray = Actor<IKestrinOutputTrayActor>(kOutputTray);
  if (tray) tray->SetOutputs(first, last, firstState);
  const LONG selected = GetSelectedJobCount();
  if (first == last) {
    EnableButton(kEditOutputBtn, false);
    EnableButton(kRemoveOutputBtn, false);
  } else if (selected == 1) {
    // During a run nothing may be removed, and Edit stays available for a single selected server
    // output. With several jobs selected neither button is changed here.
    if (SelectedJobIsEncoding()) {
      LONG output = -1;
      EnableButton(kRemoveOutputBtn, false);
      EnableButton(kEditOutputBtn,
                   tray && SUCCEEDED(tray->GetSelectedOutput(&output)) && IsServerDestination(output) != 0);
    } else {
      EnableButton(kEditOutputBtn, true);
      EnableButton(kRemoveOutputBtn, true);
    }
  }
  EnableMenuItem("SaveAsDefaultSettings", selected == 1);

  if (!tray || tray->GetRowCount() == 0) {
    EnablePlayClip(false);
    return S_OK;
  }
  LONG output = -1;
  const HRESULT hr = tray->GetSelectedOutput(&output);
  if (FAILED(hr)) return hr;
  // The tray's index is checked against the range passed in, since it comes from the grid and not
  // from this list.
  if (output >= 0 && output < last - first) ApplyPlayRule(first[output], firstState ? firstState + output : nullptr);
  return S_OK;
}

void MainWindowManager::ApplyPlayRule(ITypedPropertyBag* output, const JobOutputState* state) {
  // Only a finished file can be played.
  EnablePlayClip(BagString(output, "pluginType") == "fileDestination" && state && state->state == 7);
}

// Selects the row in the tray and brings the play command in line with that output. An index of
// -1, a missing tray or an empty one turns playing off.
HRESULT MainWindowManager::SelectOutput(LONG index) {
  auto* tray = Actor<IKestrinOutputTrayActor>(kOutputTray);
  if (tray) tray->SelectOutput(index);
  if (!tray || tray->GetRowCount() == 0 || index == -1) {
    EnablePlayClip(false);
    return S_OK;
  }
  JobRecord* job = SelectedJobRecord();
  if (!job || index < 0 || static_cast<size_t>(index) >= job->outputs.size()) return S_OK;
  ApplyPlayRule(job->outputs[index].Get(),
                static_cast<size_t>(index) < job->outputStates.size() ? &job->outputStates[index] : nullptr);
  return S_OK;
}

// Disabling always goes through; it is enabling that needs the installed player.
void MainWindowManager::EnablePlayClip(bool enabled) {
  // Without the player the command stays as it is.
  if (enabled && !playerInstalled_) return;
  EnableMenuItem("PlayClipWithPlayer", enabled);
  EnableButton(kPlayWithTaviPlayer, enabled);
}

HRESULT MainWindowManager::OutputTrayNotify(LONG value) {
  auto* tray = Actor<IKestrinOutputTrayActor>(kOutputTray);
  return tray ? tray->Notify(value) : S_OK;
}

HRESULT MainWindowManager::SetJobList(JobRecord* const* first, JobRecord* const* last) {
  auto* tray = Actor<IKestrinJobTrayActor>(kJobTray);
  return tray ? tray->SetJobs(first, last) : S_OK;
}

// Sets the file and job menu items for the current selection. Saving needs at least one job, and
// closing also needs the selection not to be encoding.
void MainWindowManager::UpdateJobMenuItems() {
  if (!Actor<IKestrinMenuActor>(kMainMenuBar)) return;
  const LONG selected = GetSelectedJobCount();
  if (selected == 0) {
    for (const char* item : {"CloseJob", "SaveJob", "SaveAsJob"}) EnableMenuItem(item, false);
    // The add commands stay available with no job selected.
    for (const char* item : {"AddInputFile", "AddOutFile", "AddServer"}) EnableMenuItem(item, true);
    return;
  }
  const std::vector<LONG> indexes = SelectedIndexes();
  // A count above one without any indexes gives nothing to judge the encode state by, so just the
  // save commands are enabled and the rest keep their state.
  if (selected > 1 && indexes.empty()) {
    EnableMenuItem("SaveAsJob", true);
    EnableMenuItem("SaveJob", true);
    return;
  }
  const bool encoding = SelectedJobIsEncoding();
  if (selected == 1) {
    // Adding an input or output is settled for a single job; a larger selection leaves these items
    // as they were.
    for (const char* item : {"AddInputFile", "AddOutFile", "AddServer"}) EnableMenuItem(item, !encoding);
  }
  EnableMenuItem("Delete", !encoding);
  EnableMenuItem("CloseJob", !encoding);
  EnableMenuItem("SaveAsJob", true);
  EnableMenuItem("SaveJob", true);
}

// Refreshes the job tray, the title, the output buttons and the input controls. The index names
// the job that changed, and -1 stands for a refresh not tied to one job.
HRESULT MainWindowManager::ShowJobs(JobRecord* const* first, JobRecord* const* last, LONG index) {
  if (auto* tray = Actor<IKestrinJobTrayActor>(kJobTray)) tray->SetJobs(first, last);
  const LONG selected = GetSelectedJobCount();
  const LONG selectedIndex = selected == 1 ? FirstSelectedIndex() : -1;
  // The selected index is checked against the list passed in, so job is null when it lies outside,
  // and the code below treats that as a job without input.
  JobRecord* job = selectedIndex >= 0 && selectedIndex < last - first ? first[selectedIndex] : nullptr;
  const bool busy = job && IsBusy(job->state);

  std::string title = kTitle;
  if (selected == 1) {
    title += " - " + (job ? JobName(*job) : std::string());
  } else if (selected > 1) {
    title += " - Multiple jobs selected";
  }
  SetTitle(title);
  UpdateJobMenuItems();

  if (selected == 1) {
    LONG output = -1;
    auto* tray = Actor<IKestrinOutputTrayActor>(kOutputTray);
    const bool single = tray && SUCCEEDED(tray->GetSelectedOutput(&output));
    if (single && !busy) {
      EnableButton(kRemoveOutputBtn, true);
      EnableButton(kEditOutputBtn, true);
    } else {
      // Edit is left alone here, because during a run SetOutputs may have enabled it for a server
      // output.
      EnableButton(kRemoveOutputBtn, false);
    }
    EnableButton(kAddFileOutputBtn, !busy);
    EnableButton(kAddServerOutputBtn, !busy);
  } else {
    // With no selection adding is allowed, with several jobs it is not; editing and removing need
    // exactly one job.
    EnableButton(kAddFileOutputBtn, selected == 0);
    EnableButton(kAddServerOutputBtn, selected == 0);
    EnableButton(kEditOutputBtn, false);
    EnableButton(kRemoveOutputBtn, false);
  }

  if (selected == 1) {
    // Another job's change leaves the input controls as they are.
    if (index != selectedIndex && index != -1) return S_OK;
    if (job && !job->inputs.empty() && job->inputs.front().IsSet()) {
      ShowSelectedInput(job, busy);
    } else {
      ShowNoInput(selected);
    }
    return S_OK;
  }
  ShowNoInput(selected);
  return S_OK;
}

// Expects a job whose first input is set, which ShowJobs checks. An input that is neither a file
// nor a capture leaves the controls as they are.
void MainWindowManager::ShowSelectedInput(JobRecord* job, bool busy) {
  EnableMenuItem("AddInputFile", !busy);
  ITypedPropertyBag* input = job->inputs.front().Get();
  const std::string type = BagString(input, "pluginType");
  if (type == "avFileInput") {
    ShowFileInput(input, busy);
  } else if (type == "captureInput") {
    ShowCaptureInput(input, busy);
  }
}

void MainWindowManager::ShowFileInput(ITypedPropertyBag* input, bool busy) {
  const std::string file = BagString(input, "filename");
  std::string shown;
  if (auto* field = Actor<IKestrinEditTextActor>(kInputFileEdit)) {
    InterfacePtr<ITextObject> text;
    // A field that is missing or cannot be read counts as empty, so any named file is then written
    // to it.
    if (SUCCEEDED(field->GetText(text.Receive())) && text.IsSet()) shown = NarrowText(text.Get());
  }
  // The text is replaced when it differs from the job's file, so an unchanged field is not
  // rewritten on each refresh.
  if (shown != file) {
    SetEditText(kInputFileEdit, file.c_str());
    SetFileInputShown(file.empty() ? 0 : 1);
  }
  // A busy job has its path field locked as well as disabled, so the file cannot be changed during
  // the run.
  LockEdit(kInputFileEdit, busy);
  EnableEdit(kInputFileEdit, !busy);
  EnableButton(kInputFileBrowse, !busy);
  SetToggle(kFileRadio, true);
  SetToggle(kDeviceRadio, false);
  EnableToggle(kFileRadio, !busy);
  EnableToggle(kDeviceRadio, !busy);
  // A file input has no capture devices, so both lists are disabled and emptied, and the duration
  // controls below go back to "00".
  for (MainWindowRole list : {kVideoCaptureDropList, kAudioCaptureDropList}) {
    EnableDeviceList(list, false);
    SelectDevice(list, {});
  }
  EnableStatic(kVideoDeviceLabel, false);
  EnableStatic(kAudioDeviceLabel, false);
  EnableToggle(kDurationCheck, false);
  SetToggle(kDurationCheck, false);
  EnableButton(kAudioSettingsBtn, false);
  EnableButton(kVideoSettingsBtn, false);
  for (MainWindowRole field : {kDurationHourEdit, kDurationMinEdit, kDurationSecondEdit}) {
    EnableEdit(field, false);
    SetEditText(field, kEmptyDuration);
  }
}

// Shows a capture input from the bag that holds usable settings. With the status "Okay" that is
// the input itself; after a failed start or while hibernating it is the nested bag of what the
// user asked for, so the chosen devices stay visible although they are not running.
void MainWindowManager::ShowCaptureInput(ITypedPropertyBag* input, bool busy) {
  const std::string status = BagString(input, "Status");
  // Holds the nested bag for the whole method, because source is a plain pointer into it and would
  // dangle if this were released earlier.
  InterfacePtr<ITypedPropertyBag> asked;
  ITypedPropertyBag* source = nullptr;
  if (status == "Okay") {
    source = input;
    SetCaptureInputShown(1);
  } else {
    if (status == "initializationFailed" || status == "Hibernating") {
      InterfacePtr<IUnknown> nested;
      if (SUCCEEDED(input->GetObject("userSpecifiedPropBag", nested.Receive())) && nested.IsSet()) {
        asked.QueryFrom(nested.Get());
      }
      source = asked.Get();
    }
    // A capture that is not running no longer counts as a shown capture input for the preview
    // texts.
    captureInput_ = 0;
  }
  const std::string videoId = BagString(source, "videoDeviceID");
  const std::string audioId = BagString(source, "audioDeviceID");

  InterfacePtr<IKVJobFactory> factory;
  GetJobFactory(factory.Receive());
  std::string videoName;
  std::string audioName;
  // Without the factory the device ids cannot be resolved; both names stay empty, which also keeps
  // the settings buttons off.
  if (factory.IsSet()) {
    videoName = DeviceName(videoId, 0, factory.Get());
    audioName = DeviceName(audioId, 1, factory.Get());
  }
  const std::pair<MainWindowRole, const std::string*> lists[] = {{kVideoCaptureDropList, &videoName},
                                                                 {kAudioCaptureDropList, &audioName}};
  for (const auto& [role, name] : lists) {
    // A list already on the right device is left alone, so a refresh does not select it again.
    if (ChosenDevice(role) != *name) SelectDevice(role, *name);
  }
  EnableToggle(kFileRadio, !busy);
  EnableToggle(kDeviceRadio, !busy);
  SetToggle(kDeviceRadio, true);
  for (MainWindowRole list : {kVideoCaptureDropList, kAudioCaptureDropList}) EnableDeviceList(list, !busy);
  EnableStatic(kVideoDeviceLabel, !busy);
  EnableStatic(kAudioDeviceLabel, !busy);
  EnableToggle(kDurationCheck, !busy);

  InterfacePtr<IUnknown> durationObject;
  InterfacePtr<IKVTimeValue> duration;
  // A length of -1.0 marks a duration that is not set, and starting from it means an untouched
  // value is read as none.
  double length = -1.0;
  LONGLONG ms = 0;
  // The steps depend on one another from left to right: the object must exist before it is
  // queried, and milliseconds are read once the length is known to be set.
  const bool hasDuration = source && SUCCEEDED(source->GetObject("duration", durationObject.Receive())) &&
                           durationObject.IsSet() && SUCCEEDED(duration.QueryFrom(durationObject.Get())) &&
                           SUCCEEDED(duration->GetSeconds(&length)) && length != -1.0 &&
                           SUCCEEDED(duration->GetMilliseconds(&ms));
  if (hasDuration) {
    // Splits the milliseconds into three fields: 5025000 gives 5025000 / 3600000 = 1 hour, 1425000
    // / 60000 = 23 minutes and 45000 / 1000 = 45 seconds, shown as 01, 23 and 45.
    SetEditText(kDurationHourEdit, TwoDigits(ms / 3600000).c_str());
    SetEditText(kDurationMinEdit, TwoDigits((ms % 3600000) / 60000).c_str());
    SetEditText(kDurationSecondEdit, TwoDigits((ms % 60000) / 1000).c_str());
  } else {
    for (MainWindowRole field : {kDurationHourEdit, kDurationMinEdit, kDurationSecondEdit}) {
      SetEditText(field, kEmptyDuration);
    }
  }
  // The tick follows the stored duration, and the three fields can be edited when there is one and
  // the job is not busy.
  SetToggle(kDurationCheck, hasDuration);
  for (MainWindowRole field : {kDurationHourEdit, kDurationMinEdit, kDurationSecondEdit}) {
    EnableEdit(field, hasDuration && !busy);
  }
  auto* audioMenu = Actor<IKestrinMenuActor>(kAudioCaptureSettingsMenu);
  auto* videoMenu = Actor<IKestrinMenuActor>(kVideoCaptureSettingsMenu);
  // A settings button needs entries in its menu as well as a device that was found.
  EnableButton(kAudioSettingsBtn, audioMenu && audioMenu->GetAddedItemCount() > 0 && !audioName.empty());
  EnableButton(kVideoSettingsBtn, videoMenu && videoMenu->GetAddedItemCount() > 0 && !busy && !videoName.empty());
  EnableButton(kInputFileBrowse, false);
  SetToggle(kFileRadio, false);
  // Clearing the path means ShowFileInput later sees a difference for a named file, writes it and
  // marks the file input as shown.
  SetEditText(kInputFileEdit, "");
  EnableEdit(kInputFileEdit, false);
  LockEdit(kInputFileEdit, false);
}

// Empties the input controls when no single input can be shown. With one job or none the file
// choice stays open; with several jobs everything is disabled.
void MainWindowManager::ShowNoInput(LONG selected) {
  ClearInputShown();
  const bool one = selected == 1;
  const bool several = selected > 1;
  if (one) EnableMenuItem("AddInputFile", true);
  SetEditText(kInputFileEdit, "");
  LockEdit(kInputFileEdit, false);
  EnableEdit(kInputFileEdit, !several);
  EnableButton(kInputFileBrowse, !several);
  EnableToggle(kFileRadio, !several);
  EnableToggle(kDeviceRadio, !several);
  SetToggle(kFileRadio, !several);
  SetToggle(kDeviceRadio, false);
  for (MainWindowRole list : {kVideoCaptureDropList, kAudioCaptureDropList}) {
    SelectDevice(list, {});
    // For one job without an input the device lists, their labels and the duration fields keep
    // their enabled state, so just their contents are cleared.
    if (!one) EnableDeviceList(list, false);
  }
  if (!one) {
    EnableStatic(kVideoDeviceLabel, false);
    EnableStatic(kAudioDeviceLabel, false);
    EnableToggle(kDurationCheck, false);
  }
  SetToggle(kDurationCheck, false);
  EnableButton(kAudioSettingsBtn, false);
  EnableButton(kVideoSettingsBtn, false);
  for (MainWindowRole field : {kDurationHourEdit, kDurationMinEdit, kDurationSecondEdit}) {
    SetEditText(field, "");
    if (!one) EnableEdit(field, false);
  }
}

// Called with the selected rows as a half-open range, where null counts as empty. It updates the
// tray, menu and job buttons, then shows the selected job's first message, or a blank status
// unless exactly one job is selected.
HRESULT MainWindowManager::SetSelection(const LONG* first, const LONG* end) {
  selectedCount_ = GetSelectedJobCount();
  bool busy = false;
  for (const LONG* at = first; at && at != end; ++at) {
    const LONG state = GetJobState(*at);
    // A queued job blocks removal too, so one queued or encoding job in the selection disables the
    // remove button for all of them.
    busy = busy || state == kJobQueued || IsBusy(state);
  }
  if (auto* tray = Actor<IKestrinJobTrayActor>(kJobTray)) tray->SetSelection(first, end);
  UpdateJobMenuItems();
  if (selectedCount_ == 0) {
    EnableButton(kSaveJobBtn, false);
    EnableButton(kRemoveJobBtn, false);
    ShowStatus("blank", kBlank);
    return S_OK;
  }
  EnableButton(kSaveJobBtn, true);
  EnableButton(kRemoveJobBtn, !busy);
  if (selectedCount_ > 1) {
    ShowStatus("blank", kBlank);
    return S_OK;
  }
  JobRecord* job = nullptr;
  // The record pointer is reset on failure so that ShowFirstMessage receives null and blanks the
  // status line.
  if (!first || first == end || !product_ || FAILED(product_->GetJobRecord(*first, &job))) job = nullptr;
  ShowFirstMessage(job);
  return S_OK;
}

void MainWindowManager::ShowFirstMessage(JobRecord* job) {
  // The map is keyed by the record's address. A null job is sent straight to the end, the same as
  // a job without messages.
  const auto found = job ? messages_.find(job) : messages_.end();
  if (found == messages_.end() || found->second.Empty()) {
    ShowStatus("blank", kBlank);
    return;
  }
  // The messages are kept sorted by severity, so the first is the newest of the most severe kind.
  const JobMessage& message = found->second.First();
  ShowStatus(MessageImage(message.code), message.text.c_str());
}

HRESULT MainWindowManager::AddJobMessage(JobRecord* job, LONG code, const char* text) {
  // Creates the job's entry on its first message. The status line changes just when this job is
  // the one selected; otherwise the message waits until SetSelection shows it.
  messages_[job].Add(code, text);
  if (GetSelectedJobCount() == 1 && SelectedJobRecord() == job) ShowFirstMessage(job);
  return S_OK;
}

HRESULT MainWindowManager::RemoveJobMessages(JobRecord* job, LONG code) {
  const auto found = messages_.find(job);
  if (found == messages_.end()) return S_OK;
  // Drops all messages with this code, and the next most severe one takes the status line if the
  // job is selected.
  found->second.Remove(code);
  if (GetSelectedJobCount() != 1 || SelectedJobRecord() != job) return S_OK;
  if (found->second.Empty()) {
    ShowStatus("blank", "");
  } else {
    ShowFirstMessage(job);
  }
  return S_OK;
}

HRESULT MainWindowManager::ShowErrorText(const char* text) {
  ShowStatus("error", text ? text : "");
  return S_OK;
}

HRESULT MainWindowManager::SelectAudienceRow(LONG index) {
  auto* list = Actor<IKestrinDropListActor>(kJobAudiences);
  return list ? list->SetSelection(index) : S_OK;
}

HRESULT MainWindowManager::AddAudienceRow(LONG, const char* name, const char*) {
  auto* list = Actor<IKestrinDropListActor>(kJobAudiences);
  if (!list) return S_OK;
  // The list is enabled as soon as it gets a row, and ClearAudienceRows disables it again once it
  // is empty.
  list->Enable(1);
  InterfacePtr<IKSOXmlElement> item;
  HRESULT hr = CreateXmlElement(factory_.Get(), "listitem", item.Receive());
  if (SUCCEEDED(hr)) hr = item->SetAttributeString("text", name ? name : "");
  return SUCCEEDED(hr) ? list->AddItem(item.Get()) : hr;
}

HRESULT MainWindowManager::ClearAudienceRows() {
  auto* list = Actor<IKestrinDropListActor>(kJobAudiences);
  if (!list) return S_OK;
  list->RemoveAllItems();
  return list->Enable(0);
}

HRESULT MainWindowManager::SetMainWindow(IUnknown* window) {
  mainWindow_ = InterfacePtr<IUnknown>(window);
  return S_OK;
}

// The new state is stored in any case, but the preview texts are redone when the caller asks with
// 1 and the state really changed.
HRESULT MainWindowManager::SetEncodeState(LONG kind, LONG refresh) {
  const bool changed = kind != encodeState_;
  encodeState_ = kind;
  if (refresh == 1 && changed) {
    RefreshInputPreviewText();
    RefreshOutputPreviewText();
  }
  return S_OK;
}

HRESULT MainWindowManager::SetPreviewWindow(MainWindowRole window, MainWindowRole status, IUnknown* preview) {
  auto* media = Actor<IKestrinMediaWindowActor>(window);
  // Without the window or the status slot nothing is attached and the call still succeeds, so it
  // has to be repeated once both are connected.
  if (!media || !slots_[status].IsSet()) return S_OK;
  media->SetDisplay(preview);
  return media->SetSource(slots_[status].Get());
}

HRESULT MainWindowManager::SetInputPreviewWindow(IUnknown* window) {
  return SetPreviewWindow(kPreEncodeMediaWindow, kPreEncodeStatus, window);
}

HRESULT MainWindowManager::SetOutputPreviewWindow(IUnknown* window) {
  return SetPreviewWindow(kPostEncodeMediaWindow, kPostEncodeStatus, window);
}

HRESULT MainWindowManager::SetInputPreviewKind(LONG kind) {
  inputPreviewKind_ = kind;
  // The media window gets the new kind before the text is refreshed, because the size line is read
  // back from that window.
  if (auto* media = Actor<IKestrinMediaWindowActor>(kPreEncodeMediaWindow)) media->SetDisplayFirst(kind);
  RefreshInputPreviewText();
  return S_OK;
}

// The kind is kept even without a refresh, so the next refresh of the output text uses it.
HRESULT MainWindowManager::SetOutputPreviewKind(LONG kind, LONG refresh) {
  outputPreviewKind_ = kind;
  if (refresh != 1) return S_OK;
  if (auto* media = Actor<IKestrinMediaWindowActor>(kPostEncodeMediaWindow)) media->SetDisplayFirst(kind);
  RefreshOutputPreviewText();
  return S_OK;
}

// Takes over the caller's reference to settings and releases it at the end, with or without a
// media window. A caller that goes on using the object must hold a reference of its own.
HRESULT MainWindowManager::SetSinkSettings(MainWindowRole window, const char* overlayKey,
                                           ITypedPropertyBag* settings) {
  // Overlay stays off when the preferences are missing.
  BOOL overlay = FALSE;
  if (preferences_.IsSet()) preferences_->GetBool("Main", overlayKey, &overlay);
  HRESULT hr = S_OK;
  if (auto* media = Actor<IKestrinMediaWindowActor>(window)) hr = media->SetInput(settings, overlay);
  if (settings) settings->Release();
  return hr;
}

HRESULT MainWindowManager::SetInputSinkSettings(ITypedPropertyBag* settings) {
  return SetSinkSettings(kPreEncodeMediaWindow, "TryOverlayForInput", settings);
}

HRESULT MainWindowManager::SetOutputSinkSettings(ITypedPropertyBag* settings) {
  return SetSinkSettings(kPostEncodeMediaWindow, "TryOverlayForOutput", settings);
}

// Turning the file input on turns the capture input off, and SetCaptureInputShown does the
// reverse, so setting one leaves at most that one on. Passing 0 does not touch the other flag.
void MainWindowManager::SetFileInputShown(LONG on) {
  fileInput_ = on;
  if (on) captureInput_ = 0;
}

void MainWindowManager::SetCaptureInputShown(LONG on) {
  captureInput_ = on;
  if (on) fileInput_ = 0;
}

void MainWindowManager::ClearInputShown() {
  fileInput_ = 0;
  captureInput_ = 0;
}

// Builds a line such as "640x480 (shown at 50%)" from a scale of 0.5. The percentage is cut, not
// rounded, so 0.666 gives 66. Without a media window the line reads "0x0 (shown at 100%)".
std::string MainWindowManager::PreviewSizeLine(MainWindowRole window) {
  auto* media = Actor<IKestrinMediaWindowActor>(window);
  long width = 0;
  long height = 0;
  double scale = 1.0;
  if (media) {
    media->GetVideoSize(&width, &height);
    media->GetScaleFactor(&scale);
  }
  char line[96];
  std::snprintf(line, sizeof(line), "%ldx%ld (shown at %d%%)", width, height, static_cast<int>(scale * 100.0));
  return line;
}

void MainWindowManager::ShowPreview(MainWindowRole window, const char* image) {
  // The image name travels as a plain pointer in an integer, so it must outlive the call; the
  // callers here pass constants that last for the whole program.
  if (auto* media = Actor<IKestrinMediaWindowActor>(window)) media->SetMediaValue(reinterpret_cast<LONG_PTR>(image));
}

// Chooses the text and picture for the input preview. An unavailable device comes before
// everything else, then whether one job with an input is shown, then the monitor switch and the
// kind of preview.
void MainWindowManager::RefreshInputPreviewText() {
  auto* pre = Actor<IKestrinMediaWindowActor>(kPreEncodeMediaWindow);
  std::string text;
  bool unavailable = deviceUnavailable_ != 0;
  const bool shown = GetSelectedJobCount() == 1 && (fileInput_ || captureInput_);
  if (shown && !unavailable) {
    if (inputMonitor_) {
      if (inputPreviewKind_ == kVideo) {
        text = PreviewSizeLine(kPreEncodeMediaWindow);
        ShowPreview(kPreEncodeMediaWindow, kLogo);
      } else if (inputPreviewKind_ == kAudioOnly) {
        text = "Audio-only input";
        ShowPreview(kPreEncodeMediaWindow, kAudioOnlyImage);
      } else {
        text = kBlank;
        ShowPreview(kPreEncodeMediaWindow, kLogo);
      }
    } else {
      // With the monitor off the picture is left alone, and the notice appears when there is
      // something to preview, audio included.
      text = inputPreviewKind_ == kNothing ? kBlank : "Video monitor is turned off";
    }
  } else if (!unavailable) {
    text = kBlank;
    ShowPreview(kPreEncodeMediaWindow, kLogo);
  } else {
    if (inputPreviewKind_ == kVideo) {
      text = "Video capture device unavailable";
    } else if (inputPreviewKind_ == kAudioOnly) {
      text = "Audio capture device unavailable";
      ShowPreview(kPreEncodeMediaWindow, kAudioOnlyImage);
    }
    // The window is told the kind and the unavailable mode directly, as the picture alone covers
    // the audio case.
    if (pre) {
      pre->SetDisplayFirst(inputPreviewKind_);
      pre->SetDisplaySecond(1);
    }
  }
  SetStaticText(kPreEncodeStatus, text.c_str());
}

// Chooses the text, picture and display mode for the output preview. The tests run by precedence:
// unavailable device, nothing shown, finished, other state, and last a running encode or analysis,
// where the kind and the monitor switch decide.
void MainWindowManager::RefreshOutputPreviewText() {
  auto* post = Actor<IKestrinMediaWindowActor>(kPostEncodeMediaWindow);
  const LONG kind = outputPreviewKind_;
  const bool monitor = outputMonitor_ != 0;
  std::string text;
  bool hasText = true;
  // A value of -1 means leave that setting as it is, so tell(-1, 5) changes the mode and keeps the
  // preview kind.
  auto tell = [post](LONG previewKind, LONG mode) {
    if (!post) return;
    if (previewKind >= 0) post->SetDisplayFirst(previewKind);
    if (mode >= 0) post->SetDisplaySecond(mode);
  };
  const bool shown = GetSelectedJobCount() == 1 && (fileInput_ || captureInput_);
  if (deviceUnavailable_) {
    if (kind == kVideo) {
      text = "Video capture device unavailable";
    } else if (kind == kAudioOnly) {
      text = "Audio capture device unavailable";
      ShowPreview(kPostEncodeMediaWindow, kAudioOnlyImage);
    } else {
      // Here there is nothing to say, so the status text already on screen stays; an empty text
      // would have wiped it.
      hasText = false;
    }
    tell(kind, 1);
  } else if (!shown) {
    text = kBlank;
    ShowPreview(kPostEncodeMediaWindow, kLogo);
    tell(-1, 5);
  } else if (encodeState_ == kDone) {
    text = "Done";
    if (kind == kVideo) {
      tell(-1, 5);
    } else if (kind == kAudioOnly) {
      tell(kAudioOnly, -1);
    } else {
      ShowPreview(kPostEncodeMediaWindow, kLogo);
      tell(kNothing, -1);
    }
  } else if (encodeState_ == kOther) {
    // Audio keeps its current display mode, while video and the empty preview are set to mode 1.
    tell(kind, kind == kAudioOnly ? -1 : 1);
    if (kind == kVideo) {
      text = PreviewSizeLine(kPostEncodeMediaWindow);
      if (monitor) ShowPreview(kPostEncodeMediaWindow, kLogo);
    } else if (kind == kAudioOnly) {
      text = "Audio-only mode";
      if (monitor) ShowPreview(kPostEncodeMediaWindow, kAudioOnlyImage);
    } else {
      text = kBlank;
      if (monitor) ShowPreview(kPostEncodeMediaWindow, kLogo);
    }
  } else if (kind == kVideo) {
    if (!monitor) {
      text = "Video monitor is turned off";
    } else {
      // The first pass of an analysis shows a notice in place of the picture size.
      text = encodeState_ == kAnalysing ? "Analyzing (1st pass)" : PreviewSizeLine(kPostEncodeMediaWindow);
      ShowPreview(kPostEncodeMediaWindow, kLogo);
    }
  } else if (kind == kAudioOnly) {
    text = monitor ? "Audio-only mode" : "Video monitor is turned off";
    ShowPreview(kPostEncodeMediaWindow, kAudioOnlyImage);
  } else if (monitor) {
    text = kBlank;
    ShowPreview(kPostEncodeMediaWindow, kLogo);
  } else {
    hasText = false;
  }
  if (hasText) SetStaticText(kPostEncodeStatus, text.c_str());
}

// Adds a name to the recent jobs menu and to recentJobs_, unless it is already known. Names are
// compared exactly, including upper and lower case, and a known name keeps its place.
HRESULT MainWindowManager::AddRecentJob(const char* name) {
  if (!name) return E_POINTER;
  for (const std::string& known : recentJobs_) {
    if (known == name) return S_OK;
  }
  auto* bar = Actor<IKestrinMenuActor>(kMainMenuBar);
  // At the limit the entry at position 0 goes, and the oldest name leaves recentJobs_ with it so
  // that the two stay in step.
  if (bar && bar->GetAddedItemCount() >= static_cast<long>(kRecentJobLimit)) {
    bar->RemoveMenuItem(0, "menugroup", "RecentJobs");
    if (!recentJobs_.empty()) recentJobs_.erase(recentJobs_.begin());
  }
  for (ULONG position = 0; bar; ++position) {
    InterfacePtr<ITextObject> text;
    // The number of entries is not asked for; the first position without a text ends the search.
    // The menu is searched as well because it can hold names that recentJobs_ lacks.
    if (FAILED(bar->GetMenuItemText(position, "menugroup", "RecentJobs", text.Receive()))) break;
    if (text.IsSet() && NarrowText(text.Get()) == name) return S_OK;
  }
  if (bar) bar->AddMenuItem(name, "menugroup", "RecentJobs");
  EnableMenuItem("RecentJobs", true);
  recentJobs_.push_back(name);
  return S_OK;
}
