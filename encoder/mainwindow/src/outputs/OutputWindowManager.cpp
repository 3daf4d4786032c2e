#include "mainwindow/OutputWindowManager.h"

#include <cstdlib>
#include <cstring>

#include "core/text/TextFunctions.h"
#include "foundation/EncodingSettings.h"
#include "foundation/LogBinding.h"
#include "jobmodel/TypedPropertyBag.h"
#include "kestrin/Beep.h"
#include "kestrin/CodecOffers.h"
#include "kestrin/ComponentActorFaces.h"
#include "kestrin/ProductRegistration.h"
#include "kestrin/RoleNames.h"

namespace {

constexpr char kWindowRole[] = "OutputWindow";
constexpr char kAudienceList[] = "OutputAudienceList";
constexpr char kTemplateList[] = "AudienceTemplateList";
constexpr char kMenuItem[] = "AudienceMenuItem";
constexpr const char* kVideoModes[] = {"normal", "sharp", "smooth", "slideshow"};
constexpr LONG kNoVideo = 4;
constexpr LONG kNoAudio = 2;
constexpr const char* kSizeControls[] = {"spinWidth", "spinHeight", "editWidth", "editHeight", "textWidth",
                                         "textHeight", "textX",     "checkMaintainAR"};

struct WarningText {
  const char* line1;
  const char* line2;
};
// By warning code 1-6; a null second line is hidden.
constexpr WarningText kWarnings[] = {
    {"The template's average bitrate matches", "an audience already selected."},
    {"The template's name matches an audience", "already selected."},
    {"There is no encode type set in audience", nullptr},
    {"Unknown encode type set in audience", nullptr},
    {"A VBR audience is selected. Multi-audience", "Tressel is not supported for VBR."},
    {"The template is VBR. Multi-audience", "Tressel is not supported for VBR."},
};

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
      {kAudienceList, K::kGrid},
      {kTemplateList, K::kGrid},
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

const char* StringOf(ITypedPropertyBag* bag, const char* key) {
  const char* text = nullptr;
  return bag && SUCCEEDED(bag->GetString(key, &text)) ? text : nullptr;
}

ULONG UIntOf(ITypedPropertyBag* bag, const char* key) {
  ULONG value = 0;
  return bag && SUCCEEDED(bag->GetUInt32(key, &value)) ? value : 0;
}

// The size fields' warning, MessageBeep's type 1.
void Beep() { ActorBeep(1); }

// The streams and the rates: a job's audience and its template differ in
// either.
bool SameSettings(IKVAudience* audience, IKVAudience* stored) {
  return AudiencesEqual(audience, stored) && UIntOf(audience, "avgBitrate") == UIntOf(stored, "avgBitrate") &&
         UIntOf(audience, "maxBitrate") == UIntOf(stored, "maxBitrate");
}

ULONG Clamp(ULONG value, ULONG low, ULONG high) { return value < low ? low : value > high ? high : value; }

void Log(const char* text) {
  SetLogLocation("ceqoutputwindowmanager", __LINE__);
  LogMessage(kLogDiagnostic, kLogAreaEncoderUI, "%s", text);
}

}  // namespace

