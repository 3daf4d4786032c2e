#pragma once
// A media profile of the encoder SDK: what a job makes of its input. It is a
// bag that lists the job's destinations and holds the job's audience
// collection, the settings the job's outputs share.
#include "jobmodel/AudienceFaces.h"

// The audiences of a job, in order. The collection is also the bag of the
// job-wide stream settings: "disableAudio", "disableVideo" (bools, true when
// that medium is not encoded), "audioMode", "resizeQuality".
struct IKVAudienceCollection : ITypedPropertyBag {
  virtual HRESULT STDMETHODCALLTYPE AppendAudience(IKVAudience* audience) = 0;                 // 42
  virtual HRESULT STDMETHODCALLTYPE GetAudience(ULONG index, IKVAudience** audience) = 0;      // 43
  virtual HRESULT STDMETHODCALLTYPE RemoveAudience(ULONG index) = 0;                           // 44
  virtual HRESULT STDMETHODCALLTYPE MoveAudience(ULONG from, ULONG to) = 0;                    // 45
  virtual ULONG STDMETHODCALLTYPE GetAudienceCount() = 0;                                      // 46
};

struct IKVMediaProfile : ITypedPropertyBag {
  // The destinations (bags made by the job factory), in order.
  virtual HRESULT STDMETHODCALLTYPE AppendDestination(ITypedPropertyBag* destination) = 0;               // 42
  virtual HRESULT STDMETHODCALLTYPE GetDestination(ULONG index, ITypedPropertyBag** destination) = 0;    // 43
  virtual HRESULT STDMETHODCALLTYPE RemoveDestination(ULONG index) = 0;                                  // 44
  virtual HRESULT STDMETHODCALLTYPE MoveDestination(ULONG from, ULONG to) = 0;                           // 45
  virtual ULONG STDMETHODCALLTYPE GetDestinationCount() = 0;                                             // 46
  // Slot 47: the profile's target settings, its audience collection; callers
  // that only read the settings take it as a bag.
  virtual HRESULT STDMETHODCALLTYPE GetAudiences(IKVAudienceCollection** audiences) = 0;
};

OSTREL_GUID(CLSID_KVMediaProfile, 0x27F7E0E3, 0x6FD2, 0x11D5, 0x96, 0xE7, 0x00, 0xD0, 0xB7, 0x06, 0x8A, 0x6E);
OSTREL_GUID(CLSID_KVAudienceCollection, 0xACAB0452, 0x6FED, 0x11D5, 0x96, 0xE7, 0x00, 0xD0, 0xB7, 0x06, 0x8A, 0x6E);
// The interface ids are the classes' ids.
OSTREL_INTERFACE_ID(IKVMediaProfile, CLSID_KVMediaProfile);
OSTREL_INTERFACE_ID(IKVAudienceCollection, CLSID_KVAudienceCollection);
