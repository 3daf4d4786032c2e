/*
 * Ties together the objects of a job's output side: a profile holds destination bags in order and
 * one audience collection, and the collection holds the audiences in order. List calls go straight
 * to the lists, while settings live in each object's inherited bag. GetHeld and PutHeld move the
 * held objects as lists, and SwapMore exchanges them when the base swaps two objects' settings.
 */
#pragma once
// A media profile: its settings, its destinations and the job's audience
// collection. Both store their settings with the job that holds them.
#include "jobmodel/MediaProfileFace.h"
#include "jobs/ObjectList.h"
#include "jobs/SdkObject.h"

// A new collection says that both media are encoded, in the music and
// normal modes: the output window and the engine read a missing key
// differently.
class AudienceCollection final : public SdkObject<IKVAudienceCollection> {
 public:
  AudienceCollection() {
    SetBool("disableAudio", FALSE);
    SetBool("disableVideo", FALSE);
    SetString("audioMode", "music");
    SetString("videoMode", "normal");
  }
  const GUID& STDMETHODCALLTYPE ClassId() override { return CLSID_KVAudienceCollection; }
  HRESULT STDMETHODCALLTYPE AppendAudience(IKVAudience* audience) override { return audiences_.Append(audience); }
  HRESULT STDMETHODCALLTYPE GetAudience(ULONG index, IKVAudience** audience) override {
    return audiences_.Get(index, audience);
  }
  HRESULT STDMETHODCALLTYPE RemoveAudience(ULONG index) override { return audiences_.Remove(index); }
  HRESULT STDMETHODCALLTYPE MoveAudience(ULONG from, ULONG to) override { return audiences_.Move(from, to); }
  ULONG STDMETHODCALLTYPE GetAudienceCount() override { return audiences_.Count(); }
  HRESULT STDMETHODCALLTYPE GetHeld(std::vector<HeldList>* lists) override;
  HRESULT STDMETHODCALLTYPE PutHeld(std::vector<HeldList>* lists) override;

 private:
  // Called by SwapSettings after the class ids matched and the bags were exchanged, so the
  // downcast holds.
  void SwapMore(SdkObject& other) override {
    audiences_.Swap(static_cast<AudienceCollection&>(other).audiences_);
  }

  ObjectList<IKVAudience> audiences_;
};

class MediaProfile final : public SdkObject<IKVMediaProfile> {
 public:
  const GUID& STDMETHODCALLTYPE ClassId() override { return CLSID_KVMediaProfile; }
  HRESULT STDMETHODCALLTYPE AppendDestination(ITypedPropertyBag* destination) override {
    return destinations_.Append(destination);
  }
  HRESULT STDMETHODCALLTYPE GetDestination(ULONG index, ITypedPropertyBag** destination) override {
    return destinations_.Get(index, destination);
  }
  HRESULT STDMETHODCALLTYPE RemoveDestination(ULONG index) override { return destinations_.Remove(index); }
  HRESULT STDMETHODCALLTYPE MoveDestination(ULONG from, ULONG to) override { return destinations_.Move(from, to); }
  ULONG STDMETHODCALLTYPE GetDestinationCount() override { return destinations_.Count(); }
  // Shares the profile's own collection rather than a copy, so changes made through it change the
  // profile.
  HRESULT STDMETHODCALLTYPE GetAudiences(IKVAudienceCollection** audiences) override {
    return HandOut(audiences_, audiences);
  }
  HRESULT STDMETHODCALLTYPE GetHeld(std::vector<HeldList>* lists) override;
  HRESULT STDMETHODCALLTYPE PutHeld(std::vector<HeldList>* lists) override;

 private:
  // Exchanges the collection pointers too, so a collection fetched earlier from one profile
  // belongs to the other afterwards.
  void SwapMore(SdkObject& other) override;

  ObjectList<ITypedPropertyBag> destinations_;
  // Made with the profile, ahead of any load; PutHeld refuses to replace it with none.
  InterfacePtr<IKVAudienceCollection> audiences_ = MakeRef<IKVAudienceCollection, AudienceCollection>();
};
