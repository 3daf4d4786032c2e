#pragma once
// The editing core the audience window and the audience template window
// share: an audience's rates, rate mode, quality, frame rate, the four audio
// codec choices and the advanced values as the controls show them, kept
// inside what the encoder accepts. Out-of-range input is corrected with the
// beep; the total keeps room for each audio-video codec's audio plus at least
// 1 kbps of video (the bit-rate floor).
#include <array>
#include <string>
#include <vector>

#include "audiences/AudienceControls.h"
#include "foundation/EncodingSettings.h"

class AudienceEditor {
 public:
  enum Choice { kAudioOnlyVoice, kAudioOnlyMusic, kAudioVideoVoice, kAudioVideoMusic, kChoiceCount };
  // What an edit changed, for the manager that stores it at once.
  enum class Change { kNone, kTotal, kMaximum, kQuality, kFrameRate, kLatency, kKeyFrameInterval };

  static constexpr ULONG kHighestTotal = 999998;
  static constexpr ULONG kHighestMaximum = 999999;

  explicit AudienceEditor(std::vector<ControlRole> roles) : controls_(std::move(roles)) {}

  AudienceControls& Controls() { return controls_; }
  const AudienceControls& Controls() const { return controls_; }
  // Manager writes: control handlers return at once while it is set.
  bool Updating() const { return updating_; }

  // The codec offers, in the product's order.
  HRESULT AddCodec(IUnknown* audioStream);
  void ClearCodecs();
  // The codec lists' items, for a list that attaches.
  void FillCodecList(IUnknown* context, const char* role) const;

  // Shows the audience's values (name, rates, mode, frame rate, quality,
  // codec choices, video shares) and reads its advanced values.
  void Load(IKVAudience* audience);
  // Empties every edit, list selection and share text.
  void Clear();
  void LoadAdvanced(IKVAudience* audience);
  void ShowAdvanced() const;
  // Shows in the role's control what the editor holds for it, and the name
  // of the loaded audience: a window built anew after the audience was
  // loaded (its frame closed the last one) shows the audience, not the
  // layout's empty fields.
  void ShowHeld(const char* role, IKVAudience* loaded);
  // The editing controls' enabled states for the rate mode.
  void ApplyEnabling(bool readOnly) const;

  // The control events; the role is the control's. Edits report the field
  // they corrected or committed.
  Change Spin(const char* role, bool up);
  // The value a spinner steps, for the spinner control itself.
  double SpinnerValue(const char* role) const;
  void EditStarted(const char* role);
  // The name as it was when its edit began.
  const std::string& SavedName() const { return savedName_; }
  void TextChanged(const char* role, const std::string& text);
  Change EditEnded(const char* role);
  // A codec list's selection; true when the total had to rise for it.
  bool ChoiceSelected(const char* role, long index);
  // A rate radio was switched; true when the mode changed.
  bool RadioSwitched(const char* role, long state);
  void LossProtectionSwitched(long state) { advanced_.lossProtection = state != 0; }
  void RestoreAdvancedDefaults();
  // The accepted advanced values shown again, for another edit of them.
  void ShowAcceptedAdvanced();
  void AcceptAdvanced() { saved_ = advanced_; }
  void CancelAdvanced() { advanced_ = saved_; }

  // Commits a total or maximum that is still being typed; the change.
  Change CommitPending();
  bool IsPending() const { return totalPending_ || maximumPending_; }
  bool ValuesAccepted() const { return valuesAccepted_; }
  void SetValuesAccepted(bool accepted) { valuesAccepted_ = accepted; }

  // Writes the shown values into the audience: the rates, the video
  // settings (with the accepted advanced values) and the chosen codecs.
  HRESULT WriteBack(IKVAudience* audience, IKVJobFactory* factory, const std::string& name) const;
  HRESULT WriteRates(IKVAudience* audience) const;
  HRESULT WriteVideo(IKVAudience* audience, bool advanced) const;
  // Replaces the audio stream of one choice by one of its chosen codec, or
  // of the codec at an index of the offers.
  HRESULT WriteCodec(IKVAudience* audience, IKVJobFactory* factory, int choice) const {
    return WriteCodecOf(audience, factory, choice, choices_[choice]);
  }
  HRESULT WriteCodecOf(IKVAudience* audience, IKVJobFactory* factory, int choice, long codec) const;
  // The offer's index by flavour and exact name; -1 for none.
  long FindCodec(ULONG flavor, const char* name) const { return FindCodecByNameAndFlavor(codecs_, flavor, name); }
  // Whether the shown values differ from the template's.
  bool DiffersFrom(IKVAudience* templateAudience, const std::string& name) const;

  // "cbr", "vbrQuality" or "vbrBitrate".
  const char* EncodingType() const;
  static int ChoiceOfRole(const char* role);
  ULONG Floor(ULONG total) const;
  double VideoShare(int choice, ULONG total) const;

  ULONG Total() const { return total_; }
  ULONG Maximum() const { return maximum_; }
  long ChoiceAt(int choice) const { return choices_[choice]; }

 private:
  struct Advanced {
    double latency = 0;
    double keyFrameInterval = 0;
    bool lossProtection = false;
  };

  // Brings the total to the floor; true when it rose.
  bool RaiseToFloor();
  void KeepMaximumAboveTotal();
  void ShowTotal() const;
  void ShowMaximum() const;
  void ShowQuality() const;
  void ShowFrameRate() const;
  void ShowShares() const;
  std::string ShareText(int choice) const;
  ULONG CodecKbpsTimes1000(long codec) const;

  AudienceControls controls_;
  BagList codecs_;
  BagList codecInfos_;
  bool updating_ = false;

  // The rates are shown and edited in whole kbit/s; the audience's own bit/s,
  // as loaded, are written back while the shown value is still theirs, so
  // that an OK with nothing typed changes no rate.
  ULONG TotalBits() const;
  ULONG MaximumBits() const;

  ULONG total_ = 0;
  ULONG maximum_ = 0;
  ULONG loadedTotalBits_ = 0;
  ULONG loadedMaximumBits_ = 0;
  bool variable_ = false;
  bool vbrBitrate_ = true;
  bool vbrQuality_ = false;
  LONG quality_ = 0;
  double frameRate_ = 0;
  std::array<long, kChoiceCount> choices_{-1, -1, -1, -1};
  Advanced advanced_;
  Advanced saved_;

  std::string savedName_;
  bool totalPending_ = false;
  bool maximumPending_ = false;
  bool valuesAccepted_ = true;
};