class OutputWindowManager::Loading {
 public:
  explicit Loading(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~Loading() { flag_ = was_; }

 private:
  bool& flag_;
  bool was_;
};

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

HRESULT OutputWindowManager::SetSite(IUnknown* context) {
  const HRESULT hr =
      RegisterWithProduct(context, static_cast<IKestrinWindowManager*>(this), "OutputWindowManager", factory_, product_);
  if (FAILED(hr)) return hr;
  if (!JobFactory().IsSet()) return E_FAIL;
  return ForEachCodecOffer(product_.Get(), "videoStream", [this](ITypedPropertyBag* codec) { AddVideoCodec(codec); });
}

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
    baseTitle_.clear();
    InterfacePtr<ITextObject> title;
    auto* window = controls_.As<IKestrinBasicWindowActor>(role, ControlKind::kWindow);
    if (window && SUCCEEDED(window->GetTitle(title.Receive()))) baseTitle_ = NarrowText(title.Get());
    ShowTitle();
  } else if (IsRole(role, "VideoCodec")) {
    FillCodecList();
  } else if (IsRole(role, kAudienceList)) {
    FillAudienceList(0);
  } else if (IsRole(role, kTemplateList)) {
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

HRESULT OutputWindowManager::AddVideoCodec(IUnknown* codec) {
  InterfacePtr<ITypedPropertyBag> entry;
  if (!codec || FAILED(entry.QueryFrom(codec))) return E_INVALIDARG;
  // The entry's own description, read through a bag of the product's factory.
  InterfacePtr<ITypedPropertyBag> info;
  const auto factory = JobFactory();
  if (!factory.IsSet()) return E_FAIL;
  const HRESULT hr = entry->GetBag("CodecSpecificInfo", info.Receive());
  if (FAILED(hr)) return hr;
  codecs_.push_back(entry);
  codecInfos_.push_back(info);
  FillCodecList();
  return S_OK;
}

HRESULT OutputWindowManager::ClearVideoCodecs() {
  codecs_.clear();
  codecInfos_.clear();
  if (auto* list = controls_.As<IKestrinDropListActor>("VideoCodec", ControlKind::kDropList)) list->RemoveAllItems();
  return S_OK;
}

void OutputWindowManager::FillCodecList() {
  std::vector<std::string> names;
  for (const auto& info : codecInfos_) {
    const char* name = StringOf(info.Get(), "CodecLongName");
    names.emplace_back(name ? name : "");
  }
  Loading loading(loading_);
  controls_.FillDropList(factory_.Get(), "VideoCodec", names);
}

HRESULT OutputWindowManager::SetTemplateCollection(AudienceTemplateCollection* collection) {
  templates_ = collection;
  FillTemplateList();
  return S_OK;
}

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

void OutputWindowManager::ReadAudiences() {
  audiences_.clear();
  const ULONG count = collection_.IsSet() ? collection_->GetAudienceCount() : 0;
  for (ULONG i = 0; i < count; ++i) {
    InterfacePtr<IKVAudience> audience;
    if (SUCCEEDED(collection_->GetAudience(i, audience.Receive()))) audiences_.push_back(audience);
  }
}

HRESULT OutputWindowManager::SetJobName(const char* name, LONG selected) {
  jobName_ = name ? name : "";
  selectedJobs_ = selected;
  ShowTitle();
  return S_OK;
}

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

HRESULT OutputWindowManager::SetInputSize(LONG width, LONG height, LONG video, LONG input) {
  if ((video || input) && static_cast<ULONG>(width) == inputWidth_ && static_cast<ULONG>(height) == inputHeight_ &&
      (video != 0) == inputVideo_ && (input != 0) == inputFlag_) {
    return S_OK;
  }
  outputWidth_ = outputHeight_ = 0;
  ApplyInputSize(width, height, video, input);
  return S_OK;
}

HRESULT OutputWindowManager::ResetOutputSize() {
  if (outputs_.IsSet()) {
    outputs_->SetUInt32("outputHeight", 0);
    outputs_->SetUInt32("outputWidth", 0);
  }
  inputWidth_ = inputHeight_ = outputWidth_ = outputHeight_ = 0;
  inputVideo_ = inputFlag_ = false;
  Loading loading(loading_);
  controls_.SetToggle("checkResize", false);
  return S_OK;
}

HRESULT OutputWindowManager::TemplatesChanged(LONG index) {
  FillTemplateList();
  if (auto* grid = Grid(kTemplateList)) grid->SelectRow(index < 0 ? 0 : index);
  LONG selected = -1;
  if (auto* list = Grid(kAudienceList)) selected = list->GetSelectedRow();
  FillAudienceList(selected);
  return S_OK;
}

HRESULT OutputWindowManager::AudienceReplaced(LONG index, IUnknown* audience, LONG selection) {
  InterfacePtr<IKVAudience> replacement;
  if (!audience || FAILED(replacement.QueryFrom(audience))) return E_INVALIDARG;
  if (index < 0 || static_cast<size_t>(index) >= audiences_.size()) return E_INVALIDARG;
  audiences_[index] = replacement;
  FillAudienceList(selection);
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
    Loading loading(loading_);
    controls_.SetToggle("AudiencesBtn", paneShown_);
    if (auto* menu = controls_.As<IKestrinMenuActor>(kMenuItem, ControlKind::kMenu)) {
      menu->SetMenuItemText(kMenuItem, paneShown_ ? "Hide Audie&nces" : "Show Audie&nces");
    }
    auto* codec = controls_.As<IKestrinDropListActor>("VideoCodec", ControlKind::kDropList);
    long selected = -1;
    if (codec && SUCCEEDED(codec->GetSelection(&selected)) && selected < 0 && !codecs_.empty()) {
      codec->SetSelection(static_cast<long>(codecs_.size()) - 1);
    }
  }
  controls_.ShowWindow(kWindowRole, paneShown_);
  return S_OK;
}

