/*
 * Adds an ordered list of streams to what SdkObject provides. The list calls take zero-based
 * indexes below GetStreamCount.
 */
#pragma once
// An audience: its settings and its ordered streams.
#include <vector>

#include "SdkObject.h"
#include "jobmodel/Audience.h"
#include "jobmodel/JobFactory.h"

class Audience final : public SdkObject<IKVAudience> {
 public:
  static HRESULT Create(IUnknown** out);

  const GUID& STDMETHODCALLTYPE ClassId() override { return CLSID_KVAudience; }
  HRESULT STDMETHODCALLTYPE AppendStream(ITypedPropertyBag* stream) override;
  HRESULT STDMETHODCALLTYPE GetStream(ULONG index, ITypedPropertyBag** stream) override;
  HRESULT STDMETHODCALLTYPE RemoveStream(ULONG index) override;
  HRESULT STDMETHODCALLTYPE MoveStream(ULONG from, ULONG to) override;
  ULONG STDMETHODCALLTYPE GetStreamCount() override { return static_cast<ULONG>(streams_.size()); }

 private:
  // The cast is unchecked, so `other` must be an Audience. Swapping the vectors moves no stream
  // and touches no reference count.
  void SwapMore(SdkObject& other) override { streams_.swap(static_cast<Audience&>(other).streams_); }

  std::vector<InterfacePtr<ITypedPropertyBag>> streams_;
};
