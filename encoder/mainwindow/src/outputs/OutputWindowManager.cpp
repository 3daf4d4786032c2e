/*
 * Connects the output window's controls with the selected job: it takes controls as they register
 * by role, loads a job's settings into them and passes the user's changes to the job or the
 * product. SetJob and ClearJob switch the job, the event handlers dispatch on the role, and
 * RefreshEnabling works out from the job, the lock and the current selections what can be used.
 * Handlers that test loading_ return early while a Loading is held, so that values being loaded
 * are not taken for user input. SetSite comes first, as it supplies the product.
 */
#include "mainwindow/OutputWindowManager.h"

#include <cstring>

#include "core/text/TextFunctions.h"
#include "foundation/EncodingSettings.h"
#include "foundation/LogBinding.h"
#include "kestrin/CodecOffers.h"
#include "kestrin/ComponentActorFaces.h"
#include "kestrin/ProductRegistration.h"
#include "kestrin/RoleNames.h"
#include "outputs/OutputWindowParts.h"

namespace {

constexpr char kWindowRole[] = "OutputWindow";
constexpr char kMenuItem[] = "AudienceMenuItem";
constexpr const char* kVideoModes[] = {"normal", "sharp", "smooth", "slideshow"};
// The list position after the four names in kVideoModes, so it is both the choice of no video and
// the number of modes to search. kNoAudio likewise follows music at 0 and voice at 1.
constexpr LONG kNoVideo = 4;
constexpr LONG kNoAudio = 2;
// RefreshEnabling switches these as a group, and they are usable only while the resize box is
// ticked.
constexpr const char* kSizeControls[] = {"spinWidth", "spinHeight", "editWidth", "editHeight", "textWidth",
                                         "textHeight", "textX",     "checkMaintainAR"};

std::vector<ControlRole> Roles() {
  using K = ControlKind;
  return {
      {kWindowRole, K::kWindow},
      {"AudiencesBtn", K::kCheck},
      {kMenuItem, K::kMenu},
      {"AudioMode", K::kDropList},
      {"VideoMode", K::kDropList},
      {"VideoCodec", K::kDropList},
      {"checkResampleQuality", K::kCheck},
      {"checkResize", K::kCheck},
      {"checkMaintainAR", K::kCheck},
      {"checkHQResize", K::kCheck},
      {"checktwopass", K::kCheck},
      {"spinWidth", K::kSpinner},
      {"spinHeight", K::kSpinner},
      {"editWidth", K::kEdit},
      {"editHeight", K::kEdit},
      {"textWidth", K::kStatic},
      {"textHeight", K::kStatic},
      {"textX", K::kStatic},
      {"imageInfo", K::kControl},
      {"textAddAudienceLine1", K::kStatic},
      {"textAddAudienceLine2", K::kStatic},
      {output_window::kAudienceList, K::kGrid},
      {output_window::kTemplateList, K::kGrid},
      {"ActiveAudienceString", K::kStatic},
      {"btnEditAudience", K::kButton},
      {"btnAddAudienceToJob", K::kButton},
      {"btnRemoveFromJob", K::kButton},
      {"btnClose", K::kButton},
      {"btnAddAudienceToTemplate", K::kButton},
      {"dragger", K::kControl},
      {"ActiveAudiencesColumnTracker", K::kTracker},
      {"TemplateAudiencesColumnTracker", K::kTracker},
  };
}

void Log(const char* text) {
  SetLogLocation("ceqoutputwindowmanager", __LINE__);
  LogMessage(kLogDiagnostic, kLogAreaEncoderUI, "%s", text);
}

}  // namespace

OutputWindowManager::OutputWindowManager() : controls_(Roles()) {}

void OutputWindowManager::Shutdown() {
  controls_.ReleaseAll();
  audiences_.clear();
  codecs_.clear();
  codecInfos_.clear();
  collection_.Release();
  outputs_.Release();
  templates_ = nullptr;
  product_.Release();
  factory_.Release();
  AggregatableObject::Shutdown();
}

// Registration comes first because it supplies product_, from which JobFactory gets the factory
// that AddVideoCodec demands. The result of AddVideoCodec is not looked at, so a codec that cannot
// be read is left out of the list without failing the call.
HRESULT OutputWindowManager::SetSite(IUnknown* context) {
  const HRESULT hr =
      RegisterWithProduct(context, static_cast<IKestrinWindowManager*>(this), "OutputWindowManager", factory_, product_);
  if (FAILED(hr)) return hr;
  if (!JobFactory().IsSet()) return E_FAIL;
  return ForEachCodecOffer(product_.Get(), "videoStream", [this](ITypedPropertyBag* codec) { AddVideoCodec(codec); });
}

