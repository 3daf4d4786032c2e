#pragma once
// A job of the encoder SDK: a bag of the job's own settings ("name", ...)
// that holds the job's input and its media profile, and encodes. The job
// engine calls the slots below by number; their order never changes.
//
// Slot 47 sets the media profile and slot 48 gets it, at an index: a job has
// one media profile, at index 0. Callers that want "the job's first output
// object and its settings bag" get the profile at index 0 and its own slot
// 47, the audience collection that holds the settings the outputs share.
//
// Slot 51 answers whether the job has an output: nonzero once a media profile
// is set. Choosing streams for a job's outputs is pointless before that.
#include "jobmodel/MediaProfileFace.h"

struct IKVJob : ITypedPropertyBag {
  // Encodes: blocks until the run ends; negative on failure or stop.
  virtual HRESULT STDMETHODCALLTYPE Encode(ULONG flags) = 0;  // 42
  // Stop and cancel are accepted from another thread during Encode.
  virtual HRESULT STDMETHODCALLTYPE Stop() = 0;    // 43
  virtual HRESULT STDMETHODCALLTYPE Cancel() = 0;  // 44
  // The input (a bag with "Status", "hasAudio", "hasVideo"); E_FAIL without one.
  virtual HRESULT STDMETHODCALLTYPE GetInput(ITypedPropertyBag** input) = 0;  // 45
  virtual HRESULT STDMETHODCALLTYPE SetInput(ITypedPropertyBag* input) = 0;   // 46
  virtual HRESULT STDMETHODCALLTYPE SetMediaProfile(IKVMediaProfile* profile) = 0;  // 47
  // E_FAIL without a profile, E_INVALIDARG for an index other than 0.
  virtual HRESULT STDMETHODCALLTYPE GetMediaProfile(ULONG index, IKVMediaProfile** profile) = 0;  // 48
  virtual HRESULT STDMETHODCALLTYPE Reserved49() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved50() = 0;
  virtual ULONG STDMETHODCALLTYPE HasOutput() = 0;  // 51
  virtual HRESULT STDMETHODCALLTYPE GetClipInformation(ITypedPropertyBag** information) = 0;  // 52
  virtual HRESULT STDMETHODCALLTYPE Reserved53() = 0;
  // The source of the status records of a run.
  virtual HRESULT STDMETHODCALLTYPE GetEventSource(IUnknown** source) = 0;  // 54
};

OSTREL_GUID(CLSID_KVJob, 0x06ADF590, 0x64C6, 0x48FC, 0xA5, 0xFB, 0xDA, 0x1A, 0xB6, 0xFB, 0x45, 0xF4);
// The interface id is the job's class id.
OSTREL_INTERFACE_ID(IKVJob, CLSID_KVJob);
