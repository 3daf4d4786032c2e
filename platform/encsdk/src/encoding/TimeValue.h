#pragma once
// A duration: milliseconds, or unknown (-1), read and written as text
// ("hh:mm:ss" or "infinite") and as seconds.
#include "foundation/RefObject.h"
#include "jobmodel/TimeValueFace.h"

class TimeValue final : public RefObject<IKVTimeValue> {
 public:
  HRESULT STDMETHODCALLTYPE SetText(const char* text) override;
  HRESULT STDMETHODCALLTYPE GetText(char* text, ULONG size) override;
  HRESULT STDMETHODCALLTYPE SetMilliseconds(LONGLONG milliseconds) override;
  HRESULT STDMETHODCALLTYPE GetSeconds(double* seconds) override;
  HRESULT STDMETHODCALLTYPE GetMilliseconds(LONGLONG* milliseconds) override;

 private:
  LONGLONG milliseconds_ = -1;
};
