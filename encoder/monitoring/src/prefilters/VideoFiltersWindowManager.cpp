/*
 * Keeps the video filter settings of the selected job in step between a window's controls, a crop
 * overlay on the preview and the engine. Settings arrive as a property bag: Load copies them into
 * state_ and crop_, and UpdateControls paints the controls and the overlay from those two. User
 * events run the other way: they change state_ or crop_, and the Apply methods write the result
 * through filters_. Actors are matched by role string in Keep and may be absent, so code tests
 * IsSet before using them. updating_ mutes control events while UpdateControls paints.
 */
#include "monitoring/VideoFiltersWindowManager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "core/text/TextFunctions.h"
#include "kestrin/ManagerHostFace.h"
#include "interfaces/Component.h"
#include "interfaces/WindowFace.h"
#include "kestrin/ProductFaces.h"
#include "kestrin/ProductRegistration.h"
#include "monitoring/ManagerRoles.h"

namespace {

constexpr char kVideoFiltersWindowManagerInterface[] = "VideoFiltersWindowManagerInterface";
constexpr char kVideoFiltersMenuItem[] = "VideoFiltersMenuItem";
constexpr char kToggle[] = "VideoFiltersBtn";
constexpr char kNoiseList[] = "VideoFiltersNoiseReductionDroplist";
constexpr char kDefaultPreview[] = "ctlogoi";
constexpr char kAudioOnlyPreview[] = "activeaudioonly";
constexpr char kCroppingBag[] = "qm-prefilter-inputcropping";
// Left and top stop this many pixels short of the source's right and bottom.
constexpr long kMinimumCrop = 32;
constexpr long kSizeStep = 4;

// Check boxes 0-5, by role.
constexpr const char* kCheckBoxRoles[] = {
    "VideoFiltersCroppingEnabled",          "VideoFiltersBlackLevelCorrectionEnabled",
    "VideoFiltersDeinterlaceEnabled",       "VideoFiltersVideoNoiseReductionEnabled",
    "VideoFiltersManualDeinterlaceEnabled", "VideoFiltersManualInverseTelecineEnabled",
};
// Positions in kCheckBoxRoles and checkBoxes_, so the order must match that list. Keep also relies
// on the two manual choices being last, because it tests for them with >=.
enum CheckBox { kCropping, kBlackLevel, kDeinterlace, kNoise, kManualDeinterlace, kManualTelecine };

// The four edges' fields, spinners and labels, in edge order.
constexpr const char* kFieldRoles[] = {"VideoFiltersCroppingLeft", "VideoFiltersCroppingTop",
                                       "VideoFiltersCroppingWidth", "VideoFiltersCroppingHeight"};
// The index found here is cast straight to Edge in StepEdge, so the order has to stay left, top,
// width, height.
constexpr const char* kSpinnerRoles[] = {"VideoFiltersCroppingLeftSpinner", "VideoFiltersCroppingTopSpinner",
                                         "VideoFiltersCroppingWidthSpinner", "VideoFiltersCroppingHeightSpinner"};
constexpr const char* kLabelRoles[] = {"VideoFiltersCroppingLeftLabel", "VideoFiltersCroppingTopLabel",
                                       "VideoFiltersCroppingWidthLabel", "VideoFiltersCroppingHeightLabel"};

// The index of the role in the list, -1 when it is not there.
template <size_t N>
int IndexOf(const char* const (&roles)[N], const char* role) {
  for (size_t i = 0; i < N; ++i) {
    // The first match wins. Callers use the position as an array index or a switch value, so they
    // must deal with -1 first or let it fall to a default case.
    if (IsRole(role, roles[i])) return static_cast<int>(i);
  }
  return -1;
}

// A number of the bag, stored signed or unsigned; false when it has none.
bool ReadNumber(ITypedPropertyBag* bag, const char* name, long* value) {
  LONG signedValue = 0;
  // The signed read is tried first and the unsigned one is the fallback. When both fail, *value is
  // left alone, which lets Load keep the value that Reset put there.
  if (SUCCEEDED(bag->GetInt32(name, &signedValue))) {
    *value = signedValue;
    return true;
  }
  ULONG unsignedValue = 0;
  if (FAILED(bag->GetUInt32(name, &unsignedValue))) return false;
  *value = static_cast<long>(unsignedValue);
  return true;
}

void ReadFlag(ITypedPropertyBag* bag, const char* name, bool* flag) {
  BOOL value = FALSE;
  // A failed read leaves *flag as it was, so the caller sets the default for a missing entry
  // before calling.
  if (SUCCEEDED(bag->GetBool(name, &value))) *flag = value != FALSE;
}

InterfacePtr<ITypedPropertyBag> ChildBag(ITypedPropertyBag* bag, const char* name) {
  InterfacePtr<ITypedPropertyBag> child;
  // The result of GetBag is not passed on. Callers find out whether there is a child by testing
  // IsSet on the returned pointer.
  bag->GetBag(name, child.Receive());
  return child;
}

// A typed number: the leading decimal digits, 0 when there are none.
long ParseNumber(ITextObject* text) { return std::strtol(NarrowText(text).c_str(), nullptr, 10); }

}  // namespace

