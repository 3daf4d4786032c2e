/*
 * Drives a group of stereo level displays: meters, clip and murmur indicators, a scale and the
 * channel letters. ListenTo tells the group element from its components by element name and files
 * each component under the slot of its role. The left meter's connection adds this actor to the
 * visualization manager as a display, and levels coming in through UpdateFromPrefilter or OnLevel
 * are spread over the slots. Once all displays are present the floor is set; when the last
 * connection ends, LetGo undoes the registration.
 */
#include "monitoring/AudioLevelActor.h"

#include <cstring>
#include <utility>

#include "core/attributes/ElementNames.h"
#include "core/com/FaceOf.h"
#include "core/text/TextFunctions.h"
#include "foundation/LogBinding.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/WindowFace.h"
#include "kestrin/ActorRoutines.h"
#include "kestrin/ManagerLink.h"

namespace {

constexpr char kActorName[] = "AudioLevelActor";
constexpr char kLevelActorLogSource[] = "EQAudioLevelActor";
// Component names are compared as the first 31 characters of the role.
constexpr size_t kNameBuffer = 32;

// The position in this table is the slot number, since SlotOfRole casts the index to Slot. The
// order must therefore match the Slot values.
const char* const kRoles[] = {
    "AudioLeftMeter",  "AudioLeftClipIndicator",  "AudioLeftMurmurIndicator",  "AudioLeftLetterLabel",
    "AudioRightMeter", "AudioRightClipIndicator", "AudioRightMurmurIndicator", "AudioRightLetterLabel",
    "AudioLevelScaleDisplay",
};

void LogWarning(int line, const char* text) {
  SetLogLocation(kLevelActorLogSource, line);
  LogMessage(kLogWarning1, kLogAreaEncoderUI, "%s", text);
}

// The component's place in its window: its position plus those of the
// containers up to the window.
bool PlaceInWindow(IUnknown* component, POINT* position, SIZE* size) {
  InterfacePtr<IOstrelComponent> face;
  if (!component || FAILED(face.QueryFrom(component)) || FAILED(face->GetSize(size)) ||
      FAILED(face->GetPosition(position))) {
    return false;
  }
  InterfacePtr<IComponentContainer> parent;
  while (SUCCEEDED(face->GetParent(parent.Receive())) && parent.IsSet()) {
    InterfacePtr<IOstrelComponent> above;
    InterfacePtr<IWindow> window;
    // Stops at the window without adding its position, so the result is relative to the window. A
    // component at (5,7) in a container at (10,20) comes out at (15,27).
    if (FAILED(above.QueryFrom(parent.Get())) || SUCCEEDED(window.QueryFrom(parent.Get()))) break;
    POINT offset{};
    above->GetPosition(&offset);
    position->x += offset.x;
    position->y += offset.y;
    face = std::move(above);
    // Emptied so that the next GetParent call receives into a free pointer.
    parent.Release();
  }
  return true;
}

}  // namespace

AudioLevelActor::Slot AudioLevelActor::SlotOfRole(const char* role) {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (role && std::strcmp(role, kRoles[slot]) == 0) return static_cast<Slot>(slot);
  }
  return kNoSlot;
}

AudioLevelActor::Slot AudioLevelActor::SlotOfComponent(IUnknown* component) {
  // The longest known role, "AudioRightMurmurIndicator", has 25 characters and so fits the buffer
  // whole.
  char name[kNameBuffer] = "";
  if (FAILED(GetRoleAttribute(component, name, sizeof(name)))) return kNoSlot;
  return SlotOfRole(name);
}

void AudioLevelActor::Shutdown() {
  // Comes first because it still needs main_ and visualization_ to unregister and clear.
  LetGo();
  for (int slot = 0; slot < kSlotCount; ++slot) {
    displays_[slot].Release();
    labels_[slot].Release();
  }
  visualization_.Release();
  ActorBase::Shutdown();
}

HRESULT AudioLevelActor::SetSite(IUnknown* site) {
  HRESULT hr = ActorBase::SetSite(site);
  if (FAILED(hr)) return hr;
  InterfacePtr<IUnknown> registry;
  InterfacePtr<IManagerRegistry> managers;
  hr = Context()->CreateInstance(CLSID_ManagerRegistry, registry.Receive());
  if (SUCCEEDED(hr)) hr = managers.QueryFrom(registry.Get());
  if (FAILED(hr)) return hr;
  InterfacePtr<IUnknown> main;
  // The "Main" manager is optional: without it the actor just stays unregistered and meter clicks
  // go nowhere. The visualization manager below is required, as its result is returned.
  if (SUCCEEDED(managers->FindManager("Main", main.Receive())) && SUCCEEDED(main_.QueryFrom(main.Get()))) {
    mainClient_.QueryFrom(main.Get());
  }
  InterfacePtr<IUnknown> visualization;
  hr = managers->FindManager("AudioVisualizationManager", visualization.Receive());
  if (SUCCEEDED(hr)) hr = visualization_.QueryFrom(visualization.Get());
  return hr;
}

