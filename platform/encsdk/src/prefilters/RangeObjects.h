#pragma once
// The range classes the SDK's prefilter context makes: a new range is empty
// (0 to 0) until given its values through the SDK's own setup interface.
#include "foundation/RefObject.h"
#include "prefilter/PrefilterConfig.h"

class UInt32RangeObject final : public RefObject<IUInt32Range, IUInt32RangeSetup> {
 public:
  HRESULT STDMETHODCALLTYPE SetRange(ULONG minimum, ULONG maximum, ULONG step) override;
  HRESULT STDMETHODCALLTYPE GetMinimum(ULONG* value) override;
  HRESULT STDMETHODCALLTYPE GetMaximum(ULONG* value) override;
  // Values between the bounds that the step reaches from the minimum.
  BOOL STDMETHODCALLTYPE Contains(ULONG value) override;
  HRESULT STDMETHODCALLTYPE Intersect(IUInt32Range* other, IUInt32Range** out) override;

 private:
  ULONG minimum_ = 0, maximum_ = 0, step_ = 0;
};

class DoubleRangeObject final : public RefObject<IDoubleRange, IDoubleRangeSetup> {
 public:
  // The fourth value is kept and not read.
  HRESULT STDMETHODCALLTYPE SetRange(double minimum, double maximum, double step, double fourth) override;
  HRESULT STDMETHODCALLTYPE GetMinimum(double* value) override;
  HRESULT STDMETHODCALLTYPE GetMaximum(double* value) override;
  BOOL STDMETHODCALLTYPE Contains(double value) override { return value >= minimum_ && value <= maximum_; }
  HRESULT STDMETHODCALLTYPE Intersect(IDoubleRange* other, IDoubleRange** out) override;

 private:
  double minimum_ = 0, maximum_ = 0, step_ = 0, fourth_ = 0;
};