// Asks the product anew at each call. The result is not set when there is no product, so test it
// with IsSet.
InterfacePtr<IKVJobFactory> OutputWindowManager::JobFactory() const {
  InterfacePtr<IKVJobFactory> factory;
  if (product_.IsSet()) product_->GetJobFactory(factory.Receive());
  return factory;
}

IKestrinAudienceTemplateGridActor* OutputWindowManager::Grid(const char* role) const {
  return controls_.As<IKestrinAudienceTemplateGridActor>(role, ControlKind::kGrid);
}

// --- Actors

HRESULT OutputWindowManager::RegisterActor(IUnknown* actor, const char* role) {
  if (!actor) return E_FAIL;
  if (!controls_.Keep(actor, role)) return S_OK;
  Loading loading(loading_);
  if (IsRole(role, kWindowRole)) {
    // The window's own title is read before ShowTitle changes it; read later, it could already
    // hold a job's name, which would then be added twice.
    baseTitle_.clear();
    InterfacePtr<ITextObject> title;
    auto* window = controls_.As<IKestrinBasicWindowActor>(role, ControlKind::kWindow);
    if (window && SUCCEEDED(window->GetTitle(title.Receive()))) baseTitle_ = NarrowText(title.Get());
    ShowTitle();
  } else if (IsRole(role, "VideoCodec")) {
    FillCodecList();
  } else if (IsRole(role, output_window::kAudienceList)) {
    FillAudienceList(0);
  } else if (IsRole(role, output_window::kTemplateList)) {
    FillTemplateList();
  } else if (IsRole(role, "ActiveAudiencesColumnTracker") || IsRole(role, "TemplateAudiencesColumnTracker")) {
    controls_.As<IKestrinGridColumnTracker>(role, ControlKind::kTracker)->RestoreColumnWidths();
  }
  // A control that comes later than the job shows its state at once.
  RefreshEnabling();
  RefreshWarning();
  return S_OK;
}

HRESULT OutputWindowManager::UnregisterActor(IUnknown*, const char* role) {
  if (controls_.Release(role) && IsRole(role, kWindowRole)) baseTitle_.clear();
  return S_OK;
}

// --- The product's calls

HRESULT OutputWindowManager::SetTemplateCollection(AudienceTemplateCollection* collection) {
  templates_ = collection;
  FillTemplateList();
  return S_OK;
}

// The order matters. The old pointers go first, so that a null object leaves no earlier job in
// place. The lock is set before FillAudienceList, which writes only to an unlocked job, and
// ReadAudiences runs before it too, or the old job's audiences would be written into the new one.
// ApplyInputSize follows LoadSettings, which zeroes the sizes when there is no job.
HRESULT OutputWindowManager::SetJob(IUnknown* outputs, LONG width, LONG height, LONG video, LONG input,
                                    LONG locked) {
  outputs_.Release();
  collection_.Release();
  if (outputs) {
    outputs_.QueryFrom(outputs);
    collection_.QueryFrom(outputs);
  }
  locked_ = locked != 0;
  ReadAudiences();
  LoadSettings();
  ApplyInputSize(width, height, video, input);
  controls_.SetToggle("checktwopass", product_.IsSet() && product_->GetTwoPass() != 0);
  SelectCodecForJob();
  FillAudienceList(audiences_.empty() ? -1 : 0);
  return S_OK;
}

HRESULT OutputWindowManager::SetJobName(const char* name, LONG selected) {
  jobName_ = name ? name : "";
  selectedJobs_ = selected;
  ShowTitle();
  return S_OK;
}

// The collection is released before audiences_ is emptied and FillAudienceList runs; otherwise the
// empty list would be written back and strip the departing job of its audiences.
HRESULT OutputWindowManager::ClearJob() {
  outputs_.Release();
  collection_.Release();
  audiences_.clear();
  LoadSettings();
  SetJobName("", 0);
  inputWidth_ = inputHeight_ = outputWidth_ = outputHeight_ = 0;
  inputVideo_ = inputFlag_ = false;
  {
    Loading loading(loading_);
    controls_.SetToggle("checktwopass", false);
    controls_.SetToggle("checkResize", false);
  }
  locked_ = false;
  FillAudienceList(-1);
  return S_OK;
}