bool VideoFiltersWindowManager::Cropping::Valid() const {
  // The far edges may touch the source's border but not pass it: in a source 1920 wide, left 640
  // with width 1280 is valid, and left 641 is not. A source without dimensions makes any rectangle
  // invalid, since width and height must be above zero.
  return width > 0 && height > 0 && left >= 0 && top >= 0 && left + width <= sourceWidth &&
         top + height <= sourceHeight;
}

void VideoFiltersWindowManager::Step(Cropping& cropping, Edge edge, int direction) {
  // The lower bound is applied last, so a negative upper limit, as with a source of size 0, gives
  // 0 and not a negative edge.
  const auto within = [](long value, long high) { return std::max(0L, std::min(value, high)); };
  switch (edge) {
    case kLeft:
      // Moving left keeps the width, so the rectangle may not be pushed out of the source. With a
      // source 1920 wide and width 1280 the limits are 1888 and 640, and left stops at 640. With
      // width 0 the first limit is the smaller or equal one and left stops at 1888.
      cropping.left = within(cropping.left + direction,
                             std::min(cropping.sourceWidth - kMinimumCrop, cropping.sourceWidth - cropping.width));
      break;
    case kTop:
      cropping.top = within(cropping.top + direction,
                            std::min(cropping.sourceHeight - kMinimumCrop, cropping.sourceHeight - cropping.height));
      break;
    case kWidth:
      // Sizes move by four pixels and are then cut to the room right of left. With source 1920,
      // left 640 and width 1278, a step up gives 1282, which is cut to 1280, so a size need not
      // stay a multiple of four.
      cropping.width = within(cropping.width + direction * kSizeStep, cropping.sourceWidth - cropping.left);
      break;
    case kHeight:
      cropping.height = within(cropping.height + direction * kSizeStep, cropping.sourceHeight - cropping.top);
      break;
  }
}

// --- Site, actors and window ---

void VideoFiltersWindowManager::Shutdown() {
  // Goes first because it takes this object out of the overlay as its client, which needs overlay_
  // to be still held.
  DetachPreview();
  window_.Release();
  titleText_.Release();
  for (auto& box : checkBoxes_) box.Release();
  toggle_.Release();
  menu_.Release();
  for (auto& spinner : spinners_) spinner.Release();
  for (auto& label : edgeLabels_) label.Release();
  for (auto& field : fields_) field.Release();
  dimensionsLabel_.Release();
  viewAtLabel_.Release();
  automaticRadio_.Release();
  manualRadio_.Release();
  viewAtList_.Release();
  noiseList_.Release();
  previewImage_.Release();
  filters_.Release();
  opener_.Release();
  factory_.Release();
}

HRESULT VideoFiltersWindowManager::SetSite(IUnknown* context) {
  factory_.Release();
  // A null context fails, but the factory held before has been released by then, so this also
  // drops the old site.
  if (!context || FAILED(factory_.QueryFrom(context))) return E_FAIL;
  InterfacePtr<IUnknown> product;
  // Having no running product is not an error: the site is accepted, and the filters, the opener
  // and the registration with the host are skipped. The Apply methods return E_FAIL for as long as
  // filters_ is unset.
  if (FAILED(FindRunningProduct(factory_.Get(), product))) return S_OK;
  filters_.QueryFrom(product.Get());
  opener_.QueryFrom(product.Get());
  InterfacePtr<IKestrinManagerHost> host;
  if (SUCCEEDED(host.QueryFrom(product.Get()))) {
    host->RegisterManager(static_cast<IKestrinVideoFiltersWindowManager*>(this), kVideoFiltersWindowManagerInterface);
  }
  return S_OK;
}