HRESULT OutputWindowManager::CloseQuery() {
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
  LONG videoMode = kNoVideo;
  if (const char* mode = StringOf(outputs, "videoMode"); mode && video) {
    for (LONG i = 0; i < kNoVideo; ++i) {
      if (_stricmp(mode, kVideoModes[i]) == 0) videoMode = i;
    }
  }
  controls_.SelectDropItem("VideoMode", videoMode);
  const char* resampling = StringOf(outputs, "audioResamplingQuality");
  controls_.SetToggle("checkResampleQuality", resampling && std::strcmp(resampling, "fast") != 0);
  const char* resize = StringOf(outputs, "resizeQuality");
  controls_.SetToggle("checkHQResize", resize && std::strcmp(resize, "fast") != 0);
  const ULONG width = UIntOf(outputs, "outputWidth");
  const ULONG height = UIntOf(outputs, "outputHeight");
  if (width && height) {
    maintain_ = false;
  } else if (width || height) {
    maintain_ = true;
  }
  controls_.Enable("VideoCodec", video);
  LONG audioMode = kNoAudio;
  if (const char* mode = StringOf(outputs, "audioMode"); mode && audio) {
    if (_stricmp(mode, "music") == 0) audioMode = 0;
    if (_stricmp(mode, "voice") == 0) audioMode = 1;
  }
  controls_.SelectDropItem("AudioMode", audioMode);
}

bool OutputWindowManager::VideoSizeUsable() const {
  return inputVideo_ && Outputs() && IsVideoEnabled(Outputs()) != 0;
}

void OutputWindowManager::ApplyInputSize(LONG width, LONG height, LONG video, LONG input) {
  inputWidth_ = TruncateToMultipleOf4(static_cast<ULONG>(width > 0 ? width : 0));
  inputHeight_ = TruncateToMultipleOf4(static_cast<ULONG>(height > 0 ? height : 0));
  inputVideo_ = video != 0;
  inputFlag_ = input != 0;
  bool resize = false;
  if ((inputVideo_ && inputWidth_ && inputHeight_) || inputFlag_) {
    if (VideoSizeUsable()) {
      const ULONG storedWidth = UIntOf(Outputs(), "outputWidth");
      const ULONG storedHeight = UIntOf(Outputs(), "outputHeight");
      resize = storedWidth || storedHeight;
      if (!storedWidth && !storedHeight) {
        outputWidth_ = inputWidth_;
        outputHeight_ = inputHeight_;
      } else if (!storedHeight) {
        maintain_ = true;
        outputWidth_ = storedWidth;
        outputHeight_ = ScaleByRatioRound4(storedWidth, inputWidth_, inputHeight_);
      } else if (!storedWidth) {
        maintain_ = true;
        outputHeight_ = storedHeight;
        outputWidth_ = ScaleByInverseRatioRound4(storedHeight, inputWidth_, inputHeight_);
        Outputs()->SetUInt32("outputWidth", outputWidth_);
        Outputs()->SetUInt32("outputHeight", 0);
      } else {
        maintain_ = false;
        outputWidth_ = storedWidth;
        outputHeight_ = storedHeight;
      }
    } else {
      inputWidth_ = inputHeight_ = 0;
    }
  } else {
    outputWidth_ = outputHeight_ = 0;
  }
  {
    Loading loading(loading_);
    controls_.SetToggle("checkMaintainAR", maintain_);
    controls_.SetToggle("checkResize", resize);
    ShowSize();
  }
  RefreshEnabling();
}

void OutputWindowManager::ShowSize() {
  lastWidthText_ = std::to_string(outputWidth_);
  lastHeightText_ = std::to_string(outputHeight_);
  controls_.SetEditText("editWidth", lastWidthText_);
  controls_.SetEditText("editHeight", lastHeightText_);
}