HRESULT OutputWindowManager::SetLocked(LONG locked) {
  locked_ = locked != 0;
  RefreshEnabling();
  RefreshWarning();
  return S_OK;
}

HRESULT OutputWindowManager::OutputsChangedOpening() {
  if (!controls_.Has(kWindowRole) && product_.IsSet()) product_->ShowOutputs();
  return RefreshEnabling();
}

LONG OutputWindowManager::IsWindowVisible() {
  auto* window = controls_.As<IKestrinBasicWindowActor>(kWindowRole, ControlKind::kWindow);
  return window && window->IsVisible() ? 1 : 0;
}

HRESULT OutputWindowManager::ShowAudiences(LONG show) {
  if (!controls_.Has(kWindowRole) && product_.IsSet()) product_->OpenWindow(kWindowOutputs);
  paneShown_ = show != 0;
  {
    // Events from the button go to StateChanged, which would call ShowAudiences again if it were
    // not held off here.
    Loading loading(loading_);
    controls_.SetToggle("AudiencesBtn", paneShown_);
    if (auto* menu = controls_.As<IKestrinMenuActor>(kMenuItem, ControlKind::kMenu)) {
      menu->SetMenuItemText(kMenuItem, paneShown_ ? "Hide Audie&nces" : "Show Audie&nces");
    }
    auto* codec = controls_.As<IKestrinDropListActor>("VideoCodec", ControlKind::kDropList);
    long selected = -1;
    // A list with nothing chosen falls back to its last codec, the same default that
    // SelectCodecForJob uses for a job without audiences. The guard above keeps this choice from
    // being applied to the streams.
    if (codec && SUCCEEDED(codec->GetSelection(&selected)) && selected < 0 && !codecs_.empty()) {
      codec->SetSelection(static_cast<long>(codecs_.size()) - 1);
    }
  }
  controls_.ShowWindow(kWindowRole, paneShown_);
  return S_OK;
}

HRESULT OutputWindowManager::CloseQuery() {
  // The flag has to follow the closing, since MenuItemChosen reverses it: left true, the next menu
  // choice would hide a hidden window instead of showing it.
  paneShown_ = false;
  Loading loading(loading_);
  controls_.SetToggle("AudiencesBtn", false);
  return S_OK;  // kept hidden: the product opens the window type only once
}

// --- Settings

void OutputWindowManager::LoadSettings() {
  Loading loading(loading_);
  ITypedPropertyBag* outputs = Outputs();
  if (!outputs) {
    for (const char* role : {"AudioMode", "VideoMode", "VideoCodec", "checkHQResize"}) controls_.Enable(role, false);
    inputWidth_ = inputHeight_ = outputWidth_ = outputHeight_ = 0;
    return;
  }
  controls_.Enable("AudioMode", true);
  controls_.Enable("VideoMode", true);
  const bool video = IsVideoEnabled(outputs) != 0;
  const bool audio = IsAudioEnabled(outputs) != 0;
  // Starts as no video and moves only for a known name with video on: "smooth" gives 2, but with
  // video disabled the list shows 4 although the name is still stored.
  LONG videoMode = kNoVideo;
  if (const char* mode = output_window::StringOf(outputs, "videoMode"); mode && video) {
    for (LONG i = 0; i < kNoVideo; ++i) {
      if (_stricmp(mode, kVideoModes[i]) == 0) videoMode = i;
    }
  }
  controls_.SelectDropItem("VideoMode", videoMode);
  const char* resampling = output_window::StringOf(outputs, "audioResamplingQuality");
  // Any stored value except "fast" ticks the box, and a missing one leaves it clear. StateChanged
  // writes "high" or "fast".
  controls_.SetToggle("checkResampleQuality", resampling && std::strcmp(resampling, "fast") != 0);
  const char* resize = output_window::StringOf(outputs, "resizeQuality");
  controls_.SetToggle("checkHQResize", resize && std::strcmp(resize, "fast") != 0);
  const ULONG width = output_window::UIntOf(outputs, "outputWidth");
  const ULONG height = output_window::UIntOf(outputs, "outputHeight");
  // Two stored sizes, say 640 and 480, set maintain_ to false; one alone, 640 and 0, sets it to
  // true. With neither stored, maintain_ keeps its value.
  if (width && height) {
    maintain_ = false;
  } else if (width || height) {
    maintain_ = true;
  }
  controls_.Enable("VideoCodec", video);
  LONG audioMode = kNoAudio;
  if (const char* mode = output_window::StringOf(outputs, "audioMode"); mode && audio) {
    if (_stricmp(mode, "music") == 0) audioMode = 0;
    if (_stricmp(mode, "voice") == 0) audioMode = 1;
  }
  controls_.SelectDropItem("AudioMode", audioMode);
}