HRESULT VideoFiltersWindowManager::RegisterActor(IUnknown* actor, const char* role) {
  if (!actor) return E_FAIL;
  // Both directions go through Keep, so the mapping from role to member exists once and
  // registering and unregistering cannot drift apart.
  return Keep(actor, role, true);
}

HRESULT VideoFiltersWindowManager::UnregisterActor(IUnknown* actor, const char* role) {
  return Keep(actor, role, false);
}

HRESULT VideoFiltersWindowManager::Keep(IUnknown* actor, const char* role, bool registering) {
  // The indexed roles are tried first and the single roles after them. Starting values are written
  // under IsSet, so one branch can serve both registering and unregistering. A role that matches
  // nothing is ignored and still returns S_OK.
  if (const int box = IndexOf(kCheckBoxRoles, role); box >= 0) {
    KeepActorFace(checkBoxes_[box], actor, registering);
    // Check boxes 4 and 5 (the manual choices) start checked.
    if (checkBoxes_[box].IsSet()) checkBoxes_[box]->SetState(box >= kManualDeinterlace ? 1 : 0);
  } else if (const int field = IndexOf(kFieldRoles, role); field >= 0) {
    KeepActorFace(fields_[field], actor, registering);
    if (fields_[field].IsSet()) fields_[field]->SetText(NewText("").Get());
  } else if (const int spinner = IndexOf(kSpinnerRoles, role); spinner >= 0) {
    KeepActorFace(spinners_[spinner], actor, registering);
  } else if (const int label = IndexOf(kLabelRoles, role); label >= 0) {
    KeepActorFace(edgeLabels_[label], actor, registering);
  } else if (IsRole(role, "VideoFiltersWindow")) {
    KeepActorFace(window_, actor, registering);
    // The old text object and base title are dropped before the new window is asked for its own,
    // so a failed GetTitle leaves no title of an earlier window behind. The text object is kept
    // because UpdateTitle writes into it and hands it back to the window.
    titleText_.Release();
    baseTitle_.clear();
    if (window_.IsSet() && SUCCEEDED(window_->GetTitle(titleText_.Receive())) && titleText_.IsSet()) {
      ShortString title;
      TextToShortString(titleText_.Get(), title);
      baseTitle_ = title.c_str();
      // The job selection may have changed before the window was there, so the suffix is added
      // now.
      UpdateTitle();
    }
  } else if (IsRole(role, kToggle)) {
    KeepActorFace(toggle_, actor, registering);
  } else if (IsRole(role, kVideoFiltersMenuItem)) {
    KeepActorFace(menu_, actor, registering);
  } else if (IsRole(role, "VideoFiltersVideoDimensionsLabel")) {
    KeepActorFace(dimensionsLabel_, actor, registering);
  } else if (IsRole(role, "VideoFiltersViewAtLabel")) {
    KeepActorFace(viewAtLabel_, actor, registering);
  } else if (IsRole(role, "VideoFiltersAutomaticDeinterlace")) {
    KeepActorFace(automaticRadio_, actor, registering);
    if (automaticRadio_.IsSet()) automaticRadio_->SetState(1);
  } else if (IsRole(role, "VideoFiltersManualDeinterlace")) {
    KeepActorFace(manualRadio_, actor, registering);
    if (manualRadio_.IsSet()) manualRadio_->SetState(0);
  } else if (IsRole(role, "VideoFiltersViewAtDroplist")) {
    KeepActorFace(viewAtList_, actor, registering);
  } else if (IsRole(role, kNoiseList)) {
    KeepActorFace(noiseList_, actor, registering);
  } else if (IsRole(role, "VideoPreview")) {
    KeepActorFace(previewImage_, actor, registering);
    if (previewImage_.IsSet()) previewImage_->SetImageByName(kDefaultPreview);
  }
  return S_OK;
}

HRESULT VideoFiltersWindowManager::ShowWindow(LONG show) {
  // Keep is what fills window_, so the test is repeated after OpenWindow: the call goes on if the
  // window registered itself meanwhile, and otherwise ends quietly with S_OK.
  if (!window_.IsSet() && opener_.IsSet()) opener_->OpenWindow(kWindowInputs);
  if (!window_.IsSet()) return S_OK;
  window_->ShowWindow(show);
  // The window can also be shown or hidden from the menu or its close button, so the toggle and
  // the menu text are brought into line here for all these routes.
  if (toggle_.IsSet()) toggle_->SetState(show ? 1 : 0);
  SetMenuText(show != 0);
  return S_OK;
}