HRESULT AudioLevelActor::ListenTo(IUnknown* control, IKSOXmlElement* element) {
  const HRESULT hr = ActorBase::ListenTo(control, element);
  if (FAILED(hr)) return hr;
  // Counts every control the base accepted, unknown ones too, so that StopListening can count down
  // to zero in the same way.
  ++connections_;
  if (FrameworkLocalName(element) == kActorName) {
    JoinGroup(control, element);
    return S_OK;
  }
  return ConnectComponent(control, element);
}

void AudioLevelActor::JoinGroup(IUnknown* group, IKSOXmlElement* element) {
  // Holds no reference: the pointer serves only for the identity comparison in StopListening.
  group_ = FaceOf<IUnknown>(group).Get();
  std::string role;
  // An absent or empty role keeps the present role_, under which the actor is registered and later
  // unregistered.
  if (SUCCEEDED(ReadElementText(element, "role", &role)) && !role.empty()) role_ = role;
  if (!registered_ && main_.IsSet()) {
    // Stays false when registration fails, so that LetGo does not unregister what was never
    // registered.
    registered_ = SUCCEEDED(main_->RegisterActor(static_cast<IKestrinAudioLevelActor*>(this), role_.c_str()));
  }
}

HRESULT AudioLevelActor::ConnectComponent(IUnknown* control, IKSOXmlElement* element) {
  std::string role;
  ReadElementText(element, "role", &role);
  const Slot slot = SlotOfRole(role.c_str());
  if (slot == kNoSlot) {
    LogWarning(__LINE__, "Unknown component trying to connect to audio level actor");
    // An unknown component is logged but does not fail the connection.
    return S_OK;
  }
  if (slot == kLeftLabel || slot == kRightLabel) {
    labels_[slot].Release();
    labels_[slot].QueryFrom(control);
  } else {
    displays_[slot].Release();
    displays_[slot].QueryFrom(control);
  }
  HRESULT hr = S_OK;
  // Tied to one slot so that a group adds itself to the visualization manager once and not for
  // each component. A "filterLoc" of "post" gives tap 1; any other or missing text gives 0.
  if (slot == kLeftMeter) {
    std::string location;
    ReadElementText(element, "filterLoc", &location);
    const LONG tap = location == "post" ? 1 : 0;
    hr = visualization_.IsSet()
             ? visualization_->AddDisplay(static_cast<IKestrinAudioLevelDisplay*>(this), tap)
             : E_FAIL;
  }
  // Once, as the display that completes the group connects: every floor
  // set adds its marks to the scale.
  if (displays_[slot].IsSet() && AllDisplaysConnected()) {
    if (visualization_.IsSet()) visualization_->SetFloor(kMeterFloor);
    SetFloor(kMeterFloor);
  }
  return hr;
}

// The two labels are left out because they are kept in labels_, so their places in displays_ stay
// empty.
bool AudioLevelActor::AllDisplaysConnected() const {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (slot != kLeftLabel && slot != kRightLabel && !displays_[slot].IsSet()) return false;
  }
  return true;
}

HRESULT AudioLevelActor::StopListening(IUnknown* control) {
  const HRESULT hr = ActorBase::StopListening(control);
  // COM guarantees that an object's IUnknown pointer is the same each time, so the comparison
  // holds whichever interface the control was passed as.
  if (FaceOf<IUnknown>(control).Get() == group_) {
    group_ = nullptr;
  } else if (const Slot slot = SlotOfComponent(control); slot != kNoSlot) {
    // A slot fills just one of the two arrays; releasing both saves telling labels from displays.
    displays_[slot].Release();
    labels_[slot].Release();
  } else {
    LogWarning(__LINE__, "Trying to diconnect unknown component from audio level actor");
  }
  // The first test keeps the count from going below zero when there are more stops than
  // connections.
  if (connections_ > 0 && --connections_ == 0) LetGo();
  return hr;
}

// Runs both at the last disconnection and from Shutdown. Clearing registered_ keeps the second run
// from unregistering again.
void AudioLevelActor::LetGo() {
  if (registered_ && main_.IsSet()) {
    SetLogLocation(kLevelActorLogSource, __LINE__);
    LogMessage(kLogDiagnostic1, kLogAreaEncoderUI, "Unregistering audio level actor %s with manager", role_.c_str());
    main_->UnregisterActor(nullptr, role_.c_str());
  }
  registered_ = false;
  if (visualization_.IsSet()) visualization_->Clear();
  mainClient_.Release();
  main_.Release();
}