// --- The window's title and what can be used

void OutputWindowManager::ShowTitle() const {
  auto* window = controls_.As<IKestrinBasicWindowActor>(kWindowRole, ControlKind::kWindow);
  if (!window) return;
  // Without a job the title is the window's own: no job's name stays in it.
  std::string title = baseTitle_;
  // Nothing is added for 0 jobs, the name for 1, and a fixed phrase from 2 up: a base title of
  // "Outputs" with the job "clip" becomes "Outputs - clip".
  if (selectedJobs_ > 0) title += " - " + (selectedJobs_ == 1 ? jobName_ : std::string("Multiple jobs selected"));
  InterfacePtr<ITextObject> text;
  if (SUCCEEDED(CreateTextFromString(title.c_str(), text.Receive()))) window->SetTitle(text.Get());
}

HRESULT OutputWindowManager::RefreshEnabling() {
  const bool disabled = locked_ || !Outputs();
  LONG audienceRow = -1;
  if (auto* grid = Grid(output_window::kAudienceList)) audienceRow = grid->GetSelectedRow();
  long videoMode = -1;
  if (auto* list = controls_.As<IKestrinDropListActor>("VideoMode", ControlKind::kDropList)) {
    list->GetSelection(&videoMode);
  }
  const bool videoShown = videoMode >= 0 && videoMode < kNoVideo;
  // A locked job still lets its audiences be listed and opened for editing, so these two controls
  // do not look at the lock. Removing does, as AudienceSelected also has it.
  controls_.Enable(output_window::kAudienceList, Outputs() != nullptr);
  controls_.Enable("btnEditAudience", Outputs() && audienceRow >= 0);
  controls_.Enable("btnRemoveFromJob", audienceRow >= 0 && !disabled);
  for (const char* role : {"AudioMode", "VideoMode", "checkResampleQuality", "checktwopass"}) {
    controls_.Enable(role, !disabled);
  }
  controls_.Enable("VideoCodec", videoShown && !disabled);
  // Resizing needs inputVideo_, a job with video enabled and no lock. The size controls also need
  // a video mode chosen and the resize box ticked, so they can be off while the box itself is
  // usable.
  const bool resizable = inputVideo_ && Outputs() && IsVideoEnabled(Outputs()) && !disabled;
  controls_.Enable("checkResize", resizable);
  const bool sized = resizable && videoShown && controls_.ToggleOn("checkResize");
  for (const char* role : kSizeControls) controls_.Enable(role, sized);
  controls_.Enable("checkHQResize", sized);
  return S_OK;
}

// --- Control events

HRESULT OutputWindowManager::StateChanged(long state, const char* role) {
  if (loading_) return S_OK;
  const bool on = state != 0;
  if (IsRole(role, "checkResize")) {
    ResizeSwitched(on);
  } else if (IsRole(role, "checkMaintainAR")) {
    MaintainSwitched(on);
  } else if (IsRole(role, "checkHQResize") || IsRole(role, "checkResampleQuality")) {
    const char* key = IsRole(role, "checkHQResize") ? "resizeQuality" : "audioResamplingQuality";
    if (Outputs()) Outputs()->SetString(key, on ? "high" : "fast");
    if (product_.IsSet()) product_->JobSettingsChangedOnceMore();
  } else if (IsRole(role, "checktwopass")) {
    Log(on ? "Enabling Two Pass encoding" : "Disabling Two Pass encoding");
    if (product_.IsSet()) product_->SetTwoPass(on ? 1 : 0);
  } else if (IsRole(role, "AudiencesBtn")) {
    ShowAudiences(on ? 1 : 0);
  }
  return S_OK;
}

