#pragma once
// "AudioLevelActor": the level display of one meter group of the main
// window. Listed in the group's "actors" and named by its components
// (actor="AudioLevelActor"), it keeps each component under its "role"
// (the left and right "Audio...Meter", "...ClipIndicator",
// "...MurmurIndicator" and "...LetterLabel", and "AudioLevelScaleDisplay"),
// hands the group's channels to them, labels the channels "L"/"R" or "M",
// and joins the visualisation manager under the tap that the left meter's
// "filterLoc" names ("pre", the default, is tap 0; "post" tap 1). A click on
// a meter goes to the "Main" manager; a click on a clip lamp puts both
// lamps out and clears the prefilters' clips.
//
// The actor's own element may carry its "role", under which it registers
// with the "Main" manager (else "AudioLevelActor").
#include <string>

#include "core/com/InterfacePtr.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/Events.h"
#include "kestrin/AudioMeterFaces.h"
#include "kestrin/WindowManager.h"
#include "startup/ActorBase.h"

class AudioLevelActor final
    : public ActorWith<IKestrinAudioLevelActor, IActivateListener, IKestrinAudioLevelDisplay> {
 public:
  // The floor the actor gives its meters once they are all connected.
  static constexpr float kMeterFloor = -31.0f;
  // GetMeterArea's room above and below the lamps.
  static constexpr long kAreaAbove = 36;
  static constexpr long kAreaBelow = 20;

  // Finds the "Main" manager and the visualisation manager (whose lookup
  // result is returned).
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* site) override;
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override;

  HRESULT STDMETHODCALLTYPE Reserved3() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetMeterArea(POINT* position, SIZE* size) override;

  HRESULT STDMETHODCALLTYPE Activated(IUnknown* sender) override;

  HRESULT STDMETHODCALLTYPE UpdateFromPrefilter(IKestrinLevelMeterPrefilter* prefilter) override;
  HRESULT STDMETHODCALLTYPE SetLevel(float level) override;
  HRESULT STDMETHODCALLTYPE Reset() override;
  HRESULT STDMETHODCALLTYPE MarkClipped() override { return S_OK; }
  LONG STDMETHODCALLTYPE IsIdle() override;
  HRESULT STDMETHODCALLTYPE SetFloor(float floor) override;
  HRESULT STDMETHODCALLTYPE ShowStereoLabels() override { return Relabel(2); }
  HRESULT STDMETHODCALLTYPE SetChannelCount(LONG count) override { return Relabel(count); }
  LONG STDMETHODCALLTYPE OnLevel(float level) override;
  void STDMETHODCALLTYPE OnReset() override { Reset(); }
  LONG STDMETHODCALLTYPE OnIsIdle() override { return IsIdle(); }

  LONG ShownChannels() const { return channels_; }
  const std::string& Role() const { return role_; }

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  enum Slot : int {
    kLeftMeter,
    kLeftClip,
    kLeftMurmur,
    kLeftLabel,
    kRightMeter,
    kRightClip,
    kRightMurmur,
    kRightLabel,
    kScale,
    kSlotCount,
    kNoSlot = kSlotCount,
  };
  struct Side {
    Slot meter, clip, murmur;
  };
  static constexpr Side kLeft{kLeftMeter, kLeftClip, kLeftMurmur};
  static constexpr Side kRight{kRightMeter, kRightClip, kRightMurmur};

  static Slot SlotOfRole(const char* role);
  static Slot SlotOfComponent(IUnknown* component);
  // The group's own attach: the actor's role, and its registration.
  void JoinGroup(IUnknown* group, IKSOXmlElement* element);
  HRESULT ConnectComponent(IUnknown* control, IKSOXmlElement* element);
  void LetGo();
  HRESULT Relabel(LONG channels);
  void Feed(const Side& side, float level, bool clipped);
  IKestrinAudioLevelDisplay* Display(Slot slot) const { return displays_[slot].Get(); }
  bool AllDisplaysConnected() const;

  InterfacePtr<IKestrinAudioLevelDisplay> displays_[kSlotCount];
  InterfacePtr<ITextProperty> labels_[kSlotCount];
  InterfacePtr<IKestrinWindowManager> main_;
  InterfacePtr<IKestrinAudioLevelActorClient> mainClient_;
  InterfacePtr<IKestrinAudioVisualizationManager> visualization_;
  IUnknown* group_ = nullptr;  // identity only: the component listing the actor
  std::string role_ = "AudioLevelActor";
  bool registered_ = false;
  LONG channels_ = 2;
  long connections_ = 0;
};
