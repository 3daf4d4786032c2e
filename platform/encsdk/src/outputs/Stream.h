#pragma once
// A stream of an audience. A stream made from a bag takes its settings and
// keeps a copy of the bag as its object "userSpecifiedPropBag". While its job
// encodes it reports its figures (StreamFigures).
#include "encoding/StreamFigures.h"
#include "jobmodel/JobFactoryFace.h"
#include "jobs/SdkObject.h"

class Stream final : public SdkObject<ITypedPropertyBag, IKestrinStreamStatistics, IStreamRun> {
 public:
  static HRESULT CreateFrom(ITypedPropertyBag* settings, IUnknown** out);

  const GUID& STDMETHODCALLTYPE ClassId() override { return CLSID_KVStream; }

  HRESULT STDMETHODCALLTYPE FillCurrent(ITypedPropertyBag* bag) override { return figures_.FillCurrent(bag); }
  HRESULT STDMETHODCALLTYPE FillLifetime(ITypedPropertyBag* bag) override { return figures_.FillLifetime(bag); }

  // The frame rate, quality and preroll come from the stream's settings
  // ("maxFrameRate", "quality", "maxStartupLatency"), the bit rate from the
  // run.
  HRESULT STDMETHODCALLTYPE BeginRun(ULONG bitrate) override;
  HRESULT STDMETHODCALLTYPE AdvanceRun(ULONG elapsedMs) override {
    figures_.Advance(elapsedMs);
    return S_OK;
  }

 private:
  StreamFigures figures_;
};