LONG VideoFiltersWindowManager::IsWindowShown() {
  InterfacePtr<IWindow> window;
  InterfacePtr<IOstrelComponent> component;
  // The steps depend on each other from left to right: each runs only if the one before succeeded.
  // A missing window or component counts as not shown.
  if (!window_.IsSet() || FAILED(window_->GetWindow(window.Receive())) || FAILED(component.QueryFrom(window.Get()))) {
    return 0;
  }
  return component->IsShown() ? 1 : 0;
}

LONG VideoFiltersWindowManager::IsWindowVisible() {
  InterfacePtr<IWindow> window;
  InterfacePtr<IOstrelComponent> component;
  if (!window_.IsSet() || FAILED(window_->GetWindow(window.Receive())) || FAILED(component.QueryFrom(window.Get()))) {
    return 0;
  }
  return component->IsVisible() ? 1 : 0;
}

void VideoFiltersWindowManager::SetMenuText(bool shown) {
  if (menu_.IsSet()) menu_->SetMenuItemText(kVideoFiltersMenuItem, shown ? "Hide &Video Filters" : "Show &Video Filters");
}

HRESULT VideoFiltersWindowManager::CloseQuery() {
  // Brings the toggle and the menu text to their hidden state. It does not go through ShowWindow,
  // and S_OK lets the close go ahead.
  if (toggle_.IsSet()) toggle_->SetState(0);
  SetMenuText(false);
  return S_OK;
}

HRESULT VideoFiltersWindowManager::ButtonClicked(IUnknown*, const char* role) {
  if (IsRole(role, "VideoFiltersWindowClose")) ShowWindow(0);
  return S_OK;
}

HRESULT VideoFiltersWindowManager::MenuItemChosen(const char* role) {
  // The choice is made from the window's present state and not from the menu text, so the item
  // works as a switch even if the text is out of date.
  if (IsRole(role, kVideoFiltersMenuItem)) ShowWindow(IsWindowShown() ? 0 : 1);
  return S_OK;
}

HRESULT VideoFiltersWindowManager::JobSelectionChanged(const char* name, LONG count) {
  selectedCount_ = count;
  // A null name becomes an empty string, since std::string must not be assigned a null pointer.
  jobName_ = name ? name : "";
  UpdateTitle();
  return S_OK;
}

void VideoFiltersWindowManager::UpdateTitle() {
  // Starts from the base title each time, so suffixes do not pile up. One selected job called
  // "news" adds " - news", three selected jobs add the general text, and none leaves the base
  // title.
  title_ = baseTitle_;
  if (selectedCount_ == 1) title_ += " - " + jobName_;
  if (selectedCount_ > 1) title_ += " - Multiple jobs selected";
  if (!window_.IsSet() || !titleText_.IsSet()) return;
  SetTextFromString(title_.c_str(), titleText_.Get());
  window_->SetTitle(titleText_.Get());
}

// --- The job's settings ---

void VideoFiltersWindowManager::Reset() {
  // Load overwrites just the values it finds in the bag, so this has to run before it. Otherwise
  // entries missing from the new job would show the previous job's values.
  state_ = Filters{};
  crop_ = Cropping{};
  SetPreviewImage(kDefaultPreview);
}

void VideoFiltersWindowManager::SetPreviewImage(const char* name) {
  previewImageName_ = name;
  if (previewImage_.IsSet()) previewImage_->SetImageByName(name);
}

void VideoFiltersWindowManager::SetPreviewMode(long mode) {
  if (preview_.IsSet()) preview_->SetMode(mode);
}