// Spans from the top left of the left clip indicator to the bottom right of the right murmur
// indicator, plus the extra strips above and below. With the clip at (10,30) and an 8 by 12 murmur
// at (40,130), the width is 40+8-10 = 38 and the height 130+12-30 = 112 before the strips. Both
// components must be connected, or the result is E_FAIL.
HRESULT AudioLevelActor::GetMeterArea(POINT* position, SIZE* size) {
  if (!position || !size) return E_POINTER;
  POINT topLeft{};
  POINT murmur{};
  SIZE ignored{};
  SIZE murmurSize{};
  if (!PlaceInWindow(Display(kLeftClip), &topLeft, &ignored) ||
      !PlaceInWindow(Display(kRightMurmur), &murmur, &murmurSize)) {
    return E_FAIL;
  }
  *position = POINT{topLeft.x, topLeft.y - kAreaAbove};
  *size = SIZE{murmur.x + murmurSize.cx - topLeft.x, murmur.y + murmurSize.cy - topLeft.y + kAreaAbove + kAreaBelow};
  return S_OK;
}

HRESULT AudioLevelActor::Activated(IUnknown* sender) {
  const Slot slot = SlotOfComponent(sender);
  if (slot == kLeftMeter || slot == kRightMeter) {
    if (mainClient_.IsSet()) mainClient_->MeterClicked();
  } else if (slot == kLeftClip || slot == kRightClip) {
    // A click on either clip indicator resets both sides, as ClearClips below takes no side.
    for (Slot clip : {kLeftClip, kRightClip}) {
      if (Display(clip)) Display(clip)->Reset();
    }
    if (visualization_.IsSet()) visualization_->ClearClips();
  }
  return S_OK;
}

void AudioLevelActor::Feed(const Side& side, float level, bool clipped) {
  for (Slot slot : {side.murmur, side.meter, side.clip}) {
    if (Display(slot)) Display(slot)->SetLevel(level);
  }
  // Marked apart from the level, so a clip reported by the source shows even when the level passed
  // with it is low.
  if (clipped && Display(side.clip)) Display(side.clip)->MarkClipped();
}

HRESULT AudioLevelActor::UpdateFromPrefilter(IKestrinLevelMeterPrefilter* prefilter) {
  if (!prefilter) return E_POINTER;
  const LONG channels = prefilter->GetChannelCount();
  // A count of 0 leaves the labels and the displays as they are. Labels are rewritten only when
  // the count changes, not at each update.
  if (channels != 0 && channels != channels_) Relabel(channels);
  // Mono feeds channel 0 to both sides. With more than two channels only the first two are shown.
  if (channels == 1) {
    const float level = prefilter->GetLevel(0);
    const bool clipped = prefilter->GetClip(0) != 0;
    Feed(kLeft, level, clipped);
    Feed(kRight, level, clipped);
  } else if (channels >= 2) {
    Feed(kLeft, prefilter->GetLevel(0), prefilter->GetClip(0) != 0);
    Feed(kRight, prefilter->GetLevel(1), prefilter->GetClip(1) != 0);
  }
  return S_OK;
}

HRESULT AudioLevelActor::SetLevel(float level) {
  // No clip is reported here; the clip indicators can still light from the levels themselves.
  Feed(kLeft, level, false);
  Feed(kRight, level, false);
  return S_OK;
}

LONG AudioLevelActor::OnLevel(float level) {
  SetLevel(level);
  return 1;
}

HRESULT AudioLevelActor::Reset() {
  for (Slot slot : {kLeftMeter, kLeftClip, kLeftMurmur, kRightMeter, kRightClip, kRightMurmur, kScale}) {
    if (Display(slot)) Display(slot)->Reset();
  }
  return S_OK;
}

// Both meters must be connected and idle; a missing one makes the answer 0.
LONG AudioLevelActor::IsIdle() {
  return Display(kLeftMeter) && Display(kRightMeter) && Display(kLeftMeter)->IsIdle() &&
                 Display(kRightMeter)->IsIdle()
             ? 1
             : 0;
}

HRESULT AudioLevelActor::SetFloor(float floor) {
  for (Slot slot : {kLeftMeter, kRightMeter, kLeftClip, kRightClip, kLeftMurmur, kRightMurmur, kScale}) {
    if (Display(slot)) Display(slot)->SetFloor(floor);
  }
  return S_OK;
}

HRESULT AudioLevelActor::Relabel(LONG channels) {
  channels_ = channels;
  if (!labels_[kLeftLabel].IsSet() || !labels_[kRightLabel].IsSet()) return E_FAIL;
  const bool mono = channels == 1;
  InterfacePtr<ITextObject> left;
  InterfacePtr<ITextObject> right;
  // Both texts are made before either label is changed, so a failure cannot leave one side with
  // "M" and the other with a stereo letter.
  if (FAILED(CreateTextFromString(mono ? "M" : "L", left.Receive())) ||
      FAILED(CreateTextFromString(mono ? "M" : "R", right.Receive()))) {
    return E_OUTOFMEMORY;
  }
  labels_[kLeftLabel]->SetText(left.Get());
  labels_[kRightLabel]->SetText(right.Get());
  return S_OK;
}
