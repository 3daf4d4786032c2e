#pragma once
// A job: its settings, its input, its media profile and its clip
// information. Encode runs the stepped stand-in run (EncodeRun) and posts its
// status to the sinks of the job's event source; Stop and Cancel from
// another thread end it. Its job file and snapshot hold all four parts (a
// job loaded from a file keeps its own event source).
#include "encoding/StatusSinks.h"
#include "foundation/HandleOwner.h"
#include "inputs/PreviewSinks.h"
#include "jobmodel/JobFace.h"
#include "jobmodel/PreviewSinkFaces.h"
#include "jobs/SdkObject.h"

// The job is the sink host of its encoded output's previews.
class Job final : public SdkObject<IKVJob, IKVSinkHost> {
 public:
  Job();
  const GUID& STDMETHODCALLTYPE ClassId() override { return CLSID_KVJob; }
  HRESULT STDMETHODCALLTYPE GetHeld(std::vector<HeldList>* lists) override;
  HRESULT STDMETHODCALLTYPE PutHeld(std::vector<HeldList>* lists) override;
  HRESULT STDMETHODCALLTYPE Encode(ULONG flags) override;
  HRESULT STDMETHODCALLTYPE Stop() override { return EndRun(); }
  HRESULT STDMETHODCALLTYPE Cancel() override { return EndRun(); }
  HRESULT STDMETHODCALLTYPE GetInput(ITypedPropertyBag** input) override;
  HRESULT STDMETHODCALLTYPE SetInput(ITypedPropertyBag* input) override;
  HRESULT STDMETHODCALLTYPE SetMediaProfile(IKVMediaProfile* profile) override;
  HRESULT STDMETHODCALLTYPE GetMediaProfile(ULONG index, IKVMediaProfile** profile) override;
  HRESULT STDMETHODCALLTYPE Reserved49() override { return NotBuilt(); }
  HRESULT STDMETHODCALLTYPE Reserved50() override { return NotBuilt(); }
  ULONG STDMETHODCALLTYPE HasOutput() override { return profile_.IsSet() ? 1 : 0; }
  HRESULT STDMETHODCALLTYPE GetClipInformation(ITypedPropertyBag** information) override;
  HRESULT STDMETHODCALLTYPE Reserved53() override { return NotBuilt(); }
  HRESULT STDMETHODCALLTYPE GetEventSource(IUnknown** source) override;
  // The output's format is its input's.
  HRESULT STDMETHODCALLTYPE DescribeFormat(ITypedPropertyBag* settings) override {
    return input_.IsSet() ? PreviewSinks::Describe(input_.Get(), settings) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE AttachSink(ITypedPropertyBag* settings, IUnknown* sink) override {
    return previewSinks_.Attach(settings, sink);
  }
  HRESULT STDMETHODCALLTYPE DetachSink(IUnknown* sink) override { return previewSinks_.Detach(sink); }
  ULONG STDMETHODCALLTYPE GetSinkCount() override { return previewSinks_.Count(); }

 private:
  static HRESULT NotBuilt() { return E_NOTIMPL; }
  // Ends a running encode within a step; outside a run it does nothing.
  HRESULT EndRun();
  void SwapMore(SdkObject& other) override;

  InterfacePtr<ITypedPropertyBag> input_;
  InterfacePtr<IKVMediaProfile> profile_;
  InterfacePtr<ITypedPropertyBag> clipInformation_;
  InterfacePtr<IStatusEventSource> source_;
  StatusSinks* sinks_;  // the object behind source_
  PreviewSinks previewSinks_;
  HandleOwner stop_;    // manual reset: set by EndRun, cleared when a run starts
  LONG running_ = 0;
};