void VideoFiltersWindowManager::Load(ITypedPropertyBag* settings) {
  if (!settings) return;
  bool hasAudio = false;
  bool hasVideo = false;
  ReadFlag(settings, "hasAudio", &hasAudio);
  ReadFlag(settings, "hasVideo", &hasVideo);
  // The audio picture needs a job known to have audio and no video. When neither flag can be read,
  // both stay false and the default picture is used.
  if (!hasVideo && hasAudio) {
    SetPreviewImage(kAudioOnlyPreview);
  } else {
    SetPreviewImage(kDefaultPreview);
    if (!hasVideo) SetPreviewMode(kPreviewOff);
  }
  ReadNumber(settings, "videoFrameWidth", &crop_.sourceWidth);
  ReadNumber(settings, "videoFrameHeight", &crop_.sourceHeight);
  // Both sizes must be known. This flag decides whether cropping can be edited and whether the
  // preview runs or shows the input only.
  state_.hasDimensions = crop_.sourceWidth != 0 && crop_.sourceHeight != 0;
  if (auto cropping = ChildBag(settings, kCroppingBag); cropping.IsSet()) {
    ReadFlag(cropping.Get(), "enabled", &state_.cropping);
    // The rectangle the engine publishes with it: without it a cropped job
    // would show empty fields and lose its rectangle when switched off.
    ReadNumber(cropping.Get(), "left", &crop_.left);
    ReadNumber(cropping.Get(), "top", &crop_.top);
    ReadNumber(cropping.Get(), "width", &crop_.width);
    ReadNumber(cropping.Get(), "height", &crop_.height);
  }
  // Unlike the two filters below, the bag's presence alone does not switch black level on; without
  // "enabled" the value from Reset stays.
  if (auto blackLevel = ChildBag(settings, "qm-prefilter-blacklevel"); blackLevel.IsSet()) {
    ReadFlag(blackLevel.Get(), "enabled", &state_.blackLevel);
  }
  if (auto deinterlace = ChildBag(settings, "qm-prefilter-deinterlace"); deinterlace.IsSet()) {
    // The presence of the bag counts as on, and "enabled" can still turn it off. Setting the flag
    // after ReadFlag would lose a stored false.
    state_.deinterlace = true;
    ReadFlag(deinterlace.Get(), "enabled", &state_.deinterlace);
    BOOL manual = FALSE;
    // The two manual choices are read only when "manual" itself can be read. Without it, the
    // automatic mode and both choices keep their values from Reset.
    if (SUCCEEDED(deinterlace->GetBool("manual", &manual))) {
      state_.automatic = manual == FALSE;
      ReadFlag(deinterlace.Get(), "deinterlace", &state_.manualDeinterlace);
      ReadFlag(deinterlace.Get(), "inverseTelecine", &state_.manualInverseTelecine);
    }
  }
  if (auto noise = ChildBag(settings, "qm-prefilter-videonoisereduction"); noise.IsSet()) {
    state_.noiseReduction = true;
    ReadFlag(noise.Get(), "enabled", &state_.noiseReduction);
    const char* level = nullptr;
    if (SUCCEEDED(noise->GetString("level", &level)) && level) {
      // The number is also the position in the droplist and the value sent by ApplyNoiseReduction:
      // "low" is 0 and "high" is 1, in either letter case. Any other text keeps the level from
      // Reset.
      if (_stricmp(level, "low") == 0) state_.noiseLevel = 0;
      if (_stricmp(level, "high") == 0) state_.noiseLevel = 1;
    }
  }
}

void VideoFiltersWindowManager::ShowSettings(ITypedPropertyBag* settings, bool editable) {
  // The order matters: Reset clears the last job, Load fills in the new one, and the preview mode
  // and the controls are then derived from the loaded state.
  Reset();
  Load(settings);
  SetPreviewMode(state_.hasDimensions ? kPreviewRunning : kPreviewInputOnly);
  UpdateControls(editable);
}

HRESULT VideoFiltersWindowManager::ShowJob(ITypedPropertyBag* settings) {
  ShowSettings(settings, true);
  return S_OK;
}

HRESULT VideoFiltersWindowManager::ShowJobReadOnly(ITypedPropertyBag* settings) {
  ShowSettings(settings, false);
  return S_OK;
}

HRESULT VideoFiltersWindowManager::NoJob() {
  // The state is cleared before painting, so the controls are disabled and also show defaults in
  // place of the last job's values.
  Reset();
  UpdateControls(false);
  SetPreviewMode(kPreviewOff);
  return S_OK;
}

// --- Showing the state ---

void VideoFiltersWindowManager::ShowCroppingFields() {
  for (int edge = 0; edge < kEdges; ++edge) {
    if (!fields_[edge].IsSet()) continue;
    const long values[] = {crop_.left, crop_.top, crop_.width, crop_.height};
    // Validity is judged for the whole rectangle, so one bad edge empties all four fields. crop_
    // itself is not changed by this.
    fields_[edge]->SetText(NewText(crop_.Valid() ? std::to_string(values[edge]) : "").Get());
  }
}