// The limits apply to both sides: a width whose implied height falls
// outside them is moved to the nearest width on the grid of 4 whose height
// fits.
bool OutputWindowManager::FitWidth(ULONG& width) const {
  const ULONG asked = width;
  width = Clamp(RoundToMultipleOf4(width), kSmallestSide, kLargestSide);
  if (maintain_ && inputWidth_ && inputHeight_) {
    const ULONG height = ScaleByRatioRound4(width, inputWidth_, inputHeight_);
    if (height >= kSmallestSide && height <= kLargestSide) {
      if (ScaleByInverseRatioRound4(height, inputWidth_, inputHeight_) != width) {
        if (height == kSmallestSide) width += 4;
        if (height == kLargestSide) width -= 4;
      }
    } else {
      const bool low = height < kSmallestSide;
      const ULONG limit = ScaleByInverseRatioRound4(low ? kSmallestSide : kLargestSide, inputWidth_, inputHeight_);
      width = width < limit ? (low ? limit : limit - 4) : (low ? limit + 4 : limit);
    }
  }
  return width != asked;
}

bool OutputWindowManager::FitHeight(ULONG& height) const {
  const ULONG asked = height;
  height = Clamp(RoundToMultipleOf4(height), kSmallestSide, kLargestSide);
  if (maintain_ && inputWidth_ && inputHeight_) {
    const ULONG width = ScaleByInverseRatioRound4(height, inputWidth_, inputHeight_);
    if (width >= kSmallestSide && width <= kLargestSide) {
      if (ScaleByRatioRound4(width, inputWidth_, inputHeight_) != height) {
        if (width == kSmallestSide) height += 4;
        if (width == kLargestSide) height -= 4;
      }
    } else {
      const bool low = width < kSmallestSide;
      const ULONG limit = ScaleByRatioRound4(low ? kSmallestSide : kLargestSide, inputWidth_, inputHeight_);
      height = height < limit ? (low ? limit : limit - 4) : (low ? limit + 4 : limit);
    }
  }
  return height != asked;
}

void OutputWindowManager::SetWidth(ULONG asked) {
  ULONG width = asked;
  if (FitWidth(width)) Beep();
  StoreWidth(width);
}

void OutputWindowManager::SetHeight(ULONG asked) {
  ULONG height = asked;
  if (FitHeight(height)) Beep();
  StoreHeight(height);
}

void OutputWindowManager::StoreWidth(ULONG width) {
  Loading loading(loading_);
  outputWidth_ = width;
  lastWidthText_ = std::to_string(width);
  controls_.SetEditText("editWidth", lastWidthText_);
  if (ITypedPropertyBag* outputs = Outputs()) outputs->SetUInt32("outputWidth", width);
  if (maintain_ && inputWidth_ && inputHeight_) {
    outputHeight_ = Clamp(ScaleByRatioRound4(width, inputWidth_, inputHeight_), kSmallestSide, kLargestSide);
    lastHeightText_ = std::to_string(outputHeight_);
    controls_.SetEditText("editHeight", lastHeightText_);
  }
  SizeStored();
}

void OutputWindowManager::StoreHeight(ULONG height) {
  Loading loading(loading_);
  outputHeight_ = height;
  lastHeightText_ = std::to_string(height);
  controls_.SetEditText("editHeight", lastHeightText_);
  ITypedPropertyBag* outputs = Outputs();
  if (maintain_ && inputWidth_ && inputHeight_) {
    outputWidth_ = Clamp(ScaleByInverseRatioRound4(height, inputWidth_, inputHeight_), kSmallestSide, kLargestSide);
    lastWidthText_ = std::to_string(outputWidth_);
    controls_.SetEditText("editWidth", lastWidthText_);
    if (outputs) {
      outputs->SetUInt32("outputHeight", 0);
      outputs->SetUInt32("outputWidth", outputWidth_);
    }
  } else if (outputs) {
    outputs->SetUInt32("outputHeight", height);
  }
  SizeStored();
}

void OutputWindowManager::SizeStored() {
  if (product_.IsSet()) {
    product_->JobOutputsChanged(static_cast<LONG>(outputWidth_), static_cast<LONG>(outputHeight_),
                                static_cast<LONG>(inputWidth_), static_cast<LONG>(inputHeight_));
  }
}

void OutputWindowManager::Spin(const char* role, bool up) {
  const bool width = IsRole(role, "spinWidth");
  const char* edit = width ? "editWidth" : "editHeight";
  const long current = std::atol(controls_.EditText(edit).c_str());
  const long stepped = current + (up ? 4 : -4);
  ULONG value = static_cast<ULONG>(stepped > 0 ? stepped : 0);
  // The spinner's step is checked as a typed value would be; a step that
  // cannot be taken only beeps.
  if (width ? FitWidth(value) : FitHeight(value)) Beep();
  if (static_cast<long>(value) != current) width ? StoreWidth(value) : StoreHeight(value);
}

