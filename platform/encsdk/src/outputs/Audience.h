/*
 * Keeps an audience as two parts, the inherited settings bag and an ordered list of stream bags,
 * and passes the list calls straight to that list. SwapSettings of the base exchanges the bags and
 * then calls SwapMore for the lists.
 */
#pragma once
// An audience: its settings and its ordered streams.
#include "jobmodel/AudienceFaces.h"
#include "jobmodel/JobFactoryFace.h"
#include "jobs/ObjectList.h"
#include "jobs/SdkObject.h"

class Audience final : public SdkObject<IKVAudience> {
 public:
  const GUID& STDMETHODCALLTYPE ClassId() override { return CLSID_KVAudience; }
  HRESULT STDMETHODCALLTYPE AppendStream(ITypedPropertyBag* stream) override { return streams_.Append(stream); }
  HRESULT STDMETHODCALLTYPE GetStream(ULONG index, ITypedPropertyBag** stream) override {
    return streams_.Get(index, stream);
  }
  HRESULT STDMETHODCALLTYPE RemoveStream(ULONG index) override { return streams_.Remove(index); }
  HRESULT STDMETHODCALLTYPE MoveStream(ULONG from, ULONG to) override { return streams_.Move(from, to); }
  ULONG STDMETHODCALLTYPE GetStreamCount() override { return streams_.Count(); }

 private:
  // SwapSettings has compared the class ids first, which is what makes this downcast valid.
  void SwapMore(SdkObject& other) override { streams_.Swap(static_cast<Audience&>(other).streams_); }

  ObjectList<ITypedPropertyBag> streams_;
};
