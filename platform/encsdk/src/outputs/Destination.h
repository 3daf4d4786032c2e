#pragma once
// A destination made from a bag: its settings, with "filename" written with
// backslashes, "actualOutputFilename" (the file a run writes; the filename,
// also when it changes, unless the bag names one), "Status" "Okay" and a copy of the bag under
// "userSpecifiedPropBag" (what a server template is edited from). Made
// empty, it is a settings object to load a stored template into. It answers
// its class id as a bag, and is its postfilter chain.
#include "inputs/FilterChain.h"
#include "jobmodel/DestinationFace.h"

class Destination final : public FilterChainObject<> {
 public:
  static HRESULT CreateFrom(ITypedPropertyBag* settings, IUnknown** out);

  const GUID& STDMETHODCALLTYPE ClassId() override { return CLSID_KVDestination; }
  // A new "filename" is also the file a run writes, unless that was named
  // apart: a destination renamed for its audiences writes the new name.
  HRESULT STDMETHODCALLTYPE SetString(const char* name, const char* value) override;

 protected:
  void* AnswerMore(REFIID iid) override {
    return IsEqualIID(iid, CLSID_KVDestination) || IsEqualIID(iid, IID_ITypedPropertyBag)
               ? static_cast<ITypedPropertyBag*>(this)
               : FilterChainObject::AnswerMore(iid);
  }
};