void VideoFiltersWindowManager::UpdateControls(bool editable) {
  // Remembered so that event handlers, which do not know whether the job is read-only, can repaint
  // with the same setting.
  editable_ = editable;
  // Setting a control may raise the same event as a user's change. While this is true the control
  // handlers return early, so painting neither alters state_ nor writes to the engine. It must be
  // cleared on the way out, so an early return added below would leave the controls dead.
  updating_ = true;
  const auto enable = [](auto& actor, bool on) {
    if (actor.IsSet()) actor->SetEnabled(on ? 1 : 0);
  };
  const auto check = [this](int box, bool on) {
    if (checkBoxes_[box].IsSet()) checkBoxes_[box]->SetState(on ? 1 : 0);
  };
  check(kCropping, state_.cropping);
  enable(checkBoxes_[kCropping], editable && state_.hasDimensions);

  // The check box needs just an editable job with known dimensions, while the fields and labels
  // need cropping switched on as well. That way the box stays usable when it is off.
  const bool croppingEditable = editable && state_.hasDimensions && state_.cropping;
  ShowCroppingFields();
  for (auto& field : fields_) {
    if (field.IsSet()) field->Enable(croppingEditable ? 1 : 0);
  }
  for (auto& label : edgeLabels_) enable(label, croppingEditable);
  for (auto& spinner : spinners_) {
    if (spinner.IsSet()) spinner->Enable(state_.cropping ? 1 : 0);
  }
  if (dimensionsLabel_.IsSet()) {
    std::string text = "Source video dimensions: ";
    // The label keeps its leading words without numbers for a read-only job or an unknown size, so
    // no "0x0" appears.
    if (editable && state_.hasDimensions) {
      text += std::to_string(crop_.sourceWidth) + "x" + std::to_string(crop_.sourceHeight);
    }
    dimensionsLabel_->SetText(NewText(text).Get());
  }
  enable(dimensionsLabel_, editable);
  enable(viewAtLabel_, editable);
  if (overlay_.IsSet()) {
    // The four edges are passed on before the rectangle is shown, so it does not appear with the
    // edges of an earlier job.
    overlay_->SetLeft(crop_.left);
    overlay_->SetTop(crop_.top);
    overlay_->SetWidth(crop_.width);
    overlay_->SetHeight(crop_.height);
    overlay_->ShowRectangle(state_.cropping ? 1 : 0);
  }

  check(kBlackLevel, state_.blackLevel);
  enable(checkBoxes_[kBlackLevel], editable);
  check(kDeinterlace, state_.deinterlace);
  enable(checkBoxes_[kDeinterlace], editable);
  if (automaticRadio_.IsSet()) automaticRadio_->SetState(state_.automatic ? 1 : 0);
  // The two radio buttons are painted as opposites of one flag, so they cannot both appear chosen.
  if (manualRadio_.IsSet()) manualRadio_->SetState(state_.automatic ? 0 : 1);
  check(kManualDeinterlace, state_.manualDeinterlace);
  check(kManualTelecine, state_.manualInverseTelecine);
  // Editing is granted in levels: the radio buttons need deinterlacing switched on, and the two
  // manual check boxes also need the manual mode.
  const bool deinterlaceEditable = editable && state_.deinterlace;
  enable(automaticRadio_, deinterlaceEditable);
  enable(manualRadio_, deinterlaceEditable);
  enable(checkBoxes_[kManualDeinterlace], deinterlaceEditable && !state_.automatic);
  enable(checkBoxes_[kManualTelecine], deinterlaceEditable && !state_.automatic);

  check(kNoise, state_.noiseReduction);
  enable(checkBoxes_[kNoise], editable);
  if (noiseList_.IsSet()) {
    noiseList_->Enable(editable && state_.noiseReduction ? 1 : 0);
    noiseList_->SetSelection(state_.noiseLevel);
  }
  updating_ = false;
}

// --- Writing the settings ---

HRESULT VideoFiltersWindowManager::ApplyCropping() {
  if (!filters_.IsSet()) return E_FAIL;
  // Only a rectangle inside the source is written while cropping is on;
  // switching it off always is, without an invalid rectangle.
  if (state_.cropping && !crop_.Valid()) return S_FALSE;
  const Cropping written = crop_.Valid() ? crop_ : Cropping{};
  // crop_ holds a position and a size, but the engine takes the right and bottom edges: left 100
  // with width 640 is sent as right 740.
  return filters_->SetInputCropping(state_.cropping ? 1 : 0, written.left, written.top, written.left + written.width,
                                    written.top + written.height);
}