void OutputWindowManager::SizeTyped(const std::string& role, std::string text) {
  const bool width = role == "editWidth";
  std::string& last = width ? lastWidthText_ : lastHeightText_;
  if (text.empty()) {
    text = last;
    Beep();
    Loading loading(loading_);
    controls_.SetEditText(role.c_str(), text);
  }
  const long value = std::atol(text.c_str());
  const ULONG asked = static_cast<ULONG>(value > 0 ? value : 0);
  width ? SetWidth(asked) : SetHeight(asked);
}

void OutputWindowManager::ResizeSwitched(bool on) {
  ITypedPropertyBag* outputs = Outputs();
  if (on) {
    if (outputs) {
      outputs->SetUInt32("outputWidth", outputWidth_);
      if (controls_.ToggleOn("checkMaintainAR")) outputs->SetUInt32("outputHeight", 0);
    }
    RefreshEnabling();
    if (product_.IsSet()) {
      product_->JobOutputsChanged(static_cast<LONG>(outputWidth_), static_cast<LONG>(outputHeight_),
                                  static_cast<LONG>(inputWidth_), static_cast<LONG>(inputHeight_));
    }
    return;
  }
  if (outputs) {
    outputs->SetUInt32("outputWidth", 0);
    outputs->SetUInt32("outputHeight", 0);
  }
  maintain_ = true;
  outputWidth_ = inputWidth_;
  outputHeight_ = inputHeight_;
  {
    Loading loading(loading_);
    controls_.SetToggle("checkMaintainAR", true);
    controls_.SetToggle("checkHQResize", true);
    ShowSize();
  }
  RefreshEnabling();
  SizeStored();
}

void OutputWindowManager::MaintainSwitched(bool on) {
  maintain_ = on;
  ITypedPropertyBag* outputs = Outputs();
  if (controls_.ToggleOn("checkResize")) {
    if (on) {
      if (outputs) outputs->SetUInt32("outputHeight", 0);
      SetWidth(outputWidth_);
    } else if (outputs) {
      outputs->SetUInt32("outputHeight", outputHeight_);
    }
  }
  if (product_.IsSet()) product_->JobSettingsChangedOnceMore();
}

// --- Codecs

void OutputWindowManager::SelectCodecForJob() {
  long highest = -1;
  bool disagree = false;
  long first = -2;
  const long fallback = FindCodecIndexByName(codecs_, "tv9");
  for (const auto& audience : audiences_) {
    InterfacePtr<ITypedPropertyBag> video;
    if (!FindVideoStream(audience.Get(), video.Receive())) continue;
    // A video stream that names no codec is one the list does not know.
    std::string name;
    long index = GetVideoCodecName(audience.Get(), name) ? FindCodecIndexByName(codecs_, name.c_str()) : -1;
    if (index < 0) index = fallback;
    if (first == -2) first = index;
    disagree = disagree || index != first;
    if (index > highest) highest = index;
  }
  if (audiences_.empty()) highest = static_cast<long>(codecs_.size()) - 1;
  {
    Loading loading(loading_);
    controls_.SelectDropItem("VideoCodec", highest);
  }
  if (disagree && highest >= 0 && !locked_) ApplyCodec(highest);
}

void OutputWindowManager::ApplyCodec(long index) {
  if (index < 0 || static_cast<size_t>(index) >= codecs_.size()) return;
  const auto factory = JobFactory();
  for (const auto& audience : audiences_) {
    InterfacePtr<ITypedPropertyBag> stream, made;
    if (FindVideoStream(audience.Get(), stream.Receive())) {
      ApplyUserStreamProperties(factory.Get(), audience.Get(), stream.Get(), made.Receive(), codecs_[index].Get());
    }
  }
}

// --- Lists and texts

