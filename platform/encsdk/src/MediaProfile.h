/*
 * Defines two property bags that also hold ordered lists: a profile with its destinations, and the
 * audience collection that the profile owns. The list calls go straight to an ObjectList, which
 * checks indexes and holds the references, so their error codes come from there.
 */
#pragma once
// A media profile: its settings, its destinations and the job's audience
// collection. The job file that stores them comes with the job engine, so
// neither answers the settings file or snapshot interfaces yet.
#include "ObjectList.h"
#include "foundation/PropertyBagImpl.h"
#include "jobmodel/MediaProfileFace.h"

class AudienceCollection final : public PropertyBagImpl<IKVAudienceCollection> {
 public:
  HRESULT STDMETHODCALLTYPE AppendAudience(IKVAudience* audience) override { return audiences_.Append(audience); }
  HRESULT STDMETHODCALLTYPE GetAudience(ULONG index, IKVAudience** audience) override {
    return audiences_.Get(index, audience);
  }
  HRESULT STDMETHODCALLTYPE RemoveAudience(ULONG index) override { return audiences_.Remove(index); }
  // `to` counts in the finished list, and both indexes must be below the current count.
  HRESULT STDMETHODCALLTYPE MoveAudience(ULONG from, ULONG to) override { return audiences_.Move(from, to); }
  ULONG STDMETHODCALLTYPE GetAudienceCount() override { return audiences_.Count(); }

 private:
  ObjectList<IKVAudience> audiences_;
};

class MediaProfile final : public PropertyBagImpl<IKVMediaProfile> {
 public:
  HRESULT STDMETHODCALLTYPE AppendDestination(ITypedPropertyBag* destination) override {
    return destinations_.Append(destination);
  }
  HRESULT STDMETHODCALLTYPE GetDestination(ULONG index, ITypedPropertyBag** destination) override {
    return destinations_.Get(index, destination);
  }
  HRESULT STDMETHODCALLTYPE RemoveDestination(ULONG index) override { return destinations_.Remove(index); }
  HRESULT STDMETHODCALLTYPE MoveDestination(ULONG from, ULONG to) override { return destinations_.Move(from, to); }
  // EncodeRun::Execute reads the count once before its loop, and skips an index that
  // GetDestination then refuses.
  ULONG STDMETHODCALLTYPE GetDestinationCount() override { return destinations_.Count(); }
  HRESULT STDMETHODCALLTYPE GetAudiences(IKVAudienceCollection** audiences) override {
    return HandOut(audiences_, audiences);
  }

 private:
  ObjectList<ITypedPropertyBag> destinations_;
  // Created together with the profile and not replaced by any method here, so GetAudiences has a
  // collection to give even before an audience is appended.
  InterfacePtr<IKVAudienceCollection> audiences_ = MakeRef<IKVAudienceCollection, AudienceCollection>();
};