HRESULT VideoFiltersWindowManager::ApplyBlackLevel() {
  return filters_.IsSet() ? filters_->SetBlackLevel(state_.blackLevel ? 1 : 0) : E_FAIL;
}

HRESULT VideoFiltersWindowManager::ApplyDeinterlace() {
  if (!filters_.IsSet()) return E_FAIL;
  // The second argument is the manual flag, the reverse of automatic, which matches how Load reads
  // "manual" from the bag.
  return filters_->SetDeinterlace(state_.deinterlace ? 1 : 0, state_.automatic ? 0 : 1,
                                  state_.manualDeinterlace ? 1 : 0, state_.manualInverseTelecine ? 1 : 0);
}

HRESULT VideoFiltersWindowManager::ApplyNoiseReduction() {
  return filters_.IsSet() ? filters_->SetNoiseReduction(state_.noiseReduction ? 1 : 0, state_.noiseLevel) : E_FAIL;
}

// --- Control events ---

HRESULT VideoFiltersWindowManager::StateChanged(long state, const char* role) {
  // Ignores the events that UpdateControls causes by setting the check boxes and radio buttons.
  if (updating_) return S_OK;
  const bool on = state != 0;
  if (IsRole(role, kToggle)) return ShowWindow(on ? 1 : 0);
  switch (IndexOf(kCheckBoxRoles, role)) {
    case kCropping:
      state_.cropping = on;
      // No usable rectangle exists yet, so the overlay is reset and nothing is written.
      // ApplyCropping would decline it anyway; the write follows once an edit has given valid
      // edges.
      if (on && !crop_.Valid()) {
        if (overlay_.IsSet()) {
          overlay_->Reset();
          overlay_->ShowRectangle(1);
        }
        UpdateControls(editable_);
        return S_OK;
      }
      UpdateControls(editable_);
      return ApplyCropping();
    case kBlackLevel:
      state_.blackLevel = on;
      UpdateControls(editable_);
      return ApplyBlackLevel();
    case kDeinterlace:
      state_.deinterlace = on;
      // The deinterlace cases leave the switch to share the repaint and write at the end, because
      // the engine takes these settings in a single call.
      break;
    case kManualDeinterlace:
      state_.manualDeinterlace = on;
      break;
    case kManualTelecine:
      state_.manualInverseTelecine = on;
      break;
    case kNoise:
      state_.noiseReduction = on;
      UpdateControls(editable_);
      return ApplyNoiseReduction();
    default:
      if (IsRole(role, "VideoFiltersAutomaticDeinterlace")) {
        state_.automatic = on;
      } else if (IsRole(role, "VideoFiltersManualDeinterlace")) {
        // Both radio buttons feed one flag from opposite sides. Choosing manual sends on for this
        // role and gives automatic false; the off event of the other button gives the same result,
        // so their order does not matter.
        state_.automatic = !on;
      } else {
        return S_OK;
      }
  }
  UpdateControls(editable_);
  return ApplyDeinterlace();
}

HRESULT VideoFiltersWindowManager::SelectionChanged(const char* role, long index, ITextObject*) {
  if (!IsRole(role, kNoiseList) || updating_ || !overlay_.IsSet()) return S_OK;
  state_.noiseLevel = index;
  UpdateControls(editable_);
  return ApplyNoiseReduction();
}

void VideoFiltersWindowManager::StoreEdge(Edge edge, long value) {
  // The value is stored without a range check, as a half-typed number such as "1" on the way to
  // "1280" must be accepted. ShowCroppingFields and ApplyCropping test Valid later.
  long* const fields[] = {&crop_.left, &crop_.top, &crop_.width, &crop_.height};
  *fields[edge] = value;
}

void VideoFiltersWindowManager::MoveOverlayEdge(Edge edge) {
  if (!overlay_.IsSet()) return;
  switch (edge) {
    case kLeft:
      overlay_->SetLeft(crop_.left);
      break;
    case kTop:
      overlay_->SetTop(crop_.top);
      break;
    case kWidth:
      overlay_->SetWidth(crop_.width);
      break;
    case kHeight:
      overlay_->SetHeight(crop_.height);
      break;
  }
}