void OutputWindowManager::FillAudienceList(LONG selection) {
  auto* grid = Grid(kAudienceList);
  if (!locked_ && collection_.IsSet()) {
    for (ULONG i = collection_->GetAudienceCount(); i > 0; --i) collection_->RemoveAudience(i - 1);
    for (const auto& audience : audiences_) collection_->AppendAudience(audience.Get());
  }
  if (grid) {
    Loading loading(loading_);
    grid->Clear();
    for (const auto& audience : audiences_) {
      std::string name, rate;
      FormatBitrateText(audience.Get(), name, rate);
      const int match = templates_ ? templates_->FindByName(name.c_str()) : -1;
      InterfacePtr<IKVAudience> stored;
      if (match >= 0 && SUCCEEDED(templates_->GetAt(match, stored.Receive())) &&
          !SameSettings(audience.Get(), stored.Get())) {
        name += " *";
      }
      grid->AddRow(name.c_str(), rate.c_str());
    }
    if (selection >= 0 && static_cast<size_t>(selection) < audiences_.size()) grid->SelectRow(selection);
  }
  ShowAudienceCount();
  RefreshEnabling();
  RefreshWarning();
}

void OutputWindowManager::FillTemplateList() {
  auto* grid = Grid(kTemplateList);
  if (!grid) return;
  Loading loading(loading_);
  grid->Clear();
  const ULONG count = templates_ ? templates_->GetCount() : 0;
  for (ULONG i = 0; i < count; ++i) {
    InterfacePtr<IKVAudience> audience;
    if (FAILED(templates_->GetAt(static_cast<int>(i), audience.Receive()))) continue;
    std::string name, rate;
    FormatBitrateText(audience.Get(), name, rate);
    grid->AddRow(name.c_str(), rate.c_str());
  }
}

void OutputWindowManager::ShowAudienceCount() const {
  const size_t count = audiences_.size();
  std::string text = "Audiences in job: " + std::to_string(count);
  if (count > 1) text += "  (Tressel)";
  if (count == 1) text += "  (Single rate)";
  controls_.SetStaticText("ActiveAudienceString", text);
}

void OutputWindowManager::ShowTitle() const {
  auto* window = controls_.As<IKestrinBasicWindowActor>(kWindowRole, ControlKind::kWindow);
  if (!window) return;
  // Without a job the title is the window's own: no job's name stays in it.
  std::string title = baseTitle_;
  if (selectedJobs_ > 0) title += " - " + (selectedJobs_ == 1 ? jobName_ : std::string("Multiple jobs selected"));
  InterfacePtr<ITextObject> text;
  if (SUCCEEDED(CreateTextFromString(title.c_str(), text.Receive()))) window->SetTitle(text.Get());
}

HRESULT OutputWindowManager::RefreshEnabling() {
  const bool disabled = locked_ || !Outputs();
  LONG audienceRow = -1;
  if (auto* grid = Grid(kAudienceList)) audienceRow = grid->GetSelectedRow();
  long videoMode = -1;
  if (auto* list = controls_.As<IKestrinDropListActor>("VideoMode", ControlKind::kDropList)) {
    list->GetSelection(&videoMode);
  }
  const bool videoShown = videoMode >= 0 && videoMode < kNoVideo;
  controls_.Enable(kAudienceList, Outputs() != nullptr);
  controls_.Enable("btnEditAudience", Outputs() && audienceRow >= 0);
  controls_.Enable("btnRemoveFromJob", audienceRow >= 0 && !disabled);
  for (const char* role : {"AudioMode", "VideoMode", "checkResampleQuality", "checktwopass"}) {
    controls_.Enable(role, !disabled);
  }
  controls_.Enable("VideoCodec", videoShown && !disabled);
  const bool resizable = inputVideo_ && Outputs() && IsVideoEnabled(Outputs()) && !disabled;
  controls_.Enable("checkResize", resizable);
  const bool sized = resizable && videoShown && controls_.ToggleOn("checkResize");
  for (const char* role : kSizeControls) controls_.Enable(role, sized);
  controls_.Enable("checkHQResize", sized);
  return S_OK;
}

