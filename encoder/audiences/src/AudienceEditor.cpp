/*
 * Holds the values of one audience while a dialog edits them, and moves them between the
 * audience's property bags and the controls. AddCodec must fill codecs_ before Load, since Load
 * turns each audio stream's codec into an index of that list. User input arrives through Spin,
 * TextChanged, EditEnded, ChoiceSelected and RadioSwitched, which correct the held values and show
 * them again; WriteBack then stores them. Rates are held in kbps and stored in bits per second.
 * updating_ is true while the editor itself writes controls, and saved_ holds the accepted
 * advanced values apart from the ones being edited.
 */
#include "audiences/AudienceEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kestrin/Beep.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/RoleNames.h"

namespace {

// This table and the next two are parallel and indexed by choice, so their order must agree with
// kAudioVideoVoice and kAudioVideoMusic. Index 2, for example, is AVVoiceDL, audio-video and
// voice.
constexpr const char* kChoiceRoles[AudienceEditor::kChoiceCount] = {"AOVoiceDL", "AOMusicDL", "AVVoiceDL", "AVMusicDL"};
constexpr const char* kChoicePresentations[AudienceEditor::kChoiceCount] = {"audio-only", "audio-only", "audio-video",
                                                                            "audio-video"};
constexpr const char* kChoiceModes[AudienceEditor::kChoiceCount] = {"voice", "music", "voice", "music"};
// Both edits show the same total_. The first belongs to constant rate and the second to variable
// rate, an order CommitPending relies on.
constexpr const char* kTotalEdits[] = {"MaxTotalBitrate", "TargetBitrateVar"};

// The spinners' and typed fields' ranges.
constexpr LONG kLowestQuality = 1;
constexpr LONG kHighestQuality = 100;
constexpr double kLowestFrameRate = 0.01;
constexpr double kHighestFrameRate = 30;
constexpr double kLowestLatency = 4;
constexpr double kHighestLatency = 25;
constexpr double kLowestKeyFrameInterval = 0;
constexpr double kHighestKeyFrameInterval = 60;
constexpr double kDefaultLatency = 4.0;
constexpr double kDefaultKeyFrameInterval = 10.0;

// The job model keeps the quality as an unsigned number, which the rate
// texts and the encoder read; templates saved as a signed one still load.
LONG QualityOf(ITypedPropertyBag* video) {
  ULONG quality = 0;
  LONG saved = 0;
  // The unsigned form wins when both exist, and a stream with neither reads as 0.
  if (SUCCEEDED(video->GetUInt32("quality", &quality))) return static_cast<LONG>(quality);
  return SUCCEEDED(video->GetInt32("quality", &saved)) ? saved : 0;
}
bool IsTotalEdit(const char* role) { return IsRole(role, kTotalEdits[0]) || IsRole(role, kTotalEdits[1]); }

std::string Integer(long long value) { return std::to_string(value); }

// Rounds for display only: the held double keeps its full precision, so a loaded value with more
// decimals is not changed by being shown.
std::string Decimal(double value) {
  char text[64];
  std::snprintf(text, sizeof(text), "%.02f", value);
  return text;
}

// Text without a leading number gives 0 and anything after the number is ignored, so "128 kbps"
// reads as 128. A number too large stops at the limit of long long.
long long ParseInteger(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }
double ParseDecimal(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// One spinner step of a decimal value inside [low, high]: the step lands on
// an end rather than past it.
double StepDecimal(double value, double low, double high, bool up) {
  // An outside value is first brought to the near end and then stepped. With the range 0.01 to 30,
  // up from 0 gives 1.01, up from 29.5 gives 30 and down from 0.5 gives 0.01.
  if (up) {
    if (value < low) value = low;
    return value + 1 >= high ? high : value + 1;
  }
  if (value > high) value = high;
  return value - 1 > low ? value - 1 : low;
}

// A typed value brought into [low, high]; true when it had to move.
template <class T>
bool Clamp(T& value, T low, T high) {
  const T kept = std::min(std::max(value, low), high);
  const bool moved = kept != value;
  value = kept;
  return moved;
}

// Null stands for a missing bag as well as a missing entry, so callers can pass the result of a
// failed lookup straight in.
const char* Text(ITypedPropertyBag* bag, const char* name) {
  const char* text = nullptr;
  return bag && SUCCEEDED(bag->GetString(name, &text)) ? text : nullptr;
}

// Ignores case and treats null as empty, so an entry that is missing equals one stored empty.
bool SameText(const char* a, const char* b) { return _stricmp(a ? a : "", b ? b : "") == 0; }

// A value is written only where the bag holds another one, read as the
// editor reads it (none as 0): what the user left alone stays as stored, and
// no setting the window cannot show is added as 0.
HRESULT WriteChanged(ITypedPropertyBag* bag, const char* key, ULONG value) {
  ULONG held = 0;
  bag->GetUInt32(key, &held);
  return held == value ? S_OK : bag->SetUInt32(key, value);
}
HRESULT WriteChanged(ITypedPropertyBag* bag, const char* key, double value) {
  // Exact comparison of doubles is enough here: a value the user left alone is the very double
  // that was loaded.
  double held = 0;
  bag->GetDouble(key, &held);
  return held == value ? S_OK : bag->SetDouble(key, value);
}

// The choice an audio stream serves, by its context; -1 for none.
int ChoiceOfStream(ITypedPropertyBag* stream) {
  InterfacePtr<ITypedPropertyBag> context;
  if (!stream || FAILED(stream->GetBag("streamContext", context.Receive()))) return -1;
  const char* mode = Text(context.Get(), "audioMode");
  const char* presentation = Text(context.Get(), "presentationType");
  // Mode and presentation must both match: music with audio-video gives 3, while a missing context
  // entry matches no row.
  for (int choice = 0; choice < AudienceEditor::kChoiceCount; ++choice) {
    if (SameText(mode, kChoiceModes[choice]) && SameText(presentation, kChoicePresentations[choice])) return choice;
  }
  return -1;
}

bool IsAudioStream(ITypedPropertyBag* stream) { return SameText(Text(stream, "pluginType"), "audioStream"); }

InterfacePtr<ITypedPropertyBag> Stream(IKVAudience* audience, ULONG index) {
  InterfacePtr<ITypedPropertyBag> stream;
  if (audience) audience->GetStream(index, stream.Receive());
  return stream;
}

// The search result is dropped, so callers learn from IsSet whether the audience has a video
// stream.
InterfacePtr<ITypedPropertyBag> VideoStream(IKVAudience* audience) {
  InterfacePtr<ITypedPropertyBag> video;
  FindVideoStream(audience, video.Receive());
  return video;
}

void Beep() { ActorBeep(0); }

}  // namespace

int AudienceEditor::ChoiceOfRole(const char* role) {
  for (int choice = 0; choice < kChoiceCount; ++choice) {
    if (IsRole(role, kChoiceRoles[choice])) return choice;
  }
  return -1;
}

// The order of calls matters: a codec's position in codecs_ is the number that choices_ holds and
// the rate lookup uses.
HRESULT AudienceEditor::AddCodec(IUnknown* audioStream) {
  InterfacePtr<ITypedPropertyBag> codec;
  if (!audioStream || FAILED(codec.QueryFrom(audioStream))) return E_INVALIDARG;
  codecs_.push_back(codec);
  InterfacePtr<ITypedPropertyBag> info;
  const HRESULT hr = codec->GetBag("CodecSpecificInfo", info.Receive());
  if (SUCCEEDED(hr)) codecInfos_.push_back(info);
  return hr;
}

// choices_ keeps its old indexes. With codecs_ empty they fall outside the range check in
// CodecKbpsTimes1000 and count as rate 0 until codecs are added again.
void AudienceEditor::ClearCodecs() {
  codecs_.clear();
  codecInfos_.clear();
  for (const char* role : kChoiceRoles) {
    if (auto* list = controls_.As<IKestrinDropListActor>(role, ControlKind::kDropList)) list->RemoveAllItems();
  }
}

void AudienceEditor::FillCodecList(IUnknown* context, const char* role) const {
  std::vector<std::string> names;
  for (const auto& info : codecInfos_) {
    const char* name = Text(info.Get(), "CodecLongName");
    // A codec without a name still gets an entry, since skipping it would shift the list index of
    // every codec after it.
    names.emplace_back(name ? name : "");
  }
  controls_.FillDropList(context, role, names);
}

// Returns bits per second, and 0 for an index outside the list, so a choice of -1 takes nothing
// from the total.
ULONG AudienceEditor::CodecKbpsTimes1000(long codec) const {
  ULONG bitrate = 0;
  if (codec >= 0 && codec < static_cast<long>(codecs_.size())) codecs_[codec]->GetUInt32("avgBitrate", &bitrate);
  return bitrate;
}

double AudienceEditor::VideoShare(int choice, ULONG total) const {
  // Worked in double because the share can be negative: a total of 32 beside a codec of 64100 bits
  // gives -32.1, where unsigned arithmetic would wrap.
  const double share = static_cast<double>(total) - CodecKbpsTimes1000(choices_[choice]) * 0.001;
  // The share as the texts show it, to one decimal.
  char text[64];
  std::snprintf(text, sizeof(text), "%.1f", share);
  return std::strtod(text, nullptr);
}

ULONG AudienceEditor::Floor(ULONG total) const {
  const double voice = VideoShare(kAudioVideoVoice, total);
  const double music = VideoShare(kAudioVideoMusic, total);
  if (voice >= 1 && music >= 1) return total;
  const double smaller = std::min(voice, music);
  ULONG raised = static_cast<ULONG>(total + std::fabs(smaller) + 1);
  // The cut to a whole number can leave a share just under 1. The music check runs on the total
  // the voice check may already have raised.
  if (VideoShare(kAudioVideoVoice, raised) < 1) ++raised;
  if (VideoShare(kAudioVideoMusic, raised) < 1) ++raised;
  // The cap comes last and wins, so at the highest total a large codec may still leave less than 1
  // kbps.
  return std::min(raised, kHighestTotal);
}

// Changes total_ alone and reports whether it moved. The caller must then adjust the maximum,
// refresh the edits and beep where that is wanted.
bool AudienceEditor::RaiseToFloor() {
  const ULONG floor = Floor(total_);
  if (floor == total_) return false;
  total_ = floor;
  return true;
}

// Keeps the maximum strictly above the total: with both at 128 the maximum becomes 129. Call it
// after a change that may have raised total_.
void AudienceEditor::KeepMaximumAboveTotal() {
  if (maximum_ <= total_) maximum_ = total_ + 1;
}

std::string AudienceEditor::ShareText(int choice) const {
  // Both flags are needed, because vbrQuality_ keeps its value while constant rate is chosen.
  if (variable_ && vbrQuality_) return "variable";
  const double share = VideoShare(choice, total_);
  // Whole shares are shown without a decimal, such as "64 kbps" against "63.9 kbps".
  if (share == std::floor(share)) return Integer(static_cast<long long>(share)) + " kbps";
  char text[64];
  std::snprintf(text, sizeof(text), "%.1f kbps", share);
  return text;
}

void AudienceEditor::ShowTotal() const {
  // Both edits are written, so the total is already right in the other one when the user switches
  // between constant and variable.
  for (const char* role : kTotalEdits) controls_.SetEditText(role, Integer(total_));
}

void AudienceEditor::ShowMaximum() const { controls_.SetEditText("MaxBitrateVar", Integer(maximum_)); }

void AudienceEditor::ShowQuality() const { controls_.SetEditText("TargetVideoQuality", Integer(quality_)); }

void AudienceEditor::ShowFrameRate() const { controls_.SetEditText("FPSEdit", Decimal(frameRate_)); }

void AudienceEditor::ShowShares() const {
  controls_.SetStaticText("VideoVoiceBrText", ShareText(kAudioVideoVoice));
  controls_.SetStaticText("VideoMusicBrText", ShareText(kAudioVideoMusic));
}

void AudienceEditor::ShowAdvanced() const {
  controls_.SetEditText("MaxLatencyEdit", Decimal(advanced_.latency));
  controls_.SetEditText("MaxTimeEdit", Decimal(advanced_.keyFrameInterval));
  controls_.SetToggle("LossProtectionCheck", advanced_.lossProtection);
}

// Writes what is held for one role to its control and ignores roles it does not know. The name is
// not held as a value here, so it is read from the loaded audience.
void AudienceEditor::ShowHeld(const char* role, IKVAudience* loaded) {
  // The earlier flag is put back at the end, so a call made during another update does not end
  // that update's marking.
  const bool updating = updating_;
  updating_ = true;
  const int choice = ChoiceOfRole(role);
  if (IsRole(role, "AudienceName")) {
    const char* name = Text(loaded, "name");
    controls_.SetEditText(role, name ? name : "");
  } else if (IsTotalEdit(role)) {
    controls_.SetEditText(role, Integer(total_));
  } else if (IsRole(role, "MaxBitrateVar")) {
    ShowMaximum();
  } else if (IsRole(role, "TargetVideoQuality")) {
    ShowQuality();
  } else if (IsRole(role, "FPSEdit")) {
    ShowFrameRate();
  } else if (IsRole(role, "VideoVoiceBrText") || IsRole(role, "VideoMusicBrText")) {
    ShowShares();
  } else if (choice >= 0) {
    controls_.SelectDropItem(role, choices_[choice]);
  } else if (IsRole(role, "MaxLatencyEdit") || IsRole(role, "MaxTimeEdit") || IsRole(role, "LossProtectionCheck")) {
    ShowAdvanced();
  }
  updating_ = updating;
}

// Takes over an audience, or zeros and constant rate when it is null. The codec choices must be in
// place before RaiseToFloor and ShowShares, since both subtract the chosen codecs' rates.
void AudienceEditor::Load(IKVAudience* audience) {
  updating_ = true;
  const char* name = Text(audience, "name");
  controls_.SetEditText("AudienceName", name ? name : "");
  loadedTotalBits_ = 0;
  if (audience) audience->GetUInt32("avgBitrate", &loadedTotalBits_);
  // The division drops the part below 1 kbps: 128500 bits show as 128. The loaded bits are kept so
  // that TotalBits can return them unchanged.
  total_ = loadedTotalBits_ / 1000;
  loadedMaximumBits_ = 0;
  if (audience) audience->GetUInt32("maxBitrate", &loadedMaximumBits_);
  maximum_ = loadedMaximumBits_ / 1000;

  variable_ = false;
  // Target bitrate is the variable mode preset for a constant-rate audience, so switching it to
  // variable has one of the two modes ready.
  vbrBitrate_ = true;
  vbrQuality_ = false;
  const ULONG count = audience ? audience->GetStreamCount() : 0;
  // The first stream with an encoding other than cbr decides the mode and ends the loop; a stream
  // that names no encoding counts as constant.
  for (ULONG i = 0; i < count && !variable_; ++i) {
    const char* type = Text(Stream(audience, i).Get(), "encodingType");
    if (!type || std::strcmp(type, "cbr") == 0) continue;
    variable_ = true;
    vbrQuality_ = std::strcmp(type, "vbrQuality") == 0;
    vbrBitrate_ = !vbrQuality_;
  }

  const auto video = VideoStream(audience);
  frameRate_ = 0;
  quality_ = 0;
  if (video.IsSet()) {
    video->GetDouble("maxFrameRate", &frameRate_);
    quality_ = QualityOf(video.Get());
  }

  // A choice that no audio stream serves stays at -1, and WriteBack then leaves it alone.
  choices_.fill(-1);
  for (ULONG i = 0; i < count; ++i) {
    const auto stream = Stream(audience, i);
    if (!IsAudioStream(stream.Get())) continue;
    const int choice = ChoiceOfStream(stream.Get());
    if (choice < 0) continue;
    ULONG flavor = 0;
    stream->GetUInt32("codecFlavor", &flavor);
    choices_[choice] = FindCodecByNameAndFlavor(codecs_, flavor, Text(stream.Get(), "codecName"));
  }
  for (int choice = 0; choice < kChoiceCount; ++choice)
    controls_.SelectDropItem(kChoiceRoles[choice], choices_[choice]);
  // A stored total without room for the video beside an audio-video codec.
  if (RaiseToFloor()) KeepMaximumAboveTotal();

  ShowTotal();
  ShowMaximum();
  ShowFrameRate();
  ShowQuality();
  ShowShares();
  // Cleared after the Show calls, because a text change reported for those writes would mark the
  // rates as typed.
  totalPending_ = maximumPending_ = false;
  valuesAccepted_ = true;
  updating_ = false;
  LoadAdvanced(audience);
}

// Blanks the controls and the codec choices, but total_, maximum_, quality_ and the frame rate
// keep their values until the next Load.
void AudienceEditor::Clear() {
  updating_ = true;
  for (const char* role : {"AudienceName", "MaxTotalBitrate", "TargetBitrateVar", "MaxBitrateVar", "TargetVideoQuality",
                           "FPSEdit", "MaxLatencyEdit", "MaxTimeEdit"}) {
    controls_.SetEditText(role, "");
  }
  for (const char* role : kChoiceRoles) controls_.SelectDropItem(role, -1);
  controls_.SetStaticText("VideoVoiceBrText", "");
  controls_.SetStaticText("VideoMusicBrText", "");
  choices_.fill(-1);
  totalPending_ = maximumPending_ = false;
  updating_ = false;
}

void AudienceEditor::LoadAdvanced(IKVAudience* audience) {
  advanced_ = Advanced{};
  if (const auto video = VideoStream(audience); video.IsSet()) {
    video->GetDouble("maxStartupLatency", &advanced_.latency);
    video->GetDouble("maxKeyFrameInterval", &advanced_.keyFrameInterval);
    LONG loss = 0;
    video->GetInt32("enableLossProtection", &loss);
    advanced_.lossProtection = loss != 0;
  }
  // WriteVideo and DiffersFrom read saved_, so edits in advanced_ do not count until they are
  // copied there.
  saved_ = advanced_;
  updating_ = true;
  ShowAdvanced();
  updating_ = false;
}

// Derives every enabled state from readOnly, variable_ and the two variable modes, so it has to
// run again after one of them changes. Roles the window does not hold are skipped by controls_.
void AudienceEditor::ApplyEnabling(bool readOnly) const {
  const bool editable = !readOnly;
  for (const char* role : {"AudienceName", "AOVoiceDL", "AOMusicDL", "AVVoiceDL", "AVMusicDL", "FPSEdit", "FPSSpinner",
                           "AdvancedBtn", "SaveAsTemplate"}) {
    controls_.Enable(role, editable);
  }
  // At most one of the constant and variable groups is enabled, and a read-only audience disables
  // both.
  const bool constant = editable && !variable_;
  for (const char* role : {"ConstantBrText", "MaxTotalBitrate", "MaxTotalBitrateSpinner", "CbrKbpsText"}) {
    controls_.Enable(role, constant);
  }
  const bool variable = editable && variable_;
  for (const char* role : {"VariableBrText", "MaxBitrateVar", "MaximumbitrateVarSpinner", "VbrMaxText",
                           "MaximumBitrateText", "VBRTBrRadio", "TarVQVarRadio"}) {
    controls_.Enable(role, variable);
  }
  for (const char* role : {"TargetBitrateVar", "VarTotalBitrateSpinner", "VbrTargKbpsText"}) {
    controls_.Enable(role, variable && vbrBitrate_);
  }
  for (const char* role : {"TargetVideoQuality", "VarTarBitrateSpinner", "VbrQText"}) {
    controls_.Enable(role, variable && vbrQuality_);
  }
  // With constant rate both radios are shown off, though vbrBitrate_ and vbrQuality_ still
  // remember the mode.
  controls_.SetToggle("VBRTBrRadio", variable_ && vbrBitrate_);
  controls_.SetToggle("TarVQVarRadio", variable_ && vbrQuality_);
  // The constant / variable pair, where the window has it.
  controls_.Enable("ConstantBrRadio", editable);
  controls_.Enable("VariableBrRadio", editable);
  controls_.SetToggle("ConstantBrRadio", !variable_);
  controls_.SetToggle("VariableBrRadio", variable_);
}

// Applies one spinner step, shows the result and returns which value it was; a role that is no
// spinner gives kNone.
AudienceEditor::Change AudienceEditor::Spin(const char* role, bool up) {
  Change change = Change::kNone;
  updating_ = true;
  if (IsRole(role, "MaxTotalBitrateSpinner") || IsRole(role, "VarTotalBitrateSpinner")) {
    if (up) {
      // Going up widens the video shares, so the floor is checked only on the way down.
      total_ = total_ < 1 ? 1 : std::min(total_ + 1, kHighestTotal);
    } else {
      // Nothing is subtracted at 0 or 1, because total_ is unsigned and 0 - 1 would wrap to a huge
      // rate.
      total_ = total_ > kHighestTotal ? kHighestTotal : std::max<ULONG>(total_ - (total_ > 1 ? 1 : 0), 1);
      // A step below the floor is undone with a beep: if the codecs need 66, stepping down to 65
      // returns to 66.
      if (RaiseToFloor()) Beep();
    }
    KeepMaximumAboveTotal();
    ShowTotal();
    ShowMaximum();
    ShowShares();
    change = Change::kTotal;
  } else if (IsRole(role, "MaximumbitrateVarSpinner")) {
    // The maximum stays above the total, and pushes it down at its low end.
    if (up) {
      // A maximum at or below the total jumps to one above it: with a total of 128, up from 100
      // gives 129.
      maximum_ = std::min(std::max(maximum_ + 1, total_ + 1), kHighestMaximum);
    } else {
      // The lowest maximum is 2, which leaves room for a total of 1 under it.
      maximum_ = maximum_ > kHighestMaximum ? kHighestMaximum : (maximum_ > 2 ? maximum_ - 1 : 2);
      // With a maximum of 129 and a total of 128, a step down gives 128 and 127. If the codecs
      // need 128, the total is raised again and the maximum returns to 129.
      if (maximum_ <= total_) {
        total_ = maximum_ - 1;
        if (RaiseToFloor()) Beep();
        KeepMaximumAboveTotal();
        ShowTotal();
        ShowShares();
      }
    }
    ShowMaximum();
    change = Change::kMaximum;
  } else if (IsRole(role, "VarTarBitrateSpinner")) {
    if (up) {
      // Unlike the decimal steps, a quality outside the range goes to the near end without a
      // further step, so up from 0 gives 1.
      quality_ = quality_ < kLowestQuality ? kLowestQuality : std::min(quality_ + 1, kHighestQuality);
    } else {
      quality_ = quality_ > kHighestQuality ? kHighestQuality : std::max(quality_ - 1, kLowestQuality);
    }
    ShowQuality();
    change = Change::kQuality;
  } else if (IsRole(role, "FPSSpinner")) {
    frameRate_ = StepDecimal(frameRate_, kLowestFrameRate, kHighestFrameRate, up);
    ShowFrameRate();
    change = Change::kFrameRate;
  } else if (IsRole(role, "MaxLatencySpin")) {
    advanced_.latency = StepDecimal(advanced_.latency, kLowestLatency, kHighestLatency, up);
    ShowAdvanced();
    change = Change::kLatency;
  } else if (IsRole(role, "TimeFramesSpin")) {
    advanced_.keyFrameInterval =
        StepDecimal(advanced_.keyFrameInterval, kLowestKeyFrameInterval, kHighestKeyFrameInterval, up);
    ShowAdvanced();
    change = Change::kKeyFrameInterval;
  }
  updating_ = false;
  return change;
}

// Remembers the name as it stood before typing. Entering a rate field leaves valuesAccepted_ as it
// is, so the mark of a corrected rate outlasts a move to another rate field.
void AudienceEditor::EditStarted(const char* role) {
  if (IsRole(role, "AudienceName")) {
    savedName_ = controls_.EditText(role);
  } else if (!IsTotalEdit(role) && !IsRole(role, "MaxBitrateVar")) {
    valuesAccepted_ = true;
  }
}

void AudienceEditor::TextChanged(const char* role, const std::string& text) {
  // Kept as typed; range checks wait until the field is left. A rate is
  // only checked once typed into: a field passed through by Tab is no change.
  if (IsTotalEdit(role)) {
    // Only the flag is set; EditEnded reads the number from the control itself, so total_ stays
    // valid while the user is typing.
    totalPending_ = true;
  } else if (IsRole(role, "MaxBitrateVar")) {
    maximumPending_ = true;
  } else if (IsRole(role, "TargetVideoQuality")) {
    // The held value may be out of range from here until EditEnded clamps it.
    quality_ = static_cast<LONG>(ParseInteger(text));
  } else if (IsRole(role, "FPSEdit")) {
    frameRate_ = ParseDecimal(text);
  } else if (IsRole(role, "MaxLatencyEdit")) {
    advanced_.latency = ParseDecimal(text);
  } else if (IsRole(role, "MaxTimeEdit")) {
    advanced_.keyFrameInterval = ParseDecimal(text);
  }
}

// Checks a field when it is left, shows the corrected value and tells the caller what changed.
// Rates need their pending flag, while quality, frame rate and the advanced fields report a change
// each time they are left.
AudienceEditor::Change AudienceEditor::EditEnded(const char* role) {
  updating_ = true;
  Change change = Change::kNone;
  if (IsTotalEdit(role) && totalPending_) {
    // Kept in long long until clamped, so -5 becomes 1 instead of wrapping to a large unsigned
    // rate, and an empty field, read as 0, becomes 1 too.
    long long typed = ParseInteger(controls_.EditText(role));
    bool corrected = Clamp<long long>(typed, 1, kHighestTotal);
    total_ = static_cast<ULONG>(typed);
    // RaiseToFloor stands first so that it runs even when the clamp has already corrected the
    // value.
    corrected = RaiseToFloor() || corrected;
    if (corrected) {
      Beep();
      valuesAccepted_ = false;
    }
    KeepMaximumAboveTotal();
    ShowTotal();
    ShowMaximum();
    ShowShares();
    // Cleared after the edits are rewritten, since a text change reported for that rewrite would
    // set it again.
    totalPending_ = false;
    change = Change::kTotal;
  } else if (IsRole(role, "MaxBitrateVar") && maximumPending_) {
    long long typed = ParseInteger(controls_.EditText(role));
    if (typed > static_cast<long long>(total_) && typed <= kHighestMaximum) {
      maximum_ = static_cast<ULONG>(typed);
    } else {
      Beep();
      valuesAccepted_ = false;
      // A refused number above the total was too high and becomes the highest maximum; any other
      // becomes one above the total, so 100 with a total of 128 gives 129.
      maximum_ = typed > static_cast<long long>(total_) ? kHighestMaximum : total_ + 1;
    }
    ShowMaximum();
    maximumPending_ = false;
    change = Change::kMaximum;
  } else if (IsRole(role, "TargetVideoQuality")) {
    // These fields beep when corrected but leave valuesAccepted_ alone; only a corrected rate
    // clears it.
    if (Clamp(quality_, kLowestQuality, kHighestQuality)) Beep();
    ShowQuality();
    change = Change::kQuality;
  } else if (IsRole(role, "FPSEdit")) {
    if (Clamp(frameRate_, kLowestFrameRate, kHighestFrameRate)) Beep();
    ShowFrameRate();
    change = Change::kFrameRate;
  } else if (IsRole(role, "MaxLatencyEdit") || IsRole(role, "MaxTimeEdit")) {
    const bool latency = IsRole(role, "MaxLatencyEdit");
    const bool moved = latency ? Clamp(advanced_.latency, kLowestLatency, kHighestLatency)
                               : Clamp(advanced_.keyFrameInterval, kLowestKeyFrameInterval, kHighestKeyFrameInterval);
    if (moved) Beep();
    ShowAdvanced();
    change = latency ? Change::kLatency : Change::kKeyFrameInterval;
  }
  updating_ = false;
  return change;
}

AudienceEditor::Change AudienceEditor::CommitPending() {
  // Both total edits set the same flag, so the current mode picks the one whose text is read.
  if (totalPending_) return EditEnded(kTotalEdits[variable_ ? 1 : 0]);
  if (maximumPending_) return EditEnded("MaxBitrateVar");
  return Change::kNone;
}

// Returns true only when the new codec forced the total up, not merely because the choice was
// taken.
bool AudienceEditor::ChoiceSelected(const char* role, long index) {
  const int choice = ChoiceOfRole(role);
  if (choice < 0) return false;
  valuesAccepted_ = true;
  choices_[choice] = index;
  bool raised = false;
  updating_ = true;
  // Audio-only choices leave no room for video to check, so they cannot move the total.
  if (choice == kAudioVideoVoice || choice == kAudioVideoMusic) {
    raised = RaiseToFloor();
    if (raised) {
      KeepMaximumAboveTotal();
      ShowTotal();
      ShowMaximum();
    }
    ShowShares();
  }
  updating_ = false;
  return raised;
}

bool AudienceEditor::RadioSwitched(const char* role, long state) {
  // The radio being switched off is ignored; the one switched on carries the change.
  if (state == 0) return false;
  if (IsRole(role, "VBRTBrRadio")) {
    // The two mode flags are set together and stay opposite, as ApplyEnabling and EncodingType
    // treat them as alternatives.
    vbrBitrate_ = true;
    vbrQuality_ = false;
  } else if (IsRole(role, "TarVQVarRadio")) {
    vbrBitrate_ = false;
    vbrQuality_ = true;
  } else if (IsRole(role, "ConstantBrRadio")) {
    variable_ = false;
  } else if (IsRole(role, "VariableBrRadio")) {
    variable_ = true;
  } else {
    return false;
  }
  updating_ = true;
  // The shares change between "variable" and a rate with these flags. Which controls are enabled
  // is not refreshed here; ApplyEnabling does that.
  ShowShares();
  updating_ = false;
  return true;
}

// saved_ is left alone, so ShowAcceptedAdvanced can still bring back the accepted values.
void AudienceEditor::RestoreAdvancedDefaults() {
  advanced_ = Advanced{kDefaultLatency, kDefaultKeyFrameInterval, false};
  updating_ = true;
  ShowAdvanced();
  updating_ = false;
}

// Drops the edits made in advanced_ since saved_ was last set.
void AudienceEditor::ShowAcceptedAdvanced() {
  advanced_ = saved_;
  updating_ = true;
  ShowAdvanced();
  updating_ = false;
}

double AudienceEditor::SpinnerValue(const char* role) const {
  if (IsRole(role, "MaxTotalBitrateSpinner") || IsRole(role, "VarTotalBitrateSpinner")) return total_;
  if (IsRole(role, "MaximumbitrateVarSpinner")) return maximum_;
  if (IsRole(role, "VarTarBitrateSpinner")) return quality_;
  if (IsRole(role, "FPSSpinner")) return frameRate_;
  if (IsRole(role, "MaxLatencySpin")) return advanced_.latency;
  if (IsRole(role, "TimeFramesSpin")) return advanced_.keyFrameInterval;
  return 0;
}

// Gives the same names Load recognises, and looks at vbrQuality_ only when the rate is variable.
const char* AudienceEditor::EncodingType() const {
  if (!variable_) return "cbr";
  return vbrQuality_ ? "vbrQuality" : "vbrBitrate";
}

namespace {
// Returns the loaded bits while the shown kbps still matches them. Loaded as 128500 and shown as
// 128, the rate stays 128500; changed to 129 it becomes 129000, and set back to 128 it is 128500
// again.
ULONG ShownBits(ULONG kbps, ULONG loadedBits) { return kbps == loadedBits / 1000 ? loadedBits : kbps * 1000; }
}  // namespace

ULONG AudienceEditor::TotalBits() const { return ShownBits(total_, loadedTotalBits_); }
ULONG AudienceEditor::MaximumBits() const { return ShownBits(maximum_, loadedMaximumBits_); }

HRESULT AudienceEditor::WriteRates(IKVAudience* audience) const {
  if (!audience) return E_INVALIDARG;
  HRESULT hr = WriteChanged(audience, "avgBitrate", TotalBits());
  if (SUCCEEDED(hr)) hr = WriteChanged(audience, "maxBitrate", MaximumBits());
  return hr;
}

// Writes to the video stream what differs from it and stops at the first failure. The advanced
// values come from saved_ and are written only on request.
HRESULT AudienceEditor::WriteVideo(IKVAudience* audience, bool advanced) const {
  const auto video = VideoStream(audience);
  if (!video.IsSet()) return E_FAIL;
  const char* encoding = Text(video.Get(), "encodingType");
  // A stream that names no encoding is taken as constant, so nothing is added to it while the
  // editor is constant too.
  HRESULT hr = std::strcmp(encoding ? encoding : "cbr", EncodingType()) == 0
                   ? S_OK
                   : video->SetString("encodingType", EncodingType());
  if (SUCCEEDED(hr)) hr = WriteChanged(video.Get(), "maxFrameRate", frameRate_);
  // The job model keeps the quality unsigned: one saved signed is written so.
  ULONG quality = 0;
  LONG saved = 0;
  const bool savedSigned = FAILED(video->GetUInt32("quality", &quality)) && SUCCEEDED(video->GetInt32("quality", &saved));
  // With no stored quality both sides are 0 unless the user set one, so the entry is not created
  // needlessly.
  if (SUCCEEDED(hr) && (savedSigned || quality != static_cast<ULONG>(quality_))) {
    hr = video->SetUInt32("quality", static_cast<ULONG>(quality_));
  }
  if (advanced && SUCCEEDED(hr)) hr = WriteChanged(video.Get(), "maxStartupLatency", saved_.latency);
  if (advanced && SUCCEEDED(hr)) hr = WriteChanged(video.Get(), "maxKeyFrameInterval", saved_.keyFrameInterval);
  LONG loss = 0;
  video->GetInt32("enableLossProtection", &loss);
  // Compared as on or off, so a nonzero number already stored is not rewritten as 1.
  if (advanced && SUCCEEDED(hr) && (loss != 0) != saved_.lossProtection) {
    hr = video->SetInt32("enableLossProtection", saved_.lossProtection ? 1 : 0);
  }
  return hr;
}

// Applies the codec to the first audio stream that serves the choice. An index outside codecs_ is
// an invalid argument, and an audience without such a stream is a failure.
HRESULT AudienceEditor::WriteCodecOf(IKVAudience* audience, IKVJobFactory* factory, int choice, long codec) const {
  if (!audience || codec < 0 || codec >= static_cast<long>(codecs_.size())) return E_INVALIDARG;
  const ULONG count = audience->GetStreamCount();
  for (ULONG i = 0; i < count; ++i) {
    const auto stream = Stream(audience, i);
    if (!IsAudioStream(stream.Get()) || ChoiceOfStream(stream.Get()) != choice) continue;
    InterfacePtr<ITypedPropertyBag> made;
    return ApplyUserStreamProperties(factory, audience, stream.Get(), made.Receive(), codecs_[codec].Get());
  }
  return E_FAIL;
}

// Stores name, rates, video and codecs in that order and stops at the first failure; what was
// written before it stays written.
HRESULT AudienceEditor::WriteBack(IKVAudience* audience, IKVJobFactory* factory, const std::string& name) const {
  if (!audience) return E_INVALIDARG;
  HRESULT hr = audience->SetString("name", name.c_str());
  if (SUCCEEDED(hr)) hr = WriteRates(audience);
  if (SUCCEEDED(hr)) hr = WriteVideo(audience, true);
  for (int choice = 0; choice < kChoiceCount && SUCCEEDED(hr); ++choice) {
    // A choice without a codec of the list leaves its stream as it was.
    if (choices_[choice] >= 0) hr = WriteCodec(audience, factory, choice);
  }
  return hr;
}

// Tells whether the held values depart from a template, reading missing entries the way Load does.
// Without a template there is nothing to differ from, so the answer is false.
bool AudienceEditor::DiffersFrom(IKVAudience* templateAudience, const std::string& name) const {
  if (!templateAudience) return false;
  ULONG value = 0;
  templateAudience->GetUInt32("avgBitrate", &value);
  // Compared in bits, so a template rate of 128500 equals an untouched total shown as 128.
  if (value != TotalBits()) return true;
  value = 0;
  templateAudience->GetUInt32("maxBitrate", &value);
  if (value != MaximumBits()) return true;
  if (!SameText(Text(templateAudience, "name"), name.c_str())) return true;
  const ULONG count = templateAudience->GetStreamCount();
  for (ULONG i = 0; i < count; ++i) {
    const auto stream = Stream(templateAudience, i);
    const char* type = Text(stream.Get(), "pluginType");
    if (SameText(type, "videoStream")) {
      double frameRate = 0, latency = 0, keyFrameInterval = 0;
      LONG loss = 0;
      stream->GetDouble("maxFrameRate", &frameRate);
      const LONG quality = QualityOf(stream.Get());
      stream->GetDouble("maxStartupLatency", &latency);
      stream->GetDouble("maxKeyFrameInterval", &keyFrameInterval);
      stream->GetInt32("enableLossProtection", &loss);
      const char* encoding = Text(stream.Get(), "encodingType");
      // A stream that names no encoding is constant-rate, as it loads.
      if (std::strcmp(encoding ? encoding : "cbr", EncodingType()) != 0 || frameRate != frameRate_ ||
          quality != quality_ ||
          latency != saved_.latency || keyFrameInterval != saved_.keyFrameInterval ||
          (loss != 0) != saved_.lossProtection) {
        return true;
      }
    } else if (SameText(type, "audioStream")) {
      const int choice = ChoiceOfStream(stream.Get());
      ULONG flavor = 0;
      stream->GetUInt32("codecFlavor", &flavor);
      // The template's codec goes through the same lookup as in Load, so indexes of the same list
      // are compared. An audio stream that serves none of the four choices is passed over.
      if (choice >= 0 &&
          FindCodecByNameAndFlavor(codecs_, flavor, Text(stream.Get(), "codecName")) != choices_[choice]) {
        return true;
      }
    }
  }
  return false;
}