void VideoFiltersWindowManager::StepEdge(const char* role, int direction) {
  const int edge = IndexOf(kSpinnerRoles, role);
  if (edge < 0) return;
  // Step keeps the edge in range, and the overlay and the fields then show the limited value.
  // Nothing is written to the engine here; croppingEdited_ makes the next DragEnded do that.
  Step(crop_, static_cast<Edge>(edge), direction);
  croppingEdited_ = true;
  MoveOverlayEdge(static_cast<Edge>(edge));
  ShowCroppingFields();
}

HRESULT VideoFiltersWindowManager::SpinUp(IUnknown*, const char* role) {
  StepEdge(role, 1);
  return S_OK;
}

HRESULT VideoFiltersWindowManager::SpinDown(IUnknown*, const char* role) {
  StepEdge(role, -1);
  return S_OK;
}

HRESULT VideoFiltersWindowManager::ValueChanged(double value, const char* role) {
  const int edge = IndexOf(kFieldRoles, role);
  // Called while a value is changing, so it just stores the edge. The write is left to
  // TrackingEnded, which spares the engine the steps in between.
  if (edge >= 0 && !updating_) StoreEdge(static_cast<Edge>(edge), static_cast<long>(value));
  return S_OK;
}

HRESULT VideoFiltersWindowManager::TrackingEnded(const char* role) {
  if (IndexOf(kFieldRoles, role) < 0 || updating_) return S_OK;
  croppingEdited_ = true;
  return ApplyCropping();
}

HRESULT VideoFiltersWindowManager::TextChanged(ITextObject* text, const char* role) {
  const int edge = IndexOf(kFieldRoles, role);
  if (edge >= 0 && !updating_) StoreEdge(static_cast<Edge>(edge), ParseNumber(text));
  return S_OK;
}

HRESULT VideoFiltersWindowManager::TextCommitted(ITextObject* text, const char* role) {
  const int edge = IndexOf(kFieldRoles, role);
  if (edge < 0 || updating_ || !overlay_.IsSet()) return S_OK;
  StoreEdge(static_cast<Edge>(edge), ParseNumber(text));
  croppingEdited_ = true;
  // The committed edge is moved on the overlay but not yet sent to the engine. The flag set above
  // lets DragEnded apply it.
  MoveOverlayEdge(static_cast<Edge>(edge));
  return S_OK;
}

HRESULT VideoFiltersWindowManager::RectangleDrawn(long left, long top, long right, long bottom) {
  // A rectangle equal to the stored one, with no edit waiting, is refused with E_FAIL. For left
  // 100, top 50, width 640 and height 360, the report 100, 50, 740, 410 is such a repeat.
  if (!croppingEdited_ && left == crop_.left && top == crop_.top && right - left == crop_.width &&
      bottom - top == crop_.height) {
    return E_FAIL;
  }
  crop_.left = left;
  crop_.top = top;
  crop_.width = right - left;
  crop_.height = bottom - top;
  ShowCroppingFields();
  croppingEdited_ = true;
  return S_OK;
}

HRESULT VideoFiltersWindowManager::DragEnded(long accepted) {
  // A drag that was not accepted is still applied if an edit is waiting, whether it came from a
  // spinner, a field or a drawn rectangle. The flag is cleared before the write, so a failed write
  // is not tried again by the next call.
  if (!accepted && !croppingEdited_) return S_OK;
  croppingEdited_ = false;
  return ApplyCropping();
}

HRESULT VideoFiltersWindowManager::CroppingSwitched(long on) {
  state_.cropping = on != 0;
  // This switch comes from the overlay, so the check box and the fields have to be repainted to
  // follow it.
  UpdateControls(editable_);
  return ApplyCropping();
}

// --- The preview ---

HRESULT VideoFiltersWindowManager::AttachPreview(IUnknown* preview) {
  // The old preview is let go first, so its overlay no longer reports to this object. Passing null
  // therefore simply detaches.
  DetachPreview();
  if (!preview) return S_OK;
  preview_.QueryFrom(preview);
  if (SUCCEEDED(overlay_.QueryFrom(preview))) overlay_->SetClient(static_cast<IKestrinCropOverlayClient*>(this));
  return S_OK;
}

HRESULT VideoFiltersWindowManager::DetachPreview() {
  // The client has to be cleared while overlay_ is still held; after the release there is no
  // pointer left to reach the overlay through.
  if (overlay_.IsSet()) overlay_->SetClient(nullptr);
  overlay_.Release();
  preview_.Release();
  return S_OK;
}