void OutputWindowManager::RefreshWarning() {
  LONG row = -1;
  if (auto* grid = Grid(kTemplateList)) row = grid->GetSelectedRow();
  warning_ = 0;
  InterfacePtr<IKVAudience> candidate;
  if (Outputs() && !locked_ && row >= 0 && templates_ && SUCCEEDED(templates_->GetAt(row, candidate.Receive()))) {
    warning_ = CheckAudienceCompatibility(audiences_, candidate.Get());
  }
  const WarningText* text = warning_ >= 1 && warning_ <= 6 ? &kWarnings[warning_ - 1] : nullptr;
  controls_.Show("imageInfo", text != nullptr);
  controls_.SetStaticText("textAddAudienceLine1", text ? text->line1 : "");
  controls_.Show("textAddAudienceLine1", text != nullptr);
  controls_.SetStaticText("textAddAudienceLine2", text && text->line2 ? text->line2 : "");
  controls_.Show("textAddAudienceLine2", text && text->line2);
  controls_.Enable("btnAddAudienceToJob", row >= 0 && Outputs() && !locked_ && warning_ == 0);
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

HRESULT OutputWindowManager::SelectionChanged(const char* role, long index, ITextObject*) {
  if (loading_ || !Outputs()) return S_OK;
  if (IsRole(role, "AudioMode")) {
    if (index == 0 || index == 1) Outputs()->SetString("audioMode", index == 0 ? "music" : "voice");
    Outputs()->SetBool("disableAudio", index == kNoAudio ? TRUE : FALSE);
    if (product_.IsSet()) product_->JobSettingsChanged();
  } else if (IsRole(role, "VideoMode")) {
    if (index >= 0 && index < kNoVideo) Outputs()->SetString("videoMode", kVideoModes[index]);
    Outputs()->SetBool("disableVideo", index == kNoVideo ? TRUE : FALSE);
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

HRESULT OutputWindowManager::SelectionChanged(const char* role, long) {
  AudienceSelected();
  if (IsRole(role, kTemplateList)) RefreshWarning();
  return S_OK;
}

HRESULT OutputWindowManager::SelectionChanged(LONG, const char* role) {
  if (loading_) return S_OK;
  return SelectionChanged(role, 0L);
}

void OutputWindowManager::AudienceSelected() {
  LONG row = -1;
  if (auto* grid = Grid(kAudienceList)) row = grid->GetSelectedRow();
  controls_.Enable("btnEditAudience", Outputs() && row >= 0);
  controls_.Enable("btnRemoveFromJob", row >= 0 && !locked_ && Outputs());
}

HRESULT OutputWindowManager::RowActivated(LONG index, const char* role) {
  if (!IsWindowVisible() || !paneShown_ || !product_.IsSet() || index < 0) return S_OK;
  if (IsRole(role, kTemplateList)) return product_->EditTemplate(index, 0);
  if (IsRole(role, kAudienceList)) return product_->EditAudience(index, 0, collection_.Get());
  return S_OK;
}

HRESULT OutputWindowManager::ButtonClicked(IUnknown*, const char* role) {
  if (loading_) return S_OK;
  if (IsRole(role, "btnClose")) {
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

void OutputWindowManager::AddSelectedTemplate() {
  auto* templates = Grid(kTemplateList);
  const LONG row = templates ? templates->GetSelectedRow() : -1;
  const auto factory = JobFactory();
  InterfacePtr<IKVAudience> source;
  InterfacePtr<IUnknown> made;
  InterfacePtr<IKVAudience> copy;
  if (row < 0 || !templates_ || !Outputs() || locked_ || warning_ != 0 || !factory.IsSet() ||
      FAILED(templates_->GetAt(row, source.Receive())) ||
      FAILED(factory->CreateInstance(CLSID_KVAudience, made.Receive())) || FAILED(copy.QueryFrom(made.Get())) ||
      !CopyProperties(copy.Get(), source.Get())) {
    return;
  }
  audiences_.push_back(copy);
  FillAudienceList(static_cast<LONG>(audiences_.size()) - 1);
  if (product_.IsSet()) product_->CheckBroadcastAudiences();
}

void OutputWindowManager::RemoveSelectedAudience() {
  auto* grid = Grid(kAudienceList);
  const LONG row = grid ? grid->GetSelectedRow() : -1;
  if (locked_ || !Outputs() || row < 0 || static_cast<size_t>(row) >= audiences_.size()) return;
  audiences_.erase(audiences_.begin() + row);
  const LONG count = static_cast<LONG>(audiences_.size());
  FillAudienceList(row < count ? row : count - 1);
  if (product_.IsSet()) product_->CheckBroadcastAudiences();
}

void OutputWindowManager::EditSelectedAudience() {
  auto* grid = Grid(kAudienceList);
  const LONG row = grid ? grid->GetSelectedRow() : -1;
  if (row >= 0 && product_.IsSet()) product_->EditAudience(row, 0, collection_.Get());
}