// Serves the drop lists; the two overloads further down serve the grids.
HRESULT OutputWindowManager::SelectionChanged(const char* role, long index, ITextObject*) {
  if (loading_ || !Outputs()) return S_OK;
  if (IsRole(role, "AudioMode")) {
    // Choosing no audio sets only the flag and leaves the stored name: after voice, index 2 keeps
    // "voice" and sets disableAudio to true. Index 0 or 1 stores the name and clears the flag.
    if (index == 0 || index == 1) Outputs()->SetString("audioMode", index == 0 ? "music" : "voice");
    Outputs()->SetBool("disableAudio", index == kNoAudio ? TRUE : FALSE);
    if (product_.IsSet()) product_->JobSettingsChanged();
  } else if (IsRole(role, "VideoMode")) {
    if (index >= 0 && index < kNoVideo) Outputs()->SetString("videoMode", kVideoModes[index]);
    Outputs()->SetBool("disableVideo", index == kNoVideo ? TRUE : FALSE);
    // The reload selects list items itself; its own Loading keeps those selections from being
    // handled here again.
    LoadSettings();
    if (product_.IsSet()) product_->JobChanged();
  } else if (IsRole(role, "VideoCodec")) {
    if (!locked_) ApplyCodec(index);
    if (product_.IsSet()) product_->JobSettingsChangedAgain();
  } else {
    return S_OK;
  }
  return RefreshEnabling();
}

HRESULT OutputWindowManager::SpinDown(IUnknown*, const char* role) {
  if (!loading_ && Outputs()) Spin(role, false);
  return S_OK;
}

HRESULT OutputWindowManager::SpinUp(IUnknown*, const char* role) {
  if (!loading_ && Outputs()) Spin(role, true);
  return S_OK;
}

HRESULT OutputWindowManager::TextChanged(ITextObject* text, const char* role) {
  if (loading_) return S_OK;
  const std::string value = NarrowText(text);
  // An emptied field is passed over, so the last text that was not empty is kept while the user
  // retypes.
  if (value.empty()) return S_OK;
  if (IsRole(role, "editWidth")) lastWidthText_ = value;
  if (IsRole(role, "editHeight")) lastHeightText_ = value;
  return S_OK;
}

HRESULT OutputWindowManager::TextCommitted(ITextObject* text, const char* role) {
  if (loading_ || !Outputs() || !(IsRole(role, "editWidth") || IsRole(role, "editHeight"))) return S_OK;
  SizeTyped(role, NarrowText(text));
  return S_OK;
}

// This event brings neither role nor text, so both are looked up through controls_. It ends in
// SizeTyped, like TextCommitted.
HRESULT OutputWindowManager::EditEnded(IUnknown* actor) {
  const std::string role = controls_.RoleOf(actor);
  if (loading_ || !Outputs() || (role != "editWidth" && role != "editHeight")) return S_OK;
  SizeTyped(role, controls_.EditText(role.c_str()));
  return S_OK;
}

HRESULT OutputWindowManager::MenuItemChosen(const char* role) {
  if (IsRole(role, kMenuItem)) ShowAudiences(paneShown_ ? 0 : 1);
  return S_OK;
}

// The row is not used, because AudienceSelected and RefreshWarning read the selection from the
// grids. Unlike the overload below, this one does not test loading_.
HRESULT OutputWindowManager::SelectionChanged(const char* role, long) {
  AudienceSelected();
  if (IsRole(role, output_window::kTemplateList)) RefreshWarning();
  return S_OK;
}

HRESULT OutputWindowManager::SelectionChanged(LONG, const char* role) {
  if (loading_) return S_OK;
  return SelectionChanged(role, 0L);
}

HRESULT OutputWindowManager::RowActivated(LONG index, const char* role) {
  // Rows react only while the pane is on show, and a negative index names no row to edit.
  if (!IsWindowVisible() || !paneShown_ || !product_.IsSet() || index < 0) return S_OK;
  if (IsRole(role, output_window::kTemplateList)) return product_->EditTemplate(index, 0);
  if (IsRole(role, output_window::kAudienceList)) return product_->EditAudience(index, 0, collection_.Get());
  return S_OK;
}

HRESULT OutputWindowManager::ButtonClicked(IUnknown*, const char* role) {
  if (loading_) return S_OK;
  if (IsRole(role, "btnClose")) {
    // Goes through ShowAudiences so that the toggle, the menu text and paneShown_ change together
    // with the window.
    ShowAudiences(0);
  } else if (IsRole(role, "btnAddAudienceToJob")) {
    AddSelectedTemplate();
  } else if (IsRole(role, "btnRemoveFromJob")) {
    RemoveSelectedAudience();
  } else if (IsRole(role, "btnEditAudience")) {
    EditSelectedAudience();
  }
  return S_OK;
}
